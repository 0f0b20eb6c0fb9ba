"""Parse and token documents as Python strs: written in place into a str made
at an estimate (at most some 32 MB) and grown past it when the document is
longer, and decoded as UTF-8 whenever any of its text is not ASCII (a source
character, or a message of the parser's own). Rendered SQL is written in
place the same way; other results are copied into their str. Every way must
give the same, well-formed str."""

import json
import sys
import threading

import pytest

import korvel

LONG = 200_000
HUGE = 1_500_000  # its document outgrows the largest first str
# a statement whose strings are CJK: 0.5 MB of it makes a document just short of 32 MB wide
NEAR_MAPPED = "SELECT a, '\u3053\u3093\u306b\u3061\u306f\u4e16\u754c' AS b, c + 1 FROM t WHERE d = '\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8';\n"


def in_list(n_bytes: int, tail: str = "") -> str:
    items, size, i = [], 0, 0
    while size < n_bytes:
        items.append(str(i))
        size += len(items[-1]) + 2
        i += 1
    return "SELECT a FROM t WHERE b IN (" + ", ".join(items) + ")" + tail


def check_str(doc: str, sql: str) -> dict:
    # a str that claims to be ASCII but holds other bytes would not survive
    # the trip through UTF-8 unchanged
    assert doc.encode("utf-8").decode("utf-8") == doc
    assert doc.isascii() == all(ord(c) < 128 for c in doc)
    tree = json.loads(doc)
    assert tree["source"] == sql
    return tree


@pytest.mark.parametrize(
    "sql",
    [
        pytest.param("SELECT 1", id="short"),
        pytest.param("SELECT 'caf\u00e9', \"\u540d\" FROM t", id="short-non-ascii"),
        pytest.param("SELECT 'x\U0001f600' FROM t", id="short-astral"),
        pytest.param(in_list(20_000), id="mid"),
        # a document well past its first estimate per source byte: its str grows
        pytest.param("SELECT " + ",".join(["1"] * 5_000), id="growing"),
        pytest.param(in_list(LONG), id="long"),
        pytest.param(in_list(LONG, " AND c = 'caf\u00e9'"), id="long-non-ascii-at-end"),
        pytest.param("SELECT '\u00e9' AS x, " + in_list(LONG)[7:], id="long-non-ascii-first"),
        pytest.param(in_list(HUGE), id="huge"),
        pytest.param("SELECT '\u00e9' AS " + "x" * 60 + ", " + in_list(5_000)[7:], id="non-ascii-first"),
        # one str of each width, its text decoded into it in place
        pytest.param("SELECT 'caf\u00e9' || " + in_list(LONG)[7:], id="long-one-byte-wide"),
        pytest.param(in_list(LONG, " AND c = '\u540d'"), id="long-two-bytes-wide-at-end"),
        pytest.param("SELECT '\U0001f600' AS x, " + in_list(LONG)[7:], id="long-four-bytes-wide-first"),
        # a document whose wide str is larger than the allocator ever keeps warm
        pytest.param("SELECT \u540d\u524d, \u5e74 AS \u6b73 FROM \u8868;\n" * 10_000, id="huge-two-bytes-wide"),
        # a document far past its first estimate, in a str of its source's width
        # from the start, its UTF-8 moved up before it is decoded in place
        pytest.param("SELECT '\u540d', " + ",".join(["1"] * 5_000), id="growing-two-bytes-wide"),
        pytest.param("SELECT " + ",".join(["1"] * 5_000) + ", '\U0001f600'", id="growing-four-bytes-wide-at-end"),
        pytest.param("SELECT '\u00e9', " + ",".join(["1"] * 5_000), id="growing-one-byte-wide"),
        # a run of wide characters first, longer than the ASCII before it: its
        # UTF-8 moved up before it is decoded front to back; past the run, or
        # where no such run comes first, decoded back to front where it lies
        pytest.param("SELECT '" + "\u540d" * 5_000 + "', " + in_list(LONG)[7:], id="two-bytes-wide-run-first"),
        pytest.param("SELECT '" + "\U0001f600" * 5_000 + "', " + in_list(LONG)[7:], id="four-bytes-wide-run-first"),
        pytest.param("SELECT '" + "\u00e9" * 5_000 + "', " + in_list(LONG)[7:], id="one-byte-wide-run-first"),
        pytest.param(in_list(LONG, " AND c = '" + "\u540d\u00e9\U0001f600" * 3_000 + "'"), id="mixed-run-at-end"),
    ],
)
def test_parse_document_str(sql):
    doc = korvel.parse(sql, dialect="postgres", recursion_limit=100_000)
    check_str(doc, sql)
    assert korvel.render_document(doc, dialect="postgres") == korvel.render_sql(
        sql, dialect="postgres", recursion_limit=100_000
    )


