// The postgres precedence loop: the keyword predicates of its record (IS,
// IN, BETWEEN, the LIKE family, OVERLAPS, ISNULL, NOTNULL) at their own
// levels, the postfix forms of its record, OPERATOR(...) and the bare
// operators, and the mapped binary operators; no postfix operators. AND and
// OR are the only keyword operators.
#include "frontend/parser/dialects/postgres/postgres.h"
#include "frontend/parser/expr/loop.h"

namespace korvel {

namespace {

Result<PredicateLevel> keyword_form_level(Parser&, const Token& t) {
  switch (t.keyword) {
    case KW_IS:
    case KW_ISNULL:
    case KW_NOTNULL: return PredicateLevel{power::IS_LEFT, true};
    default: return PredicateLevel{power::RANGE_LEFT, true};
  }
}

constexpr ExprLoop POSTGRES_LOOP{
    .predicate_level = &keyword_form_level,
    .is_level = power::IS_LEFT,
    .range_level = power::RANGE_LEFT,
    .operator_keyword = true,
    .bare_operators = true,
    .infix_operator = &expr_support::logical_or_mapped_operator,
    .infix_tail = &parse_infix_tail_lenient,
};

}  // namespace

KORVEL_EXPR_LOOP_ENTRIES(postgres, POSTGRES_LOOP)

}  // namespace korvel
