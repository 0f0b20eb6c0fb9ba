// A document's source read through its escapes: the reader's check of the
// escaped string against its decoding, and every read of the escaped source
// against the decoded text.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "syntax/json/pull_reader.h"
#include "syntax/vocab/source_text.h"

namespace korvel {
namespace {

// What `take` makes of the string `json` (a JSON string, quotes included)
// as `read` reads it, or "ERR " and the message of its refusal.
template <class Read, class Take>
std::string read_string(std::string_view json, Read read, Take take) {
  PullReader r(json);
  r.eat();
  auto s = read(r);
  if (!s) {
    r.fix_position(s.error());
    return "ERR " + s.error().text();
  }
  return take(*s);
}

// The string decoded by parse_string.
std::string decoded(std::string_view json) {
  return read_string(
      json, [](PullReader& r) { return r.parse_string(); }, [](auto& s) { return std::string(s); });
}

// The same string checked by scan_string and read whole through its index.
std::string scanned(std::string_view json) {
  return read_string(
      json, [](PullReader& r) { return r.scan_string(); },
      [](auto& s) {
        if (!s.escaped) return std::string(s.raw);
        const EscapedSource source(s.raw, std::move(s.places));
        return std::string(SourceText(source).substr(0));
      });
}

class ScanTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScanTest, ChecksAndReadsAsParseStringDecodes) { EXPECT_EQ(scanned(GetParam()), decoded(GetParam())); }

INSTANTIATE_TEST_SUITE_P(
    Strings, ScanTest,
    ::testing::Values(R"("plain")", R"("")", R"("a\"b\\c\/d\be\ff\ng\rh\ti")", R"("\u0041\u00e9\u20AC")",
                      R"("\ud83d\ude00")", "\"caf\xC3\xA9\"", R"("\u0000x")", R"("a\x")", R"("\u12G4")",
                      R"("\u12)", R"("abc)", R"("abc\)", R"("\udc00")", R"("\ud800\u0041")", R"("\ud800")",
                      R"("\ud800\n")", R"("\ud800)", "\"a\tb\"", "\"a\\n\nb\"", "\"ab\xFF\"",
                      "\"\xED\xA0\x80\"", "\"\\n\xFF" "ab\"", "\"\\u00e9\xED\xA0\x80\"", "\"\xC3\\u00e9\"",
                      "\"x\\n\xE2\x82\""));

// A long escaped text: runs of every length up to past a long run, between
// escapes of one to four decoded bytes, over several strides of the index;
// the offsets of its places fall inside escapes of two to four bytes (and
// at every depth inside them) as well as between bytes.
std::string long_json() {
  struct Escape {
    const char* json;
    size_t size;  // decoded
  };
  static constexpr Escape ESCAPES[] = {{"\\n", 1},      {"\\\"", 1},     {"\\\\", 1},
                                       {"\\/", 1},      {"\\u0041", 1},  {"\\u00e9", 2},
                                       {"\\u20ac", 3},  {"\\t", 1},      {"\\ud83d\\ude00", 4}};
  // the escape that a place falls `into` bytes inside of, per stride (past
  // the escapes: a run)
  static constexpr struct {
    size_t escape, into;
  } STRADDLES[] = {{8, 1}, {8, 2}, {8, 3}, {6, 1}, {6, 2}, {5, 1}, {0, 0}, {9, 5}};
  std::string json = "\"";
  size_t size = 0;
  auto put = [&](const Escape& e) {
    json += e.json;
    size += e.size;
  };
  for (size_t i = 0, stride = 1; stride <= std::size(STRADDLES); ++i) {
    const size_t next = stride * EscapedSource::PLACE_STRIDE;
    size_t run = i % 37 == 0 ? 300 : i % 11;
    if (size + run + 8 >= next) {
      // up to the escape that straddles the place
      const auto& straddle = STRADDLES[stride - 1];
      json.append(next - straddle.into - size, 'x');
      size = next - straddle.into;
      if (straddle.escape < std::size(ESCAPES)) {
        put(ESCAPES[straddle.escape]);
      } else {
        json.append(2 * straddle.into, 'y');
        size += 2 * straddle.into;
      }
      ++stride;
      continue;
    }
    json.append(run, char('a' + i % 26));
    size += run;
    put(ESCAPES[i % 9]);
    if (i % 5 == 0) put(ESCAPES[(i / 5) % 9]);  // two escapes in a row
  }
  return json + "abc\"";
}

class LongSource : public ::testing::Test {
 protected:
  LongSource() : json_(long_json()), text_(decoded(json_)), reader_(json_) {
    reader_.eat();
    auto s = reader_.scan_string();
    EXPECT_TRUE(s && s->escaped);
    escaped_ = std::make_unique<EscapedSource>(s->raw, std::move(s->places));
  }
  SourceText source() const { return SourceText(*escaped_); }

  std::string json_;
  std::string text_;
  PullReader reader_;
  std::unique_ptr<EscapedSource> escaped_;
};

TEST_F(LongSource, EveryByteForwardAndBack) {
  ASSERT_EQ(source().size(), text_.size());
  for (size_t i = 0; i < text_.size(); ++i) ASSERT_EQ(source()[i], text_[i]) << i;
  // (each step back is a scan from the place before it)
  for (size_t i = text_.size() - 1; i > 101; i -= 101) ASSERT_EQ(source()[i], text_[i]) << i;
}

TEST_F(LongSource, StepsBackNearAndFar) {
  // a node's end read before its first child's start, at every distance:
  // within a stretch, across the places the last scans kept, past them
  // (their table's slots then name other stretches) and past a mark
  for (size_t at = 0; at < text_.size(); at += 4999) {
    ASSERT_EQ(source()[at], text_[at]) << at;
    for (size_t back : {size_t(1), size_t(7), size_t(255), size_t(256), size_t(300), size_t(70000), size_t(300000)}) {
      if (back > at) break;
      ASSERT_EQ(source()[at - back], text_[at - back]) << at << " " << back;
      ASSERT_EQ(source().substr(at - back, 9), text_.substr(at - back, 9)) << at << " " << back;
      ASSERT_EQ(source()[at], text_[at]) << at;
    }
  }
}

TEST_F(LongSource, SlicesAndPiecesAnywhere) {
  // starts and ends inside escapes, across pieces and strides, in no order
  std::vector<size_t> starts;
  for (size_t at = 0; at < text_.size(); at += 2011) starts.push_back(at);
  for (size_t k = 0; k < starts.size(); k += 2) std::swap(starts[k], starts[starts.size() - 1 - k]);
  for (size_t at : starts) {
    for (size_t n : {size_t(0), size_t(1), size_t(3), size_t(255), size_t(4099), size_t(20000), text_.size()}) {
      const std::string expected = text_.substr(at, n);
      ASSERT_EQ(source().substr(at, n), expected) << at << " " << n;
      std::string pieces;
      source().for_each_piece(at, n, [&](std::string_view piece) { pieces += piece; });
      ASSERT_EQ(pieces, expected) << at << " " << n;
    }
  }
  EXPECT_EQ(source().substr(text_.size()), "");
  EXPECT_EQ(source().substr(text_.size() + 5, 2), "");
}

TEST_F(LongSource, SliceWithoutEscapesIsTheDocumentsText) {
  // the run of 300 letters the text starts with
  const std::string_view run = source().substr(0, 300);
  EXPECT_EQ(run, std::string(300, 'a'));
  EXPECT_TRUE(run.data() >= json_.data() && run.data() < json_.data() + json_.size());
}

}  // namespace
}  // namespace korvel