@pytest.mark.parametrize(
    "sql",
    [
        # its decoded text just short of what the allocator always maps
        pytest.param(NEAR_MAPPED * (512 * 1024 // len(NEAR_MAPPED.encode("utf-8"))), id="near-mapped"),
        # its decoded text past it, its UTF-8 within what the heap serves
        pytest.param("".join("SELECT \"na_%d\", \u5496\u5561_%d FROM t_%d;\n" % (i, i, i) for i in range(10_000)), id="past-mapped"),
        pytest.param("".join("SELECT \"na_%d\", \U0001d400_%d FROM t_%d;\n" % (i, i, i) for i in range(5_000)), id="astral"),
    ],
)
def test_wide_document_made_again(sql):
    # a size met before starts in the heap, whose block the decoded text may
    # outgrow; a thread's heap is another one: every call gives the same str
    first = korvel.parse(sql, dialect="postgres")
    check_str(first, sql)
    again = [korvel.parse(sql, dialect="postgres") for _ in range(2)]
    in_thread = []
    worker = threading.Thread(target=lambda: in_thread.extend(korvel.parse(sql, dialect="postgres") for _ in range(2)))
    worker.start()
    worker.join()
    assert again + in_thread == [first] * 4


def short_statements(count: int, name: str) -> str:
    return "".join("SELECT \"na_%d\", 'u_%d', %s_%d FROM t_%d;\n" % (i, i, name, i, i) for i in range(count))


@pytest.mark.parametrize(
    "call",
    [
        # an 8 MB document written in place, in an ASCII str and in a wide one
        pytest.param(lambda: korvel.parse(short_statements(4_000, "cafe"), "postgres"), id="parse-ascii"),
        pytest.param(lambda: korvel.parse(short_statements(4_000, "\u5496\u5561"), "postgres"), id="parse-two-bytes-wide"),
        # rendered SQL written in place into a 5 MB str of its source's width
        pytest.param(lambda: korvel.render_sql(short_statements(60_000, "\u5496\u5561"), "postgres"), id="render-two-bytes-wide"),
    ],
)
def test_results_kept_while_made_again(call):
    # every result kept: a str the heap would make in new pages is made in
    # pages mapped for it instead, and now and then in the heap again; each
    # way gives the same str
    first = call()
    kept = [call() for _ in range(8)]
    assert kept == [first] * 8
    assert first.encode("utf-8").decode("utf-8") == first


# Results in blocks mapped for them alone (past 32 MB): the str of the last
# one a thread handed out is made again in, once the caller has dropped it.
# Each takes the variant 0 or 1 of its script, whose texts differ.
PAST_MAPPED = [
    pytest.param(lambda k: korvel.parse(short_statements(17_000 + k, "cafe"), "postgres"), id="parse-ascii"),
    pytest.param(lambda k: korvel.parse(short_statements(10_000 + k, "\u5496\u5561"), "postgres"),
                 id="parse-two-bytes-wide"),
    pytest.param(lambda k: korvel.parse(short_statements(17_000 + k, "caf\u00e9"), "postgres"),
                 id="parse-one-byte-wide"),
    pytest.param(lambda k: korvel.parse_recovering(short_statements(17_000 + k, "cafe") + "SELEC;", "postgres"),
                 id="parse-recovering"),
    pytest.param(lambda k: korvel.tokenize(short_statements(50_000 + k, "cafe"), "postgres"), id="tokenize"),
    pytest.param(lambda k: korvel.tokenize(short_statements(30_000 + k, "\u5496\u5561"), "postgres"),
                 id="tokenize-two-bytes-wide"),
    # rendered text in a str of its source's width, of the same length in
    # both variants
    pytest.param(lambda k: korvel.render_sql("SELECT '" + "\u5496" * (17 << 20) + "\u5496\u5561"[k] + "'"),
                 id="render-two-bytes-wide"),
    # and one decoded into a str of its own: the source's widest character
    # is in a comment the text drops
    pytest.param(lambda k: korvel.transpile("SELECT '" + "\u5496" * (17 << 20) + "\u5496\u5561"[k] + "' /* \U0001f600 */",
                                            "postgres", "duckdb"), id="transpile-decoded"),
]


# Short documents, their resolver most of them: the module keeps the str of
# the last one, made again in once the caller has dropped it (resized, its
# resolver moved, where the next is of another length). Each takes the
# variant 0 or 1: as long as the other, or not.
SHORT_KEPT = [
    pytest.param(lambda k: korvel.parse("SELECT %d" % (1 + k)), id="parse-short"),
    pytest.param(lambda k: korvel.parse("SELECT a%d FROM t" % k, "postgres"), id="parse-short-postgres"),
    pytest.param(lambda k: korvel.parse_recovering("SELECT %d; SELEC" % (1 + k)), id="parse-recovering-short"),
    pytest.param(lambda k: korvel.parse(("SELECT 1", "SELECT a, bb FROM t WHERE c = 'd'")[k]), id="parse-lengths"),
    pytest.param(lambda k: korvel.parse_recovering(("SELECT 1; SELEC", "SELECT 22; SELECT 1 FROM; SELECT")[k]),
                 id="parse-recovering-lengths"),
    pytest.param(lambda k: korvel.parse("SELECT caf\u00e9%d" % k), id="parse-short-one-byte-wide"),
    pytest.param(lambda k: korvel.parse(("SELECT \u5496", "SELECT \u5496\u5561 FROM t")[k]), id="parse-short-two-bytes-wide"),
    pytest.param(lambda k: korvel.parse(("SELECT caf\u00e9", "SELECT '\U0001f600' FROM t")[k]), id="parse-short-widths"),
]
SHORT_KEPT_CALLS = [p.values[0] for p in SHORT_KEPT]


@pytest.mark.parametrize("call", PAST_MAPPED + SHORT_KEPT)
def test_result_held_is_never_written_again(call):
    # (texts compared through their UTF-8 copies: hashing a result would
    # keep it from being made again in)
    first = call(0)
    assert call in SHORT_KEPT_CALLS or sys.getsizeof(first) > 32 << 20
    text0 = first.encode("utf-8")
    second = call(1)
    text1 = second.encode("utf-8")
    assert text0 != text1
    assert first.encode("utf-8") == text0
    del first
    third = call(0)  # may be made in the first, dropped
    assert third.encode("utf-8") == text0
    fourth = call(1)  # while the third is held
    assert third.encode("utf-8") == text0
    assert fourth.encode("utf-8") == text1
    del second, fourth
    fifth = call(1)
    assert third.encode("utf-8") == text0 and fifth.encode("utf-8") == text1
    assert hash(fifth) == hash(text1.decode("utf-8"))


@pytest.mark.parametrize("call", SHORT_KEPT)
def test_short_document_made_again_in_the_last(call):
    # each made in the one before it, dropped: either variant after either
    first, second = call(0), call(1)
    texts = [first.encode("utf-8"), second.encode("utf-8")]
    for k in (0, 1, 1, 0, 0, 1, 0):
        made = call(k)
        assert made.encode("utf-8") == texts[k]
        del made
    assert [first.encode("utf-8"), second.encode("utf-8")] == texts
    assert json.loads(call(1)) == json.loads(texts[1])


@pytest.mark.parametrize("count", [3, 9])
@pytest.mark.parametrize("name", ["c", "caf\u00e9", "\u5496"])
def test_short_documents_in_turn(count, name):
    # a few statements in turn, fewer or more than the strs the module keeps,
    # each dropped, some hashed or held: each call's text its own
    sql = ["SELECT %s%s" % (name, "1" * i) for i in range(count)]
    sql += ["SELECT %s FROM t%d" % (name, i) for i in range(count)]
    held = [korvel.parse(s) for s in sql]
    texts = [h.encode("utf-8") for h in held]
    del held
    kept = []
    for turn in range(4):
        for i in range(len(sql)):
            made = korvel.parse(sql[i])
            assert made.encode("utf-8") == texts[i]
            if (turn + i) % 5 == 0:
                hash(made)
            if (turn + i) % 7 == 0:
                kept.append((i, made))
            del made
    assert [k.encode("utf-8") for _, k in kept] == [texts[i] for i, _ in kept]


def keep_as_key(s):
    return {s: 1}


@pytest.mark.parametrize(
    "use",
    [
        pytest.param(hash, id="hashed"),
        pytest.param(keep_as_key, id="dict-key"),
        pytest.param(sys.intern, id="interned"),
    ],
)
@pytest.mark.parametrize("call", [PAST_MAPPED[0], PAST_MAPPED[1], PAST_MAPPED[-1], SHORT_KEPT[0], SHORT_KEPT[3]])
def test_result_hashed_then_dropped(use, call):
    # a str whose hash was taken (a dict's key, or interned) is never made
    # again in, whether or not anything still holds it: its cached hash
    # would no longer be its text's
    first = call(0)
    text0 = first.encode("utf-8")
    kept = use(first)
    del first
    second = call(1)
    text1 = second.encode("utf-8")
    assert hash(second) == hash(text1.decode("utf-8"))
    assert second == text1.decode("utf-8")
    if isinstance(kept, dict):
        assert kept[text0.decode("utf-8")] == 1
        assert next(iter(kept)).encode("utf-8") == text0
    assert sys.intern(text0.decode("utf-8")) == text0.decode("utf-8")


def test_results_of_two_threads():
    # each thread keeps a result of its own (and the module a few short
    # documents): a call in one never writes into another's, held or dropped
    calls = {"ascii": PAST_MAPPED[0].values[0], "wide": PAST_MAPPED[1].values[0], "short": SHORT_KEPT[0].values[0]}
    texts = {(name, k): call(k).encode("utf-8") for name, call in calls.items() for k in (0, 1)}
    seen = []

    def work(name):
        call = calls[name]
        held = call(0)
        for i in range(4):
            made = call(i % 2)
            seen.append(made.encode("utf-8") == texts[name, i % 2])
            del made
        seen.append(held.encode("utf-8") == texts[name, 0])

    names = ("ascii", "wide", "ascii", "short", "short")
    workers = [threading.Thread(target=work, args=(name,)) for name in names]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    assert seen == [True] * 5 * len(names)


def test_ascii_source_with_a_non_ascii_message():
    # the source is ASCII, but the parser's message quotes a list with an ellipsis
    sql = "CREATE EVENT e ON SCHEDULE EVERY 1 BOGUS DO SELECT 1"
    doc = korvel.parse_recovering(sql, dialect="mysql")
    tree = check_str(doc, sql)
    assert not doc.isascii()
    assert "\u2026" in tree["errors"][0]["message"]


@pytest.mark.parametrize(
    "sql, narrowest",
    [
        # a message wider than the source: the document is not of its source's width
        pytest.param("CREATE EVENT e ON SCHEDULE EVERY 1 BOGUS DO SELECT 'caf\u00e9'", "\u2026", id="one-byte-source"),
        pytest.param("CREATE EVENT e ON SCHEDULE EVERY 1 BOGUS DO SELECT '\U0001f600'", "\U0001f600", id="astral-source"),
    ],
)
def test_non_ascii_source_with_a_wider_message(sql, narrowest):
    doc = korvel.parse_recovering(sql, dialect="mysql")
    tree = check_str(doc, sql)
    assert "\u2026" in tree["errors"][0]["message"]
    assert max(doc) == max(sql + "\u2026")
    assert narrowest in doc


def test_documents_do_not_share_text():
    # each call returns a str of its own, whatever the previous call wrote
    first = korvel.parse(in_list(20_000))
    second = korvel.parse("SELECT 2")
    assert json.loads(second)["source"] == "SELECT 2"
    assert json.loads(first)["source"] == in_list(20_000)
    assert second is not korvel.parse("SELECT 2")


@pytest.mark.parametrize(
    "sql",
    [
        pytest.param("SELECT caf\u00e9 FROM t -- \u00e9t\u00e9", id="one-byte-wide"),
        pytest.param("SELECT \u5496\u5561 FROM \u8868 /* \u540d */", id="two-bytes-wide"),
        pytest.param("SELECT 'x\U0001f600' FROM t -- \u540d", id="four-bytes-wide"),
        pytest.param("SELECT " + "(" * 56 + "1" + ")" * 56, id="nested"),
    ],
)
@pytest.mark.parametrize("stack", [None, 64 * 1024], ids=["main-thread", "small-thread"])
def test_short_document_in_its_width(sql, stack):
    # a short source's document is made at its length and width, its resolver
    # copied in that width; a call that runs out of a small thread's stack
    # runs again elsewhere and gives the same str
    made = {}

    def parse_both():
        made["plain"] = korvel.parse(sql, dialect="postgres", recursion_limit=500)
        made["trivia"] = korvel.parse(sql, dialect="postgres", recursion_limit=500, capture_trivia=True)

    if stack is None:
        parse_both()
    else:
        threading.stack_size(stack)
        try:
            worker = threading.Thread(target=parse_both)
            worker.start()
            worker.join()
        finally:
            threading.stack_size(0)
    resolver = json.loads(korvel.parse(in_list(2_000)))["resolver"]
    for key, doc in made.items():
        assert check_str(doc, sql)["resolver"] == resolver, key
        assert doc.isascii() if sql.isascii() else max(doc) == max(sql), key

def ascii_and_not(n_bytes: int) -> list:
    """An IN list of about n_bytes: all ASCII, and with a non-ASCII character
    first or last."""
    return [
        pytest.param(in_list(n_bytes), id="ascii"),
        pytest.param("SELECT '\u00e9' AS x, " + in_list(n_bytes)[7:], id="non-ascii-first"),
        pytest.param(in_list(n_bytes, " AND c = 'caf\u00e9'"), id="non-ascii-at-end"),
    ]


@pytest.mark.parametrize("sql", ascii_and_not(LONG))
def test_token_document_str(sql):
    # written in place like a parse document, or decoded when not ASCII
    text = korvel.tokenize(sql, dialect="postgres")
    assert text.encode("utf-8").decode("utf-8") == text
    assert text.isascii() == sql.isascii()
    tokens = json.loads(text)
    assert tokens["source"] == sql
    last = tokens["tokens"][-1]
    assert sql.encode("utf-8")[last["span"]["start"] : last["span"]["end"]].decode("utf-8") == last["text"]


def rendered_ways(sql: str, **kw) -> dict:
    doc = korvel.parse(sql, dialect="postgres", recursion_limit=100_000)
    return {
        "render_sql": korvel.render_sql(sql, dialect="postgres", recursion_limit=100_000, **kw),
        "render_document": korvel.render_document(doc, dialect="postgres", **kw),
    }


def compact_sums(n: int) -> str:
    return "SELECT " + ",".join(["a+b"] * n) + " FROM t"


@pytest.mark.parametrize(
    "sql, expected",
    [
        pytest.param("SELECT 1", "SELECT 1", id="short"),
        pytest.param("select 'caf\u00e9'", "SELECT 'caf\u00e9'", id="short-non-ascii"),
        # canonical text well past the source's length: its str grows
        pytest.param(compact_sums(50_000), "SELECT " + ", ".join(["a + b"] * 50_000) + " FROM t", id="growing"),
    ]
    # these lists are written canonically already
    + [pytest.param(p.values[0], p.values[0], id=p.id) for p in ascii_and_not(LONG)],
)
def test_rendered_text_str(sql, expected):
    # written in place into the str returned, or decoded when not ASCII
    texts = rendered_ways(sql)
    texts["transpile"] = korvel.transpile(sql, "postgres", "postgres", recursion_limit=100_000)
    for way, text in texts.items():
        assert text == expected, way
        assert text.encode("utf-8").decode("utf-8") == text
        assert text.isascii() == expected.isascii()


def rendered_of(sql: str) -> dict:
    return {
        "render_sql": korvel.render_sql(sql, "postgres"),
        "transpile": korvel.transpile(sql, "postgres", "duckdb"),
        "format": korvel.format(sql, "postgres"),
        "format preserve": korvel.format(sql, "postgres", keyword_case="preserve"),
    }


# Rendered, transpiled and formatted SQL of non-ASCII source is written once,
# in a str of its source's width (made in the heap, or past 32 MB in pages of
# its own); a text narrower than its source (the widest character was in a
# comment the text drops) or wider (an escape written as its character) is
# decoded into a str of its own. Each is the text of the same statements with
# ASCII names, the names put back.
@pytest.mark.parametrize(
    "count, name",
    [
        pytest.param(3, "caf\u00e9", id="short-one-byte-wide"),
        pytest.param(3, "\u5496\u5561", id="short-two-bytes-wide"),
        pytest.param(3, "\U0001d400", id="short-four-bytes-wide"),
        pytest.param(60_000, "caf\u00e9", id="heap-one-byte-wide"),
        pytest.param(60_000, "\u5496\u5561", id="heap-two-bytes-wide"),
        pytest.param(60_000, "\U0001d400", id="heap-four-bytes-wide"),
        pytest.param(400_000, "\u5496\u5561", id="mapped-two-bytes-wide"),
    ],
)
def test_rendered_text_of_wide_source(count, name):
    texts = rendered_of(short_statements(count, name))
    expected = {way: text.replace("cafe", name) for way, text in rendered_of(short_statements(count, "cafe")).items()}
    assert texts == expected
    widest = ord(max(name))
    for way, text in texts.items():
        assert max(map(ord, text)) == widest, way
        assert text.encode("utf-8").decode("utf-8") == text
    if count >= 400_000:
        assert sys.getsizeof(texts["render_sql"]) > 32 << 20
    # the widest character of the source in a comment that render_sql and
    # transpile drop: their text is narrower than its source
    commented = short_statements(count, name) + "-- \U0001f600\n"
    assert korvel.render_sql(commented, "postgres") == texts["render_sql"]
    assert korvel.transpile(commented, "postgres", "duckdb") == texts["transpile"]


@pytest.mark.parametrize(
    "sql, target, expected",
    [
        # an escape of the source written as its character: wider than the source
        pytest.param("SELECT E'\\u4e2d', 'caf\u00e9'", "mysql", "SELECT '\u4e2d', 'caf\u00e9'", id="wider"),
        pytest.param("SELECT E'\\U0001F600' || '\u4e2d'", "sqlite", "SELECT '\U0001f600' || '\u4e2d'", id="astral-wider"),
        # the only non-ASCII character in a comment dropped: an ASCII text
        pytest.param("SELECT 1 /* \u4e2d */", "duckdb", "SELECT 1", id="ascii"),
        pytest.param("SELECT '\u00e9' /* \u4e2d */", "duckdb", "SELECT '\u00e9'", id="narrower"),
    ],
)
def test_transpiled_text_of_another_width(sql, target, expected):
    text = korvel.transpile(sql, "postgres", target)
    assert text == expected
    assert text.isascii() == expected.isascii()
    assert text.encode("utf-8").decode("utf-8") == text


def test_refused_texts_leave_no_str_behind():
    # a text written into a str and then refused (the target reads it otherwise)
    # is dropped; the next result is whole
    with pytest.raises(korvel.RenderError, match="differently"):
        korvel.transpile("SELECT * FROM a POSITIONAL JOIN b", "duckdb", "ansi")
    with pytest.raises(korvel.RenderError):
        korvel.render_sql("SELECT 1", mode="bogus")
    assert korvel.transpile("SELECT a FROM t", "postgres", "mysql") == "SELECT a FROM t"
    # the first text (mysql reads "a" as a string) is dropped and written anew
    assert korvel.transpile('SELECT "a" FROM t', "postgres", "mysql") == "SELECT `a` FROM t"
    assert rendered_ways("SELECT 2", mode="parenthesized") == dict.fromkeys(
        ["render_sql", "render_document"], "SELECT 2"
    )


BIG = 1_200_000  # formatted, a text past the size from which it is copied past the caches


@pytest.mark.parametrize("sql", ascii_and_not(BIG))
def test_long_result_text_copied_into_its_str(sql):
    # the pretty-printer's text is copied into its str, its ASCII checked on the way
    text = korvel.format(sql, dialect="postgres")
    assert len(text) > 1 << 20
    assert text.encode("utf-8").decode("utf-8") == text
    assert text.isascii() == sql.isascii()
    assert korvel.format(text, dialect="postgres") == text


def escaped_source(doc: str) -> str:
    """The same document with its source spelled in \\u escapes wherever JSON
    allows them: every non-ASCII character (astral ones as surrogate pairs)
    and every `/`, `"` and `\\` of the source."""
    tree = json.loads(doc)
    spelled = json.dumps(tree["source"], ensure_ascii=True).replace("/", "\\/").replace('\\"', "\\u0022")
    head = '{"dialect":' + json.dumps(tree["dialect"]) + ',"source":'
    assert doc.startswith(head)
    return head + spelled + doc[len(head) + len(json.dumps(tree["source"], ensure_ascii=False)):]


# Sources whose documents hold escapes throughout: read back, their text is
# the source's, however long the run of escapes and wherever it ends.
@pytest.mark.parametrize(
    "sql, dialect",
    [
        pytest.param("-- note\n" * 40_000 + "SELECT a FROM t\n" + "-- end\n" * 40_000, "postgres", id="line-comments"),
        pytest.param('SELECT "' + 'a\\"b""c\\\\' * 30_000 + '" AS s', "mysql", id="mysql-string"),
        pytest.param("SELECT '" + "{\"k\": \"caf\u00e9 \U0001f600/\"}" * 20_000 + "'::jsonb", "postgres", id="json-text"),
        pytest.param("SELECT 1 /* \"\t\" */", "postgres", id="short"),
    ],
)
def test_escaped_source_read_back(sql, dialect):
    doc = korvel.parse(sql, dialect)
    expected = korvel.render_sql(sql, dialect)
    assert korvel.render_document(doc, dialect) == expected
    assert korvel.render_document(escaped_source(doc), dialect) == expected
    statement = json.loads(doc)["statements"][-1]
    ((_, node),) = statement.items()
    assert korvel.render_fragment(escaped_source(doc), node["meta"]["node_id"], dialect) == expected


PREFIX = "failed to deserialize parse document: "
NOT_ONE_LITERAL = "node visit_literal carries span 7..10, whose source text would not read back as one literal of its kind"


# The source of "SELECT 'x' AS y" spelled otherwise in its document (its
# spans kept): a fault of an escape is the reader's, at its place; an escape
# stands for its character wherever a span reads it.
@pytest.mark.parametrize(
    "spelled, expected",
    [
        (r"SELECT 'x' AS \y", "invalid escape at line 1 column 48"),
        (r"SELECT 'x' AS \u00", "invalid escape at line 1 column 51"),
        (r"SELECT 'x' AS \ud800y", "unexpected end of hex escape at line 1 column 53"),
        (r"SELECT 'x' AS \udc00", "lone leading surrogate in hex escape at line 1 column 52"),
        (r"SELECT 'x' AS \ud800\u0041", "lone leading surrogate in hex escape at line 1 column 58"),
        ("SELECT 'x'\tAS y", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 43"),
        (r"SELECT 'x'\u0000AS y", "SELECT 'x' AS y"),
        (r"SELECT '\u0078' AS y", "SELECT 'x' AS y"),
        (r"SELECT '\u0078'\nAS y\\", "SELECT 'x' AS y"),
        (r"SELECT 'x\" AS y", NOT_ONE_LITERAL),
        (r"SELECT '\u00e9' AS y", NOT_ONE_LITERAL),
        # no dialect lets a NUL byte into a string, in either quotes
        (r"SELECT '\u0000' AS y", NOT_ONE_LITERAL),
        (r"SELECT \"\u0000\" AS y", NOT_ONE_LITERAL),
        (r"SELECT '\ud83d\ude00' AS y",
         "node visit_literal carries span 7..10, which splits a UTF-8 character of the 18-byte source"),
    ],
)
def test_spelled_source(spelled, expected):
    doc = korvel.parse("SELECT 'x' AS y", "postgres")
    head = '{"dialect":"postgres","source":' + json.dumps("SELECT 'x' AS y")
    assert doc.startswith(head)
    doc = '{"dialect":"postgres","source":"' + spelled + '"' + doc[len(head):]
    for render in (lambda d: korvel.render_document(d, "postgres"), lambda d: korvel.render_document(d, "mysql")):
        if expected.startswith("SELECT"):
            assert render(doc) == expected
        else:
            with pytest.raises(korvel.SerializationError) as e:
                render(doc)
            assert str(e.value) == PREFIX + expected


# A string whose source stands in the document as it is, in either quotes,
# with a byte of note at every place of the words it is looked at in: a
# doubled quote reads back, a NUL byte does not.
@pytest.mark.parametrize("quote", ["'", '"'])
@pytest.mark.parametrize("at", range(0, 19))
def test_string_looked_at_a_word_at_a_time(quote, at):
    def document(inside):
        sql = "SELECT " + quote + "x" * 24 + quote
        doc = korvel.parse(sql, "mysql")
        spelled = "SELECT " + quote + "x" * at + inside + "x" * (24 - at - 2) + quote
        return doc.replace(json.dumps(sql)[1:-1], json.dumps(spelled)[1:-1]), spelled

    doc, spelled = document(quote * 2)
    assert korvel.render_document(doc, "mysql") == spelled
    doc, _ = document("x\u0000")
    with pytest.raises(korvel.SerializationError, match="would not read back as one literal"):
        korvel.render_document(doc, "mysql")


def literal_meta(tree):
    """The meta of the first literal of a statement's tree."""
    stack = [tree]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            if "literal" in node and isinstance(node["literal"], dict) and "kind" in node["literal"]:
                return node["literal"]["meta"]
            stack.extend(reversed(list(node.values())))
        elif isinstance(node, list):
            stack.extend(reversed(node))
    raise AssertionError("no literal")


# A literal's span far into a source of escapes (past many strides of the
# index the source is read through), moved by a byte: a UTF-8 character
# split, a span past the end, and other text under it, refused alike in the
# document as parse writes it and with its source in \u escapes throughout.
SPLITS = "which splits a UTF-8 character of the {size}-byte source"
NOT_READ = "whose source text would not read back as one literal of its kind"


@pytest.mark.parametrize(
    "move, message",
    [
        (lambda s: (s["start"], s["end"] - 2), SPLITS),
        (lambda s: (s["start"] + 3, s["end"]), SPLITS),
        (lambda s: (s["start"], s["end"] + 9),
         "out of bounds for the {size}-byte source (requires start <= end <= source length)"),
        (lambda s: (s["start"] - 3, s["end"]), NOT_READ),
        (lambda s: (s["start"], s["end"] - 1), NOT_READ),
    ],
)
def test_literal_span_deep_in_an_escaped_source(move, message):
    sql = "-- caf\u00e9 \"/\"\n" * 20_000 + "SELECT 'x\U0001f600\u00e9'"
    tree = json.loads(korvel.parse(sql, "postgres"))
    span = literal_meta(tree["statements"][0])["span"]
    span["start"], span["end"] = move(span)
    doc = json.dumps(tree, ensure_ascii=False, separators=(",", ":"))
    expected = (PREFIX + f"node visit_literal carries span {span['start']}..{span['end']}, "
                + message.format(size=len(sql.encode("utf-8"))))
    for written in (doc, escaped_source(doc)):
        with pytest.raises(korvel.SerializationError) as e:
            korvel.render_document(written, "postgres")
        assert str(e.value) == expected


def outcome(call):
    """A call's text, or its error's class and message."""
    try:
        return call()
    except korvel.RenderError as e:
        return f"{type(e).__name__}: {e}"


# A document's source in escapes, rendered for another dialect: checked as
# transpile checks its text, its refusals quoting the source where a span
# reads it, past the escapes before the refused place.
@pytest.mark.parametrize(
    "dialect, target, sql",
    [
        ("sqlite", "postgres", "-- caf\u00e9 \"x\"\nPRAGMA table_info('t\u00e9')"),
        ("postgres", "mysql", "SELECT 'a\"b' || x FROM t\n-- caf\u00e9\n"),
        ("postgres", "mysql", "-- \"\n" * 3000 + "SELECT * FROM t WHERE a ILIKE '%\\'"),
        ("duckdb", "mysql", "SELECT x FROM t -- \u00e9\n  QUALIFY 1"),
        ("postgres", "sqlite", "SELECT $$a\nb$$, \"c\"\"d\" FROM t"),
    ],
)
def test_escaped_source_for_another_dialect(dialect, target, sql):
    doc = korvel.parse(sql, dialect)
    expected = outcome(lambda: korvel.transpile(sql, dialect, target))
    assert outcome(lambda: korvel.render_document(escaped_source(doc), target)) == expected
    assert outcome(lambda: korvel.render_document(doc, target)) == expected


# Repeated large calls in a fresh process: the first large mapping handed out
# lets later ones try huge pages, and a str that takes them is offered to its
# writer a huge page at a time; growing it must still give the writer all it
# asked for. A fault there writes past the str, so the calls run in a child
# process, where a crash fails the test rather than the run.
LARGE_CALLS = r"""
import hashlib, sys
import korvel

def digest(call):
    try:
        out = call()
    except korvel.RenderError as e:
        out = "refused: " + str(e)
    return hashlib.sha256(out.encode("utf-8")).hexdigest()

scripts = [
    ("duckdb", "postgres", "SELECT 1;\n" * 110_000 + "SELECT a <=> -- c\n;" + "SELECT 2;" * 3),
    ("duckdb", "mysql", "SELECT 1;\n" * 110_000
     + "SELECT lag(a) OVER w AS p FROM t WINDOW w AS (ORDER BY a) QUALIFY p > 1;SELECT 2;SELECT 2;SELECT 2;"),
]
first = None
# (each document is held until the next is made: that one is mapped afresh,
# not made again in the last)
for _ in range(int(sys.argv[1])):
    digests = []
    for source, target, sql in scripts:
        digests.append(digest(lambda: korvel.transpile(sql, source, target)))
        document = korvel.parse(sql, dialect=source)
        digests.append(hashlib.sha256(document.encode("utf-8")).hexdigest())
        digests.append(digest(lambda: korvel.render_document(document, dialect=target)))
    first = first or digests
    assert digests == first, "a result changed between rounds"
print("done")
"""


def large_call_rounds():
    """Rounds of LARGE_CALLS: a round takes a few seconds in a plain build and
    ten or more times that in a sanitizer build, which a loaded machine slows
    again severalfold; there two rounds, still a repeat of every large call
    after the first mapping of its size, keep its work well within the
    child's guard."""
    from big_stack import frames_far_larger_than_plain

    return 2 if frames_far_larger_than_plain() else 8


def test_large_calls_repeated_in_a_fresh_process():
    import subprocess

    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", LARGE_CALLS, str(large_call_rounds())],
                         capture_output=True, text=True, timeout=600)
    assert run.returncode == 0 and run.stdout.strip() == "done", run.stderr[-2000:]


# A result of a size the process has not met is made in pages mapped for
# it alone. One whose estimate is small takes no huge page at first, and asks
# for them only once its text outgrows the small pages it was offered (its
# first two huge pages' worth): the writer must still
# be given all it asks for then, whether the process has yet measured what
# its pages cost (first) or not (after a large call). Each runs in a fresh
# process, where its size is new.
OUTGROWN_FIRST_PAGE = r"""
import json, sys
import korvel

if sys.argv[1] == "after-large":
    korvel.parse("SELECT 1;\n" * 20_000, "postgres")
sql = sys.argv[2]
call = {"parse": korvel.parse, "tokenize": korvel.tokenize}[sys.argv[3]]
first = call(sql, "postgres")
assert first.encode("utf-8").decode("utf-8") == first
assert call(sql, "postgres") == first
document = json.loads(first)
if sys.argv[3] == "parse":
    assert document["source"] == sql
    assert korvel.render_document(first, "postgres") == korvel.render_sql(sql, "postgres")
print(len(first))
"""


@pytest.mark.parametrize("order", ["first", "after-large"])
@pytest.mark.parametrize("call", ["parse", "tokenize"])
@pytest.mark.parametrize(
    "sql",
    [
        pytest.param("SELECT " + ",".join(["1"] * 30_000), id="ascii"),
        pytest.param("SELECT '\u540d', " + ",".join(["1"] * 30_000), id="two-bytes-wide"),
        pytest.param("SELECT " + ",".join(["1"] * 30_000) + ", '\U0001f600'", id="four-bytes-wide-at-end"),
    ],
)
def test_small_estimate_outgrowing_its_first_huge_page(order, call, sql):
    import subprocess

    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", OUTGROWN_FIRST_PAGE, order, sql, call],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stderr[-2000:]
    # (past the first two huge pages, which a small estimate is first offered)
    assert int(run.stdout) > 4 << 20


# The next result is made in the last one mapped for it alone, dropped, at
# that one's own length, which may be short of the first text written into
# it: format writes a long cast chain ahead of the rest, in one piece. A
# select list rendered first (its size new to the fresh process: mapped,
# then dropped) leaves a kept result far shorter than that piece.
SHORT_KEPT_THEN_LONG_PIECE = r"""
import sys
import korvel

links = int(sys.argv[1])
dropped = korvel.render_sql("SELECT " + ", ".join("c%d" % i for i in range(20_000)))
del dropped
assert korvel.format("SELECT a" + "::INT" * links, "postgres") == "SELECT\n  a" + "::INT" * links
print("done")
"""


@pytest.mark.parametrize("links", [50_000, 150_000])
def test_kept_result_shorter_than_the_first_piece_written(links):
    import subprocess

    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", SHORT_KEPT_THEN_LONG_PIECE, str(links)],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 0 and run.stdout.strip() == "done", run.stderr[-2000:]


# A node under RETURNING is checked as any other: a literal's span moved
# past the source's end is refused, in every statement that returns rows.
@pytest.mark.parametrize("sql", [
    "DELETE FROM t RETURNING 7",
    "UPDATE t SET a = b RETURNING 7",
    "INSERT INTO t SELECT b RETURNING 7",
    "MERGE INTO t USING s ON t.a = s.a WHEN MATCHED THEN DELETE RETURNING 7",
])
def test_a_span_under_returning_is_checked(sql):
    tree = json.loads(korvel.parse(sql, "postgres"))
    span = literal_meta(tree["statements"][0])["span"]
    span["end"] += 9
    with pytest.raises(korvel.SerializationError) as e:
        korvel.render_document(json.dumps(tree), "postgres")
    assert str(e.value) == (PREFIX + f"node visit_literal carries span {span['start']}..{span['end']}, out of bounds "
                            f"for the {len(sql)}-byte source (requires start <= end <= source length)")


# A character wider than ASCII at every place around the decoder's steps of
# 16 and 64 bytes, in each width of str, then long ASCII runs: each document
# and rendering holds the text as it was given.
@pytest.mark.parametrize("char", ["\u00e9", "\u5496", "\U0001F600"], ids=["latin", "bmp", "astral"])
@pytest.mark.parametrize("at", [0, 1, 15, 16, 17, 47, 63, 64, 65, 127, 128, 200])
def test_wide_characters_around_the_decoders_steps(char, at):
    sql = "SELECT '" + "a" * at + char + "b" * 150 + char + "c" * at + "' AS x"
    assert json.loads(korvel.parse(sql))["source"] == sql
    assert json.loads(korvel.tokenize(sql))["source"] == sql
    assert korvel.render_sql(sql) == sql


# Characters of every width side by side, several in one 16-byte step, at
# each place in the step: the wide layout takes such a step's bytes at once,
# and where the str's units start (its shift, and which way the text is
# decoded) comes from their running sums.
@pytest.mark.parametrize("run", ["\u00e9\u5496\U0001F600a", "\u00e9" * 9 + "\U0001F600", "\u5496\u5496a\u5496",
                                 "\U0001F600" * 5 + "\u00e9" * 3, "a\u00e9" * 8, "\u5496" * 6 + "\u00e9"],
                         ids=["mixed", "latin-then-astral", "bmp", "astral-then-latin", "alternate", "bmp-then-latin"])
@pytest.mark.parametrize("at", [0, 1, 5, 15, 16])
def test_characters_of_every_width_in_one_step(run, at):
    sql = "SELECT '" + "a" * at + run * 7 + "' AS x, '" + run + "'"
    assert json.loads(korvel.parse(sql))["source"] == sql
    assert json.loads(korvel.tokenize(sql))["source"] == sql
    assert korvel.render_sql(sql) == sql


# A document's text past its last character wider than ASCII is the writer's
# own ASCII (a parse document's resolver, a token document's last records):
# it is decoded into the str without a look, moved in a str of one byte a
# character and widened 64 bytes a step in a wider one; a parse document's
# resolver is copied into a wide str in its width, where no more text comes
# before it than its own length (the last two pads put the text before it
# either side of that). Tails of every length around those steps, in each
# width: every token's text is the source's, and a parse document ends as
# an ASCII one does.
@pytest.mark.parametrize("char", ["\u00e9", "\u5496", "\U0001F600"], ids=["latin", "bmp", "astral"])
@pytest.mark.parametrize("pad", [0, 1, 2, 7, 15, 16, 17, 31, 47, 63, 64, 65, 130, 27_400, 27_700])
def test_ascii_tail_after_the_last_wide_character(char, pad):
    sql = "SELECT '" + char + "x" * pad + "' AS x, b"
    source = sql.encode("utf-8")
    doc = korvel.tokenize(sql)
    assert json.loads(doc)["source"] == sql
    for token in json.loads(doc)["tokens"]:
        assert token["text"] == source[token["span"]["start"]:token["span"]["end"]].decode("utf-8")
    parsed = korvel.parse(sql)
    assert json.loads(parsed)["source"] == sql
    resolver = korvel.parse("SELECT 1")
    resolver = resolver[resolver.index(',"resolver":'):]
    assert parsed.endswith(resolver)
