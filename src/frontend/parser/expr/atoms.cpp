// Operands that start with a word or a literal token: names and calls, typed
// string literals, numbers, strings, parameters, positional columns and
// session variables.
#include <string>

#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/types/types.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

using namespace expr_support;

namespace {

// A decimal u32 with an optional single leading `+` (when `plus` allows it).
std::optional<uint32_t> read_u32(std::string_view digits, bool plus) {
  // One sign at most is dropped: `+5` gives 5, a lone `+` is left empty and refused below, and
  // `++5` fails on its second sign as a non-digit.
  if (plus && !digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + uint64_t(c - '0');
    // Tested after each digit, so `v` is at most 4294967295 before the next multiplication and the
    // 64-bit sum cannot wrap. 4294967295 passes, 4294967296 does not, and leading zeros do no
    // harm.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return uint32_t(v);
}

// Words that cannot start a name when the next token is `(`. The two sets differ both ways: `left`
// is missing here, so `left(` can be a call while a bare `left` is refused, and `int` is only
// here, so a bare `int` can be a column.
constexpr KeywordSet RESERVED_FUNCTION_NAMES = keyword_set({
    "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "between", "bigint", "bit",
    "boolean", "both", "case", "cast", "char", "character", "check", "collate", "column", "constraint", "create",
    "current_catalog", "current_date", "current_role", "current_time", "current_timestamp", "current_user", "dec",
    "decimal", "default", "deferrable", "desc", "distinct", "do", "else", "end", "except", "false", "fetch",
    "float", "for", "foreign", "from", "grant", "group", "having", "in", "initially", "inout", "int", "integer",
    "intersect", "interval", "into", "json_exists", "json_objectagg", "json_query", "json_table", "json_value",
    "lateral", "leading", "limit", "localtime", "localtimestamp", "merge_action", "national", "nchar", "none",
    "not", "null", "numeric", "offset", "on", "only", "operator", "or", "order", "out", "placing", "position",
    "precision", "primary", "real", "references", "returning", "select", "session_user", "setof", "smallint",
    "some", "symmetric", "system_user", "table", "then", "time", "timestamp", "to", "trailing", "treat", "true",
    "union", "unique", "user", "using", "values", "varchar", "variadic", "when", "where", "window", "with",
    "xmlattributes", "xmlelement", "xmlexists", "xmlnamespaces", "xmlparse", "xmlpi", "xmlroot", "xmlserialize",
    "xmltable",
});
// Pins the length of the list: adding or dropping a word stops the build until the number is
// changed with it.
static_assert(RESERVED_FUNCTION_NAMES.size() == 122);

// Words that cannot start a name when the next token is anything but `(`. The same set is then
// handed to `parse_qualified_name` for the rest of the name.
constexpr KeywordSet RESERVED_COLUMN_NAMES = keyword_set({
    "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "binary",
    "both", "case", "cast", "check", "collate", "collation", "column", "concurrently", "constraint", "create",
    "cross", "current_catalog", "current_date", "current_role", "current_schema", "current_time",
    "current_timestamp", "current_user", "default", "deferrable", "desc", "distinct", "do", "else", "end",
    "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant", "group", "having", "ilike",
    "in", "initially", "inner", "intersect", "into", "is", "isnull", "join", "lateral", "leading", "left", "like",
    "limit", "localtime", "localtimestamp", "natural", "not", "notnull", "null", "offset", "on", "only", "or",
    "order", "outer", "overlaps", "placing", "primary", "references", "returning", "right", "select",
    "session_user", "similar", "some", "symmetric", "system_user", "table", "tablesample", "then", "to",
    "trailing", "true", "union", "unique", "user", "using", "variadic", "verbose", "when", "where", "window",
    "with",
});
static_assert(RESERVED_COLUMN_NAMES.size() == 101);

// Accepts a keyword whether reserved or not. That is enough for looking ahead over a dotted name,
// since the real reading decides later.
bool is_name_token(const Token& t) {
  return t.kind == TokenKind::Word || t.kind == TokenKind::Keyword || t.kind == TokenKind::QuotedIdent;
}

Result<Expr> parse_positional_column(Parser& p, const Token& t) {
  consume(p);
  std::string_view text = p.token_text(t);
  // The first character is dropped without being looked at. The test for empty text matters
  // because `substr(1)` on an empty view throws.
  std::optional<uint32_t> n = read_u32(text.empty() ? text : text.substr(1), true);
  if (!n) {
    return Fail(error_at(t.span.start, t.span.end, expect::POSITIONAL_COLUMN_INDEX_WITHIN_U32_RANGE,
                         ErrorText::owned(std::string(text))));
  }
  // Zero is a well-formed number, so `read_u32` lets it through; it gets its own message, apart
  // from the one for overflow or non-digits.
  if (*n == 0) {
    return Fail(error_at(t.span.start, t.span.end, expect::POSITIONAL_COLUMN_INDEX_AT_LEAST_1,
                         ErrorText::owned(std::string(text))));
  }
  return Expr{Expr::PositionalColumn{*n, Meta{t.span, p.next_node_id()}}};
}

// The name, qualified name or call at the current token (after the word
// special cases); see parse_name_or_call.
Result<Expr> name_or_call_after_keyword_checks(Parser& p, const Token& token);

}  // namespace

const KeywordSet& reserved_function_names() { return RESERVED_FUNCTION_NAMES; }
const KeywordSet& reserved_column_names() { return RESERVED_COLUMN_NAMES; }

// The first character picks the kind: `$1` is positional, `$a`, `:a` and `@a` are named, `?5` is
// numbered. A bare `?`, or text matching no branch, keeps the initial `Anonymous`.
Result<Expr> parse_parameter(Parser& p, const Token& t) {
  consume(p);
  std::string_view text = p.token_text(t);
  ParameterKind kind{ParameterKind::Anonymous{}};
  const char c0 = text.empty() ? '\0' : text[0];
  // Must come before the named branch, which also takes `$`. One digit after the `$` settles it:
  // `$1a` is a bad positional index, not a parameter named `1a`.
  if (c0 == '$' && text.size() >= 2 && text[1] >= '0' && text[1] <= '9') {
    std::optional<uint32_t> n = read_u32(text.substr(1), false);
    if (!n) return Fail(error_positional_index(t.span, text));
    kind = ParameterKind{ParameterKind::Positional{*n}};
  } else if (c0 == '$' || c0 == ':' || c0 == '@') {
    ParameterSigil sigil = c0 == '$' ? ParameterSigil::Dollar : c0 == ':' ? ParameterSigil::Colon : ParameterSigil::At;
    // The sigil is stored beside the name, not in it, so `:id` and `@id` intern the same text and
    // differ only in `sigil`.
    kind = ParameterKind{ParameterKind::Named{p.intern_text(text.substr(1)), sigil}};
  } else if (c0 == '?' && text.size() > 1) {
    std::optional<uint32_t> n = read_u32(text.substr(1), true);
    // Accepts 1 to 32766. `?0`, `?32767` and `?x` all end in the same error, while `?+5` is index
    // 5 because the plus is allowed here.
    if (!n || *n == 0 || *n > 32766) {
      return Fail(error_at(t.span.start, t.span.end, expect::NUMBERED_PARAMETER_INDEX_IN_RANGE,
                           ErrorText::owned(std::string(text))));
    }
    kind = ParameterKind{ParameterKind::Numbered{*n}};
  }
  return Expr{Expr::Parameter{kind, Meta{t.span, p.next_node_id()}}};
}

// The node gets the caller's `span`; errors point at the token's own span.
Result<Expr> parse_variable(Parser& p, Span span) {
  Token t = TRY(p.peek());
  consume(p);
  std::string_view text = p.token_text(t);
  SessionVariableKind kind = SessionVariableKind::User;
  std::string_view name;
  if (text.size() >= 2 && text[0] == '@' && text[1] == '@') {
    std::string_view rest = text.substr(2);
    // Only the first dot separates the scope, so `@@session.a.b` has scope `session` and name
    // `a.b`. The scope is compared without regard to case, and any word but the two below is an
    // error, not part of the name.
    size_t dot = rest.find('.');
    if (dot != std::string_view::npos) {
      std::string_view scope = rest.substr(0, dot);
      if (ascii_iequals(scope, keyword_text(KW_GLOBAL))) {
        kind = SessionVariableKind::SystemGlobal;
      } else if (ascii_iequals(scope, keyword_text(KW_SESSION))) {
        kind = SessionVariableKind::SystemSession;
      } else {
        return Fail(error_at(t.span.start, t.span.end, expect::SYSTEM_VARIABLE_SCOPE,
                             ErrorText::owned(std::string(text))));
      }
      name = rest.substr(dot + 1);
    } else {
      kind = SessionVariableKind::System;
      name = rest;
    }
  } else {
    name = text.empty() ? text : text.substr(1);
  }
  Symbol sym = p.intern_text(name);
  return Expr{Expr::SessionVariable{kind, sym, Meta{span, p.next_node_id()}}};
}

// Reads a data type followed by a string as a prefix cast. An empty optional means "not this
// form": the parser is back at `back_to` and the caller may read the same tokens another way. A
// failure means the whole parse must stop.
Result<std::optional<Expr>> parse_typed_string(Parser& p, const LookAhead& back_to, Span first_span) {
  Result<DataType> ty = parse_data_type(p);
  if (!ty) {
    // A missing grammar or bad text must not turn into another reading.
    if (ty.error().passes_through_trials()) return Fail(std::move(ty).error());
    back_to.back();
    return std::optional<Expr>{};
  }
  // A type was read but no plain string follows, as when `a.b` turns out to be a column, so the
  // type is given up as well.
  if (!TRY(p.peek_is_plain_string())) {
    back_to.back();
    return std::optional<Expr>{};
  }
  Token s = TRY(p.peek());
  Expr lit = TRY(parse_escaped_string(p, s.span));
  Span span = join_spans(first_span, p.prev_span());
  Box<DataType> dt = box<DataType>(p.arena(), std::move(*ty));
  Box<Expr> inner = box_expr(p, std::move(lit));
  return std::optional<Expr>{Expr{Expr::Cast{inner, dt, CastSyntax::PrefixTyped, false, Meta{span, p.next_node_id()}}}};
}

// A cheap filter before the costly trial: it only peeks, and starts reading a type when a string
// stands where one would end. `t1` is the token after the current one.
Result<std::optional<Expr>> peek_typed_string_after(Parser& p, const Token& t1) {
  Token first = TRY(p.peek());
  bool candidate = false;
  if (t1.kind == TokenKind::String) {
    candidate = true;
  } else if (t1.is_punctuation(PunctuationKind::Dot)) {
    // Steps over dot and name pairs. For `a.b.c 'x'`, `i` goes 1, 3, 5 and the token at 5 is the
    // string. A dot with no name after it, as in `a.*`, ends the search at once.
    uint64_t i = 1;
    for (;;) {
      Token dot = TRY(p.peek_nth(i));
      if (!dot.is_punctuation(PunctuationKind::Dot)) break;
      Token name = TRY(p.peek_nth(i + 1));
      if (!is_name_token(name)) return std::optional<Expr>{};
      i += 2;
    }
    Token after = TRY(p.peek_nth(i));
    candidate = after.kind == TokenKind::String;
  } else if (t1.kind == TokenKind::Keyword && !p.features().reserved_identifiers.contains(t1.keyword)) {
    // A type of two words: the string has to come right after the second one, which must not be a
    // reserved identifier in this dialect.
    Token t2 = TRY(p.peek_nth(2));
    candidate = t2.kind == TokenKind::String;
  }
  if (!candidate) return std::optional<Expr>{};
  return parse_typed_string(p, LookAhead(p), first.span);
}

Result<Expr> parse_name_or_call(Parser& p, const Token& token) {
  if (token.kind == TokenKind::Keyword) {
    // These join two operands and cannot start one. Only keyword tokens are tested, so a quoted
    // "and" goes on as a name.
    if (token.keyword == KW_AND || token.keyword == KW_OR) return Fail(p.error_expected(expect::EXPRESSION));
    if (token.keyword == KW_NOT) {
      if (p.restrict_and_or) return Fail(p.error_expected(expect::EXPRESSION));
      return p.g.expr.unary(p, UnaryOperator::Not);
    }
  }
  return name_or_call_after_keyword_checks(p, token);
}

namespace {

Result<Expr> name_or_call_after_keyword_checks(Parser& p, const Token& token) {
  // Taken before the name is read, because `finish_name_or_call` may have to reread from here.
  CallNameMark start_pos(p);
  Token next = TRY(p.peek_nth(1));
  const bool call = next.is_punctuation(PunctuationKind::LParen);
  // Chosen from the token right after the first word, not after the whole name: in `left.f(1)`
  // that token is a dot, so the column set applies and `left` is refused.
  const KeywordSet& refused = call ? RESERVED_FUNCTION_NAMES : RESERVED_COLUMN_NAMES;
  const bool nameable = token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdent ||
                        (token.kind == TokenKind::Keyword && !refused.contains(token.keyword));
  if (!nameable) {
    // A word refused as a function may still be a type with arguments, as in `varchar(3) 'abc'`,
    // so that reading is tried before the error.
    if (call) {
      std::optional<Expr> typed = TRY(parse_typed_string(p, LookAhead(p), token.span));
      if (typed) return std::move(*typed);
    }
    return Fail(p.error_expected(expect::EXPRESSION));
  }
  ObjectName name = TRY(parse_qualified_name(p, refused));
  // Looked at again because `call` only covered the first word: in `a.b(1)` the parenthesis shows
  // up only once the qualified name has been read.
  Token after = TRY(p.peek());
  if (after.is_punctuation(PunctuationKind::LParen)) {
    return read_name_call(p, start_pos, std::move(name), token.span, &finish_name_or_call);
  }
  Span span = span_of_parts(name, [](const Ident& i) { return i.meta.span; });
  return make_column_expr(name, Meta{span, p.next_node_id()});
}

}  // namespace

Result<Expr> finish_name_or_call(Parser& p, const CallNameMark& name_mark, Span name_span, FunctionCall fc) {
  // A string right after a call suggests that the "call" was a type with arguments, as in
  // `my_type(3) 'x'`. The text is then reread from the name as a typed string, and the call stands
  // if that gives nothing.
  if (TRY(p.peek_is_string())) {
    // The call stays in use when the typed-string reading fails: only
    // that reading's memory is given back.
    std::optional<Expr> typed =
        TRY(name_mark.reread([&] { return parse_typed_string(p, LookAhead(p), name_span); }));
    if (typed) return std::move(*typed);
  }
  // Copied out first, since `fc` is moved into the arena on the next line.
  Span span = fc.meta.span;
  Box<FunctionCall> boxed = box<FunctionCall>(p.arena(), std::move(fc));
  return Expr{Expr::Function{boxed, Meta{span, p.next_node_id()}}};
}

namespace {

// The word and literal tokens shared by every form of the dispatcher.
Result<Expr> parse_non_word_atom(Parser& p, const Token& t) {
  switch (t.kind) {
    case TokenKind::QuotedIdent: {
      // A quoted name can also be a type, so the typed string is tried before the plain name.
      std::optional<Expr> typed = TRY(peek_typed_string_start(p));
      if (typed) return std::move(*typed);
      return parse_name_or_call(p, t);
    }
    case TokenKind::Number:
      consume(p);
      return make_literal_expr(p, literal_text_kind(p.token_text(t), p.parse_float_as_decimal), t.span);
    case TokenKind::String: return parse_escaped_string(p, t.span);
    case TokenKind::Parameter: return parse_parameter(p, t);
    case TokenKind::PositionalColumn: return parse_positional_column(p, t);
    case TokenKind::Variable: return parse_variable(p, t.span);
    // Both callers take `Word` tokens before coming here, and `Keyword` has no case above, so
    // arriving here is a routing mistake in the parser and not bad input.
    default: internal_fault("parse_word_or_literal_prefix is routed only word/literal tokens");
  }
}

Result<Expr> word_atom(Parser& p, const Token& t) {
  // This has to go first: read as a name, `point '1,2'` would end after `point` as a column and
  // leave the string behind.
  std::optional<Expr> typed = TRY(peek_typed_string_start(p));
  if (typed) return std::move(*typed);
  return parse_name_or_call(p, t);
}

}  // namespace

Result<Expr> parse_word_or_literal_prefix_lenient(Parser& p, const Token& t) {
  if (t.kind != TokenKind::Word) return parse_non_word_atom(p, t);
  Token next = TRY(p.peek_nth(1));
  std::string_view text = p.token_text(t);
  const bool paren = next.is_punctuation(PunctuationKind::LParen);
  // These words arrive as plain `Word` tokens, so they are told by their text, in any case. The
  // parenthesis is required so that a column called `substr` remains a name, and a quoted "substr"
  // never gets this far.
  if (paren && ascii_iequals(text, SUBSTR_WORD.text())) return p.g.expr.substr(p, t);
  if (paren && ascii_iequals(text, TRY_CAST_WORD.text())) return p.g.expr.try_cast(p, t);
  if (ascii_iequals(text, STRUCT_WORD.text()) && (paren || next.is_operator(OperatorKind::Lt))) {
    return parse_struct_constructor(p, t);
  }
  // Unlike the words above, this one is sent on without a look at the next token.
  if (ascii_iequals(text, LAMBDA_WORD.text())) return parse_keyword_lambda(p, t.span);
  return word_atom(p, t);
}

// No word is special here: `substr(` goes through `word_atom` like any other name.
Result<Expr> parse_word_or_literal_prefix_standard(Parser& p, const Token& t) {
  if (t.kind != TokenKind::Word) return parse_non_word_atom(p, t);
  return word_atom(p, t);
}

}  // namespace korvel
