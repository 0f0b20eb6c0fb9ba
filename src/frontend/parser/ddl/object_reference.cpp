// Objects named by kind and identity: the member objects of ALTER EXTENSION
// ADD / DROP (routines with their argument types, aggregates, operators and
// operator classes, casts, types, transforms and the plainly named kinds)
// and the argument types of a routine named as an object.
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/types/types.h"

namespace korvel {

namespace {

using R = ObjectReference;
using K = NamedObjectKind;

// One word after a first one, required.
Result<K> then(Parser& p, SpelledWord word, K kind) {
  // Returning the kind as a Result lets a two-word kind be written as a single return: the second
  // word is checked, and then the given kind is the answer.
  TRY_VOID(p.expect_contextual_keyword(word));
  return kind;
}

// Each test eats its word on a match, so a word that opens several kinds commits to them. After
// FOREIGN, TEXT, ACCESS or EVENT, a wrong next word is an error and the later tests are not
// reached.
Result<K> parse_named_object_kind(Parser& p) {
  auto eat = [&p](SpelledWord w) { return p.eat_contextual_keyword(w); };
  if (TRY(eat(KW_TABLE))) return K::Table;
  if (TRY(eat(KW_SEQUENCE))) return K::Sequence;
  if (TRY(eat(KW_MATERIALIZED))) return then(p, KW_VIEW, K::MaterializedView);
  if (TRY(eat(KW_VIEW))) return K::View;
  if (TRY(eat(KW_INDEX))) return K::Index;
  if (TRY(eat(KW_FOREIGN))) {
    if (TRY(eat(KW_TABLE))) return K::ForeignTable;
    // FOREIGN has two continuations: TABLE was tried above, so DATA WRAPPER is the only one left.
    TRY_VOID(p.expect_contextual_keyword(KW_DATA));
    return then(p, KW_WRAPPER, K::ForeignDataWrapper);
  }
  if (TRY(eat(KW_COLLATION))) return K::Collation;
  if (TRY(eat(KW_CONVERSION))) return K::Conversion;
  if (TRY(eat(KW_STATISTICS))) return K::Statistics;
  if (TRY(eat(KW_TEXT))) {
    TRY_VOID(p.expect_contextual_keyword(KW_SEARCH));
    if (TRY(eat(KW_PARSER))) return K::TextSearchParser;
    if (TRY(eat(KW_DICTIONARY))) return K::TextSearchDictionary;
    if (TRY(eat(KW_TEMPLATE))) return K::TextSearchTemplate;
    // The last of the four is required instead of tried, so an unknown word after TEXT SEARCH is
    // reported as a missing CONFIGURATION.
    return then(p, KW_CONFIGURATION, K::TextSearchConfiguration);
  }
  if (TRY(eat(KW_ACCESS))) return then(p, KW_METHOD, K::AccessMethod);
  if (TRY(eat(KW_EVENT))) return then(p, KW_TRIGGER, K::EventTrigger);
  if (TRY(eat(KW_EXTENSION))) return K::Extension;
  // PROCEDURAL LANGUAGE and plain LANGUAGE give the same kind; the extra word is not recorded.
  if (TRY(eat(KW_PROCEDURAL))) return then(p, KW_LANGUAGE, K::Language);
  if (TRY(eat(KW_LANGUAGE))) return K::Language;
  if (TRY(eat(KW_PUBLICATION))) return K::Publication;
  if (TRY(eat(KW_SCHEMA))) return K::Schema;
  if (TRY(eat(KW_SERVER))) return K::Server;
  if (TRY(eat(KW_DATABASE))) return K::Database;
  if (TRY(eat(KW_ROLE))) return K::Role;
  if (TRY(eat(KW_TABLESPACE))) return K::Tablespace;
  return Fail(p.error_expected(expect::OBJECT_KIND_AFTER_ADD_DROP));
}

Result<List<DataType>> parse_data_type_list(Parser& p) { return comma_list(p, parse_data_type); }

// AGGREGATE name ( * | [types] [ORDER BY types] )
Result<ObjectReference> parse_aggregate_reference(Parser& p, Span start) {
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // Marks the opening parenthesis, because the argument node has its own Meta apart from that of
  // the whole reference. Both branches finish that Meta before `)` is read.
  Span args_start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_IN_AGGREGATE_SIGNATURE));
  AggregateArgs args;
  if (TRY(p.eat_op(OperatorKind::Star))) {
    args = AggregateArgs{AggregateArgs::Star{p.finish_meta(args_start)}};
  } else {
    List<DataType> direct;
    // When ORDER comes first there are no direct types, so `(ORDER BY text)` leaves `direct`
    // empty. `(integer ORDER BY text)` gives integer as the direct type and text in `order_by`.
    if (!TRY(p.peek_is_contextual_keyword(KW_ORDER))) direct = TRY(parse_data_type_list(p));
    // Remains unset when no ORDER BY is written.
    OptList<DataType> order_by;
    if (TRY(p.eat_contextual_keyword(KW_ORDER))) {
      TRY_VOID(p.expect_contextual_keyword(KW_BY));
      order_by = TRY(parse_data_type_list(p));
    }
    args = AggregateArgs{AggregateArgs::Types{direct, order_by, p.finish_meta(args_start)}};
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_AGGREGATE_SIGNATURE));
  return R{R::Aggregate{name, args, p.finish_meta(start)}};
}

