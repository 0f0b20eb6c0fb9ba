// CREATE FUNCTION in the stricter form the other dialects share: a
// plain dotted name, no IF NOT EXISTS, only the LANGUAGE, AS and null-input
// options, and at most a RETURN expression as the body.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/routine.h"
#include "frontend/parser/routine/routine_parts.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

Result<LanguageName> language_word(Parser& p) {
  Span start = TRY(p.current_span());
  Ident word = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::ROUTINE_LANGUAGE_NAME));
  return LanguageName{LanguageName::Word{word, Meta{start, p.next_node_id()}}};
}

Result<LanguageName> language_word_or_string(Parser& p) {
  return parse_language_name_with(p, p.features().reserved_identifiers);
}

Result<Statement> parse_create_function_shared(Parser& p, Span lead, bool or_replace, LanguageReader language) {
  CreateFunction f{};
  f.or_replace = or_replace;
  f.name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  f.params = TRY(parse_function_params(p));
  f.returns = TRY(parse_returns_type(p, &parse_data_type));
  ListBuilder<FunctionOption, 4> options(p.arena());
  while (std::optional<FunctionOption> option = TRY(parse_function_core_option(p, language))) options.push(*option);
  f.options = options.finish();
  if (std::optional<FunctionBody> body = TRY(parse_return_body(p))) f.body = box<FunctionBody>(p.arena(), *body);
  return finish_create_function(p, lead, f);
}

}  // namespace

Result<Statement> parse_create_function_standard(Parser& p, Span lead, bool or_replace, OptBox<Definer>) {
  return parse_create_function_shared(p, lead, or_replace, &language_word);
}

Result<Statement> parse_create_function_string_language(Parser& p, Span lead, bool or_replace, OptBox<Definer>) {
  return parse_create_function_shared(p, lead, or_replace, &language_word_or_string);
}

}  // namespace korvel
