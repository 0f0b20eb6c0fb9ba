// JSON of routines, events and triggers, object references, databases,
// extensions, servers, secrets, virtual tables, comments, tablespaces,
// resource groups, spatial reference systems and ALTER INSTANCE.
#include <gtest/gtest.h>

#include "tree/types/payload_notation.h"

namespace korvel::types_b_test {
namespace {

// Builds syntax nodes by hand and pins the exact JSON that to_json writes for them. Each Case
// pairs a label with a lambda that returns the JSON and with the text expected, and the TESTs at
// the end hand one array each to run_cases. Expected text is shorthand: %1 answers I(1), $4
// answers Str_(4), #5 answers Int(5) and @2 answers M(2), while bigint and int_expr supply the
// longer pieces. The numbers tie a field to its place in the text, so a swapped or dropped child
// shows up. shutdown gives a minimal statement wherever a body or element is needed.
Statement shutdown(uint32_t n) { return Statement{Statement::Shutdown{M(n)}}; }

// Expected strings that use bigint or int_expr are joined when the array is initialised, before
// the lambdas run. Adjacent raw literals merge at compile time, so a line break between two of
// them adds nothing to the text.
const Case kRoutines[] = {
    {"signatures: no list is null, an empty list is []",
     [](Arena& a) {
       // The {} leaves the OptList unset, which prints as "arg_types":null.
       RoutineSignature bare{Name(a, {1}), {}, M(2)};
       // The OptList is set but holds an empty List, so it prints []. Writing plain {} here would
       // turn this into the null case and lose the difference between a name without a list and a
       // name with an empty one.
       RoutineSignature empty{Name(a, {3}), OptList<DataType>(List<DataType>{}), M(4)};
       RoutineSignature typed{Name(a, {5}), OptList<DataType>(L(a, {BigInt(6)})), M(7)};
       return to_json(L(a, {bare, empty, typed}));
     },
     R"([{"name":[%1],"arg_types":null,"meta":@2},{"name":[%3],"arg_types":[],"meta":@4},{"name":[%5],"arg_types":[)" +
         bigint(6) + R"(],"meta":@7}])"},
    {"parameters: bare type and inout with default",
     [](Arena& a) {
       // Two empty optionals and a null box all print as null. The keys stay in the object, so
       // absence is visible in the text.
       FunctionParam bare{std::nullopt, std::nullopt, BigInt(1), nullptr, M(2)};
       // The default is a node with its own spelling and meta, not a bare expression. IntExpr(5)
       // is followed by M(7) because the expression takes up 5 and 6; later cases that use IntExpr
       // skip a number in the same way.
       FunctionParam full{ParamMode::InOut, I(3), BigInt(4),
                          OptBox<FunctionParamDefault>(
                              B<FunctionParamDefault>(a, ParamDefaultSpelling::Equals, IntExpr(5), M(7))),
                          M(8)};
       return to_json(L(a, {bare, full}));
     },
     R"([{"mode":null,"name":null,"data_type":)" + bigint(1) + R"(,"default":null,"meta":@2},)"
     R"({"mode":"InOut","name":%3,"data_type":)" + bigint(4) + R"(,"default":{"spelling":"Equals","value":)" +
         int_expr(5) + R"(,"meta":@7},"meta":@8}])"},
    {"every routine characteristic",
     [](Arena& a) {
       // Every element is wrapped in FunctionOption because a braced list needs one element type.
       // The bool of Deterministic is printed under the key "not", so true here stands for the
       // negated form.
       return to_json(L(
           a, {FunctionOption{FunctionOption::Language{LanguageName{LanguageName::String{Str_(1), M(2)}}, M(3)}},
               FunctionOption{FunctionOption::As{FunctionBody{FunctionBody::Definition{Str_(4), M(5)}}, M(6)}},
               FunctionOption{FunctionOption::NullBehavior{NullInputBehavior::ReturnsNullOnNull, M(7)}},
               FunctionOption{FunctionOption::Deterministic{true, M(8)}},
               FunctionOption{FunctionOption::DataAccess{SqlDataAccess::ReadsSqlData, M(9)}},
               FunctionOption{FunctionOption::SqlSecurity{SqlSecurity::Definer, M(10)}},
               FunctionOption{FunctionOption::Comment{Str_(11), M(12)}}}));
     },
     R"([{"Language":{"name":{"String":{"value":$1,"meta":@2}},"meta":@3}},{"As":{"body":{"Definition":{"definition":$4,"meta":@5}},"meta":@6}},)"
     R"({"NullBehavior":{"behavior":"ReturnsNullOnNull","meta":@7}},{"Deterministic":{"not":true,"meta":@8}},)"
     R"({"DataAccess":{"access":"ReadsSqlData","meta":@9}},{"SqlSecurity":{"context":"Definer","meta":@10}},{"Comment":{"comment":$11,"meta":@12}}])"},
    {"create function without returns or body",
     [](Arena& a) {
       // The empty lists are written with their types because a bare {} cannot be deduced as an
       // argument of a forwarding template; the aggregate initialisation in the next case can use
       // {}. With no returns and no body, both keys print null, while params and options print [].
       auto f = B<CreateFunction>(a, true, nullptr, false, Name(a, {1}), List<FunctionParam>{}, std::nullopt,
                                  List<FunctionOption>{}, nullptr, M(2));
       // The wrapper holds the boxed node under "create" and adds a meta of its own, hence @2
       // inside and @3 outside.
       return to_json(Statement{Statement::CreateFunction{f, M(3)}});
     },
     R"({"CreateFunction":{"create":{"or_replace":true,"definer":null,"if_not_exists":false,"name":[%1],"params":[],"returns":null,"options":[],"body":null,"meta":@2},"meta":@3}})"},
    {"create function with definer, returns and a return body",
     [](Arena& a) {
       // Numbers run in field order: definer 1 to 3, name 4, return type 5, expression 6 and 7,
       // body meta 8, node meta 9. The fields are positional, so the false and the true are
       // or_replace and if_not_exists, with the definer between them.
       return to_json(CreateFunction{
           false, OptBox<Definer>(B<Definer>(a, Definer::Account{I(1), I(2), M(3)})), true, Name(a, {4}), {},
           BigInt(5), {},
           OptBox<FunctionBody>(B<FunctionBody>(a, FunctionBody::Return{B<Expr>(a, IntExpr(6)), M(8)})), M(9)});
     },
     R"({"or_replace":false,"definer":{"Account":{"user":%1,"host":%2,"meta":@3}},"if_not_exists":true,"name":[%4],"params":[],"returns":)" +
         bigint(5) + R"(,"options":[],"body":{"Return":{"expr":)" + int_expr(6) + R"(,"meta":@8}},"meta":@9})"},
    {"create procedure with a block body and alter routine",
     [](Arena& a) {
       // The body is a whole boxed statement, so it prints with its own "Shutdown" tag. A
       // CreateFunction body is a FunctionBody instead.
       CreateProcedure p{nullptr, false, Name(a, {1}), {}, {}, B<Statement>(a, shutdown(2)), M(3)};
       // Covers the false side of the "not" flag, which is printed and not left out.
       AlterRoutine r{AlterRoutineKind::Procedure, Name(a, {4}),
                      L(a, {FunctionOption{FunctionOption::Deterministic{false, M(5)}}}), M(6)};
       // Two objects are joined with no separator, so the expected text is two JSON values back to
       // back and not one valid document. Other cases that add to_json results do the same.
       return to_json(p) + to_json(r);
     },
     R"({"definer":null,"if_not_exists":false,"name":[%1],"params":[],"characteristics":[],"body":{"Shutdown":{"meta":@2}},"meta":@3})"
     R"({"kind":"Procedure","name":[%4],"characteristics":[{"Deterministic":{"not":false,"meta":@5}}],"meta":@6})"},
    {"create macro: scalar with a default param",
     [](Arena& a) {
       // A parameter without a default keeps a "default":null key.
       MacroParam p1{I(2), std::nullopt, M(3)};
       MacroParam p2{I(4), IntExpr(5), M(7)};
       // The optional temporary keyword prints null when absent, while the macro spelling is a
       // plain enum and has a value in both macro cases.
       return to_json(CreateMacro{false, std::nullopt, MacroSpelling::Function, false, Name(a, {1}), L(a, {p1, p2}),
                                  MacroBody{MacroBody::Scalar{B<Expr>(a, IntExpr(8)), M(10)}}, M(11)});
     },
     R"({"or_replace":false,"temporary":null,"spelling":"Function","if_not_exists":false,"name":[%1],"params":[{"name":%2,"default":null,"meta":@3},{"name":%4,"default":)" +
         int_expr(5) + R"(,"meta":@7}],"body":{"Scalar":{"expr":)" + int_expr(8) + R"(,"meta":@10}},"meta":@11})"},
    {"temp table macro",
     [](Arena& a) {
       // The query takes 2, 3 and 4, which is why the Table body continues at M(5).
       auto q = values_query(a, 2);
       // The query's own JSON is appended after a "|", while the expected text has <Q> in its
       // place and no tail. Both parts belong together: the tail supplies the text that <Q> stands
       // for, so the long query JSON need not be written out.
       return to_json(CreateMacro{false, TemporarySpelling::Temp, MacroSpelling::Macro, false, Name(a, {1}), {},
                                  MacroBody{MacroBody::Table{q, M(5)}}, M(6)}) +
              "|" + to_json(*q);
     },
     R"({"or_replace":false,"temporary":"Temp","spelling":"Macro","if_not_exists":false,"name":[%1],"params":[],"body":{"Table":{"query":<Q>,"meta":@5}},"meta":@6})"},
    {"extension versions and current-user definer",
     [](Arena& a) {
       // Covers alternatives that other cases do not reach: they use the String form of
       // ExtensionVersion and the Account form of Definer.
       return to_json(ExtensionVersion{ExtensionVersion::Word{I(1), M(2)}}) +
              to_json(Definer{Definer::CurrentUser{false, M(3)}});
     },
     R"({"Word":{"word":%1,"meta":@2}}{"CurrentUser":{"parens":false,"meta":@3}})"},
};

const Case kEventsAndTriggers[] = {
    {"create event every with starts, enabled",
     [](Arena& a) {
       // Every takes value, unit, starts and ends in that order. The value uses 2 and 3, starts
       // uses 4 and 5, and the null box in fourth place becomes "ends":null, so the meta is 6.
       EventSchedule every{EventSchedule::Every{B<Expr>(a, IntExpr(2)), DateTimeField::Day,
                                                OptBox<Expr>(B<Expr>(a, IntExpr(4))), nullptr, M(6)}};
       // EventStatus::Enable has no fields, not even a meta, so it prints as the bare string
       // "Enable" and not as an object.
       return to_json(CreateEvent{nullptr, false, Name(a, {1}), every, std::nullopt,
                                  EventStatus{EventStatus::Enable{}}, std::nullopt, B<Statement>(a, shutdown(7)),
                                  M(8)});
     },
     R"({"definer":null,"if_not_exists":false,"name":[%1],"schedule":{"Every":{"value":)" + int_expr(2) +
         R"(,"unit":"Day","starts":)" + int_expr(4) +
         R"(,"ends":null,"meta":@6}},"on_completion":null,"status":"Enable","comment":null,"body":{"Shutdown":{"meta":@7}},"meta":@8})"},
    {"alter event with only rename",
     [](Arena& a) {
       // Fields are positional: the second Name sits in fifth place and must come out under
       // rename_to. The six other clauses print null, which tells "not mentioned" apart from a
       // changed value.
       return to_json(AlterEvent{nullptr, Name(a, {1}), std::nullopt, std::nullopt, Name(a, {2}), std::nullopt,
                                 std::nullopt, nullptr, M(3)});
     },
     R"({"definer":null,"name":[%1],"schedule":null,"on_completion":null,"rename_to":[%2],"status":null,"comment":null,"body":null,"meta":@3})"},
    {"event status forms and completion",
     [](Arena& a) {
       // Shows three shapes side by side: an alternative without fields is a string, one holding a
       // bare enum is {"DisableOnReplica":"Slave"}, and one with named fields is a nested object.
       // A plain enum such as EventCompletion is a quoted name.
       return to_json(L(a, {EventStatus{EventStatus::Disable{}},
                            EventStatus{EventStatus::DisableOnReplica{ReplicaSpelling::Slave}}})) +
              to_json(EventCompletion::NotPreserve) +
              to_json(EventSchedule{EventSchedule::At{B<Expr>(a, IntExpr(1)), M(3)}});
     },
     R"(["Disable",{"DisableOnReplica":"Slave"}]"NotPreserve"{"At":{"at":)" + int_expr(1) + R"(,"meta":@3}})"},
    {"trigger with no timing and update of columns",
     [](Arena& a) {
       // The body is a list of statements, so even one statement prints inside [ ]. The missing
       // timing prints null, and the Update event carries its columns 2 and 3 before its meta 4.
       return to_json(CreateTrigger{TemporarySpelling::Temp, false, Name(a, {1}), std::nullopt,
                                    TriggerEvent{TriggerEvent::Update{L(a, {I(2), I(3)}), M(4)}}, Name(a, {5}), true,
                                    std::nullopt, L(a, {shutdown(6)}), M(7)});
     },
     R"({"temporary":"Temp","if_not_exists":false,"name":[%1],"timing":null,"event":{"Update":{"columns":[%2,%3],"meta":@4}},"table":[%5],"for_each_row":true,"when":null,"body":[{"Shutdown":{"meta":@6}}],"meta":@7})"},
    {"stored trigger with ordering",
     [](Arena& a) {
       // The body is one boxed statement here, not a list. Insert has a meta and nothing else,
       // which is enough to make it an object, {"Insert":{"meta":@2}}, unlike the bare string of
       // EventStatus::Enable.
       return to_json(CreateStoredTrigger{nullptr, false, Name(a, {1}), TriggerTiming::InsteadOf,
                                          TriggerEvent{TriggerEvent::Insert{M(2)}}, Name(a, {3}),
                                          TriggerOrder{TriggerOrder::Precedes{I(4), M(5)}},
                                          B<Statement>(a, shutdown(6)), M(7)});
     },
     R"({"definer":null,"if_not_exists":false,"name":[%1],"timing":"InsteadOf","event":{"Insert":{"meta":@2}},"table":[%3],"ordering":{"Precedes":{"anchor":%4,"meta":@5}},"body":{"Shutdown":{"meta":@6}},"meta":@7})"},
};

const Case kObjectReferences[] = {
    {"every kind of object reference",
     [](Arena& a) {
       // Both argument forms are built first so that the two Aggregate entries below differ in
       // args and meta alone.
       AggregateArgs star{AggregateArgs::Star{M(3)}};
       // The {} in second place is an unset order_by and prints null, so it can be told apart from
       // a clause that is there but empty.
       AggregateArgs types{AggregateArgs::Types{L(a, {BigInt(6)}), {}, M(7)}};
       // Name 4 is used twice on purpose of comparison: the entries print the same name with
       // different args, and metas 5 and 8 keep them apart. The empty ObjectName prints
       // "schema":[], the operator number 900 is written as it stands with no marker, and a
       // missing left operand is null. The bools of OperatorClass and Type come out as "family"
       // and "domain".
       return to_json(L(
           a, {ObjectReference{ObjectReference::Named{NamedObjectKind::TextSearchParser, Name(a, {1}), M(2)}},
               ObjectReference{ObjectReference::Aggregate{Name(a, {4}), star, M(5)}},
               ObjectReference{ObjectReference::Aggregate{Name(a, {4}), types, M(8)}},
               ObjectReference{ObjectReference::Operator{
                   ObjectName{}, 900, OperatorArgs{std::nullopt, BigInt(9), M(10)}, M(11)}},
               ObjectReference{ObjectReference::OperatorClass{true, Name(a, {12}), I(13), M(14)}},
               ObjectReference{ObjectReference::Cast{BigInt(15), BigInt(16), M(17)}},
               ObjectReference{ObjectReference::Type{true, BigInt(18), M(19)}},
               ObjectReference{ObjectReference::Trigger{I(20), Name(a, {21}), M(22)}},
               ObjectReference{ObjectReference::Routine{RoutineKind::Routine, RoutineSignature{Name(a, {23}), {}, M(24)},
                                                        M(25)}}}));
     },
     R"([{"Named":{"kind":"TextSearchParser","name":[%1],"meta":@2}},{"Aggregate":{"name":[%4],"args":{"Star":{"meta":@3}},"meta":@5}},)"
     R"({"Aggregate":{"name":[%4],"args":{"Types":{"direct":[)" + bigint(6) +
         R"(],"order_by":null,"meta":@7}},"meta":@8}},{"Operator":{"schema":[],"op":900,"args":{"left":null,"right":)" +
         bigint(9) + R"(,"meta":@10},"meta":@11}},{"OperatorClass":{"family":true,"name":[%12],"access_method":%13,"meta":@14}},)"
         R"({"Cast":{"from":)" + bigint(15) + R"(,"to":)" + bigint(16) + R"(,"meta":@17}},{"Type":{"domain":true,"name":)" +
         bigint(18) + R"(,"meta":@19}},{"Trigger":{"name":%20,"table":[%21],"meta":@22}},)"
         R"({"Routine":{"kind":"Routine","signature":{"name":[%23],"arg_types":null,"meta":@24},"meta":@25}}])"},
};

const Case kSchemasAndServers[] = {
    {"create schema without a name",
     [](Arena& a) { return to_json(CreateSchema{true, std::nullopt, I(1), L(a, {shutdown(2)}), M(3)}); },
     R"({"if_not_exists":true,"name":null,"authorization":%1,"elements":[{"Shutdown":{"meta":@2}}],"meta":@3})"},
    {"drop schema through the statement wrapper",
     [](Arena& a) {
       // One node type serves both keywords, and the keyword used survives as "spelling":"Schema".
       auto d = B<DropDatabase>(a, DatabaseKeyword::Schema, true, I(1), M(2));
       return to_json(Statement{Statement::DropDatabase{d, M(3)}});
     },
     R"({"DropDatabase":{"drop":{"spelling":"Schema","if_exists":true,"name":%1,"meta":@2},"meta":@3}})"},
    {"create database and alter database set alias",
     [](Arena& a) {
       // CreateDatabase takes a Name and prints [%1], whereas AlterDatabase takes a single
       // identifier and prints %3. The action has its own meta 5 inside the node's meta 6.
       return to_json(CreateDatabase{false, Name(a, {1}), M(2)}) +
              to_json(AlterDatabase{false, I(3), AlterDatabaseAction{AlterDatabaseAction::SetAlias{I(4), M(5)}}, M(6)});
     },
     R"({"if_not_exists":false,"name":[%1],"meta":@2}{"if_exists":false,"name":%3,"action":{"SetAlias":{"new_name":%4,"meta":@5}},"meta":@6})"},
    {"alter database options",
     [](Arena& a) {
       // The first bool is default and the second is equals, with the keyword spelling between
       // them. Both are true here, so this entry alone would not reveal a swap.
       AlterDatabaseOption cs{
           AlterDatabaseOption::CharacterSet{true, DatabaseCharsetSpelling::Charset, true, I(1), M(2)}};
       AlterDatabaseOption co{AlterDatabaseOption::Collate{false, false, I(3), M(4)}};
       // Default is true and equals is false, so exchanging the two flags would change the text.
       AlterDatabaseOption en{AlterDatabaseOption::Encryption{true, false, Str_(5), M(6)}};
       // ReadOnly has one bool, and it is equals; there is no default key for this option.
       AlterDatabaseOption ro{AlterDatabaseOption::ReadOnly{true, ReadOnlyValue::On, M(7)}};
       // The database name may be absent and prints null. Options keep the order of the list.
       return to_json(AlterDatabaseOptions{DatabaseKeyword::Database, std::nullopt, L(a, {cs, co, en, ro}), M(8)});
     },
     R"({"spelling":"Database","name":null,"options":[{"CharacterSet":{"default":true,"keyword":"Charset","equals":true,"charset":%1,"meta":@2}},)"
     R"({"Collate":{"default":false,"equals":false,"collation":%3,"meta":@4}},{"Encryption":{"default":true,"equals":false,"value":$5,"meta":@6}},)"
     R"({"ReadOnly":{"equals":true,"value":"On","meta":@7}}],"meta":@8})"},
    {"create extension with options in source order",
     [](Arena& a) {
       CreateExtensionOption s{CreateExtensionOption::Schema{I(2), M(3)}};
       // Two levels of meta: 5 belongs to the version value and 6 to the option around it.
       CreateExtensionOption v{
           CreateExtensionOption::Version{ExtensionVersion{ExtensionVersion::String{Str_(4), M(5)}}, M(6)}};
       CreateExtensionOption c{CreateExtensionOption::Cascade{M(7)}};
       // The list order s, v, c is the order of the output, so options are neither sorted nor
       // grouped by kind. The bool after the name is the "with" flag, recorded apart from the
       // options.
       return to_json(CreateExtension{true, I(1), true, L(a, {s, v, c}), M(8)});
     },
     R"({"if_not_exists":true,"name":%1,"with":true,"options":[{"Schema":{"name":%2,"meta":@3}},{"Version":{"version":{"String":{"value":$4,"meta":@5}},"meta":@6}},{"Cascade":{"meta":@7}}],"meta":@8})"},
    {"alter extension update and drop member",
     [](Arena& a) {
       // An update without a target version keeps "version":null.
       AlterExtension up{I(1), AlterExtensionAction{AlterExtensionAction::Update{std::nullopt, M(2)}}, M(3)};
       // Adding and dropping a member share one Change action, and the leading false prints as
       // "add":false. The member is a full ObjectReference, so its JSON nests four metas:
       // signature 7, reference 8, action 9, node 10.
       AlterExtension drop{
           I(4),
           AlterExtensionAction{AlterExtensionAction::Change{
               false,
               ObjectReference{ObjectReference::Routine{
                   RoutineKind::Function, RoutineSignature{Name(a, {5}), OptList<DataType>(L(a, {BigInt(6)})), M(7)},
                   M(8)}},
               M(9)}},
           M(10)};
       return to_json(up) + to_json(drop);
     },
     R"({"name":%1,"action":{"Update":{"version":null,"meta":@2}},"meta":@3})"
     R"({"name":%4,"action":{"Change":{"add":false,"member":{"Routine":{"kind":"Function","signature":{"name":[%5],"arg_types":[)" +
         bigint(6) + R"(],"meta":@7},"meta":@8}},"meta":@9}},"meta":@10})"},
    {"servers",
     [](Arena& a) {
       // The same value field takes a string literal here and an integer literal on the next line,
       // which print as $3 and #5.
       ServerOption host{ServerOptionKind::Host, Str_(3), M(4)};
       ServerOption port{ServerOptionKind::Port, Int(5), M(6)};
       // AlterServer's options are a plain list, so {} gives [] and not null.
       return to_json(CreateServer{I(1), I(2), L(a, {host, port}), M(7)}) +
              to_json(AlterServer{I(8), {}, M(9)}) + to_json(DropServer{true, I(10), M(11)});
     },
     R"({"name":%1,"wrapper":%2,"options":[{"kind":"Host","value":$3,"meta":@4},{"kind":"Port","value":#5,"meta":@6}],"meta":@7})"
     R"({"name":%8,"options":[],"meta":@9}{"if_exists":true,"name":%10,"meta":@11})"},
    {"secrets",
     [](Arena& a) {
       // Creation stores persistence as a bool, while dropping stores an enum whose Default value
       // covers a statement that names none. The two drops also contrast an absent storage, null,
       // with a named one, %10.
       return to_json(CreateSecret{true, Name(a, {1}), L(a, {SecretOption{I(2), IntExpr(3), M(5)}}), M(6)}) +
              to_json(DropSecretStmt{SecretPersistence::Default, false, I(7), std::nullopt, M(8)}) +
              to_json(DropSecretStmt{SecretPersistence::Temporary, true, I(9), I(10), M(11)});
     },
     R"({"persistent":true,"name":[%1],"options":[{"name":%2,"value":)" + int_expr(3) + R"(,"meta":@5}],"meta":@6})"
     R"({"persistence":"Default","if_exists":false,"name":%7,"storage":null,"meta":@8})"
     R"({"persistence":"Temporary","if_exists":true,"name":%9,"storage":%10,"meta":@11})"},
    {"virtual tables: absent args are null",
     [](Arena& a) {
       // Here {} is an unset OptList and prints "args":null. Compare AlterServer, where {} is an
       // empty list: the field's type decides which of the two appears. The module arguments 901
       // and 17 are printed as plain numbers under "text".
       return to_json(CreateVirtualTable{false, Name(a, {1}), I(2), {}, M(3)}) +
              to_json(CreateVirtualTable{true, Name(a, {4}), I(5),
                                         OptList<ModuleArg>(L(a, {ModuleArg{901, M(6)}, ModuleArg{17, M(7)}})), M(8)});
     },
     R"({"if_not_exists":false,"name":[%1],"module":%2,"args":null,"meta":@3})"
     R"({"if_not_exists":true,"name":[%4],"module":%5,"args":[{"text":901,"meta":@6},{"text":17,"meta":@7}],"meta":@8})"},
    {"comment on: unit targets and the meta-less procedure target",
     [](Arena& a) {
       // Table has no fields, so the target is the string "Table". The absent comment text prints
       // null.
       CommentOnStatement t{CommentTarget{CommentTarget::Table{}}, Name(a, {1}), std::nullopt, M(2)};
       // Procedure holds its argument types and no meta, so its object closes right after the
       // list: ]}.
       CommentOnStatement p{CommentTarget{CommentTarget::Procedure{OptList<DataType>(L(a, {BigInt(3)}))}},
                            Name(a, {4}), Str_(5), M(6)};
       // The last value checks that a Procedure target without an argument list still prints as an
       // object, with "arg_types":null.
       return to_json(t) + to_json(p) + to_json(CommentTarget{CommentTarget::Procedure{}});
     },
     R"({"target":"Table","name":[%1],"comment":null,"meta":@2})"
     R"({"target":{"Procedure":{"arg_types":[)" + bigint(3) + R"(]}},"name":[%4],"comment":$5,"meta":@6})"
     R"({"Procedure":{"arg_types":null}})"},
    {"alter object depends on extension",
     [](Arena& a) {
       // The bool prints as "no":true and comes after the object in both the node and the text.
       return to_json(AlterObjectDepends{
           ObjectReference{ObjectReference::Named{NamedObjectKind::MaterializedView, Name(a, {1}), M(2)}}, true, I(3),
           M(4)});
     },
     R"({"object":{"Named":{"kind":"MaterializedView","name":[%1],"meta":@2}},"no":true,"extension":%3,"meta":@4})"},
};

// Cases that build neither lists nor boxes leave the Arena parameter unnamed, but the lambda must
// still accept it to fit Case.
const Case kStorageAndInstance[] = {
    {"bare create tablespace",
     [](Arena&) { return to_json(CreateTablespace{false, I(1), std::nullopt, std::nullopt, {}, M(2)}); },
     R"({"undo":false,"name":%1,"datafile":null,"use_logfile_group":null,"options":[],"meta":@2})"},
    {"tablespace options",
     [](Arena& a) {
       // The two Size entries share one alternative and differ by kind. The first has a unit and
       // equals; the second has neither, giving "unit":null and "equals":false. The literal has
       // its own meta inside the option's, so the pairs are 1 and 2, then 3 and 4.
       return to_json(L(a, {TablespaceOption{TablespaceOption::Size{TablespaceSizeOption::InitialSize, true,
                                                                    SizeLiteral{SizeUnit::Mega, M(1)}, M(2)}},
                            TablespaceOption{TablespaceOption::Size{TablespaceSizeOption::MaxSize, false,
                                                                    SizeLiteral{std::nullopt, M(3)}, M(4)}},
                            TablespaceOption{TablespaceOption::Engine{true, false, I(5), M(6)}},
                            TablespaceOption{TablespaceOption::Wait{true, M(7)}},
                            TablespaceOption{TablespaceOption::Comment{true, Str_(8), M(9)}},
                            TablespaceOption{TablespaceOption::Nodegroup{false, Int(10), M(11)}}}));
     },
     R"([{"Size":{"kind":"InitialSize","equals":true,"size":{"unit":"Mega","meta":@1},"meta":@2}},)"
     R"({"Size":{"kind":"MaxSize","equals":false,"size":{"unit":null,"meta":@3},"meta":@4}},)"
     R"({"Engine":{"storage":true,"equals":false,"name":%5,"meta":@6}},{"Wait":{"negated":true,"meta":@7}},)"
     R"({"Comment":{"equals":true,"value":$8,"meta":@9}},{"Nodegroup":{"equals":false,"value":#10,"meta":@11}}])"},
    {"alter tablespace rename and set inactive",
     [](Arena&) {
       // The second value is an action on its own, without a surrounding AlterTablespace, so it
       // starts directly at its "SetState" tag.
       return to_json(AlterTablespace{I(1), AlterTablespaceAction{AlterTablespaceAction::Rename{I(2), M(3)}}, M(4)}) +
              to_json(AlterTablespaceAction{AlterTablespaceAction::SetState{TablespaceState::Inactive, {}, M(5)}});
     },
     R"({"name":%1,"action":{"Rename":{"new_name":%2,"meta":@3}},"meta":@4}{"SetState":{"state":"Inactive","options":[],"meta":@5}})"},
    {"logfile groups and drop tablespace",
     [](Arena&) {
       // The leading bool of DropTablespace is "undo". The empty option lists of all three nodes
       // print [].
       return to_json(CreateLogfileGroup{I(1), Str_(2), {}, M(3)}) + to_json(DropLogfileGroup{I(4), {}, M(5)}) +
              to_json(DropTablespace{true, I(6), {}, M(7)});
     },
     R"({"name":%1,"undofile":$2,"options":[],"meta":@3}{"name":%4,"options":[],"meta":@5}{"undo":true,"name":%6,"options":[],"meta":@7})"},
    {"resource groups",
     [](Arena& a) {
       // The three optional clauses are left out and print null, and the group type remains a
       // plain value with its own equals flag.
       CreateResourceGroup c{I(1), true, ResourceGroupType::User, std::nullopt, std::nullopt, std::nullopt, M(2)};
       // A range has a start and an optional end: 3 to 4 prints both bounds, while the single
       // number 6 prints "end":null and not a repeated 6.
       ResourceGroupVcpu vcpu{true, L(a, {VcpuRange{Int(3), Int(4), M(5)}, VcpuRange{Int(6), std::nullopt, M(7)}}),
                              M(8)};
       // The sign is kept apart from the number: "negative":true next to #10, so the integer
       // literal itself stays unsigned in the text.
       AlterResourceGroup al{I(9), vcpu, ResourceGroupThreadPriority{false, true, Int(10), M(11)},
                             ResourceGroupState::Disable, true, M(12)};
       return to_json(c) + to_json(al) + to_json(DropResourceGroup{I(13), false, M(14)});
     },
     R"({"name":%1,"type_equals":true,"group_type":"User","vcpu":null,"thread_priority":null,"state":null,"meta":@2})"
     R"({"name":%9,"vcpu":{"equals":true,"ranges":[{"start":#3,"end":#4,"meta":@5},{"start":#6,"end":null,"meta":@7}],"meta":@8},)"
     R"("thread_priority":{"equals":false,"negative":true,"value":#10,"meta":@11},"state":"Disable","force":true,"meta":@12})"
     R"({"name":%13,"force":false,"meta":@14})"},
    {"spatial reference systems",
     [](Arena& a) {
       // An attribute with one value, to contrast with Organization below, which carries a string
       // and an integer identifier in one object.
       SrsAttribute name{SrsAttribute::Name{Str_(2), M(3)}};
       SrsAttribute org{SrsAttribute::Organization{Str_(4), Int(5), M(6)}};
       // The or_replace and if_not_exists flags have different values, so a swap between them
       // would be caught. The srid is an integer literal and prints as #1.
       return to_json(CreateSpatialReferenceSystem{false, true, Int(1), L(a, {name, org}), M(7)}) +
              to_json(DropSpatialReferenceSystem{true, Int(8), M(9)});
     },
     R"({"or_replace":false,"if_not_exists":true,"srid":#1,"attributes":[{"Name":{"value":$2,"meta":@3}},{"Organization":{"organization":$4,"identifier":#5,"meta":@6}}],"meta":@7})"
     R"({"if_exists":true,"srid":#8,"meta":@9})"},
    {"alter instance through the statement wrapper",
     [](Arena& a) {
       // The action has a meta and no other field. Together with the boxed node and the statement
       // wrapper this gives three nested metas, 1, 2 and 3.
       auto rot = B<AlterInstance>(a, AlterInstanceAction{AlterInstanceAction::RotateInnodbMasterKey{M(1)}}, M(2));
       // The bool after the absent channel prints as "no_rollback_on_error".
       return to_json(Statement{Statement::AlterInstance{rot, M(3)}}) +
              to_json(AlterInstanceAction{AlterInstanceAction::ReloadTls{std::nullopt, true, M(4)}});
     },
     R"({"AlterInstance":{"alter":{"action":{"RotateInnodbMasterKey":{"meta":@1}},"meta":@2},"meta":@3}})"
     R"({"ReloadTls":{"channel":null,"no_rollback_on_error":true,"meta":@4}})"},
};

// A Case added to an array is picked up here without a change to the TEST; a new array needs its
// own TEST line or it never runs.
TEST(TypesBObjectsJson, Routines) { run_cases(kRoutines); }
TEST(TypesBObjectsJson, EventsAndTriggers) { run_cases(kEventsAndTriggers); }
TEST(TypesBObjectsJson, ObjectReferences) { run_cases(kObjectReferences); }
TEST(TypesBObjectsJson, SchemasDatabasesExtensionsServersSecrets) { run_cases(kSchemasAndServers); }
TEST(TypesBObjectsJson, TablespacesResourceGroupsInstance) { run_cases(kStorageAndInstance); }

}  // namespace
}  // namespace korvel::types_b_test
