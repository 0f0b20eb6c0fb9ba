// The render primitives: identifiers, literals, symbol text, names, aliases,
// the failure text and the keyword tables.
#include "syntax/render/context.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "syntax/dialect/registry.h"
#include "syntax/render/boolean_text.h"
#include "syntax/render/division.h"
#include "syntax/vocab/operator_codes.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/refusals.h"
#include "syntax/render/string_spelling.h"
#include "syntax/render/facts/meanings.h"
#include "syntax/render/facts/spellings.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/keywords.h"
#include "syntax/walk/literal_text.h"
#include "syntax/dialect/precedence.h"

namespace korvel {

RenderFailure render_formatter_failed() {
  return RenderFailure{"render formatter failed", std::nullopt, RENDER_FAILURE_FORMATTER};
}

std::string display_render_failure(const RenderFailure& failure) {
  std::string text = failure.message;
  if (failure.span && !is_unknown(*failure.span)) {
    text += " at bytes ";
    text += std::to_string(failure.span->start);
    text += "..";
    text += std::to_string(failure.span->end);
  }
  return text;
}

RenderOptions make_render_options(Dialect target, RenderMode mode, bool canonical_forms) {
  RenderOptions options{{features_of(target)}, canonical_forms, mode, target};
  // A target without `::` has no precedence row for it: its casts are
  // written CAST(x AS type), which no parent wraps.
  if (!target_spellings(target).double_colon_cast) options.features.binding_powers[prec::CAST].assoc = Assoc::Absent;
  return options;
}

bool RenderOut::put_u64(uint64_t n) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  (void)ec;
  text_.put(std::string_view(buf, static_cast<size_t>(end - buf)));
  return true;
}

void RenderOut::insert(size_t at, std::string_view s) {
  char* end = text_.room(s.size());
  char* begin = end - text_.size();
  std::memmove(begin + at + s.size(), begin + at, text_.size() - at);
  std::memcpy(begin + at, s.data(), s.size());
  text_.advance_to(end + s.size());
  // the places of the queries left out move with the text after them
  if (holes != nullptr) [[unlikely]]
    for (size_t& place : holes->at)
      if (place != QueryHoles::NOT_WRITTEN && place >= at) place += s.size();
}

size_t QueryHoles::index_of(const Query& query) const {
  auto it = std::lower_bound(queries.begin(), queries.end(), &query);
  return it != queries.end() && *it == &query ? size_t(it - queries.begin()) : NOT_WRITTEN;
}

namespace {

bool word_byte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
         b == '$';
}

// Calls `f(begin, end)` with each word of the printer's words `words` that
// is a keyword; `continues` as put_keyword_words has it.
template <class F>
void for_each_keyword_word(std::string_view words, bool continues, F f) {
  for (size_t i = 0; i < words.size();) {
    if (!word_byte(words[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < words.size() && word_byte(words[end])) ++end;
    // a word that goes on from the text before, a number, and the prefix of
    // a string (X'..') are no keyword tokens
    const bool keyword = !(i == 0 && continues) && !(words[i] >= '0' && words[i] <= '9') &&
                         !(end < words.size() && words[end] == '\'') &&
                         lookup_keyword(words.substr(i, end - i)) != NO_KEYWORD;
    if (keyword) f(i, end);
    i = end;
  }
}

}  // namespace

void put_keyword_words(char* to, std::string_view words, bool continues, bool upper) {
  const char from = upper ? 'a' : 'A';
  std::memcpy(to, words.data(), words.size());
  // a letter of the other case has its case bit flipped
  for_each_keyword_word(words, continues, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      if (to[k] >= from && to[k] <= char(from + 25)) to[k] = char(to[k] ^ 0x20);
    }
  });
}

namespace {

// Byte i of SPREAD[b] is the case bit of a letter (0x20) where bit i of b
// is set, and 0 elsewhere: a constant's flips for 8 bytes at a time.
constexpr std::array<uint64_t, 256> SPREAD = [] {
  std::array<uint64_t, 256> spread{};
  for (size_t b = 0; b < 256; ++b)
    for (size_t i = 0; i < 8; ++i)
      if ((b >> i) & 1) spread[b] |= uint64_t(0x20) << (8 * i);
  return spread;
}();

// Writes the `size` bytes of `from` at `to` a W at a time, the last W
// ending at the end (over bytes written already, with the same values),
// each with the letters of `flips` (bit k: byte k) flipped. Nonzero where
// they differ from the bytes of `text`.
template <class W>
[[gnu::always_inline]] inline uint64_t put_flipped(char* to, const char* from, const char* text, size_t size,
                                                   uint64_t flips) {
  W differs = 0;
  auto put = [&](size_t at) {
    W word, known;
    std::memcpy(&word, from + at, sizeof(W));
    std::memcpy(&known, text + at, sizeof(W));
    const W flipped = W(word ^ W(SPREAD[(flips >> at) & 0xFF]));
    std::memcpy(to + at, &flipped, sizeof(W));
    differs = W(differs | (word ^ known));
  };
  for (size_t at = 0; at + sizeof(W) < size; at += sizeof(W)) put(at);
  put(size - sizeof(W));
  return differs;
}

// The first byte of `to` goes on from the byte before it in `out`: a
// word byte.
[[gnu::always_inline]] inline bool continues_word(const OutputText& out, const char* to) {
  return to != out.written().data() && word_byte(to[-1]);
}

}  // namespace

