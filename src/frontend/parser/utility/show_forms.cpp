// The administrative SHOW forms of lenient and mysql that are not SHOW of a
// setting: SHOW [EXTENDED|FULL|ALL ...] TABLES, and the forms the SHOW
// dispatcher hands over to after the words it recognised.
#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Call this right after the last token of the target is consumed, because the span ends at the
// previous token. The target has already taken its id through finish_meta.
Statement wrap_show_target(Parser& p, Span show, ShowTarget target) {
  Span span = join_spans(show, p.prev_span());
  // Taken before the payload's id so that the statement gets the lower number: after a target with
  // id 7, the statement is 8 and the ShowStatement inside it is 9. Swapping these two steps would
  // renumber the nodes.
  NodeId statement_id = p.next_node_id();
  Box<ShowStatement> payload = box<ShowStatement>(p.arena(), ShowStatement{target, Meta{span, p.next_node_id()}});
  return Statement{Statement::Show{payload, Meta{span, statement_id}}};
}

Result<Statement> parse_show_tables_statement(Parser& p) {
  Span show = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SHOW));
  bool extended = false;
  bool full = false;
  bool all = false;
  // Accepts EXTENDED, FULL and ALL in any order. Each flag guards its own test, so a repeated word
  // matches no branch, ends the loop and is then rejected where TABLES is expected.
  for (;;) {
    if (!extended && TRY(p.eat_contextual_keyword("extended"))) {
      extended = true;
    } else if (!full && TRY(p.eat_contextual_keyword(KW_FULL))) {
      full = true;
    } else if (!all && TRY(p.eat_contextual_keyword(KW_ALL))) {
      all = true;
    } else {
      break;
    }
  }
  TRY_VOID(p.expect_contextual_keyword(KW_TABLES));
  std::optional<ShowFrom> from = TRY(parse_show_from(p));
  std::optional<ShowFilter> filter = TRY(parse_show_filter(p));
  return wrap_show_target(p, show, ShowTarget{ShowTarget::Tables{extended, full, all, from, filter, p.finish_meta(show)}});
}

// The index word itself must still be unread, because its spelling is stored in the target. The
// dispatcher passes extended as true after eating EXTENDED, and false when the statement begins
// directly with the index word.
Result<ShowTarget> parse_show_index(Parser& p, Span show, bool extended) {
  ShowIndexKeyword spelling;
  if (TRY(p.eat_contextual_keyword(KW_INDEXES))) {
    spelling = ShowIndexKeyword::Indexes;
  } else if (TRY(p.eat_contextual_keyword(KW_INDEX))) {
    spelling = ShowIndexKeyword::Index;
  } else {
    TRY_VOID(p.expect_contextual_keyword(KW_KEYS));
    spelling = ShowIndexKeyword::Keys;
  }
  std::optional<ShowFrom> table = TRY(parse_show_from(p));
  if (!table) return Fail(p.error_expected(expect::FROM_OR_IN_NAMING_TABLE));
  // A second FROM or IN clause names the database, so FROM t FROM shop reads as table t in
  // database shop.
  std::optional<ShowFrom> database = TRY(parse_show_from(p));
  std::optional<ShowFilter> filter;
  // Only WHERE is accepted here, which is why parse_show_filter, with its LIKE branch, is not
  // used. The span is taken before the keyword is eaten so that the filter's range includes WHERE.
  Span where = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_WHERE))) {
    Expr predicate = TRY(parse_unrestricted_expr(p));
    filter = ShowFilter{ShowFilter::Where{predicate, p.finish_meta(where)}};
  }
  return ShowTarget{ShowTarget::Index{spelling, extended, *table, database, filter, p.finish_meta(show)}};
}

Result<ShowTarget> parse_show_create(Parser& p, Span show) {
  // A user is an account name and not a qualified name, so this form has its own target and
  // returns before the shared path below.
  if (TRY(p.eat_contextual_keyword(KW_USER))) {
    AccountName user = TRY(parse_account_name(p));
    return ShowTarget{ShowTarget::CreateUser{user, p.finish_meta(show)}};
  }
  // Table is only a starting value to build the variant with: each branch below overwrites it or
  // returns an error, so it never reaches the result.
  ShowCreateKind kind{ShowCreateKind::Table{}};
  bool database = false;
  if (TRY(p.eat_contextual_keyword(KW_VIEW))) {
    kind.v = ShowCreateKind::View{};
  } else if (TRY(p.eat_contextual_keyword(KW_EVENT))) {
    kind.v = ShowCreateKind::Event{};
  } else if (TRY(p.eat_contextual_keyword(KW_PROCEDURE))) {
    kind.v = ShowCreateKind::Procedure{};
  } else if (TRY(p.eat_contextual_keyword(KW_FUNCTION))) {
    kind.v = ShowCreateKind::Function{};
  } else if (TRY(p.eat_contextual_keyword(KW_TRIGGER))) {
    kind.v = ShowCreateKind::Trigger{};
  } else if (TRY(p.eat_contextual_keyword(KW_SCHEMA))) {
    // The flag in Database keeps the spelling, true for SCHEMA and false for DATABASE.
    kind.v = ShowCreateKind::Database{true};
    database = true;
  } else {
    TRY_VOID(p.expect_contextual_keyword(KW_DATABASE));
    kind.v = ShowCreateKind::Database{false};
    database = true;
  }
  bool if_not_exists = false;
  // IF is tested only for a database or schema. For the other kinds the token is left alone and
  // goes to parse_qualified_name as the possible start of the name.
  if (database && TRY(p.eat_contextual_keyword(KW_IF))) {
    TRY_VOID(p.expect_contextual_keyword(KW_NOT));
    TRY_VOID(p.expect_contextual_keyword(KW_EXISTS));
    if_not_exists = true;
  }
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return ShowTarget{ShowTarget::Create{kind, name, if_not_exists, p.finish_meta(show)}};
}

