// Statements of stored-program bodies: BEGIN ... END with its declarations,
// IF, CASE, LOOP, WHILE, REPEAT, LEAVE, ITERATE, RETURN, the cursor
// statements, GET DIAGNOSTICS, SIGNAL and RESIGNAL. Every statement list is
// written as " " + statement + ";" per statement.
#include "syntax/ast/procedural.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/routine_nodes.h"

namespace korvel {

namespace {

// LEAVE label, ITERATE label, OPEN cursor, CLOSE cursor.
bool render_word_and_name(std::string_view word, const Ident& name, const RenderContext& ctx, RenderOut& out) {
  // `word` brings its own trailing space, as in "LEAVE ", so none is added before the name.
  out.put_words(word);
  return render_ident(name, ctx, out);
}

// Because each statement brings its leading space and closing semicolon, callers end the text
// before a body without a space and start the text after it with one: "BEGIN" + " a; b;" + " END".
bool render_body(List<Statement> body, const RenderContext& ctx, RenderOut& out) {
  return render_statements(body, " ", ";", ctx, out);
}

// [label: ]
bool render_label(const std::optional<Ident>& label, const RenderContext& ctx, RenderOut& out) {
  if (!label) return true;
  KORVEL_RENDER_TRY(render_ident(*label, ctx, out));
  return out.put(": ");
}

// [ label]
bool render_end_label(const std::optional<Ident>& label, const RenderContext& ctx, RenderOut& out) {
  if (!label) return true;
  out.put(' ');
  return render_ident(*label, ctx, out);
}

// Shared by IF and CASE. `word` carries the spaces around it, while " THEN" ends without one
// because the body supplies it. For CASE the guard is what stands after WHEN.
bool render_branch(std::string_view word, const ConditionalBranch& branch, const RenderContext& ctx, RenderOut& out) {
  out.put_words(word);
  KORVEL_RENDER_TRY(render_expr(branch.guard, ctx, out));
  out.put(" THEN");
  return render_body(branch.body, ctx, out);
}

// [ ELSE statements] END <word>
bool render_else_and_end(const OptList<Statement>& else_body, std::string_view end, const RenderContext& ctx,
                         RenderOut& out) {
  if (else_body) {
    out.put(" ELSE");
    KORVEL_RENDER_TRY(render_body(*else_body, ctx, out));
  }
  // Written with or without an ELSE; `end` must start with a space, since what precedes it ends in
  // a semicolon.
  return out.put_words(end);
}

// A handler's condition and a named condition spell SQLSTATE alike.
template <class SqlState>
bool render_sqlstate(const SqlState& s, const RenderContext& ctx, RenderOut& out) {
  // VALUE changes only the spelling, so it follows the flag kept in the node.
  out.put(s.value_keyword ? "SQLSTATE VALUE " : "SQLSTATE ");
  return render_literal(s.sqlstate, ctx, out);
}

bool render_handler_condition(const HandlerCondition& c, const RenderContext& ctx, RenderOut& out) {
  using H = HandlerCondition;
  // The first three alternatives carry a value to render; the last three are bare keywords and
  // ignore their node.
  return match(
      c.v,
      [&](const H::SqlState& s) { return render_sqlstate(s, ctx, out); },
      [&](const H::ErrorCode& e) { return render_literal(e.code, ctx, out); },
      [&](const H::ConditionName& n) { return render_ident(n.name, ctx, out); },
      [&](const H::SqlWarning&) { return out.put("SQLWARNING"); },
      [&](const H::NotFound&) { return out.put("NOT FOUND"); },
      [&](const H::SqlException&) { return out.put("SQLEXCEPTION"); });
}

// Returns everything in front of the condition list, DECLARE and the trailing space included, so
// the caller must not write DECLARE itself.
std::string_view handler_action_word(HandlerAction action) {
  switch (action) {
    case HandlerAction::Continue: return "DECLARE CONTINUE HANDLER FOR ";
    case HandlerAction::Exit: return "DECLARE EXIT HANDLER FOR ";
    case HandlerAction::Undo: return "DECLARE UNDO HANDLER FOR ";
  }
  // Reached only by a value outside the three enumerators. The switch has no default, which lets a
  // compiler warn when a new action is added without its words.
  return "";
}

// Writes one declaration without its semicolon; render_compound puts the space before it and the
// semicolon after it.
bool render_declaration(const Declaration& d, const RenderContext& ctx, RenderOut& out) {
  using D = Declaration;
  return match(
      d.v,
      [&](const D::Variable& v) {
        out.put("DECLARE ");
        // All names share the one type and the one default, as in DECLARE a, b INT DEFAULT 0.
        KORVEL_RENDER_TRY(render_ident_list(v.names, ctx, out));
        out.put(' ');
        KORVEL_RENDER_TRY(render_data_type(v.data_type, ctx, out));
        if (!v.default_) return true;
        out.put(" DEFAULT ");
        return render_expr(*v.default_, ctx, out);
      },
      [&](const D::Condition& c) {
        out.put("DECLARE ");
        KORVEL_RENDER_TRY(render_ident(c.name, ctx, out));
        out.put(" CONDITION FOR ");
        return render_condition_value(c.value, ctx, out);
      },
      [&](const D::Cursor& c) {
        out.put("DECLARE ");
        KORVEL_RENDER_TRY(render_ident(c.name, ctx, out));
        out.put(" CURSOR FOR ");
        return render_query(*c.query, ctx, out);
      },
      [&](const D::Handler& h) {
        // No separate DECLARE here, unlike the other three arms: the action's words begin with it.
        out.put_words(handler_action_word(h.action));
        KORVEL_RENDER_TRY(render_comma_list(h.conditions, ctx, out, render_handler_condition));
        out.put(' ');
        // A handler's body is a single statement, not a list, so it goes through render_statement
        // and gets no semicolon of its own. The one render_compound writes after the declaration
        // ends both.
        return render_statement(*h.body, ctx, out);
      });
}

// Indexed by the numeric value of an item's name, in GET DIAGNOSTICS and in SIGNAL and RESIGNAL
// alike. The order must therefore match the enumerators: value 0 is CLASS_ORIGIN, 10 is
// MESSAGE_TEXT. Nothing checks the index, so a new enumerator needs its entry here at the same
// position.
constexpr std::string_view ITEM_NAMES[] = {
    "CLASS_ORIGIN", "SUBCLASS_ORIGIN", "CONSTRAINT_CATALOG", "CONSTRAINT_SCHEMA", "CONSTRAINT_NAME",
    "CATALOG_NAME", "SCHEMA_NAME",     "TABLE_NAME",         "COLUMN_NAME",       "CURSOR_NAME",
    "MESSAGE_TEXT", "MYSQL_ERRNO",     "RETURNED_SQLSTATE"};

}  // namespace

// Serves both DECLARE ... CONDITION FOR and the condition of SIGNAL and RESIGNAL. The keyword
// conditions of a handler, such as NOT FOUND, have no alternative here.
bool render_condition_value(const ConditionValue& v, const RenderContext& ctx, RenderOut& out) {
  return match(
      v.v,
      [&](const ConditionValue::SqlState& s) { return render_sqlstate(s, ctx, out); },
      [&](const ConditionValue::ErrorCode& e) { return render_literal(e.code, ctx, out); },
      [&](const ConditionValue::ConditionName& n) { return render_ident(n.name, ctx, out); });
}

// With a label, one variable and one statement the result is "l: BEGIN DECLARE x INT; SET x = 1;
// END l". The opening and closing labels are separate optionals, each written only if set; they
// are not compared.
bool render_compound(const CompoundStatement& c, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_label(c.label, ctx, out));
  out.put("BEGIN");
  // Declarations come before all statements and are framed by hand just as render_body frames its
  // statements, so the two runs join without a gap or a doubled space.
  for (const Declaration& d : c.declarations) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_declaration(d, ctx, out));
    out.put(';');
  }
  KORVEL_RENDER_TRY(render_body(c.body, ctx, out));
  out.put(" END");
  return render_end_label(c.end_label, ctx, out);
}