template <class Continues>
[[gnu::always_inline]] inline bool KeywordLetters::put_seen(char* to, std::string_view words,
                                                            Continues continues) const {
  const size_t size = words.size();
  // (no constant of no bytes, nor one longer than Seen keeps, is kept)
  if (size - 1 >= sizeof(Seen::text) || seen_ == nullptr) [[unlikely]]
    return false;
  const Seen& seen = slot(words);
  if (seen.data != words.data() || seen.size != size) return false;
  uint64_t flips = seen.flips;
  // the first word goes on from the text before: no word of its own
  if (seen.first_end != 0 && continues()) flips &= ~((uint64_t(1) << seen.first_end) - 1);
  // written with the flips found for this address, and checked to be the
  // text they were found for
  if constexpr (std::endian::native == std::endian::little) {
    const char* from = words.data();
    if (size >= 8) return put_flipped<uint64_t>(to, from, seen.text, size, flips) == 0;
    if (size >= 4) return put_flipped<uint32_t>(to, from, seen.text, size, flips) == 0;
    if (size >= 2) return put_flipped<uint16_t>(to, from, seen.text, size, flips) == 0;
    return put_flipped<uint8_t>(to, from, seen.text, size, flips) == 0;
  } else {
    for (size_t i = 0; i < size; ++i) to[i] = char(words[i] ^ (((flips >> i) & 1) << 5));
    return std::memcmp(seen.text, words.data(), size) == 0;
  }
}

void KeywordLetters::put_unseen(char* to, std::string_view words, bool continues) const {
  if (words.empty()) return;
  if (words.size() > sizeof(Seen::text)) return put_keyword_words(to, words, continues, upper_);
  // the printer writes the same few constants over and over: what their
  // words are is found once
  if (seen_ == nullptr) seen_ = std::make_unique<Seen[]>(SEEN);
  Seen& seen = slot(words);
  seen.data = words.data();
  seen.size = uint32_t(words.size());
  std::memcpy(seen.text, words.data(), words.size());
  seen.first_end = 0;
  while (seen.first_end < words.size() && word_byte(words[seen.first_end])) ++seen.first_end;
  seen.flips = 0;
  const char from = upper_ ? 'a' : 'A';
  for_each_keyword_word(words, false, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
      if (words[k] >= from && words[k] <= char(from + 25)) seen.flips |= uint64_t(1) << k;
    }
  });
  put_seen(to, words, [&] { return continues; });
}

void KeywordLetters::put_unseen(OutputText& out, std::string_view words) const {
  char* to = out.room(words.size());
  out.advance_to(to + words.size());
  put_unseen(to, words, continues_word(out, to));
}

// The fast paths call nothing but their slow paths, last: they need no
// registers of their own kept.
void KeywordLetters::put_words(char* to, std::string_view words, bool continues) const {
  if (put_seen(to, words, [&] { return continues; })) [[likely]]
    return;
  put_unseen(to, words, continues);
}

void KeywordLetters::put_words(OutputText& out, std::string_view words) const {
  if (out.fits(words.size())) [[likely]] {
    char* to = out.room(words.size());
    if (put_seen(to, words, [&] { return continues_word(out, to); })) [[likely]] {
      out.advance_to(to + words.size());
      return;
    }
  }
  put_unseen(out, words);
}

bool span_is_copyable(SourceText source, Span span) { return !source_slice_error(source, span); }

std::string_view resolve_symbol_text(const RenderContext& ctx, Symbol symbol) {
  return resolve_symbol_text(ctx.resolver, ctx.lenient_symbols, symbol);
}

namespace {

// Writes `text` between `open` and `close`, doubling every `close` inside.
bool put_quoted(std::string_view text, char open, char close, RenderOut& out) {
  out.put(open);
  if (text.find(close) == std::string_view::npos) {
    out.put(text);
  } else {
    for (char c : text) {
      out.put(c);
      if (c == close) out.put(c);
    }
  }
  return out.put(close);
}

// A name read from a string literal keeps its backslash escapes raw (only a
// doubled quote is decoded). Where the dialect's strings take backslash
// escapes, a backslash goes out with the character after it as written, the
// pair the tokenizer reads as one escape, and only a lone quote is doubled.
bool put_string_name(std::string_view text, char quote, RenderOut& out) {
  out.put(quote);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    out.put(c);
    if (c == '\\' && i + 1 < text.size()) {
      out.put(text[++i]);
    } else if (c == quote) {
      out.put(c);
    }
  }
  return out.put(quote);
}

bool escapes_string_names(const RenderContext& ctx, std::string_view text, bool double_quoted) {
  const StringLiteralSyntax& strings = ctx.features().string_literals;
  if (!strings.backslash_escapes || (double_quoted && !strings.double_quoted_strings)) return false;
  return text.find('\\') != std::string_view::npos;
}

}  // namespace

