// Set operations, their operands (SELECT, TABLE, VALUES, FROM-first, PIVOT,
// UNPIVOT, parenthesized queries) and the SELECT core.
#include <utility>

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// Reads a query body by precedence climbing: a chain takes one operand, then folds UNION,
// INTERSECT and EXCEPT around it, and calls the chain hook again for each right-hand side. The
// operand is chosen by its first token, and each form, be it a SELECT, a TABLE command, VALUES or
// a parenthesized query, ends up as a SetExpr with boxes in the arena. State also travels in
// parser fields such as query_opened_by_paren, paren_operand_closed and the anchors, so the points
// where these are read, cleared and resolved are part of the contract between the functions.
struct SetOp {
  SetOperator op;
  BindingPower bp;
};

// Consumes nothing; an empty result ends the chain. UNION and EXCEPT share one power, so neither
// takes precedence over the other.
Result<std::optional<SetOp>> peek_set_operator(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_UNION)) return SetOp{SetOperator::Union, UNION_EXCEPT_POWER};
  if (t.is_keyword(KW_INTERSECT)) return SetOp{SetOperator::Intersect, INTERSECT_POWER};
  if (t.is_keyword(KW_EXCEPT)) return SetOp{SetOperator::Except, UNION_EXCEPT_POWER};
  return std::optional<SetOp>{};
}

// `min_bp` is the bar an operator must pass to be taken by this call. It is 0 for a query's own
// chain; a right-hand side gets the right power of the operator before it.
Result<SetExpr> set_operation_chain(Parser& p, uint8_t min_bp, bool by_name_allowed) {
  bool opened_by_paren = p.query_opened_by_paren;
  // Read and cleared before any operand is parsed, so a nested query does not inherit it. It is
  // set again only if this chain itself begins with `(`, where parse_parenthesized_set_operand
  // picks it up.
  p.query_opened_by_paren = false;
  if (opened_by_paren && TRY(p.peek_is_punct(PunctuationKind::LParen))) p.query_opened_by_paren = true;
  // Marks the arena before the operand is built. Taken later, the mark would fall behind nodes
  // that belong to the operand handed over with it.
  Arena::Position before = p.arena().position();
  SetExpr left = TRY(p.g.query.select_operand(p));
  // The chain ends here without looking for an operator, and one that follows stays unread.
  if (p.paren_operand_closed) return left;
  PieceReader* pieces = nullptr;  // the chain's reader, once it took the first operand
  for (bool first = true;; first = false) {
    std::optional<SetOp> op = TRY(peek_set_operator(p));
    // An operator that does not bind is left for the outer call. In `a INTERSECT b UNION c`, with
    // UNION too weak for the inner call, that call returns b, and the outer loop builds the
    // INTERSECT before it takes the UNION.
    if (!op || !binds_into(min_bp, op->bp.left)) break;
    // a query's chain (not an operand's) offers its first operand to the
    // reader waiting, once an operator shows it is a chain
    if (first && min_bp == 0 && p.operand_reader != nullptr) [[unlikely]]
      left = claim_operands(p, pieces, std::move(left), before);
    TRY(p.bump_peeked());
    bool all = TRY(p.eat_keyword(KW_ALL));
    bool by_name = false;
    // BY is tried only after UNION and where the dialect allows it. Once it is eaten, NAME is
    // required. The order in the text is `UNION ALL BY NAME`.
    if (by_name_allowed && op->op == SetOperator::Union && TRY(p.eat_keyword(KW_BY))) {
      TRY_VOID(p.expect_keyword(KW_NAME));
      by_name = true;
    }
    // Renewed for each right operand; the earlier mark belongs to the operand before it.
    before = p.arena().position();
    SetExpr right = TRY(p.g.query.set_operation_chain(p, op->bp.right));
    // Later operands are handed over only when the first one was claimed. SetLink tells how this
    // operand is joined to what precedes it.
    if (pieces) right = hand_over_operand(p, pieces, SetLink{op->op, all, by_name}, std::move(right), before);
    // Both spans are read before the operands are moved into the arena.
    Span span = join_spans(span_of(left), span_of(right));
    Box<SetExpr> l = box<SetExpr>(p.arena(), std::move(left));
    Box<SetExpr> r = box<SetExpr>(p.arena(), std::move(right));
    // The result becomes the next left side, so operators taken by the same loop nest to the left:
    // a, b and c joined by UNION give ((a UNION b) UNION c).
    left = SetExpr{SetExpr::SetOperation{op->op, all, by_name, l, r, Meta{span, p.next_node_id()}}};
  }
  return left;
}

