// The select list: items, aliases and the wildcard modifiers.
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/query/query.h"
#include "frontend/parser/query/select.h"

namespace korvel {

namespace {

// Reads the projection of a SELECT, from the comma-separated list down to one item, its alias and
// the options after a wildcard, and builds SelectItem nodes. The list loops call the item reader
// through the hook p.g.query.select_item, so the same loops serve whichever reader is installed
// there. An item is settled by its first tokens where that is possible; otherwise an expression is
// read, then `.*` is looked for, and the alias comes last. Peeks decide between forms and tokens
// are consumed after the choice, so a reader that answers "not this form" leaves the input
// untouched for the next one.
bool is_name_token(const Token& t, const KeywordSet& refused) {
  if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent) return true;
  return t.kind == TokenKind::Keyword && !refused.contains(t.keyword);
}

// The flags hold for this one expression and are restored on return, so the `.*` check and the
// alias that follow run under the caller's settings.
Result<Expr> select_item_expr(Parser& p) {
  FlagScope restrict(p.restrict_and_or, false);
  FlagScope select_item(p.in_select_item, true);
  FlagScope not_null(p.not_null_ends_expr, false);
  return p.g.expr.parse(p, 0);
}

// `name [, name]...` in parentheses (trailing comma accepted) or one bare item.
template <class F>
Result<List<ItemOf<F>>> modifier_list(Parser& p, F&& item) {
  ListBuilder<ItemOf<F>, 4> items(p.arena());
  // Without a parenthesis exactly one item is read: in `* EXCLUDE a, b` the modifier holds a, and
  // the comma is left to the select list, which reads b as its next item.
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) {
    items.push(TRY(item(p)));
    return items.finish();
  }
  // One item is required inside the parentheses, so a finished list is never empty.
  // parse_wildcard_options relies on this when it takes an empty list to mean an absent modifier.
  items.push(TRY(item(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    // Accepts `(a, b,)`: the loop stops in front of the `)`, which expect_punct below consumes.
    if (TRY(p.peek_is_punct(PunctuationKind::RParen))) break;
    items.push(TRY(item(p)));
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_WILDCARD_MODIFIER_LIST));
  return items.finish();
}

// Reads `expr AS column`. AS is required, and the start is taken before the expression so that the
// item's span begins there.
Result<WildcardReplace> parse_wildcard_replace_item(Parser& p) {
  Span start = TRY(p.current_span());
  Expr e = TRY(parse_unrestricted_expr(p));
  TRY_VOID(p.expect_keyword(KW_AS));
  Ident column = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return WildcardReplace{std::move(e), column, p.finish_meta(start)};
}

// The column to rename may be dotted, as in `t.a AS b`, while the new name is a single identifier.
Result<WildcardRename> parse_wildcard_rename_item(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName column = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  TRY_VOID(p.expect_keyword(KW_AS));
  Ident alias = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  return WildcardRename{column, alias, p.finish_meta(start)};
}

// A dotted name's span: from its first part to its last.
Span name_span(const ObjectName& n) {
  // front() and back() need at least one part.
  if (n.parts.empty()) return UNKNOWN_SPAN;
  return join_spans(n.parts.front().meta.span, n.parts.back().meta.span);
}

// What a form reads after `name.*`: nothing, or wildcard options and an alias.
enum class WildcardTail { None, OptionsAndAlias };

// Precondition: the next two tokens are `.` and `*`, as peek_dot_star has found. Both are consumed
// without another test.
Result<SelectItem> qualified_wildcard(Parser& p, ObjectName name, WildcardTail tail) {
  TRY(p.bump_peeked());  // .
  Span star = TRY(p.bump_peeked());
  SelectItem::QualifiedWildcard w{};
  w.name = name;
  w.alias_spelling = AliasSpelling::As;
  if (tail == WildcardTail::OptionsAndAlias) {
    // Options come before the alias, otherwise the alias reader would be the first to see a
    // modifier word such as EXCLUDE.
    w.options = TRY(p.g.query.wildcard_options(p, star));
    SelectAlias a = TRY(parse_select_alias(p));
    w.alias = opt_box(p.arena(), a.alias);
    w.alias_spelling = a.spelling;
  }
  // The span opens at the name, which the caller has already read, and is closed only after
  // options and alias are consumed.
  w.meta = p.finish_meta(name_span(name));
  return SelectItem{std::move(w)};
}

// Consumes nothing. The second token is looked at only when the first is a dot.
Result<bool> peek_dot_star(Parser& p) {
  if (!TRY(p.peek_is_punct(PunctuationKind::Dot))) return false;
  return p.peek_nth_is_op(1, OperatorKind::Star);
}

// The ANSI-like item: `*`, name.*, or an expression with an optional alias
// (AS and an identifier, or a bare label). With `clause_lookahead` a bare
// SETTINGS or FORMAT that opens the query's clause is no alias.
Result<SelectItem> plain_select_item(Parser& p, bool clause_lookahead) {
  Token t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star)) {
    Span star = TRY(p.bump_peeked());
    return bare_wildcard_item(p, star);
  }
  Expr e = TRY(select_item_expr(p));
  if (TRY(peek_dot_star(p))) {
    // Only a column turns into a qualified wildcard here, without options or alias. After any
    // other expression the dot stays unread and the alias step runs.
    if (auto* col = std::get_if<Expr::Column>(&e.v)) return qualified_wildcard(p, col->name, WildcardTail::None);
  }
  SelectAlias a{std::nullopt, AliasSpelling::As};
  // The refused words differ by form: reserved_table_aliases after AS, reserved_column_aliases for
  // a bare label. A word may thus be a valid alias with AS and not without it.
  if (TRY(p.eat_keyword(KW_AS))) {
    a.alias = TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS));
  } else if (clause_lookahead && (TRY(peek_is_settings_clause(p)) || TRY(peek_is_format_clause(p)))) {
    // the query's SETTINGS or FORMAT clause
  } else if (TRY(p.peek_is_bare_label())) {
    a.alias = TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS));
    a.spelling = AliasSpelling::Bare;
  }
  return make_expr_item(p, std::move(e), a);
}

