// EXCLUDE constraints: EXCLUDE [USING method] ( key [COLLATE c] [opclass
// [( params )]] [ASC | DESC] [NULLS FIRST | LAST] WITH operator, ... )
// [INCLUDE (...)] [WITH ( params )] [USING INDEX TABLESPACE t] [WHERE ( p )].
#include "frontend/parser/ddl/exclude.h"

#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

// Reads one EXCLUDE table constraint into arena-allocated syntax nodes. parse_exclude_constraint
// drives the work: it takes the clauses in a fixed order and passes parse_exclude_element to
// comma_list for the parenthesized elements, and each element ends by calling
// parse_exclude_operator for what follows its WITH. The storage parameter helper serves two
// places, the operator class parameters of an element and the WITH clause of the whole constraint.
// All of them advance the same Parser, so the order of calls is the grammar itself, and TRY
// returns the first failure to the caller at once.
Result<List<TableStorageParameter>> parse_storage_parameter_list(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_PARAMETER_LIST));
  List<TableStorageParameter> params = TRY(comma_list(p, &parse_storage_parameter));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARAMETER_LIST));
  return params;
}

// A name part inside OPERATOR(...): a word not refused, followed by `.`.
Result<bool> peek_operator_schema_part(Parser& p) {
  Token t = TRY(p.peek());
  bool word = t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent ||
              (t.kind == TokenKind::Keyword && !refused(p).contains(t.keyword));
  // Only looks ahead and consumes nothing. The dot is what marks a schema part, because the
  // operator after the last dot is not a word.
  return word && TRY(p.peek_nth_is_punct(1, PunctuationKind::Dot));
}

Result<ExcludeOperator> parse_exclude_operator(Parser& p) {
  if (!TRY(p.eat_contextual_keyword(KW_OPERATOR))) {
    // A bare operator carries an empty schema name; the spelling value keeps it distinct from an
    // unqualified OPERATOR(=), whose schema is empty too.
    Symbol op = TRY(parse_qualified_operator(p));
    return ExcludeOperator{ObjectName{}, op, OperatorSpelling::Bare};
  }
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_OPERATOR));
  ListBuilder<Ident, 2> schema(p.arena());
  // For `OPERATOR(a.b.=)` the loop runs twice, pushing a and then b with their dots, and stops at
  // `=`, which parse_qualified_operator then reads.
  while (TRY(peek_operator_schema_part(p))) {
    schema.push(TRY(parse_identifier(p, refused(p), expect::IDENTIFIER)));
    TRY_VOID(p.expect_punct(PunctuationKind::Dot, expect::DOT_IN_QUALIFIED_OPERATOR_NAME));
  }
  Symbol op = TRY(parse_qualified_operator(p));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_OPERATOR));
  return ExcludeOperator{ObjectName{NameParts::from(schema)}, op, OperatorSpelling::OperatorKeyword};
}

