// JSON writer throughput: parses long generated statements once, then writes
// their "statements" member again and again and prints one line per
// workload: name, document bytes, MB/s of JSON written (best round).
// Built with -DKORVEL_BUILD_BENCH=ON as build/<dir>/writer_bench.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/api/api.h"
#include "frontend/parser/statement/driver.h"
#include "syntax/ast/statement.h"
#include "syntax/memory_pool.h"
#include "syntax/json/document.h"

using namespace korvel;

namespace {

// Puts the separator only between items, so three items with ", " give "0, 1, 2" and n of 0 gives
// an empty string. `item` is a plain function pointer, so only lambdas without captures can be
// passed.
std::string repeat_joined(size_t n, const char* sep, std::string (*item)(size_t)) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    if (i != 0) s += sep;
    s += item(i);
  }
  return s;
}

// `name` is borrowed, not copied; the string literals used here live as long as the program.
struct Workload {
  const char* name;
  std::string sql;
};

std::vector<Workload> workloads() {
  std::vector<Workload> w;
  w.push_back({"IN list of 100,000",
               "SELECT a FROM t WHERE b IN (" +
                   repeat_joined(100000, ", ", [](size_t i) { return std::to_string(i); }) + ")"});
  w.push_back({"5,000 select items",
               "SELECT " +
                   repeat_joined(5000, ", ",
                                 [](size_t i) { return std::string("c") + std::to_string(i) + " + " + std::to_string(i) + " AS a" +
                                                       std::to_string(i); }) +
                   " FROM t"});
  w.push_back({"CASE with 5,000 arms",
               "SELECT CASE " +
                   repeat_joined(5000, " ",
                                 [](size_t i) {
                                   return std::string("WHEN x = ") + std::to_string(i) + " THEN 'v" + std::to_string(i) + "'";
                                 }) +
                   " ELSE 'other' END FROM t"});
  w.push_back({"UNION ALL chain of 3,000",
               repeat_joined(3000, " UNION ALL ", [](size_t i) {
                 // The remainders keep the names to c0 to c6 and t0 to t12 while the numbers and
                 // strings differ in each branch: item 8 is SELECT 8, 'row8', c1 FROM t8.
                 return std::string("SELECT ") + std::to_string(i) + ", 'row" + std::to_string(i) + "', c" + std::to_string(i % 7) +
                        " FROM t" + std::to_string(i % 13);
               })});
  // The separator is empty because each item starts with its own space. Item 0 is " JOIN t1 ON
  // t0.id = t1.id", so each join's condition refers to the table just before it, and the last one
  // joins t2000.
  w.push_back({"2,000 joins",
               "SELECT * FROM t0" + repeat_joined(2000, "", [](size_t i) {
                 return std::string(" JOIN t") + std::to_string(i + 1) + " ON t" + std::to_string(i) + ".id = t" +
                        std::to_string(i + 1) + ".id";
               })});
  return w;
}

}  // namespace

int main() {
  for (const Workload& w : workloads()) {
    // the parse itself, timed the same way, for scale
    double parse_best = 1e9;
    for (int round = 0; round < 5; ++round) {
      auto t0 = std::chrono::steady_clock::now();
      // Built inside the timed span, so setting up the arena counts as parse time; it is destroyed
      // after the clock is read, so tearing it down does not.
      Arena scratch(w.sql.size() * 2);
      Result<ParseOutput> p = parse_driver(w.sql, Dialect::Lenient, ParseOptions{100000, false, false}, scratch);
      // Leaves the timing loop only; the parse further down, made with the same arguments, reports
      // the error and skips the workload.
      if (!p) break;
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (s < parse_best) parse_best = s;
    }
    // the whole call: parse and the complete document
    double doc_best = 1e9;
    for (int round = 0; round < 5; ++round) {
      auto t0 = std::chrono::steady_clock::now();
      Outcome doc = parse_document(w.sql, Dialect::Lenient, ParseOptions{100000, false, false}, false);
      if (!doc) break;
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      // Handed back after the time is taken, so this step is not part of the document figure.
      give_back_output_buffer(std::move(*doc));
      if (s < doc_best) doc_best = s;
    }
    Arena arena(w.sql.size() * 2);
    Result<ParseOutput> parsed = parse_driver(w.sql, Dialect::Lenient, ParseOptions{100000, false, false}, arena);
    if (!parsed) {
      std::printf("%-28s parse failed: %s\n", w.name, parsed.error().message().c_str());
      continue;
    }
    // Points into `parsed`, which must stay alive and unchanged through the write rounds.
    const Statement* items = parsed->statements.data();
    const auto count = static_cast<uint32_t>(parsed->statements.size());
    size_t bytes = 0;
    double best = 1e9;
    auto begin = std::chrono::steady_clock::now();
    // Both conditions must be met before it stops: rounds of 200 ms run five times, about a
    // second, while rounds of 1 ms run about 500 times.
    for (int round = 0; round < 5 || std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(500);
         ++round) {
      auto t0 = std::chrono::steady_clock::now();
      // A new writer each round, so reserving its buffer is part of the measured write.
      JsonOut out(parse_document_reserve(w.sql.size()));
      // A failed write ends the whole run with status 3, unlike a failed parse, which skips one
      // workload.
      if (!write_json_list(out, items, count)) return 3;
      bytes = out.size();
      auto t1 = std::chrono::steady_clock::now();
      double s = std::chrono::duration<double>(t1 - t0).count();
      if (s < best) best = s;
    }
    // MB here means a million bytes: 10,000,000 bytes in a best round of 0.02 s print as 500.0
    // MB/s and 20.00 ms.
    std::printf("%-28s %10zu bytes %8.1f MB/s  write %8.2f ms  parse %8.2f ms  document %8.2f ms\n", w.name, bytes,
                bytes / best / 1e6, best * 1e3, parse_best * 1e3, doc_best * 1e3);
  }
  // The fixed cost of one call: the shortest statement, parsed alone and
  // then written as a whole document (its resolver included).
  {
    const std::string_view sql = "SELECT 1";
    // Times 20,000 calls together, since a single one is too short to time well, and returns the
    // best round's mean in microseconds: a round of 0.04 s gives 2.0.
    auto per_call = [](auto&& body) {
      double best = 1e9;
      for (int round = 0; round < 7; ++round) {
        constexpr int N = 20000;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < N; ++i) body();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / N;
        if (s < best) best = s;
      }
      return best * 1e6;
    };
    double parse_us = per_call([&] {
      // The arena is created and destroyed within each call, so both costs are in the parse
      // figure.
      Arena arena(4096);
      (void)parse_driver(sql, Dialect::Ansi, ParseOptions{}, arena);
    });
    double doc_us = per_call([&] {
      Outcome doc = parse_document(sql, Dialect::Ansi, ParseOptions{}, false);
      // Here the hand-back is inside the timed body, unlike in the workload loop above.
      if (doc) give_back_output_buffer(std::move(*doc));
    });
    std::printf("%-28s parse %6.2f us  document %6.2f us\n", "SELECT 1", parse_us, doc_us);
  }
  return 0;
}
