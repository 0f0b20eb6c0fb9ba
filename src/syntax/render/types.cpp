// The data-type renderer: a type in the spelling the tree records (the
// pretty-printer's path) or in the target's canonical style, standard or
// PostgreSQL-like.
#include <string>
#include <utility>
#include <vector>

#include "syntax/meta_of.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/cast_targets.h"
#include "syntax/render/chain.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/type_facts.h"
#include "syntax/render/literal.h"
#include "syntax/render/nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/facts/capabilities.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/facts/type_words.h"
#include "syntax/render/type_meanings.h"
#include "syntax/render/type_word_class.h"
#include "syntax/render/types.h"
#include "syntax/render/unseen_casts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/within_bigint.h"
#include "syntax/walk/literal_text.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/vocab/ascii.h"

namespace korvel {
namespace {

enum class Style : uint8_t { Source, Standard, Postgres };

Style style_of(const RenderContext& ctx) {
  if (!ctx.options.canonical_forms) return Style::Source;
  return target_capabilities(ctx.options.dialect).canonical_type_spellings == TypeSpellings::Postgres ? Style::Postgres : Style::Standard;
}

bool put_precision(std::optional<uint32_t> p, RenderOut& out) {
  if (!p) return true;
  out.put('(');
  out.put_u64(*p);
  return out.put(')');
}

bool put_signed(int32_t n, RenderOut& out) {
  if (n < 0) {
    out.put('-');
    return out.put_u64(static_cast<uint64_t>(-static_cast<int64_t>(n)));
  }
  return out.put_u64(static_cast<uint64_t>(n));
}

bool render_name_with_precision_scale(std::string_view name, std::optional<int32_t> p, std::optional<int32_t> s,
                                      RenderOut& out) {
  out.put_words(name);
  if (p && s) {
    out.put('(');
    put_signed(*p, out);
    out.put(", ");
    put_signed(*s, out);
    return out.put(')');
  }
  if (p) {
    out.put('(');
    put_signed(*p, out);
    return out.put(')');
  }
  if (s) {
    out.put("(*, ");
    put_signed(*s, out);
    return out.put(')');
  }
  return true;
}

// Written in every style: the character set is part of the type the
// statement makes, so a canonical text that dropped it would lose data.
bool render_charset_annotation(const std::optional<CharsetAnnotation>& a, const RenderContext& ctx, RenderOut& out) {
  if (!a) return true;
  if (a->charset) {
    switch (*a->charset) {
      case CharsetAnnotationKind::Named:
        if (a->name) {
          out.put(" CHARACTER SET ");
          KORVEL_RENDER_TRY(render_ident(*a->name, ctx, out));
        }
        break;
      case CharsetAnnotationKind::Ascii: out.put(" ASCII"); break;
      case CharsetAnnotationKind::Unicode: out.put(" UNICODE"); break;
      case CharsetAnnotationKind::Byte: out.put(" BYTE"); break;
    }
  }
  if (a->binary) out.put(" BINARY");
  return true;
}

}  // namespace

bool render_enum_values(std::string_view name, List<Literal> values, const RenderContext& ctx, RenderOut& out) {
  out.put_words(name);
  out.put('(');
  KORVEL_RENDER_TRY(render_comma_list(values, ctx, out, render_literal));
  return out.put(')');
}

namespace {

bool render_fields(std::string_view keyword, List<StructTypeField> fields, char open, char close,
                   const RenderContext& ctx, RenderOut& out) {
  out.put_words(keyword);
  out.put(open);
  KORVEL_RENDER_TRY(render_comma_list(fields, ctx, out, [&](const auto& field) {
    KORVEL_RENDER_TRY(render_ident(field.name, ctx, out));
    out.put(' ');
    return render_data_type(field.ty, ctx, out);
  }));
  return out.put(close);
}

bool render_time_type(const DataType::Time& t, Style style, RenderOut& out) {
  bool tz = t.spelling == TimeSpelling::Timetz;
  switch (style) {
    case Style::Source:
      out.put(tz ? "TIMETZ" : "TIME");
      put_precision(t.precision, out);
      if (!tz) render_time_zone_suffix(t.time_zone, out);
      return true;
    case Style::Standard:
      out.put("TIME");
      put_precision(t.precision, out);
      if (!tz && t.time_zone == TimeZoneSpec::Unspecified) return true;
      if (!tz && t.time_zone == TimeZoneSpec::WithoutTimeZone) return out.put(" WITHOUT TIME ZONE");
      return out.put(" WITH TIME ZONE");
    case Style::Postgres:
      if (tz || t.time_zone == TimeZoneSpec::WithTimeZone) {
        out.put("TIMETZ");
        return put_precision(t.precision, out);
      }
      out.put("TIME");
      put_precision(t.precision, out);
      if (t.time_zone == TimeZoneSpec::WithoutTimeZone) out.put(" WITHOUT TIME ZONE");
      return true;
  }
  return true;
}

// `datetime_kept`: the target tells DATETIME from TIMESTAMP (facts/type_words.h),
// so the canonical form keeps DATETIME.
bool render_timestamp_type(const DataType::Timestamp& t, Style style, bool datetime_kept, RenderOut& out) {
  if (datetime_kept && style == Style::Standard && t.spelling == TimestampSpelling::Datetime) {
    out.put("DATETIME");
    return put_precision(t.precision, out);
  }
  switch (style) {
    case Style::Source:
      switch (t.spelling) {
        case TimestampSpelling::Timestamp:
          out.put("TIMESTAMP");
          put_precision(t.precision, out);
          return render_time_zone_suffix(t.time_zone, out);
        case TimestampSpelling::Timestamptz:
          out.put("TIMESTAMPTZ");
          return put_precision(t.precision, out);
        case TimestampSpelling::Datetime:
          out.put("DATETIME");
          return put_precision(t.precision, out);
      }
      return true;
    case Style::Standard:
      out.put("TIMESTAMP");
      put_precision(t.precision, out);
      if (t.spelling == TimestampSpelling::Timestamptz) return out.put(" WITH TIME ZONE");
      if (t.spelling == TimestampSpelling::Timestamp) return render_time_zone_suffix(t.time_zone, out);
      return true;
    case Style::Postgres:
      if (t.spelling == TimestampSpelling::Timestamptz ||
          (t.spelling == TimestampSpelling::Timestamp && t.time_zone == TimeZoneSpec::WithTimeZone)) {
        out.put("TIMESTAMPTZ");
        return put_precision(t.precision, out);
      }
      out.put("TIMESTAMP");
      put_precision(t.precision, out);
      if (t.spelling == TimestampSpelling::Timestamp && t.time_zone == TimeZoneSpec::WithoutTimeZone)
        out.put(" WITHOUT TIME ZONE");
      return true;
  }
  return true;
}

bool render_interval_type(const DataType::Interval& t, RenderOut& out) {
  out.put("INTERVAL");
  if (!t.fields) return put_precision(t.precision, out);
  switch (*t.fields) {
    case DateTimeField::YearToMonth:
    case DateTimeField::DayToHour:
    case DateTimeField::DayToMinute:
    case DateTimeField::HourToMinute: {
      // The precision belongs to the leading field (`YEAR(2) TO MONTH`), where
      // the parser reads it back.
      std::string_view words = interval_unit_keyword(*t.fields);  // " X TO Y"
      size_t to = words.find(" TO ");
      out.put_words(words.substr(0, to));
      put_precision(t.precision, out);
      return out.put_words(words.substr(to));
    }
    case DateTimeField::DayToSecond:
    case DateTimeField::HourToSecond:
    case DateTimeField::MinuteToSecond: {
      std::string_view words = interval_unit_keyword(*t.fields);  // " X TO SECOND"
      out.put_words(words.substr(0, words.size() - 6));
      out.put("SECOND");
      return put_precision(t.precision, out);
    }
    default:
      out.put_words(interval_unit_keyword(*t.fields));
      return put_precision(t.precision, out);
  }
}

bool is_varying(CharacterSpelling s) {
  switch (s) {
    case CharacterSpelling::CharVarying:
    case CharacterSpelling::CharacterVarying:
    case CharacterSpelling::Varchar:
    case CharacterSpelling::NcharVarying:
    case CharacterSpelling::NationalCharVarying:
    case CharacterSpelling::NationalCharacterVarying:
      return true;
    default:
      return false;
  }
}

bool is_national(CharacterSpelling s) {
  switch (s) {
    case CharacterSpelling::Nchar:
    case CharacterSpelling::NcharVarying:
    case CharacterSpelling::NationalChar:
    case CharacterSpelling::NationalCharVarying:
    case CharacterSpelling::NationalCharacter:
    case CharacterSpelling::NationalCharacterVarying:
      return true;
    default:
      return false;
  }
}

// The type's text in the source, for a refusal; `written` where the span
// cannot be copied.
std::string type_source_text(const RenderContext& ctx, Span span, std::string_view written) {
  if (!span_is_copyable(ctx.source, span)) return std::string(written);
  return refused_text(ctx.source, span);
}

struct TypePrinter;

// The printer's part of each meaning row (facts/meanings.h): nothing where
// the row does not apply to the type, else what writing it gave.
struct TypeMeaningPrinter {
#define KORVEL_TYPE_MEANING_PRINTER_(name, ...) static std::optional<bool> name(const DataType& type, TypePrinter& p);
  KORVEL_TYPE_MEANINGS(KORVEL_TYPE_MEANING_PRINTER_)
#undef KORVEL_TYPE_MEANING_PRINTER_
};
using TypeMeaningPrinterPart = std::optional<bool> (*)(const DataType&, TypePrinter&);
constexpr const auto& TYPE_MEANING_PRINTERS = TypeMeaningParts<TypeMeaningPrinter, TypeMeaningPrinterPart>::parts;

struct TypePrinter {
  const RenderContext& ctx;
  RenderOut& out;
  Style style;
  bool as_written = false;  // the type is the target's already: no meaning row rewrites it