Result<ExcludeElement> parse_exclude_element(Parser& p) {
  Span start = TRY(p.current_span());
  Primary key = TRY(parse_key_primary(p));
  // parse_key_primary can return more kinds of expression than are allowed here. Without
  // parentheses only a column, a function call or a special function passes, so `a` and `lower(a)`
  // are accepted, while an expression such as a sum has to be written `(a + b)`.
  if (!key.parenthesized && !std::holds_alternative<Expr::Column>(key.expr.v) &&
      !std::holds_alternative<Expr::Function>(key.expr.v) &&
      !std::holds_alternative<Expr::SpecialFunction>(key.expr.v)) {
    // The key has already been consumed, so the error span is rebuilt from the key's start to the
    // last token read, and the same range supplies the quoted source text.
    Span at = join_spans(start, p.prev_span());
    return Fail(error_at(at.start, at.end,
                         expect::BARE_COLUMN_FUNCTION_CALL_OR_PARENTHESIZED_EXPRESSION_AS_EXCLUDE,
                         ErrorText::owned(std::string(p.source_slice(at.start, at.end)))));
  }
  std::optional<ObjectName> collation;
  if (TRY(p.eat_contextual_keyword(KW_COLLATE))) collation = TRY(parse_qualified_name(p, refused(p)));
  std::optional<ObjectName> opclass;
  List<TableStorageParameter> opclass_params;
  Token t = TRY(p.peek());
  // No word introduces an operator class, so it is recognized by exclusion: any token other than
  // these four is read as the start of its name. In `c WITH =` there is none, in `c my_ops WITH =`
  // it is my_ops. A new clause word allowed at this point has to join this test, or it would be
  // parsed as a class name.
  if (!t.is_keyword(KW_WITH) && !t.is_keyword(KW_ASC) && !t.is_keyword(KW_DESC) && !t.is_keyword(KW_NULLS)) {
    opclass = TRY(parse_qualified_name(p, refused(p)));
    if (TRY(p.peek_is_punct(PunctuationKind::LParen))) opclass_params = TRY(parse_storage_parameter_list(p));
  }
  // Empty means that no direction was written, which stays distinct from an explicit ASC (true) or
  // DESC (false). The null ordering below uses the same three states.
  std::optional<bool> asc;
  if (TRY(p.eat_keyword(KW_ASC))) asc = true;
  else if (TRY(p.eat_keyword(KW_DESC))) asc = false;
  std::optional<bool> nulls_first;
  if (TRY(p.eat_keyword(KW_NULLS))) {
    if (TRY(p.eat_keyword(KW_FIRST))) nulls_first = true;
    else if (TRY(p.eat_keyword(KW_LAST))) nulls_first = false;
    else return Fail(p.error_expected(expect::FIRST_OR_LAST_AFTER_NULLS));
  }
  // This WITH belongs to the element and is required; the optional WITH of the constraint comes
  // only after the element list has closed.
  TRY_VOID(p.expect_keyword(KW_WITH));
  ExcludeOperator op = TRY(parse_exclude_operator(p));
  return ExcludeElement{box<Expr>(p.arena(), key.expr), key.parenthesized != 0, collation, opclass, opclass_params,
                        asc, nulls_first, op, p.finish_meta(start)};
}

}  // namespace

Result<TableConstraint> parse_exclude_constraint(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_EXCLUDE));
  std::optional<Ident> method;
  if (TRY(p.eat_contextual_keyword(KW_USING))) method = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_EXCLUDE_ELEMENT_LIST));
  List<ExcludeElement> elements = TRY(comma_list(p, &parse_exclude_element));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_EXCLUDE_ELEMENT_LIST));
  List<Ident> include = TRY(parse_include_columns(p));
  List<TableStorageParameter> with_params;
  if (TRY(p.eat_keyword(KW_WITH))) with_params = TRY(parse_storage_parameter_list(p));
  std::optional<Ident> tablespace;
  // Position tells the two USING clauses apart. In `EXCLUDE USING gist (c WITH =) USING INDEX
  // TABLESPACE t` the first gives the method gist and this one the tablespace t.
  if (TRY(p.eat_contextual_keyword(KW_USING))) {
    TRY_VOID(p.expect_contextual_keyword(KW_INDEX));
    TRY_VOID(p.expect_contextual_keyword(KW_TABLESPACE));
    tablespace = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  }
  OptBox<Expr> predicate;
  if (TRY(p.eat_keyword(KW_WHERE))) {
    // The parentheses are mandatory, so `WHERE a > 0` fails here, before any expression is parsed.
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_WHERE));
    predicate = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_WHERE_PREDICATE));
  }
  Meta meta = p.finish_meta(start);
  Box<ExcludeConstraint> exclude = box<ExcludeConstraint>(p.arena(), method, elements, include, with_params,
                                                          tablespace, predicate, meta);
  return TableConstraint{TableConstraint::Exclude{exclude, meta}};
}

}  // namespace korvel
