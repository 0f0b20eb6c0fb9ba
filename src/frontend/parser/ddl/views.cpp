// CREATE VIEW (plain, temporary, recursive, materialized, with the
// ALGORITHM / DEFINER / SQL SECURITY prefix) and ALTER VIEW, with the
// prefix clauses and WITH [CASCADED | LOCAL] CHECK OPTION.
#include "frontend/parser/access/access.h"
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// `( a, b )` when the current token is `(`; empty otherwise.
Result<List<Ident>> parse_view_columns(Parser& p) {
  // The `(` is only peeked at, so it is still there for paren_ident_list, which gets the error
  // texts for both parentheses.
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen))) return List<Ident>{};
  return paren_ident_list(p, expect::OPEN_VIEW_COLUMN_LIST, expect::CLOSE_VIEW_COLUMN_LIST);
}

Result<ViewAlgorithm> parse_view_algorithm_value(Parser& p) {
  if (TRY(p.eat_contextual_keyword("undefined"))) return ViewAlgorithm::Undefined;
  if (TRY(p.eat_contextual_keyword(KW_MERGE))) return ViewAlgorithm::Merge;
  if (TRY(p.eat_contextual_keyword("temptable"))) return ViewAlgorithm::TempTable;
  return Fail(p.error_expected(expect::UNDEFINED_MERGE_OR_TEMPTABLE_AFTER_ALGORITHM));
}

}  // namespace

// Starts at IF NOT EXISTS or the name: the words before them arrive already read in `args`, and
// `lead` is where the statement's span begins.
Result<Statement> parse_create_view(Parser& p, Span lead, const CreateViewArgs& args) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  List<Ident> columns = TRY(parse_view_columns(p));
  // A recursive view must list its columns. With `v AS SELECT 1` the list comes back empty and the
  // error is raised at AS, before AS is read.
  if (args.recursive && columns.size() == 0) {
    return Fail(p.error_expected(expect::OPEN_RECURSIVE_VIEW_COLUMN_LIST));
  }
  TRY_VOID(p.expect_keyword(KW_AS));
  Query query = TRY(parse_query(p));
  // At most one of these two is set. parse_view_check_option eats WITH and then insists on CHECK,
  // so it must not run on a materialized view's data clause.
  std::optional<ViewCheckOption> check_option;
  std::optional<bool> with_data;
  if (args.materialized) {
    with_data = TRY(parse_with_data(p));
  } else {
    check_option = TRY(parse_view_check_option(p));
  }
  // Taken after the last clause, so that the span reaches the end of the statement.
  Meta meta = p.finish_meta(lead);
  Box<CreateView> view = box<CreateView>(
      p.arena(), CreateView{args.or_replace, args.options.value_or(ViewOptions{}), args.materialized, args.recursive,
                            args.temporary, if_not_exists, name, columns, box<Query>(p.arena(), query),
                            check_option, with_data, meta});
  // The statement shares the view's span but draws its own node id, after the view's.
  return Statement{Statement::CreateView{view, Meta{meta.span, p.next_node_id()}}};
}

// The prefix options and the name are already read by the caller; a missing `options` becomes a
// default ViewOptions in the node.
Result<Statement> parse_alter_view(Parser& p, Span lead, std::optional<ViewOptions> options, ObjectName name) {
  List<Ident> columns = TRY(parse_view_columns(p));
  TRY_VOID(p.expect_keyword(KW_AS));
  Query query = TRY(parse_query(p));
  std::optional<ViewCheckOption> check_option = TRY(parse_view_check_option(p));
  Meta meta = p.finish_meta(lead);
  Box<AlterView> alter = box<AlterView>(
      p.arena(), AlterView{options.value_or(ViewOptions{}), name, columns, box<Query>(p.arena(), query),
                           check_option, meta});
  return Statement{Statement::AlterView{alter, Meta{meta.span, p.next_node_id()}}};
}

// Each part may be missing, but the order is fixed: ALGORITHM, DEFINER, SQL SECURITY. On success
// the optional is filled even if no part was written, so has_value() does not tell whether a
// prefix was there.
Result<std::optional<ViewOptions>> parse_view_options(Parser& p) {
  ViewOptions options{};
  if (TRY(p.eat_contextual_keyword("algorithm"))) {
    if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_AFTER_ALGORITHM));
    options.algorithm = TRY(parse_view_algorithm_value(p));
  }
  // Peeked rather than eaten, because parse_definer_clause expects the DEFINER word itself.
  if (TRY(p.peek_is_contextual_keyword(KW_DEFINER))) {
    options.definer = box<Definer>(p.arena(), TRY(parse_definer_clause(p)));
  }
  options.sql_security = TRY(parse_sql_security(p));
  return std::optional<ViewOptions>(options);
}

Result<Definer> parse_definer_clause(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DEFINER));
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_AFTER_DEFINER));
  AccountName account = TRY(parse_account_name(p));
  // The definer is the account re-stamped: its span starts at DEFINER and it
  // takes an id of its own; the id the account took stays unused.
  Meta meta = p.finish_meta(start);
  // An account that is not the Account alternative must hold CurrentUser, or std::get throws;
  // `parens` is carried over unchanged.
  if (auto* a = std::get_if<AccountName::Account>(&account.v)) return Definer{Definer::Account{a->user, a->host, meta}};
  return Definer{Definer::CurrentUser{std::get<AccountName::CurrentUser>(account.v).parens, meta}};
}

// Empty when the current word is not SQL. Once SQL is eaten there is no way back: SECURITY and
// then DEFINER or INVOKER must follow.
Result<std::optional<SqlSecurity>> parse_sql_security(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_SQL))) return std::optional<SqlSecurity>();
  TRY_VOID(p.expect_contextual_keyword(KW_SECURITY));
  if (TRY(p.eat_contextual_keyword(KW_DEFINER))) return std::optional(SqlSecurity::Definer);
  TRY_VOID(p.expect_contextual_keyword(KW_INVOKER));
  return std::optional(SqlSecurity::Invoker);
}

// Eating WITH commits to the whole clause, so a WITH that leads to anything but CHECK OPTION is an
// error, not an absent clause.
Result<std::optional<ViewCheckOption>> parse_view_check_option(Parser& p) {
  if (!TRY(p.eat_keyword(KW_WITH))) return std::optional<ViewCheckOption>();
  // Unspecified means a bare WITH CHECK OPTION, which stays distinct from the empty optional
  // returned when there is no clause.
  ViewCheckOption option = ViewCheckOption::Unspecified;
  if (TRY(p.eat_contextual_keyword(KW_CASCADED))) {
    option = ViewCheckOption::Cascaded;
  } else if (TRY(p.eat_contextual_keyword(KW_LOCAL))) {
    option = ViewCheckOption::Local;
  }
  TRY_VOID(p.expect_contextual_keyword(KW_CHECK));
  TRY_VOID(p.expect_contextual_keyword(KW_OPTION));
  return std::optional(option);
}

}  // namespace korvel
