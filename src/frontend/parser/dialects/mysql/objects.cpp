// mysql CREATE VIEW (no TEMPORARY, no IF NOT EXISTS) and CREATE INDEX (no
// CONCURRENTLY, IF NOT EXISTS, USING or WHERE; key parts are expressions).
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Builds the statements for CREATE VIEW and CREATE INDEX once the leading words are read, with
// `lead` opening the span of the finished node. The view routine starts at the view's name and
// takes the earlier words through `args`; the index routine reads UNIQUE and INDEX itself and
// calls parse_index_column_mysql for its key parts. Node fields that these forms have no syntax
// for are filled with false, an empty optional or an empty box.
Result<Statement> parse_create_view_mysql(Parser& p, Span lead, const CreateViewArgs& args) {
  if (args.temporary) {
    uint32_t end = p.prev_span().end;
    return Fail(error_at(lead.start, end, expect::CREATE_VIEW_WITHOUT_TEMPORARY_THIS_DIALECT,
                         ErrorText::owned(std::string(p.source_slice(lead.start, end)))));
  }
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  List<Ident> columns;
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    columns = TRY(paren_ident_list(p, expect::OPEN_VIEW_COLUMN_LIST, expect::CLOSE_VIEW_COLUMN_LIST));
  }
  TRY_VOID(p.expect_keyword(KW_AS));
  Query query = TRY(parse_query(p));
  std::optional<ViewCheckOption> check_option = TRY(parse_view_check_option(p));
  // Closed after the check option, so that the span covers a trailing WITH CHECK OPTION.
  Meta meta = p.finish_meta(lead);
  Box<CreateView> view = box<CreateView>(
      p.arena(), CreateView{args.or_replace, args.options.value_or(ViewOptions{}), false, false, std::nullopt, false,
                            name, columns, box<Query>(p.arena(), query), check_option, std::nullopt, meta});
  return Statement{Statement::CreateView{view, Meta{meta.span, p.next_node_id()}}};
}

Result<IndexColumn> parse_index_column_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  Expr expr = TRY(p.g.expr.parse(p, 0));
  // Has three states: true for ASC, false for DESC, and empty when neither was written.
  std::optional<bool> asc;
  if (TRY(p.eat_keyword(KW_ASC))) asc = true;
  else if (TRY(p.eat_keyword(KW_DESC))) asc = false;
  return IndexColumn{box<Expr>(p.arena(), expr), asc, std::nullopt, p.finish_meta(start)};
}

Result<Statement> parse_create_index_mysql(Parser& p, Span lead) {
  bool unique = TRY(p.eat_contextual_keyword(KW_UNIQUE));
  TRY_VOID(p.expect_contextual_keyword(KW_INDEX));
  std::optional<Ident> name;
  // A name is optional: in `CREATE INDEX ON t (a)` the ON follows directly and the name stays
  // empty.
  if (!TRY(p.peek_is_keyword(KW_ON)))
    name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  TRY_VOID(p.expect_keyword(KW_ON));
  ObjectName table = TRY(parse_object_name(p));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_INDEX_COLUMN_LIST));
  List<IndexColumn> columns = TRY(comma_list(p, &parse_index_column_mysql));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_INDEX_COLUMN_LIST));
  Meta meta = p.finish_meta(lead);
  Box<CreateIndex> index = box<CreateIndex>(
      p.arena(), CreateIndex{unique, false, false, name, table, std::nullopt, columns, OptBox<Expr>(), meta});
  // The statement shares the payload's span but takes a node id of its own.
  return Statement{Statement::CreateIndex{index, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace korvel
