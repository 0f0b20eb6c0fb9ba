// CREATE RESOURCE GROUP name TYPE [=] SYSTEM | USER and ALTER RESOURCE GROUP
// name, each with optional VCPU, THREAD_PRIORITY and ENABLE / DISABLE clauses
// in that order (ALTER also FORCE). The record takes an id, then the
// statement the next one.
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// start[-end]
Result<VcpuRange> parse_vcpu_range(Parser& p) {
  // `0-3` gives first 0 and last 3, while a lone `5` leaves `last` unset. Once the minus is eaten,
  // a second number is required.
  Span start = TRY(p.current_span());
  Literal first = TRY(parse_numeric_option_value(p, "VCPU"));
  std::optional<Literal> last;
  if (TRY(p.eat_op(OperatorKind::Minus))) last = TRY(parse_numeric_option_value(p, expect::MINUS_IN_VCPU_RANGE));
  return VcpuRange{first, last, p.finish_meta(start)};
}

// The optional clauses that CREATE and ALTER share; an unset member means the clause was not
// written.
struct GroupClauses {
  std::optional<ResourceGroupVcpu> vcpu;
  std::optional<ResourceGroupThreadPriority> thread_priority;
  std::optional<ResourceGroupState> state;
};

// Each parser returns none without consuming anything when its word is absent, so any clause can
// be skipped, but the order is fixed. For `ENABLE VCPU = 1` only the state is set, and VCPU is
// left unread.
Result<GroupClauses> parse_group_clauses(Parser& p) {
  GroupClauses c;
  c.vcpu = TRY(parse_resource_group_vcpu(p));
  c.thread_priority = TRY(parse_resource_group_thread_priority(p));
  c.state = TRY(parse_resource_group_state(p));
  return c;
}

}  // namespace

// Once VCPU is read, at least one range must follow. `VCPU = 0-3, 5 7` gives three ranges: 0-3, 5
// and 7. Whether `=` was written is kept in the node.
Result<std::optional<ResourceGroupVcpu>> parse_resource_group_vcpu(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_contextual_keyword("vcpu"))) return std::optional<ResourceGroupVcpu>();
  bool equals = TRY(p.eat_op(OperatorKind::Eq));
  ListBuilder<VcpuRange, 4> ranges(p.arena());
  // Ranges are separated by `,` or by nothing: a number right after a range
  // starts the next one.
  for (;;) {
    ranges.push(TRY(parse_vcpu_range(p)));
    // After a comma the loop returns to parse_vcpu_range without looking at the next token, so a
    // trailing comma is an error. Without a comma, only a number carries the list on.
    if (TRY(p.eat_punct(PunctuationKind::Comma))) continue;
    if (TRY(p.peek()).kind != TokenKind::Number) break;
  }
  return std::optional(ResourceGroupVcpu{equals, ranges.finish(), p.finish_meta(start)});
}

// The sign is kept apart from the number: `THREAD_PRIORITY = -5` stores negative = true and the
// literal 5. The minus therefore has to be eaten before the value is read.
Result<std::optional<ResourceGroupThreadPriority>> parse_resource_group_thread_priority(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_contextual_keyword("thread_priority"))) return std::optional<ResourceGroupThreadPriority>();
  bool equals = TRY(p.eat_op(OperatorKind::Eq));
  bool negative = TRY(p.eat_op(OperatorKind::Minus));
  Literal value = TRY(parse_numeric_option_value(p, "THREAD_PRIORITY"));
  return std::optional(ResourceGroupThreadPriority{equals, negative, value, p.finish_meta(start)});
}

// Yields a bare enum value with no span of its own; none means that neither word was written.
Result<std::optional<ResourceGroupState>> parse_resource_group_state(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_ENABLE))) return std::optional(ResourceGroupState::Enable);
  if (TRY(p.eat_contextual_keyword(KW_DISABLE))) return std::optional(ResourceGroupState::Disable);
  return std::optional<ResourceGroupState>();
}

// Starts at the group's name. TYPE and its SYSTEM or USER value are mandatory, with only the `=`
// between them optional; the shared clauses can follow only after that.
Result<Statement> parse_create_resource_group(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  TRY_VOID(p.expect_contextual_keyword(KW_TYPE));
  bool type_equals = TRY(p.eat_op(OperatorKind::Eq));
  ResourceGroupType group_type;
  if (TRY(p.eat_contextual_keyword(KW_SYSTEM))) {
    group_type = ResourceGroupType::System;
  } else if (TRY(p.eat_contextual_keyword(KW_USER))) {
    group_type = ResourceGroupType::User;
  } else {
    return Fail(p.error_expected(expect::SYSTEM_OR_USER_AFTER_TYPE));
  }
  GroupClauses c = TRY(parse_group_clauses(p));
  // The record is built with an empty Meta and goes to finish_record_statement together with
  // `lead`, the span of the words already read.
  return finish_record_statement<Statement::CreateResourceGroup>(
      p, lead, CreateResourceGroup{name, type_equals, group_type, c.vcpu, c.thread_priority, c.state, Meta{}},
      false);
}

// Takes no TYPE. Every clause may be absent, so a name alone parses, with all members unset and
// `force` false. FORCE is tested last and so is recognized only after ENABLE or DISABLE when one
// of them is present.
Result<Statement> parse_alter_resource_group(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  GroupClauses c = TRY(parse_group_clauses(p));
  bool force = TRY(p.eat_contextual_keyword(KW_FORCE));
  return finish_record_statement<Statement::AlterResourceGroup>(
      p, lead, AlterResourceGroup{name, c.vcpu, c.thread_priority, c.state, force, Meta{}}, false);
}

}  // namespace korvel
