// CREATE [OR REPLACE] [TEMP | TEMPORARY] MACRO name (params) AS expression,
// or AS TABLE query; the same written with FUNCTION when its shape is a
// macro's, which the look-ahead here decides.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/routine.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

Result<MacroParam> parse_macro_param(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier_item(p));
  std::optional<Expr> default_value;
  if (TRY(p.eat_op(OperatorKind::ColonEquals))) default_value = TRY(parse_unrestricted_expr(p));
  return MacroParam{name, default_value, p.finish_meta(start)};
}

// FUNCTION name ( [ident [:= expr], ...] ) AS, then anything but a string.
Result<bool> has_macro_shape(Parser& p) {
  TRY_VOID(p.expect_contextual_keyword(KW_FUNCTION));
  TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return false;
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    do {
      TRY(parse_identifier_item(p));
      if (TRY(p.eat_op(OperatorKind::ColonEquals))) TRY(parse_unrestricted_expr(p));
    } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return false;
  if (!TRY(p.eat_keyword(KW_AS))) return false;
  return !TRY(p.peek_is_string());
}

}  // namespace

Result<Statement> parse_create_macro(Parser& p, Span lead, bool or_replace, std::optional<TemporarySpelling> temporary,
                                     MacroSpelling spelling) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::OPEN_MACRO_PARAMETER_LIST));
  }
  List<MacroParam> params;
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) params = TRY(comma_list(p, &parse_macro_param));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    return Fail(p.error_expected(expect::CLOSE_MACRO_PARAMETER_LIST));
  }
  TRY_VOID(p.expect_keyword(KW_AS));
  Span body_start = TRY(p.current_span());
  MacroBody body;
  if (TRY(p.eat_keyword(KW_TABLE))) {
    Query query = TRY(parse_query(p));
    body = MacroBody{MacroBody::Table{box<Query>(p.arena(), query), p.finish_meta(body_start)}};
  } else {
    Expr expr = TRY(parse_unrestricted_expr(p));
    body = MacroBody{MacroBody::Scalar{box<Expr>(p.arena(), expr), p.finish_meta(body_start)}};
  }
  Meta meta = p.finish_meta(lead);
  Box<CreateMacro> record =
      box<CreateMacro>(p.arena(), or_replace, temporary, spelling, if_not_exists, name, params, body, meta);
  return Statement{Statement::CreateMacro{record, Meta{meta.span, p.next_node_id()}}};
}

// Never fails: any failure of the reading means "no". The ids it takes stay
// taken.
Result<bool> peek_macro_style_function(Parser& p) {
  LookAhead m(p);
  Result<bool> shape = has_macro_shape(p);
  m.back();
  return shape.value_or(false);
}

}  // namespace korvel
