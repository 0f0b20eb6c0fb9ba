// The values of the SET statements: a parameter value, the value list of the
// general SET, the values with special words, the target of RESET and SHOW,
// and the assignment operator.
#include "frontend/parser/expected/session.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/session/set_value_forms.h"

#include <string>

#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expr/expr.h"

namespace korvel {

// The standard reader of one SET value. It matches SetParameterValueFn, so it can be passed
// wherever a dialect's own reader could be.
Result<SetParameterValue> parse_set_parameter_value(Parser& p) {
  Span start = TRY(p.current_span());
  if (TRY(p.peek_is_op(OperatorKind::Minus)) || TRY(p.peek_is_op(OperatorKind::Plus))) {
    TRY(p.bump_peeked());
    Token number = TRY(p.peek());
    if (number.kind != TokenKind::Number) return Fail(p.error_expected(expect::NUMBER_AFTER_SIGN_IN_SET_VALUE));
    TRY(p.bump_peeked());
    // The literal covers the sign and the number, with any space between them. Its kind is worked
    // out from that whole slice, so the sign in `-5` belongs to the literal and no unary
    // expression is built.
    Span span = join_spans(start, number.span);
    LiteralKind kind = literal_text_kind(p.source_slice(span.start, span.end), p.parse_float_as_decimal);
    Literal literal{kind, Meta{span, p.next_node_id()}};
    // The literal and the value around it share one span but are two nodes, so each takes an id,
    // the literal first.
    return SetParameterValue{SetParameterValue::Literal{literal, Meta{span, p.next_node_id()}}};
  }
  Token t = TRY(p.peek());
  switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String: {
      TRY(p.bump_peeked());
      // A string token settles its kind by itself; a number's kind depends on its text and on the
      // parser's setting for floats.
      LiteralKind kind = t.kind == TokenKind::String
                             ? LiteralKind{LiteralKind::String{}}
                             : literal_text_kind(p.token_text(t), p.parse_float_as_decimal);
      Literal literal{kind, Meta{t.span, p.next_node_id()}};
      return SetParameterValue{SetParameterValue::Literal{literal, Meta{t.span, p.next_node_id()}}};
    }
    case TokenKind::Word:
    // Keywords are taken like plain words, with no check for reserved ones, so `SET x = on` gives
    // the name `on`. A caller for which a word is special must therefore test it before calling
    // this reader.
    case TokenKind::Keyword: {
      TRY(p.bump_peeked());
      Ident name = keyword_ident(p, t);
      return SetParameterValue{SetParameterValue::Name{name, Meta{t.span, p.next_node_id()}}};
    }
    default: return Fail(p.error_expected(expect::SET_VALUE));
  }
}

Result<SetValue> parse_set_value(Parser& p) { return parse_set_value_with(p, parse_set_parameter_value); }

Result<SetValue> parse_set_value_with(Parser& p, SetParameterValueFn value) {
  Span start = TRY(p.current_span());
  // DEFAULT counts only as the first word and then stands alone. Later in a list, as in `a,
  // DEFAULT`, it goes to the value reader like any other item.
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return SetValue{SetValue::Default{p.finish_meta(start)}};
  List<SetParameterValue> values = TRY(comma_list(p, value));
  return SetValue{SetValue::Values{values, p.finish_meta(start)}};
}

Result<SpecialSetValue> parse_special_set_value_with(Parser& p, std::initializer_list<SpecialWord> words,
                                                     SetParameterValueFn read_value) {
  Span start = TRY(p.current_span());
  // Tries just the words the caller allows. A failed test consumes nothing, so a word that is not
  // allowed, such as NONE for a time zone, goes on to read_value.
  for (SpecialWord w : words) {
    switch (w) {
      case SpecialWord::Default:
        if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
          return SpecialSetValue{SpecialSetValue::Default{p.finish_meta(start)}};
        }
        break;
      case SpecialWord::Local:
        if (TRY(p.eat_contextual_keyword(KW_LOCAL))) {
          return SpecialSetValue{SpecialSetValue::Local{p.finish_meta(start)}};
        }
        break;
      case SpecialWord::None:
        if (TRY(p.eat_contextual_keyword(KW_NONE))) return SpecialSetValue{SpecialSetValue::None{p.finish_meta(start)}};
        break;
    }
  }
  SetParameterValue value = TRY(read_value(p));
  return SpecialSetValue{SpecialSetValue::Value{value, p.finish_meta(start)}};
}

Result<ConfigParameter> parse_config_parameter(Parser& p) {
  Span start = TRY(p.current_span());
  // ALL is tested first, so it means every setting and is not read as a name.
  if (TRY(p.eat_contextual_keyword(KW_ALL))) return ConfigParameter{ConfigParameter::All{p.finish_meta(start)}};
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return ConfigParameter{ConfigParameter::Named{name, p.finish_meta(start)}};
}

// Accepts `=` and TO, but not `:=`, which the SET list of INSTALL COMPONENT does accept.
Result<AssignmentSpelling> parse_assignment_operator(Parser& p) {
  if (TRY(p.eat_op(OperatorKind::Eq))) return AssignmentSpelling::Equals;
  if (TRY(p.eat_contextual_keyword(KW_TO))) return AssignmentSpelling::To;
  return Fail(p.error_expected(expect::EQ_OR_TO_IN_SET_STATEMENT));
}

Result<Literal> parse_integer_literal(Parser& p, std::string_view context) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number ||
      !std::holds_alternative<LiteralKind::Integer>(literal_text_kind(p.token_text(t), false).v)) {
    // The text depends on context, so it is built as an owned string: context FOR gives "an
    // integer literal after `FOR`".
    std::string expected = "an integer literal after `";
    expected.append(context).append("`");
    return Fail(p.error_expected_owned(std::move(expected)));
  }
  TRY(p.bump_peeked());
  return Literal{LiteralKind{LiteralKind::Integer{}}, Meta{t.span, p.next_node_id()}};
}

}  // namespace korvel
