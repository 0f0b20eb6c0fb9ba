// The privilege list of GRANT and REVOKE, its conversion into privileges or
// role names, and the privilege object after ON.
#include <array>
#include <utility>

#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/access.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"

namespace korvel {

namespace {

// The table is searched in order and the first match wins. TEMPORARY and TEMP map to two separate
// kinds, so the spelling the user wrote survives into the tree.
constexpr std::array<std::pair<SpelledWord, PrivilegeKind>, 14> KNOWN_PRIVILEGES{{
    {KW_SELECT, PrivilegeKind::Select},
    {KW_INSERT, PrivilegeKind::Insert},
    {KW_UPDATE, PrivilegeKind::Update},
    {KW_DELETE, PrivilegeKind::Delete},
    {KW_TRUNCATE, PrivilegeKind::Truncate},
    {KW_REFERENCES, PrivilegeKind::References},
    {KW_TRIGGER, PrivilegeKind::Trigger},
    {KW_USAGE, PrivilegeKind::Usage},
    {KW_EXECUTE, PrivilegeKind::Execute},
    {KW_CREATE, PrivilegeKind::Create},
    {KW_CONNECT, PrivilegeKind::Connect},
    {KW_TEMPORARY, PrivilegeKind::Temporary},
    {KW_TEMP, PrivilegeKind::Temp},
    {SpelledWord("maintain"), PrivilegeKind::Maintain},
}};

constexpr std::array<std::pair<SpelledWord, GrantObjectKind>, 7> OBJECT_KINDS{{
    {KW_SEQUENCE, GrantObjectKind::Sequence},
    {KW_DATABASE, GrantObjectKind::Database},
    {KW_SCHEMA, GrantObjectKind::Schema},
    {KW_DOMAIN, GrantObjectKind::Domain},
    {KW_TYPE, GrantObjectKind::Type},
    {KW_LANGUAGE, GrantObjectKind::Language},
    {KW_TABLESPACE, GrantObjectKind::Tablespace},
}};

constexpr std::array<std::pair<SpelledWord, SchemaObjectKind>, 5> SCHEMA_OBJECT_KINDS{{
    {KW_TABLES, SchemaObjectKind::Tables},
    {KW_SEQUENCES, SchemaObjectKind::Sequences},
    {KW_FUNCTIONS, SchemaObjectKind::Functions},
    {KW_PROCEDURES, SchemaObjectKind::Procedures},
    {KW_ROUTINES, SchemaObjectKind::Routines},
}};

constexpr std::array<std::pair<SpelledWord, RoutineKind>, 3> ROUTINE_KINDS{{
    {KW_FUNCTION, RoutineKind::Function},
    {KW_PROCEDURE, RoutineKind::Procedure},
    {KW_ROUTINE, RoutineKind::Routine},
}};

// The value of the first word of `table` that is the current token, consumed.
template <class T, size_t N>
Result<std::optional<T>> eat_word_of(Parser& p, const std::array<std::pair<SpelledWord, T>, N>& table) {
  // A miss consumes nothing, so a caller can try another table or clause on the same token. An
  // empty result means that no word matched and is not an error.
  for (const auto& [word, value] : table) {
    if (TRY(p.eat_contextual_keyword(word))) return value;
  }
  return std::optional<T>();
}

Result<Ident> parse_name_part(Parser& p) {
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

Result<ObjectName> parse_grant_name(Parser& p) {
  return parse_qualified_name(p, p.features().reserved_identifiers);
}

// Reads one entry without deciding whether it is a privilege or a role name, since the two look
// alike at this point. The word is set in every returned item, while the kind is set only for a
// word of KNOWN_PRIVILEGES. The choice is made later, when the items go to privileges_from_items
// or role_names_from_items.
Result<PrivilegeItem> parse_privilege_item(Parser& p) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  std::optional<PrivilegeKind> kind;
  std::optional<Ident> word;
  // The table is tried before the name reader, so a listed word such as SELECT is accepted here
  // even if the reserved set would refuse it as an identifier.
  for (const auto& [text, known] : KNOWN_PRIVILEGES) {
    if (!p.token_text_eq_ignore_case(t, text)) continue;
    TRY(p.bump_peeked());
    kind = known;
    word = keyword_ident(p, t);
    break;
  }
  if (!word) word = TRY(parse_name_part(p));
  List<Ident> columns;
  // A column list is accepted after any word, even one that turns out to be a role name;
  // role_names_from_items rejects that case later.
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    columns = TRY(comma_list(p, parse_name_part));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PRIVILEGE_COLUMN_LIST));
  }
  return PrivilegeItem{columns, p.finish_meta(start), *word, kind};
}

// A missing argument list and an empty one stay distinct: `f` leaves arg_types unset, `f()` sets
// it to an empty list, and `f(int, text)` sets it to two types.
Result<RoutineSignature> parse_routine_signature(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_object_name(p));
  OptList<DataType> arg_types;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    ListBuilder<DataType, 4> types(p.arena());
    if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) {
      // The first type is read outside the loop, so a type has to follow each comma.
      types.push(TRY(p.g.types.parse(p)));
      while (TRY(p.eat_punct(PunctuationKind::Comma))) types.push(TRY(p.g.types.parse(p)));
    }
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ROUTINE_ARGUMENT_LIST));
    arg_types = types.finish();
  }
  return RoutineSignature{name, arg_types, p.finish_meta(start)};
}

