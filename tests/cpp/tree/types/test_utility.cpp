// JSON of the utility payloads: prepared statements, CALL/DO/USE, DESCRIBE and
// data movement, COPY/EXPLAIN/PREPARE, server administration, table maintenance
// and LOAD DATA.
#include <gtest/gtest.h>

#include "tree/types/payload_notation.h"

namespace korvel::types_b_test {
namespace {

// Checks the exact JSON that to_json gives for utility statement nodes built directly in C++, with
// no SQL parsed. Each table row holds a name, a lambda that builds nodes in the Arena it receives
// and returns their JSON, and the expected text; the tests at the end hand one table each to
// run_cases. Expected text abbreviates leaves by kind: I(n) is %n, Str_(n) is $n, Int(n) is #n and
// M(n) is @n. Numbers differ between the leaves of a row, so two exchanged fields change the
// output. shutdown supplies a small Statement, just one meta, for rows that need a nested
// statement.
Statement shutdown(uint32_t n) { return Statement{Statement::Shutdown{M(n)}}; }

// Rows that differ in a single input pin one distinction each. The two CALL rows both pass an
// empty argument list and both expect "args":[], so only parenthesized separates a bare CALL from
// one written with (). Likewise DEALLOCATE and DROP PREPARE share a node type and differ in
// keyword and prepare_keyword.
const Case kPreparedAndCall[] = {
    {"execute via the statement wrapper",
     [](Arena& a) {
       // IntExpr(2) is followed by Str_(4), not 3: throughout these tables the number after an
       // IntExpr(n) is at least n+2. Its JSON comes from int_expr(n) instead of being spelled out,
       // which is why the raw string is split around that call.
       auto e = B<ExecuteStatement>(a, I(1), L(a, {IntExpr(2), Expr{Expr::Literal{Str_(4), M(5)}}}), M(6));
       // The wrapper adds its own layer: the variant name "Execute" becomes the outer key, the
       // boxed node goes under "execute" with meta @6, and the wrapper's meta @7 follows as a
       // sibling of "execute". Swapping the two M numbers would therefore fail.
       return to_json(Statement{Statement::Execute{e, M(7)}});
     },
     R"({"Execute":{"execute":{"name":%1,"args":[)" + int_expr(2) +
         R"(,{"Literal":{"literal":$4,"meta":@5}}],"meta":@6},"meta":@7}})"},
    {"prepare from text",
     [](Arena&) {
       // PrepareSource is a tagged choice, so the chosen alternative appears as a key, "Text",
       // around its own object. The statement's meta @4 stays outside that object, while @3
       // belongs to the source.
       return to_json(PrepareFromStatement{I(1), PrepareSource{PrepareSource::Text{Str_(2), M(3)}}, M(4)});
     },
     R"({"name":%1,"source":{"Text":{"source":$2,"meta":@3}},"meta":@4})"},
    {"prepare from a user variable",
     [](Arena&) {
       // Same shape as the text source, but the payload is an identifier, so %2 under "name"
       // replaces $2 under "source". The leaf kind and the tag must both change for this row to
       // pass.
       return to_json(PrepareFromStatement{I(1), PrepareSource{PrepareSource::Variable{I(2), M(3)}}, M(4)});
     },
     R"({"name":%1,"source":{"Variable":{"name":%2,"meta":@3}},"meta":@4})"},
    {"execute using keeps variable order under the key using",
     [](Arena& a) { return to_json(ExecuteUsingStatement{I(1), L(a, {I(3), I(2)}), M(4)}); },
     R"({"name":%1,"using":[%3,%2],"meta":@4})"},
    {"deallocate",
     [](Arena&) { return to_json(DeallocateStatement{DeallocateKeyword::Deallocate, false, I(1), M(2)}); },
     R"({"keyword":"Deallocate","prepare_keyword":false,"name":%1,"meta":@2})"},
    {"drop prepare",
     [](Arena&) { return to_json(DeallocateStatement{DeallocateKeyword::Drop, true, I(1), M(2)}); },
     R"({"keyword":"Drop","prepare_keyword":true,"name":%1,"meta":@2})"},
    {"call without parentheses",
     [](Arena& a) { return to_json(CallStatement{Name(a, {1}), {}, false, M(2)}); },
     R"({"name":[%1],"args":[],"parenthesized":false,"meta":@2})"},
    {"call with empty parentheses",
     [](Arena& a) { return to_json(CallStatement{Name(a, {1}), {}, true, M(2)}); },
     R"({"name":[%1],"args":[],"parenthesized":true,"meta":@2})"},
    {"do with the language first",
     [](Arena& a) {
       // The language name is itself a tagged choice inside the argument, giving two nested tags:
       // "Language" holds "name", which holds "Word". Each level keeps its own meta, @2 for the
       // word and @3 for the argument.
       DoArg lang{DoArg::Language{LanguageName{LanguageName::Word{I(1), M(2)}}, M(3)}};
       // The body number starts at 4 because the language argument has used 1 to 3.
       DoArg body{DoArg::Body{Str_(4), M(5)}};
       // The arguments go into one list in the order given, language before body, and each keeps
       // its tag, so the output records which came first instead of writing two fixed keys.
       return to_json(DoStatement{L(a, {lang, body}), M(6)});
     },
     R"({"args":[{"Language":{"name":{"Word":{"word":%1,"meta":@2}},"meta":@3}},{"Body":{"body":$4,"meta":@5}}],"meta":@6})"},
    {"do expressions holds select items",
     [](Arena& a) {
       // The alias is absent, yet AliasSpelling still needs a value. The meta is 3 because
       // IntExpr(1) comes before it.
       SelectItem item{SelectItem::Expr{IntExpr(1), std::nullopt, AliasSpelling::Bare, M(3)}};
       // The same item is listed twice, and its own JSON is appended after "|". The expected text
       // puts <Q> where that JSON belongs, so the row fixes the list around the items without
       // spelling out the layout of a select item.
       return to_json(DoExpressionsStatement{L(a, {item, item}), M(4)}) + "|" + to_json(item);
     },
     R"({"items":[<Q>,<Q>],"meta":@4})"},
    {"use a two-part name",
     [](Arena& a) { return to_json(UseStatement{Name(a, {1, 2}), M(3)}); },
     R"({"name":[%1,%2],"meta":@3})"},
    {"prepare as with parameter types",
     [](Arena& a) {
       // The parameter type's expected JSON comes from bigint(2), and the nested statement is
       // boxed in the arena. BigInt(2) is followed by 3, so it takes up one number where IntExpr
       // takes two.
       return to_json(PrepareStatement{I(1), L(a, {BigInt(2)}), B<Statement>(a, shutdown(3)), M(4)});
     },
     R"({"name":%1,"parameter_types":[)" + bigint(2) + R"(],"statement":{"Shutdown":{"meta":@3}},"meta":@4})"},
};

// Absent values take two forms here. Optional members, including optional column lists, are
// written as null, while plain lists such as the extensions list are written as []. The two
// ANALYZE rows show the difference: {} for columns gives null, but an OptList built from an empty
// List gives [], so "no list" and "empty list" must not be merged.
const Case kDescribeAndDataMovement[] = {
    {"describe without a column",
     [](Arena& a) { return to_json(DescribeStatement{ExplainKeyword::Describe, Name(a, {1}), std::nullopt, M(2)}); },
     R"({"keyword":"Describe","table":[%1],"column":null,"meta":@2})"},
    {"desc with a column",
     [](Arena& a) {
       // A column given by name uses the "Name" tag with an identifier, %2. Desc is kept as its
       // own spelling and is not folded into Describe.
       return to_json(DescribeStatement{ExplainKeyword::Desc, Name(a, {1}),
                                        DescribeColumn{DescribeColumn::Name{I(2), M(3)}}, M(4)});
     },
     R"({"keyword":"Desc","table":[%1],"column":{"Name":{"name":%2,"meta":@3}},"meta":@4})"},
    {"explain with a column pattern",
     [](Arena& a) {
       // A column pattern uses the "Wild" tag with a string, $2 under "pattern". With the Name row
       // above, this shows that the tag and the leaf kind both depend on which alternative was
       // built.
       return to_json(DescribeStatement{ExplainKeyword::Explain, Name(a, {1}),
                                        DescribeColumn{DescribeColumn::Wild{Str_(2), M(3)}}, M(4)});
     },
     R"({"keyword":"Explain","table":[%1],"column":{"Wild":{"pattern":$2,"meta":@3}},"meta":@4})"},
    {"attach database",
     [](Arena&) { return to_json(AttachStatement{true, Expr{Expr::Literal{Str_(1), M(2)}}, I(3), M(4)}); },
     R"({"database_keyword":true,"target":{"Literal":{"literal":$1,"meta":@2}},"schema":%3,"meta":@4})"},
    {"detach database if exists",
     [](Arena&) { return to_json(DetachStatement{true, true, I(1), M(2)}); },
     R"({"database_keyword":true,"if_exists":true,"schema":%1,"meta":@2})"},
    {"bare pragma",
     [](Arena& a) { return to_json(PragmaStatement{Name(a, {1}), nullptr, false, M(2)}); },
     R"({"name":[%1],"value":null,"parenthesized":false,"meta":@2})"},
    {"pragma with a parenthesised value",
     [](Arena& a) {
       // The value is kept in v because it is used twice: once boxed inside the statement and once
       // printed alone.
       auto v = B<SetParameterValue>(a, SetParameterValue::Literal{Int(2), M(3)});
       return to_json(PragmaStatement{Name(a, {1}), OptBox<SetParameterValue>(v), true, M(4)}) + "|" + to_json(*v);
     },
     R"({"name":[%1],"value":<Q>,"parenthesized":true,"meta":@4})"},
    {"bare vacuum writes every optional member as null",
     [](Arena&) { return to_json(VacuumStatement{std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, M(1)}); },
     R"({"schema":null,"into":null,"analyze":null,"table":null,"columns":null,"meta":@1})"},
    {"vacuum (analyze) with table, columns and into",
     [](Arena& a) {
       // The counterpart of the bare row: every optional member is filled, so a member that always
       // wrote null would be caught here. The "analyze" member records the option syntax,
       // "Parenthesized", not a boolean.
       return to_json(VacuumStatement{I(1), Expr{Expr::Literal{Str_(2), M(3)}}, VacuumOptionSyntax::Parenthesized,
                                      Name(a, {4}), L(a, {I(5), I(6)}), M(7)});
     },
     R"({"schema":%1,"into":{"Literal":{"literal":$2,"meta":@3}},"analyze":"Parenthesized","table":[%4],"columns":[%5,%6],"meta":@7})"},
    {"analyze of a table writes absent columns as null",
     [](Arena& a) { return to_json(AnalyzeStatement{Name(a, {1}), {}, M(2)}); },
     R"({"target":[%1],"columns":null,"meta":@2})"},
    {"analyze with an empty column list writes []",
     [](Arena& a) { return to_json(AnalyzeStatement{std::nullopt, OptList<Ident>(List<Ident>{}), M(1)}); },
     R"({"target":null,"columns":[],"meta":@1})"},
    {"reindex without a target",
     [](Arena&) { return to_json(ReindexStatement{std::nullopt, M(1)}); }, R"({"target":null,"meta":@1})"},
    {"force checkpoint of a database",
     [](Arena&) { return to_json(CheckpointStatement{true, I(1), M(2)}); },
     R"({"force":true,"database":%1,"meta":@2})"},
    {"update extensions without names", [](Arena&) { return to_json(UpdateExtensionsStatement{{}, M(1)}); },
     R"({"extensions":[],"meta":@1})"},
    {"load by name",
     [](Arena&) { return to_json(LoadStatement{LoadTarget{LoadTarget::Name{I(1), M(2)}}, M(3)}); },
     R"({"target":{"Name":{"name":%1,"meta":@2}},"meta":@3})"},
    {"load by path",
     [](Arena&) { return to_json(LoadStatement{LoadTarget{LoadTarget::Path{Str_(1), M(2)}}, M(3)}); },
     R"({"target":{"Path":{"path":$1,"meta":@2}},"meta":@3})"},
    {"import database", [](Arena&) { return to_json(ImportStatement{Str_(1), M(2)}); },
     R"({"path":$1,"meta":@2})"},
    {"export with a word, a star and a bare option",
     [](Arena& a) {
       // Leaves are numbered in the order they appear in the output: 2 to 5 for this option, 6 to
       // 8 for the star and 9 to 10 for the bare one, which leaves 11 for the statement.
       CopyOption word{I(2), CopyOptionValue{CopyOptionValue::Word{I(3), M(4)}}, M(5)};
       // Star has no payload except its meta, yet it is written as an object,
       // {"Star":{"meta":@7}}, like the other values.
       CopyOption star{I(6), CopyOptionValue{CopyOptionValue::Star{M(7)}}, M(8)};
       // An option with no value at all writes "value":null, which keeps it apart from the star
       // value above.
       CopyOption bare{I(9), std::nullopt, M(10)};
       // The database is absent while the path is present, so "database":null comes first and the
       // path takes number 1.
       return to_json(ExportStatement{std::nullopt, Str_(1), true, L(a, {word, star, bare}), M(11)});
     },
     R"({"database":null,"path":$1,"parenthesized":true,"options":[{"name":%2,"value":{"Word":{"word":%3,"meta":@4}},"meta":@5},{"name":%6,"value":{"Star":{"meta":@7}},"meta":@8},{"name":%9,"value":null,"meta":@10}],"meta":@11})"},
};

const Case kCopyExplain[] = {
    {"nested option list, value list and force",
     [](Arena& a) {
       // The nested value is built from the inside out, but numbered from the outside in: the
       // outer option's name is 1, the listed option takes 2 to 8, the forced one 9 to 12, and the
       // closing metas are 13 and 14.
       CopyOptionValue num{CopyOptionValue::Number{Int(3), M(4)}};
       CopyOptionValue str{CopyOptionValue::String{Str_(5), M(6)}};
       // A List holds bare values with no names, so its entries are tagged values, "Number" and
       // "String". An OptionList holds full options, each with a name and a meta.
       CopyOption listed{I(2), CopyOptionValue{CopyOptionValue::List{L(a, {num, str}), M(7)}}, M(8)};
       // Force carries a kind and a list of columns, not option values, so its JSON has "kind" and
       // "columns" where List has "values".
       CopyOption forced{I(9), CopyOptionValue{CopyOptionValue::Force{ForceOptionKind::NotNull, L(a, {I(10)}), M(11)}},
                         M(12)};
       // The option list is the value of another option, so the same CopyOption type appears at
       // two depths and the serializer has to recurse.
       return to_json(
           CopyOption{I(1), CopyOptionValue{CopyOptionValue::OptionList{L(a, {listed, forced}), M(13)}}, M(14)});
     },
     R"({"name":%1,"value":{"OptionList":{"options":[{"name":%2,"value":{"List":{"values":[{"Number":{"value":#3,"meta":@4}},{"String":{"value":$5,"meta":@6}}],"meta":@7}},"meta":@8},{"name":%9,"value":{"Force":{"kind":"NotNull","columns":[%10],"meta":@11}},"meta":@12}],"meta":@13}},"meta":@14})"},
    {"copy from stdin without options",
     [](Arena& a) {
       // Delimiters and filter are optional and come out as null, while the options list is plain
       // and comes out as []. The parenthesized flag is stored separately, so it does not depend
       // on whether options exist.
       return to_json(CopyStatement{false, CopySource{CopySource::Table{Name(a, {1}), L(a, {I(2)}), M(3)}},
                                    CopyDirection::From, CopyTarget{CopyTarget::Stdin{M(4)}}, std::nullopt, false, {},
                                    std::nullopt, M(5)});
     },
     R"({"binary":false,"source":{"Table":{"table":[%1],"columns":[%2],"meta":@3}},"direction":"From","target":{"Stdin":{"meta":@4}},"delimiters":null,"parenthesized":false,"options":[],"filter":null,"meta":@5})"},
    {"copy of a statement to a program with a filter",
     [](Arena& a) {
       // Fills what the previous row leaves empty: binary, delimiters, options and filter, with
       // the Query source and the To direction. The statement's meta is 10 because the filter
       // IntExpr(8) comes before it.
       return to_json(CopyStatement{true, CopySource{CopySource::Query{B<Statement>(a, shutdown(1)), M(2)}},
                                    CopyDirection::To, CopyTarget{CopyTarget::Program{Str_(3), M(4)}}, Str_(5), true,
                                    L(a, {CopyOption{I(6), std::nullopt, M(7)}}), IntExpr(8), M(10)});
     },
     R"({"binary":true,"source":{"Query":{"query":{"Shutdown":{"meta":@1}},"meta":@2}},"direction":"To","target":{"Program":{"command":$3,"meta":@4}},"delimiters":$5,"parenthesized":true,"options":[{"name":%6,"value":null,"meta":@7}],"filter":)" +
         int_expr(8) + R"(,"meta":@10})"},
    {"copy into writes the target before the source",
     [](Arena&) {
       // The numbers follow the order target, source, meta, so writing the source first would not
       // match the expected text. Stage carries an identifier and External a string.
       return to_json(CopyIntoStatement{CopyIntoTarget{CopyIntoTarget::Stage{I(1), M(2)}},
                                        CopyIntoSource{CopyIntoSource::External{Str_(3), M(4)}}, {}, M(5)});
     },
     R"({"target":{"Stage":{"reference":%1,"meta":@2}},"source":{"External":{"location":$3,"meta":@4}},"options":[],"meta":@5})"},
    {"copy into a table from a statement",
     [](Arena& a) {
       // The empty column list of the target table is written as [], not null as for VACUUM and
       // ANALYZE: here it is a plain list.
       return to_json(CopyIntoStatement{CopyIntoTarget{CopyIntoTarget::Table{Name(a, {1}), {}, M(2)}},
                                        CopyIntoSource{CopyIntoSource::Query{B<Statement>(a, shutdown(3)), M(4)}}, {},
                                        M(5)});
     },
     R"({"target":{"Table":{"table":[%1],"columns":[],"meta":@2}},"source":{"Query":{"query":{"Shutdown":{"meta":@3}},"meta":@4}},"options":[],"meta":@5})"},
    {"explain with parenthesised options",
     [](Arena& a) {
       ExplainOption fmt{ExplainOption::Format{ExplainFormat::Json, M(1)}};
       // ANALYZE without a value keeps its tag and writes "value":null inside it, so the option
       // stays visible in the list.
       ExplainOption an{ExplainOption::Analyze{std::nullopt, M(2)}};
       // Options outside the named alternatives keep both name and value as identifiers, %3 and
       // %4.
       ExplainOption other{ExplainOption::Other{I(3), I(4), M(5)}};
       // The same ExplainKeyword enum that DESCRIBE writes under "keyword" goes under "spelling"
       // here, so the two statements cannot share one expected key.
       return to_json(ExplainStatement{ExplainKeyword::Explain, true, L(a, {fmt, an, other}),
                                       B<Statement>(a, shutdown(6)), M(7)});
     },
     R"({"spelling":"Explain","parenthesized":true,"options":[{"Format":{"format":"Json","meta":@1}},{"Analyze":{"value":null,"meta":@2}},{"Other":{"name":%3,"value":%4,"meta":@5}}],"statement":{"Shutdown":{"meta":@6}},"meta":@7})"},
};

// Unset choices are written in two ways. Enums with an Unspecified member, such as KillTarget and
// CloneSslMode, write the string "Unspecified", while std::optional members write null.
const Case kAdministration[] = {
    {"kill", [](Arena&) { return to_json(KillStatement{KillTarget::Unspecified, IntExpr(1), M(3)}); },
     R"({"target":"Unspecified","id":)" + int_expr(1) + R"(,"meta":@3})"},
    {"flush local options, meta-only variants stay objects",
     [](Arena& a) {
       // Privileges has no data but its meta and must still be written as
       // {"Privileges":{"meta":@1}}, not as a bare string like a plain enum value.
       FlushOption privileges{FlushOption::Privileges{M(1)}};
       FlushOption relay{FlushOption::RelayLogs{std::nullopt, M(2)}};
       return to_json(FlushStatement{BinlogSuppression::Local,
                                     FlushTarget{FlushTarget::Options{L(a, {privileges, relay}), M(3)}}, M(4)});
     },
     R"({"no_write_to_binlog":"Local","target":{"Options":{"options":[{"Privileges":{"meta":@1}},{"RelayLogs":{"channel":null,"meta":@2}}],"meta":@3}},"meta":@4})"},
    {"flush table with read lock",
     [](Arena& a) {
       // Each table name is a list of parts, so a list holding one single-part name comes out as
       // [[%1]]. The absent binlog choice is null, against "Local" in the row above.
       return to_json(FlushStatement{std::nullopt,
                                     FlushTarget{FlushTarget::Tables{TableKeyword::Table, L(a, {Name(a, {1})}),
                                                                     FlushTablesOption::WithReadLock, M(2)}},
                                     M(3)});
     },
     R"({"no_write_to_binlog":null,"target":{"Tables":{"table_keyword":"Table","tables":[[%1]],"lock":"WithReadLock","meta":@2}},"meta":@3})"},
    {"purge to", [](Arena&) { return to_json(PurgeStatement{PurgeTarget{PurgeTarget::To{Str_(1), M(2)}}, M(3)}); },
     R"({"target":{"To":{"log":$1,"meta":@2}},"meta":@3})"},
    {"binlog", [](Arena&) { return to_json(BinlogStatement{Str_(1), M(2)}); }, R"({"event":$1,"meta":@2})"},
    {"install component with set items is the bare enumeration",
     [](Arena& a) {
       // On is a value with only a meta, so it is written as an object, and the scope is present
       // as "Global".
       InstallComponentSetElement on{ComponentVariableScope::Global, Name(a, {2}), AssignmentSpelling::Equals,
                                     InstallComponentSetValue{InstallComponentSetValue::On{M(3)}}, M(4)};
       // Covers the other side of each choice: no scope, a two-part name, the := spelling and an
       // expression value. IntExpr(7) is followed by M(9), then M(10) for the element.
       InstallComponentSetElement ex{std::nullopt, Name(a, {5, 6}), AssignmentSpelling::ColonEquals,
                                     InstallComponentSetValue{InstallComponentSetValue::Expr{IntExpr(7), M(9)}},
                                     M(10)};
       // InstallStatement is the tagged choice itself, so "Component" is the outermost key and no
       // further meta surrounds it; @11 belongs to the component.
       return to_json(InstallStatement{InstallStatement::Component{L(a, {Str_(1)}), L(a, {on, ex}), M(11)}});
     },
     R"({"Component":{"urns":[$1],"set":[{"scope":"Global","name":[%2],"assignment":"Equals","value":{"On":{"meta":@3}},"meta":@4},{"scope":null,"name":[%5,%6],"assignment":"ColonEquals","value":{"Expr":{"expr":)" +
         int_expr(7) + R"(,"meta":@9}},"meta":@10}],"meta":@11}})"},
    {"uninstall plugin",
     [](Arena&) { return to_json(UninstallStatement{UninstallStatement::Plugin{I(1), M(2)}}); },
     R"({"Plugin":{"name":%1,"meta":@2}})"},
    {"clone instance without data directory",
     [](Arena&) {
       // The port is an integer leaf, #4, and the password a string leaf, $5. The missing data
       // directory gives null, while the SSL mode gives "Unspecified".
       return to_json(CloneStatement{CloneStatement::Instance{AccountName{AccountName::Account{I(1), I(2), M(3)}},
                                                              Int(4), Str_(5), std::nullopt,
                                                              CloneSslMode::Unspecified, M(6)}});
     },
     R"({"Instance":{"source":{"Account":{"user":%1,"host":%2,"meta":@3}},"port":#4,"password":$5,"data_directory":null,"ssl":"Unspecified","meta":@6}})"},
    {"clone local",
     [](Arena&) { return to_json(CloneStatement{CloneStatement::Local{CloneDataDirectory{true, Str_(1), M(2)}, M(3)}}); },
     R"({"Local":{"data_directory":{"equals":true,"path":$1,"meta":@2},"meta":@3}})"},
    {"unlock instance", [](Arena&) { return to_json(InstanceLockStatement{false, M(1)}); },
     R"({"acquire":false,"meta":@1})"},
};

const Case kMaintenance[] = {
    {"analyze table with an update histogram",
     [](Arena& a) {
       // The histogram is optional inside the Analyze kind, and the bucket count is optional
       // inside Update, so null can occur at either level; here only the histogram is present.
       TableMaintenanceKind k{TableMaintenanceKind::Analyze{
           std::nullopt, AnalyzeHistogram{AnalyzeHistogram::Update{L(a, {I(1), I(2)}), std::nullopt, M(3)}}, M(4)}};
       // The kind is nested under "kind" while the table keyword and table list stay beside it, so
       // the different maintenance kinds share one statement layout.
       return to_json(TableMaintenanceStatement{k, TableKeyword::Table, L(a, {Name(a, {5})}), M(6)});
     },
     R"({"kind":{"Analyze":{"no_write_to_binlog":null,"histogram":{"Update":{"columns":[%1,%2],"buckets":null,"meta":@3}},"meta":@4}},"table_keyword":"Table","tables":[[%5]],"meta":@6})"},
    {"check options in source order",
     [](Arena& a) {
       // Options are listed as given, Quick before ForUpgrade; sorting them or dropping repeats
       // would lose the source order.
       TableMaintenanceKind k{TableMaintenanceKind::Check{
           L(a, {CheckTableOption::Quick, CheckTableOption::ForUpgrade}), M(1)}};
       return to_json(TableMaintenanceStatement{k, TableKeyword::Tables, L(a, {Name(a, {2})}), M(3)});
     },
     R"({"kind":{"Check":{"options":["Quick","ForUpgrade"],"meta":@1}},"table_keyword":"Tables","tables":[[%2]],"meta":@3})"},
    {"repair and checksum kinds",
     [](Arena& a) {
       TableMaintenanceKind r{TableMaintenanceKind::Repair{BinlogSuppression::NoWriteToBinlog,
                                                          L(a, {RepairOption::UseFrm}), M(1)}};
       // Checksum has one optional option, written as null when absent, whereas Repair holds a
       // list.
       TableMaintenanceKind c{TableMaintenanceKind::Checksum{std::nullopt, M(2)}};
       // The two results are joined with no separator, and the two adjacent raw strings below are
       // joined by the compiler in the same way, so one row covers both kinds.
       return to_json(r) + to_json(c);
     },
     R"({"Repair":{"no_write_to_binlog":"NoWriteToBinlog","options":["UseFrm"],"meta":@1}})"
     R"({"Checksum":{"option":null,"meta":@2}})"},
    {"load index into cache ignoring leaves",
     [](Arena& a) {
       // Absent keys are null, and ignore_leaves is stored per table, so tables in one list can
       // differ in it.
       LoadIndexTable t{Name(a, {1}), std::nullopt, true, M(2)};
       return to_json(LoadIndexStatement{LoadIndexTargets{LoadIndexTargets::Tables{L(a, {t}), M(3)}}, M(4)});
     },
     R"({"targets":{"Tables":{"tables":[{"table":[%1],"keys":null,"ignore_leaves":true,"meta":@2}],"meta":@3}},"meta":@4})"},
    {"load index of a partition with keys",
     [](Arena& a) {
       // In the partition form, keys and ignore_leaves sit directly in the "Partition" object, as
       // there is no list of tables to hold them. The key list has its own object with the keyword
       // used and its own meta.
       LoadIndexTargets t{LoadIndexTargets::Partition{Name(a, {1}), PartitionSelection{PartitionSelection::All{M(2)}},
                                                      CacheIndexKeyList{IndexKeyword::Key, L(a, {I(3)}), M(4)}, false,
                                                      M(5)}};
       // Serializes the targets alone, so the expected text starts at the "Partition" tag with no
       // statement around it.
       return to_json(t);
     },
     R"({"Partition":{"table":[%1],"partition":{"All":{"meta":@2}},"keys":{"keyword":"Key","keys":[%3],"meta":@4},"ignore_leaves":false,"meta":@5}})"},
    {"cache index in the default cache",
     [](Arena& a) {
       // Unlike the LOAD INDEX table entry, this one has no ignore_leaves member, so the two entry
       // types give different JSON for the same table.
       CacheIndexTable t{Name(a, {1}), std::nullopt, M(2)};
       return to_json(CacheIndexStatement{CacheIndexTargets{CacheIndexTargets::Tables{L(a, {t}), M(3)}},
                                          KeyCacheName{KeyCacheName::Default{M(4)}}, M(5)});
     },
     R"({"targets":{"Tables":{"tables":[{"table":[%1],"keys":null,"meta":@2}],"meta":@3}},"cache":{"Default":{"meta":@4}},"meta":@5})"},
    {"cache index of named partitions in a named cache",
     [](Arena& a) {
       // Names lists the chosen partitions and All carries only a meta; both are tagged under
       // "partition". The missing key list is null.
       CacheIndexTargets t{CacheIndexTargets::Partition{
           Name(a, {1}), PartitionSelection{PartitionSelection::Names{L(a, {I(2), I(3)}), M(4)}}, std::nullopt, M(5)}};
       // The cache is a tagged choice too: Named carries an identifier, and Default in the row
       // above only a meta.
       return to_json(CacheIndexStatement{t, KeyCacheName{KeyCacheName::Named{I(6), M(7)}}, M(8)});
     },
     R"({"targets":{"Partition":{"table":[%1],"partition":{"Names":{"names":[%2,%3],"meta":@4}},"keys":null,"meta":@5}},"cache":{"Named":{"name":%6,"meta":@7}},"meta":@8})"},
    {"lock table read local",
     [](Arena& a) {
       // The lock mode is written under the key "kind", and the missing alias as null.
       TableLock t{Name(a, {1}), std::nullopt, TableLockMode::ReadLocal, M(2)};
       // The first argument becomes "plural", a flag passed in separately: false with one table
       // here, not worked out from the length of the list.
       return to_json(LockTablesStatement{false, L(a, {t}), M(3)});
     },
     R"({"plural":false,"tables":[{"name":[%1],"alias":null,"kind":"ReadLocal","meta":@2}],"meta":@3})"},
};

const Case kLoadData[] = {
    {"minimal load data",
     [](Arena& a) {
       // The {} after the table name is the partitions list; the five nullopt values are charset,
       // rows_identified_by, fields, lines and ignore_rows; the last two {} are columns and set.
       // Lists give [] and the rest null. As exchanged absent values look alike, the XML row below
       // is what ties most of these positions to their keys.
       return to_json(LoadDataStatement{LoadFormat::Data, std::nullopt, false, Str_(1), std::nullopt, Name(a, {2}), {},
                                        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, {},
                                        M(3)});
     },
     R"({"format":"Data","concurrency":null,"local":false,"file":$1,"on_duplicate":null,"table":[%2],"partitions":[],"charset":null,"rows_identified_by":null,"fields":null,"lines":null,"ignore_rows":null,"columns":[],"set":[],"meta":@3})"},
    {"load xml with every clause",
     [](Arena& a) {
       // The FIELDS or COLUMNS word is kept under "spelling". Enclosed-by is an object because it
       // also stores the OPTIONALLY flag; terminated-by is a plain string and escaped-by is left
       // absent.
       LoadDataFields fields{FieldsKeyword::Columns, Str_(8), LoadDataEnclosed{true, Str_(9), M(10)}, std::nullopt,
                             M(11)};
       // The first value is starting_by and the second terminated_by. Only the first is set, so
       // exchanging them would move $12 to the wrong key.
       LoadDataLines lines{Str_(12), std::nullopt, M(13)};
       LoadDataIgnoreRows ignore{Int(14), IgnoreRowsUnit::Rows, M(15)};
       // A column and a user variable both hold just an identifier and a meta, so the tag is the
       // only thing that tells them apart in the "columns" list.
       LoadDataFieldOrVar c{LoadDataFieldOrVar::Column{I(16), M(17)}};
       LoadDataFieldOrVar v{LoadDataFieldOrVar::Variable{I(18), M(19)}};
       // IntExpr(21) is followed by 23 for the value's meta and 24 for the assignment's. The
       // target is a name, hence the list [%20].
       UpdateAssignment set{UpdateAssignment::Single{Name(a, {20}), UpdateValue{UpdateValue::Expr{IntExpr(21), M(23)}},
                                                     M(24)}};
       // Numbers 6 and 7 are not used; they only have to differ, not run without gaps. The
       // expected text is several adjacent raw strings, which the compiler joins before the +
       // operators apply.
       return to_json(LoadDataStatement{LoadFormat::Xml, LoadPriority::LowPriority, true, Str_(1),
                                        DuplicateHandling::Replace, Name(a, {2}), L(a, {I(3)}), I(4), Str_(5), fields,
                                        lines, ignore, L(a, {c, v}), L(a, {set}), M(25)});
     },
     R"({"format":"Xml","concurrency":"LowPriority","local":true,"file":$1,"on_duplicate":"Replace","table":[%2],"partitions":[%3],"charset":%4,"rows_identified_by":$5,)"
     R"("fields":{"spelling":"Columns","terminated_by":$8,"enclosed_by":{"optionally":true,"value":$9,"meta":@10},"escaped_by":null,"meta":@11},)"
     R"("lines":{"starting_by":$12,"terminated_by":null,"meta":@13},"ignore_rows":{"count":#14,"unit":"Rows","meta":@15},)"
     R"("columns":[{"Column":{"name":%16,"meta":@17}},{"Variable":{"name":%18,"meta":@19}}],)"
     R"("set":[{"Single":{"target":[%20],"value":{"Expr":{"expr":)" +
         int_expr(21) + R"(,"meta":@23}},"meta":@24}}],"meta":@25})"},
};

// Each test passes a whole table, so a new case belongs in the matching array; a new array needs
// its own run_cases call.
TEST(TypesBUtilityJson, PreparedStatementsCallDoUse) { run_cases(kPreparedAndCall); }
TEST(TypesBUtilityJson, DescribeAndDataMovement) {
  run_cases(kDescribeAndDataMovement);
}
TEST(TypesBUtilityJson, CopyExplainAndOptionValues) { run_cases(kCopyExplain); }
TEST(TypesBUtilityJson, ServerAdministration) { run_cases(kAdministration); }
TEST(TypesBUtilityJson, TableMaintenanceAndLocks) { run_cases(kMaintenance); }
TEST(TypesBUtilityJson, LoadData) { run_cases(kLoadData); }

}  // namespace
}  // namespace korvel::types_b_test