// USING is looked for only after FOR and an account, so roles never appear without a user. A plain
// SHOW GRANTS yields an empty user and an empty role list.
Result<ShowTarget> parse_show_grants(Parser& p, Span show) {
  std::optional<AccountName> user;
  List<AccountName> using_roles;
  if (TRY(p.eat_contextual_keyword(KW_FOR))) {
    user = TRY(parse_account_name(p));
    if (TRY(p.eat_contextual_keyword(KW_USING))) using_roles = TRY(comma_list(p, parse_account_name));
  }
  return ShowTarget{ShowTarget::Grants{user, using_roles, p.finish_meta(show)}};
}

// An empty result means no type word was found and nothing was consumed, and the caller decides
// whether that is an error. The first word of a two-word type commits: BLOCK without IO fails.
Result<std::optional<ProfileType>> parse_profile_type(Parser& p) {
  using R = std::optional<ProfileType>;
  if (TRY(p.eat_contextual_keyword(KW_ALL))) return R(ProfileType::All);
  if (TRY(p.eat_contextual_keyword("cpu"))) return R(ProfileType::Cpu);
  if (TRY(p.eat_contextual_keyword("memory"))) return R(ProfileType::Memory);
  if (TRY(p.eat_contextual_keyword("ipc"))) return R(ProfileType::Ipc);
  if (TRY(p.eat_contextual_keyword("swaps"))) return R(ProfileType::Swaps);
  if (TRY(p.eat_contextual_keyword(KW_SOURCE))) return R(ProfileType::Source);
  if (TRY(p.eat_contextual_keyword("block"))) {
    TRY_VOID(p.expect_contextual_keyword("io"));
    return R(ProfileType::BlockIo);
  }
  if (TRY(p.eat_contextual_keyword("context"))) {
    TRY_VOID(p.expect_contextual_keyword("switches"));
    return R(ProfileType::ContextSwitches);
  }
  if (TRY(p.eat_contextual_keyword("page"))) {
    TRY_VOID(p.expect_contextual_keyword("faults"));
    return R(ProfileType::PageFaults);
  }
  return R();
}

Result<ShowTarget> parse_show_profile(Parser& p, Span show) {
  ListBuilder<ProfileType, 4> types(p.arena());
  // The list may be absent altogether, but every comma must be followed by another type. CPU,
  // BLOCK IO gives two entries, while CPU, followed by FOR is an error.
  if (std::optional<ProfileType> first = TRY(parse_profile_type(p))) {
    types.push(*first);
    while (TRY(p.eat_punct(PunctuationKind::Comma))) {
      std::optional<ProfileType> next = TRY(parse_profile_type(p));
      if (!next) return Fail(p.error_expected(expect::PROFILE_TYPE_AFTER_COMMA));
      types.push(*next);
    }
  }
  std::optional<Literal> query;
  if (TRY(p.eat_contextual_keyword(KW_FOR))) {
    TRY_VOID(p.expect_contextual_keyword("query"));
    query = TRY(expect_integer_literal(p, expect::QUERY_ID_AFTER_FOR_QUERY));
  }
  std::optional<ShowLimit> limit = TRY(parse_show_limit(p));
  return ShowTarget{ShowTarget::Profile{types.finish(), query, limit, p.finish_meta(show)}};
}

// The clauses are each optional but come in a fixed order: IN, FROM, LIMIT, FOR CHANNEL. IN takes
// a file name string and FROM an integer position, so parse_show_from, which reads a dotted name,
// does not fit. relay is only recorded in the target.
Result<ShowTarget> parse_show_log_events(Parser& p, Span show, bool relay) {
  std::optional<Literal> log_name;
  if (TRY(p.eat_contextual_keyword(KW_IN))) {
    log_name = TRY(p.eat_string_literal());
    if (!log_name) return Fail(p.error_expected(expect::LOG_FILE_NAME_STRING));
  }
  std::optional<Literal> position;
  if (TRY(p.eat_contextual_keyword(KW_FROM))) {
    position = TRY(expect_integer_literal(p, expect::LOG_POSITION_AFTER_FROM));
  }
  std::optional<ShowLimit> limit = TRY(parse_show_limit(p));
  std::optional<Literal> channel = TRY(parse_for_channel(p));
  return ShowTarget{ShowTarget::LogEvents{relay, log_name, position, limit, channel, p.finish_meta(show)}};
}

// Consumes no tokens and cannot fail; finish_meta closes the span at the last word already read.
ShowTarget make_show_bare_target(Parser& p, Span show, ShowBare kind) {
  return ShowTarget{ShowTarget::Bare{kind, p.finish_meta(show)}};
}

// The caller reads FROM first and passes it in, because it precedes the filter in the text.
// Parsing the filter before finish_meta lets the target's span cover it.
Result<ShowTarget> parse_show_listing_tail(Parser& p, Span show, ShowListing kind, std::optional<ShowFrom> from) {
  std::optional<ShowFilter> filter = TRY(parse_show_filter(p));
  return ShowTarget{ShowTarget::Listing{kind, from, filter, p.finish_meta(show)}};
}

}  // namespace korvel
