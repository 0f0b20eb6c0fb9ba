// The render primitives: identifiers, symbol text, names, aliases, the
// failure text and the keyword tables (literals: literal.cpp).
#include "syntax/render/context.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "syntax/dialect/registry.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/reading_facts.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/value_rows.h"
#include "syntax/render/text_numbers.h"
#include "syntax/render/refusals.h"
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

void set_render_source(RenderOptions& options, Dialect source, bool requote_names) {
  if (source == options.dialect) return;
  options.source = source;
  options.source_hex_bytes = target_facts(source).hex_literals_are_bytes;
  options.refused_operations = REFUSED_OPERATIONS[static_cast<size_t>(source)][static_cast<size_t>(options.dialect)];
  options.source_text_numbers = text_rule(source) != TextRule::None;
  options.literals_widened = shifted_literal_widened(source, options.dialect);
  options.requote_names = requote_names;
  options.features.unary_plus_as_operand = target_facts(source).unary_plus_is_operand;
  const NameCaseCrossing crossing = name_case_crossing(source, options.dialect);
  options.fold_names = crossing == NameCaseCrossing::Fold;
  options.keep_names_apart = crossing == NameCaseCrossing::KeepApart;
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
  if (substitutions != nullptr) [[unlikely]] substitutions->shift_from(at, s.size());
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

// A name of a source whose quotes decide no case, for a target that folds
// bare names (NameCaseCrossing::Fold): the target's fold of its letters,
// bare where the bare word is that name, else in the target's name quote;
// nothing where the name is written as before (a function's bare name, which
// the target folds itself, and a bare word that holds other characters,
// such as mssql's @variable).
std::optional<bool> put_folded_name(const Ident& ident, std::string_view text, const RenderContext& ctx,
                                    RenderOut& out, bool engine_words, bool named_anyway) {
  bool quoted;
  if (ident.quote == QuoteStyle::None) {
    if (!engine_words || !bare_word_holds(text)) return std::nullopt;
    quoted = false;
  } else {
    const std::optional<NameQuote> quote = name_quote(ident.quote);
    if (!quote || !target_reads(quote->spelling, *ctx.options.source)) return std::nullopt;
    quoted = true;
  }
  const Dialect target = ctx.options.dialect;
  // (the text itself where the target folds none of its letters: most names
  // are written in the folded case, and take no copy)
  std::string folded_copy;
  std::string_view folded = text;
  if (!quoting_keeps_name(target, text)) {
    folded_copy = folded_name(target, text);
    folded = folded_copy;
  }
  bool quote_it;
  if (quoted) {
    quote_it = !bare_word_holds(folded) || reserved_in_target(folded, ctx) || engine_reserves(target, folded) ||
               value_word(folded);
  } else {
    quote_it = (engine_reserves(target, folded) && !reserved_in_source(folded, ctx) && !value_word(folded)) ||
               (ctx.options.requote_names &&
                (named_anyway ? reserved_in_target(folded, ctx) : reserved_in_target_only(folded, ctx)));
  }
  // a bare name stays as written: the target folds it as it folds the folded text
  if (!quote_it) return out.put(quoted ? folded : text);
  const NameQuote own = own_name_quote(target);
  return put_quoted(folded, own.open, own.close, out);
}

// Which ASCII letters a name holds: LETTER_UPPER, LETTER_LOWER. Eight
// bytes at a time, each byte's high bit telling (a byte past ASCII is no
// letter); a name shorter than eight takes its bytes in two loads that
// overlap, none read past it.
constexpr unsigned LETTER_UPPER = 1, LETTER_LOWER = 2;
[[gnu::always_inline]] inline unsigned ascii_letter_cases(std::string_view text) {
  constexpr uint64_t LOW = 0x7f7f7f7f7f7f7f7full, HIGH = 0x8080808080808080ull;
  constexpr uint64_t EACH = 0x0101010101010101ull;
  uint64_t upper = 0, lower = 0;
  const auto take = [&](uint64_t x) {
    const uint64_t low = x & LOW, ascii = ~x & HIGH;
    // (a byte of at least 'A', of at least '[': high bit of byte + 0x3f, byte + 0x25)
    upper |= (low + 0x3f * EACH) & ~(low + 0x25 * EACH) & ascii;
    lower |= (low + 0x1f * EACH) & ~(low + 0x05 * EACH) & ascii;
  };
  const char* p = text.data();
  const size_t n = text.size();
  if (n >= 8) {
    uint64_t x;
    for (size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&x, p + i, 8);
      take(x);
    }
    std::memcpy(&x, p + n - 8, 8);
    take(x);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    take(uint64_t(a) | uint64_t(b) << 32);
  } else if (n > 0) {
    take(uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16);
  }
  return (upper != 0 ? LETTER_UPPER : 0) | (lower != 0 ? LETTER_LOWER : 0);
}