  // The first row of `place` that rewrites the type writes it, recorded
  // for the read-back (substitutions.h).
  std::optional<bool> write_meaning(const DataType& type, MeaningPlace place) {
    const size_t start = out.written().size();
    for (size_t i = 0; i < TYPE_MEANING_COUNT; ++i) {
      if (TYPE_MEANINGS[i].place != place) continue;
      if (std::optional<bool> written = TYPE_MEANING_PRINTERS[i](type, *this)) {
        if (out.substitutions != nullptr) [[unlikely]]
          out.substitutions->add(&type, MeaningFamily::Type, uint8_t(i), start, out.written().size());
        return written;
      }
    }
    return std::nullopt;
  }
  // One level of a type: for another dialect, what the source means by it.
  bool level(const DataType& type) {
    if (ctx.for_other_dialect() && !as_written) [[unlikely]] {
      if (std::optional<bool> written = write_meaning(type, MeaningPlace::Type)) return *written;
    }
    return std::visit(*this, type.v);
  }
  // The target's type, written as it stands.
  bool level_as_written(const DataType& type) {
    TypePrinter written{ctx, out, style, true};
    return written.level(type);
  }

  // Whether the tree's word is written where the canonical style has one
  // word for several (facts/type_words.h).
  bool keeps(bool TargetTypeWords::*group) const {
    return style == Style::Source || target_type_words(ctx.options.dialect).*group;
  }