// The lenient expression item (with `name.*` and a field selection after
// `.*`), read into `out`: one named result in the caller, no copy of the item.
Result<void> read_expr_item(Parser& p, SelectItem& out) {
  // Where the item's first token starts, kept to detect parentheses around a column.
  const uint32_t first = TRY(p.current_span()).start;
  Expr e = TRY(select_item_expr(p));
  if (TRY(peek_dot_star(p))) {
    // a column in parentheses, `(t.s).*`, is a field selection, no qualified wildcard
    auto* col = std::get_if<Expr::Column>(&e.v);
    // With an item at offset 7, `t.*` has its column at 7 as well and becomes a wildcard. In
    // `(t.s).*` the parenthesis is at 7 and the column at 8, so the field selection below is
    // taken.
    if (col != nullptr && span_of(e).start == first) {
      out = TRY(qualified_wildcard(p, col->name, WildcardTail::OptionsAndAlias));
      return {};
    }
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    e = TRY(finish_field_selection(p, std::move(e)));
  }
  SelectAlias a = TRY(parse_select_alias(p));
  // Taken before the expression is moved into the item; an alias then extends the span to its own
  // end.
  Span span = span_of(e);
  if (a.alias) span = join_spans(span, a.alias->meta.span);
  // `out` is written only after the last step that can fail, and the fields are filled in place.
  SelectItem::Expr& item = out.v.emplace<SelectItem::Expr>();
  item.expr = std::move(e);
  item.alias = opt_box(p.arena(), a.alias);
  item.alias_spelling = a.spelling;
  item.meta = Meta{span, p.next_node_id()};
  return {};
}

}  // namespace

