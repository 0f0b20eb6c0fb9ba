// The SHOW statements of lenient and mysql that the statement-start tests
// send here: SHOW COLUMNS, SHOW CREATE TABLE, SHOW FUNCTIONS, SHOW ... STATUS
// of routines, and the SHOW dispatcher for every other sub-command.
#include <array>

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/rules.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using L = ShowListing;
using B = ShowBare;

// With with_from false a FROM clause is not looked for at all, so from stays empty and the tail
// goes straight to LIKE or WHERE.
Result<ShowTarget> listing(Parser& p, Span show, ShowListing kind, bool with_from) {
  std::optional<ShowFrom> from;
  if (with_from) from = TRY(parse_show_from(p));
  return parse_show_listing_tail(p, show, kind, from);
}

// Expects STATUS or VARIABLES to be still unread, whether or not a scope word came before it. An
// empty scope records that none was written. VARIABLES is tested last, so any other word fails
// with the error for a missing VARIABLES.
Result<ShowTarget> parse_show_status_or_variables(Parser& p, Span show, std::optional<ShowScope> scope) {
  if (TRY(p.eat_contextual_keyword("status"))) return listing(p, show, L{L::Status{scope}}, false);
  TRY_VOID(p.expect_contextual_keyword("variables"));
  return listing(p, show, L{L::Variables{scope}}, false);
}

// WARNINGS or ERRORS is already consumed here, so only the optional LIMIT remains. The false marks
// the plain listing, as opposed to the COUNT(*) form built by parse_show_count.
Result<ShowTarget> parse_show_diagnostics(Parser& p, Span show, DiagnosticsKind kind) {
  std::optional<ShowLimit> limit = TRY(parse_show_limit(p));
  return ShowTarget{ShowTarget::Diagnostics{kind, false, limit, p.finish_meta(show)}};
}

// Runs after PROCEDURE or FUNCTION has been eaten and accepts nothing but CODE and a name. The
// STATUS form of these words is read by parse_show_routine_status instead.
Result<ShowTarget> parse_show_routine_code(Parser& p, Span show, ShowRoutineKind kind) {
  TRY_VOID(p.expect_contextual_keyword("code"));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return ShowTarget{ShowTarget::RoutineCode{kind, name, p.finish_meta(show)}};
}