  bool operator()(const DataType::Boolean& t) {
    return out.put(style == Style::Source && t.spelling == BooleanSpelling::Bool ? "BOOL" : "BOOLEAN");
  }
  bool operator()(const DataType::TinyInt& t) { return render_name_with_length("TINYINT", t.display_width, out); }
  bool operator()(const DataType::SmallInt& t) { return render_name_with_length("SMALLINT", t.display_width, out); }
  bool operator()(const DataType::MediumInt& t) {
    return render_name_with_length("MEDIUMINT", t.display_width, out);
  }
  bool operator()(const DataType::BigInt& t) { return render_name_with_length("BIGINT", t.display_width, out); }
  bool operator()(const DataType::Integer& t) {
    bool int_spelling = t.spelling == IntegerSpelling::Int && keeps(&TargetTypeWords::int_word);
    return render_name_with_length(int_spelling ? "INT" : "INTEGER", t.display_width, out);
  }
  std::string_view decimal_name(const DataType::Decimal& t) const {
    static constexpr std::string_view names[] = {"DECIMAL", "DEC", "NUMERIC"};
    return style == Style::Source     ? names[static_cast<size_t>(t.spelling)]
           : style == Style::Standard ? "DECIMAL"
                                      : "NUMERIC";
  }
  bool operator()(const DataType::Decimal& t) {
    return render_name_with_precision_scale(decimal_name(t), t.precision, t.scale, out);
  }
  bool operator()(const DataType::Float& t) {
    return render_name_with_length("FLOAT", t.precision, out);
  }
  bool operator()(const DataType::Real& t) {
    return out.put("REAL");
  }
  bool operator()(const DataType::Double& t) {
    // DOUBLE alone is a type name of its own where the target does not read
    // it as this type; the source style keeps the spelling
    const bool alone = t.spelling == DoubleSpelling::Double &&
                       (style == Style::Source || target_spellings(ctx.options.dialect).bare_double);
    return out.put(alone ? "DOUBLE" : "DOUBLE PRECISION");
  }
  bool operator()(const DataType::Text& t) {
    static constexpr std::string_view names[] = {"TEXT", "TINYTEXT", "MEDIUMTEXT", "LONGTEXT"};
    out.put_words(keeps(&TargetTypeWords::sized_lobs) ? names[static_cast<size_t>(t.spelling)] : "TEXT");
    return render_charset_annotation(t.charset, ctx, out);
  }
  bool operator()(const DataType::Blob& t) {
    static constexpr std::string_view names[] = {"BLOB", "TINYBLOB", "MEDIUMBLOB", "LONGBLOB"};
    if (keeps(&TargetTypeWords::sized_lobs)) return out.put_words(names[static_cast<size_t>(t.spelling)]);
    return out.put(style == Style::Standard ? "BLOB" : "BYTEA");
  }
  bool operator()(const DataType::Character& t) {
    static constexpr std::string_view names[] = {"CHAR",
                                                 "CHARACTER",
                                                 "CHAR VARYING",
                                                 "CHARACTER VARYING",
                                                 "VARCHAR",
                                                 "NCHAR",
                                                 "NCHAR VARYING",
                                                 "NATIONAL CHAR",
                                                 "NATIONAL CHAR VARYING",
                                                 "NATIONAL CHARACTER",
                                                 "NATIONAL CHARACTER VARYING"};
    bool varying = is_varying(t.spelling);
    std::string_view name = style == Style::Source ? names[static_cast<size_t>(t.spelling)]
                            : is_national(t.spelling) && keeps(&TargetTypeWords::national)
                                ? (varying ? "NATIONAL CHARACTER VARYING" : "NATIONAL CHARACTER")
                            : style == Style::Standard ? (varying ? "CHARACTER VARYING" : "CHARACTER")
                                                       : (varying ? "VARCHAR" : "CHAR");
    render_name_with_length(name, t.size, out);
    return render_charset_annotation(t.charset, ctx, out);
  }
  bool operator()(const DataType::Binary& t) {
    static constexpr std::string_view source[] = {"BINARY", "BINARY VARYING", "VARBINARY", "BYTEA"};
    static constexpr std::string_view standard[] = {"BINARY", "BINARY VARYING", "BINARY VARYING", "BYTEA"};
    size_t i = static_cast<size_t>(t.spelling);
    const bool varying = t.spelling == BinarySpelling::BinaryVarying || t.spelling == BinarySpelling::Varbinary;
    if (style == Style::Standard && varying && keeps(&TargetTypeWords::varbinary))
      return render_name_with_length("VARBINARY", t.size, out);
    // BYTEA takes no length, and the PostgreSQL-like engines have no binary
    // type that does: for another dialect such a type is refused; the
    // dialect's own tree keeps its standard name, which it reads back.
    if (style == Style::Postgres && t.size && ctx.options.source) {
      RenderOut written;
      render_name_with_length(source[i], t.size, written);
      std::string message = refusal_text(Refusal::NoLengthLimitedBinary,
                                         {dialect_name(ctx.options.dialect),
                                          type_source_text(ctx, t.meta.span, written.written())});
      return out.fail(RenderFailure{std::move(message), t.meta.span, RENDER_FAILURE_UNSUPPORTED});
    }
    std::string_view name = style == Style::Source                       ? source[i]
                            : style == Style::Standard || t.size.has_value() ? standard[i]
                                                                           : "BYTEA";
    return render_name_with_length(name, t.size, out);
  }
  bool operator()(const DataType::Bit& t) { return render_name_with_length(t.varying ? "BIT VARYING" : "BIT", t.size, out); }
  bool operator()(const DataType::Json&) { return out.put("JSON"); }
  bool operator()(const DataType::Uuid&) { return out.put("UUID"); }
  bool operator()(const DataType::Date&) { return out.put("DATE"); }
  bool operator()(const DataType::Time& t) { return render_time_type(t, style, out); }
  bool operator()(const DataType::Timestamp& t) {
    return render_timestamp_type(t, style, keeps(&TargetTypeWords::datetime), out);
  }
  bool operator()(const DataType::Interval& t) { return render_interval_type(t, out); }
  bool operator()(const DataType::Enum& t) {
    KORVEL_RENDER_TRY(render_enum_values("ENUM", t.values, ctx, out));
    return render_charset_annotation(t.charset, ctx, out);
  }
  bool operator()(const DataType::Set& t) {
    KORVEL_RENDER_TRY(render_enum_values("SET", t.values, ctx, out));
    return render_charset_annotation(t.charset, ctx, out);
  }
  bool operator()(const DataType::NumericModifier& t) {
    // A bare SIGNED / UNSIGNED / ZEROFILL is written without a leading blank.
    bool wrote = false;
    if (t.element.get() != nullptr) {
      KORVEL_RENDER_TRY(render_data_type(*t.element, ctx, out));
      wrote = true;
    }
    if (t.signedness != Signedness::Unspecified) {
      if (wrote) out.put(' ');
      out.put(t.signedness == Signedness::Signed ? "SIGNED" : "UNSIGNED");
      wrote = true;
    }
    if (t.zerofill) {
      if (wrote) out.put(' ');
      out.put("ZEROFILL");
    }
    return true;
  }
  bool operator()(const DataType::Array& t) {
    switch (t.spelling) {
      case ArraySpelling::AngleBracket:
        out.put("ARRAY<");
        KORVEL_RENDER_TRY(render_data_type(*t.element, ctx, out));
        return out.put('>');
      case ArraySpelling::Bracket:
        KORVEL_RENDER_TRY(render_data_type(*t.element, ctx, out));
        out.put('[');
        if (t.size) out.put_u64(*t.size);
        return out.put(']');
      case ArraySpelling::Keyword:
        KORVEL_RENDER_TRY(render_data_type(*t.element, ctx, out));
        out.put(" ARRAY");
        if (t.size) {
          out.put('[');
          out.put_u64(*t.size);
          out.put(']');
        }
        return true;
    }
    return true;
  }
  bool operator()(const DataType::Struct& t) {
    switch (t.spelling) {
      case StructSpelling::Struct: return render_fields("STRUCT", t.fields, '(', ')', ctx, out);
      case StructSpelling::Row: return render_fields("ROW", t.fields, '(', ')', ctx, out);
      case StructSpelling::AngleBracket: return render_fields("STRUCT", t.fields, '<', '>', ctx, out);
    }
    return true;
  }
  bool operator()(const DataType::Union& t) { return render_fields("UNION", t.members, '(', ')', ctx, out); }
  bool operator()(const DataType::Map& t) {
    out.put("MAP(");
    KORVEL_RENDER_TRY(render_data_type(*t.key, ctx, out));
    out.put(", ");
    KORVEL_RENDER_TRY(render_data_type(*t.value, ctx, out));
    return out.put(')');
  }
  bool operator()(const DataType::Wrapped& t) {
    out.put(t.kind == TypeWrapperKind::Nullable ? "Nullable(" : "LowCardinality(");
    KORVEL_RENDER_TRY(render_data_type(*t.inner, ctx, out));
    return out.put(')');
  }
  bool operator()(const DataType::FixedString& t) {
    out.put("FixedString(");
    out.put_u64(t.length);
    return out.put(')');
  }
  bool operator()(const DataType::DateTime64& t) {
    out.put("DateTime64(");
    out.put_u64(t.precision);
    if (t.timezone) {
      out.put(", ");
      KORVEL_RENDER_TRY(render_literal(*t.timezone, ctx, out));
    }
    return out.put(')');
  }
  bool operator()(const DataType::Nested& t) { return render_fields("Nested", t.fields, '(', ')', ctx, out); }
  bool operator()(const DataType::FixedWidthInt& t) {
    // one word, whose letters follow its whole spelling
    static constexpr std::string_view names[2][6] = {{"UInt8", "UInt16", "UInt32", "UInt64", "UInt128", "UInt256"},
                                                     {"Int8", "Int16", "Int32", "Int64", "Int128", "Int256"}};
    return out.put_words(names[t.signed_ ? 1 : 0][static_cast<size_t>(t.width)]);
  }
  bool operator()(const DataType::UserDefined& t) {
    if (t.name.size() > 1 && ctx.for_other_dialect() &&
        target_type_facts(ctx.options.dialect).type_names_unqualified) [[unlikely]]
      return refuse_lacking("schema-qualified type names", t.meta.span, ctx, out);
    KORVEL_RENDER_TRY(render_qualified_name(t.name, ctx, out));
    if (t.modifiers.empty()) return true;
    // The modifiers are part of the type, not data: their source text is
    // kept even in redacted mode.
    out.put('(');
    KORVEL_RENDER_TRY(render_comma_list(t.modifiers, ctx, out, [&](const auto& modifier) {
      if (!ctx.lenient_symbols) {
        if (auto text = literal_text(ctx.source, modifier)) {
          out.put_source(*text);
          return true;
        }
      }
      return render_literal(modifier, ctx, out);
    }));
    return out.put(')');
  }
  bool operator()(const DataType::Liberal& t) {
    KORVEL_RENDER_TRY(
        render_separated(t.words, " ", ctx, out, [&](const Ident& word) { return render_ident(word, ctx, out); }));
    if (t.args.empty()) return true;
    out.put('(');
    KORVEL_RENDER_TRY(render_comma_list(t.args, ctx, out, [&](const auto& arg) {
      out.put_u64(arg);
      return true;
    }));
    return out.put(')');
  }
  bool operator()(const DataType::Other&) { return true; }
};

// ---- the printer's parts of the meaning rows (facts/meanings.h) ----------

// mysql's cast to a bare CHAR or NCHAR keeps the whole string: VARCHAR; to
// CHAR(n) its first n characters, unpadded: VARCHAR(n)
std::optional<bool> TypeMeaningPrinter::CharAsVarchar(const DataType& type, TypePrinter& p) {
  const auto* c = std::get_if<DataType::Character>(&type.v);
  if (c == nullptr || !cast_to_char_takes_varchar(*p.ctx.options.source, p.ctx.options.dialect)) return std::nullopt;
  if (c->charset || !cast_char_word(c->spelling)) return std::nullopt;
  if (!c->size) return p.out.put("VARCHAR");
  p.out.put("VARCHAR(");
  p.out.put_u64(*c->size);
  return p.out.put(')');
}

// duckdb's and sqlite's casts to a length keep the whole string: a string
// of any length
std::optional<bool> TypeMeaningPrinter::WholeString(const DataType& type, TypePrinter& p) {
  const auto* c = std::get_if<DataType::Character>(&type.v);
  if (c == nullptr || !cast_keeps_whole_string(*p.ctx.options.source, p.ctx.options.dialect) ||
      !character_type_cuts(*c))
    return std::nullopt;
  return p.out.put(restricted_cast_targets(p.ctx.options.dialect) ? "CHARACTER" : "VARCHAR");
}

// a cast to bytes for a target whose BINARY names a number affinity: its
// BLOB, which pads or cuts to no length (mysql's BINARY(4) pads with zero
// bytes)
std::optional<bool> TypeMeaningPrinter::BytesAsBlob(const DataType& type, TypePrinter& p) {
  const auto* b = std::get_if<DataType::Binary>(&type.v);
  if (b == nullptr || !p.ctx.for_other_dialect() || !target_type_facts(p.ctx.options.dialect).binary_word_is_numeric ||
      !target_facts(*p.ctx.options.source).has_engine)
    return std::nullopt;
  if (!b->size) return p.out.put("BLOB");
  const Span span = span_of(type);
  return p.out.fail(RenderFailure{refusal_text(Refusal::NoBytesOfLength,
                                               {dialect_name(p.ctx.options.dialect), refused_text(p.ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
}

namespace {

// Whether a word holds INT, whatever its case: sqlite's first rule of type
// names gives it the INTEGER affinity (FOOINT, INT2, POINT alike).
bool holds_int(std::string_view word) { return affinity_of_words(word) == Affinity::Integer; }

// Whether sqlite casts to the type by its one integer: an integer word but
// BIGINT, which every target writes 8 bytes wide, or a bare name or a run
// of words holding INT.
bool integer_affinity_cast(const DataType& type, const SymbolResolver& resolver) {
  if (std::holds_alternative<DataType::TinyInt>(type.v) || std::holds_alternative<DataType::SmallInt>(type.v) ||
      std::holds_alternative<DataType::MediumInt>(type.v) || std::holds_alternative<DataType::Integer>(type.v))
    return true;
  if (const auto* named = std::get_if<DataType::UserDefined>(&type.v)) {
    if (named->name.size() != 1 || named->name.begin()[0].quote != QuoteStyle::None) return false;
    const std::optional<std::string_view> word = resolver.lookup(named->name.begin()[0].sym);
    return word && holds_int(*word);
  }
  if (const auto* words = std::get_if<DataType::Liberal>(&type.v)) {
    for (const Ident& w : words->words) {
      if (w.quote != QuoteStyle::None) return false;
    }
    for (const Ident& w : words->words) {
      const std::optional<std::string_view> word = resolver.lookup(w.sym);
      if (word && holds_int(*word)) return true;
    }
  }
  return false;
}

}  // namespace

// sqlite's cast to a name of its REAL, NUMERIC or TEXT affinity is a cast
// to its 8-byte float, its NUMERIC or its text (type_word_class.h): the
// target's cast to that type (a column's type is the schema's word, kept)
std::optional<bool> TypeMeaningPrinter::AffinityType(const DataType& type, TypePrinter& p) {
  const std::optional<DataType> meant = affinity_type(*p.ctx.options.source, type, p.ctx.source);
  if (!meant) return std::nullopt;
  // (a name of the TEXT affinity is kept where the target means it as its
  // text of any length, duckdb's NVARCHAR(3), not postgres's padded
  // BPCHAR(3) nor its bare bpchar, whose text drops the trailing blanks, or
  // where no engine runs behind it)
  if (std::holds_alternative<DataType::Text>(meant->v) &&
      (!target_facts(p.ctx.options.dialect).has_engine ||
       (type_word_class(p.ctx.options.dialect, type, p.ctx.source).kind == WordClass::Text &&
        !padded_char_name(p.ctx.options.dialect, type, p.ctx.source))))
    return std::nullopt;
  return render_cast_type(*meant, p.ctx, p.out);
}

// sqlite's cast to any of its integer names makes its one 8-byte integer:
// the target's BIGINT, where its word of the type is narrower
// (CAST(3000000000 AS INT) is 3000000000 in sqlite, out of range in
// postgres's INTEGER)
std::optional<bool> TypeMeaningPrinter::IntegerAsBigint(const DataType& type, TypePrinter& p) {
  if (!target_type_facts(*p.ctx.options.source).one_integer_type ||
      !target_type_facts(p.ctx.options.dialect).narrow_integer_words || !integer_affinity_cast(type, p.ctx.resolver))
    return std::nullopt;
  return p.out.put("BIGINT");
}

// the target's cast-target words; a type it has none for is refused
std::optional<bool> TypeMeaningPrinter::CastTargetWords(const DataType& type, TypePrinter& p) {
  if (!restricted_cast_targets(p.ctx.options.dialect)) return std::nullopt;
  CastTarget target = cast_target_for(type, *p.ctx.options.source, p.ctx.resolver);
  if (target.kind == CastTarget::Kind::Spelled) return p.out.put_words(target.text);
  if (target.kind != CastTarget::Kind::None) return std::nullopt;
  const Span span = span_of(type);
  return p.out.fail(RenderFailure{refusal_text(Refusal::NoCastTarget,
                                               {dialect_name(p.ctx.options.dialect), refused_text(p.ctx.source, span)}),
                                  span, RENDER_FAILURE_UNSUPPORTED});
}

// Without a precision, each engine has its own: the source's is written
// out, or refused where the target's engine has no unbounded one.
std::optional<bool> TypeMeaningPrinter::DecimalDefault(const DataType& type, TypePrinter& p) {
  const auto* t = std::get_if<DataType::Decimal>(&type.v);
  if (t == nullptr || t->precision) return std::nullopt;
  const std::optional<korvel::DecimalDefault> meant = target_type_facts(*p.ctx.options.source).default_decimal;
  const std::optional<korvel::DecimalDefault> read = target_type_facts(p.ctx.options.dialect).default_decimal;
  if (!meant || meant == read) return std::nullopt;
  if (!meant->unbounded) return render_name_with_precision_scale(p.decimal_name(*t), meant->precision, meant->scale, p.out);
  if (!read) return std::nullopt;
  if (const ShownDigits& d = p.out.decimal_of_digits; d.type == &type)  // (of a number the tree shows: its digits')
    return render_name_with_precision_scale(p.decimal_name(*t), d.precision, d.scale, p.out);
  RenderOut written;
  render_name_with_precision_scale(p.decimal_name(*t), t->precision, t->scale, written);
  std::string message = refusal_text(Refusal::NoUnboundedDecimal,
                                     {dialect_name(p.ctx.options.dialect), dialect_name(*p.ctx.options.source),
                                      type_source_text(p.ctx, t->meta.span, written.written())});
  return p.out.fail(RenderFailure{std::move(message), t->meta.span, RENDER_FAILURE_UNSUPPORTED});
}

// A floating-point word that the target's engine reads at another width
// than the source's (FLOAT: 8 bytes in postgres, 4 in duckdb) is the
// target's word of the source's width, written as it stands; where the
// target has no float of that width (sqlite, 4 bytes) the word stands.
std::optional<bool> TypeMeaningPrinter::FloatWidth(const DataType& type, TypePrinter& p) {
  const std::optional<uint8_t> meant = float_width(*p.ctx.options.source, type);
  if (!meant) return std::nullopt;
  const std::optional<uint8_t> read = float_width(p.ctx.options.dialect, type);
  if (!read || *meant == *read) return std::nullopt;
  const std::optional<DataType> other = float_of_width(p.ctx.options.dialect, *meant, *meta_of(type));
  if (!other) return std::nullopt;
  return p.level_as_written(*other);
}

// an integer type the target has not (`Narrow`), where `fact` says so: its
// `wide` integer of the display width written
template <class Narrow>
std::optional<bool> write_widened_integer(const DataType& type, TypePrinter& p, bool TargetTypeFacts::*fact,
                                          std::string_view wide) {
  const auto* t = std::get_if<Narrow>(&type.v);
  if (t == nullptr || !(target_type_facts(p.ctx.options.dialect).*fact)) return std::nullopt;
  return render_name_with_length(wide, t->display_width, p.out);
}

// a TINYINT for a target without a signed one-byte integer
std::optional<bool> TypeMeaningPrinter::TinyintAsSmallint(const DataType& type, TypePrinter& p) {
  return write_widened_integer<DataType::TinyInt>(type, p, &TargetTypeFacts::tinyint_as_smallint, "SMALLINT");
}

// a MEDIUMINT for a target without a three-byte integer
std::optional<bool> TypeMeaningPrinter::MediumintAsInteger(const DataType& type, TypePrinter& p) {
  return write_widened_integer<DataType::MediumInt>(type, p, &TargetTypeFacts::mediumint_as_integer, "INTEGER");
}

// The refusal of a name the source's engine reads as a built-in type whose
// values the target has no type of.
bool refuse_builtin_type(const DataType::UserDefined& named, TypePrinter& p) {
  const RenderContext& ctx = p.ctx;
  const Span span = named.meta.span;
  return p.out.fail(RenderFailure{
      refusal_text(Refusal::NoBuiltinTypeOf, {dialect_name(ctx.options.dialect), dialect_name(*ctx.options.source),
                                              type_source_text(ctx, span, "the type")}),
      span, RENDER_FAILURE_UNSUPPORTED});
}

// A name that mssql's engine reads as a built-in type is the target's type
// of the same values, or refused where the target has none; so is mssql's
// BIT, 1 for any value but 0, as it is in a cast.
std::optional<bool> TypeMeaningPrinter::MssqlBuiltin(const DataType& type, TypePrinter& p) {
  const RenderContext& ctx = p.ctx;
  if (std::holds_alternative<DataType::Bit>(type.v) && target_facts(*ctx.options.source).bit_type_is_number &&
      mssql_type_meaning_target(ctx.options.dialect)) {
    const Span span = span_of(type);
    return p.out.fail(RenderFailure{
        refusal_text(Refusal::MssqlBit, {dialect_name(ctx.options.dialect), refused_text(ctx.source, span)}), span,
        RENDER_FAILURE_UNSUPPORTED});
  }
  const auto* named = std::get_if<DataType::UserDefined>(&type.v);
  if (named == nullptr) return std::nullopt;
  const std::optional<MssqlTypeMeaning> meant =
      mssql_type_meaning(*ctx.options.source, *named, ctx.resolver, ctx.source, ctx.options.dialect);
  if (!meant) return std::nullopt;
  if (meant->type) return p.level_as_written(*meant->type);
  return refuse_builtin_type(*named, p);
}

// a name that mysql's engine reads as a built-in type the target has no
// type of the values of (type_meanings.h): refused naming it
std::optional<bool> TypeMeaningPrinter::MysqlBuiltin(const DataType& type, TypePrinter& p) {
  const auto* named = std::get_if<DataType::UserDefined>(&type.v);
  if (named == nullptr || !mysql_type_lacked(*p.ctx.options.source, *named, p.ctx.resolver, p.ctx.options.dialect))
    return std::nullopt;
  return refuse_builtin_type(*named, p);
}

// an integer of a fixed width (a name meaning one, through BuiltinName) for
// a target with integers of other widths: its type holding the range, or a
// refusal naming the range
std::optional<bool> TypeMeaningPrinter::IntegerOfRange(const DataType& type, TypePrinter& p) {
  const auto* t = std::get_if<DataType::FixedWidthInt>(&type.v);
  if (t == nullptr || !fixed_width_integer_held(*p.ctx.options.source, p.ctx.options.dialect)) return std::nullopt;
  if (std::optional<DataType> holding = integer_type_holding(p.ctx.options.dialect, *t))
    return p.level_as_written(*holding);
  // (a value the tree shows within 64 bits, which the source's cast gives
  // as its BIGINT's: the target's type of that, CAST('100' AS HUGEINT))
  if (shown_cast_within_bigint(p.out, nullptr, !t->signed_, p.ctx.source)) [[unlikely]]
    if (std::optional<DataType> bigint =
            integer_type_holding(p.ctx.options.dialect, DataType::FixedWidthInt{true, FixedIntWidth::W64, t->meta}))
      return p.level_as_written(*bigint);
  RenderOut written;
  TypePrinter{p.ctx, written, p.style, true}(*t);
  std::string message = refusal_text(Refusal::NoIntegerOfRange,
                                     {dialect_name(p.ctx.options.dialect), fixed_width_range(*t),
                                      type_source_text(p.ctx, t->meta.span, written.written())});
  return p.out.fail(RenderFailure{std::move(message), t->meta.span, RENDER_FAILURE_UNSUPPORTED});
}

// TIME(6), TIMETZ(6) and TIMESTAMPTZ(6) for a target whose time types take
// no precision and hold microseconds: the type without it; a precision of
// other digits is refused naming them (TIMESTAMP(p) it reads)
std::optional<bool> TypeMeaningPrinter::TimeOfMicroseconds(const DataType& type, TypePrinter& p) {
  if (!target_type_facts(p.ctx.options.dialect).time_takes_no_precision) return std::nullopt;
  DataType plain = type;
  std::optional<uint32_t>* precision = nullptr;
  Span span{};
  if (auto* t = std::get_if<DataType::Time>(&plain.v)) {
    precision = &t->precision;
    span = t->meta.span;
  } else if (auto* ts = std::get_if<DataType::Timestamp>(&plain.v);
             ts && (ts->spelling == TimestampSpelling::Timestamptz || ts->time_zone == TimeZoneSpec::WithTimeZone)) {
    precision = &ts->precision;
    span = ts->meta.span;
  }
  if (precision == nullptr || !*precision) return std::nullopt;
  if (**precision != 6) {
    RenderOut written;
    TypePrinter{p.ctx, written, p.style, true}.level(type);
    const std::string digits = std::to_string(**precision);
    std::string message = refusal_text(Refusal::NoTimePrecision, {dialect_name(p.ctx.options.dialect), digits,
                                                                  type_source_text(p.ctx, span, written.written())});
    return p.out.fail(RenderFailure{std::move(message), span, RENDER_FAILURE_UNSUPPORTED});
  }
  precision->reset();
  return p.level_as_written(plain);
}

// A name that the source's engine reads as a built-in type is that type, in
// the target's words (DOUBLE from duckdb is DOUBLE PRECISION for postgres):
// written as it stands, the target would read a name its engine may know as
// another type, or as none. So is SIGNED or UNSIGNED alone (mysql: BIGINT,
// BIGINT UNSIGNED). A name of the source's own type the target has none of
// (postgres's MONEY) is refused naming it; duckdb's STRING is TEXT for a
// target that would read it as an affinity.
std::optional<bool> TypeMeaningPrinter::BuiltinName(const DataType& type, TypePrinter& p) {
  const RenderContext& ctx = p.ctx;
  if (const auto* named = std::get_if<DataType::UserDefined>(&type.v)) {
    // (the type of unknown a CASE resolves to its branches' integers)
    if (p.out.unknown_read != nullptr && &type == p.out.unknown_read->type) [[unlikely]]
      return p.out.put(p.out.unknown_read->text);
    // (written as it stands where the target reads any name as a type and
    // the cast's value does not reach the result: CAST(NULL AS MONEY))
    if (own_type_lacked(*ctx.options.source, *named, ctx.resolver, ctx.options.dialect) &&
        !(types_by_affinity(ctx.options.dialect) && cast_value_unseen(p.out.select_item, &type, ctx.source))) {
      // (compared with a string the cents do not decide, as it stands;
      // divided by one, the source's double quotient: REAL)
      const OwnTypeUse use = types_by_affinity(ctx.options.dialect)
                                 ? own_type_value_use(p.out.select_item, &type, ctx.source) : OwnTypeUse::None;
      if (use == OwnTypeUse::None) return refuse_builtin_type(*named, p);
      return use == OwnTypeUse::Divided ? std::optional<bool>(p.out.put("REAL")) : std::nullopt;
    }
    // a target of types by affinity reads STRING (and postgres's XML) as
    // its NUMERIC, and one whose engine has no STRING (or no XML) as a name
    // of no type ("type \"string\" does not exist", postgres): its TEXT,
    // which keeps the whole string as the source's does, whatever the
    // length (other targets read it as their own text type)
    if (const TargetTypeFacts& target = target_type_facts(ctx.options.dialect);
        (types_by_affinity(ctx.options.dialect) ||
         (!target.restricted_cast_targets &&
          (!target.string_word_is_string_type ||
           text_value_word_lacked(*ctx.options.source, *named, ctx.resolver, ctx.options.dialect)))) &&
        string_word_of_text(*ctx.options.source, *named, ctx.resolver))
      return p.out.put("TEXT");
    std::optional<DataType> meant = builtin_meaning(*ctx.options.source, *named, ctx.resolver);
    if (!meant) return std::nullopt;
    // (postgres's OID, for a target of neither kind of integers of its
    // range, as it stands)
    if (std::holds_alternative<DataType::FixedWidthInt>(meant->v) &&
        target_type_facts(*ctx.options.source).unsigned_word_wraps &&
        !wrapped_unsigned_written(*ctx.options.source, ctx.options.dialect))
      return std::nullopt;
    return render_data_type(*meant, ctx, p.out);
  }
  const auto* t = std::get_if<DataType::NumericModifier>(&type.v);
  if (t == nullptr) {
    // a built-in type of the tree whose word the engine means as another
    // (the same list of type words as a name's)
    std::optional<DataType> meant = builtin_word_meaning(*ctx.options.source, type, ctx.source);
    if (!meant) return std::nullopt;
    return render_data_type(*meant, ctx, p.out);
  }
  // an integer type with UNSIGNED, for a target of unsigned integers of
  // fixed widths (duckdb's UINTEGER)
  if (target_type_facts(ctx.options.dialect).fixed_width_integers_exact) {
    if (std::optional<DataType> meant = unsigned_integer_meaning(*ctx.options.source, *t))
      return render_data_type(*meant, ctx, p.out);
  }
  std::optional<DataType> meant = builtin_meaning(*ctx.options.source, *t);
  if (!meant) return std::nullopt;
  // sqlite has no unsigned integer: its INTEGER keeps the sign that mysql's
  // UNSIGNED wraps around; of a value the tree shows from 0 below 2^63, the
  // cast of SIGNED's type is the same number
  const auto* fixed = std::get_if<DataType::FixedWidthInt>(&meant->v);
  if (fixed != nullptr && !fixed->signed_ && target_type_facts(ctx.options.dialect).integers_keep_sign) {
    if (shown_cast_within_bigint(p.out, &type, true, ctx.source) || shown_cast_truth_kept(p.out, &type, ctx.source) ||
        shown_cast_compared_past_bigint(p.out, &type, ctx.source))
      return render_data_type(DataType{DataType::BigInt{std::nullopt, t->meta}}, ctx, p.out);
    std::string message = refusal_text(Refusal::NoUnsignedType,
                                       {dialect_name(ctx.options.dialect), type_source_text(ctx, t->meta.span, "UNSIGNED")});
    return p.out.fail(RenderFailure{std::move(message), t->meta.span, RENDER_FAILURE_UNSUPPORTED});
  }
  return render_data_type(*meant, ctx, p.out);
}

}  // namespace

namespace {

// The output whose nested types are left out, while a type's own text is
// written (render_data_type_head); lives on the thread for that one call.
struct HeadOnly {
  const RenderOut* out = nullptr;
  std::vector<uint32_t>* places = nullptr;
};
thread_local HeadOnly head_only;

}  // namespace

bool render_data_type_head(const DataType& type, const RenderContext& ctx, RenderOut& out,
                           std::vector<uint32_t>& places) {
  const HeadOnly outer = std::exchange(head_only, HeadOnly{&out, &places});
  const bool ok = TypePrinter{ctx, out, style_of(ctx)}.level(type);
  head_only = outer;
  return ok;
}

bool render_data_type(const DataType& type, const RenderContext& ctx, RenderOut& out) {
  if (at_held_operand(out, &type)) return true;  // a chain's loop prints it (chain.h)
  if (&out == head_only.out) {
    head_only.places->push_back(static_cast<uint32_t>(out.written().size()));
    return true;
  }
  KORVEL_RENDER_TRY(out.deeper());
  if (starts_chain(type)) {
    return render_chain(
        type, out, [&](const DataType& link, RenderOut& link_out) { return TypePrinter{ctx, link_out, style_of(ctx)}.level(link); },
        [&](const DataType& node) { return render_data_type(node, ctx, out); });
  }
  return TypePrinter{ctx, out, style_of(ctx)}.level(type);
}

bool render_cast_type(const DataType& type, const RenderContext& ctx, RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]] {
    TypePrinter p{ctx, out, style_of(ctx)};
    if (std::optional<bool> written = p.write_meaning(type, MeaningPlace::Cast)) return *written;
  }
  return render_data_type(type, ctx, out);
}

bool render_data_type_list(List<DataType> types, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(types, ctx, out, render_data_type);
}

bool render_typed_literal_type(const DataType& type, const RenderContext& ctx, RenderOut& out) {
  // A time or timestamp with a time zone named in one word (TIMESTAMPTZ,
  // TIMETZ) before a string is a cast, while the standard words of the type
  // there (TIMESTAMP WITH TIME ZONE '...') are a typed literal, another
  // node: the dialect that read the word keeps it. (For another target the
  // reading back decides.)
  if (style_of(ctx) == Style::Standard && !ctx.for_other_dialect()) {
    const auto* timestamp = std::get_if<DataType::Timestamp>(&type.v);
    if (timestamp != nullptr && timestamp->spelling == TimestampSpelling::Timestamptz)
      return render_timestamp_type(*timestamp, Style::Source, false, out);
    const auto* time = std::get_if<DataType::Time>(&type.v);
    if (time != nullptr && time->spelling == TimeSpelling::Timetz) return render_time_type(*time, Style::Source, out);
  }
  // The standard words of a varying character type are two, and no grammar
  // reads two words before a string as its type: VARCHAR is its one word.
  if (style_of(ctx) == Style::Standard) {
    const auto* character = std::get_if<DataType::Character>(&type.v);
    if (character != nullptr && is_varying(character->spelling) && !is_national(character->spelling)) {
      render_name_with_length("VARCHAR", character->size, out);
      return render_charset_annotation(character->charset, ctx, out);
    }
  }
  const auto* interval = std::get_if<DataType::Interval>(&type.v);
  if (interval == nullptr || !interval->fields || !interval->precision) return render_data_type(type, ctx, out);
  out.put("INTERVAL ");
  put_precision(interval->precision, out);
  return out.put_words(interval_unit_keyword(*interval->fields));
}

}  // namespace korvel
