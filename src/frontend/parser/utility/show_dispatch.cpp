// The SHOW statements of lenient and mysql that the statement-start tests
// send here: SHOW COLUMNS, SHOW CREATE TABLE, SHOW FUNCTIONS, SHOW ... STATUS
// of routines, and the SHOW dispatcher for every other sub-command.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

using L = ShowListing;
using B = ShowBare;

Result<ShowTarget> listing(Parser& p, Span show, ShowListing kind, bool with_from) {
  std::optional<ShowFrom> from;
  if (with_from) from = TRY(parse_show_from(p));
  return parse_show_listing_tail(p, show, kind, from);
}

Result<ShowTarget> parse_show_status_or_variables(Parser& p, Span show, std::optional<ShowScope> scope) {
  if (TRY(p.eat_contextual_keyword("status"))) return listing(p, show, L{L::Status{scope}}, false);
  TRY_VOID(p.expect_contextual_keyword("variables"));
  return listing(p, show, L{L::Variables{scope}}, false);
}

Result<ShowTarget> parse_show_diagnostics(Parser& p, Span show, DiagnosticsKind kind) {
  std::optional<ShowLimit> limit = TRY(parse_show_limit(p));
  return ShowTarget{ShowTarget::Diagnostics{kind, false, limit, p.finish_meta(show)}};
}

Result<ShowTarget> parse_show_routine_code(Parser& p, Span show, ShowRoutineKind kind) {
  TRY_VOID(p.expect_contextual_keyword("code"));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return ShowTarget{ShowTarget::RoutineCode{kind, name, p.finish_meta(show)}};
}

Result<ShowTarget> parse_show_engine(Parser& p, Span show) {
  std::optional<Ident> engine;
  if (!TRY(p.eat_contextual_keyword("all"))) {
    engine = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  EngineShowKind kind = EngineShowKind::Logs;
  if (TRY(p.eat_contextual_keyword("status"))) {
    kind = EngineShowKind::Status;
  } else if (TRY(p.eat_contextual_keyword("mutex"))) {
    kind = EngineShowKind::Mutex;
  } else {
    TRY_VOID(p.expect_contextual_keyword("logs"));
  }
  return ShowTarget{ShowTarget::Engine{engine, kind, p.finish_meta(show)}};
}

Result<ShowTarget> parse_show_count(Parser& p, Span show) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_COUNT));
  if (!TRY(p.eat_op(OperatorKind::Star))) return Fail(p.error_expected(expect::STAR_IN_COUNT));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::RPAREN_CLOSING_COUNT));
  DiagnosticsKind kind = DiagnosticsKind::Warnings;
  if (!TRY(p.eat_contextual_keyword("warnings"))) {
    TRY_VOID(p.expect_contextual_keyword("errors"));
    kind = DiagnosticsKind::Errors;
  }
  return ShowTarget{ShowTarget::Diagnostics{kind, true, std::nullopt, p.finish_meta(show)}};
}

