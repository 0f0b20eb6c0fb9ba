// Binary operators: reading a token as an operator with its spelling, the
// binding-power lookup, the right side of an operator (with the quantified
// comparisons), the OPERATOR(schema.op) form, and the comparison levels
// behind the non-associativity rule.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/query/query.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/dialect/precedence.h"
#include "syntax/vocab/operator_codes.h"

namespace korvel {

using namespace expr_support;


namespace {

using B = BinaryOperator;

// The operators `&&` and `^` read as, by the record's meaning member.
std::optional<BinaryOperator> read_meaning(AmpAmpMeaning meaning) {
  switch (meaning) {
    case AmpAmpMeaning::None: return std::nullopt;
    case AmpAmpMeaning::And: return B{B::And{}};
    case AmpAmpMeaning::Overlap: return B{B::Overlap{}};
  }
  internal_fault("&& meaning out of range");
}
// The type of the record's member picks the overload, so the one `by_meaning` macro serves both
// `&&` and `^`.
std::optional<BinaryOperator> read_meaning(CaretMeaning meaning) {
  switch (meaning) {
    case CaretMeaning::None: return std::nullopt;
    case CaretMeaning::Exponent: return B{B::Exponent{}};
    case CaretMeaning::BitwiseXor: return B{B::BitwiseXor{BitwiseXorSpelling::Caret}};
  }
  internal_fault("^ meaning out of range");
}

}  // namespace

// One case per operator token, drawn from its reading.
#define KORVEL_READING_reads(v) return B{B::v};
// `f` is the parameter of `punctuation_operator`, so this macro and the next two expand only
// inside that function. With the flag off the token is no binary operator at all, whereas
// `reads_either` yields an operator both ways.
#define KORVEL_READING_reads_if(flag, v) return f.flag ? std::optional<B>(B{B::v}) : std::nullopt;
#define KORVEL_READING_reads_either(flag, v, w) return f.flag ? B{B::v} : B{B::w};
#define KORVEL_READING_by_meaning(member) return read_meaning(f.member);
#define KORVEL_READING_no_binary return std::nullopt;
#define KORVEL_READING_OF_OPERATOR_(kind, variant, entry, text, scan) \
  case operator_token::row::kind: return B{B::variant{}};
// The row's reading is pasted onto the macro prefix: a row that says `reads_if(flag, v)` becomes a
// call of KORVEL_READING_reads_if(flag, v). A new kind of reading therefore needs a macro of that
// name.
#define KORVEL_READING_OF_TOKEN_(kind, text, reading, scan) \
  case OperatorKind::kind: KORVEL_READING_##reading
// Kinds of the token rows come first and may depend on the dialect's features. Kinds of the
// operator rows follow them in the enum, so subtracting TOKEN_ROW_KIND_COUNT gives the row index:
// a kind equal to the count is row 0. The order of the enum and of the two tables must stay in
// step. A kind that neither switch knows is no binary operator.
std::optional<OperatorCode> punctuation_operator(OperatorKind kind, const DialectFeatures& f) {
  switch (kind) {
    KORVEL_TOKEN_ROWS(KORVEL_READING_OF_TOKEN_)
    default: break;
  }
  // a token of an operator row: the row's one operator
  switch (static_cast<int>(kind) - TOKEN_ROW_KIND_COUNT) {
    KORVEL_OPERATOR_ROWS(KORVEL_READING_OF_OPERATOR_, KORVEL_OPERATOR_ROW_SKIPPED_, KORVEL_OPERATOR_ROW_SKIPPED_)
    default: break;
  }
  return std::nullopt;
}
#undef KORVEL_READING_OF_OPERATOR_
#undef KORVEL_READING_OF_TOKEN_
#undef KORVEL_READING_reads
#undef KORVEL_READING_reads_if
#undef KORVEL_READING_reads_either
#undef KORVEL_READING_by_meaning
#undef KORVEL_READING_no_binary

namespace {

// The spelling is kept in the operator, so REGEXP and RLIKE give the same operation and the word
// that was written is not lost. AND and OR are absent here; `logical_or_mapped_operator` reads
// them.
std::optional<BinaryOperator> keyword_operator(KeywordId kw) {
  switch (kw) {
    case KW_DIV: return BinaryOperator{B::IntegerDivide{IntegerDivideSpelling::Div}};
    case KW_MOD: return BinaryOperator{B::Modulo{ModuloSpelling::Mod}};
    case KW_REGEXP: return BinaryOperator{B::Regexp{RegexpSpelling::Regexp}};
    case KW_RLIKE: return BinaryOperator{B::Regexp{RegexpSpelling::Rlike}};
    case KW_XOR: return BinaryOperator{B::Xor{}};
    default: return std::nullopt;
  }
}

}  // namespace

// Looks `offset` tokens past the next one (0 is the next token itself) and consumes nothing. AND
// and OR give an empty result, as `keyword_operator` does not list them.
Result<std::optional<OperatorCode>> peek_keyword_operator(Parser& p, uint64_t offset) {
  Token t = TRY(p.peek_nth(offset));
  if (t.kind != TokenKind::Keyword) return std::optional<OperatorCode>{};
  return keyword_operator(t.keyword);
}

// Of the keywords only AND and OR count here, so a loop that uses this hook ends before DIV, MOD,
// REGEXP, RLIKE and XOR. STANDARD_LOOP is such a loop.
std::optional<OperatorCode> expr_support::logical_or_mapped_operator(const Parser& p, const Token& t) {
  if (t.kind == TokenKind::Operator) return punctuation_operator(t.operator_kind(), p.features());
  if (t.kind != TokenKind::Keyword) return std::nullopt;
  if (t.keyword == KW_AND) return BinaryOperator{BinaryOperator::And{}};
  if (t.keyword == KW_OR) return BinaryOperator{BinaryOperator::Or{}};
  return std::nullopt;
}

// Adds the keyword operators to the logical and symbolic ones. The kind is tested again because an
// operator token without a binary reading also gets past the first lookup, and its `keyword` must
// not be read.
std::optional<OperatorCode> expr_support::infix_operator_of(const Parser& p, const Token& t) {
  if (std::optional<OperatorCode> op = logical_or_mapped_operator(p, t)) return op;
  if (t.kind != TokenKind::Keyword) return std::nullopt;
  return keyword_operator(t.keyword);
}

// An operator the dialect has no row for is left-associative at the symbolic level, so `a @@ b @@
// c` groups as `(a @@ b) @@ c` where `@@` has no row.
BindingPower bare_operator_binding(const Parser& p, const Token& t) {
  return named_operator_binding(p.features(), p.token_text(t))
      .value_or(BindingPower{Assoc::Left, power::SYMBOLIC_LEFT, power::SYMBOLIC_RIGHT});
}

// The level at which `e` refuses to be the left operand of another operator, or nothing if it
// never refuses. Callers compare the result with the left power of what comes next. Say `<` is
// non-associative with left power 20: for `a < b < c` the operand `a < b` gives 20, which equals
// the power of the second `<`, and the caller reports an error. Callers skip the test for a
// parenthesized operand, since the tree examined here does not show the parentheses.
std::optional<uint8_t> comparison_level(const Parser& p, const Expr& e, const ChainLevels& levels) {
  const DialectFeatures& f = p.features();
  auto of_operator = [&](OperatorCode op) -> std::optional<uint8_t> {
    BindingPower bp = binding_power(f, op);
    if (bp.assoc == Assoc::None) return bp.left;
    return std::nullopt;
  };
  return std::visit(
      [&](const auto& v) -> std::optional<uint8_t> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, Expr::BinaryOp> || std::is_same_v<V, Expr::QuantifiedComparison> ||
                      std::is_same_v<V, Expr::QuantifiedList>) {
          return of_operator(v.op);
        } else if constexpr (std::is_same_v<V, Expr::IsNull> || std::is_same_v<V, Expr::IsTruth> ||
                             std::is_same_v<V, Expr::IsNormalized>) {
          // The predicates have no operator code to look up, so their levels come from the
          // caller's `levels`. A new predicate node must be added to one of these branches, or it
          // falls to the last one and chains freely.
          return levels.is;
        } else if constexpr (std::is_same_v<V, Expr::Between> || std::is_same_v<V, Expr::Like> ||
                             std::is_same_v<V, Expr::QuantifiedLike>) {
          return levels.range;
        } else if constexpr (std::is_same_v<V, Expr::InList> || std::is_same_v<V, Expr::InSubquery>) {
          return levels.in;
        } else if constexpr (std::is_same_v<V, Expr::UnaryOp>) {
          // the NOT of `a NOT GLOB b` is written after the operator's left
          // operand, where the negation starts; a prefix NOT starts before it
          if (!levels.negated_operator || v.op != UnaryOperator::Not) return std::nullopt;
          // With `a` at offset 0, `a NOT GLOB b` has its NOT node start at 0, the same as `a`, and
          // counts. In `NOT a GLOB b` the node starts at 0 but `a` at 4, so it does not.
          const auto* b = std::get_if<Expr::BinaryOp>(&v.expr->v);
          if (b == nullptr || v.meta.span.start != span_of(*b->left).start) return std::nullopt;
          return of_operator(b->op);
        } else if constexpr (std::is_same_v<V, Expr::NamedOperator>) {
          // Only the bare spelling can have a row of its own; OPERATOR(...) is read at the
          // symbolic level whatever name it holds, so it never blocks a chain.
          if (f.named_operator_rows.empty() || v.named_operator->spelling != OperatorSpelling::Bare) return std::nullopt;
          std::optional<std::string_view> text = p.interner().resolver().lookup(v.named_operator->op);
          std::optional<BindingPower> bp = text ? named_operator_binding(f, *text) : std::nullopt;
          if (bp && bp->assoc == Assoc::None) return bp->left;
          return std::nullopt;
        } else {
          return std::nullopt;
        }
      },
      e.v);
}

