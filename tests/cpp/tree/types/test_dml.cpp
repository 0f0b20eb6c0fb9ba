// JSON of INSERT, UPDATE, DELETE and MERGE payloads.
#include "syntax/ast/dml.h"

#include <gtest/gtest.h>

#include "syntax/ast/query_types.h"
#include "tree/types/node_notation.h"

namespace korvel::types_a_test {
namespace {

DmlTarget target(Arena& a, Symbol sym, uint32_t n) {
  return DmlTarget{name(a, {ident(sym, n)}), InheritanceSpelling{}, std::nullopt, AliasSpelling::Bare, m(n + 1)};
}

TEST(TypesADml, InsertSourcesAndUpserts) {
  Arena a;
  // INSERT INTO t VALUES (1, DEFAULT)
  Insert ins{};
  ins.verb = InsertVerb::Insert;
  ins.target = InsertTarget{name(a, {ident(900, 1)}), std::nullopt, AliasSpelling::Bare, {}, m(2)};
  ins.source = InsertSource{InsertSource::Values{
      boxed(a, InsertValues{list(a, {list(a, {InsertValue{InsertValue::Expr{num(3), m(4)}},
                                              InsertValue{InsertValue::Default{DefaultValue{m(5)}, m(6)}}})}),
                            m(7)}),
      m(8)}};
  ins.meta = m(9);
  EXPECT_EQ(json(ins),
            expand(R"({"verb":"Insert","or_action":null,"with":null,"target":{"name":[@900/1],"alias":null,)"
                   R"("alias_spelling":"Bare","columns":[],"meta":#2},"column_matching":null,"overriding":null,)"
                   R"("source":{"Values":{"values":{"rows":[[{"Expr":{"expr":~3,"meta":#4}},)"
                   R"({"Default":{"default":{"meta":#5},"meta":#6}}]],"meta":#7},"meta":#8}},"row_alias":null,)"
                   R"("upsert":null,"returning":null,"meta":#9})"));

  // REPLACE / INSERT OR IGNORE INTO t AS x (a) BY NAME OVERRIDING USER VALUE DEFAULT VALUES AS r(c)
  //   ON CONFLICT DO NOTHING RETURNING *
  Insert rich = ins;
  rich.verb = InsertVerb::Replace;
  rich.or_action = ConflictResolution::Ignore;
  rich.target = InsertTarget{name(a, {ident(900, 1)}), ident(901, 10), AliasSpelling::As, list(a, {ident(902, 11)}),
                             m(2)};
  rich.column_matching = ColumnMatching::ByName;
  rich.overriding = OverridingKind::UserValue;
  rich.source = InsertSource{InsertSource::DefaultValues{DefaultValue{m(12)}, m(13)}};
  rich.row_alias = TableAlias{ident(903, 14), list(a, {ident(904, 15)}), AliasSpelling::As, m(16)};
  rich.upsert = boxed(a, Upsert{Upsert::OnConflict{
                             OnConflict{std::nullopt, ConflictAction{ConflictAction::Nothing{m(17)}}, m(18)}, m(19)}});
  rich.returning = boxed(
      a, Returning{list(a, {SelectItem{SelectItem::Wildcard{nullptr, std::nullopt, AliasSpelling::Bare, m(20)}}}),
                   m(21)});
  EXPECT_EQ(json(rich),
            expand(R"({"verb":"Replace","or_action":"Ignore","with":null,"target":{"name":[@900/1],)"
                   R"("alias":@901/10,"alias_spelling":"As","columns":[@902/11],"meta":#2},"column_matching":"ByName",)"
                   R"("overriding":"UserValue","source":{"DefaultValues":{"default":{"meta":#12},"meta":#13}},)"
                   R"("row_alias":{"name":@903/14,"columns":[@904/15],"spelling":"As","meta":#16},)"
                   R"("upsert":{"OnConflict":{"conflict":{"target":null,"action":{"Nothing":{"meta":#17}},"meta":#18},)"
                   R"("meta":#19}},"returning":{"items":[{"Wildcard":{"options":null,"alias":null,)"
                   R"("alias_spelling":"Bare","meta":#20}}],"meta":#21},"meta":#9})"));

  UpdateAssignment set_a{UpdateAssignment::Single{name(a, {ident(905, 1)}),
                                                  UpdateValue{UpdateValue::Expr{num(2), m(3)}}, m(4)}};
  check_cases({
      {"ON DUPLICATE KEY UPDATE a = 2",
       json(Upsert{Upsert::OnDuplicateKeyUpdate{list(a, {set_a}), m(5)}}),
       R"({"OnDuplicateKeyUpdate":{"assignments":[{"Single":{"target":[@905/1],"value":{"Expr":{"expr":~2,)"
       R"("meta":#3}},"meta":#4}}],"meta":#5}})"},
      {"ON CONFLICT (a) WHERE p DO UPDATE SET a = 2 WHERE q",
       json(OnConflict{ConflictTarget{ConflictTarget::Index{list(a, {col(a, 906, 6)}), num(7), m(8)}},
                       ConflictAction{ConflictAction::Update{list(a, {set_a}), num(9), m(10)}}, m(11)}),
       R"({"target":{"Index":{"columns":[^906/6],"predicate":~7,"meta":#8}},"action":{"Update":{"assignments":)"
       R"([{"Single":{"target":[@905/1],"value":{"Expr":{"expr":~2,"meta":#3}},"meta":#4}}],"selection":~9,)"
       R"("meta":#10}},"meta":#11})"},
      {"ON CONFLICT ON CONSTRAINT c", json(ConflictTarget{ConflictTarget::Constraint{ident(907, 1), m(2)}}),
       R"({"Constraint":{"name":@907/1,"meta":#2}})"},
      {"INSERT ... SET a = 2", json(InsertSource{InsertSource::Set{list(a, {set_a}), m(5)}}),
       R"({"Set":{"assignments":[{"Single":{"target":[@905/1],"value":{"Expr":{"expr":~2,"meta":#3}},"meta":#4}}],)"
       R"("meta":#5}})"},
  });
}

TEST(TypesADml, UpdateAndDelete) {
  Arena a;
  Delete d{};
  d.target = target(a, 900, 1);
  d.meta = m(3);
  EXPECT_EQ(json(d), expand(R"({"with":null,"target":{"name":[@900/1],"inheritance":"Plain","alias":null,)"
                            R"("alias_spelling":"Bare","meta":#2},"using":[],"selection":null,"order_by":[],)"
                            R"("limit":null,"returning":null,"meta":#3})"));

  // UPDATE OR ROLLBACK ONLY t x SET a = 1 WHERE CURRENT OF c LIMIT 1
  Update u{};
  u.or_action = ConflictResolution::Rollback;
  u.target = DmlTarget{name(a, {ident(900, 1)}), InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Bare}},
                       ident(901, 2), AliasSpelling::Bare, m(3)};
  u.assignments = list(a, {UpdateAssignment{UpdateAssignment::Single{
                              name(a, {ident(902, 4)}), UpdateValue{UpdateValue::Expr{num(5), m(6)}}, m(7)}}});
  u.selection = DmlSelection{DmlSelection::CurrentOf{ident(903, 8), m(9)}};
  u.limit = Limit{num(10), std::nullopt, LimitSyntax::LimitOffset, std::nullopt, std::nullopt,
                  FetchSpelling::FirstRows, m(11)};
  u.meta = m(12);
  EXPECT_EQ(json(u),
            expand(R"({"with":null,"or_action":"Rollback","target":{"name":[@900/1],"inheritance":{"Only":"Bare"},)"
                   R"("alias":@901/2,"alias_spelling":"Bare","meta":#3},"assignments":[{"Single":{"target":[@902/4],)"
                   R"("value":{"Expr":{"expr":~5,"meta":#6}},"meta":#7}}],"from":[],"selection":{"CurrentOf":)"
                   R"({"cursor":@903/8,"meta":#9}},"order_by":[],"limit":{"limit":~10,"offset":null,)"
                   R"("syntax":"LimitOffset","with_ties":null,"percent":null,"fetch_spelling":"FirstRows",)"
                   R"("meta":#11},"returning":null,"meta":#12})"));
  EXPECT_EQ(json(DmlSelection{DmlSelection::Where{num(1), m(2)}}), expand(R"({"Where":{"condition":~1,"meta":#2}})"));
}

