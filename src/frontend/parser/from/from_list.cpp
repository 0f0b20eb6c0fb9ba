// The FROM list, FROM items, relations and the join loops.
#include <variant>

#include "frontend/parser/expected/from.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/from/from.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/query/query.h"

namespace korvel {

// Asks whichever alternative the variant holds; one that has no `alias` member answers false, and
// one that has it answers whether the pointer is set. The `requires` test is made at compile time
// for each alternative, so a new kind of factor with an `alias` member is picked up here without
// an edit.
bool table_factor_has_alias(const TableFactor& f) {
  return std::visit(
      [](const auto& v) -> bool {
        if constexpr (requires { v.alias; }) {
          return static_cast<bool>(v.alias);
        } else {
          return false;
        }
      },
      f.v);
}

// Writes the alias into the alternative held now, replacing what was there; an alternative without
// an `alias` member is left as it was. Callers that must not lose a written alias ask
// table_factor_has_alias first, as parse_relation_prefixed does.
void set_table_factor_alias(TableFactor& f, OptBox<TableAlias> alias) {
  std::visit(
      [&](auto& v) {
        if constexpr (requires { v.alias; }) v.alias = alias;
      },
      f.v);
}

namespace {

// True when parse_join_constraint_impl found neither ON nor USING. The join forms that require a
// constraint turn this into their own error, since the constraint reader itself succeeds in that
// case.
bool is_none(const JoinConstraint& c) { return std::holds_alternative<JoinConstraint::None>(c.v); }

enum class SemiAnti : uint8_t { Semi, Anti };
struct SemiAntiWord {
  SemiAnti which;
  Span span;
};

// SEMI or ANTI, consumed when present.
Result<std::optional<SemiAntiWord>> parse_join_semi_anti(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_keyword(KW_SEMI))) return SemiAntiWord{SemiAnti::Semi, join_spans(start, p.prev_span())};
  if (TRY(p.eat_keyword(KW_ANTI))) return SemiAntiWord{SemiAnti::Anti, join_spans(start, p.prev_span())};
  return std::optional<SemiAntiWord>();
}

enum class OuterKind : uint8_t { Left = 1, Right = 2, Full = 3 };
// `outer` records whether the word OUTER was written, so LEFT JOIN and LEFT OUTER JOIN stay
// distinguishable in the tree. The span covers both words when both are there.
struct OuterJoinKind {
  OuterKind kind;
  bool outer;
  Span span;
};

// LEFT, RIGHT or FULL with an optional OUTER, consumed when present.
Result<std::optional<OuterJoinKind>> parse_outer_join_kind(Parser& p) {
  Span start = TRY(p.current_span());
  OuterKind kind;
  if (TRY(p.eat_keyword(KW_LEFT))) {
    kind = OuterKind::Left;
  } else if (TRY(p.eat_keyword(KW_RIGHT))) {
    kind = OuterKind::Right;
  } else if (TRY(p.eat_keyword(KW_FULL))) {
    kind = OuterKind::Full;
  } else {
    return std::optional<OuterJoinKind>();
  }
  // OUTER is looked for after a side word has been consumed, so an OUTER that stands first is left
  // unread for the OUTER APPLY branch of `joins`.
  bool outer = TRY(p.eat_keyword(KW_OUTER));
  return OuterJoinKind{kind, outer, join_spans(start, p.prev_span())};
}

JoinOperator outer_operator(OuterKind kind, bool outer, JoinConstraint c, Meta meta) {
  switch (kind) {
    case OuterKind::Left: return JoinOperator{JoinOperator::LeftOuter{outer, c, meta}};
    case OuterKind::Right: return JoinOperator{JoinOperator::RightOuter{outer, c, meta}};
    // Full leaves the switch and is built below it, which gives the function a return on each
    // path.
    case OuterKind::Full: break;
  }
  return JoinOperator{JoinOperator::FullOuter{outer, c, meta}};
}

// Takes an operator that is already built, so the ids of the operator and its constraint are drawn
// before the join's own meta is finished. Call it after the last token of the join has been
// consumed, with `start` as the span of the join's first token.
Join finish_join(Parser& p, Span start, TableFactor relation, JoinOperator op) {
  return Join{relation, op, p.finish_meta(start)};
}