// Consumes the keyword only when it is a quantifier; otherwise the result is empty and the token
// is still next.
Result<std::optional<ComparisonQuantifier>> eat_comparison_quantifier(Parser& p) {
  Token t = TRY(p.peek());
  std::optional<ComparisonQuantifier> q;
  if (t.is_keyword(KW_ANY)) q = ComparisonQuantifier::Any;
  if (t.is_keyword(KW_ALL)) q = ComparisonQuantifier::All;
  if (t.is_keyword(KW_SOME)) q = ComparisonQuantifier::Some;
  if (q) consume(p);
  return q;
}

// Consumes the operator token the loop looked at and settles the NotEq
// spelling from its text.
Result<Token> expr_support::consume_operator_token(Parser& p, OperatorCode& op) {
  Token t = TRY(p.peek());
  if (t.is_end()) internal_fault("the loop confirmed an operator token is present");
  consume(p);
  // One code stands for both spellings: text that begins with `!` gives Bang, and `<>` gives
  // AngleBracket. `op` is changed in place, so a node must be built from it after this call, not
  // before.
  if (op.code == opcode::NotEq) {
    std::string_view text = p.token_text(t);
    op.spelling = static_cast<uint8_t>(!text.empty() && text[0] == '!' ? NotEqSpelling::Bang : NotEqSpelling::AngleBracket);
  }
  return t;
}