bool render_if(const IfStatement& s, const RenderContext& ctx, RenderOut& out) {
  // Branch 0 supplies the word IF, so the list must hold at least one branch. Later branches start
  // with a space because the body before them ended in a semicolon.
  for (uint32_t i = 0; i < s.branches.size(); ++i) {
    KORVEL_RENDER_TRY(render_branch(i == 0 ? "IF " : " ELSEIF ", s.branches[i], ctx, out));
  }
  return render_else_and_end(s.else_body, " END IF", ctx, out);
}

bool render_case_statement(const CaseStatement& s, const RenderContext& ctx, RenderOut& out) {
  // No trailing space: the operand gets one below, and " WHEN " brings its own. So the forms are
  // CASE WHEN c THEN ... and CASE x WHEN 1 THEN ....
  out.put("CASE");
  if (s.operand) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_expr(*s.operand, ctx, out));
  }
  for (const ConditionalBranch& b : s.when_branches) KORVEL_RENDER_TRY(render_branch(" WHEN ", b, ctx, out));
  return render_else_and_end(s.else_body, " END CASE", ctx, out);
}

namespace {

// [label: ]<head> statements<tail> END <word>[ end_label]; `head` and `tail`
// write what stands around the statements.
template <class Head, class Tail>
bool render_labelled_loop(const std::optional<Ident>& label, Head head, List<Statement> body, Tail tail,
                          std::string_view end, const std::optional<Ident>& end_label, const RenderContext& ctx,
                          RenderOut& out) {
  // Head and tail are callables rather than strings because they may render expressions. They run
  // in place, so their text lands in order, and their bool result lets a failure in a condition
  // stop the loop's rendering.
  KORVEL_RENDER_TRY(render_label(label, ctx, out));
  KORVEL_RENDER_TRY(head());
  KORVEL_RENDER_TRY(render_body(body, ctx, out));
  KORVEL_RENDER_TRY(tail());
  out.put_words(end);
  return render_end_label(end_label, ctx, out);
}

}  // namespace

