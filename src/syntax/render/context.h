// What every printer of the renderer shares: the render options and context,
// the output sink with its failure slot and depth check, and the primitives
// through which names reach the output (identifiers, symbol text,
// qualified names, aliases). Literals have their own printers (literal.h).
//
// Printers take a node, the context and the output and return true on
// success; false means the output holds a failure, which travels up as is.
#pragma once
#include <bit>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "syntax/ast/query_types.h"
#include "syntax/dialect/features.h"
#include "syntax/output_text.h"
#include "syntax/render/failure.h"
#include "syntax/match.h"
#include "syntax/render/mode.h"
#include "syntax/render/substitutions.h"
#include "syntax/stack_guard.h"
#include "syntax/vocab/source_text.h"
#include "syntax/vocab/symbols.h"

namespace korvel {

// The target's record as one render reads it.
struct RenderFeatures : DialectFeatures {
  // A unary plus is written as its operand (the prefix meaning row
  // PlusAsOperand: set for a render for another target where the source's
  // plus is its operand, TargetFacts::unary_plus_is_operand).
  bool unary_plus_as_operand = false;
};

struct RenderOptions {
  RenderFeatures features;  // a copy of the target's record
  bool canonical_forms;      // false only on the pretty-printer's path
  RenderMode mode;
  Dialect dialect;
  // The dialect the tree was read in, when that is another dialect than the
  // target: the spellings of names and strings that the target does not
  // read are written in its own forms (target_forms.h). Nothing: every
  // spelling is written as the tree records it.
  std::optional<Dialect> source = std::nullopt;
  // With `source`: a bare name the target reserves and the source does
  // not, and a name the source wrote as a string ('x'), are written in the
  // target's name quote.
  bool requote_names = false;
  // With `source`, the name case crossing of the two (target_forms.h),
  // decided once a render, not asked of every name: every name is written
  // as the target's fold of it (Fold), or a statement's names that only
  // their case keeps apart are refused (KeepApart).
  bool fold_names = false;
  bool keep_names_apart = false;
  // With `source`: the source reads mysql's 0x41 as bytes
  // (TargetFacts::hex_literals_are_bytes), asked of operands of every
  // operation, taken once a render.
  bool source_hex_bytes = false;
  // With `source`: the kinds of operation whose value the two engines may
  // give otherwise (value_rows.h, REFUSED_OPERATIONS; 0 without a source).
  uint8_t refused_operations = 0;
  // With `source`, taken once a render, as the rows of every operation ask
  // them: the source's arithmetic reads text as a number (text_rule,
  // text_numbers.h), and its integer literals are 64 bits wide where the
  // target's are 4 bytes (shifted_literal_widened, target_forms.h).
  bool source_text_numbers = false;
  bool literals_widened = false;
};

// Builds the options of one render for a target dialect.
RenderOptions make_render_options(Dialect target, RenderMode mode, bool canonical_forms);
// Makes `options` those of a render of a tree read in `source`, another
// dialect than the target's (RenderOptions::source; a source of the
// target's own dialect leaves them as they are: `source` is set only for
// another dialect).
void set_render_source(RenderOptions& options, Dialect source, bool requote_names);

// The names one statement has written, where the source's quotes keep apart
// names the target reads as one (NameCaseCrossing::KeepApart,
// target_forms.h): each with the name as the source reads it and the bytes
// of its first place. Two names are one for the target where their letters
// are the same in lower case. While no name of the statement reads with an
// upper-case letter, two names are one only where they are the same name:
// each is put in a row without a search, and a bare name of a source that
// folds bare names to lower case is put there as written, its fold taken
// only once names are searched (a name costs a few instructions; most
// quoted sources write their names in lower case). From the first name
// that reads with an upper-case letter, a name is searched among those
// before it, in a row while they are few, past that in a map by its
// letters in lower case. The texts are views into the statement's symbols
// where the name is already its reading or its key, and into `made` where
// they are not; one record serves every statement of a list.
struct CaseApartNames {
  struct Seen {
    std::string_view exact;  // (as written while `folds`: a bare name whose fold is not taken yet)
    Span at;
    bool folds = false;
  };
  static constexpr size_t FEW = 32;   // searched in a row
  static constexpr size_t ROW = 256;  // put in a row, unsearched, while no name reads with an upper-case letter
  std::vector<Seen> seen;
  std::unordered_map<std::string_view, Seen> many;
  std::forward_list<std::string> made;  // (made only where a name needs it)
  bool upper_seen = false;              // a name of the statement reads with an upper-case letter
  bool row_read = false;                // every name of `seen` is as the source reads it
  // Of the source, taken once a list (prepare): the quote styles it reads
  // as a string's, not a name's (a bit by QuoteStyle), and the case it
  // folds bare names to.
  uint8_t string_quotes = 0;
  bool folds_lower = false;
  bool folds_upper = false;
  Dialect source{};
  void prepare(Dialect source_dialect);
  std::string_view keep(std::string text) { return made.emplace_front(std::move(text)); }
  bool string_quote(QuoteStyle quote) const { return (string_quotes >> static_cast<unsigned>(quote)) & 1u; }
  // Notes `text` at `at`: the name as the source reads it, or (`folds`) a
  // bare name of a source that folds bare names to lower case, as written;
  // `upper` where it reads with an upper-case letter. The name noted before
  // it with the same letters in another case, or null.
  const Seen* note(std::string_view text, bool folds, bool upper, Span at) {
    if (!upper && !upper_seen && many.empty() && seen.size() < ROW) [[likely]] {
      seen.push_back(Seen{text, at, folds});
      return nullptr;
    }
    return note_searched(text, folds, upper, at);
  }
  // A bare name of a source that folds bare names to lower case put in the
  // row as written, while no name is searched: false where it was not
  // (keeps_names_apart notes it then). Asked where the name is written.
  bool note_bare(std::string_view text, QuoteStyle quote, Span at) {
    if (quote != QuoteStyle::None || !folds_lower || upper_seen || !many.empty() || seen.size() >= ROW) return false;
    seen.push_back(Seen{text, at, true});
    return true;
  }
  void clear() {
    seen.clear();
    upper_seen = false;
    row_read = false;
    if (!many.empty()) many.clear();
    if (!made.empty()) made.clear();
  }

