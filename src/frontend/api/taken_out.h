// What an edit took out of a parse document: the lists it emptied, the
// items it took out of a list and the members it dropped, found by holding
// the document's lists and members that may be absent against the reading
// of its source in its dialect. render_document reads the rendering of such
// a document back, and refuses it, naming what was taken out, where the
// text reads as another tree than the document's.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "frontend/api/outcome.h"
#include "frontend/api/validator.h"
#include "syntax/render/statement.h"

namespace korvel {

// A member the document holds fewer items of (`held`) than the reading of
// its source does (`read` of them), or lacks where the reading holds it.
struct TakenMember {
  MemberCount held;
  uint32_t read;
  bool absent;  // a member that may be absent, absent (else a list, shortened)
};

struct TakenOut {
  std::vector<EmptyList> emptied;
  std::vector<TakenMember> shortened;
  bool any() const { return !emptied.empty() || !shortened.empty(); }
};

// What the document's lists and members (`lists`, `counts`: as its walk
// noted them) lack that the reading of its source in `dialect` holds in the
// same node: nothing where the source does not read (a document of other
// text) or where the document lacks nothing.
TakenOut taken_out(const StatementListInput& input, Dialect dialect, std::span<const EmptyList> lists,
                   std::span<const MemberCount> counts);

// The empty list whose emptiness a rendering's read-back stopped at, of
// `lists`: the one whose gap in `source` is nearest `place` (see the
// definition); nothing where the place meets no gap.
const EmptyList* unread_empty_list(std::span<const EmptyList> lists, Span place, const SourceText& source);

// A document refused for a list no text of the dialect reads empty.
PendingError empty_list_error(const EmptyList& list);

// The refusal of a document whose rendering is not read back as it, naming
// what was taken out: the list emptied whose gap the reading stopped at
// (`stopped`), else the narrowest part taken out whose node holds the place
// where the reading parted from the document (`at`), else the one part
// taken out, else the first.
PendingError taken_out_error(const TakenOut& taken, std::optional<Span> at, bool stopped, const SourceText& source);

}  // namespace korvel