// ALL is tried before the identifier, so it is taken as the keyword and leaves engine empty; an
// empty engine in the result therefore means ALL, not a missing name.
Result<ShowTarget> parse_show_engine(Parser& p, Span show) {
  std::optional<Ident> engine;
  if (!TRY(p.eat_contextual_keyword(KW_ALL))) {
    engine = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  }
  // Logs is the value for the last branch, which changes nothing but insists on the word LOGS; any
  // other word ends in an error before the target is built.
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

// Handles what follows COUNT, starting at the parenthesis. SHOW COUNT(*) ERRORS becomes
// Diagnostics with kind Errors, the count flag true and no limit; a LIMIT is not read in this
// form.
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

using ShowRoutine = Result<ShowTarget> (*)(Parser&, Span show);
using ShowRule = WordRule<ShowRoutine>;

// A listing of `kind`, its FROM clause read when `with_from`.
template <auto Kind, bool WithFrom>
Result<ShowTarget> listing_of(Parser& p, Span show) {
  // Kind and WithFrom are template arguments, so each table row gets its own plain function with
  // the ShowRoutine signature and nothing has to be stored beside the pointer.
  return listing(p, show, L{Kind}, WithFrom);
}
// A bare sub-command of `kind`.
template <auto Kind>
Result<ShowTarget> bare(Parser& p, Span show) {
  // Reads no tokens: the whole sub-command has been consumed by the time this runs, so the
  // target's span ends at its last word.
  return make_show_bare_target(p, show, B{Kind});
}
// A routine that takes one more argument, given here.
template <auto Routine, auto Arg>
Result<ShowTarget> with_arg(Parser& p, Span show) {
  // Fixes the third argument at compile time, which turns a routine of three parameters into one
  // that fits the two-parameter ShowRoutine slot of the table.
  return Routine(p, show, Arg);
}
// STATUS or VARIABLES without a scope word.
Result<ShowTarget> status_or_variables(Parser& p, Span show) {
  return parse_show_status_or_variables(p, show, std::nullopt);
}
// The second word of a two-word sub-command, then the routine: a vocabulary
// word by its id, any other by its text.
template <KeywordId Word, ShowRoutine Then>
Result<ShowTarget> then(Parser& p, Span show) {
  // The second word is mandatory. The first has already been consumed, so there is no way back to
  // another sub-command if it is missing.
  TRY_VOID(p.expect_contextual_keyword(Word));
  return Then(p, show);
}
// This overload serves string literals such as "engines", which become a Construct usable as a
// template argument; KW_ constants select the overload above. Both behave alike once the word is
// matched.
template <Construct Word, ShowRoutine Then>
Result<ShowTarget> then(Parser& p, Span show) {
  TRY_VOID(p.expect_contextual_keyword(SpelledWord(Word.view())));
  return Then(p, show);
}

// The sub-commands after SHOW, by their first word; a word is eaten unless
// its routine reads it (STATUS, VARIABLES and the index words).
constexpr auto SHOW_TARGETS = rule_table(std::to_array<ShowRule>({
    {KW_GLOBAL, nullptr, &with_arg<&parse_show_status_or_variables, ShowScope::Global>, EATS_WORD},
    {KW_SESSION, nullptr, &with_arg<&parse_show_status_or_variables, ShowScope::Session>, EATS_WORD},
    {KW_LOCAL, nullptr, &with_arg<&parse_show_status_or_variables, ShowScope::Local>, EATS_WORD},
    {KW_FULL, nullptr,
     [](Parser& p, Span show) -> Result<ShowTarget> {
       // After FULL, PROCESSLIST is optional to match but TRIGGERS is required, so it must be
       // tested last. The true in each kind records that FULL was written; the rows for the same
       // words without FULL pass false.
       if (TRY(p.eat_contextual_keyword("processlist"))) return bare<B::Processlist{true}>(p, show);
       TRY_VOID(p.expect_contextual_keyword("triggers"));
       return listing_of<L::Triggers{true}, true>(p, show);
     },
     EATS_WORD},
    {KW_STORAGE, nullptr, &then<"engines", &bare<B::Engines{true}>>, EATS_WORD},
    {"extended", nullptr, &with_arg<&parse_show_index, true>, EATS_WORD},
    {KW_CREATE, nullptr, &parse_show_create, EATS_WORD},
    {"engine", nullptr, &parse_show_engine, EATS_WORD},
    {"status", nullptr, &status_or_variables},
    {"variables", nullptr, &status_or_variables},
    {KW_DATABASES, nullptr, &listing_of<L::Databases{false}, false>, EATS_WORD},
    {KW_SCHEMAS, nullptr, &listing_of<L::Databases{true}, false>, EATS_WORD},
    {KW_COLLATION, nullptr, &listing_of<L::Collation{}, false>, EATS_WORD},
    {"charset", nullptr, &listing_of<L::CharacterSet{true}, false>, EATS_WORD},
    {KW_CHARACTER, nullptr, &then<KW_SET, &listing_of<L::CharacterSet{false}, false>>, EATS_WORD},
    {"events", nullptr, &listing_of<L::Events{}, true>, EATS_WORD},
    {KW_OPEN, nullptr, &then<KW_TABLES, &listing_of<L::OpenTables{}, true>>, EATS_WORD},
    {KW_TABLE, nullptr, &then<"status", &listing_of<L::TableStatus{}, true>>, EATS_WORD},
    {"triggers", nullptr, &listing_of<L::Triggers{false}, true>, EATS_WORD},
    {"plugins", nullptr, &bare<B::Plugins{}>, EATS_WORD},
    {"engines", nullptr, &bare<B::Engines{false}>, EATS_WORD},
    {KW_PRIVILEGES, nullptr, &bare<B::Privileges{}>, EATS_WORD},
    {"profiles", nullptr, &bare<B::Profiles{}>, EATS_WORD},
    {"processlist", nullptr, &bare<B::Processlist{false}>, EATS_WORD},
    {"replicas", nullptr, &bare<B::Replicas{}>, EATS_WORD},
    {"grants", nullptr, &parse_show_grants, EATS_WORD},
    {"profile", nullptr, &parse_show_profile, EATS_WORD},
    {"binlog", nullptr, &then<"events", &with_arg<&parse_show_log_events, false>>, EATS_WORD},
    {"relaylog", nullptr, &then<"events", &with_arg<&parse_show_log_events, true>>, EATS_WORD},
    {KW_BINARY, nullptr,
     [](Parser& p, Span show) -> Result<ShowTarget> {
       // LOGS completes one form; LOG begins the other and must be followed by STATUS. The two are
       // separate words to the parser, so the order of the tests does not let LOG swallow LOGS.
       if (TRY(p.eat_contextual_keyword("logs"))) return bare<B::BinaryLogs{}>(p, show);
       TRY_VOID(p.expect_contextual_keyword(KW_LOG));
       TRY_VOID(p.expect_contextual_keyword("status"));
       return bare<B::BinaryLogStatus{}>(p, show);
     },
     EATS_WORD},
    {KW_REPLICA, nullptr,
     [](Parser& p, Span show) -> Result<ShowTarget> {
       // STATUS is required after REPLICA, while the channel may be absent. No LIKE or WHERE
       // filter is read for this form.
       TRY_VOID(p.expect_contextual_keyword("status"));
       std::optional<Literal> channel = TRY(parse_for_channel(p));
       return ShowTarget{ShowTarget::ReplicaStatus{channel, p.finish_meta(show)}};
     },
     EATS_WORD},
    {KW_INDEX, nullptr, &with_arg<&parse_show_index, false>},
    {KW_INDEXES, nullptr, &with_arg<&parse_show_index, false>},
    {KW_KEYS, nullptr, &with_arg<&parse_show_index, false>},
    {"warnings", nullptr, &with_arg<&parse_show_diagnostics, DiagnosticsKind::Warnings>, EATS_WORD},
    {"errors", nullptr, &with_arg<&parse_show_diagnostics, DiagnosticsKind::Errors>, EATS_WORD},
    {KW_COUNT, nullptr, &parse_show_count, EATS_WORD},
    {KW_PROCEDURE, nullptr, &with_arg<&parse_show_routine_code, ShowRoutineKind::Procedure>, EATS_WORD},
    {KW_FUNCTION, nullptr, &with_arg<&parse_show_routine_code, ShowRoutineKind::Function>, EATS_WORD},
}));
// The list refers to the constexpr table above, and constinit guarantees it is set up before any
// dynamic initialization runs, so no parse can see it half built.
constinit const RuleList<ShowRoutine> SHOW_RULES = SHOW_TARGETS.list();

// The sub-command after SHOW.
Result<ShowTarget> parse_show_target(Parser& p, Span show) {
  // A null rule means that no row matched the current word. For rows marked EATS_WORD the routine
  // starts at the token after that word, so a routine that expects its own first word, such as
  // parse_show_index, must sit in a row without the mark or behind another word.
  if (const ShowRule* rule = TRY(take_rule(p, SHOW_RULES))) return rule->routine(p, show);
  return Fail(p.error_expected(expect::RECOGNIZED_SHOW_SUB_COMMAND));
}

// A Word, a quoted identifier, or a keyword the dialect lets stand as a name.
Result<bool> peek_is_name_start(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent) return true;
  // A keyword in the dialect's reserved set is refused, so a word that may begin a following
  // clause is not mistaken for a function name.
  return t.kind == TokenKind::Keyword && !p.features().reserved_identifiers.contains(t.keyword);
}