bool render_loop(const LoopStatement& s, const RenderContext& ctx, RenderOut& out) {
  // LOOP has no condition, so its tail writes nothing and reports success.
  return render_labelled_loop(
      s.label, [&] { return out.put("LOOP"); }, s.body, [] { return true; }, " END LOOP", s.end_label, ctx, out);
}

bool render_while(const WhileStatement& s, const RenderContext& ctx, RenderOut& out) {
  // The lambda captures by reference, which holds because render_labelled_loop calls it before
  // returning. " DO" has no trailing space, as the body adds it.
  auto head = [&] {
    out.put("WHILE ");
    KORVEL_RENDER_TRY(render_expr(s.condition, ctx, out));
    return out.put(" DO");
  };
  return render_labelled_loop(s.label, head, s.body, [] { return true; }, " END WHILE", s.end_label, ctx, out);
}

// The condition follows the statements, so it is written by the tail, not the head: REPEAT a;
// UNTIL c END REPEAT.
bool render_repeat(const RepeatStatement& s, const RenderContext& ctx, RenderOut& out) {
  auto tail = [&] {
    out.put(" UNTIL ");
    return render_expr(s.condition, ctx, out);
  };
  return render_labelled_loop(
      s.label, [&] { return out.put("REPEAT"); }, s.body, tail, " END REPEAT", s.end_label, ctx, out);
}

bool render_fetch_cursor(const FetchCursorStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("FETCH ");
  // NEXT and FROM follow their own flags, so the text keeps the form the node records, from FETCH
  // c INTO a to FETCH NEXT FROM c INTO a, b.
  if (s.next_keyword) out.put("NEXT ");
  if (s.from_keyword) out.put("FROM ");
  KORVEL_RENDER_TRY(render_ident(s.cursor, ctx, out));
  out.put(" INTO ");
  return render_ident_list(s.targets, ctx, out);
}