// The joins of a relation, each pushed from its result as it is, or handed
// to the parser's element reader (push_joins).
Result<void> read_joins(Parser& p, ListBuilder<Join, 4>& joins) {
  return push_joins(p, joins, [](Parser& q) { return q.g.from.joins(q); });
}

// Reads the joins after `relation`; when there are any, `relation` becomes
// their nested join.
Result<void> nest_joins_into(Parser& p, TableFactor& relation) {
  ListBuilder<Join, 4> joins(p.arena());
  TRY_VOID(read_joins(p, joins));
  // With no joins the relation stays as it was read, without a wrapper node around it.
  if (joins.empty()) return {};
  // The span has to be taken here, because `relation` is overwritten below and its own span would
  // then be gone.
  Span span = join_spans(span_of(relation), p.prev_span());
  List<Join> list = joins.finish();
  Box<TableWithJoins> table = box<TableWithJoins>(p.arena(), relation, list, Meta{span, p.next_node_id()});
  // The table and the nested join share one span but draw separate ids, the table's first. The
  // nested join starts without an alias, as no parentheses were written that could carry one.
  relation = TableFactor{TableFactor::NestedJoin{table, nullptr, Meta{span, p.next_node_id()}}};
  return {};
}

// A relation and the joins after it, nested when there are any; one named
// result on every path, so that the relation is not copied on its way out.
Result<TableFactor> nested_relation(Parser& p) {
  Result<TableFactor> r = p.g.from.relation(p);
  if (r) {
    // Rewrites the relation inside the result; on failure the result is replaced by the error, so
    // a relation whose joins failed to parse does not get out.
    Result<void> ok = nest_joins_into(p, *r);
    if (!ok) r = Fail(std::move(ok).error());
  }
  return r;
}

// The operator id comes after the constraint's; its span joins `from` with the constraint's.
Meta operator_meta(Parser& p, Span from, const JoinConstraint& c) {
  return Meta{join_spans(from, span_of(c)), p.next_node_id()};
}

// NATURAL [INNER | LEFT | RIGHT | FULL [OUTER]] JOIN relation (the ANSI-like forms).
Result<Join> natural_join_narrow(Parser& p, Span start) {
  // Relies on the caller having just consumed NATURAL: the previous span is that keyword, and it
  // becomes the span of the Natural constraint below.
  Span natural = p.prev_span();
  bool inner = TRY(p.eat_keyword(KW_INNER));
  std::optional<OuterJoinKind> outer;
  // INNER and a side word exclude each other, so after INNER the next word must be JOIN.
  if (!inner) outer = TRY(parse_outer_join_kind(p));
  TRY_VOID(p.expect_keyword(KW_JOIN));
  Span op_span = join_spans(start, p.prev_span());
  // A plain relation is read, not a nested one: a natural join has no trailing constraint to wait
  // for, so the joins that follow belong to the enclosing list.
  TableFactor rel = TRY(p.g.from.relation(p));
  // The constraint draws its id before the operator does, the same order that operator_meta gives
  // the joins with a written constraint.
  JoinConstraint c{JoinConstraint::Natural{Meta{natural, p.next_node_id()}}};
  Meta m{op_span, p.next_node_id()};
  JoinOperator op = outer ? outer_operator(outer->kind, outer->outer, c, m)
                          : JoinOperator{JoinOperator::Inner{false, inner, c, m}};
  return finish_join(p, start, rel, op);
}

// CROSS JOIN relation (no APPLY).
Result<Join> cross_join_narrow(Parser& p, Span start) {
  TRY_VOID(p.expect_keyword(KW_JOIN));
  Span op_span = join_spans(start, p.prev_span());
  TableFactor rel = TRY(p.g.from.relation(p));
  return finish_join(p, start, rel, JoinOperator{JoinOperator::Cross{Meta{op_span, p.next_node_id()}}});
}

