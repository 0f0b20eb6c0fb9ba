#include "frontend/parser/engine/error_log.h"

#include <utility>

#include "syntax/arena.h"

namespace korvel {

ErrorLog::~ErrorLog() {
  Arena::free_outside(entries_);
}

ErrorLog::ErrorLog(ErrorLog&& o) noexcept
    : source_(o.source_),
      entries_(std::exchange(o.entries_, nullptr)),
      size_(std::exchange(o.size_, 0)),
      capacity_bytes_(std::exchange(o.capacity_bytes_, 0)),
      texts_(std::move(o.texts_)),
      text_index_(std::move(o.text_index_)),
      owned_(std::move(o.owned_)) {}

uint32_t ErrorLog::text_ref(std::string_view text, bool owned) {
  if (auto it = text_index_.find(text); it != text_index_.end()) return it->second;
  // a static phrase is referred to where it is; an owned text is kept here
  if (owned) text = owned_.emplace_front(text);
  const uint32_t ref = static_cast<uint32_t>(texts_.size());
  texts_.push_back(text);
  text_index_.emplace(text, ref);
  return ref;
}

void ErrorLog::add(const ParseError& e) {
  if ((size_ + 1) * sizeof(Entry) > capacity_bytes_) {
    // A buffer of the long lists' pool: one kept warm from an earlier call
    // is taken first, and a large one grows by remapping its pages, so no
    // outgrown copy stays resident.
    const size_t want = capacity_bytes_ < 4096 ? 4096 : capacity_bytes_ * 2;
    entries_ = static_cast<Entry*>(Arena::regrow_outside(entries_, want));
    capacity_bytes_ = want;
  }
  const ParseError::Detail& d = e.detail();
  const Span span = d.span;
  uint32_t found = FOUND_NOTHING;
  if (d.found) {
    const std::string_view text = d.found->view();
    const bool at_span = !is_unknown(span) && span.start <= span.end && span.end <= source_.size() &&
                         source_.substr(span.start, span.end - span.start) == text;
    found = at_span ? FOUND_AT_SPAN : text_ref(text, d.found->is_owned());
  }
  const uint32_t expected = text_ref(d.expected.view(), d.expected.is_owned());
  entries_[size_++] = Entry{span.start, span.end, expected, found, d.kind};
}

ErrorLog::Record ErrorLog::operator[](size_t i) const {
  const Entry& e = entries_[i];
  Record r{texts_[e.expected], std::nullopt, Span{e.start, e.end}, e.kind};
  if (e.found == FOUND_AT_SPAN) {
    r.found = source_.substr(e.start, e.end - e.start);
  } else if (e.found != FOUND_NOTHING) {
    r.found = texts_[e.found];
  }
  return r;
}

bool ErrorLog::last_is(const ParseError& e) const {
  if (size_ == 0) return false;
  const Record r = (*this)[size_ - 1];
  return r.span == e.span() && r.kind == e.kind() && r.expected == e.expected() && r.found == e.found();
}

}  // namespace korvel