// TABLE name: the name, refused past `max_parts` parts with `too_long`.
Result<ObjectName> table_command_name(Parser& p, size_t max_parts, ExpectedText too_long) {
  Token t = TRY(p.peek());
  // Tested before the name is read, so that a missing name gives the message about TABLE.
  if (!is_identifier_token(p, t)) return Fail(p.error_expected(expect::TABLE_NAME_AFTER_TABLE));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // With a limit of 3, `a.b.c` passes and `a.b.c.d` fails. The error spans the whole name, from
  // its first part to its last, and quotes it from the source.
  if (name.size() > max_parts) {
    uint32_t start = name.parts.front().meta.span.start;
    uint32_t end = name.parts.back().meta.span.end;
    return Fail(error_at(start, end, too_long, ErrorText::owned(std::string(p.source_slice(start, end)))));
  }
  return name;
}

// Precondition: the next token is TABLE, which is consumed without a test.
Result<SetExpr> parse_table_command_lenient(Parser& p) {
  Span table_kw = TRY(p.bump_peeked());
  // Taken before ONLY, so the relation's span includes that word.
  Span relation_start = TRY(p.current_span());
  // ONLY is a modifier only when `(` or an identifier follows. Otherwise it is not consumed, and
  // table_command_name below judges it as a possible table name.
  if (TRY(p.peek_is_keyword(KW_ONLY))) {
    if (TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
      TRY(p.bump_peeked());
      TRY(p.bump_peeked());
      ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ONLY_TABLE_NAME));
      return table_command_select(p, table_kw, relation_start, name,
                                  InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Parenthesized}});
    }
    Token next = TRY(p.peek_nth(1));
    if (is_identifier_token(p, next)) {
      TRY(p.bump_peeked());
      ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
      return table_command_select(p, table_kw, relation_start, name,
                                  InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Bare}});
    }
  }
  ObjectName name = TRY(table_command_name(p, 3, expect::RELATION_NAME_OF_AT_MOST_THREE));
  InheritanceSpelling inheritance{InheritanceSpelling::Plain{}};
  // Without ONLY, a `*` after the name is recorded as Descendants and its absence as Plain, so the
  // tree keeps which form was written.
  if (TRY(p.eat_op(OperatorKind::Star))) inheritance = InheritanceSpelling{InheritanceSpelling::Descendants{}};
  return table_command_select(p, table_kw, relation_start, name, inheritance);
}

// The wrapper has a node id of its own and copies the Select's span, so the Select's meta must be
// complete before this call.
SetExpr wrap_select_slot(Parser& p, Box<Select> s) {
  Meta wrapper{s->meta.span, p.next_node_id()};
  return SetExpr{SetExpr::Select{s, wrapper}};
}

SetExpr wrap_select(Parser& p, Select s) { return wrap_select_slot(p, box<Select>(p.arena(), std::move(s))); }

// The FROM list and the clauses after it, shared by both SELECT cores.
Result<void> parse_from_and_clauses(Parser& p, Select& s) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_FROM)) {
    // Pushed before the list is read, at the start of the word FROM. It stays open until the
    // calling SELECT core resolves it with its node id.
    p.push_anchor(ANCHOR_FROM, t.span.start);
    s.from = TRY(p.g.from.from_list(p));
  }
  // Called with or without a FROM; the flag tells the clause reader whether any relation was read.
  Result<SelectClauses> clauses = p.g.query.select_clauses(p, !s.from.empty());
  if (!clauses) return Fail(std::move(clauses).error());
  std::move(*clauses).move_into(s);
  return {};
}

// `straight_join`: the word STRAIGHT_JOIN after the quantifier.
Result<SetExpr> parse_select_lenient(Parser& p, bool straight_join) {
  // Taken before anything is read, so that resolve_anchors below starts from the anchors this
  // SELECT added and leaves earlier ones to the enclosing query.
  uint32_t anchor_mark = p.anchor_count();
  Span start = TRY(p.bump_peeked());
  // Built in its arena slot: the Select is never copied on its way up.
  Box<Select> slot = box<Select>(p.arena());
  Select& s = *slot;
  s.distinct = TRY(parse_select_distinct(p));
  // When the dialect has no STRAIGHT_JOIN the word is not eaten and the select list sees it.
  s.straight_join = straight_join && TRY(p.eat_keyword(KW_STRAIGHT_JOIN));
  // The quantifier goes along because the lenient list uses it to decide whether the projection
  // may be empty.
  s.projection = TRY(p.g.query.select_list(p, s.distinct));
  s.into = TRY(parse_select_into(p));
  TRY_VOID(parse_from_and_clauses(p, s));
  s.spelling = SelectSpelling::Select;
  // Must precede the two steps below: the anchors need the node id, and the wrapper copies the
  // span.
  s.meta = p.finish_meta(start);
  if (p.collect_anchors) p.resolve_anchors(anchor_mark, s.meta.node_id);
  return wrap_select_slot(p, slot);
}

