// Scanner throughput: tokenizes each named file (repeated to a working size)
// with the file's dialect and prints one line per file: name, bytes, tokens,
// MB/s. Built and run by bench_tokenize.py.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/tokenizer/stream.h"

using namespace korvel;

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    uint8_t d = resolve_dialect_name(argv[i + 1]);
    if (d == NO_DIALECT) return 2;
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string unit = ss.str(), sql;
    while (sql.size() < (8u << 20)) sql += unit + "\n";
    const DialectFeatures& f = features_of(Dialect(d));
    size_t tokens = 0;
    double best = 1e9;
    // Best of at least five rounds and half a second: on a shared machine
    // a few rounds are often all slowed by other work.
    auto begin = std::chrono::steady_clock::now();
    for (int round = 0; round < 5 || std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(500);
         ++round) {
      auto t0 = std::chrono::steady_clock::now();
      auto r = tokenize_all(sql, f);
      auto t1 = std::chrono::steady_clock::now();
      if (!r) return 3;
      tokens = r->size();
      double s = std::chrono::duration<double>(t1 - t0).count();
      if (s < best) best = s;
    }
    std::printf("%s %zu %zu %.1f\n", argv[i + 1], sql.size(), tokens, sql.size() / best / 1e6);
  }
  return 0;
}
