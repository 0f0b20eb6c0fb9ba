// Identifiers, qualified names and the list helpers.
#include <gtest/gtest.h>

#include <string>

#include "frontend/parser/expected/texts.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"

namespace korvel {
namespace {

// Runs the name and list helpers directly on short SQL texts, without going through a whole
// statement. Each case builds its own parser and arena, so node ids start at 1 and the token
// position at 0 each time. A test calls one helper, then checks the tree it returned or the error,
// which describe flattens into one comparable string. Ids, spans and positions are checked as
// exactly as the names, because they show in which order nodes are finished and how much input a
// helper consumed.
struct Fixture {
  // Must stay declared before p: members are initialised in declaration order, and p's constructor
  // takes the arena.
  Arena arena;
  Parser p;
  Fixture(std::string_view sql, Dialect d = Dialect::Lenient)
      : p(sql, d, grammar_of(d), arena, 128, false, false, false) {}
};

// Gives "expected | found | start..end" with byte offsets, the end exclusive. An error at the end
// of the text has no found token and an empty span, so "(a" ends in "<end> | 2..2".
std::string describe(const ParseError& e) {
  return std::string(e.expected()) + " | " + std::string(e.found().value_or("<end>")) + " | " +
         std::to_string(e.span().start) + ".." + std::to_string(e.span().end);
}

// The text of a symbol (vocabulary word or interned).
std::string text_of(Parser& p, Symbol s) {
  // A vocabulary word's symbol is its keyword id plus one, hence the subtraction; symbols from the
  // base upwards belong to this parse's interner.
  if (s < DYNAMIC_SYMBOL_BASE) return std::string(keyword_text(KeywordId(s - 1)));
  return std::string(*p.interner().resolver().lookup(s));
}

// A doubled closing delimiter stands for one character, so "]]" inside brackets gives "]". In the
// U& form both the four-digit and the six-digit escape spell U+0061, which makes "data". The
// unquoted name keeps its capital.
TEST(Identifiers, QuotedForms) {
  struct Case {
    const char* sql;
    Dialect dialect;
    const char* text;
    QuoteStyle quote;
  } cases[] = {
      {"\"a\"\"b\"", Dialect::Lenient, "a\"b", QuoteStyle::Double},
      {"[a]]b]", Dialect::Mssql, "a]b", QuoteStyle::Bracket},
      {"`a``b`", Dialect::Mysql, "a`b", QuoteStyle::Backtick},
      {"U&\"d\\0061t\\+000061\"", Dialect::Lenient, "data", QuoteStyle::UnicodeDouble},
      {"Name", Dialect::Lenient, "Name", QuoteStyle::None},
  };
  for (const Case& c : cases) {
    Fixture f(c.sql, c.dialect);
    Result<Ident> id = parse_identifier(f.p, f.p.features().reserved_identifiers, expect::IDENTIFIER);
    // Ends the test before the lines below dereference a failed result.
    ASSERT_TRUE(id) << c.sql << ": " << id.error().message();
    EXPECT_EQ(text_of(f.p, id->sym), c.text) << c.sql;
    EXPECT_EQ(id->quote, c.quote) << c.sql;
    EXPECT_EQ(id->meta.node_id.value, 1u);
  }
}

// Without the clause the name would end at byte 11; the UESCAPE part belongs to the identifier, so
// the span runs to 23. The clause makes "!" the escape character, and "!0061" reads as "a".
TEST(Identifiers, UnicodeEscapeClauseExtendsTheSpan) {
  Fixture f("U&\"d!0061t\" UESCAPE '!'");
  Result<Ident> id = parse_identifier(f.p, f.p.features().reserved_identifiers, expect::IDENTIFIER);
  ASSERT_TRUE(id) << id.error().message();
  EXPECT_EQ(text_of(f.p, id->sym), "dat");
  EXPECT_EQ(id->meta.span, (Span{0, 23}));
  // D800 is a lone surrogate and no character of its own. The error covers the whole token, bytes
  // 0..9, not only the escape.
  Fixture bad("U&\"\\D800\"");
  Result<Ident> e = parse_identifier(bad.p, bad.p.features().reserved_identifiers, expect::IDENTIFIER);
  ASSERT_FALSE(e);
  EXPECT_EQ(describe(e.error()), "a well-formed SQL token | invalid escape sequence in string literal | 0..9");
  EXPECT_EQ(e.error().kind(), lexical_error_kind(LexErrorKind::InvalidEscapeSequence));
}

// A symbol stands for the text without its quotes. Quoted "select" therefore shares the keyword's
// symbol, while "Select" differs in case and has to be interned.
TEST(Identifiers, SymbolsOfQuotedKeywords) {
  Fixture f("\"select\" \"Select\" name");
  const KeywordSet none{};
  Ident a = *parse_identifier(f.p, none, expect::IDENTIFIER);
  Ident b = *parse_identifier(f.p, none, expect::IDENTIFIER);
  Ident c = *parse_identifier(f.p, none, expect::IDENTIFIER);
  EXPECT_EQ(a.sym, keyword_symbol(KW_SELECT));
  EXPECT_EQ(b.sym, DYNAMIC_SYMBOL_BASE);  // the parse's first own symbol
  EXPECT_EQ(c.sym, keyword_symbol(KW_NAME));
}

TEST(Identifiers, RefusedAndMissing) {
  Fixture f("from");
  Result<Ident> r = parse_identifier(f.p, f.p.features().reserved_identifiers, expect::IDENTIFIER);
  ASSERT_FALSE(r);
  EXPECT_EQ(describe(r.error()), "an identifier | from | 0..4");
  // A refused word is not consumed, so the caller can still try another reading at the same token.
  EXPECT_EQ(f.p.position(), 0u);
  // The reserved set is empty here: a number is refused because it is no name at all. The last
  // argument only chooses the wording of the error.
  Fixture g("1");
  EXPECT_EQ(describe(parse_identifier(g.p, {}, expect::ALIAS).error()), "an alias | 1 | 0..1");
}

// Positions count tokens: "a.b.c" is three names and two dots, so 5. A dot is consumed only
// together with a name after it; in the other cases the name ends at "a" and the dot is left for
// the caller.
TEST(QualifiedNames, Parts) {
  struct Case {
    const char* sql;
    uint32_t parts;
    uint64_t position_after;
  } cases[] = {{"a.b.c", 3, 5}, {"a.*", 1, 1}, {"a.", 1, 1}, {"a. 1", 1, 1}};
  for (const Case& c : cases) {
    Fixture f(c.sql);
    Result<ObjectName> n = parse_qualified_name(f.p, f.p.features().reserved_identifiers);
    ASSERT_TRUE(n) << c.sql;
    EXPECT_EQ(n->size(), c.parts) << c.sql;
    EXPECT_EQ(f.p.position(), c.position_after) << c.sql;
  }
}

// A reserved word after the dot is an error, unlike the "*" or number above, which merely end the
// name. The wording tells the parts apart: a later part is reported as an alias, the first one as
// an identifier.
TEST(QualifiedNames, LaterPartRefusedAsAlias) {
  Fixture f("t.from", Dialect::Sqlite);  // FROM is refused as a later part there
  Result<ObjectName> n = parse_qualified_name(f.p, f.p.features().reserved_identifiers);
  ASSERT_FALSE(n);
  EXPECT_EQ(describe(n.error()), "an alias | from | 2..6");
  Fixture g("from.t", Dialect::Ansi);
  EXPECT_EQ(describe(parse_object_name(g.p).error()), "an identifier | from | 0..4");
}

// The same text passes or fails by dialect alone. The symbol holds the text without quotes,
// whereas the error quotes the token as written.
TEST(QualifiedNames, StringPartsOnlyInLenient) {
  Fixture f("'my db'.'t'");
  Result<ObjectName> n = parse_object_name(f.p);
  ASSERT_TRUE(n);
  ASSERT_EQ(n->size(), 2u);
  EXPECT_EQ(n->parts[0].quote, QuoteStyle::Single);
  EXPECT_EQ(text_of(f.p, n->parts[0].sym), "my db");
  Fixture g("'my db'.'t'", Dialect::Ansi);
  EXPECT_EQ(describe(parse_object_name(g.p).error()), "an identifier | 'my db' | 0..7");
}

// Ids are handed out as nodes are finished: the parts take 1 and 2, the column around them 3.
TEST(QualifiedNames, ColumnRefTakesItsIdAfterTheParts) {
  Fixture f("a.b");
  Result<Expr> e = parse_column_ref(f.p);
  ASSERT_TRUE(e);
  auto* col = std::get_if<Expr::Column>(&e->v);
  // get_if yields null when the expression is another variant, so this has to come before the
  // reads through col.
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col->name.parts[0].meta.node_id.value, 1u);
  EXPECT_EQ(col->name.parts[1].meta.node_id.value, 2u);
  EXPECT_EQ(col->meta.node_id.value, 3u);
  EXPECT_EQ(col->meta.span, (Span{0, 3}));
}

// Empty parentheses are a valid list, but once a comma is read another item must follow. After a
// lone "(" the missing thing is reported as an item, not as the closing parenthesis.
TEST(Lists, ParenCommaList) {
  struct Case {
    const char* sql;
    int items;  // -1: fails
    const char* error;
  } cases[] = {
      {"()", 0, ""},
      {"(a, b)", 2, ""},
      {"(a,)", -1, "an identifier | ) | 3..4"},
      {"(a b)", -1, "`)` to close the list | b | 3..4"},
      {"(a", -1, "`)` to close the list | <end> | 2..2"},
      {"(", -1, "an identifier | <end> | 1..1"},
      {"a", -1, "`(` to open the list | a | 0..1"},
  };
  for (const Case& c : cases) {
    Fixture f(c.sql);
    auto r = paren_comma_list(f.p, parse_identifier_item);
    if (c.items >= 0) {
      ASSERT_TRUE(r) << c.sql;
      EXPECT_EQ(int(r->size()), c.items) << c.sql;
    } else {
      ASSERT_FALSE(r) << c.sql;
      EXPECT_EQ(describe(r.error()), c.error) << c.sql;
    }
  }
}

TEST(Lists, CommaListRefusesTrailingComma) {
  Fixture f("a, b,");
  auto r = comma_list(f.p, parse_identifier_item);
  ASSERT_FALSE(r);
  EXPECT_EQ(describe(r.error()), "an identifier | <end> | 5..5");
}

// After a comma the end predicate decides whether the list stops there. The ")" it stops at is
// left unread for the caller, which the peek checks.
TEST(Lists, TrailingCommaLists) {
  Fixture f("a, b, ) x");
  auto r = comma_list_with_trailing(f.p, parse_identifier_item, ends_at_closing_paren);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->size(), 2u);
  EXPECT_TRUE(*f.p.peek_is_punct(PunctuationKind::RParen));
  // A token that cannot be scanned after the comma is reported as the error; it does not count as
  // the end of the list.
  Fixture g("a, 'oops");
  auto e = comma_list_with_trailing(g.p, parse_identifier_item, ends_at_closing_paren);
  ASSERT_FALSE(e);
  EXPECT_EQ(describe(e.error()), "a well-formed SQL token | unterminated string literal | 3..8");
}

