// databricks SHOW FUNCTIONS: SHOW [USER | SYSTEM | ALL] FUNCTIONS
// [FROM | IN name] [[LIKE] 'regex' | [LIKE] name]. Every word is matched by
// spelling; names refuse the dialect's reserved identifiers.
#include "frontend/parser/dialects/databricks/databricks.h"

#include "frontend/parser/engine/ident.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

Result<std::optional<ShowObjectScope>> parse_scope(Parser& p) {
  using R = std::optional<ShowObjectScope>;
  if (TRY(p.eat_contextual_keyword(KW_USER))) return R(ShowObjectScope::User);
  if (TRY(p.eat_contextual_keyword(KW_SYSTEM))) return R(ShowObjectScope::System);
  if (TRY(p.eat_contextual_keyword(KW_ALL))) return R(ShowObjectScope::All);
  return R();
}

// FROM name | IN name; none, nothing consumed, without either word.
Result<std::optional<ShowFrom>> parse_source(Parser& p) {
  Span start = TRY(p.current_span());
  FromKeyword keyword = FromKeyword::From;
  if (!TRY(p.eat_contextual_keyword(KW_FROM))) {
    if (!TRY(p.eat_contextual_keyword(KW_IN))) return std::optional<ShowFrom>();
    keyword = FromKeyword::In;
  }
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return std::optional<ShowFrom>(ShowFrom{keyword, name, p.finish_meta(start)});
}

// [LIKE] 'regex' | [LIKE] name; after LIKE one of the two is required.
Result<std::optional<ShowFunctionsFilter>> parse_filter(Parser& p) {
  using R = std::optional<ShowFunctionsFilter>;
  Span start = TRY(p.current_span());
  bool like = TRY(p.eat_contextual_keyword(KW_LIKE));
  if (std::optional<Literal> pattern = TRY(p.eat_string_literal())) {
    return R(ShowFunctionsFilter{ShowFunctionsFilter::Regex{like, *pattern, p.finish_meta(start)}});
  }
  if (!like && !TRY(p.peek_is_col_id())) return R();
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return R(ShowFunctionsFilter{ShowFunctionsFilter::Name{like, name, p.finish_meta(start)}});
}

}  // namespace

Result<Statement> parse_show_functions_databricks(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_SHOW));
  ShowTarget::Functions target{};
  target.kind = TRY(parse_scope(p));
  TRY_VOID(p.expect_contextual_keyword(KW_FUNCTIONS));
  target.from = TRY(parse_source(p));
  target.filter = TRY(parse_filter(p));
  target.meta = p.finish_meta(start);
  Span span = target.meta.span;
  NodeId statement_id = p.next_node_id();
  NodeId show_id = p.next_node_id();
  Box<ShowStatement> show = box<ShowStatement>(p.arena(), ShowTarget{target}, Meta{span, show_id});
  return Statement{Statement::Show{show, Meta{span, statement_id}}};
}

}  // namespace korvel
