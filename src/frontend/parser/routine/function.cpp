// CREATE FUNCTION in the lenient form, and the routine characteristics that
// CREATE PROCEDURE and ALTER FUNCTION / PROCEDURE share with it.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/routine.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/procedural/procedural.h"
#include "frontend/parser/routine/routine_parts.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

using O = FunctionOption;

// Gives an empty result, with the cursor unmoved, in two cases: no RETURNS at all, or RETURNS
// followed by NULL. In `RETURNS NULL ON NULL INPUT` both words stay for
// parse_function_core_option, which reads them as an option. The type reader comes from the
// caller, since the two forms end a type differently.
Result<std::optional<DataType>> parse_returns_type(Parser& p, TypeReader type) {
  if (!TRY(p.peek_is_contextual_keyword(KW_RETURNS))) return std::optional<DataType>();
  if (TRY(p.peek_nth_is_contextual_keyword(1, KW_NULL))) return std::optional<DataType>();
  TRY(p.bump_peeked());
  return std::optional(TRY(type(p)));
}

namespace {

// Words that start an option or the body of the lenient form.
Result<bool> peek_is_function_clause_word(Parser& p) {
  // A new option or body keyword must be added here too. If it is missing,
  // parse_return_type_lenient takes the word for part of a type name and the option is lost. NOT,
  // NO and SQL are listed because they open `NOT DETERMINISTIC`, `NO SQL` and `SQL SECURITY`.
  for (SpelledWord w : SpelledWords{KW_LANGUAGE, KW_AS, KW_STRICT, KW_CALLED, KW_RETURNS, KW_COMMENT, KW_NOT,
                                    KW_DETERMINISTIC, KW_CONTAINS, KW_NO, KW_READS, KW_MODIFIES, KW_SQL, KW_RETURN}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  // A body that is a block also ends the return type, so the words that open one count as clause
  // words.
  return peek_is_compound_statement_start(p);
}

// The lenient type grammar reads any word after a type as one more word of
// a free type name, which would swallow the option or body after RETURNS
// (`RETURNS INT LANGUAGE sql`, `RETURNS INT RETURN 1`): a type that is
// complete before such a word ends there.
Result<DataType> parse_return_type_lenient(Parser& p) {
  // Marks the place before the type so that the strict reading can be undone if it stops short.
  LookAhead m(p);
  Result<DataType> strict = parse_type_core(p);
  // In `INT LANGUAGE sql` the strict reading takes INT; LANGUAGE could continue a type name but is
  // a clause word, so INT stands. In `foo bar` the word bar is no clause word, so the cursor goes
  // back and the lenient grammar reads from foo again. A failed strict reading takes the same way
  // back, and the error reported is then the lenient grammar's.
  if (strict && (!TRY(peek_is_type_name_word(p)) || TRY(peek_is_function_clause_word(p)))) return strict;
  m.back();
  return parse_data_type(p);
}

}  // namespace

// Tries each option by its first word. Once that word is eaten the option is committed, and a
// wrong word after it is an error rather than an empty result. The language reader is passed in
// because the dialects differ in which names they accept.
Result<std::optional<FunctionOption>> parse_function_core_option(Parser& p, LanguageReader language) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_LANGUAGE))) {
    LanguageName name = TRY(language(p));
    return std::optional(O{O::Language{name, p.finish_meta(start)}});
  }
  if (TRY(p.eat_keyword(KW_AS))) {
    std::optional<Literal> definition = TRY(p.eat_string_literal());
    if (!definition) return Fail(p.error_expected(expect::STRING_FUNCTION_BODY_AFTER_AS));
    // The definition's meta covers just the string, while the option's meta starts at AS. The
    // inner node takes its id first, so swapping these two steps would change the numbering.
    FunctionBody body{FunctionBody::Definition{*definition, Meta{definition->meta.span, p.next_node_id()}}};
    return std::optional(O{O::As{body, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_STRICT))) {
    return std::optional(O{O::NullBehavior{NullInputBehavior::Strict, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_CALLED))) {
    TRY_VOID(p.expect_contextual_keyword(KW_ON));
    TRY_VOID(p.expect_keyword(KW_NULL));
    TRY_VOID(p.expect_contextual_keyword(KW_INPUT));
    return std::optional(O{O::NullBehavior{NullInputBehavior::CalledOnNull, p.finish_meta(start)}});
  }
  // Both words are checked before either is consumed, because RETURNS alone does not start an
  // option. A second `RETURNS INT` among the options is thus left in place and ends the option
  // list.
  if (TRY(p.peek_is_contextual_keyword(KW_RETURNS)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_NULL))) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_keyword(KW_NULL));
    TRY_VOID(p.expect_contextual_keyword(KW_ON));
    TRY_VOID(p.expect_keyword(KW_NULL));
    TRY_VOID(p.expect_contextual_keyword(KW_INPUT));
    return std::optional(O{O::NullBehavior{NullInputBehavior::ReturnsNullOnNull, p.finish_meta(start)}});
  }
  // An empty result is a success, and the loops that call this take it as the end of the options.
  return std::optional<FunctionOption>();
}

