// CREATE, ALTER and DROP LOGFILE GROUP: a name, the required ADD UNDOFILE
// clause (not on DROP) and storage options. Each statement and its record
// carry one node id.
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Parses the three logfile group statements, each of which starts at the group's name. CREATE and
// ALTER read the same head, a name and then the undo file path, through parse_group_head, while
// DROP reads only the name. All three then collect their options and pass the filled record to
// finish_record_statement.
struct GroupHead {
  Ident name;
  Literal undofile;
};

Result<GroupHead> parse_group_head(Parser& p) {
  Ident name = TRY(parse_identifier_item(p));
  Literal undofile = TRY(parse_undofile_clause(p));
  return GroupHead{name, undofile};
}

}  // namespace

// Both words and the path are required, so CREATE and ALTER fail without the clause; a token that
// is not a string after them is reported with the undo file text.
Result<Literal> parse_undofile_clause(Parser& p) {
  TRY_VOID(p.expect_contextual_keyword(KW_ADD));
  TRY_VOID(p.expect_contextual_keyword("undofile"));
  return p.expect_string_literal(expect::UNDOFILE_PATH_STRING_AFTER_ADD_UNDOFILE);
}

Result<Statement> parse_create_logfile_group(Parser& p, Span lead) {
  GroupHead head = TRY(parse_group_head(p));
  // The context argument tells the option parser which statement it is serving; CREATE and ALTER
  // each pass their own value.
  List<TablespaceOption> options = TRY(parse_tablespace_options(p, TablespaceOptionContext::CreateLogfileGroup));
  return finish_record_statement<Statement::CreateLogfileGroup>(
      p, lead, CreateLogfileGroup{head.name, head.undofile, options, Meta{}}, true);
}

Result<Statement> parse_alter_logfile_group(Parser& p, Span lead) {
  GroupHead head = TRY(parse_group_head(p));
  List<TablespaceOption> options = TRY(parse_tablespace_options(p, TablespaceOptionContext::AlterLogfileGroup));
  return finish_record_statement<Statement::AlterLogfileGroup>(
      p, lead, AlterLogfileGroup{head.name, head.undofile, options, Meta{}}, true);
}

Result<Statement> parse_drop_logfile_group(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  // DROP passes a context that is not specific to logfile groups.
  List<TablespaceOption> options = TRY(parse_tablespace_options(p, TablespaceOptionContext::Drop));
  return finish_record_statement<Statement::DropLogfileGroup>(p, lead, DropLogfileGroup{name, options, Meta{}},
                                                              true);
}

}  // namespace korvel
