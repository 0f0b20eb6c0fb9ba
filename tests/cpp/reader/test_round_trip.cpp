// Whatever the writer writes, the reader reads back to a tree that writes the
// same JSON again. The trees are generated over reflection, so every record,
// every variant and every member type of the syntax tree is exercised.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "syntax/arena.h"
#include "syntax/ast/all_types.h"
#include "syntax/json/reader.h"
#include "syntax/json/writer.h"

namespace korvel {
namespace {

template <class T>
struct Kind {
  static constexpr int value = 0;
};
template <class U>
struct Kind<std::optional<U>> {
  static constexpr int value = 1;
};
template <class U>
struct Kind<Box<U>> {
  static constexpr int value = 2;
};
template <class U>
struct Kind<OptBox<U>> {
  static constexpr int value = 3;
};
template <class U>
struct Kind<List<U>> {
  static constexpr int value = 4;
};
template <class U>
struct Kind<OptList<U>> {
  static constexpr int value = 5;
};

// Builds pseudo-random trees: `depth` bounds the nesting; below it lists are
// empty, optional values absent and enumerations take their first variant.
class Generator {
 public:
  Generator(Arena& arena, uint64_t seed) : arena_(arena), state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  bool overflowed() const { return overflowed_; }

  template <class T>
  void fill(T& out, int depth) {
    if (depth < -60) {  // a required recursion that never ends: report, do not hang
      overflowed_ = true;
      return;
    }
    if constexpr (std::is_same_v<T, bool>) {
      out = next() & 1;
    } else if constexpr (std::is_same_v<T, NodeId> || std::is_same_v<T, Symbol>) {
      static constexpr uint32_t values[] = {1, 894, 895, 4294967295u};
      out.value = values[next() % 4];
    } else if constexpr (std::is_integral_v<T>) {
      static constexpr int64_t values[] = {0, 1, 42, 127};
      out = static_cast<T>(values[next() % 4]);
      if constexpr (std::is_unsigned_v<T>) {
        if (next() % 4 == 0) out = std::numeric_limits<T>::max();
      } else {
        if (next() % 4 == 0) out = std::numeric_limits<T>::min();
      }
    } else if constexpr (std::is_same_v<T, Str>) {
      static constexpr std::string_view texts[] = {"", "a", "say \"hi\"\\\n\t\x01", "caf\xC3\xA9 \xF0\x9F\x98\x80"};
      out = copy_str(arena_, texts[next() % 4]);
    } else if constexpr (Kind<T>::value == 1) {
      if (depth > 0 && next() % 3 != 0) fill(out.emplace(), depth - 1);
      else out.reset();
    } else if constexpr (Kind<T>::value == 2 || Kind<T>::value == 3) {
      using V = std::remove_pointer_t<decltype(out.ptr)>;
      if (Kind<T>::value == 3 && (depth <= 0 || next() % 3 == 0)) {
        out.ptr = nullptr;
        return;
      }
      V* p = ::new (arena_.allocate(sizeof(V), alignof(V))) V{};
      fill(*p, depth - 1);
      out.ptr = p;
    } else if constexpr (Kind<T>::value == 4 || Kind<T>::value == 5) {
      using V = std::remove_pointer_t<decltype(out.ptr)>;
      if constexpr (Kind<T>::value == 5) {
        if (next() % 3 == 0) {
          out = OptList<V>{};
          return;
        }
      }
      uint32_t n = depth > 0 ? static_cast<uint32_t>(next() % 3) : 0;
      V* items = arena_.allocate_array<V>(n);
      for (uint32_t i = 0; i < n; ++i) {
        ::new (&items[i]) V{};
        fill(items[i], depth - 1);
      }
      out = List<V>{items, n};
    } else if constexpr (UnitInfo<T>::declared) {
      out = static_cast<T>(next() % UnitInfo<T>::count);
    } else if constexpr (EnumInfo<T>::declared) {
      fill_enum(out, depth, std::make_index_sequence<EnumInfo<T>::count>{});
    } else if constexpr (Reflect<T>::declared) {
      Reflect<T>::for_each(out, [&](std::string_view, auto& m) {
        fill(m, depth - 1);
        return true;
      });
    } else {
      static_assert(sizeof(T) == 0, "no generator for this type");
    }
  }

 private:
  template <class E, size_t... I>
  void fill_enum(E& out, int depth, std::index_sequence<I...>) {
    constexpr size_t n = sizeof...(I);
    size_t pick = depth > 0 ? next() % n : 0;
    // the uninhabited `Other` can never be built: take the next variant
    bool done = false;
    for (size_t k = 0; k < n && !done; ++k) {
      size_t i = (pick + k) % n;
      ((i == I ? (done = emplace_at<E, I>(out, depth)) : false), ...);
    }
  }

  template <class E, size_t I>
  bool emplace_at(E& out, int depth) {
    using P = std::variant_alternative_t<I, decltype(E::v)>;
    if constexpr (payload_shape<P>() == Shape::Uninhabited) {
      return false;
    } else {
      P& p = out.v.template emplace<I>();
      if constexpr (payload_shape<P>() != Shape::Unit) {
        Reflect<P>::for_each(p, [&](std::string_view, auto& m) {
          fill(m, depth - 1);
          return true;
        });
      }
      return true;
    }
  }

  Arena& arena_;
  uint64_t state_;
  bool overflowed_ = false;
};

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
}  // namespace korvel