Result<std::optional<FunctionBody>> parse_return_body(Parser& p) {
  // Taken before RETURN is eaten, so the body's span includes the keyword and not just the
  // expression.
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_RETURN))) return std::optional<FunctionBody>();
  Expr value = TRY(parse_unrestricted_expr(p));
  return std::optional(FunctionBody{FunctionBody::Return{box<Expr>(p.arena(), value), p.finish_meta(start)}});
}

// Call this after the last clause has been read, because finish_meta closes the span there. The
// meta has to be set before the record is boxed.
Statement finish_create_function(Parser& p, Span lead, CreateFunction record) {
  record.meta = p.finish_meta(lead);
  Meta statement{record.meta.span, p.next_node_id()};
  return Statement{Statement::CreateFunction{box<CreateFunction>(p.arena(), record), statement}};
}

namespace {

// The lenient option loop: the core options, then any characteristic.
Result<std::optional<FunctionOption>> parse_function_option(Parser& p) {
  // LANGUAGE is taken here, before the characteristics are tried; both paths read the name with
  // parse_routine_language_name, so the result is the same.
  std::optional<FunctionOption> option = TRY(parse_function_core_option(p, &parse_routine_language_name));
  if (option) return option;
  return parse_routine_characteristic(p, true);
}

}  // namespace

// The clauses are read in fixed order, but the options may come in any order among themselves. The
// loop does not check for repeats: `STRICT STRICT` gives two entries.
Result<Statement> parse_create_function(Parser& p, Span lead, bool or_replace, OptBox<Definer> definer) {
  CreateFunction f{};
  f.or_replace = or_replace;
  f.definer = definer;
  f.if_not_exists = TRY(parse_if_not_exists(p));
  f.name = TRY(parse_object_name(p));
  f.params = TRY(parse_function_params(p));
  f.returns = TRY(parse_returns_type(p, &parse_return_type_lenient));
  ListBuilder<FunctionOption, 4> options(p.arena());
  while (std::optional<FunctionOption> option = TRY(parse_function_option(p))) options.push(*option);
  f.options = options.finish();
  // The body may be empty. With `AS 'text'` the definition is stored among the options, and
  // nothing is left to read here.
  f.body = TRY(parse_function_body(p));
  return finish_create_function(p, lead, f);
}

// RETURN is tried first, then a compound statement. When neither starts here the result is an
// empty box, not an error.
Result<OptBox<FunctionBody>> parse_function_body(Parser& p) {
  Span body_start = TRY(p.current_span());
  if (std::optional<FunctionBody> body = TRY(parse_return_body(p))) return box<FunctionBody>(p.arena(), *body);
  if (!TRY(peek_is_compound_statement_start(p))) return OptBox<FunctionBody>();
  Statement block = TRY(parse_stored_function_body(p, true));
  FunctionBody b{FunctionBody::Block{box<Statement>(p.arena(), block), p.finish_meta(body_start)}};
  return box<FunctionBody>(p.arena(), b);
}

