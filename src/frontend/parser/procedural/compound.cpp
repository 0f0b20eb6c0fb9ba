// Stored-program bodies: the compound-statement start test, the body
// statement, labels, and the BEGIN ... END block with its declarations.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/procedural.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/statement.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

Result<Ident> parse_name(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

// Reports an error at source that has already been consumed: the span gives the position and its
// text is quoted as what was found. p.error_expected would point at the current token instead.
ParseError error_at_source(Parser& p, Span span, ExpectedText expected) {
  return error_at(span.start, span.end, expected,
                  ErrorText::owned(std::string(p.source_slice(span.start, span.end))));
}

// A label pushed for the statement it opens, popped on every way out.
class LabelScope {
 public:
  LabelScope(ActiveLabels& labels, std::string_view text, bool is_block) : labels_(labels) {
    labels_.push(text, is_block);
  }
  ~LabelScope() { labels_.pop(); }
  // A copy would pop once more than was pushed and so drop the label of an enclosing statement.
  LabelScope(const LabelScope&) = delete;
  LabelScope& operator=(const LabelScope&) = delete;

 private:
  ActiveLabels& labels_;
};

// One condition of DECLARE ... HANDLER FOR.
Result<HandlerCondition> parse_handler_condition(Parser& p) {
  using H = HandlerCondition;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_SQLSTATE))) {
    bool value_keyword = TRY(p.eat_contextual_keyword(KW_VALUE));
    std::optional<Literal> state = TRY(p.eat_string_literal());
    if (!state) return Fail(p.error_expected(expect::SQLSTATE_STRING_LITERAL));
    return H{H::SqlState{value_keyword, *state, p.finish_meta(start)}};
  }
  // The fixed words are tested before the fallback to a name, so SQLWARNING here is the built-in
  // class and not a condition declared under that name.
  if (TRY(p.eat_contextual_keyword(KW_SQLWARNING))) return H{H::SqlWarning{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_SQLEXCEPTION))) return H{H::SqlException{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_NOT))) {
    TRY_VOID(p.expect_contextual_keyword(KW_FOUND));
    return H{H::NotFound{p.finish_meta(start)}};
  }
  if (TRY(p.peek()).kind == TokenKind::Number) {
    Literal code = TRY(parse_integer_literal(p, expect::MYSQL_ERROR_CODE));
    return H{H::ErrorCode{code, p.finish_meta(start)}};
  }
  // Whatever matched none of the forms above must be a declared condition name, so an unusable
  // token gets its error from parse_name.
  Ident name = TRY(parse_name(p));
  return H{H::ConditionName{name, p.finish_meta(start)}};
}

// DECLARE ... after the DECLARE word (at `declare`): a handler, a condition,
// a cursor or variables.
Result<Declaration> parse_declaration(Parser& p, Span declare, ActiveLabels& labels) {
  using D = Declaration;
  // One of these three words right after DECLARE commits to a handler. DECLARE exit INT therefore
  // fails at INT, where HANDLER is expected, and does not declare a variable.
  std::optional<HandlerAction> action;
  if (TRY(p.eat_contextual_keyword(KW_CONTINUE))) {
    action = HandlerAction::Continue;
  } else if (TRY(p.eat_contextual_keyword(KW_EXIT))) {
    action = HandlerAction::Exit;
  } else if (TRY(p.eat_contextual_keyword(KW_UNDO))) {
    action = HandlerAction::Undo;
  }
  if (action) {
    TRY_VOID(p.expect_contextual_keyword(KW_HANDLER));
    TRY_VOID(p.expect_contextual_keyword(KW_FOR));
    List<HandlerCondition> conditions = TRY(comma_list(p, &parse_handler_condition));
    // The handler's body is a single statement, not a list; several statements need a BEGIN block.
    // The semicolon after it is left for parse_block, which expects one after each declaration.
    Statement body = TRY(parse_compound_body_statement(p, labels));
    return D{D::Handler{*action, conditions, box<Statement>(p.arena(), body), p.finish_meta(declare)}};
  }
  Ident name = TRY(parse_name(p));
  // The three remaining forms all begin with a name, and the word after it decides between them.
  // CONDITION and CURSOR have to be tested before the type is read, or parse_data_type would be
  // given them as a type name.
  if (TRY(p.eat_contextual_keyword(KW_CONDITION))) {
    TRY_VOID(p.expect_contextual_keyword(KW_FOR));
    ConditionValue value = TRY(parse_condition_value(p));
    return D{D::Condition{name, value, p.finish_meta(declare)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_CURSOR))) {
    TRY_VOID(p.expect_contextual_keyword(KW_FOR));
    Query query = TRY(parse_query(p));
    return D{D::Cursor{name, box<Query>(p.arena(), query), p.finish_meta(declare)}};
  }
  // All names of one DECLARE share the type and the default: DECLARE a, b INT DEFAULT 0 gives one
  // Variable with the names a and b, type INT and default 0. Without DEFAULT the value stays
  // absent.
  ListBuilder<Ident, 4> names(p.arena());
  names.push(name);
  while (TRY(p.eat_punct(PunctuationKind::Comma))) names.push(TRY(parse_name(p)));
  DataType type = TRY(parse_data_type(p));
  std::optional<Expr> default_value;
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) default_value = TRY(parse_unrestricted_expr(p));
  return D{D::Variable{names.finish(), type, default_value, p.finish_meta(declare)}};
}