// JOIN, a nested relation and a constraint that may be None, read into `j`.
template <class Make>
Result<void> fill_constrained_join(Parser& p, Span start, Span from, const Make& make, Join& j) {
  TRY_VOID(p.expect_keyword(KW_JOIN));
  // Must be computed before the relation is read, while the previous token is still JOIN.
  Span opener = join_spans(from, p.prev_span());
  // Nesting is what pairs stacked constraints. In `a JOIN b JOIN c ON x ON y`, the first JOIN
  // reads b, then finds `JOIN c ON x` and folds it into b; the `ON y` left over goes to the first
  // JOIN. In `a JOIN b ON x JOIN c ON y`, the ON after b stops the nesting at once, and both joins
  // land in the outer list.
  Result<TableFactor> rel = nested_relation(p);
  if (!rel) return Fail(std::move(rel).error());
  j.relation = *rel;
  JoinConstraint c = TRY(p.g.from.join_constraint(p));
  j.operator_ = make(c, operator_meta(p, opener, c));
  // Finished last, so that the join's span takes in the constraint.
  j.meta = p.finish_meta(start);
  return {};
}

// The join above, filled in place in the one named result: a join is large,
// and each copy on its way out cost as much as reading it.
template <class Make>
Result<std::optional<Join>> constrained_join(Parser& p, Span start, Span from, Make make) {
  // The first in_place builds the result's value, the second builds the Join inside the optional,
  // so `**r` is a real default Join to fill. An error replaces the whole result and the
  // half-filled join with it.
  Result<std::optional<Join>> r{std::in_place, std::in_place};
  Result<void> ok = fill_constrained_join(p, start, from, make, **r);
  if (!ok) r = Fail(std::move(ok).error());
  return r;
}

// LEFT / RIGHT SEMI / ANTI JOIN with a required constraint; the side word is current.
Result<Join> sided_semi_anti_join(Parser& p, Span start) {
  Token t = TRY(p.peek());
  // Any word other than RIGHT counts as Left, and a missing SEMI or ANTI counts as Semi below.
  // Both defaults lean on peek_sided_semi_anti having returned true just before the call.
  JoinSide side = t.is_keyword(KW_RIGHT) ? JoinSide::Right : JoinSide::Left;
  TRY(p.bump_peeked());
  std::optional<SemiAntiWord> word = TRY(parse_join_semi_anti(p));
  SemiAnti which = word ? word->which : SemiAnti::Semi;
  TRY_VOID(p.expect_keyword(KW_JOIN));
  TableFactor rel = TRY(nested_relation(p));
  JoinConstraint c = TRY(p.g.from.join_constraint(p));
  // The constraint reader does not fail when ON and USING are both absent, so the requirement is
  // enforced here, with an error text chosen by side and by word.
  if (is_none(c)) {
    ExpectedText text =
        side == JoinSide::Left
            ? (which == SemiAnti::Semi ? expect::ON_OR_USING_CONSTRAINT_AFTER_LEFT_SEMI
                                       : expect::ON_OR_USING_CONSTRAINT_AFTER_LEFT_ANTI)
            : (which == SemiAnti::Semi ? expect::ON_OR_USING_CONSTRAINT_AFTER_RIGHT_SEMI
                                       : expect::ON_OR_USING_CONSTRAINT_AFTER_RIGHT_ANTI);
    return Fail(p.error_expected(text));
  }
  // The operator's span begins at the side word and ends with the constraint.
  Meta m = operator_meta(p, t.span, c);
  JoinOperator op = which == SemiAnti::Semi ? JoinOperator{JoinOperator::Semi{false, side, c, m}}
                                            : JoinOperator{JoinOperator::Anti{false, side, c, m}};
  return finish_join(p, start, rel, op);
}

// Looks two tokens ahead and consumes nothing. It has to run before common_joins, which would eat
// LEFT or RIGHT and then insist on JOIN where SEMI or ANTI stands.
Result<bool> peek_sided_semi_anti(Parser& p) {
  Token t = TRY(p.peek());
  if (!t.is_keyword(KW_LEFT) && !t.is_keyword(KW_RIGHT)) return false;
  if (TRY(p.peek_nth_is_keyword(1, KW_SEMI))) return true;
  return p.peek_nth_is_keyword(1, KW_ANTI);
}

// False when the token opens no join: every join form begins with one of these keywords.
bool may_start_join(const Token& t) {
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case KW_NATURAL: case KW_CROSS: case KW_OUTER: case KW_STRAIGHT_JOIN: case KW_ASOF: case KW_POSITIONAL:
    case KW_SEMI: case KW_ANTI: case KW_LEFT: case KW_RIGHT: case KW_INNER: case KW_FULL: case KW_JOIN:
      return true;
    default:
      return false;
  }
}