// NONE, or a data type.
Result<std::optional<DataType>> parse_operator_operand_type(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_NONE))) return std::optional<DataType>();
  return std::optional<DataType>(TRY(parse_data_type(p)));
}

// Both operand positions must be written, with NONE for an absent one: `(NONE, integer)` gives an
// empty left and integer on the right.
Result<OperatorArgs> parse_operator_args(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_IN_OPERATOR_SIGNATURE));
  std::optional<DataType> left = TRY(parse_operator_operand_type(p));
  TRY_VOID(p.expect_punct(PunctuationKind::Comma, expect::COMMA_IN_OPERATOR_SIGNATURE));
  std::optional<DataType> right = TRY(parse_operator_operand_type(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_OPERATOR_SIGNATURE));
  // Checked once the signature has been read to its end, so `(NONE, NONE)` is well formed up to
  // the `)` and is refused only here.
  if (!left && !right) return Fail(p.error_expected(expect::AT_LEAST_ONE_OPERAND_TYPE));
  return OperatorArgs{left, right, p.finish_meta(start)};
}

// An identifier followed by `.`: a part of the operator's schema.
Result<bool> peek_is_schema_part(Parser& p) {
  Token t = TRY(p.peek());
  bool word = t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent ||
              (t.kind == TokenKind::Keyword && !p.features().reserved_identifiers.contains(t.keyword));
  // Keywords outside the reserved set count as name parts. The second token is looked at only when
  // the first can be a name, and neither is consumed.
  return word && TRY(p.peek_nth(1)).is_punctuation(PunctuationKind::Dot);
}

// OPERATOR CLASS | FAMILY name USING method, or OPERATOR [schema.]op (left, right)
Result<ObjectReference> parse_operator_reference(Parser& p, Span start) {
  if (TRY(p.peek_is_contextual_keyword(KW_CLASS)) || TRY(p.peek_is_contextual_keyword(KW_FAMILY))) {
    // The token is kept before it is consumed because its text is what tells FAMILY from CLASS two
    // lines below.
    Token word = TRY(p.peek());
    TRY(p.bump_peeked());
    bool family = p.token_text_eq_ignore_case(word, KW_FAMILY);
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    TRY_VOID(p.expect_contextual_keyword(KW_USING));
    Ident method = TRY(parse_identifier_item(p));
    return R{R::OperatorClass{family, name, method, p.finish_meta(start)}};
  }
  ListBuilder<Ident, 2> schema(p.arena());
  // For `s.+ (integer, integer)` one pass pushes s and drops its dot; `+` is not a name, so the
  // loop ends and the operator is read. Without a schema the loop does not run and the name stays
  // empty.
  while (TRY(peek_is_schema_part(p))) {
    schema.push(TRY(parse_identifier_item(p)));
    // Discards the dot without a check, since the loop condition has already seen it right behind
    // the identifier.
    TRY(p.bump_peeked());
  }
  Symbol op = TRY(parse_qualified_operator(p));
  OperatorArgs args = TRY(parse_operator_args(p));
  return R{R::Operator{ObjectName{NameParts::from(schema)}, op, args, p.finish_meta(start)}};
}

