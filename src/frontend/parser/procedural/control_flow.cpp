// Control flow of stored programs: IF, CASE, LOOP, WHILE, REPEAT, LEAVE,
// ITERATE and RETURN. Conditions and values are whole expressions.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/procedural/procedural.h"

namespace korvel {

namespace {

// guard THEN statements, after IF, ELSEIF or WHEN.
Result<ConditionalBranch> parse_conditional_branch(Parser& p, ActiveLabels& labels, Terminators terminators) {
  Span start = TRY(p.current_span());
  Expr guard = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_contextual_keyword("then"));
  List<Statement> body = TRY(parse_compound_body_list(p, labels, terminators));
  return ConditionalBranch{guard, body, p.finish_meta(start)};
}

// [ELSE statements], then END and the statement's word.
Result<OptList<Statement>> parse_else_and_end(Parser& p, ActiveLabels& labels, std::string_view word) {
  OptList<Statement> else_body;
  if (TRY(p.eat_contextual_keyword("else"))) else_body = TRY(parse_compound_body_list(p, labels, {"end"}));
  TRY_VOID(p.expect_contextual_keyword("end"));
  TRY_VOID(p.expect_contextual_keyword(word));
  return else_body;
}

// END word [label], checked against the opening label.
Result<std::optional<Ident>> parse_loop_end(Parser& p, std::string_view word, const std::optional<Ident>& label) {
  TRY_VOID(p.expect_contextual_keyword("end"));
  TRY_VOID(p.expect_contextual_keyword(word));
  std::optional<Ident> end_label = TRY(parse_optional_end_label(p));
  TRY_VOID(check_end_label(p, label, end_label));
  return end_label;
}

// The target of LEAVE or ITERATE: a label of an enclosing statement.
Result<Ident> parse_jump_target(Parser& p, const ActiveLabels& labels, bool loops_only, std::string_view expected) {
  Ident target = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  Span at = target.meta.span;
  if (!label_is_active(p, labels, at, loops_only)) {
    return Fail(error_at(at.start, at.end, expected, ErrorText::owned(std::string(p.source_slice(at.start, at.end)))));
  }
  return target;
}

}  // namespace

Result<Statement> parse_if_statement(Parser& p, Span start, ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword("if"));
  ListBuilder<ConditionalBranch, 4> branches(p.arena());
  branches.push(TRY(parse_conditional_branch(p, labels, {"elseif", "else", "end"})));
  while (TRY(p.eat_contextual_keyword("elseif"))) {
    branches.push(TRY(parse_conditional_branch(p, labels, {"elseif", "else", "end"})));
  }
  OptList<Statement> else_body = TRY(parse_else_and_end(p, labels, "if"));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::If{box<IfStatement>(p.arena(), branches.finish(), else_body, payload), statement}};
}

Result<Statement> parse_case_statement(Parser& p, Span start, ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword("case"));
  std::optional<Expr> operand;
  if (!TRY(p.peek_is_contextual_keyword("when"))) operand = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_contextual_keyword("when"));
  ListBuilder<ConditionalBranch, 4> branches(p.arena());
  branches.push(TRY(parse_conditional_branch(p, labels, {"when", "else", "end"})));
  while (TRY(p.eat_contextual_keyword("when"))) {
    branches.push(TRY(parse_conditional_branch(p, labels, {"when", "else", "end"})));
  }
  OptList<Statement> else_body = TRY(parse_else_and_end(p, labels, "case"));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{
      Statement::Case{box<CaseStatement>(p.arena(), operand, branches.finish(), else_body, payload), statement}};
}

Result<Statement> parse_loop_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label) {
  TRY_VOID(p.expect_contextual_keyword("loop"));
  List<Statement> body = TRY(parse_compound_body_list(p, labels, {"end"}));
  std::optional<Ident> end_label = TRY(parse_loop_end(p, "loop", label));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Loop{box<LoopStatement>(p.arena(), label, body, end_label, payload), statement}};
}

Result<Statement> parse_while_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label) {
  TRY_VOID(p.expect_contextual_keyword("while"));
  Expr condition = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_contextual_keyword("do"));
  List<Statement> body = TRY(parse_compound_body_list(p, labels, {"end"}));
  std::optional<Ident> end_label = TRY(parse_loop_end(p, "while", label));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{
      Statement::While{box<WhileStatement>(p.arena(), label, condition, body, end_label, payload), statement}};
}

Result<Statement> parse_repeat_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label) {
  TRY_VOID(p.expect_contextual_keyword("repeat"));
  List<Statement> body = TRY(parse_compound_body_list(p, labels, {"until"}));
  TRY_VOID(p.expect_contextual_keyword("until"));
  Expr condition = TRY(parse_unrestricted_expr(p));
  std::optional<Ident> end_label = TRY(parse_loop_end(p, "repeat", label));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{
      Statement::Repeat{box<RepeatStatement>(p.arena(), label, body, condition, end_label, payload), statement}};
}

Result<Statement> parse_leave_statement(Parser& p, Span start, const ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword("leave"));
  Ident target = TRY(
      parse_jump_target(p, labels, false, expect::LEAVE_TARGET_NAMING_BLOCK_OR_LOOP));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Leave{box<LeaveStatement>(p.arena(), target, payload), statement}};
}

Result<Statement> parse_iterate_statement(Parser& p, Span start, const ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword("iterate"));
  Ident target =
      TRY(parse_jump_target(p, labels, true, expect::ITERATE_TARGET_NAMING_LOOP_LABEL_ACTIVE));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Iterate{box<IterateStatement>(p.arena(), target, payload), statement}};
}

Result<Statement> parse_return_statement(Parser& p, Span start) {
  Span word = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("return"));
  if (!p.return_allowed) {
    return Fail(error_at(word.start, word.end, expect::STORED_FUNCTION_BODY,
                         ErrorText::owned(std::string(p.source_slice(word.start, word.end)))));
  }
  Expr value = TRY(parse_unrestricted_expr(p));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Return{box<ReturnStatement>(p.arena(), value, payload), statement}};
}

}  // namespace korvel
