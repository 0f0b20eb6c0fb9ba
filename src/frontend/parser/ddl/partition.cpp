// Partitioning: PARTITION BY LIST | RANGE | HASH ( key, ... ) and the
// partition bound FOR VALUES IN (...) | FROM (...) TO (...) |
// WITH (MODULUS n, REMAINDER r) | DEFAULT.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expr/expr.h"
#include "syntax/meta_of.h"

namespace korvel {

// Clears restrict_and_or while the primary is read. `keep` has to be a named local: it then lives
// until parse_primary has returned, whereas an unnamed temporary would be gone before the call.
Result<Primary> parse_key_primary(Parser& p) {
  FlagScope keep(p.restrict_and_or, false);
  return parse_primary(p);
}

namespace {

// Reads `key [COLLATE name] [opclass]`. A column, a function call or a special function may stand
// bare; any other expression needs parentheses, so `(a + 1)` passes and a bare `5` is refused.
Result<PartitionElem> parse_partition_key_element(Parser& p) {
  Span start = TRY(p.current_span());
  Primary key = TRY(parse_key_primary(p));
  if (!key.parenthesized && !std::holds_alternative<Expr::Column>(key.expr.v) &&
      !std::holds_alternative<Expr::Function>(key.expr.v) &&
      !std::holds_alternative<Expr::SpecialFunction>(key.expr.v)) {
    // The key is already consumed here, so the error is placed on its whole source range instead
    // of on the next token, and it quotes that text as an owned copy.
    Span at = join_spans(start, span_of(key.expr));
    return Fail(error_at(at.start, at.end,
                         expect::BARE_COLUMN_FUNCTION_CALL_OR_PARENTHESIZED_EXPRESSION_AS_PARTITION,
                         ErrorText::owned(std::string(p.source_slice(at.start, at.end)))));
  }
  std::optional<ObjectName> collation;
  if (TRY(p.eat_contextual_keyword(KW_COLLATE))) collation = TRY(parse_qualified_name(p, refused(p)));
  std::optional<ObjectName> opclass;
  // An operator class has no introducing word: whatever follows the key and its collation, other
  // than `,` or `)`, must be its name. In `a text_ops` the collation stays unset and the class is
  // `text_ops`. COLLATE has to be tested first, or it would be tried as a class name.
  if (!TRY(p.peek_is_punct(PunctuationKind::Comma)) && !TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    opclass = TRY(parse_qualified_name(p, refused(p)));
  }
  // The parentheses are kept as a flag beside the expression, so `(a)` and `a` remain
  // distinguishable.
  return PartitionElem{box<Expr>(p.arena(), key.expr), key.parenthesized != 0, collation, opclass, p.finish_meta(start)};
}

// Shared by the IN list and by both sides of FROM ... TO; it consumes the surrounding parentheses
// itself.
Result<List<Expr>> parse_partition_bound_values(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_PARTITION_BOUND));
  List<Expr> values = TRY(comma_list(p, &parse_unrestricted_expr));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_BOUND));
  return values;
}

// ( MODULUS n, REMAINDER r ) in either order, each once.
Result<PartitionBound> parse_hash_partition_bound(Parser& p, Span start) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_HASH_PARTITION_BOUND));
  // The two optionals also serve as the seen flags. In `MODULUS 4, MODULUS 2` the second word is
  // eaten, `modulus` is found set, and parsing fails before the 2 is read.
  std::optional<Literal> modulus;
  std::optional<Literal> remainder;
  do {
    if (TRY(p.eat_contextual_keyword("modulus"))) {
      if (modulus) return Fail(p.error_expected(expect::SINGLE_MODULUS_IN_HASH_PARTITION_BOUND));
      modulus = TRY(parse_integer_literal(p, "MODULUS"));
    } else if (TRY(p.eat_contextual_keyword("remainder"))) {
      if (remainder) return Fail(p.error_expected(expect::SINGLE_REMAINDER_IN_HASH_PARTITION_BOUND));
      remainder = TRY(parse_integer_literal(p, "REMAINDER"));
    } else {
      return Fail(p.error_expected(expect::MODULUS_OR_REMAINDER_IN_HASH_PARTITION));
    }
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_HASH_PARTITION_BOUND));
  // The loop accepts `(MODULUS 4)` as complete, so a missing half shows up only here. Both checks
  // must stay ahead of the dereferences in the return.
  if (!modulus) return Fail(p.error_expected(expect::MODULUS_IN_HASH_PARTITION_BOUND));
  if (!remainder) return Fail(p.error_expected(expect::REMAINDER_IN_HASH_PARTITION_BOUND));
  return PartitionBound{PartitionBound::Hash{*modulus, *remainder, p.finish_meta(start)}};
}

}  // namespace

// Returns an empty box with nothing consumed when PARTITION does not come next. Once it does, BY,
// a strategy and a parenthesized key list are all required.
Result<OptBox<PartitionSpec>> parse_partition_by(Parser& p) {
  if (!TRY(p.peek_is_contextual_keyword(KW_PARTITION))) return OptBox<PartitionSpec>();
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_PARTITION));
  TRY_VOID(p.expect_contextual_keyword(KW_BY));
  PartitionStrategy strategy;
  if (TRY(p.eat_contextual_keyword("list"))) strategy = PartitionStrategy::List;
  else if (TRY(p.eat_contextual_keyword(KW_RANGE))) strategy = PartitionStrategy::Range;
  else if (TRY(p.eat_contextual_keyword("hash"))) strategy = PartitionStrategy::Hash;
  else return Fail(p.error_expected(expect::PARTITION_STRATEGY_LIST_RANGE_OR_HASH));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_PARTITION_KEY_LIST));
  List<PartitionElem> keys = TRY(comma_list(p, &parse_partition_key_element));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_KEY_LIST));
  return OptBox<PartitionSpec>(box<PartitionSpec>(p.arena(), strategy, keys, p.finish_meta(start)));
}

// DEFAULT is tried first because it is a whole bound without FOR VALUES. After FOR VALUES the next
// word picks the form: `IN (1, 2)` gives a list, `FROM (1) TO (10)` a range with the two sides
// kept apart, and WITH a hash bound.
Result<PartitionBound> parse_partition_bound(Parser& p) {
  using B = PartitionBound;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return B{B::Default{p.finish_meta(start)}};
  TRY_VOID(p.expect_contextual_keyword(KW_FOR));
  TRY_VOID(p.expect_contextual_keyword(KW_VALUES));
  if (TRY(p.eat_contextual_keyword(KW_IN))) {
    List<Expr> values = TRY(parse_partition_bound_values(p));
    return B{B::List{values, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_FROM))) {
    List<Expr> from = TRY(parse_partition_bound_values(p));
    TRY_VOID(p.expect_contextual_keyword(KW_TO));
    List<Expr> to = TRY(parse_partition_bound_values(p));
    return B{B::Range{from, to, p.finish_meta(start)}};
  }
  // `start` is handed on so that the hash bound's span also begins at FOR.
  if (TRY(p.eat_contextual_keyword(KW_WITH))) return parse_hash_partition_bound(p, start);
  return Fail(p.error_expected(expect::IN_FROM_OR_WITH_AFTER_FOR));
}

}  // namespace korvel