namespace {

// A bare word the target reserves where the source took it as a name.
bool reserved_in_target_only(std::string_view text, const RenderContext& ctx) {
  const KeywordId id = lookup_keyword(text);
  if (id == NO_KEYWORD) return false;
  return ctx.features().reserved_identifiers.contains(id) &&
         !features_of(*ctx.options.source).reserved_identifiers.contains(id);
}

// A bare word the target reserves.
bool reserved_in_target(std::string_view text, const RenderContext& ctx) {
  const KeywordId id = lookup_keyword(text);
  return id != NO_KEYWORD && ctx.features().reserved_identifiers.contains(id);
}

bool reserved_in_source(std::string_view text, const RenderContext& ctx) {
  const KeywordId id = lookup_keyword(text);
  return id != NO_KEYWORD && features_of(*ctx.options.source).reserved_identifiers.contains(id);
}

bool value_word(std::string_view text) {
  return ascii_iequals(text, "true") || ascii_iequals(text, "false") || ascii_iequals(text, "null");
}

// A name the source wrote as a string, requoted in the target's name quote
// when names are requoted. A name read from a string keeps its backslash
// escapes raw: only one without them is the same name between other quotes.
std::optional<NameQuote> string_name_quote(std::string_view text, const RenderContext& ctx) {
  if (!ctx.options.requote_names || text.find('\\') != std::string_view::npos) return std::nullopt;
  return own_name_quote(ctx.options.dialect);
}

// For another dialect than the source: a name quote the target does not
// read becomes the target's own, and (when asked) a bare name it reserves
// and a name written as a string are quoted in it. Nothing, when the name
// is written as recorded. An alias, and a part of a name after its first,
// is a name wherever the source read one, a word it reserves too
// (postgres's `AS constraint`, duckdb's `t.table`).
std::optional<NameQuote> target_name_quote(const Ident& ident, std::string_view text, const RenderContext& ctx,
                                           bool engine_words, bool named_anyway) {
  if (std::optional<NameQuote> quote = name_quote(ident.quote)) {
    // `"..."` quotes no name where it is a string: a name written as one
    if (!target_reads(quote->spelling, *ctx.options.source)) return string_name_quote(text, ctx);
    if (target_reads(quote->spelling, ctx.options.dialect) && !engine_may_read_as_string(ctx.options.dialect, quote->open))
      return std::nullopt;
    // Where `"..."` is a string, the target takes it as a name in some
    // places (an alias) and as a string elsewhere: it is requoted only
    // where the text needs it.
    if (quote->spelling == Spelling::DoubleQuotedName && !ctx.options.requote_names &&
        target_reads(Spelling::DoubleQuotedString, ctx.options.dialect))
      return std::nullopt;
    return own_name_quote(ctx.options.dialect);
  }
  // a bare name the target's engine reads as its own word; a word the
  // source reserves is a name nowhere there, only a word of a place of its
  // own (GRANT SELECT, SET ROLE DEFAULT), and TRUE, FALSE and NULL are
  // values wherever a source takes them as a word (an option's value)
  if (engine_words && ident.quote == QuoteStyle::None && engine_reserves(ctx.options.dialect, text) &&
      !reserved_in_source(text, ctx) && !value_word(text) && quoting_keeps_name(ctx.options.dialect, text))
    return own_name_quote(ctx.options.dialect);
  if (!ctx.options.requote_names) return std::nullopt;
  if (ident.quote == QuoteStyle::None &&
      (named_anyway ? reserved_in_target(text, ctx) : reserved_in_target_only(text, ctx)) &&
      quoting_keeps_name(ctx.options.dialect, text))
    return own_name_quote(ctx.options.dialect);
  if (ident.quote == QuoteStyle::Single) return string_name_quote(text, ctx);
  return std::nullopt;
}

}  // namespace

namespace {

// render_ident's body, which the writers of names of several parts take in
// their loop.
[[gnu::always_inline]] inline bool write_ident(const Ident& ident, const RenderContext& ctx, RenderOut& out,
                                               bool engine_words, bool named_anyway = false) {
  if (ctx.redacted()) return out.put("id");
  std::string_view text = resolve_symbol_text(ctx, ident.sym);
  // For another dialect, a bare name changes only when names are requoted
  // or the target's engine reserves it.
  if (ctx.options.source &&
      (ident.quote != QuoteStyle::None || ctx.options.requote_names ||
       (engine_words && engine_reserves(ctx.options.dialect, text)))) [[unlikely]] {
    if (std::optional<NameQuote> quote = target_name_quote(ident, text, ctx, engine_words, named_anyway))
      return put_quoted(text, quote->open, quote->close, out);
  }
  switch (ident.quote) {
    case QuoteStyle::None:
      return out.put(text);
    case QuoteStyle::Single:
      if (escapes_string_names(ctx, text, false)) return put_string_name(text, '\'', out);
      return put_quoted(text, '\'', '\'', out);
    case QuoteStyle::Double:
      if (escapes_string_names(ctx, text, true)) return put_string_name(text, '"', out);
      return put_quoted(text, '"', '"', out);
    case QuoteStyle::UnicodeDouble:
      if (!ctx.options.canonical_forms && !ctx.lenient_symbols) {
        if (auto source = source_slice(ctx.source, ident.meta.span)) return out.put(*source);
      }
      return put_quoted(text, '"', '"', out);
    case QuoteStyle::Backtick:
      return put_quoted(text, '`', '`', out);
    case QuoteStyle::Bracket:
      return put_quoted(text, '[', ']', out);
  }
  return out.put(text);
}

}  // namespace

bool render_ident(const Ident& ident, const RenderContext& ctx, RenderOut& out, bool engine_words) {
  return write_ident(ident, ctx, out, engine_words);
}

bool render_alias_name(const Ident& alias, const RenderContext& ctx, RenderOut& out) {
  return write_ident(alias, ctx, out, true, true);
}

namespace {

bool render_literal_fallback(const Literal& literal, RenderOut& out) {
  struct Fallback {
    RenderOut& out;
    bool operator()(const LiteralKind::Integer&) { return out.put("0"); }
    bool operator()(const LiteralKind::Float&) { return out.put("0"); }
    bool operator()(const LiteralKind::Decimal&) { return out.put("0"); }
    bool operator()(const LiteralKind::String&) { return out.put("''"); }
    bool operator()(const LiteralKind::Boolean& b) { return out.put(b.value ? "TRUE" : "FALSE"); }
    bool operator()(const LiteralKind::Null&) { return out.put("NULL"); }
    bool operator()(const LiteralKind::Date&) { return out.put("DATE '1970-01-01'"); }
    bool operator()(const LiteralKind::Time& t) {
      out.put("TIME");
      render_time_zone_suffix(t.time_zone, out);
      return out.put(" '00:00:00'");
    }
    bool operator()(const LiteralKind::Timestamp& t) {
      out.put("TIMESTAMP");
      render_time_zone_suffix(t.time_zone, out);
      return out.put(" '1970-01-01 00:00:00'");
    }
    bool operator()(const LiteralKind::Interval& i) {
      out.put("INTERVAL '0'");
      if (i.fields) out.put_words(interval_unit_keyword(*i.fields));
      return true;
    }
    bool operator()(const LiteralKind::BitString& b) {
      return out.put(b.radix == BitStringRadix::Binary ? "B'0'" : "X'0'");
    }
    bool operator()(const LiteralKind::Money&) { return out.put("$0"); }
  };
  return std::visit(Fallback{out}, literal.kind.v);
}

}  // namespace

