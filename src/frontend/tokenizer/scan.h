// The scanner: one step turns the next bytes of the source into a token,
// the end marker or a lexical error, passing over whitespace and comments.
#pragma once
#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "syntax/dialect/features.h"
#include "syntax/unicode/unicode.h"
#include "syntax/vocab/lex_error.h"
#include "syntax/vocab/token.h"

namespace korvel {

// The signs ('+', '-') a trimmed operator run left at its end: [start, end)
// holds only signs and the run from any of them ends at `end`, so each is a
// one-byte operator. Remembered so that the following tokens do not rescan
// the run (which made a long run of signs quadratic).
struct SignTail {
  uint32_t start = 0;
  uint32_t end = 0;
};

struct Scanner {
  std::string_view source;  // shorter than 2^32 bytes
  uint32_t position = 0;    // next unscanned byte; on a character boundary between steps
  SignTail sign_tail{};     // a fact about `source` for the scanner's dialect
};

// Whether an executed "/*!" comment is open (its body being scanned as SQL)
// and where it began.
struct VersionedCommentState {
  uint32_t active = 0;
  uint32_t start = 0;
  // Whether one was ever opened: until then the state between every two
  // tokens scanned was the initial one.
  bool opened = false;
};

// A token, the end marker (kind EndOfInput, span at the end of the source)
// or the first lexical error.
using ScanResult = std::expected<Token, LexError>;

// One scanning step. The trivia form appends every whitespace run and
// comment it passes to `trivia`.
ScanResult scan_token(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned);
ScanResult scan_token(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned,
                      std::vector<Trivia>& trivia);

// Passes the whitespace runs and comments at the scanner's position,
// appending each to `trivia` until it holds `limit` items; the token after
// them is left unscanned. False at a lexical error.
bool scan_trivia(Scanner& scanner, const DialectFeatures& features, VersionedCommentState& versioned,
                 std::vector<Trivia>& trivia, size_t limit);

// The dispatch tables of the batch scanner (scan_all, scan_batch): what a
// token's first byte calls for in a dialect, and the quoted forms it scans
// itself. Built once per dialect record.
struct ScanTables {
  struct Quote {
    unsigned char close;  // the closing byte
    TokenKind kind;
    bool backslash;     // a backslash escapes the next byte
    bool refuse_empty;  // "" is refused
    bool triple;        // three of it open a triple-quoted string
  };
  std::array<uint8_t, 256> action;
  std::array<uint8_t, 256> space_continues;
  std::array<uint8_t, 256> after_prefix_letter;  // the byte after E, B, X, N, U (r, b) sends it to the step
  std::array<Quote, 5> quotes;
};

void build_scan_tables(const DialectFeatures& features, ScanTables& tables);
// The shared tables of a registered dialect's record (features_of), or null
// for any other record.
const ScanTables* registered_scan_tables(const DialectFeatures& features);
// The tables of `features`: the shared ones of a registered dialect, or
// those built into `own` for any other record.
const ScanTables& scan_tables_for(const DialectFeatures& features, ScanTables& own);

// Where scan_batch stopped.
enum class BatchStop : uint8_t { Limit, End, Error };

// Scans on from the scanner's position, appending tokens (no trivia) until
// `tokens` holds `limit` of them, the source ends, or a lexical error,
// which it stores in `error`. The tokens and the scanner's state between
// them are those of scanning one step at a time.
BatchStop scan_batch(Scanner& scanner, const DialectFeatures& features, const ScanTables& tables,
                     VersionedCommentState& versioned, std::vector<Token>& tokens, size_t limit, LexError& error);

// Scans from the scanner's position to the end, appending every token (and,
// with `trivia`, every trivia item); stops at the first lexical error,
// which it returns.
std::optional<LexError> scan_all(Scanner& scanner, const DialectFeatures& features,
                                 VersionedCommentState& versioned, std::vector<Token>& tokens,
                                 std::vector<Trivia>* trivia);

// The code point of the character that begins k bytes after the position,
// or NO_CHAR at or past the end, on a continuation byte, or where no
// well-formed character begins.
uint32_t utf8_decode_at(const Scanner& scanner, uint32_t k);

}  // namespace korvel
