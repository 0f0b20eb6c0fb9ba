// Whether an operator written flush against the text after it still scans
// as a token of its own: the renderer's question where it writes a prefix
// operator with no blank after it.
#pragma once
#include <cstddef>
#include <string_view>

namespace korvel {

struct DialectFeatures;

// False when `op` and `next`, joined with no blank, run together in the
// dialect (`~` before `~1` scans as the `~~` operator, `~` before `-1` as
// `~-`) or turn into a comment (`-` before `-1`). Whether they do lies in
// the first bytes of `next`: a caller passes at most SCAN_APART_LOOK of them.
// Answered by the tokenizer itself (frontend/tokenizer/apart.cpp), which
// builds in the same lexical room as this vocabulary.
bool scans_apart(const DialectFeatures& features, std::string_view op, std::string_view next);
inline constexpr size_t SCAN_APART_LOOK = 64;

}  // namespace korvel
