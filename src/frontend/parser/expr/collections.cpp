// Constructors that start with a word or keyword: ROW(...), the keyword
// lambda `lambda x, y: body` and STRUCT(...) / STRUCT<name type, ...>(...).
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/keyword_lambda.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/expr_payloads.h"

namespace korvel {

using namespace expr_support;

namespace {

// The `>` closing the type parameters: one still owed by a `>>` that the
// type grammar split, else a `>` token.
Result<bool> eat_closing_angle(Parser& p) {
  if (p.owed_closing_angles > 0) {
    --p.owed_closing_angles;
    return true;
  }
  return p.eat_op(OperatorKind::Gt);
}

}  // namespace

Result<Expr> parse_row(Parser& p, const Token& token) {
  Token next = TRY(p.peek_nth(1));
  if (!next.is_punctuation(PunctuationKind::LParen)) return parse_name_or_call(p, token);
  Token row = TRY(p.peek());
  if (row.is_end()) internal_fault("parse_row is reached only with a current ROW token");
  consume(p);
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_AFTER_ROW));
  ListBuilder<Expr> fields(p.arena());
  if (!TRY(p.peek()).is_punctuation(PunctuationKind::RParen)) {
    PushFields push;  // the fields handed to the element reader
    TRY_VOID(push(p, fields, parse_unrestricted_expr));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) TRY_VOID(push(p, fields, parse_unrestricted_expr));
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_ROW_CONSTRUCTOR));
  return make_row(p, fields.finish(), true, join_spans(row.span, p.prev_span()));
}

// LAMBDA and STRUCT are the lenient word atoms' own forms: their parameter
// and field names are read under the lenient reserved words, whatever
// dialect's table names those atoms.
Result<Expr> parse_keyword_lambda(Parser& p, Span span) {
  return parse_keyword_lambda_with(p, span, word_atom_reserved_names());
}

Result<Expr> parse_keyword_lambda_with(Parser& p, Span span, const KeywordSet& reserved) {
  consume(p);  // LAMBDA
  ListBuilder<Ident> params(p.arena());
  params.push(TRY(parse_identifier(p, reserved, expect::IDENTIFIER)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) params.push(TRY(parse_identifier(p, reserved, expect::IDENTIFIER)));
  if (!TRY(p.eat_punct(PunctuationKind::Colon))) return Fail(p.error_expected(expect::COLON_AFTER_LAMBDA_PARAMETERS));
  Expr body = TRY(parse_expr_unrestricted(p, 0));
  Span whole = join_spans(span, p.prev_span());
  Box<Expr> b = box_expr(p, std::move(body));
  NodeId payload_id = p.next_node_id();
  Box<LambdaExpr> payload =
      box<LambdaExpr>(p.arena(), LambdaExpr{params.finish(), LambdaSpelling::Keyword, b, Meta{whole, payload_id}});
  return Expr{Expr::Lambda{payload, Meta{whole, p.next_node_id()}}};
}

Result<StructConstructorField> parse_struct_constructor_field(Parser& p) {
  Token first = TRY(p.peek());
  std::optional<Ident> name;
  if (first.kind == TokenKind::Word || first.kind == TokenKind::Keyword || first.kind == TokenKind::QuotedIdent) {
    Token next = TRY(p.peek_nth(1));
    if (next.kind == TokenKind::Word || next.kind == TokenKind::Keyword) {
      name = TRY(parse_identifier(p, word_atom_reserved_names(), expect::IDENTIFIER));
    }
  }
  // The nested entry keeps the `>` owed by a closing `>>`: the constructor's
  // own list takes it, as a STRUCT type's list does.
  DataType ty = TRY(parse_nested_data_type(p));
  Span span = join_spans(first.span, p.prev_span());
  return StructConstructorField{name, std::move(ty), Meta{span, p.next_node_id()}};
}

Result<StructConstructorArg> parse_struct_constructor_arg(Parser& p) {
  Expr value = TRY(parse_expr_unrestricted(p, 0));
  std::optional<Ident> alias;
  if (TRY(p.eat_keyword(KW_AS))) alias = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  Span span = join_spans(span_of(value), p.prev_span());
  Box<Expr> v = box_expr(p, std::move(value));
  return StructConstructorArg{v, alias, Meta{span, p.next_node_id()}};
}

Result<Expr> parse_struct_constructor(Parser& p, const Token& token) {
  consume(p);  // STRUCT
  ListBuilder<StructConstructorField, 4> fields(p.arena());
  if (TRY(p.eat_op(OperatorKind::Lt))) {
    for (;;) {
      Result<StructConstructorField> field = parse_struct_constructor_field(p);
      if (!field) {
        p.owed_closing_angles = 0;
        return Fail(field.error());
      }
      fields.push(std::move(*field));
      // A field ending in `>>` closed the list too: no `,` can follow it.
      if (p.owed_closing_angles > 0 || !TRY(p.eat_punct(PunctuationKind::Comma))) break;
    }
    if (!TRY(eat_closing_angle(p))) return Fail(p.error_expected(expect::GT_TO_CLOSE_STRUCT_TYPE_PARAMETERS));
  }
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_STRUCT_CONSTRUCTOR));
  ListBuilder<StructConstructorArg> args(p.arena());
  if (!TRY(p.peek()).is_punctuation(PunctuationKind::RParen)) {
    args.push(TRY(parse_struct_constructor_arg(p)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) args.push(TRY(parse_struct_constructor_arg(p)));
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_STRUCT_CONSTRUCTOR));
  Span span = join_spans(token.span, p.prev_span());
  NodeId payload_id = p.next_node_id();
  Box<StructConstructorExpr> payload = box<StructConstructorExpr>(
      p.arena(), StructConstructorExpr{fields.finish(), args.finish(), Meta{span, payload_id}});
  return Expr{Expr::StructConstructor{payload, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
