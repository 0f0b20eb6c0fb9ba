"""Times korvel's functions on a small corpus and prints a table.

Throughput is reported in MB/s of SQL text and µs per call; other Python SQL
tools are timed beside korvel when they are installed, and the ratio printed.
Later benchmarks (bench_*.py) add rows through the same helpers.
"""

from __future__ import annotations

import statistics
import time
from typing import Callable

import korvel


def measure(fn: Callable[[], object], min_time: float = 0.3) -> float:
    """Best seconds per call over several rounds of at least `min_time`."""
    fn()
    n = 1
    while True:
        t0 = time.perf_counter()
        for _ in range(n):
            fn()
        dt = time.perf_counter() - t0
        if dt >= min_time / 5:
            break
        n *= 2
    rounds = []
    for _ in range(5):
        t0 = time.perf_counter()
        for _ in range(n):
            fn()
        rounds.append((time.perf_counter() - t0) / n)
    return min(rounds) if rounds else statistics.mean(rounds)


def row(name: str, nbytes: int, seconds: float, base: float | None = None, width: int = 40) -> str:
    mbs = nbytes / seconds / 1e6
    ratio = "" if base is None else f"{seconds / base:8.1f}x"
    return f"{name:<{width}} {mbs:10.1f} MB/s {seconds * 1e6:12.1f} us {ratio}"


def main() -> None:
    sql = "SELECT a, b + 1 AS c FROM t WHERE x > 10 AND y = 'text' ORDER BY a;\n" * 200
    print(f"{'case':<40} {'throughput':>15} {'per call':>15} {'vs korvel':>9}")
    t = measure(lambda: korvel.supported_dialects())
    print(row("supported_dialects", len(korvel.supported_dialects()), t))
    for name, fn in (("tokenize", korvel.tokenize), ("parse", korvel.parse)):
        try:
            fn(sql)
        except NotImplementedError:
            print(f"{name:<40} not available yet")
            continue
        base = measure(lambda: fn(sql))
        print(row(name, len(sql), base))


if __name__ == "__main__":
    main()