TEST(TypesADml, MergeClausesAndActions) {
  Arena a;
  check_cases({
      {"THEN INSERT (a) OVERRIDING SYSTEM VALUE VALUES (1, DEFAULT)",
       json(MergeAction{MergeAction::Insert{list(a, {ident(900, 1)}), OverridingKind::SystemValue,
                                            list(a, {InsertValue{InsertValue::Expr{num(2), m(3)}},
                                                     InsertValue{InsertValue::Default{DefaultValue{m(4)}, m(5)}}}),
                                            m(6)}}),
       R"({"Insert":{"columns":[@900/1],"overriding":"SystemValue","values":[{"Expr":{"expr":~2,"meta":#3}},)"
       R"({"Default":{"default":{"meta":#4},"meta":#5}}],"meta":#6}})"},
      {"THEN INSERT DEFAULT VALUES", json(MergeAction{MergeAction::InsertDefault{DefaultValue{m(1)}, m(2)}}),
       R"({"InsertDefault":{"default":{"meta":#1},"meta":#2}})"},
      {"THEN UPDATE SET *", json(MergeAction{MergeAction::UpdateStar{m(1)}}), R"({"UpdateStar":{"meta":#1}})"},
      {"THEN INSERT *", json(MergeAction{MergeAction::InsertStar{m(1)}}), R"({"InsertStar":{"meta":#1}})"},
      {"THEN INSERT BY NAME", json(MergeAction{MergeAction::InsertByName{false, m(1)}}),
       R"({"InsertByName":{"star":false,"meta":#1}})"},
      {"THEN ERROR", json(MergeAction{MergeAction::Error{m(1)}}), R"({"Error":{"meta":#1}})"},
      {"THEN DELETE", json(MergeAction{MergeAction::Delete{m(1)}}), R"({"Delete":{"meta":#1}})"},
      {"THEN DO NOTHING", json(MergeAction{MergeAction::DoNothing{m(1)}}), R"({"DoNothing":{"meta":#1}})"},
      {"WHEN NOT MATCHED AND c THEN DELETE",
       json(MergeWhenClause{MergeMatchKind::NotMatchedByTarget, num(1), MergeAction{MergeAction::Delete{m(2)}}, m(3)}),
       R"({"match_kind":"NotMatchedByTarget","condition":~1,"action":{"Delete":{"meta":#2}},"meta":#3})"},
  });
  TableFactor::Table src{};
  src.name = name(a, {ident(901, 4)});
  src.meta = m(5);
  TableWithJoins using_{TableFactor{src}, {}, m(6)};
  Merge mg{std::nullopt,
           target(a, 900, 1),
           using_,
           num(7),
           list(a, {MergeWhenClause{MergeMatchKind::NotMatchedBySource, std::nullopt,
                                    MergeAction{MergeAction::Update{{}, m(8)}}, m(9)}}),
           nullptr,
           m(10)};
  EXPECT_EQ(json(mg), expand(R"({"with":null,"target":{"name":[@900/1],"inheritance":"Plain","alias":null,)"
                             R"("alias_spelling":"Bare","meta":#2},"using":)") +
                          json(using_) +
                          expand(R"(,"on":~7,"clauses":[{"match_kind":"NotMatchedBySource","condition":null,)"
                                 R"("action":{"Update":{"assignments":[],"meta":#8}},"meta":#9}],"returning":null,)"
                                 R"("meta":#10})"));
}

}  // namespace
}  // namespace korvel::types_a_test