// INNER, LEFT / RIGHT / FULL [OUTER], or plain JOIN; none when none of them is current.
Result<std::optional<Join>> common_joins(Parser& p, Span start) {
  if (TRY(p.eat_keyword(KW_INNER))) {
    return constrained_join(p, start, start, [](JoinConstraint c, Meta m) {
      return JoinOperator{JoinOperator::Inner{false, true, c, m}};
    });
  }
  std::optional<OuterJoinKind> outer = TRY(parse_outer_join_kind(p));
  if (outer) {
    // Capturing `outer` by reference is sound because constrained_join calls the lambda before it
    // returns and does not keep it.
    return constrained_join(p, start, start, [&](JoinConstraint c, Meta m) {
      return outer_operator(outer->kind, outer->outer, c, m);
    });
  }
  // JOIN is peeked and not eaten, since fill_constrained_join expects to consume it itself. The
  // two false flags tell this plain JOIN from a written INNER JOIN, where the second flag is true.
  if (TRY(p.peek_is_keyword(KW_JOIN))) {
    return constrained_join(p, start, start, [](JoinConstraint c, Meta m) {
      return JoinOperator{JoinOperator::Inner{false, false, c, m}};
    });
  }
  return std::optional<Join>();
}

// Reads ON, USING or nothing. Absence is a successful None, which leaves it to each join form to
// decide whether a constraint is required. `narrow` affects just the alias after a USING list.
Result<JoinConstraint> parse_join_constraint_impl(Parser& p, bool narrow) {
  Token t = TRY(p.peek());
  if (t.is_keyword(KW_ON)) {
    TRY(p.bump_peeked());
    Expr e = TRY(parse_unrestricted_expr(p));
    Span span = join_spans(t.span, span_of(e));
    return JoinConstraint{JoinConstraint::On{e, Meta{span, p.next_node_id()}}};
  }
  if (t.is_keyword(KW_USING)) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_USING));
    List<Ident> columns = TRY(comma_list(p, parse_identifier_item));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_USING_COLUMNS));
    std::optional<Ident> alias;
    if (TRY(p.peek_is_keyword(KW_AS))) {
      // Tested while AS is still unread, so the narrow form fails at the alias instead of leaving
      // AS behind to be read as something else.
      if (narrow) return Fail(p.error_expected(expect::JOIN_CONSTRAINT_SUPPORTED_BY_THIS_DIALECT));
      TRY(p.bump_peeked());
      alias = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    }
    return JoinConstraint{JoinConstraint::Using{columns, alias, p.finish_meta(t.span)}};
  }
  // None gets an empty span at the end of the last token. With `a JOIN b`, where b ends at offset
  // 8, the constraint spans 8 to 8, and operator_meta joining it with JOIN gives an operator that
  // ends at 8 as well.
  Span prev = p.prev_span();
  return JoinConstraint{JoinConstraint::None{Meta{Span{prev.end, prev.end}, p.next_node_id()}}};
}

}  // namespace

// ---------------------------------------------------------------------------
// FROM list and items
// ---------------------------------------------------------------------------

Result<List<TableWithJoins>> parse_from_list(Parser& p) {
  TRY(p.bump_peeked());
  const DialectGrammar* g = &p.g;
  return comma_list(p, [g](Parser& q) { return g->from.table_with_joins(q); }, PushElements{});
}

namespace {

// The relation and its joins, read into `t`.
Result<void> fill_table_with_joins(Parser& p, TableWithJoins& t) {
  Result<TableFactor> relation = p.g.from.relation(p);
  if (!relation) return Fail(std::move(relation).error());
  t.relation = std::move(*relation);
  ListBuilder<Join, 4> joins(p.arena());
  TRY_VOID(read_joins(p, joins));
  t.joins = joins.finish();
  return {};
}

}  // namespace

