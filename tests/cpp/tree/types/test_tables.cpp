// JSON of CREATE TABLE, column definitions and constraints, ALTER TABLE, and the
// index, view, type, sequence and DROP payloads.
#include <gtest/gtest.h>

#include "tree/types/payload_notation.h"

namespace korvel::types_b_test {
namespace {

// Checks the JSON of table, column, constraint, index, view, type, sequence and DROP nodes through
// tables of cases. A case pairs a label with a function that builds nodes in an arena and returns
// their JSON, and with the expected text in shorthand. The TEST lines at the end pass each table
// to run_cases. In the shorthand, I(1) reads %1, M(2) reads @2, Str_(3) reads $3 and Int(9) reads
// #9, while helpers such as bigint() and int_expr() supply the text of larger parts. Numbers
// normally rise through a case, so a misplaced member is visible.
ColumnDef plain_column(uint32_t name, uint32_t type, uint32_t meta) {
  return ColumnDef{I(name), BigInt(type), std::nullopt, std::nullopt, {}, M(meta)};
}
// Expected text for plain_column() and has to be called with the same three numbers: (2, 3, 4)
// gives name %2, the text of bigint(3) and meta @4. The result is still shorthand, meant to be
// spliced into a case's expected string. A member added to ColumnDef has to be added here too, in
// the order the JSON writes it.
std::string plain_column_json(uint32_t name, uint32_t type, uint32_t meta) {
  return "{\"name\":%" + std::to_string(name) + ",\"data_type\":" + bigint(type) +
         ",\"storage\":null,\"compression\":null,\"constraints\":[],\"meta\":@" + std::to_string(meta) + "}";
}

// Expected strings that splice in helper text are put together while the array is initialised,
// whereas the builder functions run later, when they are called with an arena. The builders
// capture nothing, so each makes its nodes from that arena alone.
const Case kCreateTable[] = {
    {"a one-column table through the statement wrapper",
     [](Arena& a) {
       // The column definition ends with meta 4 and the element around it has meta 5, so a
       // serializer that dropped or merged one of the two layers would fail.
       TableElement col{TableElement::Column{plain_column(2, 3, 4), M(5)}};
       // The empty lists are written with their types, such as List<ObjectName>{}, because a bare
       // {} cannot be deduced when arguments are passed through a function template like B. They
       // print as [], while the nullptr for partition_by prints as null.
       auto t = B<CreateTable>(a, false, std::nullopt, false, false, Name(a, {1}),
                               CreateTableBody{CreateTableBody::Definition{L(a, {col}), M(6)}},
                               List<ObjectName>{}, nullptr, std::nullopt, List<CreateTableOption>{}, M(7));
       // The statement wrapper places the node under "create" and adds meta 8 after the node's own
       // meta 7.
       return to_json(Statement{Statement::CreateTable{t, M(8)}});
     },
     R"({"CreateTable":{"create":{"or_replace":false,"temporary":null,"unlogged":false,"if_not_exists":false,"name":[%1],)"
     R"("body":{"Definition":{"elements":[{"Column":{"column":)" +
         plain_column_json(2, 3, 4) +
         R"(,"meta":@5}}],"meta":@6}},"inherits":[],"partition_by":null,"access_method":null,"options":[],"meta":@7},"meta":@8}})"},
    {"temp table as execute with no data",
     [](Arena& a) {
       // Sets the leading flags to true so that they differ from the previous case. The mixture
       // tests the shape of the JSON and does not claim to be one valid statement. WITH NO DATA is
       // a false with_data, and the inherited parent is a two-part name, hence the nested
       // [[%6,%7]].
       return to_json(CreateTable{
           true, TemporarySpelling::Temp, true, true, Name(a, {1}),
           CreateTableBody{CreateTableBody::AsExecute{L(a, {I(2)}), ExecuteStatement{I(3), {}, M(4)}, false, M(5)}},
           L(a, {Name(a, {6, 7})}), nullptr, I(8), {}, M(9)});
     },
     R"({"or_replace":true,"temporary":"Temp","unlogged":true,"if_not_exists":true,"name":[%1],)"
     R"("body":{"AsExecute":{"columns":[%2],"execute":{"name":%3,"args":[],"meta":@4},"with_data":false,"meta":@5}},)"
     R"("inherits":[[%6,%7]],"partition_by":null,"access_method":%8,"options":[],"meta":@9})"},
    {"as query with an absent data clause",
     [](Arena& a) {
       // The query's text is long, so the expected string has <Q> in its place, and the builder
       // returns the query's own JSON after a bar to stand for it. A null with_data means that the
       // clause was not written, which is distinct from the false in the previous case.
       auto q = values_query(a, 1);
       return to_json(CreateTableBody{CreateTableBody::AsQuery{{}, q, std::nullopt, M(4)}}) + "|" + to_json(*q);
     },
     R"({"AsQuery":{"columns":[],"query":<Q>,"with_data":null,"meta":@4}})"},
    {"like source, parenthesised",
     [](Arena& a) { return to_json(CreateTableBody{CreateTableBody::LikeSource{Name(a, {1}), true, M(2)}}); },
     R"({"LikeSource":{"source":[%1],"parenthesized":true,"meta":@2}})"},
    {"like element with an option",
     [](Arena& a) {
       // A LIKE option is a struct with two enums, so it prints as an untagged object with
       // "action" and "feature" and has a meta separate from that of the element.
       TableLikeOption all{LikeOptionAction::Including, LikeOptionKind::All, M(2)};
       return to_json(TableElement{TableElement::Like{Name(a, {1}), L(a, {all}), M(3)}});
     },
     R"({"Like":{"source":[%1],"options":[{"action":"Including","feature":"All","meta":@2}],"meta":@3}})"},
    {"partition of parent with the default bound",
     [](Arena& a) {
       // The default bound has nothing but a meta and still prints as a tagged object, while the
       // empty element list prints as [].
       return to_json(CreateTableBody{CreateTableBody::PartitionOf{
           Name(a, {1}), {}, PartitionBound{PartitionBound::Default{M(2)}}, M(3)}});
     },
     R"({"PartitionOf":{"parent":[%1],"elements":[],"bound":{"Default":{"meta":@2}},"meta":@3}})"},
    {"range, list and hash bounds",
     [](Arena& a) {
       // IntExpr(1) is followed by IntExpr(3) and then M(5): an expression is allotted two numbers
       // in these cases, so the next free number is two higher. Both ends of the range are lists,
       // since a partition key can have several columns.
       PartitionBound range{PartitionBound::Range{L(a, {IntExpr(1)}), L(a, {IntExpr(3)}), M(5)}};
       PartitionBound list{PartitionBound::List{L(a, {IntExpr(6)}), M(8)}};
       // Modulus and remainder are integer literals and not expressions, so they appear as #9 and
       // #10 without the int_expr() text.
       PartitionBound hash{PartitionBound::Hash{Int(9), Int(10), M(11)}};
       // The three results are joined without a separator, so the expected string must list them
       // in this same order.
       return to_json(range) + to_json(list) + to_json(hash);
     },
     R"({"Range":{"from":[)" + int_expr(1) + R"(],"to":[)" + int_expr(3) + R"(],"meta":@5}})" +
         R"({"List":{"values":[)" + int_expr(6) + R"(],"meta":@8}})" +
         R"({"Hash":{"modulus":#9,"remainder":#10,"meta":@11}})"},
    {"partition clause with a parenthesised key and a collation",
     [](Arena& a) {
       // The parentheses are a flag on the key element and leave the expression's JSON unchanged.
       // The second element turns the flag off and sets a collation, so the pair covers both
       // states of each.
       PartitionElem e1{B<Expr>(a, Col(a, 1)), true, std::nullopt, std::nullopt, M(3)};
       PartitionElem e2{B<Expr>(a, Col(a, 4)), false, Name(a, {6}), std::nullopt, M(7)};
       return to_json(PartitionSpec{PartitionStrategy::Range, L(a, {e1, e2}), M(8)});
     },
     R"({"strategy":"Range","columns":[{"expr":)" + col(1) +
         R"(,"parenthesized":true,"collation":null,"opclass":null,"meta":@3},{"expr":)" + col(4) +
         R"(,"parenthesized":false,"collation":[%6],"opclass":null,"meta":@7}],"meta":@8})"},
    {"table options: each kind and the option carry a meta",
     [](Arena& a) {
       // An option has two layers with a meta each: the kind variant has 1 and the option around
       // it has 2.
       CreateTableOption rowid{CreateTableOptionKind{CreateTableOptionKind::WithoutRowid{M(1)}}, M(2)};
       // A key-value option nests deepest. Reading outwards, the value has meta 5, the name-value
       // pair 6, the kind 7 and the option 8.
       CreateTableOption engine{
           CreateTableOptionKind{CreateTableOptionKind::KeyValue{
               TableOption{I(3), TableOptionValue{TableOptionValue::Word{I(4), M(5)}}, M(6)}, M(7)}},
           M(8)};
       // Same nesting as the engine option, but the value is a string, so it prints under "String"
       // with the key "value" and the marker $10, where the word form uses "word" and %4.
       CreateTableOption comment{
           CreateTableOptionKind{CreateTableOptionKind::KeyValue{
               TableOption{I(9), TableOptionValue{TableOptionValue::String{Str_(10), M(11)}}, M(12)}, M(13)}},
           M(14)};
       // A storage parameter without a value has a nullptr, which prints as "value":null. Its name
       // can be dotted and is therefore a list, [%15,%16].
       CreateTableOption with{
           CreateTableOptionKind{CreateTableOptionKind::With{
               L(a, {TableStorageParameter{Name(a, {15, 16}), nullptr, M(17)}}), M(18)}},
           M(19)};
       CreateTableOption commit{CreateTableOptionKind{CreateTableOptionKind::OnCommit{OnCommitAction::DeleteRows, M(20)}},
                                M(21)};
       return to_json(L(a, {rowid, engine, comment, with, commit}));
     },
     R"([{"kind":{"WithoutRowid":{"meta":@1}},"meta":@2},)"
     R"({"kind":{"KeyValue":{"option":{"name":%3,"value":{"Word":{"word":%4,"meta":@5}},"meta":@6},"meta":@7}},"meta":@8},)"
     R"({"kind":{"KeyValue":{"option":{"name":%9,"value":{"String":{"value":$10,"meta":@11}},"meta":@12},"meta":@13}},"meta":@14},)"
     R"({"kind":{"With":{"params":[{"name":[%15,%16],"value":null,"meta":@17}],"meta":@18}},"meta":@19},)"
     R"({"kind":{"OnCommit":{"action":"DeleteRows","meta":@20}},"meta":@21}])"},
};

// Covers column definitions, the options a column can carry and constraints at table level. Some
// facts sit in different places for columns and tables, so the cases for CHECK and UNIQUE are
// worth comparing with each other.
const Case kColumns[] = {
    {"a column without a type",
     [](Arena&) { return to_json(ColumnDef{I(1), std::nullopt, I(2), I(3), {}, M(4)}); },
     R"({"name":%1,"data_type":null,"storage":%2,"compression":%3,"constraints":[],"meta":@4})"},
    {"named primary key desc on conflict replace",
     [](Arena&) {
       // DESC is stored as "ascending":false inside the option, while the conflict clause and the
       // constraint name belong to the surrounding ColumnConstraint.
       return to_json(ColumnConstraint{I(1), ColumnOption{ColumnOption::PrimaryKey{false, std::nullopt, M(2)}},
                                       ConflictResolution::Replace, std::nullopt, M(3)});
     },
     R"({"name":%1,"option":{"PrimaryKey":{"ascending":false,"index_tablespace":null,"meta":@2}},"conflict":"Replace","characteristics":null,"meta":@3})"},
    {"meta-only options stay objects",
     [](Arena& a) {
       // These variants have no member besides the meta, and that is enough to make them print as
       // objects such as {"NotNull":{"meta":@1}} instead of bare strings.
       return to_json(L(a, {ColumnOption{ColumnOption::NotNull{M(1)}}, ColumnOption{ColumnOption::Null{M(2)}},
                            ColumnOption{ColumnOption::Bare{M(3)}}}));
     },
     R"([{"NotNull":{"meta":@1}},{"Null":{"meta":@2}},{"Bare":{"meta":@3}}])"},
    {"unique nulls not distinct is false; deferrable characteristics",
     [](Arena&) {
       // The characteristics hold two independent answers: deferrable is true, and
       // initially_deferred is null because nothing was stated, which must not turn into false.
       return to_json(ColumnConstraint{std::nullopt, ColumnOption{ColumnOption::Unique{false, I(1), M(2)}},
                                       std::nullopt, ConstraintCharacteristics{true, std::nullopt, M(3)}, M(4)});
     },
     R"({"name":null,"option":{"Unique":{"nulls_not_distinct":false,"index_tablespace":%1,"meta":@2}},"conflict":null,"characteristics":{"deferrable":true,"initially_deferred":null,"meta":@3},"meta":@4})"},
    {"generated stored and shorthand",
     [](Arena& a) {
       // The expression is boxed and sits inside a boxed GeneratedColumn, yet boxing adds no layer
       // to the JSON. The two metas, 3 and 4, belong to the generated column and to the option
       // that wraps it.
       ColumnOption g1{ColumnOption::Generated{
           B<GeneratedColumn>(a, B<Expr>(a, IntExpr(1)), GeneratedStorage::Stored, GeneratedSpelling::GeneratedAlways,
                              M(3)),
           M(4)}};
       // The short spelling without a storage word: storage is null, so the JSON does not fill in
       // a default.
       ColumnOption g2{ColumnOption::Generated{
           B<GeneratedColumn>(a, B<Expr>(a, IntExpr(5)), std::nullopt, GeneratedSpelling::Shorthand, M(7)), M(8)}};
       return to_json(g1) + to_json(g2);
     },
     R"({"Generated":{"generated":{"expr":)" + int_expr(1) +
         R"(,"storage":"Stored","spelling":"GeneratedAlways","meta":@3},"meta":@4}})" +
         R"({"Generated":{"generated":{"expr":)" + int_expr(5) +
         R"(,"storage":null,"spelling":"Shorthand","meta":@7},"meta":@8}})"},
    {"identity by default with sequence options",
     [](Arena& a) {
       // START WITH takes a boxed expression and MINVALUE below takes it unboxed; both print the
       // same int_expr() text, though under the keys "expr" and "value".
       IdentityOption start{IdentityOption::StartWith{B<Expr>(a, IntExpr(1)), M(3)}};
       // An absent value stands for NO MAXVALUE and prints as null. Leaving the clause out
       // altogether would mean no MaxValue entry in the list. NO CYCLE, in the next line, is a
       // false flag instead.
       IdentityOption nomax{IdentityOption::MaxValue{std::nullopt, M(4)}};
       IdentityOption nocycle{IdentityOption::Cycle{false, M(5)}};
       IdentityOption min{IdentityOption::MinValue{IntExpr(6), M(8)}};
       return to_json(ColumnOption{ColumnOption::Identity{
           B<IdentityColumn>(a, IdentityGeneration::ByDefault, L(a, {start, nomax, nocycle, min}), M(9)), M(10)}});
     },
     R"({"Identity":{"identity":{"generation":"ByDefault","options":[{"StartWith":{"expr":)" + int_expr(1) +
         R"(,"meta":@3}},{"MaxValue":{"value":null,"meta":@4}},{"Cycle":{"cycle":false,"meta":@5}},{"MinValue":{"value":)" +
         int_expr(6) + R"(,"meta":@8}}],"meta":@9},"meta":@10}})"},
    {"references with actions in update-first order",
     [](Arena& a) {
       // The delete action comes before the update action in the node and in the JSON whatever the
       // source order was; the true near the end records that the update clause was written first.
       // SET NULL carries a column list, here [%2], while CASCADE has just its meta.
       auto ref = B<ForeignKeyRef>(a, Name(a, {1}), List<Ident>{}, std::nullopt,
                                   ReferentialAction{ReferentialAction::SetNull{L(a, {I(2)}), M(3)}},
                                   ReferentialAction{ReferentialAction::Cascade{M(4)}}, true, M(5));
       return to_json(ColumnOption{ColumnOption::References{ref, M(6)}});
     },
     R"({"References":{"reference":{"table":[%1],"columns":[],"match_type":null,"on_delete":{"SetNull":{"columns":[%2],"meta":@3}},"on_update":{"Cascade":{"meta":@4}},"update_before_delete":true,"meta":@5},"meta":@6}})"},
    {"auto increment, collate, default and check",
     [](Arena& a) {
       // For a column-level CHECK, no_inherit is a member of the option itself. The table-level
       // CHECK in the next case keeps it outside the check, on the definition.
       return to_json(L(a, {ColumnOption{ColumnOption::AutoIncrement{AutoIncrementSpelling::Joined, M(1)}},
                            ColumnOption{ColumnOption::Collate{Name(a, {2}), M(3)}},
                            ColumnOption{ColumnOption::Default{B<Expr>(a, IntExpr(4)), M(6)}},
                            ColumnOption{ColumnOption::Check{B<Expr>(a, IntExpr(7)), true, M(9)}}}));
     },
     R"([{"AutoIncrement":{"spelling":"Joined","meta":@1}},{"Collate":{"collation":[%2],"meta":@3}},{"Default":{"expr":)" +
         int_expr(4) + R"(,"meta":@6}},{"Check":{"expr":)" + int_expr(7) + R"(,"no_inherit":true,"meta":@9}}])"},
    {"check table constraint with no inherit",
     [](Arena& a) {
       // TableConstraintDef holds the name, no_inherit and not_valid around the constraint, so
       // Check prints with an expression and a meta alone. The true and false are unequal on
       // purpose of position: swapping the two flags would change the text.
       return to_json(TableConstraintDef{I(1), TableConstraint{TableConstraint::Check{B<Expr>(a, IntExpr(2)), M(4)}},
                                         true, false, std::nullopt, M(5)});
     },
     R"({"name":%1,"constraint":{"Check":{"expr":)" + int_expr(2) +
         R"(,"meta":@4}},"no_inherit":true,"not_valid":false,"characteristics":null,"meta":@5})"},
    {"primary key and unique with index columns",
     [](Arena& a) {
       // Shared by both constraints below, so its column text and meta @3 are expected twice.
       // Descending order is "asc":false and NULLS FIRST is true.
       IndexColumn c{B<Expr>(a, Col(a, 1)), false, true, M(3)};
       TableConstraint pk{TableConstraint::PrimaryKey{L(a, {c}), L(a, {I(4)}), M(5)}};
       // In UNIQUE, nulls_not_distinct comes between the columns and the include list. The primary
       // key has no such member and goes straight from columns to include.
       TableConstraint uq{TableConstraint::Unique{L(a, {c}), true, {}, M(6)}};
       return to_json(pk) + to_json(uq);
     },
     R"({"PrimaryKey":{"columns":[{"expr":)" + col(1) +
         R"(,"asc":false,"nulls_first":true,"meta":@3}],"include":[%4],"meta":@5}})" +
         R"({"Unique":{"columns":[{"expr":)" + col(1) +
         R"(,"asc":false,"nulls_first":true,"meta":@3}],"nulls_not_distinct":true,"include":[],"meta":@6}})"},
    {"foreign key with match full",
     [](Arena& a) {
       // Referenced columns are given here, unlike in the column-level case, and both actions are
       // absent and print as null. With no actions to order, update_before_delete is false.
       auto ref = B<ForeignKeyRef>(a, Name(a, {2}), L(a, {I(3)}), ForeignKeyMatch::Full, std::nullopt, std::nullopt,
                                   false, M(4));
       // The local column %1 sits on the constraint and the referenced column %3 on the reference,
       // so exchanging the two lists would be noticed.
       return to_json(TableConstraint{TableConstraint::ForeignKey{L(a, {I(1)}), ref, M(5)}});
     },
     R"({"ForeignKey":{"columns":[%1],"references":{"table":[%2],"columns":[%3],"match_type":"Full","on_delete":null,"on_update":null,"update_before_delete":false,"meta":@4},"meta":@5}})"},
    {"exclusion constraint: the operator carries no meta",
     [](Arena& a) {
       // The least an element can have. Its operator is a struct without a meta, its empty schema
       // prints as [] and its symbol 900 prints as a plain number, without a marker. Unset
       // ordering gives null for asc and nulls_first.
       ExcludeElement bare{B<Expr>(a, Col(a, 1)), false, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt,
                           ExcludeOperator{ObjectName{}, 900, OperatorSpelling::Bare}, M(3)};
       // The counterpart with the optional parts filled in: collation, operator class with a
       // parameter, ordering and a schema-qualified operator. Number 10 is skipped because
       // IntExpr(9) is allotted 9 and 10, so the parameter's meta is 11.
       ExcludeElement kw{B<Expr>(a, Col(a, 4)), true, Name(a, {6}), Name(a, {7}),
                         L(a, {TableStorageParameter{Name(a, {8}), B<Expr>(a, IntExpr(9)), M(11)}}), true, false,
                         ExcludeOperator{Name(a, {12}), 901, OperatorSpelling::OperatorKeyword}, M(13)};
       // Include columns and parameters are empty lists and print as [], while the tablespace and
       // the predicate are absent and print as null.
       auto ex = B<ExcludeConstraint>(a, I(14), L(a, {bare, kw}), List<Ident>{}, List<TableStorageParameter>{},
                                      std::nullopt, nullptr, M(15));
       return to_json(TableConstraint{TableConstraint::Exclude{ex, M(16)}});
     },
     R"({"Exclude":{"exclude":{"method":%14,"elements":[)"
     R"({"expr":)" + col(1) +
         R"(,"parenthesized":false,"collation":null,"opclass":null,"opclass_params":[],"asc":null,"nulls_first":null,"operator":{"schema":[],"op":900,"spelling":"Bare"},"meta":@3},)"
         R"({"expr":)" +
         col(4) + R"(,"parenthesized":true,"collation":[%6],"opclass":[%7],"opclass_params":[{"name":[%8],"value":)" +
         int_expr(9) +
         R"(,"meta":@11}],"asc":true,"nulls_first":false,"operator":{"schema":[%12],"op":901,"spelling":"OperatorKeyword"},"meta":@13}],)"
         R"("include":[],"with_params":[],"index_tablespace":null,"predicate":null,"meta":@15},"meta":@16}})"},
};

// Covers the actions of ALTER TABLE. An action prints as a tagged object with its own meta, and
// where it embeds another node, that node keeps its meta as well.
const Case kAlterTable[] = {
    {"add column by a dotted path, through the statement wrapper",
     [](Arena& a) {
       // I(3) is used twice on purpose: it ends the dotted path [%2,%3] and is also the name in
       // the column definition. The path is kept whole in "target", so the definition does not
       // have to carry the leading part.
       AlterTableAction add{AlterTableAction::AddColumn{false, false, AlterColumnTarget{L(a, {I(2), I(3)}), M(4)},
                                                        plain_column(3, 5, 6), M(7)}};
       auto t = B<AlterTable>(a, false, Name(a, {1}), L(a, {add}), M(8));
       return to_json(Statement{Statement::AlterTable{t, M(9)}});
     },
     R"({"AlterTable":{"alter":{"if_exists":false,"name":[%1],"actions":[{"AddColumn":{"if_not_exists":false,"column_keyword":false,"target":{"parts":[%2,%3],"meta":@4},"column":)" +
         plain_column_json(3, 5, 6) + R"(,"meta":@7}}],"meta":@8},"meta":@9}})"},
    {"drop column if exists cascade",
     [](Arena& a) {
       // The column path is stored under "name" here, although it has the same AlterColumnTarget
       // type that ADD COLUMN prints under "target".
       return to_json(AlterTableAction{AlterTableAction::DropColumn{
           true, true, AlterColumnTarget{L(a, {I(1), I(2)}), M(3)}, DropBehavior::Cascade, M(4)}});
     },
     R"({"DropColumn":{"if_exists":true,"column_keyword":true,"name":{"parts":[%1,%2],"meta":@3},"behavior":"Cascade","meta":@4}})"},
    {"alter column drop not null and set data type using",
     [](Arena& a) {
       // The change is a variant nested in the action, so DROP NOT NULL has meta 2 for the change
       // and meta 3 for the action.
       AlterTableAction dnn{AlterTableAction::AlterColumn{
           true, I(1), AlterColumnAction{AlterColumnAction::DropNotNull{M(2)}}, M(3)}};
       // The set_data flag records the spelling and is false here. The USING expression is boxed
       // and optional, and the numbers 6 and 7 go to it, which puts the change's meta at 8.
       AlterTableAction sdt{AlterTableAction::AlterColumn{
           false, I(4),
           AlterColumnAction{AlterColumnAction::SetDataType{false, BigInt(5), B<Expr>(a, IntExpr(6)), M(8)}}, M(9)}};
       return to_json(L(a, {dnn, sdt}));
     },
     R"([{"AlterColumn":{"column_keyword":true,"name":%1,"change":{"DropNotNull":{"meta":@2}},"meta":@3}},)"
     R"({"AlterColumn":{"column_keyword":false,"name":%4,"change":{"SetDataType":{"set_data":false,"data_type":)" +
         bigint(5) + R"(,"using":)" + int_expr(6) + R"(,"meta":@8}},"meta":@9}}])"},
    {"rename table, rename column, constraint actions",
     [](Arena& a) {
       AlterTableAction rt{AlterTableAction::RenameTable{I(1), M(2)}};
       // The old name is a path object with parts and a meta, while the new name is the single
       // identifier %5.
       AlterTableAction rc{AlterTableAction::RenameColumn{false, AlterColumnTarget{L(a, {I(3)}), M(4)}, I(5), M(6)}};
       AlterTableAction dc{AlterTableAction::DropConstraint{false, I(7), std::nullopt, M(8)}};
       // Three layers have a meta: the constraint kind 9, the definition 10 and the action 11. NOT
       // VALID sets the second of the two flags, so no_inherit stays false.
       AlterTableAction ac{AlterTableAction::AddConstraint{
           TableConstraintDef{std::nullopt, TableConstraint{TableConstraint::Bare{M(9)}}, false, true, std::nullopt,
                              M(10)},
           M(11)}};
       return to_json(L(a, {rt, rc, dc, ac}));
     },
     R"([{"RenameTable":{"new_name":%1,"meta":@2}},{"RenameColumn":{"column_keyword":false,"name":{"parts":[%3],"meta":@4},"new_name":%5,"meta":@6}},)"
     R"({"DropConstraint":{"if_exists":false,"name":%7,"behavior":null,"meta":@8}},)"
     R"({"AddConstraint":{"constraint":{"name":null,"constraint":{"Bare":{"meta":@9}},"no_inherit":false,"not_valid":true,"characteristics":null,"meta":@10},"meta":@11}}])"},
    {"attach and detach partition",
     [](Arena& a) {
       AlterTableAction at{
           AlterTableAction::AttachPartition{Name(a, {1}), PartitionBound{PartitionBound::Default{M(2)}}, M(3)}};
       // Without a mode keyword the mode is null; the next action sets FINALIZE and prints
       // "Finalize" in the same place.
       AlterTableAction dt{AlterTableAction::DetachPartition{Name(a, {4}), std::nullopt, M(5)}};
       AlterTableAction df{AlterTableAction::DetachPartition{Name(a, {6}), DetachMode::Finalize, M(7)}};
       return to_json(L(a, {at, dt, df}));
     },
     R"([{"AttachPartition":{"partition":[%1],"bound":{"Default":{"meta":@2}},"meta":@3}},)"
     R"({"DetachPartition":{"partition":[%4],"mode":null,"meta":@5}},{"DetachPartition":{"partition":[%6],"mode":"Finalize","meta":@7}}])"},
};

// Collects the remaining object kinds. Some of their nodes, namely view options and the lock and
// algorithm options of an index, have no meta, so their expected text has none either.
const Case kObjects[] = {
    {"an unnamed index",
     [](Arena& a) {
       // Sort order and null placement are left unset and must print as null, where the constraint
       // cases above have false and true.
       IndexColumn c{B<Expr>(a, Col(a, 2)), std::nullopt, std::nullopt, M(4)};
       return to_json(CreateIndex{false, false, false, std::nullopt, Name(a, {1}), std::nullopt, L(a, {c}), nullptr,
                                  M(5)});
     },
     R"({"unique":false,"concurrently":false,"if_not_exists":false,"name":null,"table":[%1],"using":null,"columns":[{"expr":)" +
         col(2) + R"(,"asc":null,"nulls_first":null,"meta":@4}],"predicate":null,"meta":@5})"},
    {"view options have no meta; check option and definer",
     [](Arena& a) {
       // A value-initialised ViewOptions prints its three members as null rather than as an empty
       // object.
       ViewOptions none{};
       // The definer is an optional box, so the boxed value is wrapped in OptBox explicitly. The
       // @1 in the result belongs to the definer, not to the options around it.
       ViewOptions full{ViewAlgorithm::TempTable, OptBox<Definer>(B<Definer>(a, Definer::CurrentUser{true, M(1)})),
                        SqlSecurity::Invoker};
       return to_json(none) + to_json(full) + to_json(ViewCheckOption::Cascaded);
     },
     R"({"algorithm":null,"definer":null,"sql_security":null})"
     R"({"algorithm":"TempTable","definer":{"CurrentUser":{"parens":true,"meta":@1}},"sql_security":"Invoker"})"
     R"("Cascaded")"},
    {"create view with every member",
     [](Arena& a) {
       // The query is allotted numbers 3 to 5, so the view's own meta is 6. Name and column list
       // take 1 and 2.
       auto q = values_query(a, 3);
       return to_json(CreateView{true, ViewOptions{}, true, false, TemporarySpelling::Temp, true, Name(a, {1}),
                                 L(a, {I(2)}), q, ViewCheckOption::Local, false, M(6)}) +
              "|" + to_json(*q);
     },
     R"({"or_replace":true,"options":{"algorithm":null,"definer":null,"sql_security":null},"materialized":true,"recursive":false,"temporary":"Temp","if_not_exists":true,"name":[%1],"columns":[%2],"query":<Q>,"check_option":"Local","with_data":false,"meta":@6})"},
    {"alter view",
     [](Arena& a) {
       auto q = values_query(a, 2);
       // The nullptr definer and the unset security both print as null, though one is an empty box
       // and the other an empty optional.
       return to_json(AlterView{ViewOptions{ViewAlgorithm::Merge, nullptr, std::nullopt}, Name(a, {1}), {}, q,
                                std::nullopt, M(5)}) +
              "|" + to_json(*q);
     },
     R"({"options":{"algorithm":"Merge","definer":null,"sql_security":null},"name":[%1],"columns":[],"query":<Q>,"check_option":null,"meta":@5})"},
    {"enumeration type from a query",
     [](Arena& a) {
       auto q = values_query(a, 1);
       // The same <Q> arrangement as for views: the query's JSON follows the bar and the expected
       // text names its place.
       return to_json(CreateTypeDefinition{CreateTypeDefinition::EnumFromQuery{q, M(4)}}) + "|" + to_json(*q);
     },
     R"({"EnumFromQuery":{"query":<Q>,"meta":@4}})"},
    {"drop materialized views",
     [](Arena& a) {
       // A DROP takes a list of names, and a name is itself a list of parts, so two single-part
       // names print as [[%1],[%2]].
       return to_json(DropStatement{DropObjectKind::MaterializedView, true, L(a, {Name(a, {1}), Name(a, {2})}),
                                    DropBehavior::Cascade, M(3)});
     },
     R"({"object_kind":"MaterializedView","if_exists":true,"names":[[%1],[%2]],"behavior":"Cascade","meta":@3})"},
    {"drop index on a table: options carry no meta",
     [](Arena& a) {
       // The flag records whether an equals sign was written, and differs between the two options
       // so that both values are seen.
       IndexLockAlgorithmOption alg{IndexLockAlgorithmOption::Algorithm{true, AlterAlgorithm::Inplace}};
       IndexLockAlgorithmOption lock{IndexLockAlgorithmOption::Lock{false, AlterLockMode::None}};
       return to_json(DropIndexOnTable{I(1), Name(a, {2}), L(a, {alg, lock}), M(3)});
     },
     R"({"name":%1,"table":[%2],"options":[{"Algorithm":{"equals":true,"value":"Inplace"}},{"Lock":{"equals":false,"value":"None"}}],"meta":@3})"},
    {"enum type and alias type",
     [](Arena& a) {
       // Labels are string literals and print with $, unlike the type's name, which is made of
       // identifiers and prints with %.
       CreateType e{false, std::nullopt, false, Name(a, {1}),
                    CreateTypeDefinition{CreateTypeDefinition::Enum{L(a, {Str_(2), Str_(3)}), M(4)}}, M(5)};
       CreateTypeDefinition alias{CreateTypeDefinition::Alias{BigInt(6), M(7)}};
       return to_json(e) + to_json(alias);
     },
     R"({"or_replace":false,"temporary":null,"if_not_exists":false,"name":[%1],"definition":{"Enum":{"labels":[$2,$3],"meta":@4}},"meta":@5})"
     R"({"Alias":{"data_type":)" + bigint(6) + R"(,"meta":@7}})"},
    {"create sequence",
     [](Arena& a) {
       // Sequence options have the same IdentityOption type as identity columns, so a change to
       // that type's JSON affects both.
       return to_json(CreateSequence{TemporarySpelling::Temporary, true, Name(a, {1}),
                                     L(a, {IdentityOption{IdentityOption::Cache{B<Expr>(a, IntExpr(2)), M(4)}}}),
                                     M(5)});
     },
     R"({"temporary":"Temporary","if_not_exists":true,"name":[%1],"options":[{"Cache":{"expr":)" + int_expr(2) +
         R"(,"meta":@4}}],"meta":@5})"},
    {"alter sequence restart, owned by none, common option",
     [](Arena& a) {
       // RESTART without a number has a null value, so the default is not filled in.
       AlterSequenceOption restart{AlterSequenceOption::Restart{std::nullopt, M(2)}};
       // OWNED BY NONE is a present option with a null owner; without the clause the list would
       // have no OwnedBy entry.
       AlterSequenceOption owned{AlterSequenceOption::OwnedBy{std::nullopt, M(3)}};
       // Options shared with CREATE SEQUENCE are wrapped in Common, which adds a layer: the inner
       // option has meta 6 and the wrapper has meta 7.
       AlterSequenceOption common{AlterSequenceOption::Common{
           IdentityOption{IdentityOption::IncrementBy{B<Expr>(a, IntExpr(4)), M(6)}}, M(7)}};
       return to_json(AlterSequence{false, Name(a, {1}), L(a, {restart, owned, common}), M(8)});
     },
     R"({"if_exists":false,"name":[%1],"options":[{"Restart":{"value":null,"meta":@2}},{"OwnedBy":{"owner":null,"meta":@3}},)"
     R"({"Common":{"option":{"IncrementBy":{"expr":)" + int_expr(4) + R"(,"meta":@6}},"meta":@7}}],"meta":@8})"},
    {"set schema, drop event, drop transform",
     [](Arena& a) {
       AlterObjectSchema s{SchemaObjectType::View, false, Name(a, {1}), I(2), M(3)};
       DropEvent e{true, Name(a, {4}), M(5)};
       // The dropped object is an ObjectReference variant, so the type and language appear under
       // "Transform" inside "object", while the flag and behavior stay on the statement.
       DropTransform t{ObjectReference{ObjectReference::Transform{BigInt(6), I(7), M(8)}}, false, DropBehavior::Restrict,
                       M(9)};
       return to_json(s) + to_json(e) + to_json(t);
     },
     R"({"object_type":"View","if_exists":false,"name":[%1],"new_schema":%2,"meta":@3})"
     R"({"if_exists":true,"name":[%4],"meta":@5})"
     R"({"object":{"Transform":{"type_name":)" + bigint(6) +
         R"(,"language":%7,"meta":@8}},"if_exists":false,"behavior":"Restrict","meta":@9})"},
};

// A case table runs just because a TEST names it, so a new table needs a line of its own here,
// while a new case in an existing table is picked up without further change.
TEST(TypesBTablesJson, CreateTable) { run_cases(kCreateTable); }
TEST(TypesBTablesJson, ColumnsAndConstraints) { run_cases(kColumns); }
TEST(TypesBTablesJson, AlterTable) { run_cases(kAlterTable); }
TEST(TypesBTablesJson, IndexesViewsTypesSequencesDrop) { run_cases(kObjects); }

}  // namespace
}  // namespace korvel::types_b_test