[[gnu::noinline]] bool refuse_names_as_one(const CaseApartNames::Seen& first, const Ident& ident,
                                           const RenderContext& ctx, RenderOut& out) {
  return out.fail(RenderFailure{
      refusal_text(Refusal::CaseApartNames,
                   {dialect_name(ctx.options.dialect), dialect_name(*ctx.options.source),
                    refused_text(ctx.source, first.at), refused_text(ctx.source, ident.meta.span)}),
      ident.meta.span, RENDER_FAILURE_UNSUPPORTED});
}

// Where the source's quotes keep apart names the target reads as one
// (NameCaseCrossing::KeepApart): the name as the source reads it is kept,
// and a second name of the statement with the same letters in another case
// is refused.
bool keeps_names_apart(const Ident& ident, std::string_view text, const RenderContext& ctx, RenderOut& out) {
  CaseApartNames& names = *ctx.case_apart_names;
  const CaseApartNames::Seen* first;
  if (ident.quote == QuoteStyle::None) {
    if (names.folds_lower) {
      // (read in lower case: its fold is taken where names are searched)
      first = names.note(text, true, false, ident.meta.span);
    } else {
      const unsigned cases = ascii_letter_cases(text);
      std::string_view exact = text;
      if (names.folds_upper && (cases & LETTER_LOWER) != 0) exact = names.keep(folded_name(names.source, text));
      first = names.note(exact, false, names.folds_upper ? cases != 0 : (cases & LETTER_UPPER) != 0, ident.meta.span);
    }
  } else {
    if (names.string_quote(ident.quote)) return true;  // a string, not a name there
    first = names.note(text, false, (ascii_letter_cases(text) & LETTER_UPPER) != 0, ident.meta.span);
  }
  if (first == nullptr) [[likely]] return true;
  return refuse_names_as_one(*first, ident, ctx, out);
}

}  // namespace

namespace {

// render_ident's body, which the writers of names of several parts take in
// their loop.
[[gnu::always_inline]] inline bool write_ident(const Ident& ident, const RenderContext& ctx, RenderOut& out,
                                               bool engine_words, bool named_anyway = false, bool folds = true) {
  if (ctx.redacted()) return out.put("id");
  std::string_view text = resolve_symbol_text(ctx, ident.sym);
  // (a collation's name, `folds` false, is none of the source's names)
  // (case_apart_names is set only where the options keep names apart)
  if (ctx.options.source && folds) [[unlikely]] {
    if (ctx.options.fold_names) {
      if (std::optional<bool> written = put_folded_name(ident, text, ctx, out, engine_words, named_anyway))
        return *written;
    } else if (CaseApartNames* names = ctx.case_apart_names;
               names != nullptr && !names->note_bare(text, ident.quote, ident.meta.span) &&
               !keeps_names_apart(ident, text, ctx, out)) {
      return false;
    }
  }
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
  if (name.size() > 2 && ctx.for_other_dialect()) [[unlikely]] {
    const uint8_t parts = target_reading_facts(ctx.options.dialect).object_name_parts;
    if (parts != 0 && name.size() > parts) {
      const Span span{name.begin()[0].meta.span.start, name.begin()[name.size() - 1].meta.span.end};
      return refuse_lacking("names of " + std::to_string(name.size()) + " parts here", span, ctx, out);
    }
  }
  const bool paths = ctx.for_other_dialect() && target_facts(*ctx.options.source).quoted_name_is_path && !ctx.redacted();
  return render_name_parts(name, paths, ctx, out);
}

bool render_collation_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  // a collation names none of the source's tables or columns: its letters
  // are the engine's own (postgres's "C"), kept as written
  bool first = true;
  for (const Ident& part : name) {
    if (!first) out.put('.');
    KORVEL_RENDER_TRY(write_ident(part, ctx, out, true, !first, false));
    first = false;
  }
  return true;
}