 private:
  const Seen* note_searched(std::string_view text, bool folds, bool upper, Span at);
  std::string_view reading_of(std::string_view bare);
  std::string_view key_of(std::string_view exact);
};

struct RenderContext {
  const SymbolResolver& resolver;
  SourceText source;
  const RenderOptions& options;
  bool lenient_symbols = false;
  // The pretty-printer's texts of literals it writes otherwise than their
  // source (without the comments inside them), by the literal's start; null
  // where there are none.
  const std::unordered_map<uint32_t, std::string>* literal_texts = nullptr;
  // the integers past 64 bits of this operation are written as they stand:
  // the target's floats of them give the source's exact value
  // (wide_constant_exact_in_target, value_class.h)
  bool wide_integers_exact = false;
  // the division a row writes inside a cast that truncates it (mysql's a
  // DIV b as sqlite's CAST(a / b AS INTEGER)): the target's own division of
  // the row's operands, which the source's fractional `/` of any operands
  // is not asked of (division_for_target)
  const Expr::BinaryOp* truncated_quotient = nullptr;
  // where a statement's names are kept apart by case in the source only
  CaseApartNames* case_apart_names = nullptr;

  bool redacted() const { return options.mode == RenderMode::Redacted; }
  bool parenthesized() const { return options.mode == RenderMode::Parenthesized; }
  // A spelling the tree records is kept only on the pretty-printer's path
  // and outside redacted mode.
  bool keep_source_spelling() const { return !options.canonical_forms && !redacted(); }
  const RenderFeatures& features() const { return options.features; }
  // The tree was read in another dialect than the target's (the only
  // source set_render_source sets). Asked of nearly every node: one test.
  bool for_other_dialect() const { return options.source.has_value(); }
};

// The letters of every keyword of a text, lower or upper case, given as
// the keywords are written so that the text need not be read again to find
// them: the words of the printer's own words (its string constants) that
// are keywords are written in those letters, and a text copied from the
// source (a literal as written) has its keyword tokens, as the target's
// scanner reads them, put in them. Names, values and quoted text keep
// their letters.
class KeywordLetters {
 public:
  explicit KeywordLetters(bool upper) : upper_(upper) {}
  bool upper() const { return upper_; }
  virtual void put_source(OutputText& out, std::string_view text) const = 0;
  // Writes the printer's words at `to` (put_keyword_words), or after the
  // text of `out`: words that has_other_case, the others being written as
  // they are.
  void put_words(char* to, std::string_view words, bool continues) const;
  void put_words(OutputText& out, std::string_view words) const;
  // Whether `words` has a letter of the case the keyword letters are not:
  // words without one are written as they are.
  [[gnu::always_inline]] bool has_other_case(std::string_view words) const {
    // (each case's own test: for a constant the compiler finds it)
    return upper_ ? has_letter_from(words, 'a') : has_letter_from(words, 'A');
  }

