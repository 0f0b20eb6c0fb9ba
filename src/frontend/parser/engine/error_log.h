// The failed statements of a recovering parse, held until its document is
// written at the end. A script full of errors has one every few bytes: each
// is a fixed-size entry in one growing buffer, its texts referred to (a
// found text that is the source at the error's span by that span, any other
// text once in a table of the distinct ones), and its message formed only
// when it is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/parser/engine/error.h"

namespace korvel {

class ErrorLog {
 public:
  // One error as written: its texts live as long as the log (and the source).
  struct Record {
    std::string_view expected;
    std::optional<std::string_view> found;  // absent at end of input
    Span span;
    ParseErrorKind kind;
  };

  explicit ErrorLog(std::string_view source) : source_(source) {}
  ~ErrorLog();
  ErrorLog(ErrorLog&& o) noexcept;
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  ErrorLog& operator=(ErrorLog&&) = delete;

  void add(const ParseError& e);
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Record operator[](size_t i) const;
  // The last error added is `e` (as ParseError's equality tells).
  bool last_is(const ParseError& e) const;

 private:
  struct Entry {
    uint32_t start;
    uint32_t end;
    uint32_t expected;  // index in texts_
    uint32_t found;     // index in texts_, or one of the two below
    ParseErrorKind kind;
  };
  static constexpr uint32_t FOUND_NOTHING = UINT32_MAX;      // end of input
  static constexpr uint32_t FOUND_AT_SPAN = UINT32_MAX - 1;  // the source at the span

  uint32_t text_ref(std::string_view text, bool owned);

  std::string_view source_;
  Entry* entries_ = nullptr;
  size_t size_ = 0;
  size_t capacity_bytes_ = 0;
  std::vector<std::string_view> texts_;
  std::unordered_map<std::string_view, uint32_t> text_index_;
  // An element never moves; an empty list takes no storage (a deque would
  // ask for some on every parse, though most record no error).
  std::forward_list<std::string> owned_;
};

}  // namespace korvel
