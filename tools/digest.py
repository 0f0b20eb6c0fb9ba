"""Digest of what korvel answers for every SQL text the tests hold, in every dialect.

A refactoring that must not change output is proven by running this before and after it:

    python tools/digest.py --out before.tsv      # on the old build
    python tools/digest.py --out after.tsv       # on the new build
    python tools/digest.py --compare before.tsv after.tsv

Texts are every string constant in tests/ (Python sources and the fuzz seed corpus). For each text and dialect
the row holds a hash of the parse document (or the error), the canonical, parenthesized and redacted renderings,
the formatted text, the transpile into the next dialect and back, and the re-rendering of the parse document.
Each row also carries a short hash per part, so a comparison can say which parts changed and leave some out:

    python tools/digest.py --compare before.tsv after.tsv --ignore transpile_to,transpile_from

shows what a change to cross-dialect transpile did to everything else (same-dialect output must not move).

Beside the suite's texts the digest holds mutants of the shared transpile corpus (tools/mutated_corpus.py:
operators swapped, signs, comparisons and LIKE-family predicates put in, parentheses added and taken away), so a
change to a table many operators share (binding powers, operator rows, the scanner) shows its neighbours' rows.
`--corpus suite` or `--corpus mutated` digests one of the two; the comparison prints each changed row's text.
"""

from __future__ import annotations

import argparse
import ast
import hashlib
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def test_texts() -> list[str]:
    texts: set[str] = set()
    for path in sorted((ROOT / "tests").rglob("*.py")):
        try:
            tree = ast.parse(path.read_text(encoding="utf-8"))
        except (SyntaxError, UnicodeDecodeError):
            continue
        for node in ast.walk(tree):
            if isinstance(node, ast.Constant) and isinstance(node.value, str) and node.value.strip():
                if len(node.value) <= 100_000:
                    texts.add(node.value)
    for path in sorted((ROOT / "tests" / "fuzz").rglob("*")):
        if path.is_file() and path.suffix in (".tsv", ".sql", ".txt"):
            for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
                for field in line.split("\t"):
                    if field.strip():
                        texts.add(field.replace("\\n", "\n").replace("\\t", "\t"))
    return sorted(texts)


def corpus_texts(corpus: str) -> list[str]:
    """The texts of `corpus`: suite, mutated or all."""
    texts: set[str] = set()
    if corpus in ("suite", "all"):
        texts.update(test_texts())
    if corpus in ("mutated", "all"):
        sys.path.insert(0, str(ROOT / "tools"))
        import mutated_corpus

        texts.update(mutated_corpus.mutants())
    return sorted(texts)


def text_key(text: str) -> str:
    return hashlib.sha1(text.encode("utf-8", "surrogatepass")).hexdigest()[:16]


def answer(fn, *args) -> str:
    try:
        out = fn(*args)
    except BaseException as exc:  # noqa: BLE001 - every outcome is part of the digest
        if isinstance(exc, (KeyboardInterrupt, SystemExit)):
            raise
        fields = [type(exc).__name__, str(exc)]
        for name in ("span_start", "span_end", "code", "expected", "found"):
            if hasattr(exc, name):
                fields.append(repr(getattr(exc, name)))
        return "!" + "\x1f".join(fields)
    return out if isinstance(out, str) else repr(out)


PARTS = ("parse", "parse_trivia", "canonical", "parenthesized", "redacted", "format", "transpile_to",
         "transpile_from", "render_document")


def rows(texts: list[str]):
    import korvel

    import json

    dialects = [d["name"] for d in json.loads(korvel.supported_dialects())]
    for text in texts:
        key = text_key(text)
        for i, dialect in enumerate(dialects):
            other = dialects[(i + 1) % len(dialects)]
            h = hashlib.sha1()
            doc = answer(korvel.parse, text, dialect)
            parts = [
                doc,
                answer(korvel.parse, text, dialect, None, True),
                answer(korvel.render_sql, text, dialect, "canonical"),
                answer(korvel.render_sql, text, dialect, "parenthesized"),
                answer(korvel.render_sql, text, dialect, "redacted"),
                answer(korvel.format, text, dialect),
                answer(korvel.transpile, text, dialect, other),
                answer(korvel.transpile, text, other, dialect),
                answer(korvel.render_document, doc) if not doc.startswith("!") else "",
            ]
            each = []
            for part in parts:
                h.update(part.encode("utf-8", "surrogatepass"))
                h.update(b"\x1e")
                each.append(hashlib.sha1(part.encode("utf-8", "surrogatepass")).hexdigest()[:8])
            yield f"{key}\t{dialect}\t{h.hexdigest()[:20]}\t{','.join(each)}"


def chunk_rows(texts: list[str]) -> list[str]:
    return list(rows(texts))


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("--out")
    ap.add_argument("--compare", nargs=2)
    ap.add_argument("--ignore", default="", help="parts left out of --compare, comma-separated: " + ", ".join(PARTS))
    ap.add_argument("--corpus", default="all", choices=("all", "suite", "mutated"))
    ap.add_argument("--limit", type=int, default=50, help="changed rows --compare prints")
    args = ap.parse_args()
    if args.compare:
        ignored = {p for p in args.ignore.split(",") if p}
        unknown = ignored - set(PARTS)
        if unknown:
            ap.error(f"unknown parts: {', '.join(sorted(unknown))}")

        def load(path):
            table = {}
            for line in open(path).read().splitlines():
                fields = line.split("\t")
                table[(fields[0], fields[1])] = (fields[2], fields[3].split(",") if len(fields) > 3 else None)
            return table

        a, b = load(args.compare[0]), load(args.compare[1])
        changed, by_part = [], {}
        for k in sorted(a.keys() & b.keys()):
            (whole_a, parts_a), (whole_b, parts_b) = a[k], b[k]
            if whole_a == whole_b:
                continue
            if parts_a is None or parts_b is None:
                if ignored:
                    ap.error("--ignore needs digests with per-part hashes on both sides")
                changed.append((k, []))
                continue
            moved = [name for name, x, y in zip(PARTS, parts_a, parts_b) if x != y and name not in ignored]
            for name in moved:
                by_part[name] = by_part.get(name, 0) + 1
            if moved:
                changed.append((k, moved))
        only = sorted(a.keys() ^ b.keys())
        by_key = {text_key(t): t for t in corpus_texts(args.corpus)} if changed else {}
        for k, moved in changed[: args.limit]:
            print("changed", *k, ",".join(moved), repr(by_key.get(k[0], "?"))[:160])
        if by_part:
            print("changed parts:", ", ".join(f"{name} {n}" for name, n in sorted(by_part.items())))
        print(f"{len(a)} rows before, {len(b)} after, {len(changed)} changed, {len(only)} in one only")
        return 1 if changed else 0
    import multiprocessing

    texts = corpus_texts(args.corpus)
    chunks = [texts[i::32] for i in range(32)]
    with multiprocessing.Pool(min(8, multiprocessing.cpu_count())) as pool:
        lines = sorted(line for part in pool.map(chunk_rows, chunks) for line in part)
    out = open(args.out, "w") if args.out else sys.stdout
    whole = hashlib.sha1()
    for row in lines:
        out.write(row + "\n")
        whole.update(row.encode())
    print("digest", whole.hexdigest(), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
