// CLONE LOCAL DATA DIRECTORY [=] 'dir' and CLONE INSTANCE FROM user@host:port
// IDENTIFIED BY 'password' [DATA DIRECTORY [=] 'dir'] [REQUIRE [NO] SSL].
#include <string>

#include "frontend/parser/access/access.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/session/session.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Turns either CLONE form into a CloneStatement, boxed in the parser's arena and wrapped in a
// Statement. After CLONE, parse_clone lets the next word choose: the local form goes straight to
// the directory parser, while the instance form reads the donor and password first and then uses
// the same directory parser for its optional clause. Payload and statement share one start span,
// taken at the first word.
Result<CloneDataDirectory> parse_clone_data_directory(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_DATA));
  TRY_VOID(p.expect_contextual_keyword("directory"));
  bool equals = TRY(p.eat_op(OperatorKind::Eq));
  Literal path = TRY(p.expect_string_literal(expect::DIRECTORY_PATH_STRING_AFTER_DATA_DIRECTORY));
  return CloneDataDirectory{equals, path, p.finish_meta(start)};
}

// Without REQUIRE the mode is Unspecified, which stays distinct from an explicit REQUIRE NO SSL.
// Once REQUIRE is eaten, SSL must follow, with or without NO.
Result<CloneSslMode> parse_clone_ssl_mode(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_REQUIRE))) return CloneSslMode::Unspecified;
  bool no = TRY(p.eat_contextual_keyword(KW_NO));
  TRY_VOID(p.expect_contextual_keyword(KW_SSL));
  return no ? CloneSslMode::RequireNo : CloneSslMode::Require;
}

namespace {

// FROM user@host:port IDENTIFIED BY 'password' [DATA DIRECTORY ...] [REQUIRE [NO] SSL]
Result<CloneStatement> parse_clone_instance(Parser& p, Span start) {
  TRY_VOID(p.expect_contextual_keyword(KW_FROM));
  AccountName source = TRY(parse_account_name(p));
  // Must be read before the colon is consumed, since prev_span moves on with the parser.
  uint32_t account_end = p.prev_span().end;
  Span colon = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::Colon, expect::COLON_BEFORE_CLONE_INSTANCE_DONOR_PORT));
  uint32_t port_start = TRY(p.current_span()).start;
  Literal port = TRY(parse_integer_literal(p, expect::CLONE_INSTANCE_DONOR_PORT));
  // The tokens alone do not show whether they touch, so the offsets are compared. With the account
  // ending at 20, a colon at 20 to 21 and a port starting at 21 pass; a port starting at 22 fails,
  // and so does a colon starting at 21. The port is parsed before this test so that the error can
  // cover and quote everything from the colon to the port's end.
  if (colon.start != account_end || port_start != colon.end) {
    uint32_t end = p.prev_span().end;
    return Fail(error_at(colon.start, end,
                         expect::CLONE_INSTANCE_USER_PORT,
                         ErrorText::owned(std::string(p.source_slice(colon.start, end)))));
  }
  TRY_VOID(p.expect_contextual_keyword("identified"));
  TRY_VOID(p.expect_contextual_keyword(KW_BY));
  Literal password = TRY(p.expect_string_literal(expect::PASSWORD_STRING_AFTER_CLONE_INSTANCE_IDENTIFIED));
  std::optional<CloneDataDirectory> data_directory;
  // DATA is only peeked at, because parse_clone_data_directory expects to consume it itself.
  if (TRY(p.peek_is_contextual_keyword(KW_DATA))) data_directory = TRY(parse_clone_data_directory(p));
  CloneSslMode ssl = TRY(parse_clone_ssl_mode(p));
  return CloneStatement{
      CloneStatement::Instance{source, port, password, data_directory, ssl, p.finish_meta(start)}};
}

}  // namespace

Result<Statement> parse_clone(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("clone"));
  CloneStatement clone;
  if (TRY(p.eat_contextual_keyword(KW_LOCAL))) {
    CloneDataDirectory data_directory = TRY(parse_clone_data_directory(p));
    clone = CloneStatement{CloneStatement::Local{data_directory, p.finish_meta(start)}};
  } else if (TRY(p.eat_contextual_keyword(KW_INSTANCE))) {
    clone = TRY(parse_clone_instance(p, start));
  } else {
    return Fail(p.error_expected(expect::LOCAL_OR_INSTANCE_AFTER_CLONE));
  }
  Box<CloneStatement> payload = box<CloneStatement>(p.arena(), clone);
  return Statement{Statement::Clone{payload, p.finish_meta(start)}};
}

}  // namespace korvel
