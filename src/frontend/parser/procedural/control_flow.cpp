// Control flow of stored programs: IF, CASE, LOOP, WHILE, REPEAT, LEAVE,
// ITERATE and RETURN. Conditions and values are whole expressions.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/procedural.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/procedural/procedural.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// guard THEN statements, after IF, ELSEIF or WHEN.
Result<ConditionalBranch> parse_conditional_branch(Parser& p, ActiveLabels& labels, Terminators terminators) {
  // The word that opened the branch is already consumed, so the branch's span begins at its guard.
  Span start = TRY(p.current_span());
  Expr guard = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_contextual_keyword(KW_THEN));
  // The terminators must name each word that may follow this branch. If ELSEIF were missing for an
  // IF, the list would try to parse ELSEIF as a statement.
  List<Statement> body = TRY(parse_compound_body_list(p, labels, terminators));
  return ConditionalBranch{guard, body, p.finish_meta(start)};
}

// [ELSE statements], then END and the statement's word.
Result<OptList<Statement>> parse_else_and_end(Parser& p, ActiveLabels& labels, SpelledWord word) {
  OptList<Statement> else_body;
  if (TRY(p.eat_contextual_keyword(KW_ELSE))) else_body = TRY(parse_compound_body_list(p, labels, {KW_END}));
  // END alone does not close the statement. The word after it must repeat the opening one, so an
  // IF closed by END CASE fails at CASE.
  TRY_VOID(p.expect_contextual_keyword(KW_END));
  TRY_VOID(p.expect_contextual_keyword(word));
  return else_body;
}

// END word [label], checked against the opening label.
Result<std::optional<Ident>> parse_loop_end(Parser& p, SpelledWord word, const std::optional<Ident>& label) {
  TRY_VOID(p.expect_contextual_keyword(KW_END));
  TRY_VOID(p.expect_contextual_keyword(word));
  // The label is read after the repeated word, so in END LOOP a the a is the end label. Without a
  // label on either side the check passes.
  std::optional<Ident> end_label = TRY(parse_optional_end_label(p));
  TRY_VOID(check_end_label(p, label, end_label));
  return end_label;
}

// The target of LEAVE or ITERATE: a label of an enclosing statement.
Result<Ident> parse_jump_target(Parser& p, const ActiveLabels& labels, bool loops_only, ExpectedText expected) {
  Ident target = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  Span at = target.meta.span;
  // Jumps are resolved while parsing: the target must be on the label stack at this point, so a
  // label of a finished or later statement is refused. The name is already consumed, hence the
  // error built from its own span.
  if (!label_is_active(p, labels, at, loops_only)) {
    return Fail(error_at(at.start, at.end, expected, ErrorText::owned(std::string(p.source_slice(at.start, at.end)))));
  }
  return target;
}

}  // namespace

Result<Statement> parse_if_statement(Parser& p, Span start, ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword(KW_IF));
  ListBuilder<ConditionalBranch, 4> branches(p.arena());
  branches.push(TRY(parse_conditional_branch(p, labels, {KW_ELSEIF, KW_ELSE, KW_END})));
  // Only the single word ELSEIF adds a branch. ELSE IF starts the else body with a nested IF
  // statement, which needs its own END IF and semicolon before the outer END IF.
  while (TRY(p.eat_contextual_keyword(KW_ELSEIF))) {
    branches.push(TRY(parse_conditional_branch(p, labels, {KW_ELSEIF, KW_ELSE, KW_END})));
  }
  OptList<Statement> else_body = TRY(parse_else_and_end(p, labels, KW_IF));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::If{box<IfStatement>(p.arena(), branches.finish(), else_body, payload), statement}};
}

Result<Statement> parse_case_statement(Parser& p, Span start, ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword(KW_CASE));
  std::optional<Expr> operand;
  // CASE x WHEN 1 THEN ... has the operand x, while CASE WHEN x = 1 THEN ... has none and its
  // guards are whole conditions. WHEN is only peeked at, because the next step consumes it for
  // both forms and so also requires at least one branch.
  if (!TRY(p.peek_is_contextual_keyword(KW_WHEN))) operand = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_contextual_keyword(KW_WHEN));
  ListBuilder<ConditionalBranch, 4> branches(p.arena());
  branches.push(TRY(parse_conditional_branch(p, labels, {KW_WHEN, KW_ELSE, KW_END})));
  while (TRY(p.eat_contextual_keyword(KW_WHEN))) {
    branches.push(TRY(parse_conditional_branch(p, labels, {KW_WHEN, KW_ELSE, KW_END})));
  }
  OptList<Statement> else_body = TRY(parse_else_and_end(p, labels, KW_CASE));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{
      Statement::Case{box<CaseStatement>(p.arena(), operand, branches.finish(), else_body, payload), statement}};
}

