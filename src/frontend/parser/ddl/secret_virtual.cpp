// CREATE [PERSISTENT] SECRET name ( option value, ... ) and CREATE VIRTUAL
// TABLE [IF NOT EXISTS] name USING module [( arguments )], whose arguments
// are kept as their source text.
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"
#include "syntax/vocab/keywords.h"

namespace korvel {

namespace {

// name value: no separator between them.
Result<SecretOption> parse_secret_option(Parser& p) {
  // Taken before the name is read, so that the option's span runs from its name to the end of its
  // value.
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  Expr value = TRY(parse_unrestricted_expr(p));
  return SecretOption{name, value, p.finish_meta(start)};
}

// One argument: a balanced run of tokens up to a `,` or `)` outside
// parentheses, stored as its exact source text.
Result<ModuleArg> parse_module_arg(Parser& p) {
  // Peeked only: the delimiter that ends an argument is left for parse_module_args, which decides
  // from it whether to go on.
  Token first = TRY(p.peek());
  if (first.is_punctuation(PunctuationKind::Comma) || first.is_punctuation(PunctuationKind::RParen)) {
    // An argument with nothing in it, as between the commas of `(a,,b)`, gets a zero-width span
    // where the delimiter starts, and still takes a node id.
    Span empty = make_span(first.span.start, first.span.start);
    return ModuleArg{p.intern_text(""), Meta{empty, p.next_node_id()}};
  }
  uint32_t depth = 0;
  for (bool started = false;; started = true) {
    Token t = TRY(p.peek());
    // Input that ends before a delimiter at depth 0 is an error, whether or not an inner
    // parenthesis is open.
    if (t.is_end()) return Fail(p.error_expected(expect::CLOSE_MODULE_ARGUMENT_LIST));
    // At depth 0 a `)` closes the argument list itself and stops the loop before it is counted, so
    // depth cannot drop below zero.
    if (started && depth == 0 &&
        (t.is_punctuation(PunctuationKind::Comma) || t.is_punctuation(PunctuationKind::RParen))) {
      break;
    }
    TRY(p.bump_peeked());
    if (t.is_punctuation(PunctuationKind::LParen)) ++depth;
    if (t.is_punctuation(PunctuationKind::RParen)) --depth;
  }
  // From the first token to the last one consumed, so spacing and comments between the tokens stay
  // in the text.
  Span span = join_spans(first.span, p.prev_span());
  p.text_named(span);
  std::string_view text = p.source_slice(span.start, span.end);
  KeywordId keyword = lookup_keyword(text);
  // The keyword's ready symbol serves only when its text equals the source character for
  // character; any other spelling is interned as written, so the argument's text is never altered.
  Symbol symbol = keyword != NO_KEYWORD && keyword_text(keyword) == text ? keyword_symbol(keyword) : p.intern_text(text);
  return ModuleArg{symbol, Meta{span, p.next_node_id()}};
}

// `(a, f(b, c), )` gives three arguments: `a`, `f(b, c)`, whose inner comma is passed over at
// depth 1, and an empty one before the `)`. A bare `()` gives none, because it returns before any
// argument is read.
Result<List<ModuleArg>> parse_module_args(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_MODULE_ARGUMENT_LIST));
  ListBuilder<ModuleArg, 4> args(p.arena());
  if (TRY(p.eat_punct(PunctuationKind::RParen))) return args.finish();
  do {
    args.push(TRY(parse_module_arg(p)));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::COMMA_OR_RPAREN_IN_MODULE_ARGUMENT));
  return args.finish();
}

}  // namespace

Result<Statement> parse_create_secret(Parser& p, Span lead) {
  // PERSISTENT is optional and only sets the flag; SECRET must follow either way.
  bool persistent = TRY(p.eat_contextual_keyword("persistent"));
  TRY_VOID(p.expect_contextual_keyword("secret"));
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_SECRET_OPTION_LIST));
  List<SecretOption> options = TRY(comma_list(p, parse_secret_option));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_SECRET_OPTION_LIST));
  // The record's meta is finished before the statement asks for its id, which keeps node ids in
  // record, statement order.
  Meta meta = p.finish_meta(lead);
  Box<CreateSecret> create = box<CreateSecret>(p.arena(), CreateSecret{persistent, name, options, meta});
  return Statement{Statement::CreateSecret{create, Meta{meta.span, p.next_node_id()}}};
}

Result<Statement> parse_create_virtual_table(Parser& p, Span lead) {
  TRY_VOID(p.expect_keyword(KW_TABLE));
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  TRY_VOID(p.expect_keyword(KW_USING));
  Ident module = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  OptList<ModuleArg> args;
  // Only peeked, since parse_module_args expects the `(` itself. Without one, args stays as
  // default-constructed, while `()` assigns an empty list.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) args = TRY(parse_module_args(p));
  Meta meta = p.finish_meta(lead);
  Box<CreateVirtualTable> create =
      box<CreateVirtualTable>(p.arena(), CreateVirtualTable{if_not_exists, name, module, args, meta});
  return Statement{Statement::CreateVirtualTable{create, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace korvel
