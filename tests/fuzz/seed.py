"""Writes the starting corpus of one fuzzing target from the seed statements."""

import hashlib
import os
import sys

from common import DIALECTS, seed_statements


def main(target, out):
    os.makedirs(out, exist_ok=True)
    for i, (dialect, sql) in enumerate(seed_statements()):
        d = DIALECTS.index(dialect)
        if target == "sql":
            heads = [bytes([d, which, (d + 1) % 13, i % 256]) for which in range(6)]
            # raw text (a zero form byte), and the seed by index with no edits
            inputs = [h + b"\0" + sql.encode("utf-8") for h in heads]
            inputs += [h + bytes([1, i >> 8, i & 255, 0]) for h in heads]
        elif target == "nesting":
            # every nesting, closed, unclosed, cut and interleaved, about 2,000
            # deep (a zero depth byte selects the deep draw), the postfix
            # chains and the labelled nestings, through each call (the last
            # reading parse's document back); and the trial sites' nestings in
            # their three variants, 4 to 64 deep, in every dialect
            inputs = [bytes([12, k % 6, k % 4, k % 6, 0, 7, 208 + k % 40, k % 256]) for k in range(i, 256, 64)]
            inputs += [bytes([(d + k) % 13, k % 6, k % 4, 6 + k % 2, 1, (i + 7 * k) % 61, i + k, k % 3])
                       for k in range(0, 6)]
        elif target == "deep_document":
            # each shape and nesting, 4 to 64 deep (a zero byte selects the
            # deep draw), each damage a few levels up from the innermost
            inputs = [bytes([k, i % 256, 1 + i % 15, i % 61, i % 3, k & 1, i % 8, k % 6, i % 5, k * 3 + i % 3, d])
                      for k in range(i % 2, 8, 2)]
        else:
            inputs = [bytes([i % 64, d, i % 3, i % 2, i % 11]) + bytes(range(i % 16))]
        for data in inputs:
            name = hashlib.sha1(data).hexdigest()
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