// The caller passes the span because it has to be joined before `lhs` and `rhs` are moved into
// their boxes.
Expr expr_support::make_binary(Parser& p, Expr&& lhs, OperatorCode op, Expr&& rhs, Span span) {
  Box<Expr> l = box_expr(p, std::move(lhs));
  Box<Expr> r = box_expr(p, std::move(rhs));
  return make_binary_expr(l, op, r, Meta{span, p.next_node_id()});
}

Expr expr_support::make_quantified_comparison(Parser& p, Expr lhs, OperatorCode op, ComparisonQuantifier q, Query query,
                                Span span) {
  Box<Expr> l = box_expr(p, std::move(lhs));
  Box<Query> sub = box<Query>(p.arena(), std::move(query));
  return Expr{Expr::QuantifiedComparison{l, sub, op, q, Meta{span, p.next_node_id()}}};
}

// Reads the operator token and its right side, and returns the node that replaces `lhs`. After
// ANY, ALL or SOME the parentheses hold either a query, which gives a QuantifiedComparison, or an
// expression, which gives a QuantifiedList; without a quantifier the result is a plain binary
// node. The chain test comes before anything is consumed, so its error is reported at the
// operator.
Result<Expr> parse_infix_tail_lenient(Parser& p, Expr&& lhs, bool lhs_parenthesized, OperatorCode op,
                                      BindingPower bp) {
  if (bp.assoc == Assoc::None && !lhs_parenthesized &&
      comparison_level(p, lhs, ChainLevels{}) == std::optional<uint8_t>(bp.left)) {
    return Fail(p.error_expected(expect::END_OF_COMPARISON));
  }
  Token optok = TRY(consume_operator_token(p, op));
  const bool logical = op.code == opcode::And || op.code == opcode::Or;
  // AND and OR take no quantifier, nor does any operator in a restricted operand; there the word
  // is left to the ordinary operand parser.
  if (!logical && !p.restrict_and_or) {
    std::optional<ComparisonQuantifier> q = TRY(eat_comparison_quantifier(p));
    if (q) {
      if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
        return Fail(p.error_expected(expect::OPEN_AFTER_ANY_ALL_OR_SOME));
      }
      // Taken now, because `lhs` is moved away on each path below before the node is complete.
      Span head = join_spans(span_of(lhs), optok.span);
      if (TRY(p.peek_is_query_start())) {
        Query query = TRY(p.g.query.parse(p));
        if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
          return Fail(p.error_expected(expect::CLOSE_QUANTIFIED_SUBQUERY));
        }
        Span span = join_spans(head, query.meta.span);
        return make_quantified_comparison(p, std::move(lhs), op, *q, std::move(query), span);
      }
      // A second `(` is ambiguous: `= ANY ((SELECT 1))` holds a query, but `= ANY ((a))` an
      // expression. The query is tried first, and an empty result falls through to the expression.
      if (TRY(p.peek()).is_punctuation(PunctuationKind::LParen)) {
        std::optional<Query> query = TRY(try_remembered_parenthesized_query(p, TrialKind::QuantifiedParenQuery));
        if (query) {
          Span span = join_spans(head, query->meta.span);
          return make_quantified_comparison(p, std::move(lhs), op, *q, std::move(*query), span);
        }
      }
      // The parentheses bound the operand, so it is read from power 0 and may hold even OR, as in
      // `x = ANY (a OR b)`.
      Expr operand = TRY(parse_expr_unrestricted(p, 0));
      if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
        return Fail(p.error_expected(expect::CLOSE_QUANTIFIED_LIST_OPERAND));
      }
      Span span = join_spans(head, span_of(operand));
      Box<Expr> l = box_expr(p, std::move(lhs));
      Box<Expr> a = box_expr(p, std::move(operand));
      return Expr{Expr::QuantifiedList{l, a, op, *q, Meta{span, p.next_node_id()}}};
    }
  }
  // The right power decides the grouping. With left 10 and right 11, the right side of `1 - 2 - 3`
  // stops at the second minus, as 10 is below 11, and the loop builds `(1 - 2) - 3`.
  Expr rhs = TRY(p.g.expr.parse(p, bp.right));
  Span span = join_spans(join_spans(span_of(lhs), optok.span), span_of(rhs));
  return make_binary(p, std::move(lhs), op, std::move(rhs), span);
}