// Tells a pattern from a name by the token that follows the optional LIKE. LIKE 'a.*' and a bare
// 'a.*' both give Regex, LIKE f and a bare f both give Name, and the like flag keeps the
// difference in spelling.
Result<std::optional<ShowFunctionsFilter>> parse_show_functions_filter(Parser& p) {
  using R = std::optional<ShowFunctionsFilter>;
  Span start = TRY(p.current_span());
  bool like = TRY(p.eat_contextual_keyword(KW_LIKE));
  // The string is tried first, with or without LIKE before it, because a string token can only be
  // a pattern here.
  if (std::optional<Literal> pattern = TRY(p.eat_string_literal())) {
    return R(ShowFunctionsFilter{ShowFunctionsFilter::Regex{like, *pattern, p.finish_meta(start)}});
  }
  // Without LIKE nothing has been consumed yet, so a token that cannot start a name simply means
  // there is no filter. After LIKE the check is skipped, and a missing name becomes an error from
  // parse_qualified_name.
  if (!like && !TRY(peek_is_name_start(p))) return R();
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return R(ShowFunctionsFilter{ShowFunctionsFilter::Name{like, name, p.finish_meta(start)}});
}

}  // namespace

// The span of SHOW is taken before the word is eaten, because every target and the statement
// around it must start there. The dispatcher then reads the sub-command and finishes the target,
// and wrap_show_target adds the outer nodes.
Result<Statement> parse_show_statement(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SHOW));
  ShowTarget target = TRY(parse_show_target(p, show));
  return wrap_show_target(p, show, target);
}

