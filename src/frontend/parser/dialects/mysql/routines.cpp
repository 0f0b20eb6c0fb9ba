// mysql CREATE PROCEDURE and CREATE FUNCTION: the core statements with
// mysql's parameters (IN / OUT / INOUT in procedures only, no VARIADIC, no
// default value) and a LANGUAGE that is always a word.
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/routine.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/routine/routine_parts.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// A name and a type; when that reading fails, the type alone from the same
// place. The ids the first reading took stay taken.
Result<FunctionParam> parse_function_param_mysql(Parser& p, bool modes) {
  Span start = TRY(p.current_span());
  std::optional<ParamMode> mode;
  // With modes false the three mode words are not tried here, so they reach the name reading below
  // and are judged by reserved_parameter_names like other words.
  if (modes) {
    if (TRY(p.eat_keyword(KW_IN))) mode = ParamMode::In;
    else if (TRY(p.eat_keyword(KW_OUT))) mode = ParamMode::Out;
    else if (TRY(p.eat_keyword(KW_INOUT))) mode = ParamMode::InOut;
  }
  std::optional<Ident> name;
  std::optional<DataType> type;
  // The mark is set after the mode was eaten, so going back to it rereads the name and type but
  // keeps the mode.
  LookAhead m(p);
  if (Result<Ident> n = parse_identifier(p, p.features().reserved_parameter_names, expect::PARAMETER_NAME)) {
    // Name and type are stored together, and only when both readings succeed. For `a INT` both are
    // set. For a lone `INT` that was accepted as a name, the type reading fails at the next token,
    // nothing is stored, and the fallback reads `INT` as the type.
    if (Result<DataType> t = parse_data_type(p)) {
      name = *n;
      type = *t;
    }
  }
  if (!type) {
    m.back();
    // Errors of the first attempt are dropped; what the caller sees is the error of this second
    // reading.
    type = TRY(parse_data_type(p));
  }
  return FunctionParam{mode, name, *type, nullptr, p.finish_meta(start)};
}

Result<List<FunctionParam>> parse_function_params_mysql(Parser& p, bool modes) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_FUNCTION_PARAMETER_LIST));
  ListBuilder<FunctionParam, 4> params(p.arena());
  // The parentheses are required even without parameters, and `()` gives an empty list. The check
  // is made only before the first parameter, so after a comma another one must follow.
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    do {
      params.push(TRY(parse_function_param_mysql(p, modes)));
    } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_FUNCTION_PARAMETER_LIST));
  return params.finish();
}

// Every keyword is a language name; a string is not.
Result<LanguageName> parse_routine_language_mysql(Parser& p) {
  static constexpr KeywordSet NOTHING_REFUSED{};
  Span start = TRY(p.current_span());
  Ident word = TRY(parse_identifier(p, NOTHING_REFUSED, expect::ROUTINE_LANGUAGE_NAME));
  return LanguageName{LanguageName::Word{word, Meta{start, p.next_node_id()}}};
}

// One characteristic, LANGUAGE through the mysql name; none when none starts here.
Result<std::optional<FunctionOption>> parse_routine_characteristic_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  // LANGUAGE is handled before the shared reader gets a chance at it, so that the name goes
  // through the mysql rule. Once the word is eaten, a missing name is an error and no longer means
  // that the characteristics have ended.
  if (TRY(p.eat_contextual_keyword(KW_LANGUAGE))) {
    LanguageName name = TRY(parse_routine_language_mysql(p));
    return std::optional(FunctionOption{FunctionOption::Language{name, p.finish_meta(start)}});
  }
  return parse_routine_characteristic(p, true);
}

}  // namespace

Result<Statement> parse_create_procedure_mysql(Parser& p, Span lead, OptBox<Definer> definer) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  List<FunctionParam> params = TRY(parse_function_params_mysql(p, true));
  ListBuilder<FunctionOption, 4> characteristics(p.arena());
  // Characteristics are collected in the order written. The first position where none starts ends
  // the loop, and the body is parsed from there.
  while (std::optional<FunctionOption> option = TRY(parse_routine_characteristic_mysql(p))) {
    characteristics.push(*option);
  }
  Statement body = TRY(parse_stored_function_body(p, false));
  // The meta is finished after the body so that the span runs from lead to the end of the body.
  // The wrapping Statement reuses that span but takes an id of its own, after the record's.
  Meta meta = p.finish_meta(lead);
  Box<CreateProcedure> record = box<CreateProcedure>(p.arena(), definer, if_not_exists, name, params,
                                                     characteristics.finish(), box<Statement>(p.arena(), body), meta);
  return Statement{Statement::CreateProcedure{record, Meta{meta.span, p.next_node_id()}}};
}

Result<Statement> parse_create_function_mysql(Parser& p, Span lead, bool or_replace, OptBox<Definer> definer) {
  CreateFunction f{};
  f.or_replace = or_replace;
  f.definer = definer;
  f.if_not_exists = TRY(parse_if_not_exists(p));
  f.name = TRY(parse_object_name(p));
  f.params = TRY(parse_function_params_mysql(p, false));
  f.returns = TRY(parse_returns_type(p, &parse_data_type));
  ListBuilder<FunctionOption, 4> options(p.arena());
  // Each turn starts again with the core options, so core options and routine characteristics may
  // be mixed in any order. The loop ends only when both readers find nothing at the same position.
  for (;;) {
    std::optional<FunctionOption> option = TRY(parse_function_core_option(p, &parse_routine_language_mysql));
    // The shared reader is called directly here, unlike for procedures, because the mysql language
    // reader was already handed to parse_function_core_option above.
    if (!option) option = TRY(parse_routine_characteristic(p, true));
    if (!option) break;
    options.push(*option);
  }
  f.options = options.finish();
  f.body = TRY(parse_function_body(p));
  return finish_create_function(p, lead, f);
}

}  // namespace korvel
