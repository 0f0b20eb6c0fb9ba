// The list after GRANT or REVOKE, read before the word after it says whether
// it names privileges (ON) or roles (TO, FROM): each element is a privilege
// name of the table below or an account; and the privilege level after ON
// (`*.*`, `*`, `db.*`, `db.tbl`, `tbl`, with TABLE, FUNCTION or PROCEDURE).
#include <array>

#include "frontend/parser/access/access.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/access.h"

namespace korvel {

namespace {

// Reads a GRANT or REVOKE list into undecided elements and settles their meaning afterwards.
// parse_grant_element_list gives an element either a privilege kind from the table or an account,
// with a column list where one may stand. Once the word after the list is known,
// grant_elements_to_privileges or grant_elements_to_roles converts the same elements, failing on
// one that does not suit that reading. The two converters read no further tokens.
// parse_privilege_level is independent of the elements and reads from ON to the end of the level.
struct PrivilegeRow {
  std::array<SpelledWord, 3> words;  // unused trailing words are empty
  PrivilegeKind kind;
};

// Tried in order: the names of several words come before their first word.
constexpr PrivilegeRow PRIVILEGE_TABLE[] = {
    {{KW_CREATE, KW_TEMPORARY, KW_TABLES}, PrivilegeKind::CreateTemporaryTables},
    {{KW_CREATE, KW_ROUTINE}, PrivilegeKind::CreateRoutine},
    {{KW_CREATE, KW_VIEW}, PrivilegeKind::CreateView},
    {{KW_CREATE, KW_USER}, PrivilegeKind::CreateUser},
    {{KW_CREATE, KW_TABLESPACE}, PrivilegeKind::CreateTablespace},
    {{KW_CREATE, KW_ROLE}, PrivilegeKind::CreateRole},
    {{KW_ALTER, KW_ROUTINE}, PrivilegeKind::AlterRoutine},
    {{KW_DROP, KW_ROLE}, PrivilegeKind::DropRole},
    {{KW_SHOW, KW_DATABASES}, PrivilegeKind::ShowDatabases},
    {{KW_SHOW, KW_VIEW}, PrivilegeKind::ShowView},
    {{"replication", "slave"}, PrivilegeKind::ReplicationSlave},
    {{"replication", "client"}, PrivilegeKind::ReplicationClient},
    {{KW_LOCK, KW_TABLES}, PrivilegeKind::LockTables},
    {{KW_GRANT, KW_OPTION}, PrivilegeKind::GrantOption},
    {{KW_SELECT}, PrivilegeKind::Select},
    {{KW_INSERT}, PrivilegeKind::Insert},
    {{KW_UPDATE}, PrivilegeKind::Update},
    {{KW_DELETE}, PrivilegeKind::Delete},
    {{KW_REFERENCES}, PrivilegeKind::References},
    {{KW_USAGE}, PrivilegeKind::Usage},
    {{KW_INDEX}, PrivilegeKind::Index},
    {{KW_ALTER}, PrivilegeKind::Alter},
    {{KW_CREATE}, PrivilegeKind::Create},
    {{KW_DROP}, PrivilegeKind::Drop},
    {{KW_EXECUTE}, PrivilegeKind::Execute},
    {{"reload"}, PrivilegeKind::Reload},
    {{"shutdown"}, PrivilegeKind::Shutdown},
    {{"process"}, PrivilegeKind::Process},
    {{"file"}, PrivilegeKind::File},
    {{"super"}, PrivilegeKind::Super},
    {{KW_EVENT}, PrivilegeKind::Event},
    {{KW_TRIGGER}, PrivilegeKind::Trigger},
};

// The row whose words are the next tokens; none when no row matches.
Result<const PrivilegeRow*> match_privilege_row(Parser& p) {
  // The first matching row wins. CREATE VIEW fails the TEMPORARY and ROUTINE rows at their second
  // word, matches the VIEW row, and so does not reach the plain CREATE row, which would leave VIEW
  // unread.
  for (const PrivilegeRow& row : PRIVILEGE_TABLE) {
    bool match = true;
    // Words are peeked at offset i and not consumed, so a row that fails halfway leaves the next
    // row to start from the same token.
    for (size_t i = 0; i < row.words.size() && !row.words[i].empty() && match; ++i) {
      match = TRY(p.peek_nth_is_contextual_keyword(i, row.words[i]));
    }
    // The pointer goes into a constant table with static lifetime, so the caller may keep it. The
    // matched words are still unread.
    if (match) return &row;
  }
  // A null row is a successful result meaning "not a privilege name"; a failed peek travels
  // separately through TRY.
  return static_cast<const PrivilegeRow*>(nullptr);
}

// For a kind outside these four, a following `(` stays unread and is left to whatever parses next.
bool takes_columns(PrivilegeKind kind) {
  return kind == PrivilegeKind::Select || kind == PrivilegeKind::Insert || kind == PrivilegeKind::Update ||
         kind == PrivilegeKind::References;
}

// ( column, ... ); empty without `(`.
Result<List<Ident>> parse_privilege_column_list(Parser& p) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return List<Ident>();
  List<Ident> columns = TRY(comma_list(p, parse_identifier_item));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) {
    return Fail(p.error_expected(expect::CLOSE_PRIVILEGE_COLUMN_LIST));
  }
  return columns;
}