// The caller has already read the label and made it active, so the body can jump to it; here it is
// only stored and compared with the end label. For a labelled loop, start is the position of the
// label and not of LOOP.
Result<Statement> parse_loop_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label) {
  TRY_VOID(p.expect_contextual_keyword(KW_LOOP));
  // Nested statements consume their own END, so the END that stops this list belongs to this loop.
  List<Statement> body = TRY(parse_compound_body_list(p, labels, {KW_END}));
  std::optional<Ident> end_label = TRY(parse_loop_end(p, KW_LOOP, label));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Loop{box<LoopStatement>(p.arena(), label, body, end_label, payload), statement}};
}

Result<Statement> parse_while_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label) {
  TRY_VOID(p.expect_contextual_keyword(KW_WHILE));
  Expr condition = TRY(parse_unrestricted_expr(p));
  // DO separates the condition from the body; the body's statements end with semicolons, but the
  // condition does not.
  TRY_VOID(p.expect_contextual_keyword(KW_DO));
  List<Statement> body = TRY(parse_compound_body_list(p, labels, {KW_END}));
  std::optional<Ident> end_label = TRY(parse_loop_end(p, KW_WHILE, label));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{
      Statement::While{box<WhileStatement>(p.arena(), label, condition, body, end_label, payload), statement}};
}

Result<Statement> parse_repeat_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label) {
  TRY_VOID(p.expect_contextual_keyword(KW_REPEAT));
  // The body ends at UNTIL and not at END, because the condition comes after it: REPEAT FETCH c
  // INTO x; UNTIL x > 5 END REPEAT. No semicolon stands between the condition and END.
  List<Statement> body = TRY(parse_compound_body_list(p, labels, {KW_UNTIL}));
  TRY_VOID(p.expect_contextual_keyword(KW_UNTIL));
  Expr condition = TRY(parse_unrestricted_expr(p));
  // The end label follows END REPEAT, after the condition, so it is compared only once the whole
  // loop has been read.
  std::optional<Ident> end_label = TRY(parse_loop_end(p, KW_REPEAT, label));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{
      Statement::Repeat{box<RepeatStatement>(p.arena(), label, body, condition, end_label, payload), statement}};
}

Result<Statement> parse_leave_statement(Parser& p, Span start, const ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword(KW_LEAVE));
  // Passing false accepts blocks as well as loops, so LEAVE a is valid inside a: BEGIN ... END.
  Ident target = TRY(
      parse_jump_target(p, labels, false, expect::LEAVE_TARGET_NAMING_BLOCK_OR_LOOP));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Leave{box<LeaveStatement>(p.arena(), target, payload), statement}};
}

Result<Statement> parse_iterate_statement(Parser& p, Span start, const ActiveLabels& labels) {
  TRY_VOID(p.expect_contextual_keyword(KW_ITERATE));
  // Passing true leaves only loop labels, since a block has no next iteration to go on to. Inside
  // a: BEGIN with b: LOOP in it, ITERATE b is accepted and ITERATE a is refused.
  Ident target =
      TRY(parse_jump_target(p, labels, true, expect::ITERATE_TARGET_NAMING_LOOP_LABEL_ACTIVE));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Iterate{box<IterateStatement>(p.arena(), target, payload), statement}};
}

Result<Statement> parse_return_statement(Parser& p, Span start) {
  // The span is taken before the word is consumed, because the error below must point at RETURN
  // and not at the token after it.
  Span word = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_RETURN));
  // The flag belongs to the parser and is only read here, so it has to be set before the body is
  // parsed. Testing it before the value means a misplaced RETURN is reported as such, even when
  // the expression after it is malformed.
  if (!p.return_allowed) {
    return Fail(error_at(word.start, word.end, expect::STORED_FUNCTION_BODY,
                         ErrorText::owned(std::string(p.source_slice(word.start, word.end)))));
  }
  Expr value = TRY(parse_unrestricted_expr(p));
  auto [payload, statement] = finish_compound_node(p, start);
  return Statement{Statement::Return{box<ReturnStatement>(p.arena(), value, payload), statement}};
}

}  // namespace korvel