namespace {

// A literal's text shortened for a message as every quoted text is.
std::string literal_excerpt(std::string_view text) {
  return refused_text(text, Span{0, static_cast<uint32_t>(text.size())});
}

// The refusal of a literal the target cannot spell (refusals.def), quoting
// the input at its bytes (the comments between an interval's words
// included), or its text where the literal has no place in the input.
bool refuse_literal(const Literal& literal, std::string_view text, Refusal refusal, const RenderContext& ctx,
                    RenderOut& out) {
  std::string quoted = refused_text(ctx.source, literal.meta.span);
  if (quoted.empty()) quoted = literal_excerpt(text);
  return out.fail(RenderFailure{refusal_text(refusal, {dialect_name(ctx.options.dialect), quoted}),
                                literal.meta.span, RENDER_FAILURE_UNSUPPORTED});
}

// What a dialect reads X'...' as.
enum class HexReading { Bytes, Bits, Nothing };
HexReading hex_reading(Dialect d) {
  if (target_reads(Spelling::HexString, d)) return HexReading::Bytes;
  return features_of(d).string_literals.bit_string_literals ? HexReading::Bits : HexReading::Nothing;
}

// A string literal for another dialect: its text where the target reads
// the same characters from it, else the target's spelling of them.
bool render_string_for_target(const Literal& literal, std::string_view text, const RenderContext& ctx,
                              RenderOut& out) {
  if (is_plain_string(text)) return out.put(text);
  const StringLiteralSyntax source = engine_string_literals(*ctx.options.source);
  if (std::optional<std::string_view> body = unescaped_string_body(text, source)) {
    // the characters as written: the text where the target reads its quote
    // as a string's, else between single quotes where they need no escape
    const StringLiteralSyntax& target = ctx.features().string_literals;
    if (text.front() == '\'' || target.double_quoted_strings) return out.put(text);
    const bool escapes_needed = std::any_of(body->begin(), body->end(), [](char c) {
      return c == '\'' || static_cast<unsigned char>(c) < 0x20;
    });
    if (!escapes_needed) return out.put("'") && out.put(*body) && out.put("'");
  }
  // the characters themselves are read only for a text not written as it
  // stands: a long literal of the target's own reading takes no copy
  const std::optional<StringFacts> facts = read_string_facts(text, source);
  // a raw string (r'\d') has no escapes to read differently
  if (engine_escapes_backslashes(*ctx.options.source) && !(facts && facts->raw) && !common_escapes_only(text))
      [[unlikely]]
    // a bytes literal (bigquery's b'\x00') is written for no other dialect:
    // the refusal names it so, whatever its escapes
    return refuse_literal(literal, text, facts && facts->bytes ? Refusal::NoBytesString : Refusal::UncommonEscape,
                          ctx, out);
  const StringLiteralSyntax& target = ctx.features().string_literals;
  if (engine_escapes_backslashes(ctx.options.dialect) && text.find('\\') != std::string_view::npos) {
    if (facts && facts->backslash) return refuse_literal(literal, text, Refusal::BackslashAsEscape, ctx, out);
  }
  if (!facts) return out.put(text);  // not a reading of ours: the read-back judges it
  // what the target's grammar reads that its engine reads otherwise
  auto engine_reads = [&](const auto& r) {
    return (!r.unicode || target_reads(Spelling::UnicodeString, ctx.options.dialect)) &&
           (!r.joined || target_reads(Spelling::JoinedStrings, ctx.options.dialect));
  };
  if (source == target && engine_reads(*facts)) return out.put(text);
  const std::optional<StringReading> meant = read_string_literal(text, source);
  if (!meant) return out.put(text);  // never: it reads as its facts did
  // the target's reading is let go before the spelling is written
  const bool target_reads_same = [&] {
    std::optional<StringReading> read = read_string_literal(text, target);
    return read && read->value == meant->value && read->introducer == meant->introducer && engine_reads(*read);
  }();
  if (target_reads_same) return out.put(text);
  std::string written;
  // the quotes and a few escapes beside the characters, so that a long
  // literal is written without copies as its buffer grows
  written.reserve(meant->value.size() + meant->value.size() / 8 + 8);
  switch (write_string_literal(*meant, target, written)) {
    case StringWriting::Written: return out.put(written);
    case StringWriting::HasNul:
      return refuse_literal(literal, text, Refusal::NoNulSpelling, ctx, out);
    case StringWriting::HasIntroducer:
      return refuse_literal(literal, text, Refusal::NoCharsetIntroducer, ctx, out);
    case StringWriting::HasBytes:
      return refuse_literal(literal, text, Refusal::NoBytesString, ctx, out);
  }
  return out.put(text);
}

// An interval literal for a target that reads intervals only as expressions
// of its own unit words (target_forms.h): INTERVAL '1-6' YEAR TO MONTH is
// INTERVAL '1-6' YEAR_MONTH, INTERVAL '90' DAY (3) is INTERVAL '90' DAY,
// where the value gives its fields; else the text as written, which the
// read-back judges.
bool render_interval_for_expression_target(const LiteralKind::Interval& interval, std::string_view text,
                                           RenderOut& out) {
  size_t i = 0;
  while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'))) ++i;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  if (i == text.size() || text[i] != '\'') return out.put(text);
  const size_t close = text.find('\'', i + 1);
  if (close == std::string_view::npos || (close + 1 < text.size() && text[close + 1] == '\'')) return out.put(text);
  const std::string_view value = text.substr(i, close + 1 - i);
  const DateTimeField fields = *interval.fields;
  const bool compound = interval_string_gives_every_field(value, fields);
  const bool simple = !last_interval_field(fields) && fields != DateTimeField::YearToMonth;
  if (!compound && !(simple && interval.precision)) return out.put(text);
  if (interval.precision && !interval_value_fits_precision(value, *interval.precision)) return out.put(text);
  out.put("INTERVAL ");
  out.put(value);
  return out.put(interval_unit_keyword_mysql(fields));
}

