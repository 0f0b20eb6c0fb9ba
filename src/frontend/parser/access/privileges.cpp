// The privilege list of GRANT and REVOKE, its conversion into privileges or
// role names, and the privilege object after ON.
#include <array>
#include <utility>

#include "frontend/parser/access/access.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"

namespace korvel {

namespace {

constexpr std::array<std::pair<std::string_view, PrivilegeKind>, 14> KNOWN_PRIVILEGES{{
    {"select", PrivilegeKind::Select},
    {"insert", PrivilegeKind::Insert},
    {"update", PrivilegeKind::Update},
    {"delete", PrivilegeKind::Delete},
    {"truncate", PrivilegeKind::Truncate},
    {"references", PrivilegeKind::References},
    {"trigger", PrivilegeKind::Trigger},
    {"usage", PrivilegeKind::Usage},
    {"execute", PrivilegeKind::Execute},
    {"create", PrivilegeKind::Create},
    {"connect", PrivilegeKind::Connect},
    {"temporary", PrivilegeKind::Temporary},
    {"temp", PrivilegeKind::Temp},
    {"maintain", PrivilegeKind::Maintain},
}};

constexpr std::array<std::pair<std::string_view, GrantObjectKind>, 7> OBJECT_KINDS{{
    {"sequence", GrantObjectKind::Sequence},
    {"database", GrantObjectKind::Database},
    {"schema", GrantObjectKind::Schema},
    {"domain", GrantObjectKind::Domain},
    {"type", GrantObjectKind::Type},
    {"language", GrantObjectKind::Language},
    {"tablespace", GrantObjectKind::Tablespace},
}};

constexpr std::array<std::pair<std::string_view, SchemaObjectKind>, 5> SCHEMA_OBJECT_KINDS{{
    {"tables", SchemaObjectKind::Tables},
    {"sequences", SchemaObjectKind::Sequences},
    {"functions", SchemaObjectKind::Functions},
    {"procedures", SchemaObjectKind::Procedures},
    {"routines", SchemaObjectKind::Routines},
}};

constexpr std::array<std::pair<std::string_view, RoutineKind>, 3> ROUTINE_KINDS{{
    {"function", RoutineKind::Function},
    {"procedure", RoutineKind::Procedure},
    {"routine", RoutineKind::Routine},
}};

// The value of the first word of `table` that is the current token, consumed.
template <class T, size_t N>
Result<std::optional<T>> eat_word_of(Parser& p, const std::array<std::pair<std::string_view, T>, N>& table) {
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

Result<PrivilegeItem> parse_privilege_item(Parser& p) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  std::optional<PrivilegeKind> kind;
  std::optional<Ident> word;
  for (const auto& [text, known] : KNOWN_PRIVILEGES) {
    if (!p.token_text_eq_ignore_case(t, text)) continue;
    TRY(p.bump_peeked());
    kind = known;
    word = Ident{p.intern_token(t), QuoteStyle::None, Meta{t.span, p.next_node_id()}};
    break;
  }
  if (!word) word = TRY(parse_name_part(p));
  List<Ident> columns;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    columns = TRY(comma_list(p, parse_name_part));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PRIVILEGE_COLUMN_LIST));
  }
  return PrivilegeItem{columns, p.finish_meta(start), *word, kind};
}

Result<RoutineSignature> parse_routine_signature(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_object_name(p));
  OptList<DataType> arg_types;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    ListBuilder<DataType, 4> types(p.arena());
    if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) {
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
  if (!TRY(p.eat_contextual_keyword("foreign"))) return std::optional<GrantObjectKind>();
  if (TRY(p.eat_contextual_keyword("data"))) {
    TRY_VOID(p.expect_contextual_keyword("wrapper"));
    return GrantObjectKind::ForeignDataWrapper;
  }
  TRY_VOID(p.expect_contextual_keyword("server"));
  return GrantObjectKind::ForeignServer;
}

}  // namespace

Result<List<PrivilegeItem>> parse_privilege_items(Parser& p) { return comma_list(p, parse_privilege_item); }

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

Result<List<Ident>> role_names_from_items(Parser& p, List<PrivilegeItem> items) {
  ListBuilder<Ident, 4> roles(p.arena());
  for (const PrivilegeItem& item : items) {
    if (item.columns.size() != 0) return Fail(p.error_expected(expect::ROLE_NAME_WITHOUT_COLUMN_LIST));
    roles.push(item.word);
  }
  return roles.finish();
}

Result<GrantObject> parse_grant_object(Parser& p) {
  TRY_VOID(p.expect_contextual_keyword("on"));
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword("all"))) {
    std::optional<SchemaObjectKind> kind = TRY(eat_word_of(p, SCHEMA_OBJECT_KINDS));
    if (!kind) return Fail(p.error_expected(expect::TABLES_SEQUENCES_FUNCTIONS_PROCEDURES_OR_ROUTINES));
    TRY_VOID(p.expect_contextual_keyword("in"));
    TRY_VOID(p.expect_contextual_keyword("schema"));
    List<ObjectName> schemas = TRY(comma_list(p, parse_grant_name));
    return GrantObject{GrantObject::AllInSchema{*kind, schemas, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword("table"))) {
    List<ObjectName> names = TRY(comma_list(p, parse_grant_name));
    return GrantObject{GrantObject::Table{true, names, p.finish_meta(start)}};
  }
  if (std::optional<GrantObjectKind> kind = TRY(parse_optional_grant_object_kind(p))) {
    List<ObjectName> names = TRY(comma_list(p, parse_grant_name));
    return GrantObject{GrantObject::Named{*kind, names, p.finish_meta(start)}};
  }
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
