// The mysql keyword-led operand: one dispatch by keyword over CASE, CAST,
// CONVERT, EXISTS, EXTRACT, NULLIF, VALUES(...), INTERVAL expr unit, typed
// temporal literals, literal keywords, niladic functions, MATCH ... AGAINST
// and the keyword-syntax string functions; every other keyword is a typed
// string or a name or call. CAST and CONVERT targets are checked against
// the types mysql can cast to.
#include <string>

#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/types/types.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

using namespace expr_support;

namespace {

// The niladic functions mysql's engine reads without parentheses (its
// date-and-time and information functions: CURRENT_DATE, CURRENT_TIME,
// CURRENT_TIMESTAMP, LOCALTIME, LOCALTIMESTAMP, UTC_DATE, UTC_TIME,
// UTC_TIMESTAMP and CURRENT_USER are "synonyms for" their calls). USER,
// SESSION_USER, SYSTEM_USER and CURRENT_ROLE are functions only with `()`,
// and CURRENT_SCHEMA and CURRENT_CATALOG none: bare, each is a column.
bool is_mysql_special_function(KeywordId id) {
  switch (id) {
    case KW_CURRENT_DATE:
    case KW_CURRENT_TIME:
    case KW_CURRENT_TIMESTAMP:
    case KW_CURRENT_USER:
    case KW_LOCALTIME:
    case KW_LOCALTIMESTAMP:
    case KW_UTC_DATE:
    case KW_UTC_TIME:
    case KW_UTC_TIMESTAMP: return true;
    // USER, for example, ends here; the dispatch below then passes it to default_path.
    default: return false;
  }
}

// Target types that are recognised by name when the type parser hands them over as UserDefined. A
// user-defined name missing from this list is refused as a target.
constexpr std::string_view CAST_TYPE_NAMES[] = {
    "year",         "point",        "linestring", "polygon", "multipoint", "multilinestring", "multipolygon",
    "geometrycollection", "geomcollection",
};

bool is_cast_type_name(Parser& p, const DataType::UserDefined& u) {
  // A qualified name such as `db.point`, or a name with modifiers, is not one of these types.
  if (u.name.size() != 1 || !u.modifiers.empty()) return false;
  const Ident& part = u.name.parts.front();
  // Quoting turns the word into an ordinary identifier, so a backquoted point is refused while
  // bare POINT passes.
  if (part.quote != QuoteStyle::None) return false;
  // Compares the word as written in the source, ignoring case.
  std::string_view text = p.source_slice(part.meta.span.start, part.meta.span.end);
  for (std::string_view name : CAST_TYPE_NAMES) {
    if (ascii_iequals(text, name)) return true;
  }
  return false;
}

// Decides by the parsed type's alternative and, where several spellings share one alternative, by
// the spelling kept in it. An alternative without a branch falls to the last else and is refused,
// so a newly added DataType is no cast target until it gets a branch here.
bool is_cast_target(Parser& p, const DataType& ty) {
  return std::visit(
      [&](const auto& v) -> bool {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, DataType::Decimal>) {
          return v.spelling == DecimalSpelling::Decimal || v.spelling == DecimalSpelling::Dec;
        } else if constexpr (std::is_same_v<V, DataType::Float> || std::is_same_v<V, DataType::Real> ||
                             std::is_same_v<V, DataType::Double> || std::is_same_v<V, DataType::Json> ||
                             std::is_same_v<V, DataType::Date>) {
          return true;
        } else if constexpr (std::is_same_v<V, DataType::Character>) {
          switch (v.spelling) {
            case CharacterSpelling::Char: case CharacterSpelling::Character: case CharacterSpelling::Nchar:
            case CharacterSpelling::NationalChar: case CharacterSpelling::NationalCharacter: return true;
            default: return false;
          }
        } else if constexpr (std::is_same_v<V, DataType::Binary>) {
          return v.spelling == BinarySpelling::Binary;
        } else if constexpr (std::is_same_v<V, DataType::Time>) {
          // TIME passes when no time zone clause was written; either zone form makes it a
          // different type and is refused.
          return v.time_zone == TimeZoneSpec::Unspecified;
        } else if constexpr (std::is_same_v<V, DataType::Timestamp>) {
          // DATETIME and TIMESTAMP share this alternative, and DATETIME alone is accepted.
          return v.spelling == TimestampSpelling::Datetime;
        } else if constexpr (std::is_same_v<V, DataType::NumericModifier>) {
          // The modifier must stand by itself, with no element type attached.
          return v.element.get() == nullptr;
        } else if constexpr (std::is_same_v<V, DataType::UserDefined>) {
          return is_cast_type_name(p, v);
        } else {
          return false;
        }
      },
      ty.v);
}

