// The record of abandoned trial parses: keys, outcomes, replacement rules,
// growth, forgetting what no rewind can reach, and the recursion reach a
// trial reads from its parser.
#include <gtest/gtest.h>

#include <string>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/kept_reading.h"
#include "frontend/parser/engine/trial.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/ast/all_types.h"
#include "syntax/meta_of.h"

namespace korvel {
namespace {

struct Fixture {
  Arena arena;
  Parser p;
  explicit Fixture(std::string_view sql, uint64_t limit = 128)
      : p(sql, Dialect::Lenient, grammar_of(Dialect::Lenient), arena, limit, false, false, false) {}
};

TrialKey key(uint64_t position, TrialKind kind = TrialKind::LimitBy, uint64_t depth = 0, uint8_t flags = 0) {
  return TrialKey{position, depth, kind, flags};
}

TEST(TrialMemo, FindsOnlyTheRecordedKey) {
  TrialMemo memo;
  EXPECT_FALSE(memo.find(key(3)));
  memo.record(key(3), TrialOutcome(7, 2));
  std::optional<TrialHit> hit = memo.find(key(3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->ids, 7u);
  EXPECT_EQ(hit->reach, 2u);
  EXPECT_EQ(hit->error, nullptr);
  // Every part of the key tells records apart.
  const TrialKey others[] = {key(4), key(3, TrialKind::LimitFetch), key(3, TrialKind::LimitBy, 1),
                             key(3, TrialKind::LimitBy, 0, 1)};
  for (const TrialKey& k : others) EXPECT_FALSE(memo.find(k));
}

TEST(TrialMemo, RecordReplaces) {
  TrialMemo memo;
  memo.record(key(1), TrialOutcome(5));
  memo.record(key(1), TrialOutcome(9));
  EXPECT_EQ(memo.find(key(1))->ids, 9u);
}

TEST(TrialMemo, KeepsTheErrorAcrossGrowth) {
  TrialMemo memo;
  memo.record(key(0, TrialKind::LimitFetch),
              TrialOutcome(4, 0, error_at_texts(1, 2, expect::ROW_COUNT_AFTER_IGNORE, "x")));
  for (uint64_t i = 1; i < 1000; ++i) memo.record(key(i), TrialOutcome(uint32_t(i)));
  std::optional<TrialHit> hit = memo.find(key(0, TrialKind::LimitFetch));
  ASSERT_TRUE(hit);
  ASSERT_NE(hit->error, nullptr);
  EXPECT_EQ(hit->error->message(), "expected a row count after `IGNORE`, found x at bytes 1..2");
  EXPECT_EQ(hit->ids, 4u);
  for (uint64_t i = 1; i < 1000; ++i) ASSERT_EQ(memo.find(key(i))->ids, i);
}

TEST(TrialMemo, ARecordBelowTheFloorIsNotMade) {
  TrialMemo memo;
  memo.record(key(5), TrialOutcome(1), 6);
  memo.record(key(5, TrialKind::Trim), TrialOutcome(1), 6);
  EXPECT_FALSE(memo.find(key(5)));
  EXPECT_FALSE(memo.find(key(5, TrialKind::Trim)));
  memo.record(key(6), TrialOutcome(2), 6);
  EXPECT_EQ(memo.find(key(6))->ids, 2u);
}

TEST(TrialMemo, AFullTableForgetsTheDeadRecordsBeforeItGrows) {
  TrialMemo memo;
  memo.record(key(0, TrialKind::LimitFetch), TrialOutcome(4, 0, error_at_texts(1, 2, expect::ROW_COUNT_AFTER_IGNORE, "x")));
  // Each record dies once the floor passes it: the table keeps its first size.
  for (uint64_t i = 1; i < 100000; ++i) {
    memo.record(key(i, TrialKind::LimitFetch), TrialOutcome(uint32_t(i), 0, error_at_texts(1, 2, expect::ALIAS, "b")), i);
  }
  EXPECT_EQ(memo.capacity(), 64u);
  EXPECT_FALSE(memo.find(key(0, TrialKind::LimitFetch)));
  std::optional<TrialHit> last = memo.find(key(99999, TrialKind::LimitFetch));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->ids, 99999u);
  ASSERT_NE(last->error, nullptr);
  EXPECT_EQ(last->error->message(), "expected an alias, found b at bytes 1..2");
}

TEST(TrialMemo, TheLiveRecordsKeepTheirOutcomesThroughForgetting) {
  TrialMemo memo;
  for (uint64_t i = 0; i < 1000; ++i) {
    std::optional<ParseError> error;
    if (i % 3 == 0) error = error_at_texts(uint32_t(i), uint32_t(i + 1), expect::ROW_COUNT_AFTER_IGNORE, "x");
    memo.record(key(i), TrialOutcome(uint32_t(i), 1, std::move(error)), 0);
  }
  // From position 500 on, the records made below it are dead.
  for (uint64_t i = 1000; i < 3000; ++i) memo.record(key(i, TrialKind::Trim), TrialOutcome(1), 500);
  for (uint64_t i = 0; i < 500; ++i) EXPECT_FALSE(memo.find(key(i))) << i;
  for (uint64_t i = 500; i < 1000; ++i) {
    std::optional<TrialHit> hit = memo.find(key(i));
    ASSERT_TRUE(hit) << i;
    EXPECT_EQ(hit->ids, i);
    ASSERT_EQ(hit->error != nullptr, i % 3 == 0) << i;
    if (hit->error) {
      EXPECT_EQ(uint64_t{hit->error->span().start}, i);
    }
  }
}

TEST(TrialMemo, BetweenStatementsTheTableIsSizedForTheStatementJustRead) {
  TrialMemo memo;
  for (uint64_t i = 0; i < 10000; ++i) memo.record(key(i), TrialOutcome(1), 0);
  const size_t large = memo.capacity();
  EXPECT_GE(large, 20000u);
  // A statement like it may follow: the size stays, the records go.
  memo.forget_before(10000);
  EXPECT_EQ(memo.size(), 0u);
  EXPECT_EQ(memo.capacity(), large);
  EXPECT_FALSE(memo.find(key(5)));
  // After a statement that needed little, the room is given back; a record
  // at or past the floor stays.
  memo.record(key(10001), TrialOutcome(3), 10000);
  memo.record(key(20000), TrialOutcome(4), 10000);
  memo.forget_before(20000);
  EXPECT_EQ(memo.capacity(), 64u);
  EXPECT_FALSE(memo.find(key(10001)));
  EXPECT_EQ(memo.find(key(20000))->ids, 4u);
}

TEST(TrialMemo, ALongStatementKeepsOnlyWhatItCanStillReread) {
  // Every `(` is read as a query and given up; once an item is read no
  // rewind goes back into it. The `||` chain keeps each link's operand
  // for the read that takes it.
  const struct {
    const char* item;
    const char* joiner;
  } shapes[] = {{"(((((1)))))", ", "}, {"a", " || "}};
  for (const auto& shape : shapes) {
    std::string sql = "SELECT ";
    for (int i = 0; i < 20000; ++i) sql += std::string(i != 0 ? shape.joiner : "") + shape.item;
    Fixture f(sql);
    Result<std::optional<Statement>> r = parse_statement_root(f.p);
    ASSERT_TRUE(r && *r) << shape.item;
    EXPECT_LE(f.p.trials.capacity(), 64u) << shape.item;
    if (const KeptReadings* kept = f.p.kept_readings()) {
      EXPECT_LE(kept->held(), 1u) << shape.item;
    }
  }
}

TEST(TrialMemo, KeyHoldsWhatTheKindDependsOn) {
  Fixture f("a b");
  Parser& p = f.p;
  auto level = p.enter_recursion(Span{0, 1});
  ASSERT_TRUE(level);
  // No key holds the depth: the recorded reach answers for the limit.
  EXPECT_EQ(trial_key(p, TrialKind::LimitBy, 5).depth, 0u);
  EXPECT_EQ(trial_key(p, TrialKind::Trim, 5).depth, 0u);
  EXPECT_EQ(trial_key(p, TrialKind::IntervalExprUnit, 5).depth, 0u);
  {
    FlagScope restrict(p.restrict_and_or, true);
    EXPECT_EQ(trial_key(p, TrialKind::ParenQuery, 5).flags, 1u | 4u);  // RETURN allowed
    EXPECT_EQ(trial_key(p, TrialKind::Substring, 5).flags, 0u);
  }
  FlagScope connect_by(p.in_connect_by, true);
  FlagScope no_return(p.return_allowed, false);
  EXPECT_EQ(trial_key(p, TrialKind::LimitFetch, 5).flags, 0u);
  EXPECT_EQ(trial_key(p, TrialKind::QueryOpenedByParen, 5).flags, 0u);
  EXPECT_EQ(trial_key(p, TrialKind::CeilFloor, 5).flags, 8u);  // CONNECT BY
  EXPECT_EQ(trial_key(p, TrialKind::IntervalParenthesizedExprUnit, 5).flags, 8u);
  // A reading that stands in any context keeps every flag.
  EXPECT_EQ(trial_key(p, TrialKind::GroupedPrimary, 5).flags, 8u);
}

// Goes `levels` levels down and back, as a trial's reading would.
void descend(Parser& p, int levels) {
  if (levels == 0) return;
  auto level = p.enter_recursion(Span{0, 1});
  if (level) descend(p, levels - 1);
}

// Moves the parser on to the token at `position`.
void move_to(Parser& p, uint64_t position) {
  while (p.position() < position) ASSERT_TRUE(p.bump_peeked());
}

// Whether a trial of `kind` at the current token is met before, and the ids
// that took.
struct Met {
  bool met;
  uint32_t ids;
};
Met meet(Parser& p, TrialKind kind) {
  const uint32_t before = p.peek_node_counter();
  Trial trial(p, kind);
  return Met{trial.met_before(), p.peek_node_counter() - before};
}

TEST(Trial, ARecordServesEveryDepthItsReachFitsUnder) {
  Fixture f("a b c d e f", 10);
  Parser& p = f.p;
  auto one = p.enter_recursion(Span{0, 1});
  ASSERT_TRUE(one);
  move_to(p, 3);
  const Mark at_three = p.mark();
  {
    Trial trial(p, TrialKind::Trim);
    EXPECT_FALSE(trial.met_before());
    descend(p, 4);
    p.skip_node_ids(7);
    trial.remember();
  }
  // depth 1 + 4 levels: met at depths 0 to 6, taking its ids again
  Met met = meet(p, TrialKind::Trim);
  EXPECT_TRUE(met.met);
  EXPECT_EQ(met.ids, 7u);
  EXPECT_FALSE(meet(p, TrialKind::Substring).met);
  move_to(p, 4);
  EXPECT_FALSE(meet(p, TrialKind::Trim).met);
  p.rewind(at_three);
  auto two = p.enter_recursion(Span{0, 1});
  auto three = p.enter_recursion(Span{0, 1});
  auto four = p.enter_recursion(Span{0, 1});
  auto five = p.enter_recursion(Span{0, 1});
  auto six = p.enter_recursion(Span{0, 1});
  ASSERT_TRUE(two && three && four && five && six);
  EXPECT_TRUE(meet(p, TrialKind::Trim).met);
  auto seven = p.enter_recursion(Span{0, 1});
  ASSERT_TRUE(seven);
  // 7 + 4 levels would pass the limit of 10: the trial is made again
  EXPECT_FALSE(meet(p, TrialKind::Trim).met);
}

TEST(Trial, ATrialThatMetTheLimitServesItsOwnDepthOnly) {
  Fixture f("a b c", 3);
  Parser& p = f.p;
  move_to(p, 2);
  {
    Trial trial(p, TrialKind::LimitBy);
    descend(p, 5);  // refused at the fourth level
    trial.remember(p.error_expected(expect::ALIAS));
  }
  EXPECT_EQ(p.recursion_reach(), UINT64_MAX);
  {
    Trial again(p, TrialKind::LimitBy);
    ASSERT_TRUE(again.met_before());
    ASSERT_NE(again.error(), nullptr);
    EXPECT_EQ(&again.failure(), again.error());
  }
  auto one = p.enter_recursion(Span{0, 1});
  ASSERT_TRUE(one);
  EXPECT_FALSE(meet(p, TrialKind::LimitBy).met);
}

TEST(Trial, ATrialMetBeforeCountsTowardTheReachOfTheTrialAroundIt) {
  Fixture f("a b c d e f", 100);
  Parser& p = f.p;
  move_to(p, 4);
  const Mark at_four = p.mark();
  move_to(p, 5);
  {
    Trial inner(p, TrialKind::Trim);
    descend(p, 6);
    inner.remember();
  }
  p.rewind(at_four);
  {
    Trial outer(p, TrialKind::Overlay);
    auto one = p.enter_recursion(Span{0, 1});
    move_to(p, 5);
    ASSERT_TRUE(meet(p, TrialKind::Trim).met);
    outer.remember();
  }
  // The outer record went 1 + 6 levels down: met from depth 0, it reaches 7.
  p.rewind(at_four);
  p.exchange_recursion_reach(0);
  ASSERT_TRUE(meet(p, TrialKind::Overlay).met);
  EXPECT_EQ(p.recursion_reach(), 7u);
}

// A kept reading is taken once, where it began, and comes back with its ids
// moved to the counter's place.
TEST(Trial, AKeptReadingIsTakenOnceWithItsIdsMoved) {
  Fixture f("a + b c", 100);
  Parser& p = f.p;
  const Mark start = p.mark();
  std::optional<Expr> read;
  {
    Trial reading(p, TrialKind::LimitCount, Trial::kept);
    EXPECT_FALSE(reading.take_kept());
    Result<Expr> e = p.g.expr.parse(p, 0);
    ASSERT_TRUE(e);
    read = *e;
    reading.keep(*e, 42);
  }
  const uint64_t end = p.position();
  const uint32_t ids = p.peek_node_counter() - 1;
  p.rewind_keeping(start);
  p.skip_node_ids(5);
  {
    Trial again(p, TrialKind::LimitCount, Trial::kept);
    uint64_t tag = 0;
    std::optional<Expr> taken = again.take_kept(&tag);
    ASSERT_TRUE(taken);
    EXPECT_EQ(tag, 42u);
    EXPECT_EQ(p.position(), end);
    EXPECT_EQ(p.peek_node_counter(), 1 + 5 + 2 * ids);
    EXPECT_EQ(meta_of(*taken)->node_id.value, meta_of(*read)->node_id.value + 5 + ids);
  }
  p.rewind_keeping(start);
  EXPECT_FALSE(Trial(p, TrialKind::LimitCount, Trial::kept).take_kept());
}

TEST(RecursionGuard, ARefusalIsFinalUntilTheOutermostLevelIsGivenBack) {
  Fixture f("a b", 3);
  Parser& p = f.p;
  {
    auto statement = p.enter_recursion(Span{0, 1});
    ASSERT_TRUE(statement);
    descend(p, 5);  // refused at the fourth level
    // another reading, one level down only, is refused at once
    EXPECT_FALSE(p.enter_recursion(Span{2, 3}));
    EXPECT_EQ(p.recursion_reach(), UINT64_MAX);
  }
  // the next statement starts with every level
  auto next = p.enter_recursion(Span{2, 3});
  EXPECT_TRUE(next);
}

TEST(RecursionReach, IsTheParsersOwnAndMarksARefusal) {
  Fixture f("a", 2);
  Parser& p = f.p;
  EXPECT_EQ(p.exchange_recursion_reach(0), 0u);
  {
    auto one = p.enter_recursion(Span{0, 1});
    auto two = p.enter_recursion(Span{0, 1});
    ASSERT_TRUE(one && two);
    EXPECT_EQ(p.recursion_reach(), 2u);
    EXPECT_FALSE(p.enter_recursion(Span{0, 1}));
    EXPECT_EQ(p.recursion_reach(), UINT64_MAX);
  }
  // Another parser on the same thread starts from nothing.
  Fixture g("a");
  EXPECT_EQ(g.p.recursion_reach(), 0u);
}

}  // namespace
}  // namespace korvel
