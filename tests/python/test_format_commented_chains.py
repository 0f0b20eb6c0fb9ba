"""format() of long chains and lists with a comment on every link: the
comments inside a condition written as one line come after its text, in
source order, each after a blank, and the one after a line comment on the
next line; many of them are held as runs of texts, which must print exactly
as the texts one by one do (cases around the length where a run starts, line
comments among block ones, comments longer than a short text, keyword
cases)."""

import pytest

import korvel

COMMENTS = {
    "block": lambda i: "/* k */",
    "long block": lambda i: "/* a comment longer than a short text %d */" % i,
    "line every 7th": lambda i: "-- line %d\n" % i if i % 7 == 3 else "/* b%d */" % i,
    "hint-like": lambda i: "/*+ no_hint */",
}


def comments_after(texts):
    """The comments as format writes them after the condition's text."""
    out = ""
    for text in texts:
        line_before = out.endswith("\n")
        out += ("" if line_before else " ") + text.rstrip("\n")
        if text.endswith("\n"):
            out += "\n"
    return out.rstrip("\n")


def chain(n, comment):
    links = ["t.a = %d" % i for i in range(n)]
    sql = "".join("%s %s%s" % (link, comment(i), " OR " if i + 1 < n else "") for i, link in enumerate(links))
    return sql, " OR ".join(links), [comment(i) for i in range(n)]


@pytest.mark.parametrize("n", (1, 31, 32, 33, 64, 65, 255, 256, 257, 300))
@pytest.mark.parametrize("kind", sorted(COMMENTS))
@pytest.mark.parametrize(
    "head, tail, expected_head, expected_tail",
    [
        ("SELECT * FROM t WHERE ", "", "SELECT *\nFROM t\nWHERE ", ""),
        ("SELECT * FROM t JOIN u ON ", " WHERE b = 1", "SELECT *\nFROM t JOIN u ON ", "\nWHERE b = 1"),
        ("SELECT a FROM t WHERE ", " GROUP BY a", "SELECT a\nFROM t\nWHERE ", "\nGROUP BY a"),
    ],
)
def test_commented_chain(n, kind, head, tail, expected_head, expected_tail):
    sql, text, comments = chain(n, COMMENTS[kind])
    expected = expected_head + text + comments_after(comments) + expected_tail
    assert korvel.format(head + sql + tail, "postgres", max_line_length=100000) == expected


@pytest.mark.parametrize("case, select, where", [("upper", "SELECT", "WHERE"), ("lower", "select", "where"),
                                                 ("preserve", "select", "where")])
def test_commented_chain_keyword_case(case, select, where):
    sql, text, comments = chain(70, COMMENTS["line every 7th"])
    # the source's keywords all in lower case: preserve keeps them so
    formatted = korvel.format("select * from t where " + sql.replace(" OR ", " or "), "postgres", keyword_case=case,
                              max_line_length=100000)
    assert formatted == "%s *\n%s t\n%s %s%s" % (select, "from" if select == "select" else "FROM", where,
                                                  text if case == "upper" else text.replace(" OR ", " or "),
                                                  comments_after(comments))


@pytest.mark.parametrize("n, copied_at", [(40, 20), (600, 1), (600, 300), (600, 598)])
@pytest.mark.parametrize("kind", ["block", "line every 7th"])
def test_commented_chain_with_a_copied_comment(n, copied_at, kind):
    # A typed literal's text is copied with the comment between its words:
    # the comments before that one go on lines of their own before the
    # clause, to keep their order; those after it come after the text.
    sql, text, comments = chain(n, COMMENTS[kind])
    link = "t.a = %d" % copied_at
    literal = "t.d = DATE /* x */ '2020-01-01'"
    at = sql.index(link + " ")
    sql = sql[:at] + literal + sql[at + len(link):]
    text = text.replace(link + " OR", literal + " OR") if copied_at + 1 < n else text.replace(link, literal)
    before = "".join(c.rstrip("\n") + "\n" for c in comments[:copied_at])
    expected = "SELECT *\nFROM t\n" + before + "WHERE " + text + comments_after(comments[copied_at:])
    assert korvel.format("SELECT * FROM t WHERE " + sql, "postgres", max_line_length=100000) == expected
