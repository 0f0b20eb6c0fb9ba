/*
 * Turns name tokens into Ident nodes and joins dotted runs of them into an ObjectName or a column
 * expression. parse_identifier handles a single part: it tests the token, consumes it, strips
 * quotes or decodes escapes, and interns the text. The dotted-name routines loop over it, asking
 * dot_then_name_part before a dot is consumed. Node ids are drawn from the parser as each Ident is
 * built, so the order of calls decides the numbering.
 */
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/texts.h"

#include "syntax/vocab/literal_text.h"

namespace korvel {

// The returned view points into `text` when the body holds no closing delimiter and into `scratch`
// otherwise, so both must stay alive until the text is interned.
Unquoted unquote_identifier(std::string_view text, std::string& scratch) {
  QuoteStyle quote;
  char close;
  // Empty text is mapped to '\0', so it ends in the internal fault instead of reading text[0].
  switch (text.empty() ? '\0' : text[0]) {
    case '"': quote = QuoteStyle::Double, close = '"'; break;
    case '`': quote = QuoteStyle::Backtick, close = '`'; break;
    case '[': quote = QuoteStyle::Bracket, close = ']'; break;
    default:
      internal_fault(
          "internal error: entered unreachable code: a QuotedIdent span starts with a configured opening "
          "delimiter");
  }
  std::string_view body = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
  // Only the closing delimiter can be doubled: `[a[b]` has the body `a[b`, which holds no `]` and
  // is returned as it stands.
  size_t first = body.find(close);
  if (first == std::string_view::npos) return Unquoted{quote, body};
  scratch.clear();
  scratch.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    scratch.push_back(body[i]);
    // Skips the second of a pair: the body `a""b` gives `a"b`. A delimiter without a twin is kept.
    if (body[i] == close && i + 1 < body.size() && body[i + 1] == close) ++i;
  }
  return Unquoted{quote, scratch};
}

namespace {

bool is_unicode_ident(std::string_view text) {
  return text.size() >= 3 && (text[0] == 'U' || text[0] == 'u') && text[1] == '&' && text[2] == '"';
}

}  // namespace

Result<Span> parse_unicode_string(Parser& p, Span at) {
  if (!TRY(p.eat_keyword(KW_UESCAPE))) return at;
  // the name's span holds the keyword
  p.keyword_named(p.prev_span());
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::String) return Fail(p.error_expected(expect::UESCAPE_CHARACTER_STRING));
  // The escape string is checked before it is consumed, and the error's span covers that string
  // alone, not the name before it.
  if (!uescape_valid(p.token_text(t))) {
    return Fail(ParseError(ErrorText::of(expect::WELL_FORMED_SQL_TOKEN),
                           ErrorText::of(lex_error_text(LexErrorKind::InvalidEscapeSequence)), t.span,
                           lexical_error_kind(LexErrorKind::InvalidEscapeSequence)));
  }
  TRY(p.bump_peeked());
  return join_spans(at, t.span);
}

Ident keyword_ident(Parser& p, const Token& t) {
  // intern_token tells of a keyword token
  return Ident{p.intern_token(t), QuoteStyle::None, Meta{t.span, p.next_node_id()}};
}

Ident keyword_ident(Parser& p, const Token& t, Symbol symbol) {
  if (t.kind == TokenKind::Keyword) p.keyword_named(t.span);
  return Ident{symbol, QuoteStyle::None, Meta{t.span, p.next_node_id()}};
}

Result<Ident> parse_identifier(Parser& p, const KeywordSet& refused, ExpectedText expected) {
  Token t = TRY(p.peek());
  // The test runs on a peeked token, so a refused word is still unconsumed when this fails.
  if (!is_identifier_token_with(refused, t.kind, t.keyword)) return Fail(p.error_expected(expected));
  TRY(p.bump_peeked());
  Symbol sym;
  QuoteStyle quote = QuoteStyle::None;
  Span span = t.span;
  if (t.kind == TokenKind::QuotedIdent) {
    std::string_view text = p.token_text(t);
    std::string scratch;
    if (is_unicode_ident(text)) {
      // The span grows over a UESCAPE clause, so the slice decoded below holds the name together
      // with its escape character, and the Ident's Meta covers both.
      span = TRY(parse_unicode_string(p, t.span));
      std::optional<std::string_view> decoded = decode_unicode_identifier(p.source_slice(span.start, span.end), scratch);
      if (!decoded) {
        return Fail(ParseError(ErrorText::of(expect::WELL_FORMED_SQL_TOKEN),
                               ErrorText::of(lex_error_text(LexErrorKind::InvalidEscapeSequence)), span,
                               lexical_error_kind(LexErrorKind::InvalidEscapeSequence)));
      }
      sym = p.intern_text(*decoded);
      quote = QuoteStyle::UnicodeDouble;
    } else {
      Unquoted u = unquote_identifier(text, scratch);
      sym = p.intern_text(u.text);
      quote = u.quote;
    }
  } else {
    sym = p.intern_token(t);
  }
  return Ident{sym, quote, Meta{span, p.next_node_id()}};
}