 protected:
  ~KeywordLetters() = default;

 private:
  bool upper_;
  // Whether `words` has one of the 26 letters from `first` on.
  [[gnu::always_inline]] static bool has_letter_from(std::string_view words, char first) {
    for (const char c : words)
      if (c >= first && c <= char(first + 25)) return true;
    return false;
  }
  // The constants written lately, each with the bytes its keyword letters
  // flip. Its text is kept to be compared with what comes at its address:
  // not every text written here is a constant (an operator's text among
  // the tree's symbols, whose strings are reused for the next batch's; a
  // cast target's std::string), and another text may come there later.
  struct Seen {
    const char* data = nullptr;
    uint32_t size = 0;
    uint32_t first_end = 0;  // the end of the word it starts with, or 0
    uint64_t flips = 0;      // bit k: byte k
    char text[40];
  };
  static constexpr size_t SEEN = 512;  // a power of two
  // made at the first write through them
  mutable std::unique_ptr<Seen[]> seen_;
  // Where the constant `words` is kept, by its address and size.
  Seen& slot(std::string_view words) const {
    const uint64_t key = (reinterpret_cast<uintptr_t>(words.data()) + words.size()) * 0x9E3779B97F4A7C15ull;
    return seen_[key >> (64 - std::countr_zero(SEEN))];
  }
  // Writes `words` at `to` where the constants written lately have them,
  // as put_words does; false, with nothing known of what is at `to`, where
  // they do not. `continues()`: whether the byte before `to` is part of a
  // word, asked only where the words start with one.
  template <class Continues>
  bool put_seen(char* to, std::string_view words, Continues continues) const;
  // Writes `words` where put_seen did not: after the text of `out`, or at
  // `to`.
  [[gnu::noinline]] void put_unseen(OutputText& out, std::string_view words) const;
  [[gnu::noinline]] void put_unseen(char* to, std::string_view words, bool continues) const;
};

// Writes `words`, the printer's own words, at `to` with each of them that
// is a keyword in upper or lower case; `continues`: the byte before it is
// part of a word, so its first word is no word of its own.
void put_keyword_words(char* to, std::string_view words, bool continues, bool upper);

// Queries an output leaves out, written as their parentheses alone: the
// pretty-printer lays them out apart and puts them in there. `queries` are
// in ascending address order; `at[i]`, where the place of queries[i]
// (between its parentheses, or after its "(" when it is written) is in the
// text, or NOT_WRITTEN.
struct QueryHoles {
  static constexpr size_t NOT_WRITTEN = ~size_t{0};
  std::vector<const Query*> queries;
  std::vector<size_t> at;
  // false: the queries are written as well, only their places recorded
  bool leave_out = true;
  // how many parenthesized queries were written in the text
  size_t written = 0;
  // The index of `query` among the queries, or NOT_WRITTEN.
  size_t index_of(const Query& query) const;
};

// The output: one growing text, the first failure, and the native-stack check
// every recursive printer makes before it goes one level deeper. The text is
// a string of its own, unless the output is made for the one text of a call:
// then it is the thread's pooled buffer or the caller's storage.
// The digits of the number a cast's operand shows (cast_operands.cpp): its
// precision (0 where it shows none) and scale, and the cast's type.
struct ShownDigits {
  int32_t precision = 0;
  int32_t scale = 0;
  const void* type = nullptr;
};

class RenderOut {
 public:
  RenderOut() : text_(0, nullptr, OutputText::Backing::Own) {}
  RenderOut(size_t reserve, OutputStorage* storage) : text_(reserve, storage) {}