Result<std::optional<GrantObjectKind>> parse_optional_grant_object_kind(Parser& p) {
  if (std::optional<GrantObjectKind> kind = TRY(eat_word_of(p, OBJECT_KINDS))) return kind;
  // Once FOREIGN is consumed the empty result is no longer possible: either DATA WRAPPER or SERVER
  // must follow, or the parse fails.
  if (!TRY(p.eat_contextual_keyword(KW_FOREIGN))) return std::optional<GrantObjectKind>();
  if (TRY(p.eat_contextual_keyword(KW_DATA))) {
    TRY_VOID(p.expect_contextual_keyword(KW_WRAPPER));
    return GrantObjectKind::ForeignDataWrapper;
  }
  TRY_VOID(p.expect_contextual_keyword(KW_SERVER));
  return GrantObjectKind::ForeignServer;
}

}  // namespace

Result<List<PrivilegeItem>> parse_privilege_items(Parser& p) { return comma_list(p, parse_privilege_item); }

// The kind alone selects the form. `SELECT, foo(a)` becomes a Known Select without columns and an
// Other that keeps the word foo with column a. The caller passes the start, so the list's meta can
// reach back to where the first item began.
Privileges privileges_from_items(Parser& p, List<PrivilegeItem> items, Span start) {
  ListBuilder<Privilege, 4> privileges(p.arena());
  for (const PrivilegeItem& item : items) {
    if (item.kind) {
      privileges.push(Privilege{Privilege::Known{*item.kind, item.columns, item.meta}});
    } else {
      privileges.push(Privilege{Privilege::Other{item.word, item.columns, item.meta}});
    }
  }
  return Privileges{Privileges::List{privileges.finish(), p.finish_meta(start)}};
}

// The kind is ignored here, so a word that matched the privilege table, such as CONNECT, still
// becomes a role name through its stored word.
Result<List<Ident>> role_names_from_items(Parser& p, List<PrivilegeItem> items) {
  ListBuilder<Ident, 4> roles(p.arena());
  for (const PrivilegeItem& item : items) {
    if (item.columns.size() != 0) return Fail(p.error_expected(expect::ROLE_NAME_WITHOUT_COLUMN_LIST));
    roles.push(item.word);
  }
  return roles.finish();
}

Result<GrantObject> parse_grant_object(Parser& p) {
  TRY_VOID(p.expect_contextual_keyword(KW_ON));
  // Taken after ON, so the object's span leaves that word out.
  Span start = TRY(p.current_span());
  // ALL commits to the schema-wide form, as in `ALL TABLES IN SCHEMA a, b`; another word after it
  // is an error and is not retried as a table name.
  if (TRY(p.eat_contextual_keyword(KW_ALL))) {
    std::optional<SchemaObjectKind> kind = TRY(eat_word_of(p, SCHEMA_OBJECT_KINDS));
    if (!kind) return Fail(p.error_expected(expect::TABLES_SEQUENCES_FUNCTIONS_PROCEDURES_OR_ROUTINES));
    TRY_VOID(p.expect_contextual_keyword(KW_IN));
    TRY_VOID(p.expect_contextual_keyword(KW_SCHEMA));
    List<ObjectName> schemas = TRY(comma_list(p, parse_grant_name));
    return GrantObject{GrantObject::AllInSchema{*kind, schemas, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_TABLE))) {
    List<ObjectName> names = TRY(comma_list(p, parse_grant_name));
    // The flag records that TABLE was written. The fallback at the end builds the same node with
    // false for a bare list of names.
    return GrantObject{GrantObject::Table{true, names, p.finish_meta(start)}};
  }
  if (std::optional<GrantObjectKind> kind = TRY(parse_optional_grant_object_kind(p))) {
    List<ObjectName> names = TRY(comma_list(p, parse_grant_name));
    return GrantObject{GrantObject::Named{*kind, names, p.finish_meta(start)}};
  }
  // Routines take signatures instead of plain names, because an argument list may follow each one.
  if (std::optional<RoutineKind> kind = TRY(parse_optional_routine_kind(p))) {
    List<RoutineSignature> routines = TRY(parse_routine_signature_list(p));
    return GrantObject{GrantObject::Routines{*kind, routines, p.finish_meta(start)}};
  }
  List<ObjectName> names = TRY(comma_list(p, parse_grant_name));
  return GrantObject{GrantObject::Table{false, names, p.finish_meta(start)}};
}

Result<std::optional<RoutineKind>> parse_optional_routine_kind(Parser& p) { return eat_word_of(p, ROUTINE_KINDS); }

Result<List<RoutineSignature>> parse_routine_signature_list(Parser& p) {
  return comma_list(p, parse_routine_signature);
}

}  // namespace korvel
