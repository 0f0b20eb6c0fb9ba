// Names and literals as the two sides' dialects read them: rendering for
// another dialect writes a name's quote and a string's quotes and escapes
// in the target's spelling (syntax/render/target_forms.h), so the read-back
// is compared by what those spellings mean.
#include "frontend/api/compare/comparer.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"

namespace korvel::tree_compare {

bool Comparer::same_literal_text(const Literal& a, const Literal& b) const {
  const std::string_view ta = slice(a_.source, a.meta.span);
  const std::string_view tb = slice(b_.source, b.meta.span);
  if (!a_.dialect || !b_.dialect || a_.dialect == b_.dialect) return ta == tb;
  if (std::holds_alternative<LiteralKind::String>(a.kind.v)) {
    if (ta == tb && is_plain_string(ta)) return true;
    // by the characters each engine reads (a backslash escape in bigquery's
    // strings, though its grammar takes the backslash as itself)
    const StringLiteralSyntax sa = engine_string_literals(*a_.dialect);
    const StringLiteralSyntax sb = engine_string_literals(*b_.dialect);
    if (ta == tb && sa == sb) return true;
    // a long literal without escapes on both sides: its characters as written
    const std::optional<std::string_view> pa = unescaped_string_body(ta, sa);
    const std::optional<std::string_view> pb = pa ? unescaped_string_body(tb, sb) : std::nullopt;
    if (pa && pb) return *pa == *pb;
    std::optional<StringReading> ra = read_string_literal(ta, sa);
    std::optional<StringReading> rb = read_string_literal(tb, sb);
    // A text outside the forms read here is compared as written.
    if (!ra || !rb) return ta == tb;
    return ra->value == rb->value && ra->introducer == rb->introducer && ra->bytes == rb->bytes;
  }
  // a hex or bit literal of bytes (mysql's 0x41 or 0b101) taken by
  // arithmetic, written as the number it spells (hex_binary_digits asks the
  // source's facts, TargetFacts::hex_literals_are_bytes)
  if (std::holds_alternative<LiteralKind::Integer>(a.kind.v)) {
    if (std::optional<std::string> digits = hex_binary_digits(*a_.dialect, ta)) {
      const std::optional<std::string> number = hex_number_text(*digits);
      // a dialect without an engine keeps the text as a value
      const bool kept = ta == tb && !target_facts(*b_.dialect).has_engine;
      return kept || (number && tb == *number);
    }
  }
  // X'...' is bytes in some dialects and a bit string in others.
  if (const auto* bits = std::get_if<LiteralKind::BitString>(&a.kind.v);
      bits && bits->radix == BitStringRadix::Hex &&
      target_reads(Spelling::HexString, *a_.dialect) != target_reads(Spelling::HexString, *b_.dialect))
    return false;
  // a typed literal is written without the comments between its words
  return ta == tb || literal_words(a_, a) == tb;
}

std::string Comparer::literal_words(const Side& side, const Literal& literal) {
  const std::string_view text = slice(side.source, literal.meta.span);
  if (!side.dialect) return std::string(text);
  const DialectFeatures& features = features_of(*side.dialect);
  return literal_text_without_comments(text, features.string_literals, *features.scan).value_or(std::string(text));
}

namespace {

// A name written as a string ('x', and "x" where that is a string) names
// what a delimited one does.
bool delimited(QuoteStyle quote) { return quote != QuoteStyle::None; }

}  // namespace

// The same text, and the quote the same as delimited or not: a dialect's
// name quotes all mean one thing, and a bare name is its quoted self
// where the target folds no letter of it.
bool Comparer::same_ident(const Ident& a, const Ident& b) const {
  const std::optional<std::string_view> text = b_.resolver.lookup(b.sym);
  const std::optional<std::string_view> source_text = a_.resolver.lookup(a.sym);
  if (source_text != text) [[unlikely]]
    return text && source_text && same_folded_ident(*source_text, *text, b);
  if (delimited(a.quote) == delimited(b.quote)) return true;
  return text && quoting_keeps_name(target_.dialect, *text);
}

// A name of a source whose quotes decide no case is written as the
// target's fold of it (name_case_crossing): the same name in any case,
// quoted in the folded one. (Apart from same_ident, whose every name is
// asked: most names are of the same text.)
bool Comparer::same_folded_ident(std::string_view source_text, std::string_view text, const Ident& b) const {
  return a_.dialect && b_.dialect && name_case_crossing(*a_.dialect, *b_.dialect) == NameCaseCrossing::Fold &&
         ascii_iequals(source_text, text) && (!delimited(b.quote) || quoting_keeps_name(*b_.dialect, text));
}

std::optional<bool> Comparer::same_quoted_path(const ObjectName& a, const ObjectName& b) {
  if (!a_.dialect || !b_.dialect || !target_facts(*a_.dialect).quoted_name_is_path || target_facts(*b_.dialect).quoted_name_is_path)
    return std::nullopt;
  // a path written as its names makes the target's name longer
  if (a.size() == b.size()) return std::nullopt;
  bool any_path = false;
  for (const Ident& part : a) any_path = any_path || part.quote == QuoteStyle::Backtick;
  if (!any_path) return std::nullopt;
  uint32_t at = 0;
  auto next_is = [&](std::string_view text) {
    if (at == b.size()) return false;
    const Ident& written = b.begin()[at++];
    return written.quote != QuoteStyle::None && b_.resolver.lookup(written.sym) == text;
  };
  bool same_names = true;
  for (const Ident& part : a) {
    std::string_view names[8];
    size_t count = 0;
    const std::optional<std::string_view> text = a_.resolver.lookup(part.sym);
    if (part.quote == QuoteStyle::Backtick && text && split_quoted_path(*text, names, count)) {
      for (size_t i = 0; same_names && i < count; ++i) same_names = next_is(names[i]);
    } else {
      same_names = at < b.size() && same(part, b.begin()[at++]);
    }
    if (!same_names) break;
  }
  if (same_names && at == b.size()) return true;
  const Span first = a.size() != 0 ? a.begin()[0].meta.span : UNKNOWN_SPAN;
  const Span written = b.size() != 0 ? b.begin()[0].meta.span : UNKNOWN_SPAN;
  return differs(first, written, "ObjectName");
}

}  // namespace korvel::tree_compare