// One named result on every path, filled in place: the item is not copied
// on its way out.
Result<TableWithJoins> parse_table_with_joins(Parser& p) {
  Result<TableWithJoins> r{std::in_place};
  Result<Span> start = p.current_span();
  // When the start span itself fails, nothing is read and that error is passed on. Past the check
  // below, `start` is therefore known to hold a span.
  Result<void> ok = start ? fill_table_with_joins(p, *r) : Result<void>(Fail(start.error()));
  if (!ok) {
    r = Fail(std::move(ok).error());
    return r;
  }
  r->meta = p.finish_meta(*start);
  return r;
}

// Accepts an alias written in front, as in `o: orders`, besides the usual trailing form. Two
// tokens of lookahead, a bare label and then a colon, decide it before anything is consumed, so
// `orders o` falls through to the plain path.
Result<TableFactor> parse_relation_prefixed(Parser& p) {
  if (TRY(p.peek_is_bare_label()) && TRY(p.peek_nth_is_punct(1, PunctuationKind::Colon))) {
    Ident name = TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS));
    Box<TableAlias> alias =
        box<TableAlias>(p.arena(), name, List<Ident>{}, AliasSpelling::As, Meta{name.meta.span, p.next_node_id()});
    TRY_VOID(p.expect_punct(PunctuationKind::Colon, expect::COLON_AFTER_PREFIX_TABLE_ALIAS));
    TableFactor f = TRY(p.g.from.table_factor_at(p, TRY(p.current_span())));
    // A factor can carry one alias. `o: orders x` fails here, because setting the prefix alias
    // would overwrite `x` without notice.
    if (table_factor_has_alias(f)) {
      return Fail(p.error_expected(expect::RELATION_WITHOUT_TRAILING_ALIAS_AFTER_PREFIX));
    }
    set_table_factor_alias(f, alias);
    return f;
  }
  return p.g.from.table_factor_at(p, TRY(p.current_span()));
}

// The relation reader without prefix aliases: a label followed by a colon gets no special
// treatment and goes to the factor reader as it is.
Result<TableFactor> parse_relation_plain(Parser& p) {
  return p.g.from.table_factor_at(p, TRY(p.current_span()));
}

// Takes a relation that was read elsewhere and folds the joins that follow into it; without joins
// it comes back unchanged.
Result<TableFactor> nest_trailing_joins(Parser& p, TableFactor relation) {
  TRY_VOID(nest_joins_into(p, relation));
  return relation;
}

// ---------------------------------------------------------------------------
// Join loops
// ---------------------------------------------------------------------------