  // A name, a value, quoted text: written as given.
  bool put(std::string_view s) {
    text_.put(s);
    return true;
  }
  // The printer's own words (a string constant): their keywords take the
  // output's keyword letters, where it has any.
  [[gnu::always_inline]] bool put(const char* s) { return put_words(std::string_view(s)); }
  [[gnu::always_inline]] bool put_words(std::string_view s) {
    if (letters_ != nullptr && letters_->has_other_case(s)) [[unlikely]] {
      letters_->put_words(text_, s);
    } else {
      text_.put(s);
    }
    return true;
  }
  // Text copied from the source that may hold keywords.
  bool put_source(std::string_view s) {
    // (a text with no letter of the other case holds no keyword to recase:
    // a number, most strings in lower case)
    if (letters_ != nullptr && letters_->has_other_case(s)) [[unlikely]] {
      letters_->put_source(text_, s);
    } else {
      text_.put(s);
    }
    return true;
  }
  // The source's text under `span`, which span_is_copyable, put as above;
  // a document's source that holds escapes is decoded into the output
  // piece by piece, so a long literal of it is not copied on the way.
  bool put_source(SourceText source, Span span) {
    if (!source.escaped()) [[likely]] return put_source(source.plain().substr(span.start, span.end - span.start));
    if (letters_ == nullptr) {
      source.for_each_piece(span.start, span.end - span.start, [this](std::string_view piece) { text_.put(piece); });
      return true;
    }
    return put_source(source.substr(span.start, span.end - span.start));
  }
  // The keyword letters, given to the outputs made to write a part of this
  // one.
  const KeywordLetters* letters() const { return letters_; }
  void use_letters(const KeywordLetters* letters) { letters_ = letters; }
  bool put(char c) {
    text_.put(c);
    return true;
  }
  bool put_u64(uint64_t n);

  // The text written so far (valid until the next write).
  std::string_view written() const { return text_.written(); }
  // Drops the text written so far and the failure, to write anew.
  void restart() {
    text_.advance_to(const_cast<char*>(text_.written().data()));
    failure_.reset();
    if (substitutions != nullptr) substitutions->clear();
  }
  // Puts a blank in before the byte written at offset `at`.
  void insert_blank(size_t at) { insert(at, " "); }
  // Puts `s` in before the byte written at offset `at`.
  void insert(size_t at, std::string_view s);
  // The text, handed over (with a caller's storage: left there, told
  // whether it is ASCII, and the string returned is empty).
  std::string take_text() {
    const std::string_view text = text_.written();
    return text_.take(text_.lent() && is_ascii_text(text.data(), text.size()));
  }

  // False (with the failure recorded) when the native stack runs short.
  bool deeper() {
    if (guard_.ok()) return true;
    return fail(RenderFailure{std::string(RENDER_TOO_DEEP), std::nullopt, RENDER_FAILURE_LIMIT});
  }
  bool fail(RenderFailure failure) {
    if (!failure_) failure_ = std::move(failure);
    return false;
  }

  // Where the table factor being written into this output starts (a
  // prefix alias goes there), or NO_FACTOR.
  static constexpr size_t NO_FACTOR = ~size_t{0};
  size_t factor_start = NO_FACTOR;

  // Where the right side of a bare IN being written into this output
  // starts (its text may not begin with `(`), or NO_FACTOR.
  size_t bare_in_start = NO_FACTOR;

  // Where the text stands right after the `(` that opens a row of VALUES,
  // after which every dialect reads an expression, never a query (so a
  // call VALUES(1) there is a call); NO_FACTOR when none.
  size_t row_opened_at = NO_FACTOR;

  // The queries left out of the text, or null.
  QueryHoles* holes = nullptr;
  // The record of the meaning rows written into this output, or null
  // (substitutions.h).
  SubstitutionRecord* substitutions = nullptr;

  // The last two bytes written before this output began, where it holds a
  // chain link's text apart from the text before it (chain.h); 0 where none.
  char before[2] = {0, 0};

  // The operand held back while a chain link is printed into this output
  // (chain.h): the printer's call for it writes nothing and marks the place.
  // How often the printer called for it, and where in the text it goes.
  // (held_hits beside `before`: the members set at the start fill whole
  // words, which take few stores)
  mutable uint32_t held_hits = 0;
  const void* held_operand = nullptr;
  mutable size_t held_place = 0;