// The fields of an interval literal of a range, INTERVAL '1-6' YEAR TO
// MONTH, in words: '1 year 6 months'; nothing for a precision or a value
// that does not give every field.
std::optional<std::string> interval_literal_words(const LiteralKind::Interval& interval, std::string_view text) {
  if (interval.precision) return std::nullopt;
  size_t i = 0;
  while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'))) ++i;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  if (i == text.size() || text[i] != '\'') return std::nullopt;
  const size_t close = text.find('\'', i + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return interval_words(text.substr(i, close + 1 - i), *interval.fields);
}

// mysql's 0x41, 0b1000001 and b'1000001' as a value are bytes: X'41' where
// the target reads that as bytes; refused where it would read a number, a
// bit string or nothing (an operand of arithmetic is written as its number
// before it gets here).
bool render_hex_binary(const Literal& literal, std::string_view text, std::string_view digits, const RenderContext& ctx,
                       RenderOut& out) {
  const Dialect target = ctx.options.dialect;
  if (!target_facts(target).has_engine) return out.put(text);
  if (!target_reads(Spelling::HexString, target)) {
    if (std::holds_alternative<LiteralKind::Integer>(literal.kind.v))
      return refuse_literal(literal, text, Refusal::HexAsNumber, ctx, out);
    const bool bits = hex_reading(target) == HexReading::Bits;
    return refuse_literal(literal, text, bits ? Refusal::HexAsBits : Refusal::NoBytesLiteral, ctx, out);
  }
  out.put("X'");
  out.put(digits);
  return out.put('\'');
}

// The printer's part of each literal meaning row (facts/meanings.h):
// nothing where the row does not apply to the literal, else what writing it
// gave. `text` is the literal's words (without comments) at the Literal
// place, and empty at the Expr place, whose parts read the literal's span.
struct LiteralMeaningPrinter {
#define KORVEL_LITERAL_MEANING_PRINTER_(name, ...)                                                  \
  static std::optional<bool> name(const Literal& literal, std::string_view text, const RenderContext& ctx, \
                                  RenderOut& out);
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_PRINTER_)
#undef KORVEL_LITERAL_MEANING_PRINTER_
};
// The first row of `place` that rewrites the literal writes it.
// an integer past 64 bits, exact in the source, a float in the target
std::optional<bool> LiteralMeaningPrinter::WideInteger(const Literal& literal, std::string_view text,
                                                       const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<LiteralKind::Float>(literal.kind.v) &&
      number_past_float(*ctx.options.source, ctx.options.dialect, text))
    return refuse_literal(literal, text, Refusal::NumberPastFloat, ctx, out);
  if (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v) ||
      !wide_integer_read_as_float(*ctx.options.source, ctx.options.dialect, text))
    return std::nullopt;
  return refuse_literal(literal, text, Refusal::WideIntegerAsFloat, ctx, out);
}

template <LiteralPlace place>
std::optional<bool> write_literal_meaning(const Literal& literal, std::string_view text, const RenderContext& ctx,
                                          RenderOut& out);

// mysql's 0x41, 0b1000001 and b'1000001' as a value are bytes
std::optional<bool> LiteralMeaningPrinter::HexBytes(const Literal& literal, std::string_view text,
                                                    const RenderContext& ctx, RenderOut& out) {
  const auto* bits = std::get_if<LiteralKind::BitString>(&literal.kind.v);
  if (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v) &&
      (bits == nullptr || bits->radix != BitStringRadix::Binary))
    return std::nullopt;
  const std::optional<std::string> digits = hex_binary_digits(*ctx.options.source, text);
  if (!digits) return std::nullopt;
  return render_hex_binary(literal, text, *digits, ctx, out);
}

// a DATE '...' for a target whose values of time are text (target_forms.h)
std::optional<bool> LiteralMeaningPrinter::TemporalText(const Literal& literal, std::string_view,
                                                        const RenderContext& ctx, RenderOut& out) {
  if (!is_temporal_literal(literal) || ctx.redacted()) return std::nullopt;
  const std::optional<std::string_view> text = temporal_literal_text(literal, ctx.source, ctx.options.dialect);
  if (!text) return std::nullopt;
  return out.put(*text);
}

// duckdb's engine has no X TO Y interval literal, though its grammar reads
// one: a value of every field is written in words (target_forms.h), any
// other refused
std::optional<bool> LiteralMeaningPrinter::IntervalInWords(const Literal& literal, std::string_view text,
                                                           const RenderContext& ctx, RenderOut& out) {
  const auto* interval = std::get_if<LiteralKind::Interval>(&literal.kind.v);
  if (interval == nullptr || !interval->fields || !ctx.for_other_dialect() ||
      interval_literal_as_expression(ctx.options.dialect) || !last_interval_field(*interval->fields) ||
      target_facts(ctx.options.dialect).interval_field_range_literal)
    return std::nullopt;
  if (std::optional<std::string> words = interval_literal_words(*interval, text);
      words && target_facts(ctx.options.dialect).interval_in_words) {
    out.put("INTERVAL ");
    return out.put(*words);
  }
  return refuse_literal(literal, text, Refusal::NoIntervalFieldRange, ctx, out);
}