Result<Statement> parse_show_columns(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SHOW));
  bool extended = false;
  bool full = false;
  // EXTENDED and FULL may come in either order, each at most once. In SHOW FULL EXTENDED COLUMNS
  // both flags end up set; in SHOW FULL FULL COLUMNS the second FULL ends the loop and then fails
  // where COLUMNS or FIELDS is expected.
  for (;;) {
    if (!extended && TRY(p.eat_contextual_keyword("extended"))) {
      extended = true;
    } else if (!full && TRY(p.eat_contextual_keyword(KW_FULL))) {
      full = true;
    } else {
      break;
    }
  }
  ColumnsKeyword spelling = ColumnsKeyword::Columns;
  if (!TRY(p.eat_contextual_keyword(KW_COLUMNS))) {
    TRY_VOID(p.expect_contextual_keyword("fields"));
    spelling = ColumnsKeyword::Fields;
  }
  // The first clause names the table and is required; the second, if there is one, names the
  // database. FROM t IN shop gives table t and database shop, whereas FROM shop.t keeps the whole
  // dotted name in table and leaves database empty.
  std::optional<ShowFrom> table = TRY(parse_show_from(p));
  if (!table) return Fail(p.error_expected(expect::FROM_OR_IN_NAMING_TABLE));
  std::optional<ShowFrom> database = TRY(parse_show_from(p));
  std::optional<ShowFilter> filter = TRY(parse_show_filter(p));
  return wrap_show_target(
      p, show, ShowTarget{ShowTarget::Columns{extended, full, spelling, *table, database, filter, p.finish_meta(show)}});
}

// Handles the TABLE form by itself, since parse_show_create has no branch for that word. IF NOT
// EXISTS is not read here, hence the constant false.
Result<Statement> parse_show_create_table(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SHOW));
  TRY_VOID(p.expect_contextual_keyword(KW_CREATE));
  TRY_VOID(p.expect_contextual_keyword(KW_TABLE));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return wrap_show_target(
      p, show, ShowTarget{ShowTarget::Create{ShowCreateKind{ShowCreateKind::Table{}}, name, false, p.finish_meta(show)}});
}

Result<Statement> parse_show_routine_status(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SHOW));
  // Function stands unless the word is missing, in which case PROCEDURE becomes mandatory and
  // replaces it.
  ShowRoutineKind kind = ShowRoutineKind::Function;
  if (!TRY(p.eat_contextual_keyword(KW_FUNCTION))) {
    TRY_VOID(p.expect_contextual_keyword(KW_PROCEDURE));
    kind = ShowRoutineKind::Procedure;
  }
  TRY_VOID(p.expect_contextual_keyword("status"));
  std::optional<ShowFilter> filter = TRY(parse_show_filter(p));
  return wrap_show_target(p, show, ShowTarget{ShowTarget::RoutineStatus{kind, filter, p.finish_meta(show)}});
}

Result<Statement> parse_show_functions(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SHOW));
  // At most one scope word is accepted. An empty kind means none was written, which stays distinct
  // from an explicit ALL.
  std::optional<ShowObjectScope> kind;
  if (TRY(p.eat_contextual_keyword(KW_USER))) {
    kind = ShowObjectScope::User;
  } else if (TRY(p.eat_contextual_keyword(KW_SYSTEM))) {
    kind = ShowObjectScope::System;
  } else if (TRY(p.eat_contextual_keyword(KW_ALL))) {
    kind = ShowObjectScope::All;
  }
  TRY_VOID(p.expect_contextual_keyword(KW_FUNCTIONS));
  // The order is fixed: FROM or IN first, then the filter. In SHOW USER FUNCTIONS IN s LIKE 'a.*',
  // from holds s and the filter holds the pattern.
  std::optional<ShowFrom> from = TRY(parse_show_from(p));
  std::optional<ShowFunctionsFilter> filter = TRY(parse_show_functions_filter(p));
  return wrap_show_target(p, show, ShowTarget{ShowTarget::Functions{kind, from, filter, p.finish_meta(show)}});
}

}  // namespace korvel