namespace {

// A `.` followed by something that can be a name part.
Result<bool> dot_then_name_part(Parser& p, bool strings_too) {
  if (!TRY(p.peek_is_punct(PunctuationKind::Dot))) return false;
  Token next = TRY(p.peek_nth(1));
  switch (next.kind) {
    case TokenKind::Word:
    case TokenKind::QuotedIdent:
    // Any keyword counts here, even one the caller refuses: the dot is then consumed and
    // parse_identifier reports the error.
    case TokenKind::Keyword: return true;
    case TokenKind::String: return strings_too;
    default: return false;
  }
}

}  // namespace

Result<ObjectName> parse_qualified_name(Parser& p, const KeywordSet& refused_first) {
  ListBuilder<Ident, 4> parts(p.arena());
  parts.push(TRY(parse_identifier(p, refused_first, expect::IDENTIFIER)));
  // For `a.b.*` the loop takes `b`, finds no name part after the next dot, and stops with that dot
  // unread.
  while (TRY(dot_then_name_part(p, false))) {
    TRY(p.bump_peeked());
    parts.push(TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS)));
  }
  return ObjectName{NameParts::from(parts)};
}

Result<ObjectName> parse_object_name_plain(Parser& p) {
  TRY(p.peek());
  return parse_qualified_name(p, p.features().reserved_identifiers);
}

Result<std::optional<Ident>> eat_string_name(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::String) return std::optional<Ident>();
  std::string_view text = p.token_text(t);
  // A string whose text opens with another character is declined before anything is consumed, so
  // the caller can still try the token another way.
  if (text.empty() || (text[0] != '\'' && text[0] != '"')) return std::optional<Ident>();
  TRY(p.bump_peeked());
  char q = text[0];
  std::string_view body = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
  // Declared outside the branch because `body` may point into it until intern_text has run.
  std::string scratch;
  // Only the string's own quote collapses: 'it''s' becomes it's, while a double quote inside it
  // stays.
  if (body.find(q) != std::string_view::npos) {
    for (size_t i = 0; i < body.size(); ++i) {
      scratch.push_back(body[i]);
      if (body[i] == q && i + 1 < body.size() && body[i + 1] == q) ++i;
    }
    body = scratch;
  }
  Symbol sym = p.intern_text(body);
  return std::optional<Ident>(
      Ident{sym, q == '\'' ? QuoteStyle::Single : QuoteStyle::Double, Meta{t.span, p.next_node_id()}});
}

Result<Ident> parse_name_or_string(Parser& p) {
  std::optional<Ident> s = TRY(eat_string_name(p));
  if (s) return *s;
  return parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER);
}

Result<ObjectName> parse_object_name_with_strings(Parser& p) {
  TRY(p.peek());
  ListBuilder<Ident, 4> parts(p.arena());
  parts.push(TRY(parse_name_or_string(p)));
  // Strings count as name parts here, so `a.'b'` gives two parts where the plain form would stop
  // before the dot.
  while (TRY(dot_then_name_part(p, true))) {
    TRY(p.bump_peeked());
    std::optional<Ident> s = TRY(eat_string_name(p));
    if (s) {
      parts.push(*s);
    } else {
      parts.push(TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::IDENTIFIER)));
    }
  }
  return ObjectName{NameParts::from(parts)};
}

Result<Expr> parse_column_ref(Parser& p) {
  // Taken before the name is consumed, since finish_meta needs where the column began.
  Span start = TRY(p.current_span());
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return Expr{Expr::Column{name, p.finish_meta(start)}};
}

}  // namespace korvel