  // The expression of the select list's item being written (or of the
  // WHERE condition, whose NULL is false in every engine), which the rows
  // that refuse a cast's type or text ask whether the cast's value reaches
  // the result (value_rows.h, cast_value_unseen); null outside an item.
  const Expr* select_item = nullptr;
  // ... the WHERE condition being written, whose truth alone reaches the
  // result; null outside one
  const Expr* condition = nullptr;

  // The type of unknown of the CASE branch or call argument being written
  // that the source resolves to the other branches' type (value_rows.h,
  // unknown_branch_of_integers), and the text of the target's type it is
  // written as (unknown_type_text); null elsewhere.
  struct UnknownRead {
    const void* type;
    std::string_view text;
  };
  const UnknownRead* unknown_read = nullptr;
  // The DECIMAL of no precision of the cast being written, and the digits of
  // the number the tree shows its operand to be (cast_operands.cpp).
  ShownDigits decimal_of_digits;
  // The cast being written whose operand is a literal, a truth value or
  // NULL, while its type is (within_bigint.h); null elsewhere.
  const Expr::Cast* shown_cast = nullptr;

  // The casts to text of a boolean taken as a truth value (under NOT, an
  // operand of AND or OR, a condition) about to be written as the target's
  // own text of them, whose truth is the boolean's (value_rows.h,
  // boolean_text_truth_kept); each cleared by its cast; null elsewhere. A
  // few at once: a chain's link may be printed before its held operand.
  const void* text_as_truth[4] = {};
  bool keep_text_as_truth(const void* cast) {
    for (const void*& slot : text_as_truth)
      if (slot == nullptr || slot == cast) return slot = cast, true;
    return false;
  }
  bool take_text_as_truth(const void* cast) {
    for (const void*& slot : text_as_truth)
      if (slot == cast) return slot = nullptr, true;
    return false;
  }

  const std::optional<RenderFailure>& failure() const { return failure_; }
  std::optional<RenderFailure> take_failure() { return std::move(failure_); }

  static constexpr std::string_view RENDER_TOO_DEEP =
      "the statement nests too deeply to render (the native stack ran short)";

 private:
  OutputText text_;
  const KeywordLetters* letters_ = nullptr;
  StackGuard guard_;
  std::optional<RenderFailure> failure_;
};

// Writes by `write()` the text a meaning row (facts/meanings.h) gives for
// the source node `node`, recorded where the output keeps a record
// (substitutions.h): the row's dispatch loop writes each row it applies so.
template <class Row, class Write>
bool write_substitution(const void* node, MeaningFamily family, Row row, RenderOut& out, Write&& write) {
  SubstitutionRecord* record = out.substitutions;
  if (record == nullptr) [[likely]] return write();
  record->begin(node, family, static_cast<uint8_t>(row), out.written().size());
  const bool ok = write();
  record->end(out.written().size());
  return ok;
}

// Writes by `write()`, the ordinary way, a node of the meaning row being
// written (a relation, a name, a statement, ...), recorded as the row's
// operand, so that the read-back compares it with the target's node of
// its bytes.
template <class N, class Write>
bool write_substituted_operand(const N& node, RenderOut& out, Write&& write) {
  const size_t start = out.written().size();
  if (!write()) return false;
  if (out.substitutions != nullptr) [[unlikely]]
    out.substitutions->operand(&node, start, out.written().size(), written_kind<N>());
  return true;
}

#define KORVEL_RENDER_TRY(expr) \
  do {                          \
    if (!(expr)) return false;  \
  } while (0)

// Writes `items` with `separator` between them, each by `write`: a printer
// `write(item, ctx, out)` (render_expr, render_literal, ...) or a lambda
// `write(item)`. Stops at the first item whose writing fails. A template,
// so that each list's loop calls its printer directly.
template <class Items, class Write>
bool render_separated(const Items& items, std::string_view separator, const RenderContext& ctx, RenderOut& out,
                      Write&& write) {
  bool first = true;
  for (const auto& item : items) {
    if (!first) out.put_words(separator);
    first = false;
    if constexpr (std::is_invocable_v<Write&, decltype(item), const RenderContext&, RenderOut&>) {
      KORVEL_RENDER_TRY(write(item, ctx, out));
    } else {
      KORVEL_RENDER_TRY(write(item));
    }
  }
  return true;
}

// `items` joined by ", ", the most common list of all.
template <class Items, class Write>
bool render_comma_list(const Items& items, const RenderContext& ctx, RenderOut& out, Write&& write) {
  return render_separated(items, ", ", ctx, out, write);
}

// ---- primitives ----------------------------------------------------------------

// True when the span can be copied from the source (known, ordered, inside
// the source, on character boundaries).
bool span_is_copyable(SourceText source, Span span);

// The text of a symbol: looked up with "<unresolved>" for a miss when the
// context is lenient, resolved otherwise. Never quoted or redacted.
std::string_view resolve_symbol_text(const RenderContext& ctx, Symbol symbol);

// The vocabulary word a symbol's text is in any letter case, or NO_KEYWORD:
// a vocabulary symbol is its word without a lookup.
inline KeywordId symbol_keyword(const RenderContext& ctx, Symbol symbol) {
  if (symbol != 0 && symbol < DYNAMIC_SYMBOL_BASE) return KeywordId(symbol - 1);
  return lookup_keyword(resolve_symbol_text(ctx, symbol));
}

// `engine_words`: for another dialect, a bare name the target's engine
// reserves is quoted (target_forms.h); a function's name, which the engine
// reads before `(` as a call, is not.
bool render_ident(const Ident& ident, const RenderContext& ctx, RenderOut& out, bool engine_words = true);
// An alias's name: when names are requoted, quoted wherever the target
// reserves the word, which the source read there as a name.
bool render_alias_name(const Ident& alias, const RenderContext& ctx, RenderOut& out);
// A qualified name of an object (a table, a function, a type, ...): a
// quoted name the source reads as a path of names is written as those names
// (bigquery's `proj.ds.tbl`, target_forms.h).
bool render_qualified_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out);
// A column's name, whose quoted parts are one name each in every dialect.
// A collation's name, whose letters no fold of the source's names changes.
bool render_collation_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out);
bool render_column_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out);
// A function's name.
bool render_function_name(const ObjectName& name, const RenderContext& ctx, RenderOut& out);
bool render_name_parts(const ObjectName& name, bool paths, const RenderContext& ctx, RenderOut& out,
                       bool engine_words = true);