// The table is tried before the account, so a word that matches a row becomes a privilege kind
// even where a role was meant. Exactly one of kind and account is set, which both converters
// depend on.
Result<GrantElement> parse_grant_element(Parser& p) {
  Span start = TRY(p.current_span());
  GrantElement element{};
  if (const PrivilegeRow* row = TRY(match_privilege_row(p))) {
    // Consumes as many tokens as the row has words: two for LOCK TABLES, one for SELECT.
    for (size_t i = 0; i < row->words.size() && !row->words[i].empty(); ++i) TRY(p.bump_peeked());
    element.kind = row->kind;
    if (takes_columns(row->kind)) element.columns = TRY(parse_privilege_column_list(p));
  } else {
    element.account = TRY(parse_account_name(p));
    // The list is accepted after any account because the name may still prove to be a privilege
    // outside the table. If it proves to be a role, grant_elements_to_roles refuses the columns.
    element.columns = TRY(parse_privilege_column_list(p));
  }
  // Taken last, so that the element's span takes in its column list.
  element.meta = p.finish_meta(start);
  return element;
}

}  // namespace

Result<List<GrantElement>> parse_grant_element_list(Parser& p) { return comma_list(p, parse_grant_element); }

Result<Privileges> grant_elements_to_privileges(Parser& p, const List<GrantElement>& elements, Span start) {
  ListBuilder<Privilege, 4> privileges(p.arena());
  for (const GrantElement& element : elements) {
    if (element.kind) {
      privileges.push(Privilege{Privilege::Known{*element.kind, element.columns, element.meta}});
      continue;
    }
    // A name outside the table is kept as Privilege::Other if it is an Account without a host.
    // `app@localhost` or another form of account name cannot be a privilege and fails.
    const auto* account = element.account ? std::get_if<AccountName::Account>(&element.account->v) : nullptr;
    if (account == nullptr || account->host) return Fail(p.error_expected(expect::PRIVILEGE_NAME));
    privileges.push(Privilege{Privilege::Other{account->user, element.columns, element.meta}});
  }
  return Privileges{Privileges::List{privileges.finish(), p.finish_meta(start)}};
}

Result<List<AccountName>> grant_elements_to_roles(Parser& p, const List<GrantElement>& elements) {
  ListBuilder<AccountName, 4> roles(p.arena());
  for (const GrantElement& element : elements) {
    // A table privilege such as SELECT cannot serve as a role, so REVOKE SELECT FROM u fails here.
    if (element.kind) return Fail(p.error_expected(expect::ROLE_NAME_NOT_PRIVILEGE_KEYWORD));
    if (!element.columns.empty()) return Fail(p.error_expected(expect::ROLE_NAME_WITHOUT_COLUMN_LIST));
    // The kind was ruled out above, so a missing account means the element was not built by
    // parse_grant_element's rule of one or the other.
    if (!element.account) internal_fault("a MySQL grant element carries a privilege kind or an account");
    roles.push(*element.account);
  }
  return roles.finish();
}

Result<PrivilegeLevelObject> parse_privilege_level(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ON));
  // The flag records whether TABLE was written: `ON db.t` keeps false and `ON TABLE db.t` sets
  // true.
  PrivilegeObjectType object_type{PrivilegeObjectType::Table{false}};
  if (TRY(p.eat_contextual_keyword(KW_TABLE))) {
    object_type = PrivilegeObjectType{PrivilegeObjectType::Table{true}};
  } else if (TRY(p.eat_contextual_keyword(KW_FUNCTION))) {
    object_type = PrivilegeObjectType{PrivilegeObjectType::Function{}};
  } else if (TRY(p.eat_contextual_keyword(KW_PROCEDURE))) {
    object_type = PrivilegeObjectType{PrivilegeObjectType::Procedure{}};
  }
  // The level gets its own span, without ON and the object word; the returned object spans from
  // ON.
  Span level_start = TRY(p.current_span());
  PrivilegeLevel level;
  if (TRY(p.eat_op(OperatorKind::Star))) {
    if (TRY(p.eat_punct(PunctuationKind::Dot))) {
      // After `*.` another `*` must follow, so `*.tbl` is refused.
      if (!TRY(p.eat_op(OperatorKind::Star))) return Fail(p.error_expected(expect::STAR_AFTER_PRIV_LEVEL_DOT));
      level = PrivilegeLevel{PrivilegeLevel::Global{p.finish_meta(level_start)}};
    } else {
      level = PrivilegeLevel{PrivilegeLevel::CurrentDatabase{p.finish_meta(level_start)}};
    }
  } else {
    Ident first = TRY(parse_identifier_item(p));
    if (TRY(p.eat_punct(PunctuationKind::Dot))) {
      if (TRY(p.eat_op(OperatorKind::Star))) {
        level = PrivilegeLevel{PrivilegeLevel::Database{first, p.finish_meta(level_start)}};
      } else {
        Ident parts[2] = {first, TRY(parse_identifier_item(p))};
        // The parts sit in a local array, so they are copied into the arena to outlive this call.
        ObjectName name{copy_list(p.arena(), parts, 2)};
        level = PrivilegeLevel{PrivilegeLevel::Object{name, p.finish_meta(level_start)}};
      }
    } else {
      ObjectName name{copy_list(p.arena(), &first, 1)};
      level = PrivilegeLevel{PrivilegeLevel::Object{name, p.finish_meta(level_start)}};
    }
  }
  return PrivilegeLevelObject{object_type, level, p.finish_meta(start)};
}

}  // namespace korvel