// The name and the members get their ids before the definition that holds them, which is why the
// whole takes 4.
TEST(Lists, SubsetDefinition) {
  Fixture f("u = (a, b)");
  Result<SubsetDefinition> d = parse_subset_definition(f.p);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->name.meta.node_id.value, 1u);
  EXPECT_EQ(d->members[0].meta.node_id.value, 2u);
  EXPECT_EQ(d->members[1].meta.node_id.value, 3u);
  EXPECT_EQ(d->meta.node_id.value, 4u);
  EXPECT_EQ(d->meta.span, (Span{0, 10}));
  // Each punctuation mark has its own wording, naming the place in the definition where reading
  // stopped; a trailing comma is refused here too.
  struct Case {
    const char* sql;
    const char* error;
  } cases[] = {
      {"u = (a, )", "an identifier | ) | 8..9"},
      {"u (a)", "`=` in a SUBSET definition | ( | 2..3"},
      {"u = a", "`(` after `=` in a SUBSET definition | a | 4..5"},
      {"u = (a b)", "`)` to close a SUBSET member list | b | 7..8"},
  };
  for (const Case& c : cases) {
    Fixture g(c.sql);
    Result<SubsetDefinition> r = parse_subset_definition(g.p);
    ASSERT_FALSE(r) << c.sql;
    EXPECT_EQ(describe(r.error()), c.error) << c.sql;
  }
}

}  // namespace
}  // namespace korvel
