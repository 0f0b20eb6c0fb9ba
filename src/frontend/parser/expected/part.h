// One part of the catalogue as named constants: `expect::NAME`, of the type
// only the catalogue makes (expected/text.h). Included by each part's header
// (texts.h, <family>.h) with KORVEL_EXPECTED_PART set to its ExpectedPart
// and KORVEL_EXPECTED_PART_FILE to its list, once per part: no include guard.
#include "frontend/parser/expected/text.h"

namespace korvel {

namespace expect_text {
#define KORVEL_EXPECTED(name, text) inline constexpr char name[] = text;
#include KORVEL_EXPECTED_PART_FILE
#undef KORVEL_EXPECTED
}  // namespace expect_text

template <>
struct ExpectedCatalogue<ExpectedPart::KORVEL_EXPECTED_PART> {
#define KORVEL_EXPECTED(name, text) \
  static constexpr ExpectedText name{expect_text::name, sizeof(expect_text::name) - 1};
#include KORVEL_EXPECTED_PART_FILE
#undef KORVEL_EXPECTED
};

namespace expect {
#define KORVEL_EXPECTED(name, text) \
  inline constexpr const ExpectedText& name = ExpectedCatalogue<ExpectedPart::KORVEL_EXPECTED_PART>::name;
#include KORVEL_EXPECTED_PART_FILE
#undef KORVEL_EXPECTED
}  // namespace expect

}  // namespace korvel

#undef KORVEL_EXPECTED_PART_FILE
#undef KORVEL_EXPECTED_PART