// CAST ( type AS type )
Result<ObjectReference> parse_cast_reference(Parser& p, Span start) {
  // CAST itself was eaten by parse_object_reference, which passes its position as `start`; the
  // same holds for the aggregate and operator routines.
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_CAST));
  DataType from = TRY(parse_data_type(p));
  TRY_VOID(p.expect_contextual_keyword(KW_AS));
  DataType to = TRY(parse_data_type(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_CAST_SIGNATURE));
  return R{R::Cast{from, to, p.finish_meta(start)}};
}

}  // namespace

// Callers eat the kind word first and pass its position and value, as parse_object_reference and
// parse_depends_object do.
Result<ObjectReference> parse_routine_reference(Parser& p, Span start, RoutineKind kind) {
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  OptList<DataType> arg_types = TRY(parse_routine_arg_types(p));
  // The signature and the reference share one id and one span.
  Meta meta = p.finish_meta(start);
  return R{R::Routine{kind, RoutineSignature{name, arg_types, meta}, meta}};
}

// On an empty result nothing has been consumed, and both callers depend on that to go on testing
// the same word for other kinds.
Result<std::optional<RoutineKind>> eat_routine_kind_word(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_FUNCTION))) return std::optional(RoutineKind::Function);
  if (TRY(p.eat_contextual_keyword(KW_PROCEDURE))) return std::optional(RoutineKind::Procedure);
  if (TRY(p.eat_contextual_keyword(KW_ROUTINE))) return std::optional(RoutineKind::Routine);
  return std::optional<RoutineKind>();
}

// Tries the kinds with a syntax of their own first and leaves the rest to parse_named_object_kind,
// which also raises the error for an unknown word. `start` is taken before any word is eaten, so
// every reference begins at its kind word.
Result<ObjectReference> parse_object_reference(Parser& p) {
  auto eat = [&p](SpelledWord w) { return p.eat_contextual_keyword(w); };
  Span start = TRY(p.current_span());
  if (std::optional<RoutineKind> kind = TRY(eat_routine_kind_word(p))) return parse_routine_reference(p, start, *kind);
  if (TRY(eat(KW_AGGREGATE))) return parse_aggregate_reference(p, start);
  if (TRY(eat(KW_OPERATOR))) return parse_operator_reference(p, start);
  if (TRY(eat(KW_CAST))) return parse_cast_reference(p, start);
  if (TRY(p.peek_is_contextual_keyword(KW_DOMAIN)) || TRY(p.peek_is_contextual_keyword(KW_TYPE))) {
    bool domain = TRY(eat(KW_DOMAIN));
    // The condition above allows only DOMAIN or TYPE, so if DOMAIN was not eaten, the waiting
    // token is TYPE and can be dropped unchecked.
    if (!domain) TRY(p.bump_peeked());
    // The name is parsed as a data type, not as a qualified name, for both words.
    DataType name = TRY(parse_data_type(p));
    return R{R::Type{domain, name, p.finish_meta(start)}};
  }
  if (TRY(eat(KW_TRANSFORM))) {
    TRY_VOID(p.expect_contextual_keyword(KW_FOR));
    DataType type_name = TRY(parse_data_type(p));
    TRY_VOID(p.expect_contextual_keyword(KW_LANGUAGE));
    Ident language = TRY(parse_identifier_item(p));
    return R{R::Transform{type_name, language, p.finish_meta(start)}};
  }
  K kind = TRY(parse_named_object_kind(p));
  ObjectName name;
  // This comparison depends on the declaration order of NamedObjectKind: kinds up to and including
  // TextSearchConfiguration take a qualified name, later ones a single identifier. A kind added to
  // the enum has to be placed on the side that fits its names.
  if (kind <= K::TextSearchConfiguration) {
    name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  } else {
    // Reads one part only, so a dot after it stays unread.
    Ident part = TRY(parse_identifier_item(p));
    name = ObjectName{NameParts::one(part)};
  }
  return R{R::Named{kind, name, p.finish_meta(start)}};
}

}  // namespace korvel
