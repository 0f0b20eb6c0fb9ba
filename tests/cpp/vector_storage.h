// A caller's storage for the output text in tests.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "syntax/output_text.h"

namespace korvel::test {

// Every growth moves the text to a new block, keeping what was written;
// `finish` records the text and whether the writer found it ASCII.
class VectorStorage final : public OutputStorage {
 public:
  char* grow(size_t used, size_t min_capacity, size_t& capacity) override {
    ++grows;
    // the first block, asked at the writer's estimate, given in part where
    // `first_part` is set (as a str offered a few pages at a time is)
    const size_t size = grows == 1 && first_part != 0 ? std::min(min_capacity, first_part) : min_capacity + 3;
    std::vector<char> bigger(size);  // a new block each time, as a moved realloc gives
    std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(used), bigger.begin());
    block.swap(bigger);
    capacity = block.size();
    return block.data();
  }
  void finish(size_t used, bool ascii) override {
    text.assign(block.data(), used);
    finished_ascii = ascii;
  }
  std::vector<char> block;
  std::string text;
  bool finished_ascii = false;
  int grows = 0;
  size_t first_part = 0;
};

}  // namespace korvel::test