bool render_get_diagnostics(const GetDiagnosticsStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("GET");
  // An area that is neither of these two adds no word, leaving plain GET DIAGNOSTICS.
  if (s.area == DiagnosticsArea::Current) out.put(" CURRENT");
  if (s.area == DiagnosticsArea::Stacked) out.put(" STACKED");
  out.put(" DIAGNOSTICS ");
  return match(
      s.info.v,
      [&](const DiagnosticsInfo::Statement& info) {
        return render_comma_list(info.items, ctx, out, [&](const auto& item) {
          KORVEL_RENDER_TRY(render_expr(item.target, ctx, out));
          // Any name other than Number is written as ROW_COUNT, so a further statement item would
          // need a case of its own here.
          out.put(item.name == StatementInfoItemName::Number ? " = NUMBER" : " = ROW_COUNT");
          return true;
        });
      },
      [&](const DiagnosticsInfo::Condition& condition) {
        out.put("CONDITION ");
        KORVEL_RENDER_TRY(render_expr(condition.number, ctx, out));
        // The space separates the condition number from the first item, so it is left out when
        // there are none.
        if (!condition.items.empty()) out.put(' ');
        return render_comma_list(condition.items, ctx, out, [&](const auto& item) {
          KORVEL_RENDER_TRY(render_expr(item.target, ctx, out));
          out.put(" = ");
          return out.put_words(ITEM_NAMES[static_cast<size_t>(item.name)]);
        });
      });
}

namespace {

// `keyword` is "SIGNAL" or "RESIGNAL".
bool render_signal_statement(const SignalStatement& s, std::string_view keyword, const RenderContext& ctx,
                             RenderOut& out) {
  out.put_words(keyword);
  // Condition and SET list are independently optional; with neither, only the keyword is written,
  // as in a bare RESIGNAL.
  if (s.condition) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_condition_value(*s.condition, ctx, out));
  }
  // SET is held back for an empty list, since the call below runs either way.
  if (!s.set_items.empty()) out.put(" SET ");
  return render_comma_list(s.set_items, ctx, out, [&](const auto& item) {
    // Here the item name stands left of the equals sign and the value right; GET DIAGNOSTICS
    // writes its target left and the name right.
    out.put_words(ITEM_NAMES[static_cast<size_t>(item.name)]);
    out.put(" = ");
    return render_expr(item.value, ctx, out);
  });
}

}  // namespace

bool render_signal(const SignalStatement& s, const RenderContext& ctx, RenderOut& out) {
  return render_signal_statement(s, "SIGNAL", ctx, out);
}
bool render_resignal(const SignalStatement& s, const RenderContext& ctx, RenderOut& out) {
  return render_signal_statement(s, "RESIGNAL", ctx, out);
}

bool render_leave(const LeaveStatement& s, const RenderContext& ctx, RenderOut& out) {
  return render_word_and_name("LEAVE ", s.label, ctx, out);
}
bool render_iterate(const IterateStatement& s, const RenderContext& ctx, RenderOut& out) {
  return render_word_and_name("ITERATE ", s.label, ctx, out);
}
bool render_open_cursor(const OpenCursorStatement& s, const RenderContext& ctx, RenderOut& out) {
  return render_word_and_name("OPEN ", s.cursor, ctx, out);
}
bool render_close_cursor(const CloseCursorStatement& s, const RenderContext& ctx, RenderOut& out) {
  return render_word_and_name("CLOSE ", s.cursor, ctx, out);
}
bool render_return(const ReturnStatement& s, const RenderContext& ctx, RenderOut& out) {
  // The value is rendered without a test, so a RETURN node must have one.
  out.put("RETURN ");
  return render_expr(s.value, ctx, out);
}

}  // namespace korvel
