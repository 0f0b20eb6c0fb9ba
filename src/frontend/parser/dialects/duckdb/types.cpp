// duckdb's own pieces of the shared type grammar: ENUM ( 'label', ... ) beside
// the parenthesised composite types, and type modifiers that may be strings.
#include "frontend/parser/dialects/duckdb/duckdb.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/types/composite.h"

namespace korvel {

Result<std::optional<DataType>> parse_type_name_duckdb(Parser& p, Span start) {
  using R = std::optional<DataType>;
  // ENUM commits at once: no other type starts with the word.
  if (TRY(p.eat_contextual_keyword(KW_ENUM))) {
    List<Literal> labels = TRY(parse_enum_value_list(p));
    return R(DataType{DataType::Enum{labels, std::nullopt, p.finish_meta(start)}});
  }
  return parse_parenthesized_composite_type(p, start);
}

Result<Literal> parse_type_modifier_duckdb(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::String) return parse_user_type_modifier(p);
  TRY(p.bump_peeked());
  return Literal{LiteralKind{LiteralKind::String{}}, Meta{t.span, p.next_node_id()}};
}

}  // namespace korvel