// The stricter core: it takes a plain ALL or DISTINCT, and reads neither STRAIGHT_JOIN nor an INTO
// clause.
Result<SetExpr> parse_select_standard(Parser& p) {
  uint32_t anchor_mark = p.anchor_count();
  Span start = TRY(p.bump_peeked());
  Box<Select> slot = box<Select>(p.arena());
  Select& s = *slot;
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ALL) || t.is_keyword(KW_DISTINCT)) {
    Span kw = TRY(p.bump_peeked());
    // `t` was peeked before the bump, so it still names the keyword just consumed.
    SetQuantifier q = t.is_keyword(KW_ALL) ? SetQuantifier::All : SetQuantifier::Distinct;
    s.distinct = SelectDistinct{SelectDistinct::Quantifier{q, Meta{kw, p.next_node_id()}}};
  }
  s.projection = TRY(p.g.query.select_list(p, s.distinct));
  TRY_VOID(parse_from_and_clauses(p, s));
  s.spelling = SelectSpelling::Select;
  s.meta = p.finish_meta(start);
  if (p.collect_anchors) p.resolve_anchors(anchor_mark, s.meta.node_id);
  return wrap_select_slot(p, slot);
}

SetExpr wrap_values(Parser& p, Values v) {
  // Copies the span before the values are moved into the arena.
  Meta wrapper{v.meta.span, p.next_node_id()};
  return SetExpr{SetExpr::Values{box<Values>(p.arena(), std::move(v)), wrapper}};
}

}  // namespace

// Stores `TABLE t` as the tree of `SELECT * FROM t`: a made-up wildcard and a single table without
// joins. The TableCommand spelling is what tells the two apart afterwards.
SetExpr table_command_select(Parser& p, Span table_kw, Span relation_start, ObjectName name,
                             InheritanceSpelling inheritance) {
  TableFactor::Table table{};
  table.name = name;
  table.inheritance = inheritance;
  table.meta = p.finish_meta(relation_start);
  // Kept because the table is moved into the join entry, whose meta needs the span.
  Span table_span = table.meta.span;
  SelectItem wildcard = bare_wildcard_item(p, table_kw);
  TableWithJoins twj{TableFactor{std::move(table)}, List<Join>{}, Meta{table_span, p.next_node_id()}};
  Select s{};
  // The wildcard and the join entry are locals, so both one-element lists are copied into the
  // arena.
  s.projection = copy_list(p.arena(), &wildcard, 1);
  s.from = copy_list(p.arena(), &twj, 1);
  s.spelling = SelectSpelling::TableCommand;
  s.meta = p.finish_meta(table_kw);
  Meta wrapper{s.meta.span, p.next_node_id()};
  return SetExpr{SetExpr::Select{box<Select>(p.arena(), std::move(s)), wrapper}};
}

Result<SetExpr> parse_set_operation_chain_lenient(Parser& p, uint8_t min_bp) {
  return set_operation_chain(p, min_bp, true);
}

// Without BY NAME, the BY in `UNION BY NAME` is left where the right operand is expected.
Result<SetExpr> parse_set_operation_chain_standard(Parser& p, uint8_t min_bp) {
  return set_operation_chain(p, min_bp, false);
}

// Accepts a bare name only. ONLY as a modifier and a trailing `*` are refused with the same
// expected text, and the relation is recorded as Plain.
Result<SetExpr> parse_table_command_limited(Parser& p, size_t max_parts, ExpectedText too_long) {
  Span table_kw = TRY(p.bump_peeked());
  Span relation_start = TRY(p.current_span());
  if (TRY(p.peek_is_keyword(KW_ONLY))) {
    Token next = TRY(p.peek_nth(1));
    // The same test by which the lenient reader recognizes the modifier. ONLY followed by anything
    // else goes on to the name check.
    if (next.is_punctuation(PunctuationKind::LParen) || is_identifier_token(p, next)) {
      return Fail(p.error_expected(expect::TABLE_RELATION));
    }
  }
  ObjectName name = TRY(table_command_name(p, max_parts, too_long));
  // Peeked and not eaten, so the error is raised while the `*` is still the next token.
  if (TRY(p.peek_is_op(OperatorKind::Star))) return Fail(p.error_expected(expect::TABLE_RELATION));
  return table_command_select(p, table_kw, relation_start, name, InheritanceSpelling{InheritanceSpelling::Plain{}});
}

Result<SetExpr> parse_table_command_standard(Parser& p) {
  return parse_table_command_limited(p, 3, expect::RELATION_NAME_OF_AT_MOST_THREE);
}