// sqlite's 0x41 (postgres's 0o17, 0b101) is the number it spells, for a
// target that reads it otherwise; one past 64 bits is refused
std::optional<bool> LiteralMeaningPrinter::HexInteger(const Literal& literal, std::string_view text,
                                                      const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::Integer>(literal.kind.v)) return std::nullopt;
  const std::optional<RadixSplit> digits = radix_integer_digits(*ctx.options.source, ctx.options.dialect, text);
  if (!digits) return std::nullopt;
  if (std::optional<std::string> number = radix_integer_text(*ctx.options.source, *digits)) {
    // past the signed 64 bits the target reads a float of the decimal number
    if (wide_integer_read_as_float(*ctx.options.source, ctx.options.dialect, *number))
      return refuse_literal(literal, text, Refusal::WideIntegerAsFloat, ctx, out);
    return out.put(*number);
  }
  return refuse_literal(literal, text,
                        target_reading_facts(*ctx.options.source).hex_integer_wraps ? Refusal::HexLiteralTooBig
                                                               : Refusal::HexIntegerPastSixtyFourBits,
                        ctx, out);
}

// duckdb's INTERVAL 1 DAY, a number of one field, for a target whose
// interval literal takes a string only: INTERVAL '1' DAY (an expression's
// value, INTERVAL (i) DAY, stays as written for the read-back to refuse)
std::optional<bool> LiteralMeaningPrinter::IntervalNumberAsString(const Literal& literal, std::string_view text,
                                                                  const RenderContext& ctx, RenderOut& out) {
  const auto* interval = std::get_if<LiteralKind::Interval>(&literal.kind.v);
  if (interval == nullptr || !interval->fields || interval->precision || !ctx.for_other_dialect() ||
      !interval_number_as_string(*ctx.options.source, ctx.options.dialect, *interval->fields))
    return std::nullopt;
  const std::optional<std::string_view> number = interval_literal_number(text);
  if (!number) return std::nullopt;
  out.put("INTERVAL '");
  out.put(*number);
  out.put('\'');
  return out.put_words(interval_unit_keyword(*interval->fields));
}

// sqlite's string of a number as an operand of arithmetic is the number it
// spells, for a target whose binder takes no string there: -7 of '-7', and
// 2.5e0 of '2.5', a float as sqlite's REAL (another string stays as written:
// duckdb binds some, 7 / '2.5e1', and refuses the others itself)
std::optional<bool> LiteralMeaningPrinter::StringAsNumber(const Literal& literal, std::string_view text,
                                                          const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v) ||
      !target_arithmetic_facts(ctx.options.dialect).arithmetic_binds_no_strings)
    return std::nullopt;
  const std::optional<StringNumber> number = string_number(*ctx.options.source, literal, text);
  if (!number) return std::nullopt;
  return out.put(string_number_text(*number));
}

// duckdb's and postgres's string compared with a boolean is the boolean it
// reads as, for a target whose boolean is a number: TRUE or FALSE, or a
// refusal of a string the source refuses as a boolean
std::optional<bool> LiteralMeaningPrinter::StringAsBoolean(const Literal& literal, std::string_view text,
                                                           const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<LiteralKind::String>(literal.kind.v) ||
      !boolean_text_written_as_word(*ctx.options.source, ctx.options.dialect))
    return std::nullopt;
  if (std::optional<bool> value = string_read_as_boolean(*ctx.options.source, text))
    return out.put(*value ? "TRUE" : "FALSE");
  return refuse_literal(literal, text, Refusal::StringAsNoBoolean, ctx, out);
}

template <LiteralPlace place>
std::optional<bool> write_literal_meaning(const Literal& literal, std::string_view text, const RenderContext& ctx,
                                          RenderOut& out) {
#define KORVEL_LITERAL_MEANING_WRITE_(name, row_place, ...)                                   \
  if constexpr (place == LiteralPlace::row_place) {                                           \
    if (std::optional<bool> written = LiteralMeaningPrinter::name(literal, text, ctx, out)) return written; \
  }
  KORVEL_LITERAL_MEANINGS(KORVEL_LITERAL_MEANING_WRITE_)
#undef KORVEL_LITERAL_MEANING_WRITE_
  return std::nullopt;
}

bool render_literal_for_target(const Literal& literal, std::string_view text, const RenderContext& ctx,
                               RenderOut& out) {
  if (std::holds_alternative<LiteralKind::String>(literal.kind.v))
    return render_string_for_target(literal, text, ctx, out);
  // The comments between a typed literal's words are the source's: another
  // dialect may read them otherwise (`#`, nesting, `--x`), and the literal
  // is written from its words alone, as the target writes it.
  if (ctx.for_other_dialect()) {
    const DialectFeatures& source = features_of(*ctx.options.source);
    if (std::optional<std::string> words = literal_text_without_comments(text, source.string_literals, *source.scan))
      return render_literal_for_target(literal, *words, ctx, out);
  }
  if (const auto* interval = std::get_if<LiteralKind::Interval>(&literal.kind.v);
      interval && interval->fields && ctx.for_other_dialect() && interval_literal_as_expression(ctx.options.dialect))
    return render_interval_for_expression_target(*interval, text, out);
  if (std::optional<bool> written = write_literal_meaning<LiteralPlace::Literal>(literal, text, ctx, out))
    return *written;
  const auto* bits = std::get_if<LiteralKind::BitString>(&literal.kind.v);
  if (bits && bits->radix == BitStringRadix::Hex) {
    const HexReading meant = hex_reading(*ctx.options.source);
    const HexReading read = hex_reading(ctx.options.dialect);
    if (meant != read && read != HexReading::Nothing) {
      return refuse_literal(literal, text, read == HexReading::Bits ? Refusal::HexAsBits : Refusal::HexAsBytes, ctx,
                            out);
    }
  }
  return out.put(text);
}

}  // namespace