// Variables and conditions come first, then cursors, then handlers.
int declaration_rank(const Declaration& d) {
  // parse_block compares these ranks as numbers, so their order must stay the order in which the
  // declarations are required.
  if (std::holds_alternative<Declaration::Cursor>(d.v)) return 1;
  if (std::holds_alternative<Declaration::Handler>(d.v)) return 2;
  return 0;
}

// BEGIN [declarations] [statements] END [label], on BEGIN.
Result<Statement> parse_block(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label) {
  TRY_VOID(p.expect_contextual_keyword(KW_BEGIN));
  ListBuilder<Declaration, 4> declarations(p.arena());
  // The highest rank seen so far. With DECLARE x INT; DECLARE c CURSOR FOR ...; DECLARE y INT; it
  // is 0 after x and 1 after c, so y with rank 0 is refused.
  int phase = 0;
  while (TRY(p.peek_is_contextual_keyword(KW_DECLARE))) {
    // The span of DECLARE is kept because the order can be checked only after the whole
    // declaration is read, and the error must point back to its start.
    Span declare = TRY(p.bump_peeked());
    Declaration d = TRY(parse_declaration(p, declare, labels));
    int rank = declaration_rank(d);
    if (rank == 0 && phase != 0) {
      return Fail(error_at_source(
          p, declare, expect::VARIABLE_OR_CONDITION_DECLARATION_TO_PRECEDE));
    }
    // Only a rank below the phase fails, so several cursors or several handlers in a row are
    // accepted, and a handler is never out of order.
    if (rank == 1 && phase == 2) {
      return Fail(error_at_source(p, declare, expect::CURSOR_DECLARATION_TO_PRECEDE_EVERY_HANDLER));
    }
    phase = std::max(phase, rank);
    declarations.push(d);
    TRY_VOID(p.expect_punct(PunctuationKind::Semicolon, expect::SEMICOLON_AFTER_DECLARATION));
  }
  // Declarations are recognized only before the first statement. Once this list has begun, a
  // DECLARE is passed on to parse_statement like any ordinary statement.
  List<Statement> body = TRY(parse_compound_body_list(p, labels, {KW_END}));
  TRY_VOID(p.expect_contextual_keyword(KW_END));
  std::optional<Ident> end_label = TRY(parse_optional_end_label(p));
  TRY_VOID(check_end_label(p, label, end_label));
  auto [payload, statement] = finish_compound_node(p, start);
  Box<CompoundStatement> block =
      box<CompoundStatement>(p.arena(), label, declarations.finish(), body, end_label, payload);
  return Statement{Statement::Compound{block, statement}};
}

// A compound statement at the current token (the start test holds).
Result<Statement> parse_compound_statement(Parser& p, ActiveLabels& labels) {
  Span start = TRY(p.current_span());
  auto word = [&p](SpelledWord w) { return p.peek_is_contextual_keyword(w); };
  // A colon as the second token marks a label, whatever the first token is; parse_name then
  // decides whether that token can be a name.
  if (TRY(p.peek_nth_is_punct(1, PunctuationKind::Colon))) {
    Ident label = TRY(parse_name(p));
    TRY_VOID(p.expect_punct(PunctuationKind::Colon, expect::COLON_AFTER_BLOCK_OR_LOOP_LABEL));
    // Passing false makes active block labels count as well as loop labels, so a nested statement
    // cannot reuse either. Labels of finished statements have been popped, so two loops side by
    // side may both be called a.
    if (label_is_active(p, labels, label.meta.span, false)) {
      return Fail(
          error_at_source(p, label.meta.span, expect::BLOCK_OR_LOOP_LABEL_NOT_ALREADY));
    }
    // The label is pushed only after the check above, which would otherwise find the label itself.
    // It is marked as a block label only before BEGIN, which is how ITERATE later tells blocks
    // from loops. The scope lasts until the labelled statement has been parsed, so the whole body
    // can refer to the label.
    LabelScope scope(labels, p.source_slice(label.meta.span.start, label.meta.span.end), TRY(word(KW_BEGIN)));
    if (TRY(word(KW_BEGIN))) return parse_block(p, start, labels, label);
    if (TRY(word(KW_LOOP))) return parse_loop_statement(p, start, labels, label);
    if (TRY(word(KW_WHILE))) return parse_while_statement(p, start, labels, label);
    if (TRY(word(KW_REPEAT))) return parse_repeat_statement(p, start, labels, label);
    // Only the four statements above take a label: a: IF ... fails here, at IF.
    return Fail(p.error_expected(expect::BEGIN_LOOP_WHILE_OR_REPEAT));
  }
  if (TRY(word(KW_BEGIN))) return parse_block(p, start, labels, std::nullopt);
  if (TRY(word(KW_LOOP))) return parse_loop_statement(p, start, labels, std::nullopt);
  if (TRY(word(KW_WHILE))) return parse_while_statement(p, start, labels, std::nullopt);
  if (TRY(word(KW_REPEAT))) return parse_repeat_statement(p, start, labels, std::nullopt);
  if (TRY(word(KW_IF))) return parse_if_statement(p, start, labels);
  if (TRY(word(KW_CASE))) return parse_case_statement(p, start, labels);
  if (TRY(word(KW_LEAVE))) return parse_leave_statement(p, start, labels);
  if (TRY(word(KW_ITERATE))) return parse_iterate_statement(p, start, labels);
  if (TRY(word(KW_RETURN))) return parse_return_statement(p, start);
  if (TRY(word(KW_OPEN))) return parse_open_cursor(p, start);
  if (TRY(word(KW_FETCH))) return parse_fetch_cursor(p, start);
  if (TRY(word(KW_CLOSE))) return parse_close_cursor(p, start);
  // After a successful start test an unlabelled statement matches one of the words above, so this
  // is reached only if that word list and these branches come to differ.
  return Fail(p.error_expected(expect::COMPOUND_BODY_STATEMENT));
}

}  // namespace