// Tells whether the next token closes a select list, without consuming it. The lenient list asks
// this before its first item and again after each comma.
Result<bool> peek_is_select_list_end(Parser& p) {
  Token t = TRY(p.peek());
  if (t.is_end() || t.is_punctuation(PunctuationKind::RParen) || t.is_punctuation(PunctuationKind::Semicolon)) {
    return true;
  }
  // Only keyword tokens count, so a quoted identifier spelled "from" does not end the list.
  if (t.kind != TokenKind::Keyword) return false;
  switch (t.keyword) {
    case KW_EXCEPT: case KW_FETCH: case KW_FROM: case KW_GROUP: case KW_HAVING: case KW_INTERSECT: case KW_INTO:
    case KW_LIMIT: case KW_OFFSET: case KW_ORDER: case KW_UNION: case KW_WHERE: case KW_WINDOW:
      return true;
    default:
      return false;
  }
}

Result<List<SelectItem>> parse_select_list_lenient(Parser& p, const std::optional<SelectDistinct>& quantifier) {
  // An empty projection is allowed without a quantifier or after ALL, so `SELECT FROM t` gives an
  // empty list. DISTINCT, or any other form held by SelectDistinct, needs at least one item.
  bool may_be_empty = !quantifier;
  if (quantifier) {
    const auto* q = std::get_if<SelectDistinct::Quantifier>(&quantifier->v);
    may_be_empty = q != nullptr && q->quantifier == SetQuantifier::All;
  }
  ListBuilder<SelectItem, 8> items(p.arena());
  if (may_be_empty && TRY(peek_is_select_list_end(p))) return items.finish();
  // Claimed once for the whole list and only after the empty case has returned.
  PieceReader* pieces = claim_item_reader(p);
  // The condition eats a comma and then looks for the list's end: `a, b, FROM t` stops after b
  // with the trailing comma already consumed.
  do {
    TRY_VOID(push_select_item(p, pieces, items, p.g.query.select_item));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)) && !TRY(peek_is_select_list_end(p)));
  return items.finish();
}

// The strict loop: at least one item is read and each comma leads to another, so after a trailing
// comma the item reader is run on whatever follows.
Result<List<SelectItem>> select_item_list(Parser& p) {
  ListBuilder<SelectItem, 8> items(p.arena());
  PieceReader* pieces = claim_item_reader(p);
  do {
    TRY_VOID(push_select_item(p, pieces, items, p.g.query.select_item));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  return items.finish();
}

// The quantifier is ignored, since an empty list is not an option here.
Result<List<SelectItem>> parse_select_list_plain(Parser& p, const std::optional<SelectDistinct>&) {
  return select_item_list(p);
}

// The span comes from the caller because the `*` need not be in the text: table_command_select
// passes the span of the word TABLE.
SelectItem bare_wildcard_item(Parser& p, Span span) {
  return SelectItem{SelectItem::Wildcard{OptBox<WildcardOptions>{}, std::nullopt, AliasSpelling::As,
                                         Meta{span, p.next_node_id()}}};
}

// Precondition: the `*` is consumed and `star` is its span. The alias reader is a parameter, so
// callers can share the option handling and differ in alias syntax.
Result<SelectItem> finish_wildcard_item(Parser& p, Span star, Result<SelectAlias> (*alias)(Parser&)) {
  SelectItem::Wildcard w{};
  w.options = TRY(p.g.query.wildcard_options(p, star));
  SelectAlias a = TRY(alias(p));
  w.alias = opt_box(p.arena(), a.alias);
  w.alias_spelling = a.spelling;
  w.meta = p.finish_meta(star);
  return SelectItem{std::move(w)};
}

Result<std::optional<SelectItem>> parse_bare_wildcard_item(Parser& p, Result<SelectAlias> (*alias)(Parser&)) {
  Token t = TRY(p.peek());
  // An empty result means that nothing was consumed. When peek_star_columns holds, the `*` is left
  // for the expression reader.
  if (!t.is_operator(OperatorKind::Star) || TRY(peek_star_columns(p))) return std::optional<SelectItem>();
  Span star = TRY(p.bump_peeked());
  return std::optional<SelectItem>(TRY(finish_wildcard_item(p, star, alias)));
}

Result<std::optional<SelectItem>> parse_prefix_alias_item(Parser& p) {
  // Two tokens, a label and a colon, must be seen before the label is consumed; otherwise an
  // ordinary expression that begins with a name would lose its first token.
  if (!TRY(p.peek_is_bare_label()) || !TRY(p.peek_nth_is_punct(1, PunctuationKind::Colon))) {
    return std::optional<SelectItem>();
  }
  Ident alias = TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS));
  TRY_VOID(p.expect_punct(PunctuationKind::Colon, expect::COLON_AFTER_PREFIX_ALIAS));
  // No alias is looked for after this expression, because the prefix has already supplied it.
  Expr e = TRY(parse_unrestricted_expr(p));
  return std::optional<SelectItem>(
      SelectItem{SelectItem::Expr{std::move(e), box<Ident>(p.arena(), alias), AliasSpelling::PrefixColon,
                                  p.finish_meta(alias.meta.span)}});
}