bool render_qualified_name_list(List<ObjectName> names, const RenderContext& ctx, RenderOut& out);
bool render_ident_list(List<Ident> idents, const RenderContext& ctx, RenderOut& out);
// " AS " + alias under canonical forms or redaction, else as written;
// nothing when `alias` is null.
bool render_alias(const Ident* alias, AliasSpelling spelling, const RenderContext& ctx, RenderOut& out);
inline bool render_alias(const std::optional<Ident>& alias, AliasSpelling spelling, const RenderContext& ctx,
                         RenderOut& out) {
  return render_alias(alias ? &*alias : nullptr, spelling, ctx, out);
}
inline bool render_alias(OptBox<Ident> alias, AliasSpelling spelling, const RenderContext& ctx, RenderOut& out) {
  return render_alias(alias.get(), spelling, ctx, out);
}
bool render_name_with_length(std::string_view name, std::optional<uint32_t> length, RenderOut& out);
bool render_time_zone_suffix(TimeZoneSpec zone, RenderOut& out);

// `text` with every `quote` byte replaced by `doubled`.
std::string escape_quoted(std::string_view text, char quote, std::string_view doubled);

std::string_view interval_unit_keyword(DateTimeField field);
std::string_view interval_unit_keyword_mysql(DateTimeField field);
std::string_view special_function_text(SpecialFunctionKind kind);

// Fails the rendering with the refusal that the target has none of `words`
// ("duckdb has no partial index: `...`"), quoting and placed at the input's
// text under `span`.
bool refuse_lacking(std::string_view words, Span span, const RenderContext& ctx, RenderOut& out);
// The same for a statement: "sqlite has no TRUNCATE statement: `...`".
bool refuse_statement(std::string_view words, Span span, const RenderContext& ctx, RenderOut& out);
struct TargetStatementFacts;
// Whether the rendering is for another dialect whose engine lacks the
// construct the fact names (facts/statement_facts.h: the `lacks_` facts).
bool target_lacks(const RenderContext& ctx, bool TargetStatementFacts::*fact);
// Fails the rendering of a DROP of `count` objects for a target whose
// engine drops one at a time.
bool refuse_drop_of_several(size_t count, Span span, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
