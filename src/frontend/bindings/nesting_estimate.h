// A rough count of how deep a SQL text nests, read before the call.
//
// A call that nests deeper than its thread's stack holds runs out of it and
// runs again on a stack that holds the build's nesting (syntax/deep_stack.h):
// the first run is lost work, up to as much again as the call. Where the
// text plainly nests past what the calling thread holds, the call goes to
// that stack at once. The count only chooses where the call runs, never
// what it gives: one too low costs the rerun, one too high a thread switch.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvel::py {

// The deepest point of the text by its brackets, its CASE ... END and its
// runs of prefix operators (`- - x`, `NOT NOT x`), strings, quoted names and
// comments skipped; a bracket the parser reads in a loop with the one it is
// in (`((x))`, `f(g(x))`) counted as a small part of a level.
uint64_t nesting_estimate(std::string_view sql);

// The same for a parse document: that of the source it names among its
// first members (its objects nest as deep for a chain of operators, which
// its readers walk as a run, as for a CASE); 0 for one that names none.
uint64_t document_nesting_estimate(std::string_view document_json);

// The stack a level of the parse and what follows it takes in most texts
// (a CASE arm, a parenthesis, a subquery in an optimized build): the
// calling thread is taken to hold its stack left over this many levels.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
inline constexpr size_t LEVEL_STACK_TYPICAL = size_t(16) << 10;
#else
inline constexpr size_t LEVEL_STACK_TYPICAL = size_t(4) << 10;
#endif

}  // namespace korvel::py