Result<SelectItem> parse_select_item_lenient(Parser& p) {
  // The wildcard is tried before the expression; an empty result has consumed nothing, so the
  // expression reader starts at the same token.
  if (std::optional<SelectItem> w = TRY(parse_bare_wildcard_item(p, &parse_select_alias))) return std::move(*w);
  return parse_select_expr_item(p);
}

// Like the plain item, but the caller supplies the alias syntax. A leading `*` returns with
// neither options nor alias read.
Result<SelectItem> parse_select_item_aliased_by(Parser& p, Result<SelectAlias> (*alias)(Parser&)) {
  Token t = TRY(p.peek());
  if (t.is_operator(OperatorKind::Star)) {
    Span star = TRY(p.bump_peeked());
    return bare_wildcard_item(p, star);
  }
  Expr e;
  {
    // The block ends these flags before the wildcard check and the alias reader run.
    FlagScope restrict(p.restrict_and_or, false);
    FlagScope select_item(p.in_select_item, true);
    FlagScope not_null(p.not_null_ends_expr, false);
    e = TRY(p.g.expr.parse(p, 0));
  }
  if (std::optional<SelectItem> w = TRY(parse_qualified_wildcard_after(p, e))) return *w;
  SelectAlias a = TRY(alias(p));
  return make_expr_item(p, std::move(e), a);
}

Result<SelectItem> parse_select_expr_item(Parser& p) {
  if (std::optional<SelectItem> item = TRY(parse_prefix_alias_item(p))) return std::move(*item);
  // Starts out holding an item that read_expr_item fills in place. On failure the whole result is
  // replaced by the error, so no half-filled item gets out.
  Result<SelectItem> r{std::in_place};
  if (Result<void> ok = read_expr_item(p, *r); !ok) r = Fail(std::move(ok).error());
  return r;
}

Result<SelectItem> parse_select_item_standard(Parser& p) { return plain_select_item(p, false); }
// With the look-ahead, SETTINGS in `SELECT a SETTINGS x = 1` is left for the query and does not
// become the alias of a.
Result<SelectItem> parse_select_item_clickhouse(Parser& p) { return plain_select_item(p, true); }