// The target type of CAST or CONVERT, read and checked; `start` is the span
// of its first token.
Result<DataType> parse_cast_target(Parser& p) {
  // Taken before the type is parsed, because a refusal is reported after the tokens are consumed.
  Span start = TRY(p.current_span());
  DataType ty = TRY(parse_data_type(p));
  if (is_cast_target(p, ty)) return ty;
  // Runs from the first token of the type to the last one consumed, so the error quotes the whole
  // type: in CAST(a AS text) it covers `text`, not the `)` after it.
  Span span = join_spans(start, p.prev_span());
  return Fail(error_at(span.start, span.end, expect::MYSQL_CAST_TARGET,
                       ErrorText::owned(std::string(p.source_slice(span.start, span.end)))));
}

// The typed string is tried first, since the name reading would take the type word as a plain name
// and leave the string behind. An empty optional means there is no typed string here; a real
// failure is returned at once.
Result<Expr> default_path(Parser& p, const Token& t) {
  std::optional<Expr> typed = TRY(peek_typed_string_start_mysql(p));
  if (typed) return std::move(*typed);
  return parse_name_or_call_mysql(p, t);
}

// CAST is committed to as soon as the keyword is seen: without `(` it is an error, whereas CONVERT
// and EXTRACT have a name reading to fall back on.
Result<Expr> cast(Parser& p, const Token& t) {
  TRY(p.bump_peeked());
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_CAST_KEYWORD));
  Expr operand = TRY(parse_expr_unrestricted(p, 0));
  TRY_VOID(p.expect_keyword(KW_AS));
  // The type check runs before the closing parenthesis is looked for, so an unsuitable type is
  // reported ahead of a missing `)`.
  DataType ty = TRY(parse_cast_target(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_CAST));
  Span span = join_spans(t.span, p.prev_span());
  Box<Expr> e = box_expr(p, std::move(operand));
  Box<DataType> dt = box<DataType>(p.arena(), std::move(ty));
  return Expr{Expr::Cast{e, dt, CastSyntax::Call, false, Meta{span, p.next_node_id()}}};
}

// EXTRACT(field FROM source), the `(` right after the keyword; EXTRACT not
// before `(` is a column.
Result<Expr> extract(Parser& p, const Token& t) {
  if (!TRY(next_is_lparen(p))) {
    // The keyword is still unread, so it becomes the first part of the name and `extract.a` is
    // read as a two-part column.
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    Span span = span_of_parts(name, [](const Ident& i) { return i.meta.span; });
    return Expr{Expr::Column{name, Meta{span, p.next_node_id()}}};
  }
  TRY(p.bump_peeked());
  // Compares source offsets: with EXTRACT at 0 to 7, a `(` starting at 7 passes, and one starting
  // at 8, after a space, fails.
  if (TRY(p.current_span()).start != t.span.end) {
    return Fail(p.error_expected(
        expect::EXTRACT_ADJACENT_TO_LPAREN));
  }
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_EXTRACT));
  Ident field = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  TRY_VOID(p.expect_keyword(KW_FROM));
  Expr source = TRY(parse_expr_unrestricted(p, 0));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_EXTRACT_FIELD));
  Span span = join_spans(t.span, p.prev_span());
  Box<Expr> src = box_expr(p, std::move(source));
  // The payload takes its node id before the Expr around it; changing the order of the two calls
  // would change the numbering.
  NodeId payload_id = p.next_node_id();
  Box<ExtractExpr> payload = box<ExtractExpr>(p.arena(), ExtractExpr{field, src, Meta{span, payload_id}});
  return Expr{Expr::Extract{payload, Meta{span, p.next_node_id()}}};
}

