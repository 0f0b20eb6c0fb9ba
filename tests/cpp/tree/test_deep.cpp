// Trees far deeper than the stack: writing succeeds or fails with the
// writer's own error, never overflows.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdint>
#include <string>

#include "syntax/stack_guard.h"
#include "thread_stack.h"
#include "tree_fixtures.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {
namespace {

using test::meta;

// NOT NOT ... NOT x, `depth` levels.
Expr unary_chain(Arena& a, uint32_t depth) {
  Expr e = test::column(a, 895, 0, 1, 1, 2);
  for (uint32_t i = 0; i < depth; ++i) {
    e = Expr{Expr::UnaryOp{UnaryOperator::Not, box<Expr>(a, e), meta(0, 1, 3 + i)}};
  }
  return e;
}

// x + 1 + 1 + ... : a left-deep chain as the parser builds it, by a loop.
Expr binary_chain(Arena& a, uint32_t depth) {
  Expr e = test::column(a, 895, 0, 1, 1, 2);
  Box<Expr> one = box<Expr>(a, test::int_literal(4, 5, 3, 4));
  for (uint32_t i = 0; i < depth; ++i) {
    e = Expr{Expr::BinaryOp{box<Expr>(a, e), one, BinaryOperator{BinaryOperator::Plus{}}, meta(0, 5, 5 + i)}};
  }
  return e;
}

// INT[][]...[]
DataType array_chain(Arena& a, uint32_t depth) {
  DataType t{DataType::Integer{IntegerSpelling::Int, std::nullopt, meta(0, 3, 1)}};
  for (uint32_t i = 0; i < depth; ++i) {
    t = DataType{DataType::Array{box<DataType>(a, t), std::nullopt, ArraySpelling::Bracket, meta(0, 3, 2 + i)}};
  }
  return t;
}

// (((x))) through row constructors: recursion through lists.
Expr row_chain(Arena& a, uint32_t depth) {
  Expr e = test::column(a, 895, 0, 1, 1, 2);
  for (uint32_t i = 0; i < depth; ++i) {
    RowExpr* r = a.make<RowExpr>(test::list(a, {e}), false, meta(0, 1, 3 + i));
    e = Expr{Expr::Row{Box<RowExpr>{r}, meta(0, 1, 3 + i)}};
  }
  return e;
}

// How often `needle` occurs in `s`.
size_t count_of(const std::string& s, std::string_view needle) {
  size_t n = 0;
  for (size_t p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
  return n;
}

template <class T>
std::optional<WriteError> write_error(const T& v) {
  JsonOut out;
  bool ok = write_value(out, v);
  EXPECT_EQ(ok, !out.failed());
  return out.error();
}

TEST(DeepTrees, AMillionLevelsFailCleanly) {
  Arena a;
  const uint32_t depth = 1000000;
  std::optional<WriteError> errs[] = {
      write_error(unary_chain(a, depth)),
      write_error(row_chain(a, depth)),
  };
  for (const auto& e : errs) {
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->message, WRITE_TOO_DEEP);
  }
}

// A chain down the first member (array types, as `INT[][]...` parses) is
// written in a loop too.
TEST(DeepTrees, AMillionLinkArrayTypeChainIsWrittenCompletely) {
  Arena a;
  const uint32_t depth = 1000000;
  DataType t = array_chain(a, depth);
  EXPECT_FALSE(write_error(t).has_value());
  EXPECT_EQ(count_of(test::json(t), "{\"Array\":{\"element\":"), depth);
}

// A left spine is written in a loop: a million links cost no stack.
TEST(DeepTrees, AMillionLinkLeftSpineIsWrittenCompletely) {
  Arena a;
  const uint32_t depth = 1000000;
  Expr e = binary_chain(a, depth);
  EXPECT_FALSE(write_error(e).has_value());
  std::string s = test::json(e);
  EXPECT_EQ(count_of(s, "{\"BinaryOp\":{\"left\":"), depth);
  // the innermost link closes first, the outermost last
  EXPECT_TRUE(s.ends_with(",\"meta\":{\"span\":{\"start\":0,\"end\":5},\"node_id\":1000004}}}")) << s.substr(s.size() - 80);
}

TEST(DeepTrees, ModerateDepthIsWrittenCompletely) {
  Arena a;
  Expr e = binary_chain(a, 2000);
  std::string s = test::json(e);
  // every level opens one {"BinaryOp":{ ... }}
  size_t n = 0;
  for (size_t p = s.find("\"BinaryOp\""); p != std::string::npos; p = s.find("\"BinaryOp\"", p + 1)) ++n;
  EXPECT_EQ(n, 2000u);
  EXPECT_EQ(s.back(), '}');
}

TEST(DeepTrees, TheGuardReadsTheRealBoundsOfEachThread) {
  Arena a;
  Expr deep = unary_chain(a, 200000);
  Expr shallow = unary_chain(a, 20);
  bool deep_failed = false, shallow_ok = false;
  size_t remaining = 0;
  test::on_stack_of(size_t(1) << 20, [&] {
    remaining = StackGuard().remaining();
    JsonOut o1;
    deep_failed = !write_value(o1, deep) && o1.error() && o1.error()->message == WRITE_TOO_DEEP;
    JsonOut o2;
    shallow_ok = write_value(o2, shallow);
  });
  EXPECT_TRUE(deep_failed);
  EXPECT_TRUE(shallow_ok);
  EXPECT_GT(remaining, 0u);
  EXPECT_LT(remaining, size_t(1) << 20);  // the thread's own stack, not the main thread's
}

// The process's first stack is bounded without the C library's reading of
// the process's map: the bounds are the ones it reports (gtest runs the
// tests on that thread).
TEST(DeepTrees, TheFirstStacksBoundsAreTheCLibrarys) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
  void* addr = nullptr;
  size_t size = 0, guard = 0;
  ASSERT_EQ(pthread_attr_getstack(&attr, &addr, &size), 0);
  ASSERT_EQ(pthread_attr_getguardsize(&attr, &guard), 0);
  pthread_attr_destroy(&attr);
  const uintptr_t low = reinterpret_cast<uintptr_t>(addr) + guard;
  const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  // (an unlimited stack is trusted only so far below the first frame)
  if (here - low < (size_t(1) << 30)) {
    EXPECT_EQ(thread_stack_low(), low);
  }
}

}  // namespace
}  // namespace korvel