// A run of operator tokens is taken as one name, so a symbol that the tokenizer splits is still
// read whole. Tokens at 20..21 and 21..23 give the source slice 20..23. At least one operator
// token is required.
Result<Symbol> parse_qualified_operator(Parser& p) {
  Token first = TRY(p.peek());
  if (first.kind != TokenKind::Operator) return Fail(p.error_expected(expect::OPERATOR_INSIDE_OPERATOR));
  consume(p);
  Span span = first.span;
  for (;;) {
    Token t = TRY(p.peek());
    if (t.kind != TokenKind::Operator) break;
    consume(p);
    span.end = t.span.end;
  }
  return p.intern_text(p.source_slice(span.start, span.end));
}

// The loop must have seen OPERATOR and `(` already, as both are consumed unchecked.
Result<Expr> parse_operator_keyword_form(Parser& p, Expr lhs) {
  consume(p);  // OPERATOR
  consume(p);  // (
  ListBuilder<Ident> schema(p.arena());
  for (;;) {
    Token t = TRY(p.peek());
    if (!is_identifier_token_with(p.features().reserved_identifiers, t.kind, t.keyword)) break;
    // A name belongs to the schema only when a dot follows. `OPERATOR(a.b.+)` gives the schema
    // `a.b` and the operator `+`; in `OPERATOR(a +)` the loop stops at `a`, and
    // `parse_qualified_operator` reports the missing operator there.
    if (!TRY(p.peek_nth(1)).is_punctuation(PunctuationKind::Dot)) break;
    schema.push(TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER)));
    consume(p);  // .
  }
  Symbol op = TRY(parse_qualified_operator(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_OPERATOR));
  // The power is the same for every name, so `OPERATOR(s.*)` binds as a symbolic operator and not
  // as a multiplication.
  Expr rhs = TRY(p.g.expr.parse(p, power::SYMBOLIC_RIGHT));
  Span span = join_spans(span_of(lhs), span_of(rhs));
  Box<Expr> l = box_expr(p, std::move(lhs));
  Box<Expr> r = box_expr(p, std::move(rhs));
  NodeId payload_id = p.next_node_id();
  Box<NamedOperatorExpr> payload = box<NamedOperatorExpr>(
      p.arena(), NamedOperatorExpr{l, ObjectName{NameParts::from(schema)}, op, r, OperatorSpelling::OperatorKeyword,
                                  Meta{span, payload_id}});
  return Expr{Expr::NamedOperator{payload, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