namespace {

// The lenient joins; `apply_and_sided` adds CROSS / OUTER APPLY,
// STRAIGHT_JOIN, NATURAL CROSS and LEFT / RIGHT SEMI / ANTI, which duckdb's
// form lacks.
Result<std::optional<Join>> joins(Parser& p, bool apply_and_sided) {
  Span start = TRY(p.current_span());
  // Held until the function returns, because nested_relation can lead back here: a row of joins
  // without constraints, `a JOIN b JOIN c JOIN d`, goes one level deeper with each JOIN.
  auto level = TRY(p.enter_recursion(start));
  if (!may_start_join(TRY(p.peek()))) return std::optional<Join>();
  const DialectGrammar& g = p.g;

  // A: NATURAL [SEMI | ANTI | INNER | CROSS | LEFT | RIGHT | FULL [OUTER]] JOIN
  if (TRY(p.eat_keyword(KW_NATURAL))) {
    Span natural = p.prev_span();
    std::optional<SemiAntiWord> sa = TRY(parse_join_semi_anti(p));
    bool inner = false;
    std::optional<OuterJoinKind> outer;
    if (!sa) {
      inner = TRY(p.eat_keyword(KW_INNER));
      // CROSS is swallowed here and leaves no mark: NATURAL CROSS JOIN gives the same Inner
      // operator, with both flags false, as NATURAL JOIN. Without `apply_and_sided`, CROSS stays
      // unread and the JOIN expected next fails on it.
      if (!inner && !(apply_and_sided && TRY(p.eat_keyword(KW_CROSS)))) outer = TRY(parse_outer_join_kind(p));
    }
    TRY_VOID(p.expect_keyword(KW_JOIN));
    Span op_span = join_spans(start, p.prev_span());
    TableFactor rel = TRY(g.from.relation(p));
    JoinConstraint c{JoinConstraint::Natural{Meta{natural, p.next_node_id()}}};
    Meta m{op_span, p.next_node_id()};
    JoinOperator op;
    if (sa) {
      op = sa->which == SemiAnti::Semi ? JoinOperator{JoinOperator::Semi{false, JoinSide::Sideless, c, m}}
                                       : JoinOperator{JoinOperator::Anti{false, JoinSide::Sideless, c, m}};
    } else if (outer) {
      op = outer_operator(outer->kind, outer->outer, c, m);
    } else {
      op = JoinOperator{JoinOperator::Inner{false, inner, c, m}};
    }
    return finish_join(p, start, rel, op);
  }
  // B: CROSS APPLY | CROSS JOIN
  if (TRY(p.eat_keyword(KW_CROSS))) {
    // CROSS is already consumed at this point, so when APPLY does not follow, the shared reader
    // requires JOIN.
    if (apply_and_sided && TRY(p.eat_keyword(KW_APPLY))) {
      Span op_span = join_spans(start, p.prev_span());
      TableFactor rel = TRY(g.from.relation(p));
      return finish_join(p, start, rel,
                         JoinOperator{JoinOperator::Apply{ApplyKind::Cross, Meta{op_span, p.next_node_id()}}});
    }
    return cross_join_narrow(p, start);
  }
  // C: OUTER APPLY
  if (apply_and_sided && TRY(p.peek_is_keyword(KW_OUTER)) && TRY(p.peek_nth_is_keyword(1, KW_APPLY))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    Span op_span = join_spans(start, p.prev_span());
    TableFactor rel = TRY(g.from.relation(p));
    return finish_join(p, start, rel,
                       JoinOperator{JoinOperator::Apply{ApplyKind::Outer, Meta{op_span, p.next_node_id()}}});
  }
  // D: STRAIGHT_JOIN relation [constraint]
  if (apply_and_sided && TRY(p.eat_keyword(KW_STRAIGHT_JOIN))) {
    // The relation is not nested, so in `a STRAIGHT_JOIN b JOIN c ON x` the second join goes to
    // the enclosing list. The constraint may be absent; the first flag of Inner is what marks
    // STRAIGHT_JOIN.
    TableFactor rel = TRY(g.from.relation(p));
    JoinConstraint c = TRY(g.from.join_constraint(p));
    Meta m = operator_meta(p, start, c);
    return finish_join(p, start, rel, JoinOperator{JoinOperator::Inner{true, false, c, m}});
  }
  // E: ASOF
  if (TRY(p.eat_keyword(KW_ASOF))) {
    std::optional<SemiAntiWord> sa = TRY(parse_join_semi_anti(p));
    // Stays Inner both for a bare ASOF JOIN and for ASOF INNER JOIN. The SEMI and ANTI forms do
    // not use it, as they become Semi or Anti operators with their first flag set to true.
    JoinKind kind = JoinKind::Inner;
    if (!sa && !TRY(p.eat_keyword(KW_INNER))) {
      std::optional<OuterJoinKind> outer = TRY(parse_outer_join_kind(p));
      if (outer) {
        kind = outer->kind == OuterKind::Left    ? JoinKind::Left
               : outer->kind == OuterKind::Right ? JoinKind::Right
                                                 : JoinKind::Full;
      }
    }
    TRY_VOID(p.expect_keyword(KW_JOIN));
    // Nested, because ASOF needs a constraint after its relation: joins in between take their own
    // constraints first, and the next one belongs to ASOF.
    TableFactor rel = TRY(nested_relation(p));
    JoinConstraint c = TRY(g.from.join_constraint(p));
    if (is_none(c)) {
      return Fail(p.error_expected(sa ? expect::ON_OR_USING_CONSTRAINT_AFTER_ASOF_SEMI
                                      : expect::ON_OR_USING_CONSTRAINT_AFTER_ASOF_JOIN));
    }
    Meta m = operator_meta(p, start, c);
    JoinOperator op;
    if (sa) {
      op = sa->which == SemiAnti::Semi ? JoinOperator{JoinOperator::Semi{true, JoinSide::Sideless, c, m}}
                                       : JoinOperator{JoinOperator::Anti{true, JoinSide::Sideless, c, m}};
    } else {
      op = JoinOperator{JoinOperator::AsOf{kind, c, m}};
    }
    return finish_join(p, start, rel, op);
  }
  // F: POSITIONAL JOIN relation
  if (TRY(p.eat_keyword(KW_POSITIONAL))) {
    TRY_VOID(p.expect_keyword(KW_JOIN));
    Span op_span = join_spans(start, p.prev_span());
    TableFactor rel = TRY(g.from.relation(p));
    return finish_join(p, start, rel, JoinOperator{JoinOperator::Positional{Meta{op_span, p.next_node_id()}}});
  }
  // G: SEMI / ANTI JOIN
  std::optional<SemiAntiWord> sa = TRY(parse_join_semi_anti(p));
  if (sa) {
    TRY_VOID(p.expect_keyword(KW_JOIN));
    TableFactor rel = TRY(nested_relation(p));
    JoinConstraint c = TRY(g.from.join_constraint(p));
    if (is_none(c)) return Fail(p.error_expected(expect::ON_OR_USING_CONSTRAINT_AFTER_SEMI));
    Meta m = operator_meta(p, sa->span, c);
    JoinOperator op = sa->which == SemiAnti::Semi
                          ? JoinOperator{JoinOperator::Semi{false, JoinSide::Sideless, c, m}}
                          : JoinOperator{JoinOperator::Anti{false, JoinSide::Sideless, c, m}};
    return finish_join(p, start, rel, op);
  }
  // H: LEFT / RIGHT SEMI / ANTI JOIN
  if (apply_and_sided && TRY(peek_sided_semi_anti(p))) return sided_semi_anti_join(p, start);
  // I, J, K
  return common_joins(p, start);
}

}  // namespace