bool render_literal(const Literal& literal, const RenderContext& ctx, RenderOut& out) {
  if (ctx.redacted()) return out.put("?");
  if (ctx.lenient_symbols) return render_literal_fallback(literal, out);
  // a plain source is sliced as it is: every literal of a text comes here
  if (!ctx.source.escaped()) [[likely]] {
    const auto text = literal_text(SourceText(ctx.source.plain()), literal);
    if (!text) return render_literal_fallback(literal, out);
    if (ctx.options.source) [[unlikely]] return render_literal_for_target(literal, *text, ctx, out);
    return out.put_source(*text);
  }
  if (!span_is_copyable(ctx.source, literal.meta.span)) return render_literal_fallback(literal, out);
  if (ctx.options.source) return render_literal_for_target(literal, *literal_text(ctx.source, literal), ctx, out);
  return out.put_source(ctx.source, literal.meta.span);
}

template <LiteralPlace place>
std::optional<bool> write_operand_literal_meaning(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const auto* l = std::get_if<Expr::Literal>(&operand.v);
  if (l == nullptr || ctx.redacted() || ctx.lenient_symbols || !span_is_copyable(ctx.source, l->literal.meta.span))
    return std::nullopt;
  const Span s = l->literal.meta.span;
  return write_literal_meaning<place>(l->literal, ctx.source.substr(s.start, s.end - s.start), ctx, out);
}

std::optional<bool> refuse_wide_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  // past 64 bits the target's arithmetic is a float's, though its float
  // holds the number itself (2^63 + 1 is 2^63 there)
  const auto* l = std::get_if<Expr::Literal>(&operand.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v) ||
      !span_is_copyable(ctx.source, l->literal.meta.span))
    return std::nullopt;
  const Span s = l->literal.meta.span;
  const std::string_view text = ctx.source.substr(s.start, s.end - s.start);
  std::optional<std::string> number;
  if (const std::optional<RadixSplit> digits = radix_integer_digits(*ctx.options.source, ctx.options.dialect, text))
    number = radix_integer_text(*ctx.options.source, *digits);
  if (!wide_integer_past_64_bits(*ctx.options.source, ctx.options.dialect, number ? *number : text))
    return std::nullopt;
  return refuse_literal(l->literal, text, Refusal::WideIntegerAsFloat, ctx, out);
}

std::optional<bool> render_operand_literal_meaning(const Expr& operand, bool fractions, const RenderContext& ctx,
                                                   RenderOut& out) {
  if (!fractions && ctx.options.source) [[unlikely]] {
    const auto* l = std::get_if<Expr::Literal>(&operand.v);
    if (l != nullptr && span_is_copyable(ctx.source, l->literal.meta.span)) {
      const Span s = l->literal.meta.span;
      const std::optional<StringNumber> n =
          string_number(*ctx.options.source, l->literal, ctx.source.substr(s.start, s.end - s.start));
      if (n && n->fraction) return std::nullopt;
    }
  }
  return write_operand_literal_meaning<LiteralPlace::Operand>(operand, ctx, out);
}

bool takes_fractions(OperatorCode op) {
  return op.code == opcode::Plus || op.code == opcode::Minus || op.code == opcode::Multiply ||
         op.code == opcode::Divide;
}
std::optional<bool> render_comparand_literal_meaning(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  return write_operand_literal_meaning<LiteralPlace::Comparand>(operand, ctx, out);
}

bool render_literal_expression_for_target(const Literal& literal, const RenderContext& ctx, RenderOut& out) {
  if (std::optional<bool> written = write_literal_meaning<LiteralPlace::Expr>(literal, {}, ctx, out)) return *written;
  return render_literal(literal, ctx, out);
}

bool negated_least_integer(const Expr& operand, const RenderContext& ctx) {
  const auto* l = std::get_if<Expr::Literal>(&operand.v);
  if (l == nullptr || !std::holds_alternative<LiteralKind::Integer>(l->literal.kind.v)) return false;
  const Span s = l->literal.meta.span;
  if (!span_is_copyable(ctx.source, s)) return false;
  const std::string_view text = ctx.source.substr(s.start, s.end - s.start);
  return text == "9223372036854775808" && wide_integer_read_as_float(*ctx.options.source, ctx.options.dialect, text);
}

bool render_national_string(const Ident& prefix, const Literal& literal, const RenderContext& ctx, RenderOut& out) {
  // Its own dialect reads N'text' back as it was: the N stays right before
  // the quote (`N 'text'` would name a type N).
  if (!ctx.options.source) {
    out.put(resolve_symbol_text(ctx, prefix.sym));
    return render_literal(literal, ctx, out);
  }
  if (!ctx.features().string_literals.national_strings) return render_literal(literal, ctx, out);
  RenderOut text;
  if (!render_literal(literal, ctx, text)) {
    std::optional<RenderFailure> failure = text.take_failure();
    return failure ? out.fail(std::move(*failure)) : false;
  }
  // the prefix goes before a plain quote only (not before E'...')
  if (text.written().starts_with('\'')) out.put('N');
  return out.put(text.written());
}

namespace {

// A quoted name that the source reads as a path of names (bigquery's
// `proj.ds.tbl`), written as those names, each in the target's own quote;
// false where the name is no such path.
bool render_quoted_path(const Ident& part, const RenderContext& ctx, RenderOut& out) {
  std::string_view names[8];
  size_t count = 0;
  if (!split_quoted_path(resolve_symbol_text(ctx, part.sym), names, count)) return false;
  const NameQuote quote = own_name_quote(ctx.options.dialect);
  for (size_t i = 0; i < count; ++i) {
    if (i != 0) out.put('.');
    put_quoted(names[i], quote.open, quote.close, out);
  }
  return true;
}

}  // namespace

bool render_qualified_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  const bool paths = ctx.for_other_dialect() && target_facts(*ctx.options.source).quoted_name_is_path && !ctx.redacted();
  return render_name_parts(name, paths, ctx, out);
}

bool render_column_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  return render_name_parts(name, false, ctx, out);
}

