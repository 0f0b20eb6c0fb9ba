// The mysql precedence loop: the keyword predicates of its record (IS,
// [NOT] IN, [NOT] BETWEEN, [NOT] LIKE, NOT before a keyword operator) at one
// level, chaining freely, then the infix operators of the dialect's table
// with the keyword operators, all left-associative; no postfix forms.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/expr/loop.h"

namespace korvel {

namespace {

constexpr ExprLoop MYSQL_LOOP{
    .predicate_level = &fixed_predicate_level<power::COMPARE_LEFT, false>,
    .infix_operator = &expr_support::infix_operator_of,
    .infix_tail = &parse_infix_tail_standard,
};

}  // namespace

KORVEL_EXPR_LOOP_ENTRIES(mysql, MYSQL_LOOP)

}  // namespace korvel
