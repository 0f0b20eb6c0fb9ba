// What an edit took out of a parse document, and the refusal that names
// it (taken_out.h).
#include "frontend/api/taken_out.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>

#include "frontend/parser/statement/driver.h"

namespace korvel {
namespace {

// A list or member is known by its node's place (its holder's), its node,
// member and item, not by its gap, which widens where a list beside it was
// emptied.
template <class Part>
auto part_key(const Part& p) {
  return std::tuple(p.holder.start, p.holder.end, p.node, p.member, p.item);
}

template <class Part>
bool part_before(const Part& x, const Part& y) {
  return part_key(x) < part_key(y);
}

bool holds(Span holder, Span at) { return holder.start <= at.start && at.end <= holder.end; }

PendingError taken_member_error(const TakenMember& taken) {
  std::string message = "failed to deserialize parse document: node ";
  message.append(taken.held.node);
  std::string member(taken.held.member);
  if (taken.held.item != EmptyList::WHOLE) member.append("[").append(std::to_string(taken.held.item)).append("]");
  if (taken.absent) {
    message.append(" lacks its member `").append(member).append("`, which no text of it reads (expected a value)");
  } else {
    const uint32_t gone = taken.read - taken.held.count;
    message.append(" carries a list `").append(member).append("` with ");
    message.append(gone == 1 ? std::string("an item") : std::to_string(gone) + " items");
    message.append(" taken out, which no text of it reads (expected ").append(std::to_string(taken.read));
    message.append(" items)");
  }
  return pending(ErrorClass::SerializationError, std::move(message));
}

}  // namespace

// The empty list whose emptiness a rendering's read-back stopped at: the
// one whose gap in `source` is nearest `place` among those it meets; of
// equally near ones, the one of the narrowest node (a node inside another's
// gap), the first of one node's. The place meets a gap it starts in, and one it
// stands right before or after: the token before the gap, or one word of
// the holder's after it (the reading may take the word after an emptied
// list as that list's item and stop at the next: `ALTER USER  PASSWORD
// EXPIRE`).
const EmptyList* unread_empty_list(std::span<const EmptyList> lists, Span place, const SourceText& source) {
  auto blank = [&](uint32_t i) { return source[i] == ' ' || source[i] == '\t' || source[i] == '\n' || source[i] == '\r'; };
  auto word = [&](uint32_t i) {
    const char c = source[i];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  // how near the place is to the gap, where it meets it: nearest inside it
  auto distance = [&](Span gap) -> std::optional<uint32_t> {
    if (gap.start <= place.start && place.start <= gap.end) return 0;
    if (place.start > source.size() || gap.start > source.size() || gap.end > source.size()) return std::nullopt;
    if (place.end <= gap.start) {
      uint32_t i = place.end;
      while (i < gap.start && blank(i)) ++i;
      if (i == gap.start) return gap.start - place.end + 1;
      return std::nullopt;
    }
    if (place.start < gap.end) return std::nullopt;
    uint32_t i = gap.end;
    while (i < place.start && blank(i)) ++i;
    while (i < place.start && word(i)) ++i;
    while (i < place.start && blank(i)) ++i;
    if (i == place.start) return place.start - gap.end + 1;
    return std::nullopt;
  };
  const EmptyList* found = nullptr;
  uint32_t nearest = 0;
  for (const EmptyList& list : lists) {
    const std::optional<uint32_t> d = distance(list.gap);
    if (!d) continue;
    auto width = [](Span s) { return s.end - s.start; };
    if (found == nullptr || *d < nearest || (*d == nearest && width(list.holder) < width(found->holder))) {
      found = &list;
      nearest = *d;
    }
  }
  return found;
}

// As the reader refuses an emptied name.
PendingError empty_list_error(const EmptyList& list) {
  std::string message = "failed to deserialize parse document: node ";
  message.append(list.node).append(" carries an empty list `").append(list.member);
  if (list.item != EmptyList::WHOLE) message.append("[").append(std::to_string(list.item)).append("]");
  message.append("`, which no text of it reads (expected one item at least)");
  return pending(ErrorClass::SerializationError, std::move(message));
}


TakenOut taken_out(const StatementListInput& input, Dialect dialect, std::span<const EmptyList> lists,
                   std::span<const MemberCount> counts) {
  std::string unescaped;  // a source that holds escapes is read from a copy
  if (input.source.escaped()) {
    unescaped.reserve(input.source.size());
    input.source.for_each_piece(0, input.source.size(), [&](std::string_view piece) { unescaped.append(piece); });
  }
  const std::string_view text = input.source.escaped() ? std::string_view(unescaped) : input.source.plain();
  Arena arena(text.size() < 4096 ? 4096 : text.size() * 2);
  Result<ParseOutput> read = parse_driver(text, dialect, ParseOptions{~uint64_t{0}, false, false}, arena);
  TakenOut taken;
  if (!read) return taken;  // a source the dialect does not read says nothing of the document
  std::vector<MemberCount> read_counts;
  (void)empty_lists_of(read->statements, read->symbols.size(), read->source, &read_counts);
  std::stable_sort(read_counts.begin(), read_counts.end(), part_before<MemberCount>);
  // a list emptied: the reading holds items in the same node's member
  for (const EmptyList& list : lists) {
    const MemberCount as_count{list.node, list.member, list.holder, list.item};
    auto [from, to] = std::equal_range(read_counts.begin(), read_counts.end(), as_count, part_before<MemberCount>);
    if (std::any_of(from, to, [](const MemberCount& c) { return c.count > 0; })) taken.emptied.push_back(list);
  }
  // Parts of one key (records without a place of their own, under one
  // holder) are held against each other in walk order.
  std::vector<MemberCount> held(counts.begin(), counts.end());
  std::stable_sort(held.begin(), held.end(), part_before<MemberCount>);
  auto r = read_counts.begin();
  for (const MemberCount& count : held) {
    while (r != read_counts.end() && part_before(*r, count)) ++r;
    if (r == read_counts.end()) break;
    if (part_before(count, *r)) continue;  // no such part in the reading
    const MemberCount& in_reading = *r++;
    if (count.count >= in_reading.count) continue;
    const bool absent = count.absent;
    // an emptied list is named as one (taken.emptied)
    if (count.count == 0 && !absent) continue;
    taken.shortened.push_back(TakenMember{count, in_reading.count, absent});
  }
  return taken;
}

PendingError taken_out_error(const TakenOut& taken, std::optional<Span> at, bool stopped, const SourceText& source) {
  if (stopped && at)
    if (const EmptyList* list = unread_empty_list(taken.emptied, *at, source)) return empty_list_error(*list);
  if (at) {
    const EmptyList* list = nullptr;
    const TakenMember* member = nullptr;
    auto width = [](Span s) { return s.end - s.start; };
    uint32_t narrowest = ~uint32_t{0};
    for (const EmptyList& l : taken.emptied)
      if (holds(l.holder, *at) && width(l.holder) < narrowest) {
        list = &l;
        narrowest = width(l.holder);
      }
    for (const TakenMember& m : taken.shortened)
      if (holds(m.held.holder, *at) && width(m.held.holder) < narrowest) {
        member = &m;
        narrowest = width(m.held.holder);
      }
    if (member != nullptr) return taken_member_error(*member);
    if (list != nullptr) return empty_list_error(*list);
  }
  if (!taken.emptied.empty()) return empty_list_error(taken.emptied.front());
  return taken_member_error(taken.shortened.front());
}

}  // namespace korvel
