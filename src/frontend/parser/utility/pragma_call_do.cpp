// PRAGMA name [= value | (value)], CALL name [(args)] and DO with its string
// bodies and LANGUAGE clauses. Each Statement takes its id before its payload.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

Result<Statement> parse_pragma_with(Parser& p, Result<SetParameterValue> (*value_parser)(Parser&)) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("pragma"));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  OptBox<SetParameterValue> value;
  bool parenthesized = false;
  if (TRY(p.eat_op(OperatorKind::Eq))) {
    value = box<SetParameterValue>(p.arena(), TRY(value_parser(p)));
  } else if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    value = box<SetParameterValue>(p.arena(), TRY(value_parser(p)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PRAGMA_VALUE));
    parenthesized = true;
  }
  return finish_statement_first<Statement::Pragma>(p, start, PragmaStatement{name, value, parenthesized, Meta{}});
}

Result<Statement> parse_pragma(Parser& p) { return parse_pragma_with(p, &parse_set_parameter_value); }

Result<Statement> parse_call(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_CALL));
  ObjectName name = TRY(parse_object_name(p));
  List<Expr> args;
  // `CALL f` and `CALL f()` both have an empty argument list; this flag is what separates them.
  bool parenthesized = false;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    parenthesized = true;
    // The closing parenthesis is checked first, so `()` skips the list parser and leaves `args`
    // empty.
    if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) args = TRY(comma_list(p, parse_unrestricted_expr));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CALL_ARGUMENT_LIST));
  }
  return finish_statement_first<Statement::Call>(p, start, CallStatement{name, args, parenthesized, Meta{}});
}

Result<Statement> parse_do_block(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DO));
  ListBuilder<DoArg, 2> args(p.arena());
  for (;;) {
    Span at = TRY(p.current_span());
    if (TRY(p.peek_is_plain_string())) {
      // The result is dereferenced without a test, which relies on the peek above having found a
      // string. The peek and this call must stay together.
      Literal body = *TRY(p.eat_string_literal());
      args.push(DoArg{DoArg::Body{body, p.finish_meta(at)}});
    } else if (TRY(p.eat_contextual_keyword(KW_LANGUAGE))) {
      // Two spans are in use: `name_at` starts at the language name, while `at` starts at LANGUAGE
      // and belongs to the whole argument.
      Span name_at = TRY(p.current_span());
      LanguageName name;
      if (TRY(p.peek_is_plain_string())) {
        Literal value = *TRY(p.eat_string_literal());
        name = LanguageName{LanguageName::String{value, p.finish_meta(name_at)}};
      } else {
        Ident word = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
        name = LanguageName{LanguageName::Word{word, p.finish_meta(name_at)}};
      }
      args.push(DoArg{DoArg::Language{name, p.finish_meta(at)}});
    } else {
      break;
    }
  }
  List<DoArg> list = args.finish();
  // One argument of either kind is enough, so a lone `DO` fails while `DO LANGUAGE x` is accepted
  // here without a body. Arguments keep their source order.
  if (list.empty()) return Fail(p.error_expected(expect::STRING_BODY_OR_LANGUAGE_LT_NAME));
  return finish_statement_first<Statement::Do>(p, start, DoStatement{list, Meta{}});
}

}  // namespace korvel