// The sub-command after SHOW, in its fixed order.
Result<ShowTarget> parse_show_target(Parser& p, Span show) {
  auto word = [&p](std::string_view w) { return p.peek_is_contextual_keyword(w); };
  auto eat = [&p](std::string_view w) { return p.eat_contextual_keyword(w); };
  auto expect = [&p](std::string_view w) { return p.expect_contextual_keyword(w); };
  if (TRY(eat("global"))) return parse_show_status_or_variables(p, show, ShowScope::Global);
  if (TRY(eat("session"))) return parse_show_status_or_variables(p, show, ShowScope::Session);
  if (TRY(eat("local"))) return parse_show_status_or_variables(p, show, ShowScope::Local);
  if (TRY(eat("full"))) {
    if (TRY(eat("processlist"))) return make_show_bare_target(p, show, B{B::Processlist{true}});
    TRY_VOID(expect("triggers"));
    return listing(p, show, L{L::Triggers{true}}, true);
  }
  if (TRY(eat("storage"))) {
    TRY_VOID(expect("engines"));
    return make_show_bare_target(p, show, B{B::Engines{true}});
  }
  if (TRY(eat("extended"))) return parse_show_index(p, show, true);
  if (TRY(eat("create"))) return parse_show_create(p, show);
  if (TRY(eat("engine"))) return parse_show_engine(p, show);
  if (TRY(word("status")) || TRY(word("variables"))) return parse_show_status_or_variables(p, show, std::nullopt);
  if (TRY(eat("databases"))) return listing(p, show, L{L::Databases{false}}, false);
  if (TRY(eat("schemas"))) return listing(p, show, L{L::Databases{true}}, false);
  if (TRY(eat("collation"))) return listing(p, show, L{L::Collation{}}, false);
  if (TRY(eat("charset"))) return listing(p, show, L{L::CharacterSet{true}}, false);
  if (TRY(eat("character"))) {
    TRY_VOID(expect("set"));
    return listing(p, show, L{L::CharacterSet{false}}, false);
  }
  if (TRY(eat("events"))) return listing(p, show, L{L::Events{}}, true);
  if (TRY(eat("open"))) {
    TRY_VOID(expect("tables"));
    return listing(p, show, L{L::OpenTables{}}, true);
  }
  if (TRY(eat("table"))) {
    TRY_VOID(expect("status"));
    return listing(p, show, L{L::TableStatus{}}, true);
  }
  if (TRY(eat("triggers"))) return listing(p, show, L{L::Triggers{false}}, true);
  if (TRY(eat("plugins"))) return make_show_bare_target(p, show, B{B::Plugins{}});
  if (TRY(eat("engines"))) return make_show_bare_target(p, show, B{B::Engines{false}});
  if (TRY(eat("privileges"))) return make_show_bare_target(p, show, B{B::Privileges{}});
  if (TRY(eat("profiles"))) return make_show_bare_target(p, show, B{B::Profiles{}});
  if (TRY(eat("processlist"))) return make_show_bare_target(p, show, B{B::Processlist{false}});
  if (TRY(eat("replicas"))) return make_show_bare_target(p, show, B{B::Replicas{}});
  if (TRY(eat("grants"))) return parse_show_grants(p, show);
  if (TRY(eat("profile"))) return parse_show_profile(p, show);
  if (TRY(eat("binlog"))) {
    TRY_VOID(expect("events"));
    return parse_show_log_events(p, show, false);
  }
  if (TRY(eat("relaylog"))) {
    TRY_VOID(expect("events"));
    return parse_show_log_events(p, show, true);
  }
  if (TRY(eat("binary"))) {
    if (TRY(eat("logs"))) return make_show_bare_target(p, show, B{B::BinaryLogs{}});
    TRY_VOID(expect("log"));
    TRY_VOID(expect("status"));
    return make_show_bare_target(p, show, B{B::BinaryLogStatus{}});
  }
  if (TRY(eat("replica"))) {
    TRY_VOID(expect("status"));
    std::optional<Literal> channel = TRY(parse_for_channel(p));
    return ShowTarget{ShowTarget::ReplicaStatus{channel, p.finish_meta(show)}};
  }
  if (TRY(word("index")) || TRY(word("indexes")) || TRY(word("keys"))) return parse_show_index(p, show, false);
  if (TRY(eat("warnings"))) return parse_show_diagnostics(p, show, DiagnosticsKind::Warnings);
  if (TRY(eat("errors"))) return parse_show_diagnostics(p, show, DiagnosticsKind::Errors);
  if (TRY(eat("count"))) return parse_show_count(p, show);
  if (TRY(eat("procedure"))) return parse_show_routine_code(p, show, ShowRoutineKind::Procedure);
  if (TRY(eat("function"))) return parse_show_routine_code(p, show, ShowRoutineKind::Function);
  return Fail(p.error_expected(expect::RECOGNIZED_SHOW_SUB_COMMAND));
}