bool render_column_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  return render_name_parts(name, false, ctx, out);
}

bool render_function_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out) {
  if (name.size() == 1 && ctx.for_other_dialect() && !ctx.redacted() && name.begin()->quote == QuoteStyle::None)
      [[unlikely]] {
    // a word the target's engine takes as a name but not before `(`
    bool (*reserves)(std::string_view) = target_reading_facts(ctx.options.dialect).reserves_call_name;
    const std::string_view text = resolve_symbol_text(ctx, name.begin()->sym);
    if (reserves != nullptr && reserves(text)) {
      const NameQuote quote = own_name_quote(ctx.options.dialect);
      return put_quoted(text, quote.open, quote.close, out);
    }
  }
  const bool paths = ctx.for_other_dialect() && target_facts(*ctx.options.source).quoted_name_is_path && !ctx.redacted();
  return render_name_parts(name, paths, ctx, out, false);
}

namespace {

// A name of several parts, or of parts that may be paths.
[[gnu::noinline]] bool render_name_parts_apart(const ObjectName& name, bool paths, const RenderContext& ctx,
                                               RenderOut& out, bool engine_words) {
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

}  // namespace

// (most names have one part: written without the loop)
bool render_name_parts(const ObjectName& name, bool paths, const RenderContext& ctx, RenderOut& out,
                       bool engine_words) {
  if (name.size() == 1 && !paths) [[likely]]
    return write_ident(*name.begin(), ctx, out, engine_words);
  return render_name_parts_apart(name, paths, ctx, out, engine_words);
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

void CaseApartNames::prepare(Dialect source_dialect) {
  source = source_dialect;
  string_quotes = 0;
  for (const QuoteStyle quote : {QuoteStyle::Double, QuoteStyle::UnicodeDouble, QuoteStyle::Backtick, QuoteStyle::Bracket}) {
    const std::optional<NameQuote> q = name_quote(quote);
    if (q && !target_reads(q->spelling, source)) string_quotes |= uint8_t(1u << static_cast<unsigned>(quote));
  }
  const BareNameCase fold = target_reading_facts(source).bare_name_case;
  folds_lower = fold == BareNameCase::Lower;
  folds_upper = fold == BareNameCase::Upper;
}

// A bare name as a source that folds bare names to lower case reads it.
std::string_view CaseApartNames::reading_of(std::string_view bare) {
  if ((ascii_letter_cases(bare) & LETTER_UPPER) == 0) return bare;
  return keep(folded_name(source, bare));
}

// A name's key in the map: its letters in lower case.
std::string_view CaseApartNames::key_of(std::string_view exact) {
  if ((ascii_letter_cases(exact) & LETTER_UPPER) == 0) return exact;
  std::string lowered(exact);
  for (char& c : lowered) c = ascii_lower(c);
  return keep(std::move(lowered));
}

const CaseApartNames::Seen* CaseApartNames::note_searched(std::string_view text, bool folds, bool upper, Span at) {
  const std::string_view exact = folds ? reading_of(text) : text;
  // (the first of each key is the one kept: the row is in the statement's order)
  const auto same_name = [&](const Seen& first) { return first.exact == exact ? nullptr : &first; };
  upper_seen = upper_seen || upper;
  if (!row_read) {
    for (Seen& s : seen)
      if (s.folds) s = Seen{reading_of(s.exact), s.at, false};
    row_read = true;
  }
  if (many.empty()) {
    if (!upper_seen && seen.size() < ROW) {
      seen.push_back(Seen{exact, at, false});
      return nullptr;
    }
    if (upper_seen && seen.size() <= FEW) {
      for (const Seen& s : seen)
        if (ascii_iequals(s.exact, exact)) return same_name(s);
      if (seen.size() < FEW) {
        seen.push_back(Seen{exact, at, false});
        return nullptr;
      }
    }
    for (const Seen& s : seen) many.emplace(key_of(s.exact), s);
  }
  const auto [it, fresh] = many.try_emplace(key_of(exact), Seen{exact, at, false});
  return fresh ? nullptr : same_name(it->second);
}

}  // namespace korvel