// Each branch eats its first word only when it matches, so trying them in turn is free of side
// effects until one commits. The caller's flag decides whether NOT and DETERMINISTIC are looked
// at; when it is false they stay unread and end the list.
Result<std::optional<FunctionOption>> parse_routine_characteristic(Parser& p, bool allow_deterministic) {
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_LANGUAGE))) {
    LanguageName name = TRY(parse_routine_language_name(p));
    return std::optional(O{O::Language{name, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_COMMENT))) {
    std::optional<Literal> comment = TRY(p.eat_string_literal());
    if (!comment) return Fail(p.error_expected(expect::ROUTINE_COMMENT_STRING_LITERAL));
    return std::optional(O{O::Comment{*comment, p.finish_meta(start)}});
  }
  if (allow_deterministic) {
    if (TRY(p.eat_contextual_keyword(KW_NOT))) {
      TRY_VOID(p.expect_contextual_keyword(KW_DETERMINISTIC));
      return std::optional(O{O::Deterministic{true, p.finish_meta(start)}});
    }
    if (TRY(p.eat_contextual_keyword(KW_DETERMINISTIC))) {
      return std::optional(O{O::Deterministic{false, p.finish_meta(start)}});
    }
  }
  // Can safely come before the SQL branch: data access clauses start with CONTAINS, NO, READS or
  // MODIFIES, and SQL is their second word.
  if (std::optional<SqlDataAccess> access = TRY(parse_sql_data_access(p))) {
    return std::optional(O{O::DataAccess{*access, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_SQL))) {
    TRY_VOID(p.expect_contextual_keyword(KW_SECURITY));
    // Holds for `SQL SECURITY DEFINER`. Any other word must be INVOKER, so leaving the word out is
    // an error, not a default.
    SqlSecurity context = SqlSecurity::Definer;
    if (!TRY(p.eat_contextual_keyword(KW_DEFINER))) {
      TRY_VOID(p.expect_contextual_keyword(KW_INVOKER));
      context = SqlSecurity::Invoker;
    }
    return std::optional(O{O::SqlSecurity{context, p.finish_meta(start)}});
  }
  return std::optional<FunctionOption>();
}

// Stops at the first word that starts no characteristic, so the list can be empty. An error inside
// a characteristic is passed on and the collected entries are dropped.
Result<List<FunctionOption>> parse_routine_characteristics(Parser& p, bool allow_deterministic) {
  ListBuilder<FunctionOption, 4> options(p.arena());
  while (std::optional<FunctionOption> option = TRY(parse_routine_characteristic(p, allow_deterministic))) {
    options.push(*option);
  }
  return options.finish();
}

Result<std::optional<SqlDataAccess>> parse_sql_data_access(Parser& p) {
  // One row per clause, chosen by its first word; the second column says whether DATA must follow
  // SQL. `READS SQL DATA` matches the third row and needs all three words, while `NO SQL` is
  // complete after two.
  struct Row {
    SpelledWord first;
    bool data;
    SqlDataAccess access;
  };
  static constexpr Row ROWS[] = {{KW_CONTAINS, false, SqlDataAccess::ContainsSql},
                                 {KW_NO, false, SqlDataAccess::NoSql},
                                 {KW_READS, true, SqlDataAccess::ReadsSqlData},
                                 {KW_MODIFIES, true, SqlDataAccess::ModifiesSqlData}};
  for (const Row& row : ROWS) {
    if (!TRY(p.eat_contextual_keyword(row.first))) continue;
    TRY_VOID(p.expect_contextual_keyword(KW_SQL));
    if (row.data) TRY_VOID(p.expect_contextual_keyword(KW_DATA));
    return std::optional(row.access);
  }
  return std::optional<SqlDataAccess>();
}

// The string is dereferenced without a test because the peek has just seen one. Any other token
// goes to the identifier reader, which applies the refused set. A name is a single token, so the
// span at the start is used as it is.
Result<LanguageName> parse_language_name_with(Parser& p, const KeywordSet& refused) {
  Span start = TRY(p.current_span());
  if (TRY(p.peek_is_plain_string())) {
    std::optional<Literal> value = TRY(p.eat_string_literal());
    return LanguageName{LanguageName::String{*value, Meta{start, p.next_node_id()}}};
  }
  Ident word = TRY(parse_identifier(p, refused, expect::ROUTINE_LANGUAGE_NAME));
  return LanguageName{LanguageName::Word{word, Meta{start, p.next_node_id()}}};
}

Result<LanguageName> parse_routine_language_name(Parser& p) {
  // The empty set refuses no keyword as a language name, whereas the stricter form passes the
  // dialect's reserved identifiers.
  static constexpr KeywordSet NOTHING_REFUSED{};
  return parse_language_name_with(p, NOTHING_REFUSED);
}

Result<Statement> parse_stored_function_body(Parser& p, bool in_function) {
  // The guard must be a named local, so that the flag holds during the whole body parse. CREATE
  // PROCEDURE and the stored trigger pass false here.
  FlagScope allow_return(p.return_allowed, in_function);
  return parse_routine_body(p);
}

}  // namespace korvel