// A Word, a quoted identifier, or a keyword the dialect lets stand as a name.
Result<bool> peek_is_name_start(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent) return true;
  return t.kind == TokenKind::Keyword && !p.features().reserved_identifiers.contains(t.keyword);
}

Result<std::optional<ShowFunctionsFilter>> parse_show_functions_filter(Parser& p) {
  using R = std::optional<ShowFunctionsFilter>;
  Span start = TRY(p.current_span());
  bool like = TRY(p.eat_contextual_keyword("like"));
  if (std::optional<Literal> pattern = TRY(p.eat_string_literal())) {
    return R(ShowFunctionsFilter{ShowFunctionsFilter::Regex{like, *pattern, p.finish_meta(start)}});
  }
  if (!like && !TRY(peek_is_name_start(p))) return R();
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return R(ShowFunctionsFilter{ShowFunctionsFilter::Name{like, name, p.finish_meta(start)}});
}

}  // namespace

Result<Statement> parse_show_statement(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("show"));
  ShowTarget target = TRY(parse_show_target(p, show));
  return wrap_show_target(p, show, target);
}

Result<Statement> parse_show_columns(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("show"));
  bool extended = false;
  bool full = false;
  for (;;) {
    if (!extended && TRY(p.eat_contextual_keyword("extended"))) {
      extended = true;
    } else if (!full && TRY(p.eat_contextual_keyword("full"))) {
      full = true;
    } else {
      break;
    }
  }
  ColumnsKeyword spelling = ColumnsKeyword::Columns;
  if (!TRY(p.eat_contextual_keyword("columns"))) {
    TRY_VOID(p.expect_contextual_keyword("fields"));
    spelling = ColumnsKeyword::Fields;
  }
  std::optional<ShowFrom> table = TRY(parse_show_from(p));
  if (!table) return Fail(p.error_expected(expect::FROM_OR_IN_NAMING_TABLE));
  std::optional<ShowFrom> database = TRY(parse_show_from(p));
  std::optional<ShowFilter> filter = TRY(parse_show_filter(p));
  return wrap_show_target(
      p, show, ShowTarget{ShowTarget::Columns{extended, full, spelling, *table, database, filter, p.finish_meta(show)}});
}

Result<Statement> parse_show_create_table(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("show"));
  TRY_VOID(p.expect_contextual_keyword("create"));
  TRY_VOID(p.expect_contextual_keyword("table"));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return wrap_show_target(
      p, show, ShowTarget{ShowTarget::Create{ShowCreateKind{ShowCreateKind::Table{}}, name, false, p.finish_meta(show)}});
}

Result<Statement> parse_show_routine_status(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("show"));
  ShowRoutineKind kind = ShowRoutineKind::Function;
  if (!TRY(p.eat_contextual_keyword("function"))) {
    TRY_VOID(p.expect_contextual_keyword("procedure"));
    kind = ShowRoutineKind::Procedure;
  }
  TRY_VOID(p.expect_contextual_keyword("status"));
  std::optional<ShowFilter> filter = TRY(parse_show_filter(p));
  return wrap_show_target(p, show, ShowTarget{ShowTarget::RoutineStatus{kind, filter, p.finish_meta(show)}});
}

Result<Statement> parse_show_functions(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("show"));
  std::optional<ShowObjectScope> kind;
  if (TRY(p.eat_contextual_keyword("user"))) {
    kind = ShowObjectScope::User;
  } else if (TRY(p.eat_contextual_keyword("system"))) {
    kind = ShowObjectScope::System;
  } else if (TRY(p.eat_contextual_keyword("all"))) {
    kind = ShowObjectScope::All;
  }
  TRY_VOID(p.expect_contextual_keyword("functions"));
  std::optional<ShowFrom> from = TRY(parse_show_from(p));
  std::optional<ShowFunctionsFilter> filter = TRY(parse_show_functions_filter(p));
  return wrap_show_target(p, show, ShowTarget{ShowTarget::Functions{kind, from, filter, p.finish_meta(show)}});
}

}  // namespace korvel
