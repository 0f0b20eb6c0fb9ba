// JSON of queries and the clauses that follow a query body.
#include "syntax/ast/query.h"

#include <gtest/gtest.h>

#include "syntax/ast/query_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

// Gives the query tests a small body, a SELECT with one item. It uses the numbers 1 and 3 to 5, so
// callers number their own nodes from 6 up and the marks in an expected text stay distinct. The
// result refers to a node boxed in the caller's arena, which has to outlive it.
SetExpr select_one(Arena& a) {
  Select s{};
  // The alias spelling is not optional, so "Bare" is written although there is no alias.
  s.projection = list(a, {SelectItem{SelectItem::Expr{num(1), std::nullopt, AliasSpelling::Bare, m(3)}}});
  s.spelling = SelectSpelling::Select;
  s.meta = m(4);
  return SetExpr{SetExpr::Select{boxed(a, s), m(5)}};
}

TEST(TypesAQuery, SelectOneWritesEveryMemberEmptyOrNull) {
  Arena a;
  Query q{};
  q.body = select_one(a);
  q.meta = m(6);
  // Unset members are written, not left out: lists as [], optionals as null, flags as false. The
  // whole text is compared, so adding, removing or moving a member of Query or Select means
  // changing it here too.
  EXPECT_EQ(json(q),
            expand(R"({"with":null,"body":{"Select":{"select":{"distinct":null,"straight_join":false,)"
                   R"("projection":[{"Expr":{"expr":~1,"alias":null,"alias_spelling":"Bare","meta":#3}}],)"
                   R"("into":null,"from":[],"lateral_views":[],"selection":null,"connect_by":null,"group_by":[],)"
                   R"("group_by_quantifier":null,"group_by_all":null,"having":null,"windows":[],"qualify":null,)"
                   R"("sample":null,"spelling":"Select","meta":#4},"meta":#5}},"order_by":[],"order_by_all":null,)"
                   R"("limit_by":null,"limit":null,"settings":[],"format":null,"locking":[],"pipe_operators":[],)"
                   R"("for_clause":null,"meta":#6})"));
}

TEST(TypesAQuery, ClausesAfterTheBody) {
  Arena a;
  Query q{};
  q.body = select_one(a);
  // Holds both false and null: asc is stated as descending, while nulls_first was not stated at
  // all.
  q.order_by_all = boxed(a, OrderByAll{false, std::nullopt, m(7)});
  q.limit_by = boxed(a, LimitBy{num(8), std::nullopt, list(a, {col(a, 900, 9)}), m(10)});
  // LIMIT and LIMIT BY are separate members, so both can be set. The fetch spelling is written as
  // "FirstRows" even here, where the syntax is LimitOffset and no FETCH is involved.
  q.limit = Limit{num(11), std::nullopt, LimitSyntax::LimitOffset, std::nullopt, std::nullopt,
                  FetchSpelling::FirstRows, m(12)};
  q.settings = list(a, {Setting{ident(901, 13), num(14), m(15)}});
  q.format = boxed(a, FormatClause{ident(902, 16), m(17)});
  q.meta = m(18);
  std::string j = json(q);
  // Searches for the tail of the text, as the body before it is covered by the previous test. The
  // tail is one unbroken string up to the closing brace, so key order and the empty members
  // between the clauses are still checked. Streaming j shows the full text when the search fails.
  EXPECT_NE(j.find(expand(R"("order_by":[],"order_by_all":{"asc":false,"nulls_first":null,"meta":#7},)"
                          R"("limit_by":{"limit":~8,"offset":null,"by":[^900/9],"meta":#10},)"
                          R"("limit":{"limit":~11,"offset":null,"syntax":"LimitOffset","with_ties":null,)"
                          R"("percent":null,"fetch_spelling":"FirstRows","meta":#12},)"
                          R"("settings":[{"name":@901/13,"value":~14,"meta":#15}],)"
                          R"("format":{"name":@902/16,"meta":#17},"locking":[],"pipe_operators":[],)"
                          R"("for_clause":null,"meta":#18})")),
            std::string::npos)
      << j;
}

