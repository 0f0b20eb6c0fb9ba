// Whatever the writer writes, the reader reads back to a tree that writes the
// same JSON again. The trees are generated over reflection, so every record,
// every variant and every member type of the syntax tree is exercised.
#include <gtest/gtest.h>

#include <string>

#include "round_trip.h"
#include "syntax/ast/all_types.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/ast/type_units.h"
#include "syntax/json/reader_statements.h"
#include "syntax/json/writer_statements.h"

namespace korvel::round_trip {

// the trees start at every root of the tree
KORVEL_TYPE_UNITS(KORVEL_ROUND_TRIP_DECLARE_ROOT, _)
KORVEL_TYPE_UNIT_STATEMENT(KORVEL_ROUND_TRIP_DEFINE_ROOT, _)

void fill_operator(Generator& g, OperatorCode& out, int depth) {
  BinaryOperator op{};
  g.fill(op, depth);
  out = op;
}

namespace {

template <class T>
std::string write(const T& v) {
  JsonOut out;
  EXPECT_TRUE(write_value(out, v));
  return out.take();
}

// Generates `count` trees of T and checks write -> read -> write.
template <class T>
void check_round_trips(int count, int depth) {
  for (int seed = 0; seed < count; ++seed) {
    Arena arena;
    Generator gen(arena, static_cast<uint64_t>(seed));
    T value{};
    gen.fill(value, depth);
    ASSERT_FALSE(gen.overflowed()) << "seed " << seed;
    const std::string first = write(value);
    Arena back;
    auto read = read_json_text<T>(first, back);
    ASSERT_TRUE(read) << "seed " << seed << ": " << read.error().text() << "\n" << first;
    ASSERT_EQ(write(*read), first) << "seed " << seed;
  }
}

TEST(RoundTrip, LeafRecords) {
  check_round_trips<Span>(20, 3);
  check_round_trips<Meta>(20, 3);
  check_round_trips<Ident>(40, 3);
  check_round_trips<Literal>(80, 4);
  check_round_trips<ObjectName>(20, 4);
}

TEST(RoundTrip, Expressions) { check_round_trips<Expr>(1500, 8); }

TEST(RoundTrip, DataTypes) { check_round_trips<DataType>(500, 8); }

TEST(RoundTrip, Queries) { check_round_trips<Query>(500, 7); }

TEST(RoundTrip, Statements) { check_round_trips<Statement>(2000, 9); }

TEST(RoundTrip, StatementsWithUnusualForms) {
  for (int seed = 0; seed < 300; ++seed) {
    Arena arena;
    Generator gen(arena, static_cast<uint64_t>(seed) + 100000);
    Statement value{};
    gen.fill(value, 6);
    const std::string first = write(value);
    // whitespace between every token changes nothing
    std::string spaced;
    bool in_string = false;
    for (size_t i = 0; i < first.size(); ++i) {
      char c = first[i];
      spaced.push_back(c);
      if (in_string) {
        if (c == '\\') spaced.push_back(first[++i]);
        else if (c == '"') in_string = false;
        continue;
      }
      if (c == '"') in_string = true;
      else if (c == ',' || c == ':' || c == '[' || c == '{') spaced += "\n\t ";
    }
    Arena back;
    auto read = read_json_text<Statement>(spaced, back);
    ASSERT_TRUE(read) << "seed " << seed << ": " << read.error().text();
    ASSERT_EQ(write(*read), first) << "seed " << seed;
  }
}

}  // namespace
}  // namespace korvel::round_trip