Result<SetExpr> parse_parenthesized_set_operand(Parser& p) {
  bool opened_by_paren = p.query_opened_by_paren;
  // Cleared before the inner query is read; the saved value only chooses between the two query
  // readers below.
  p.query_opened_by_paren = false;
  Peeked open = p.advance();
  if (!open) return Fail(parse_error_from_lex(open.error()));
  // The callers dispatch on a `(` they have seen, so the end of the input here is a broken
  // precondition and no syntax error.
  if (open->is_end()) internal_fault("parse_parenthesized_set_operand is reached only at `(`");
  Span start = open->span;
  // A second `(` is accepted as well, which allows nested pairs such as `((SELECT 1))`.
  if (!TRY(p.peek_is_query_start()) && !TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::QUERY_INSIDE_SET_OPERATION_PARENTHESES));
  }
  Result<Query> read = opened_by_paren ? parse_query_after_paren(p) : p.g.query.parse(p);
  if (!read) return Fail(std::move(read).error());
  Query& inner = *read;
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SET_OPERATION_OPERAND));
  // True when the query holds nothing besides its body: `(SELECT 1)` is bare, `(SELECT 1 LIMIT 1)`
  // is not. A clause added to Query has to be tested here too, or it would be lost when only the
  // body is returned.
  bool bare = !inner.with && inner.order_by.empty() && !inner.order_by_all && !inner.limit_by && !inner.limit &&
              inner.settings.empty() && !inner.format && inner.locking.empty() && !inner.for_clause &&
              inner.pipe_operators.empty();
  // (the operand's span leaves the pair out; a Query operand's holds it)
  if (bare) {
    // The pair is kept as a count and adds no node: for `((SELECT 1))` the inner call adds one and
    // the outer call another.
    ++inner.body.parens;
    return std::move(inner.body);
  }
  Meta meta = p.finish_meta(start);
  return SetExpr{SetExpr::Query{box<Query>(p.arena(), std::move(inner)), meta}};
}

namespace {

// The lenient operands; without `core` (duckdb) no STRAIGHT_JOIN after SELECT
// and no PIVOT or UNPIVOT operand.
Result<SetExpr> select_operand(Parser& p, bool core) {
  Token t = TRY(p.peek());
  // `core` doubles as the permission for STRAIGHT_JOIN.
  if (t.is_keyword(KW_SELECT)) return parse_select_lenient(p, core);
  if (t.is_keyword(KW_TABLE)) return parse_table_command_lenient(p);
  if (t.is_keyword(KW_VALUES)) return wrap_values(p, TRY(p.g.query.values(p)));
  if (t.is_keyword(KW_FROM)) return wrap_select(p, TRY(parse_from_first_select(p)));
  if (!core) {
    // Without `core` the function returns in this block, so the PIVOT and UNPIVOT branches are out
    // of reach.
    if (t.is_punctuation(PunctuationKind::LParen)) return p.g.query.parenthesized_set_operand(p);
    return Fail(p.error_expected(expect::QUERY_BODY));
  }
  if (t.is_keyword(KW_PIVOT)) {
    // The keyword has only been peeked at this point; its span is passed along and also starts the
    // wrapper's span.
    Pivot pivot = TRY(p.g.from.pivot_query(p, t.span, std::nullopt));
    Meta meta = p.finish_meta(t.span);
    return SetExpr{SetExpr::Pivot{box<Pivot>(p.arena(), std::move(pivot)), meta}};
  }
  if (t.is_keyword(KW_UNPIVOT)) {
    Unpivot unpivot = TRY(p.g.from.unpivot_query(p, t.span, std::nullopt));
    Meta meta = p.finish_meta(t.span);
    return SetExpr{SetExpr::Unpivot{box<Unpivot>(p.arena(), std::move(unpivot)), meta}};
  }
  if (t.is_punctuation(PunctuationKind::LParen)) return p.g.query.parenthesized_set_operand(p);
  return Fail(p.error_expected(expect::QUERY_BODY));
}

}  // namespace

Result<SetExpr> parse_select_operand_lenient(Parser& p) { return select_operand(p, true); }
Result<SetExpr> parse_select_operand_without_pivot(Parser& p) { return select_operand(p, false); }

// Chooses among four forms. A leading FROM, PIVOT or UNPIVOT has no branch here and ends in the
// QUERY_BODY error.
Result<SetExpr> parse_select_operand_standard(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_SELECT)) return parse_select_standard(p);
  if (t.is_keyword(KW_TABLE)) return parse_table_command_standard(p);
  if (t.is_keyword(KW_VALUES)) return wrap_values(p, TRY(p.g.query.values(p)));
  if (t.is_punctuation(PunctuationKind::LParen)) return p.g.query.parenthesized_set_operand(p);
  return Fail(p.error_expected(expect::QUERY_BODY));
}

}  // namespace korvel
