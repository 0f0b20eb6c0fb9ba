// Names and literals as the two sides' dialects read them: rendering for
// another dialect writes a name's quote and a string's quotes and escapes
// in the target's spelling (syntax/render/target_forms.h), so the read-back
// is compared by what those spellings mean.
#include "frontend/api/compare/comparer.h"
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
    const StringLiteralSyntax& sa = features_of(*a_.dialect).string_literals;
    const StringLiteralSyntax& sb = features_of(*b_.dialect).string_literals;
    if (ta == tb && sa == sb) return true;
    std::optional<StringReading> ra = read_string_literal(ta, sa);
    std::optional<StringReading> rb = read_string_literal(tb, sb);
    // A text outside the forms read here is compared as written.
    if (!ra || !rb) return ta == tb;
    return ra->value == rb->value && ra->introducer == rb->introducer;
  }
  // mysql's 0x41 taken by arithmetic, written as the number it spells
  if (std::holds_alternative<LiteralKind::Integer>(a.kind.v) && a_.dialect == Dialect::Mysql) {
    if (std::optional<std::string_view> digits = hex_binary_digits(Dialect::Mysql, ta)) {
      const std::optional<std::string> number = hex_number_text(*digits);
      // a dialect without an engine keeps the text as a value
      const bool kept = ta == tb && (b_.dialect == Dialect::Ansi || b_.dialect == Dialect::Lenient);
      return kept || (number && tb == *number);
    }
  }
  // X'...' is bytes in some dialects and a bit string in others.
  if (const auto* bits = std::get_if<LiteralKind::BitString>(&a.kind.v);
      bits && bits->radix == BitStringRadix::Hex &&
      target_reads(Spelling::HexString, *a_.dialect) != target_reads(Spelling::HexString, *b_.dialect))
    return false;
  return ta == tb;
}

bool Comparer::same_hex_bytes(const Literal& a, const Literal& b) const {
  if (a_.dialect != Dialect::Mysql || !b_.dialect || *b_.dialect == Dialect::Mysql) return false;
  const auto* bits = std::get_if<LiteralKind::BitString>(&b.kind.v);
  if (!std::holds_alternative<LiteralKind::Integer>(a.kind.v) || bits == nullptr || bits->radix != BitStringRadix::Hex ||
      !target_reads(Spelling::HexString, *b_.dialect))
    return false;
  const std::optional<std::string_view> digits = hex_binary_digits(Dialect::Mysql, slice(a_.source, a.meta.span));
  const std::string_view tb = slice(b_.source, b.meta.span);  // X'0141'
  if (!digits || tb.size() < 3 || tb[1] != '\'' || tb.back() != '\'') return false;
  std::string_view written = tb.substr(2, tb.size() - 3);
  if (digits->size() % 2 != 0) {
    if (written.empty() || written[0] != '0') return false;
    written.remove_prefix(1);
  }
  return ascii_iequals(written, *digits);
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
  if (a_.resolver.lookup(a.sym) != text) return false;
  if (delimited(a.quote) == delimited(b.quote)) return true;
  return text && quoting_keeps_name(target_.dialect, *text);
}

}  // namespace korvel::tree_compare