bool render_function_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  const bool paths = ctx.for_other_dialect() && target_facts(*ctx.options.source).quoted_name_is_path && !ctx.redacted();
  return render_name_parts(name, paths, ctx, out, false);
}

bool render_name_parts(const ObjectName& name, bool paths, const RenderContext& ctx, RenderOut& out,
                       bool engine_words) {
  bool first = true;
  for (const Ident& part : name) {
    // a part after a dot is a name wherever the source read one
    const bool after_dot = !first;
    if (after_dot) out.put('.');
    first = false;
    if (paths && part.quote == QuoteStyle::Backtick && render_quoted_path(part, ctx, out)) [[unlikely]]
      continue;
    KORVEL_RENDER_TRY(write_ident(part, ctx, out, engine_words, after_dot));
  }
  return true;
}

bool render_qualified_name_list(List<ObjectName> names, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(names, ctx, out, render_qualified_name);
}

bool render_ident_list(List<Ident> idents, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(idents, ctx, out, [&](const Ident& ident) { return render_ident(ident, ctx, out); });
}

bool render_alias(const Ident* alias, AliasSpelling spelling, const RenderContext& ctx, RenderOut& out) {
  if (alias == nullptr) return true;
  if (ctx.keep_source_spelling() && spelling == AliasSpelling::Bare) {
    out.put(' ');
  } else {
    out.put(" AS ");
  }
  return render_alias_name(*alias, ctx, out);
}

bool render_name_with_length(std::string_view name, std::optional<uint32_t> length, RenderOut& out) {
  out.put_words(name);
  if (length) {
    out.put('(');
    out.put_u64(*length);
    out.put(')');
  }
  return true;
}

bool render_time_zone_suffix(TimeZoneSpec zone, RenderOut& out) {
  switch (zone) {
    case TimeZoneSpec::Unspecified:
      return true;
    case TimeZoneSpec::WithTimeZone:
      return out.put(" WITH TIME ZONE");
    case TimeZoneSpec::WithoutTimeZone:
      return out.put(" WITHOUT TIME ZONE");
  }
  return true;
}

std::string escape_quoted(std::string_view text, char quote, std::string_view doubled) {
  std::string result;
  result.reserve(text.size() + 2);
  for (char c : text) {
    if (c == quote) {
      result.append(doubled);
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::string_view interval_unit_keyword(DateTimeField field) {
  static constexpr std::array<std::string_view, 24> words{
      " YEAR",         " MONTH",          " DAY",           " HOUR",
      " MINUTE",       " SECOND",         " YEAR TO MONTH", " DAY TO HOUR",
      " DAY TO MINUTE", " DAY TO SECOND", " HOUR TO MINUTE", " HOUR TO SECOND",
      " MINUTE TO SECOND", " WEEK",       " QUARTER",       " DECADE",
      " CENTURY",      " MILLENNIUM",     " MILLISECOND",   " MICROSECOND",
      " DAY TO MICROSECOND", " HOUR TO MICROSECOND", " MINUTE TO MICROSECOND", " SECOND TO MICROSECOND"};
  return words[static_cast<size_t>(field)];
}

std::string_view interval_unit_keyword_mysql(DateTimeField field) {
  // MySQL has no unit of its own for decades, centuries, millennia and
  // milliseconds (no grammar produces them in an interval expression, only
  // a hand-made document can): they keep their own word rather than turn
  // into another unit.
  static constexpr std::array<std::string_view, 24> words{
      " YEAR",          " MONTH",         " DAY",           " HOUR",          " MINUTE",
      " SECOND",        " YEAR_MONTH",    " DAY_HOUR",      " DAY_MINUTE",    " DAY_SECOND",
      " HOUR_MINUTE",   " HOUR_SECOND",   " MINUTE_SECOND", " WEEK",          " QUARTER",
      " DECADE",        " CENTURY",       " MILLENNIUM",    " MILLISECOND",   " MICROSECOND",
      " DAY_MICROSECOND", " HOUR_MICROSECOND", " MINUTE_MICROSECOND", " SECOND_MICROSECOND"};
  return words[static_cast<size_t>(field)];
}

std::string_view special_function_text(SpecialFunctionKind kind) {
  static constexpr std::array<std::string_view, 15> words{
      "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_TIME",
      "CURRENT_TIMESTAMP", "CURRENT_USER", "LOCALTIME", "LOCALTIMESTAMP", "SESSION_USER",
      "SYSTEM_USER", "USER", "UTC_DATE", "UTC_TIME", "UTC_TIMESTAMP"};
  return words[static_cast<size_t>(kind)];
}

}  // namespace korvel

namespace korvel {

bool refuse_lacking(std::string_view words, Span span, const RenderContext& ctx, RenderOut& out) {
  return out.fail(RenderFailure{
      refusal_text(Refusal::HasNo, {dialect_name(ctx.options.dialect), words, refused_text(ctx.source, span)}), span,
      RENDER_FAILURE_UNSUPPORTED});
}

bool refuse_statement(std::string_view words, Span span, const RenderContext& ctx, RenderOut& out) {
  return out.fail(RenderFailure{
      refusal_text(Refusal::NoStatement, {dialect_name(ctx.options.dialect), words, refused_text(ctx.source, span)}),
      span, RENDER_FAILURE_UNSUPPORTED});
}

bool target_lacks(const RenderContext& ctx, bool TargetStatementFacts::*fact) {
  return ctx.for_other_dialect() && target_statement_facts(ctx.options.dialect).*fact;
}

bool refuse_drop_of_several(size_t count, Span span, const RenderContext& ctx, RenderOut& out) {
  const std::string objects = std::to_string(count) + " objects";
  return out.fail(RenderFailure{
      refusal_text(Refusal::DropsOneObject, {dialect_name(ctx.options.dialect), objects, refused_text(ctx.source, span)}),
      span, RENDER_FAILURE_UNSUPPORTED});
}

}  // namespace korvel