Result<bool> peek_is_compound_statement_start(Parser& p) {
  // Nothing is consumed here. The colon alone is enough, so x: SELECT 1 is treated as a compound
  // statement and gets the error about what may follow a label.
  if (TRY(p.peek_nth_is_punct(1, PunctuationKind::Colon))) return true;
  // Each of these words needs a branch in parse_compound_statement. A word with a branch there but
  // not listed here would go to parse_statement when it has no label.
  for (SpelledWord w : SpelledWords{KW_BEGIN, KW_IF, KW_CASE, KW_LOOP, KW_WHILE, KW_REPEAT, KW_LEAVE, KW_ITERATE,
                                    KW_RETURN, KW_OPEN, KW_FETCH, KW_CLOSE}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return false;
}

Result<Statement> parse_compound_body_statement(Parser& p, ActiveLabels& labels) {
  if (!TRY(peek_is_compound_statement_start(p))) return parse_statement(p);
  // Blocks, branches and loops come back to this function for their inner statements, so nested
  // input deepens the call stack. The result is held in a named local so that it lasts until the
  // statement is parsed.
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  return parse_compound_statement(p, labels);
}

Result<Statement> parse_routine_body(Parser& p) {
  // Each routine body starts with no active labels, so its jumps can reach only labels opened
  // inside it.
  ActiveLabels labels;
  return parse_compound_body_statement(p, labels);
}

Result<List<Statement>> parse_compound_body_list(Parser& p, ActiveLabels& labels, Terminators terminators) {
  ListBuilder<Statement, 4> statements(p.arena());
  // The terminator is left for the caller to consume, and a list may be empty. At the end of the
  // input the loop just stops, and the caller then reports the closing word it expected.
  while (!p.at_end()) {
    bool stop = false;
    for (SpelledWord w : terminators) {
      if (TRY(p.peek_is_contextual_keyword(w))) stop = true;
    }
    if (stop) break;
    statements.push(TRY(parse_compound_body_statement(p, labels)));
    // The last statement needs its semicolon too: in IF x THEN LEAVE a END IF the error is at END.
    TRY_VOID(p.expect_punct(PunctuationKind::Semicolon, expect::SEMICOLON_TO_TERMINATE_COMPOUND_BODY_STATEMENT));
  }
  return statements.finish();
}

Result<std::optional<Ident>> parse_optional_end_label(Parser& p) {
  Token t = TRY(p.peek());
  // A keyword also counts as an attempt at a label. If parse_name refuses it, the result is an
  // error and not an absent label.
  if (t.kind != TokenKind::Word && t.kind != TokenKind::Keyword && t.kind != TokenKind::QuotedIdent) {
    return std::optional<Ident>();
  }
  return std::optional(TRY(parse_name(p)));
}

namespace {

// Labels are compared by their source text without regard to ASCII case, so Outer closes OUTER.
bool same_label_text(Parser& p, Span a, Span b) {
  return ascii_iequals(p.source_slice(a.start, a.end), p.source_slice(b.start, b.end));
}

}  // namespace

Result<void> check_end_label(Parser& p, const std::optional<Ident>& label, const std::optional<Ident>& end_label) {
  // There is something to compare only when both labels are present; a: LOOP ... END LOOP may
  // leave out the closing one.
  if (!label || !end_label) return {};
  if (same_label_text(p, label->meta.span, end_label->meta.span)) return {};
  return Fail(error_at_source(p, end_label->meta.span, expect::END_LABEL_MATCHING_OPENING_BLOCK_LABEL));
}

bool label_is_active(Parser& p, const ActiveLabels& labels, Span label, bool loops_only) {
  std::optional<bool> is_block = labels.find(p.source_slice(label.start, label.end));
  // find returns nothing for an inactive label, otherwise whether it names a block. Inside a:
  // BEGIN, the label a is active for LEAVE, but with loops_only set it counts as inactive.
  return is_block && !(loops_only && *is_block);
}

}  // namespace korvel