// The keyword read as a call name; NULLIF must be a plain two-argument call.
Result<Expr> keyword_call(Parser& p, const Token& t, bool nullif) {
  // Both callers have peeked the `(` without consuming the keyword, so the keyword itself is read
  // here as the function name.
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_lateral_view_aliases));
  FunctionCall fc = TRY(p.g.expr.function_call(p, name, t.span));
  // Checked after the call is fully parsed, so the error can quote all of it. NULLIF(a),
  // NULLIF(DISTINCT a, b) and NULLIF(a, b) OVER (...) are refused, while VALUES passes false and
  // skips the check.
  if (nullif && (fc.args.size() != 2 || fc.wildcard || fc.quantifier.has_value() || !fc.order_by.empty() ||
                 fc.within_group.has_value() || fc.filter.ptr != nullptr || fc.over.ptr != nullptr)) {
    Span s = fc.meta.span;
    return Fail(error_at(s.start, s.end, expect::NULLIF_TWO_ARGUMENTS,
                         ErrorText::owned(std::string(p.source_slice(s.start, s.end)))));
  }
  return wrap_call(p, std::move(fc));
}

Result<Expr> typed_temporal(Parser& p, const Token& t) {
  // DATE '2024-01-01' yields a literal kind. An empty result, as for a column called `date` or a
  // call DATE(a), goes to the name reading, which starts again from the keyword `t`.
  std::optional<LiteralKind> kind = TRY(try_parse_temporal_literal(p, t.keyword));
  if (!kind) return parse_name_or_call_mysql(p, t);
  return make_literal_expr(p, *kind, join_spans(t.span, p.prev_span()));
}

}  // namespace

// `t` is the peeked keyword, still unread, and the chosen branch must consume it. A `break` leads
// to default_path, which tries a typed string before a name or call; branches that return
// parse_name_or_call_mysql skip that attempt.
Result<Expr> parse_keyword_forms_mysql(Parser& p, const Token& t) {
  switch (t.keyword) {
    case KW_ARRAY:
    case KW_MAP:
    case KW_ROW: return parse_name_or_call_mysql(p, t);
    case KW_CASE: return parse_case(p);
    case KW_CAST: return cast(p, t);
    case KW_CONVERT:
      // Passing parse_cast_target holds CONVERT to the same target types as CAST.
      if (TRY(next_is_lparen(p))) return parse_convert_with(p, parse_cast_target);
      break;
    case KW_DATE:
    case KW_TIME:
    case KW_TIMESTAMP: return typed_temporal(p, t);
    case KW_EXISTS:
      if (TRY(next_is_lparen(p))) return parse_exists(p, t);
      return parse_name_or_call_mysql(p, t);
    case KW_EXTRACT: return extract(p, t);
    case KW_TRUE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{true}});
    case KW_FALSE: return parse_literal_keyword(p, LiteralKind{LiteralKind::Boolean{false}});
    case KW_NULL: return parse_literal_keyword(p, LiteralKind{LiteralKind::Null{}});
    case KW_INTERVAL:
      // Both readings failing inside are met again by every enclosing
      // INTERVAL that gave up its expression reading.
      return Trial::remember_failure<Expr>(p, TrialKind::IntervalKeyword, [&]() -> Result<Expr> {
        // The INTERVAL expr unit reading goes first; when it gives up without an error, the word
        // can still be a name or a call such as INTERVAL(n, a, b).
        std::optional<Expr> interval = TRY(try_parse_mysql_interval(p));
        if (interval) return std::move(*interval);
        return parse_name_or_call_mysql(p, t);
      });
    case KW_MATCH:
      if (TRY(next_is_lparen(p))) return parse_match_against(p, t.span);
      break;
    case KW_NULLIF:
      if (TRY(next_is_lparen(p))) return keyword_call(p, t, true);
      return parse_name_or_call_mysql(p, t);
    case KW_POSITION:
      if (TRY(next_is_lparen(p))) return parse_position_mysql(p, t);
      break;
    case KW_PRIOR:
      // PRIOR is an operator inside CONNECT BY; elsewhere it is an ordinary word.
      if (p.in_connect_by) return p.g.expr.unary(p, UnaryOperator::Prior);
      break;
    case KW_SUBSTRING:
      if (TRY(next_is_lparen(p))) return parse_substring_mysql(p, t);
      break;
    case KW_TRIM:
      if (TRY(next_is_lparen(p))) return parse_trim_mysql(p, t);
      break;
    case KW_VALUES:
      // Reads VALUES(col), the form used in ON DUPLICATE KEY UPDATE, as a normal function call.
      if (TRY(next_is_lparen(p))) return keyword_call(p, t, false);
      break;
    default:
      if (is_mysql_special_function(t.keyword)) return parse_special_function(p, t);
      break;
  }
  return default_path(p, t);
}

}  // namespace korvel