Result<std::optional<Join>> parse_joins_lenient(Parser& p) { return joins(p, true); }
Result<std::optional<Join>> parse_joins_duckdb_form(Parser& p) { return joins(p, false); }

// Knows NATURAL, CROSS and the common joins. The keyword filter is shared with the wider forms, so
// SEMI or ASOF gets past it, matches nothing in common_joins and comes back as "no join" with the
// token unread.
Result<std::optional<Join>> parse_joins_ansi_form(Parser& p) {
  Span start = TRY(p.current_span());
  auto level = TRY(p.enter_recursion(start));
  if (!may_start_join(TRY(p.peek()))) return std::optional<Join>();
  if (TRY(p.eat_keyword(KW_NATURAL))) return natural_join_narrow(p, start);
  if (TRY(p.eat_keyword(KW_CROSS))) return cross_join_narrow(p, start);
  return common_joins(p, start);
}

Result<std::optional<Join>> parse_joins_databricks_form(Parser& p) {
  Span start = TRY(p.current_span());
  auto level = TRY(p.enter_recursion(start));
  if (!may_start_join(TRY(p.peek()))) return std::optional<Join>();
  if (TRY(p.eat_keyword(KW_NATURAL))) return natural_join_narrow(p, start);
  if (TRY(p.eat_keyword(KW_CROSS))) return cross_join_narrow(p, start);
  // Must stay ahead of common_joins, which would consume the side word. This step is what sets the
  // form apart from the ANSI one.
  if (TRY(peek_sided_semi_anti(p))) return sided_semi_anti_join(p, start);
  return common_joins(p, start);
}

Result<JoinConstraint> parse_join_constraint_lenient(Parser& p) { return parse_join_constraint_impl(p, false); }
Result<JoinConstraint> parse_join_constraint_narrow(Parser& p) { return parse_join_constraint_impl(p, true); }

// A check ahead of the relation: it fails on a star and otherwise succeeds, consuming nothing
// either way.
Result<void> expected_table_relation(Parser& p) {
  if (TRY(p.peek_is_op(OperatorKind::Star))) return Fail(p.error_expected(expect::TABLE_RELATION));
  return {};
}

// The same kind of lookahead for TABLESAMPLE standing where a table expression has to begin; no
// token is consumed.
Result<void> expected_table_expression(Parser& p) {
  if (TRY(p.peek_is_keyword(KW_TABLESAMPLE))) {
    return Fail(p.error_expected(expect::TABLE_EXPRESSION));
  }
  return {};
}

}  // namespace korvel
