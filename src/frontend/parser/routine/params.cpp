// The parameter list of CREATE FUNCTION and CREATE PROCEDURE:
// ( [IN | OUT | INOUT | VARIADIC] [name] type [DEFAULT expr | = expr], ... )
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/routine.h"
#include "frontend/parser/routine/routine.h"
#include "frontend/parser/types/types.h"
#include "syntax/dialect/keyword.h"

namespace korvel {

namespace {


// A name and a type; when that reading fails, the type alone from the same
// place. The ids the first reading took stay taken. A word followed by `,`
// or `)` is the type alone: no type starts there, so its reading is not
// tried (a long list of bare words would pay for it twice).
// Both are written into the parameter being built.
Result<void> parse_param_name_and_type(Parser& p, FunctionParam& param) {
  // A plain word the name reading would take, before `,` or `)`: that
  // reading would intern the word, take one id and be given up, so only
  // those are done. (Anything else, a lexical error after the word
  // included, reads as below.)
  Token t = TRY(p.peek());
  if ((t.kind == TokenKind::Word || t.kind == TokenKind::Keyword) && p.peek_node_counter() != 0 &&
      is_identifier_token_with(p.features().reserved_parameter_names, t.kind, t.keyword)) {
    Result<Token> next = p.peek_nth(1);
    if (next && (next->is_punctuation(PunctuationKind::Comma) || next->is_punctuation(PunctuationKind::RParen))) {
      p.intern_token(t);
      p.skip_node_ids(1);
      param.data_type = TRY(parse_data_type(p));
      return {};
    }
  }
  LookAhead m(p);
  Result<Ident> name = parse_identifier(p, p.features().reserved_parameter_names, expect::PARAMETER_NAME);
  if (name && !TRY(p.peek_is_punct(PunctuationKind::Comma)) && !TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    Result<DataType> type = parse_data_type(p);
    if (type) {
      param.name = *name;
      param.data_type = *type;
      return {};
    }
  }
  m.back();
  param.data_type = TRY(parse_data_type(p));
  return {};
}

}  // namespace

Result<List<FunctionParam>> parse_function_params(Parser& p) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
    return Fail(p.error_expected(expect::OPEN_FUNCTION_PARAMETER_LIST));
  }
  List<FunctionParam> params;
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) params = TRY(comma_list(p, &parse_function_param));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    return Fail(p.error_expected(expect::CLOSE_FUNCTION_PARAMETER_LIST));
  }
  return params;
}

Result<FunctionParam> parse_function_param(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<ParamMode> mode;
  if (TRY(p.eat_keyword(KW_IN))) {
    mode = ParamMode::In;
  } else if (TRY(p.eat_keyword(KW_OUT))) {
    mode = ParamMode::Out;
  } else if (TRY(p.eat_keyword(KW_INOUT))) {
    mode = ParamMode::InOut;
  } else if (TRY(p.eat_keyword(KW_VARIADIC))) {
    mode = ParamMode::Variadic;
  }
  Result<FunctionParam> out(std::in_place);
  FunctionParam& param = *out;
  param.mode = mode;
  TRY_VOID(parse_param_name_and_type(p, param));
  Span default_start = TRY(p.current_span());
  std::optional<ParamDefaultSpelling> spelling;
  if (TRY(p.eat_keyword(KW_DEFAULT))) {
    spelling = ParamDefaultSpelling::Default;
  } else if (TRY(p.eat_op(OperatorKind::Eq))) {
    spelling = ParamDefaultSpelling::Equals;
  }
  if (spelling) {
    Expr value = TRY(parse_unrestricted_expr(p));
    param.default_ = box<FunctionParamDefault>(p.arena(), *spelling, value, p.finish_meta(default_start));
  }
  param.meta = p.finish_meta(start);
  return out;
}

}  // namespace korvel