// A missing alias is a success: an empty name with the spelling As.
Result<SelectAlias> parse_select_alias(Parser& p) {
  // Punctuation, an operator or the end (`,`, `)`, `;` after most items)
  // begins no alias form: AS, a string, a label, SETTINGS and FORMAT are words.
  Token t = TRY(p.peek());
  if (t.is_end() || t.kind == TokenKind::Punctuation || t.kind == TokenKind::Operator) {
    return SelectAlias{std::nullopt, AliasSpelling::As};
  }
  if (TRY(p.eat_keyword(KW_AS))) {
    // AS commits the reader: a string name is tried first, then an identifier must follow or the
    // call fails.
    std::optional<Ident> s = TRY(eat_string_name(p));
    if (s) return SelectAlias{s, AliasSpelling::As};
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS)), AliasSpelling::As};
  }
  // Must come before the string and label checks, or SETTINGS and FORMAT could be taken as a bare
  // alias. After AS this line is not reached, so `a AS settings` goes to the identifier reader.
  if (TRY(peek_is_settings_clause(p)) || TRY(peek_is_format_clause(p))) return SelectAlias{std::nullopt, AliasSpelling::As};
  std::optional<Ident> s = TRY(eat_string_name(p));
  if (s) return SelectAlias{s, AliasSpelling::Bare};
  if (TRY(p.peek_is_bare_label())) {
    return SelectAlias{TRY(parse_identifier(p, p.features().reserved_column_aliases, expect::ALIAS)),
                       AliasSpelling::Bare};
  }
  return SelectAlias{std::nullopt, AliasSpelling::As};
}

// Needs the three tokens `settings name =`. In `SELECT a settings, b` the second token is a comma,
// so the word is still free to be an alias.
Result<bool> peek_is_settings_clause(Parser& p) {
  if (!TRY(p.peek_is_contextual_keyword("settings"))) return false;
  Token name = TRY(p.peek_nth(1));
  if (!is_name_token(name, p.features().reserved_identifiers)) return false;
  return p.peek_nth_is_op(2, OperatorKind::Eq);
}

Result<bool> peek_is_format_clause(Parser& p) {
  if (!TRY(p.peek_is_contextual_keyword(KW_FORMAT))) return false;
  // A FORMAT clause has no `=` to look for, so the name after the word decides, tested against its
  // own set of refused keywords.
  Token name = TRY(p.peek_nth(1));
  return is_name_token(name, reserved_format_names());
}

// Each modifier is read at most once and in this order; after REPLACE, an EXCLUDE is left unread.
Result<OptBox<WildcardOptions>> parse_wildcard_options(Parser& p, Span star) {
  WildcardOptions o{};
  if (TRY(p.eat_keyword(KW_EXCLUDE))) o.exclude = TRY(modifier_list(p, parse_qualified_name_item));
  if (TRY(p.eat_keyword(KW_REPLACE))) o.replace = TRY(modifier_list(p, parse_wildcard_replace_item));
  if (TRY(p.eat_keyword(KW_RENAME))) o.rename = TRY(modifier_list(p, parse_wildcard_rename_item));
  // All three lists are empty only when no modifier word was eaten, so this return leaves the
  // input as it was.
  if (o.exclude.empty() && o.replace.empty() && o.rename.empty()) return OptBox<WildcardOptions>{};
  o.meta = p.finish_meta(star);
  return OptBox<WildcardOptions>(box<WildcardOptions>(p.arena(), o));
}

// Called after `e` has been read. The result is empty, with nothing consumed, unless `e` is a
// column and `.*` follows; the new item takes the column's name and starts at its span.
Result<std::optional<SelectItem>> parse_qualified_wildcard_after(Parser& p, const Expr& e) {
  const auto* col = std::get_if<Expr::Column>(&e.v);
  if (col == nullptr || !TRY(p.peek_is_punct(PunctuationKind::Dot)) || !TRY(p.peek_nth_is_op(1, OperatorKind::Star))) {
    return std::optional<SelectItem>();
  }
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  SelectItem::QualifiedWildcard w{};
  w.name = col->name;
  w.alias_spelling = AliasSpelling::As;
  w.meta = p.finish_meta(col->meta.span);
  return std::optional<SelectItem>(SelectItem{std::move(w)});
}

}  // namespace korvel