TEST(TypesAQuery, LimitForms) {
  Arena a;
  // In LIMIT 5, 10 the offset comes first, so it is num(1) and the limit num(2), yet the text
  // writes limit first: ~2, then ~1. The member with_ties has three states: true for WITH TIES,
  // false for ONLY and null for the LIMIT forms. The member percent keeps the spelling, "Symbol"
  // for % or "Keyword", and is null without one.
  check_cases({
      {"LIMIT 5, 10",
       json(Limit{num(2), num(1), LimitSyntax::CommaOffset, std::nullopt, std::nullopt, FetchSpelling::FirstRows, m(3)}),
       R"({"limit":~2,"offset":~1,"syntax":"CommaOffset","with_ties":null,"percent":null,)"
       R"("fetch_spelling":"FirstRows","meta":#3})"},
      {"OFFSET 5 ROWS FETCH NEXT 3 ROW WITH TIES",
       json(Limit{num(2), num(1), LimitSyntax::FetchFirst, true, std::nullopt, FetchSpelling::NextRow, m(3)}),
       R"({"limit":~2,"offset":~1,"syntax":"FetchFirst","with_ties":true,"percent":null,)"
       R"("fetch_spelling":"NextRow","meta":#3})"},
      {"FETCH FIRST 3 ROWS ONLY",
       json(Limit{num(2), std::nullopt, LimitSyntax::FetchFirst, false, std::nullopt, FetchSpelling::FirstRows, m(3)}),
       R"({"limit":~2,"offset":null,"syntax":"FetchFirst","with_ties":false,"percent":null,)"
       R"("fetch_spelling":"FirstRows","meta":#3})"},
      {"LIMIT 10%",
       json(Limit{num(2), std::nullopt, LimitSyntax::LimitOffset, std::nullopt, LimitSpelling::Symbol,
                  FetchSpelling::FirstRows, m(3)}),
       R"({"limit":~2,"offset":null,"syntax":"LimitOffset","with_ties":null,"percent":"Symbol",)"
       R"("fetch_spelling":"FirstRows","meta":#3})"},
      {"OFFSET 4 alone",
       json(Limit{std::nullopt, num(1), LimitSyntax::LimitOffset, std::nullopt, LimitSpelling::Keyword,
                  FetchSpelling::FirstRows, m(3)}),
       R"({"limit":null,"offset":~1,"syntax":"LimitOffset","with_ties":null,"percent":"Keyword",)"
       R"("fetch_spelling":"FirstRows","meta":#3})"},
  });
}

TEST(TypesAQuery, LockingAndForClauses) {
  Arena a;
  // ROOT without a name and no ROOT at all stay distinct: the first writes an object whose name is
  // null, the second a plain null. The XML mode is a variant because RAW and PATH can carry a
  // name, whereas the JSON mode is a simple enum written as a string. LOCK IN SHARE MODE is a
  // Share lock told apart by its spelling.
  check_cases({
      {"FOR UPDATE OF a, b NOWAIT",
       json(LockingClause{LockStrength::Update, list(a, {name(a, {ident(900, 1)}), name(a, {ident(901, 2)})}),
                          LockWaitPolicy::NoWait, LockingSpelling::Modern, m(3)}),
       R"({"strength":"Update","of":[[@900/1],[@901/2]],"wait":"NoWait","spelling":"Modern","meta":#3})"},
      {"LOCK IN SHARE MODE",
       json(LockingClause{LockStrength::Share, {}, std::nullopt, LockingSpelling::LockInShareMode, m(3)}),
       R"({"strength":"Share","of":[],"wait":null,"spelling":"LockInShareMode","meta":#3})"},
      {"FOR XML AUTO",
       json(ForClause{ForClause::Xml{ForXmlMode{ForXmlMode::Auto{m(1)}}, std::nullopt, false, false, std::nullopt,
                                     m(2)}}),
       R"({"Xml":{"mode":{"Auto":{"meta":#1}},"elements":null,"binary_base64":false,"typed":false,"root":null,)"
       R"("meta":#2}})"},
      {"FOR XML RAW('r'), ELEMENTS XSINIL, BINARY BASE64, TYPE, ROOT('x')",
       json(ForClause{ForClause::Xml{ForXmlMode{ForXmlMode::Raw{lit(1), m(2)}}, ForXmlElementsMode::XsiNil, true,
                                     true, ForRoot{lit(3), m(4)}, m(5)}}),
       R"({"Xml":{"mode":{"Raw":{"name":$1,"meta":#2}},"elements":"XsiNil","binary_base64":true,"typed":true,)"
       R"("root":{"name":$3,"meta":#4},"meta":#5}})"},
      {"FOR XML PATH",
       json(ForXmlMode{ForXmlMode::Path{std::nullopt, m(1)}}), R"({"Path":{"name":null,"meta":#1}})"},
      {"FOR XML EXPLICIT", json(ForXmlMode{ForXmlMode::Explicit{m(1)}}), R"({"Explicit":{"meta":#1}})"},
      {"FOR JSON PATH, ROOT",
       json(ForClause{ForClause::Json{ForJsonMode::Path, ForRoot{std::nullopt, m(1)}, false, false, m(2)}}),
       R"({"Json":{"mode":"Path","root":{"name":null,"meta":#1},"include_null_values":false,)"
       R"("without_array_wrapper":false,"meta":#2}})"},
      {"FOR JSON AUTO, INCLUDE_NULL_VALUES, WITHOUT_ARRAY_WRAPPER",
       json(ForClause{ForClause::Json{ForJsonMode::Auto, std::nullopt, true, true, m(2)}}),
       R"({"Json":{"mode":"Auto","root":null,"include_null_values":true,"without_array_wrapper":true,"meta":#2}})"},
  });
}

}  // namespace
}  // namespace korvel::types_a_test
