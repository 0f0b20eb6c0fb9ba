// The XA statements and their transaction id: gtrid [, bqual [, formatID]].
// Every word is matched by spelling.
#include "frontend/parser/expected/transaction.h"
#include "frontend/parser/transaction/transaction.h"

#include "frontend/parser/expr/expr.h"
#include "syntax/ast/statement.h"
#include "syntax/vocab/literal_text.h"

namespace korvel {

namespace {

// A Number token consumed as a literal of the classifier's kind.
Result<Literal> number_literal(Parser& p, const Token& t) {
  // Consumes the token the caller has just peeked, so `t` must be the current token. Its kind and
  // text are for the caller to check beforehand.
  TRY(p.bump_peeked());
  LiteralKind kind = literal_text_kind(p.token_text(t), p.parse_float_as_decimal);
  return Literal{kind, Meta{t.span, p.next_node_id()}};
}

// One part of the id: a string (read as the expression grammar reads it,
// which takes an id for an expression node the id does not keep) or a
// number with a radix prefix.
Result<Literal> parse_xid_part(Parser& p, ExpectedText expected) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::String) {
    Expr e = TRY(p.g.expr.escaped_string(p, t.span));
    // Relies on escaped_string yielding a literal node; with any other alternative std::get would
    // throw.
    return std::get<Expr::Literal>(e.v).literal;
  }
  // A plain decimal has radix 10 and falls through to the error, so `0x1F` can be a part of the id
  // but `31` cannot.
  if (t.kind == TokenKind::Number && split_radix_prefix(p.token_text(t)).radix != 10) return number_literal(p, t);
  return Fail(p.error_expected(expected));
}

// Unlike the other two parts, this takes a number of any radix, plain decimals included, and no
// string.
Result<Literal> parse_xid_format_id(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return Fail(p.error_expected(expect::NUMERIC_FORMATID_AFTER_BRANCH_QUALIFIER));
  return number_literal(p, t);
}

// The commas nest, so a format id can appear only after a branch qualifier. `'a'` leaves both
// optionals empty, `'a','b'` fills bqual, and `'a','b',1` fills all three. A comma once eaten
// makes the next part compulsory.
Result<Xid> parse_xid(Parser& p) {
  Span start = TRY(p.current_span());
  Literal gtrid = TRY(parse_xid_part(p, expect::XID_GTRID_STRING_OR_HEX_BINARY));
  std::optional<Literal> bqual;
  std::optional<Literal> format_id;
  if (TRY(p.eat_punct(PunctuationKind::Comma))) {
    bqual = TRY(parse_xid_part(p, expect::XID_BQUAL_STRING_OR_HEX_BINARY));
    if (TRY(p.eat_punct(PunctuationKind::Comma))) format_id = TRY(parse_xid_format_id(p));
  }
  return Xid{gtrid, bqual, format_id, p.finish_meta(start)};
}

// Builds the payload with its meta left as `{}`; parse_xa_statement fills that in for every verb.
Result<XaStatement> parse_xa_verb(Parser& p) {
  std::optional<XaStartSpelling> keyword;
  if (TRY(p.eat_contextual_keyword(KW_START))) {
    keyword = XaStartSpelling::Start;
  } else if (TRY(p.eat_contextual_keyword(KW_BEGIN))) {
    keyword = XaStartSpelling::Begin;
  }
  // START and BEGIN share one grammar and one node, and `keyword` keeps the spelling that was
  // used.
  if (keyword) {
    Xid xid = TRY(parse_xid(p));
    std::optional<XaStartOption> association;
    // At most one of JOIN and RESUME is taken; a second one stays unread.
    if (TRY(p.eat_contextual_keyword(KW_JOIN))) {
      association = XaStartOption::Join;
    } else if (TRY(p.eat_contextual_keyword("resume"))) {
      association = XaStartOption::Resume;
    }
    return XaStatement{XaStatement::Start{*keyword, xid, association, {}}};
  }
  if (TRY(p.eat_contextual_keyword(KW_END))) {
    Xid xid = TRY(parse_xid(p));
    std::optional<XaEndOption> suspend;
    if (TRY(p.eat_contextual_keyword("suspend"))) {
      // Set to the short form first and replaced only if FOR follows. FOR commits to MIGRATE, so
      // `SUSPEND FOR` alone is an error.
      suspend = XaEndOption::Suspend;
      if (TRY(p.eat_contextual_keyword(KW_FOR))) {
        TRY_VOID(p.expect_contextual_keyword("migrate"));
        suspend = XaEndOption::SuspendForMigrate;
      }
    }
    return XaStatement{XaStatement::End{xid, suspend, {}}};
  }
  if (TRY(p.eat_contextual_keyword(KW_PREPARE))) return XaStatement{XaStatement::Prepare{TRY(parse_xid(p)), {}}};
  if (TRY(p.eat_contextual_keyword(KW_COMMIT))) {
    Xid xid = TRY(parse_xid(p));
    bool one_phase = TRY(p.eat_contextual_keyword(KW_ONE));
    // ONE has been consumed, so PHASE must follow; one_phase is true only for the full pair.
    if (one_phase) TRY_VOID(p.expect_contextual_keyword("phase"));
    return XaStatement{XaStatement::Commit{xid, one_phase, {}}};
  }
  if (TRY(p.eat_contextual_keyword(KW_ROLLBACK))) return XaStatement{XaStatement::Rollback{TRY(parse_xid(p)), {}}};
  if (TRY(p.eat_contextual_keyword("recover"))) {
    // RECOVER takes no transaction id. Its only option is CONVERT XID, where CONVERT makes XID
    // compulsory.
    bool convert_xid = TRY(p.eat_contextual_keyword(KW_CONVERT));
    if (convert_xid) TRY_VOID(p.expect_contextual_keyword("xid"));
    return XaStatement{XaStatement::Recover{convert_xid, {}}};
  }
  return Fail(p.error_expected(expect::XA_VERB_START_BEGIN_END_PREPARE));
}

}  // namespace

// The span is joined only after the verb routine has consumed its last token, so it runs from XA
// to the end of the statement. The payload gets its meta before it is boxed, and its id comes
// before the wrapper's.
Result<Statement> parse_xa_statement(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword("xa"));
  XaStatement xa = TRY(parse_xa_verb(p));
  Span span = join_spans(start, p.prev_span());
  std::visit([&](auto& v) { v.meta = Meta{span, p.next_node_id()}; }, xa.v);
  Box<XaStatement> payload = box<XaStatement>(p.arena(), xa);
  return Statement{Statement::Xa{payload, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
