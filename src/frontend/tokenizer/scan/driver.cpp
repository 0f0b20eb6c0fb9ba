// The driver: the general dispatch on a token's first bytes, the step that
// passes over trivia first, the batch loop of scan_all, and the scanner's
// entry points.
#include "frontend/tokenizer/scan.h"

#include <array>
#include <cstring>

#include "frontend/tokenizer/scan/numbers.h"
#include "frontend/tokenizer/scan/operators.h"
#include "frontend/tokenizer/scan/quoted.h"
#include "frontend/tokenizer/scan/step.h"
#include "frontend/tokenizer/scan/words.h"
#include "syntax/dialect/feature_records.h"
#include "syntax/unicode/unicode.h"
#include "syntax/vocab/literal_text.h"

namespace korvel {
namespace scan_detail {

// Groups are tried in order: prefixes and quotes, identifier quotes, sigils, then byte classes. A
// case that ends in `break` has not claimed the byte and hands it to the next group, so the E of
// `Edge` gets past its case and ends as a word under the classes. The byte at p is read at once,
// so p must be below len_; run checks that before calling.
Token Step::scan_after_trivia() {
  const uint32_t s = p;
  const u8 b = src_[s];
  const StringLiteralSyntax& lit = f_.string_literals;

  // Prefixes and quotes.
  switch (b) {
    case 'E':
    case 'e':
      // The literal is scanned first with backslashes active, then its whole text from the E to
      // the closing quote is validated. A failed scan returns before that, so its own error is the
      // one reported.
      if (lit.escape_strings && next_is(s + 1, '\'')) {
        Token r = scan_string(s, s + 1, '\'', true);
        if (r.kind == FAILED) return r;
        std::string_view text(reinterpret_cast<const char*>(src_ + s), p - s);
        if (!escape_string_valid(text)) return fail(LexErrorKind::InvalidEscapeSequence, s, p);
        return check_nul(r);
      }
      break;
    case 'B':
    case 'b':
      // A bit string needs the quote directly after the B. With any other next byte the case falls
      // through, so that forms such as `b".."` or `rb'..'` still get their chance under the raw
      // and bytes prefixes.
      if (lit.bit_string_literals && next_is(s + 1, '\'')) return check_nul(scan_string(s, s + 1, '\'', false));
      [[fallthrough]];
    case 'R':
    case 'r':
      if (lit.raw_and_bytes_prefixes) {
        // prefixed_quote_at gives the quote's offset. Zero can stand for no quote because a prefix
        // byte always comes before one; the letter then goes on to be scanned as a word.
        if (const uint32_t q = prefixed_quote_at(s)) return check_nul(scan_string_form(s, q));
      }
      break;
    case 'X':
    case 'x':
      if (next_is(s + 1, '\'')) {
        // Blob literals take precedence: `X'1F'` goes through the hex scan where the dialect has
        // them, and is scanned as a plain quoted string only where it has bit strings alone.
        if (lit.blob_literals) return check_nul(scan_hex_blob());
        if (lit.bit_string_literals) return check_nul(scan_string(s, s + 1, '\'', false));
      }
      break;
    case 'N':
    case 'n':
      if (lit.national_strings && next_is(s + 1, '\'')) {
        return check_nul(scan_string(s, s + 1, '\'', lit.scans_backslashes()));
      }
      break;
    case 'U':
    case 'u':
      // The quote sits two bytes in, after `U&`, and its kind decides between a string and a
      // delimited identifier. Without a quote there, as in `u&x`, the U is left to become a word.
      if (lit.unicode_strings && next_is(s + 1, '&')) {
        if (next_is(s + 2, '\'')) return check_nul(scan_string(s, s + 2, '\'', false));
        if (next_is(s + 2, '"')) return check_nul(scan_delimited(s, s + 2, '"'));
      }
      break;
    case '_':
      if (lit.charset_introducers) {
        u8 quote = 0;
        // n is the distance from the underscore to the quote: for `_utf8'a'` it is 5, so the
        // string opens at s + 5. Zero means no string follows and the whole is an ordinary word.
        uint32_t n = peek_string_prefix(quote);
        if (n != 0) return check_nul(scan_string(s, s + n, quote, lit.scans_backslashes()));
        return scan_word();
      }
      break;
    case '\'':
      if (triple_quote_at(s)) [[unlikely]] return check_nul(scan_string_form(s, s));
      return check_nul(scan_string(s, s, '\'', lit.scans_backslashes()));
    case '"':
      // Where double quotes do not make strings, the byte goes on to the identifier quotes below.
      if (lit.double_quoted_strings) {
        if (triple_quote_at(s)) [[unlikely]] return check_nul(scan_string_form(s, s));
        return check_nul(scan_string(s, s, '"', lit.scans_backslashes()));
      }
      break;
    default:
      break;
  }

  // Identifier quotes.
  for (const QuotePair& q : f_.identifier_quotes()) {
    // A pair without an opener of its own uses its closing character on both sides. Only pairs
    // with both characters in ASCII can match here, since the comparison is with a single byte.
    uint32_t open = q.open == NO_OPEN_QUOTE ? q.close : q.open;
    if (open < 0x80 && q.close < 0x80 && open == b) return check_nul(scan_delimited(s, s, u8(q.close)));
  }

  // Sigils.
  switch (b) {
    case '$':
      // The order settles overlaps: money comes before a positional parameter, and a named
      // parameter before a dollar-quoted string. With named parameters on, `$tag$` is therefore
      // read as a parameter followed by more source.
      if (s_.money_literals && digit_follows()) return scan_money();
      if (s_.dollar_positional_parameters && digit_at(s + 1)) return scan_parameter();
      if (s_.dollar_named_parameters && ident_starts_at(s + 1)) return scan_parameter();
      if (lit.dollar_quoted_strings) return check_nul(scan_dollar_quoted());
      return fail(LexErrorKind::StrayByte, s, s + 1);
    case ':':
      if (s_.colon_named_parameters && ident_starts_at(s + 1)) return scan_parameter();
      break;
    case '?':
      // With anonymous parameters on, each `?` that gets here is a parameter, so neither the
      // numbered form nor an operator beginning with `?` is tried.
      if (f_.anonymous_question_parameters) return scan_parameter();
      if (s_.question_numbered_parameters && digit_at(s + 1)) return scan_parameter();
      if (operator_starts_at(s)) return scan_operator();
      break;
    case '@':
      // The same `@name` could be a stage reference, a user variable or a named parameter; the
      // first enabled feature in this order wins. `@@name` is tested before the single `@` forms
      // of variables.
      if (s_.stage_references && (next_is(s + 1, '%') || next_is(s + 1, '~') || ident_starts_at(s + 1))) {
        return scan_stage_reference();
      }
      if (s_.system_variables && next_is(s + 1, '@') && ident_starts_at(s + 2)) return scan_variable();
      if (s_.user_variables && ident_starts_at(s + 1)) return scan_variable();
      if (s_.at_named_parameters && ident_starts_at(s + 1)) return scan_parameter();
      if (s_.operators.runs || operator_starts_at(s)) return scan_operator();
      // No identifier follows at this point, or the user-variable test above would have returned,
      // so the sign stands alone as punctuation.
      if (s_.user_variables) {
        p = s + 1;
        return punct_token(PunctuationKind::At, s, p);
      }
      break;
    default:
      break;
  }

  // Classes.
  const uint8_t c = cls_[b];
  if (c & BC_IDENT_START) return scan_word();
  if (b >= 0x80) {
    uint32_t cp;
    int n = decode_utf8(src_ + s, src_ + len_, cp);
    // U+00AA is the lowest alphabetic code point above ASCII, so the comparison spares smaller
    // ones the property lookup. A well-formed character that is not alphabetic is refused whole:
    // for a three-byte one the error spans [s, s + 3).
    if (n > 0 && cp >= 0xAA && is_alphabetic(cp)) return scan_word();
    // An ill-formed sequence (only possible for non-UTF-8 input) is one stray byte.
    return fail(LexErrorKind::StrayByte, s, s + uint32_t(n > 0 ? n : 1));
  }
  if (c & BC_DIGIT) return scan_number();
  if (b == '#') {
    // A `#` that opens a line comment has already been consumed as trivia, so only its other roles
    // are left.
    if (f_.hash_positional_columns && digit_at(s + 1)) return scan_positional_column();
    if (operator_starts_at(s)) return scan_operator();
  } else if (b == '.') {
    // `.5` is a number, while a dot before anything else goes on to the class tests. The bound is
    // checked because the dot may be the last byte of the source.
    if (s + 1 < len_ && (cls_[src_[s + 1]] & BC_DIGIT)) return scan_number();
  } else if (b == '`') {
    // A backtick that quotes identifiers was taken by the quote loop above; this one goes to the
    // operator scan whatever its class bits say.
    if (s_.operators.runs) return scan_operator();
  }
  // A byte carrying both class bits is treated as an operator, because this test comes first.
  if (c & BC_OPERATOR) return scan_operator();
  if (c & BC_PUNCTUATION) return scan_punctuation();
  return fail(LexErrorKind::StrayByte, s, s + 1);
}

// Returns false only on a lexical error, which is left in `error`; true means a token, the end of
// the source or the limit was reached. `marked` receives the offset of the first marked whitespace
// byte in the whole stretch, with 0xFFFFFFFF for none, and the caller decides whether that is an
// error.
template <bool Collect>
inline bool Step::pass_trivia(std::vector<Trivia>* trivia, size_t limit, uint32_t& marked) {
  while (p < len_) {
    const u8 b = src_[p];
    const uint32_t start = p;
    TriviaKind kind;
    if (cls_[b] & BC_WHITESPACE) {
      ++p;
      while (p < len_ && (cls_[src_[p]] & (BC_WHITESPACE | BC_WHITESPACE_CONTINUE))) ++p;
      // Once a marked byte is known, later runs are not searched, so the offset stays that of the
      // first one even when comments split the stretch into several runs.
      if (s_.reject_marked_whitespace && marked == 0xFFFFFFFFu) {
        for (uint32_t i = start; i < p; ++i) {
          if (cls_[src_[i]] & BC_MARKED_WHITESPACE) {
            marked = i;
            break;
          }
        }
      }
      if constexpr (Collect) {
        trivia->push_back(Trivia{Span{start, p}, TriviaKind::Whitespace});
        if (trivia->size() >= limit) return true;
      }
      continue;
    }
    bool no_nul = false;  // the comment is known to hold no NUL byte
    if ((b == '#' && s_.hash_line_comments) || (b == '-' && dash_comment_at(p))) {
      kind = TriviaKind::LineComment;
      // a short comment, looked at a word at a time: most are
      if (const std::optional<uint32_t> short_end = short_line_comment_end(p)) {
        // The short form is relied on to have ruled out a NUL byte as well, which lets the search
        // at the bottom of the loop be skipped.
        p = *short_end;
        no_nul = true;
      } else {
        const void* lf = std::memchr(src_ + p, '\n', len_ - p);
        // The line break is not part of the comment: `-- a` followed by a newline gives the span
        // [0, 4), and the newline is left for the next turn of the loop. Without a newline the
        // comment runs to the end of the source.
        uint32_t end = lf ? uint32_t(static_cast<const u8*>(lf) - src_) : len_;
        if (s_.line_comment_ends_at_cr) {
          // The search stops at the line feed already found, so whichever of the two comes first
          // ends the comment.
          const void* cr = std::memchr(src_ + p, '\r', end - p);
          if (cr) end = uint32_t(static_cast<const u8*>(cr) - src_);
        }
        p = end;
      }
    } else if (b == '/' && next_is(p + 1, '*')) {
      if (s_.unterminated_block_comment_ok && p + 2 == len_) break;
      std::optional<LexError> err;
      if (s_.versioned_comment_version && next_is(p + 2, '!')) {
        err = scan_versioned_comment(*s_.versioned_comment_version);
      } else {
        err = scan_block_comment(s_.nested_block_comments, s_.unterminated_block_comment_ok);
      }
      if (err) {
        error = *err;
        return false;
      }
      kind = TriviaKind::BlockComment;
    } else if (b == '*' && versioned_.active && next_is(p + 1, '/')) {
      p += 2;
      versioned_.active = 0;
      kind = TriviaKind::BlockComment;
    } else {
      break;
    }
    if (!no_nul && std::memchr(src_ + start, 0, p - start) != nullptr) {
      fail(LexErrorKind::NulByteInComment, start, p);
      return false;
    }
    if constexpr (Collect) {
      trivia->push_back(Trivia{Span{start, p}, kind});
      if (trivia->size() >= limit) return true;
    }
  }
  return true;
}

// One whole step: trivia, the marked-whitespace rule, the end of the source, then the token.
// Failure is signalled by a token of kind FAILED, with the details in `error`. It must start where
// the previous token ended, because the byte before p0 is examined.
template <bool Collect>
Token Step::run(std::vector<Trivia>* trivia) {
  const uint32_t p0 = p;
  uint32_t marked = 0xFFFFFFFFu;
  if (!pass_trivia<Collect>(trivia, SIZE_MAX, marked)) return Token{FAILED, 0, 0, error.span};

  if (marked != 0xFFFFFFFFu) {
    // Marked whitespace is accepted when its stretch touches the start or end of the source or a
    // semicolon on either side. Between two tokens of one statement it is refused, and the error
    // covers just the marked byte. The order of the tests keeps src_[p] from being read at the
    // end.
    bool between_statements = p0 == 0 || src_[p0 - 1] == ';' || p == len_ || src_[p] == ';';
    if (!between_statements) return fail(LexErrorKind::StrayByte, marked, marked + 1);
  }

  if (p >= len_) {
    // The error reaches back to where the comment was opened, which may be many tokens earlier.
    if (versioned_.active) return fail(LexErrorKind::UnterminatedBlockComment, versioned_.start, len_);
    return end_token(len_);
  }
  // The commonest tokens skip the general dispatch: words that no prefix
  // can begin, numbers, and the punctuation no dialect gives another role.
  const u8 b = src_[p];
  // Setting bit 0x20 folds the case, so R (0x52) compares equal to r (0x72). That letter needs the
  // general dispatch where it can prefix a string.
  if (PLAIN_WORD_START[b] && !((b | 0x20) == 'r' && f_.string_literals.raw_and_bytes_prefixes)) return scan_word();
  if (b >= '0' && b <= '9') return scan_number();
  switch (b) {
    case '(': ++p; return punct_token(PunctuationKind::LParen, p - 1, p);
    case ')': ++p; return punct_token(PunctuationKind::RParen, p - 1, p);
    case ',': ++p; return punct_token(PunctuationKind::Comma, p - 1, p);
    case ';': ++p; return punct_token(PunctuationKind::Semicolon, p - 1, p);
    default: break;
  }
  return scan_after_trivia();
}

// What the batch loop does with a token's first byte.
enum : uint8_t { GENERAL, SPACE, WORD, PREFIX_LETTER, PUNCT, DOT, COLON, OPERATOR, DIGIT, QUOTE };

// The tables of `f` (constexpr: the registered dialects' are built by the
// compiler, and sit in the library's read-only data).
constexpr void fill_scan_tables(const DialectFeatures& f, ScanTables& tables) {
  using Quote = ScanTables::Quote;
  const uint8_t* cls = f.scan->byte_classes.data();
  std::array<uint8_t, 256>& action = tables.action;
  const StringLiteralSyntax& lit = f.string_literals;
  for (int i = 0; i < 256; ++i) {
    const u8 b = u8(i);
    const uint8_t c = cls[b];
    uint8_t a = GENERAL;
    // The tests against a single class compare with `==`, so a byte that has a further role in the
    // dialect does not match them and stays GENERAL. The two tests after the chain override its
    // result.
    if (c & BC_WHITESPACE) a = SPACE;
    else if (PLAIN_WORD_START[b] || (b == '_' && !lit.charset_introducers)) a = WORD;
    // E, B, X, N and U begin a word unless a quote or '&' follows.
    else if (WORD_START_UNLESS_QUOTED[b]) a = PREFIX_LETTER;
    else if (b == '(' || b == ')' || b == ',' || b == ';') a = PUNCT;
    else if (b == '.' && c == BC_PUNCTUATION) a = DOT;
    else if (b == ':' && c == BC_PUNCTUATION) a = COLON;
    else if (b >= '0' && b <= '9') a = DIGIT;
    else if (c == BC_OPERATOR) a = OPERATOR;
    // r and b prefix strings too where the dialect has them (r'..', rb'..')
    if (lit.raw_and_bytes_prefixes && ((b | 0x20) == 'r' || (b | 0x20) == 'b')) a = PREFIX_LETTER;
    // Marked whitespace needs the step's view of the whole stretch.
    if (c & BC_MARKED_WHITESPACE) a = GENERAL;
    action[i] = a;
    // Marked whitespace is kept out here too, so a run stops in front of it; its GENERAL action
    // then makes the step rescan the stretch from the previous token's end.
    tables.space_continues[i] = (c & (BC_WHITESPACE | BC_WHITESPACE_CONTINUE)) && !(c & BC_MARKED_WHITESPACE);
    // a quote or '&' after a prefix letter (E'..', U&'..'); "..", r and b
    // where r and b prefix strings (r"..", rb'..', and some words: the step
    // tells them apart)
    const bool prefixes = lit.raw_and_bytes_prefixes;
    tables.after_prefix_letter[i] =
        b == '\'' || b == '&' || (prefixes && (b == '"' || (b | 0x20) == 'r' || (b | 0x20) == 'b'));
  }
  // Quoted text, in the step's order: strings, then the identifier quotes.
  tables.quotes = {};
  // The action encodes the slot: the third quote added gets QUOTE + 2, and the batch loop reads
  // quotes[a - QUOTE]. This depends on QUOTE being the last enumerator. `quotes` has five slots,
  // so that is the bound on distinct openers in a record.
  uint8_t count = 0;
  auto add = [&](u8 open, Quote q) {
    // The first claim on an opener wins. Where `"` opens strings, an identifier quote with the
    // same opener is ignored, as in the general dispatch.
    if (action[open] >= QUOTE) return;
    action[open] = uint8_t(QUOTE + count);
    tables.quotes[count++] = q;
  };
  add('\'', Quote{'\'', TokenKind::String, lit.scans_backslashes(), false, lit.triple_quoted_strings});
  if (lit.double_quoted_strings)
    add('"', Quote{'"', TokenKind::String, lit.scans_backslashes(), false, lit.triple_quoted_strings});
  for (const QuotePair& q : f.identifier_quotes()) {
    const uint32_t open = q.open == NO_OPEN_QUOTE ? q.close : q.open;
    if (open < 0x80 && q.close < 0x80) {
      add(u8(open), Quote{u8(q.close), TokenKind::QuotedIdent, false, !f.scan->empty_quoted_identifiers, false});
    }
  }
  // Any other opener the step must see.
  for (const QuotePair& q : f.identifier_quotes()) {
    // These are openers that were not added because one side of the pair is not ASCII. Left as a
    // word or operator byte, they would be scanned without the step ever testing for the quote.
    const uint32_t open = q.open == NO_OPEN_QUOTE ? q.close : q.open;
    if (open < 256 && action[open] < QUOTE) action[open] = GENERAL;
  }
}

// Entry d belongs to FEATURES[d]; registered_scan_tables relies on the two arrays sharing their
// order.
constexpr std::array<ScanTables, DIALECT_COUNT> REGISTERED_SCAN_TABLES = [] {
  std::array<ScanTables, DIALECT_COUNT> t{};
  for (size_t d = 0; d < size_t(DIALECT_COUNT); ++d) fill_scan_tables(dialect_records::FEATURES[d], t[d]);
  return t;
}();

}  // namespace scan_detail

void build_scan_tables(const DialectFeatures& f, ScanTables& tables) { scan_detail::fill_scan_tables(f, tables); }

// Records are recognised by address, not by content: a copy of a registered record gets null.
const ScanTables* registered_scan_tables(const DialectFeatures& features) {
  for (size_t d = 0; d < size_t(DIALECT_COUNT); ++d) {
    if (&features == &dialect_records::FEATURES[d]) return &scan_detail::REGISTERED_SCAN_TABLES[d];
  }
  return nullptr;
}

// The result may refer to `own`, which must then live as long as the reference is used. `own` is
// left untouched for a registered dialect.
const ScanTables& scan_tables_for(const DialectFeatures& features, ScanTables& own) {
  if (const ScanTables* tables = registered_scan_tables(features)) return *tables;
  build_scan_tables(features, own);
  return own;
}

namespace scan_detail {

// The batch loop. The commonest tokens are scanned here with the position
// in a register, dispatched on their first byte through the dialect's
// tables; everything else, and the last sixteen bytes, go through the step,
// which then starts where the previous token ended (so that it sees the
// whole stretch of trivia, as the marked-whitespace rule needs). It stops
// where the previous token ended, as a step would have.
BatchStop Step::run_batch(const ScanTables& tables, std::vector<Token>& tokens, size_t limit) {
  const std::array<uint8_t, 256>& action = tables.action;
  const std::array<uint8_t, 256>& space_continues = tables.space_continues;
  const std::array<ScanTables::Quote, 5>& quotes = tables.quotes;
  if (tokens.size() >= limit) return BatchStop::Limit;

  // Short words enter the list as words and learn whether they are
  // keywords in batches: the lookups of a batch do not wait for each
  // other, where one per word would hold up the scan for its table reads.
  constexpr uint32_t BATCH = 64;
  // The token is remembered by index because `tokens` may reallocate as it grows, which would
  // leave a pointer dangling.
  struct Pending {
    ShortWord word;
    size_t index;
  };
  Pending pending[BATCH];
  uint32_t pending_count = 0;
  // Fills in the kind and keyword of the words still waiting. The low byte of the head is the kind
  // and its upper 16 bits the keyword: 0x00120001 gives kind 1 and keyword 0x12. It has to run
  // before tokens are handed to the caller.
  auto resolve = [&] {
    Token* base = tokens.data();
    for (uint32_t i = 0; i < pending_count; ++i) {
      const uint32_t head = short_word_head(pending[i].word);
      Token& t = base[pending[i].index];
      t.kind = TokenKind(uint8_t(head));
      t.keyword = KeywordId(head >> 16);
    }
    pending_count = 0;
  };

  uint32_t q = p;      // the scanning position
  // Whitespace advances q but not `after`. The gap between them is what the step has to see again
  // when it takes over.
  uint32_t after = p;  // where the previous token ended
  for (;;) {
    // With at least 17 bytes left, the reads of q + 1 and q + 2 below need no bounds checks. q
    // never exceeds len_, so the unsigned subtraction cannot wrap.
    if (len_ - q > 16) {
      const u8 b = src_[q];
      const uint8_t a = action[b];
      Token t;
      switch (a) {
        case SPACE:
          do ++q;
          while (q < len_ && space_continues[src_[q]]);
          continue;
        case PREFIX_LETTER:
          // `E'..'` goes to the step, while `Edge` carries on as a word.
          if (tables.after_prefix_letter[src_[q + 1]]) goto general;
          [[fallthrough]];
        case WORD: {
          ShortWord w;
          if (!measure_short_word(src_, q, cls_, w)) {
            p = q;
            t = scan_word_general();
            break;
          }
          t = make_token(TokenKind::Word, q, q + w.n);
          pending[pending_count].word = w;
          // This is the slot the token will occupy, since it is the next one pushed on either path
          // below.
          pending[pending_count].index = tokens.size();
          p = q + w.n;
          // The 64th word is pushed before resolving because resolve writes into its slot as well.
          // This path then does the loop's usual bookkeeping itself.
          if (++pending_count == BATCH) {
            tokens.push_back(t);
            resolve();
            q = after = p;
            if (tokens.size() >= limit) goto full;
            continue;
          }
          break;
        }
        case PUNCT:
          t = punct_token(b == '(' ? PunctuationKind::LParen
                          : b == ')' ? PunctuationKind::RParen
                          : b == ',' ? PunctuationKind::Comma
                                     : PunctuationKind::Semicolon,
                          q, q + 1);
          p = q + 1;
          break;
        case DOT:
          if (cls_[src_[q + 1]] & BC_DIGIT) goto general;
          t = punct_token(PunctuationKind::Dot, q, q + 1);
          p = q + 1;
          break;
        case COLON:
          // "::" is always the cast; a lone ':' may begin a parameter.
          if (src_[q + 1] != ':') goto general;
          t = punct_token(PunctuationKind::DoubleColon, q, q + 2);
          p = q + 2;
          break;
        case DIGIT:
          // On failure the step scans the number again from `after`, and its error is the one
          // returned.
          p = q;
          t = scan_number();
          if (t.kind == FAILED) goto general;
          break;
        case OPERATOR:
          // Unless it opens a comment or closes a "/*!" comment.
          if ((b == '-' && src_[q + 1] == '-') || (b == '/' && src_[q + 1] == '*') ||
              (b == '*' && versioned_.active && src_[q + 1] == '/')) {
            goto general;
          }
          p = q;
          t = scan_operator();
          break;
        case GENERAL:
          goto general;
        default: {
          // Quoted text; anything unusual (a NUL byte, no closing quote,
          // a refused "") is left to the step, which reports it.
          const ScanTables::Quote& quote = quotes[a - QUOTE];
          // Three quotes in a row go to the step, which can tell a triple-quoted string from the
          // plain form.
          if (quote.triple && src_[q + 1] == quote.close && src_[q + 2] == quote.close) [[unlikely]]
            goto general;
          // The result is the position past the closing quote, or 0 when the step must decide. For
          // an empty pair opened at 10 it is 12, which is the q + 2 tested next.
          const uint32_t end = fast_quoted_end(q + 1, quote.close, quote.backslash);
          if (end == 0 || (quote.refuse_empty && end == q + 2)) goto general;
          t = make_token(quote.kind, q, end);
          p = end;
          break;
        }
      }
      // Each case that breaks out of the switch has left p at the end of its token; q and `after`
      // are both taken from it.
      tokens.push_back(t);
      q = after = p;
      if (tokens.size() >= limit) break;
      continue;
    }
  general:
    // Goes back over any whitespace skipped and any partial scan, so the step sees the stretch
    // from the previous token on.
    p = after;
    Token t = run<false>(nullptr);
    q = after = p;
    if (t.kind == TokenKind::EndOfInput || t.kind == FAILED) {
      // Words scanned before the end or the error are still in the list and need their keywords
      // too.
      resolve();
      return t.kind == FAILED ? BatchStop::Error : BatchStop::End;
    }
    tokens.push_back(t);
    if (tokens.size() >= limit) break;
  }
full:
  resolve();
  p = after;
  return BatchStop::Limit;
}

}  // namespace scan_detail

using scan_detail::FAILED;
using scan_detail::Step;

// The position is written back on failure as well as on success.
ScanResult scan_token(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned) {
  Step step(scanner, features, versioned);
  Token t = step.run<false>(nullptr);
  scanner.position = step.p;
  if (t.kind == FAILED) return std::unexpected(step.error);
  return t;
}

// Trivia passed before a failure stays in `trivia`.
ScanResult scan_token(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned,
                      std::vector<Trivia>& trivia) {
  Step step(scanner, features, versioned);
  Token t = step.run<true>(&trivia);
  scanner.position = step.p;
  if (t.kind == FAILED) return std::unexpected(step.error);
  return t;
}

// Only success or failure is reported; the details of an error are not handed out. Marked
// whitespace is collected like any other here, since the rule that may refuse it is applied in
// run.
bool scan_trivia(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned,
                 std::vector<Trivia>& trivia, size_t limit) {
  Step step(scanner, features, versioned);
  uint32_t marked = 0xFFFFFFFFu;
  const bool scanned = step.pass_trivia<true>(&trivia, limit, marked);
  scanner.position = step.p;
  return scanned;
}

std::optional<LexError> scan_all(Scanner& scanner, const DialectFeatures& features,
                                 VersionedCommentState& versioned, std::vector<Token>& tokens,
                                 std::vector<Trivia>* trivia) {
  Step step(scanner, features, versioned);
  std::optional<LexError> result;
  // The batch loop collects no trivia, so this form goes one step at a time. In both forms the end
  // marker is not appended.
  if (trivia) {
    for (;;) {
      Token t = step.run<true>(trivia);
      if (t.kind == TokenKind::EndOfInput) break;
      if (t.kind == FAILED) {
        result = step.error;
        break;
      }
      tokens.push_back(t);
    }
  } else {
    ScanTables own;
    // With SIZE_MAX as the limit the loop ends only at the end of the source or at an error.
    if (step.run_batch(scan_tables_for(features, own), tokens, SIZE_MAX) == BatchStop::Error) result = step.error;
  }
  scanner.position = step.p;
  return result;
}

// `limit` counts tokens already in the list: with 40 present and a limit of 100, at most 60 are
// added. A caller can go on after Limit with the same scanner and `versioned`, which carry the
// state across calls. `error` is written only when the result is Error.
BatchStop scan_batch(Scanner& scanner, const DialectFeatures& features, const ScanTables& tables,
                     VersionedCommentState& versioned, std::vector<Token>& tokens, size_t limit, LexError& error) {
  Step step(scanner, features, versioned);
  BatchStop stop = step.run_batch(tables, tokens, limit);
  scanner.position = step.p;
  if (stop == BatchStop::Error) error = step.error;
  return stop;
}

uint32_t utf8_decode_at(const Scanner& scanner, uint32_t k) {
  // The sum is taken in 64 bits because it can pass 2^32: 4294967290 + 10 would wrap to 4 and read
  // an unrelated byte.
  uint64_t off = uint64_t(scanner.position) + k;
  if (off >= scanner.source.size()) return NO_CHAR;
  const auto* p = reinterpret_cast<const unsigned char*>(scanner.source.data());
  // Continuation bytes have the form 10xxxxxx; 0xA9, for example, masks to 0x80.
  if ((p[off] & 0xC0) == 0x80) return NO_CHAR;
  uint32_t cp;
  if (decode_utf8(p + off, p + scanner.source.size(), cp) == 0) return NO_CHAR;
  return cp;
}

}  // namespace korvel
