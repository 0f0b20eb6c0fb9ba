// The pieces UPDATE, DELETE and MERGE share: the target table with its
// alias, the WHERE clause (with or without WHERE CURRENT OF), the ORDER BY
// and LIMIT tail, and the FROM / USING item list.
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/expected/dml.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"
#include "syntax/dialect/keyword.h"

namespace korvel {
namespace {

// [AS] alias after the target's name. Without AS only an identifier token
// that the caller's refused words do not spell becomes the alias.
Result<void> parse_dml_target_alias(Parser& p, DmlTarget& target, std::span<const SpelledWord> refused) {
  const KeywordSet& reserved = p.features().reserved_identifiers;
  // Set even when no alias follows; it changes to Bare only after an alias without AS has been
  // read.
  target.alias_spelling = AliasSpelling::As;
  if (TRY(p.eat_keyword(KW_AS))) {
    target.alias = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
    return {};
  }
  Token t = TRY(p.peek());
  // Returning without an alias consumes nothing, so the token stays for the clause that follows
  // the target.
  if (!is_identifier_token_with(reserved, t.kind, t.keyword)) return {};
  // In `MERGE INTO t USING s`, USING would otherwise be open to being read as the alias of t, and
  // the caller's expect_keyword(KW_USING) would then fail. After an explicit AS this list is not
  // consulted.
  for (SpelledWord word : refused) {
    if (p.token_text_eq_ignore_case(t, word)) return {};
  }
  target.alias = TRY(parse_identifier(p, reserved, expect::IDENTIFIER));
  target.alias_spelling = AliasSpelling::Bare;
  return {};
}

// An empty result means there was no WHERE. With current_of false, CURRENT OF gets no special
// treatment and whatever follows WHERE goes to the expression parser.
Result<std::optional<DmlSelection>> parse_dml_selection(Parser& p, bool current_of) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_WHERE))) return std::optional<DmlSelection>();
  // Both words are checked before either is consumed, so a condition that merely starts with
  // CURRENT still reaches the expression parser whole. The two bumps below then drop CURRENT and
  // OF.
  if (current_of && TRY(p.peek_is_keyword(KW_CURRENT)) && TRY(p.peek_nth_is_keyword(1, KW_OF))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    Ident cursor = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
    return std::optional<DmlSelection>(DmlSelection{DmlSelection::CurrentOf{cursor, p.finish_meta(start)}});
  }
  Expr condition = TRY(parse_unrestricted_expr(p));
  return std::optional<DmlSelection>(DmlSelection{DmlSelection::Where{std::move(condition), p.finish_meta(start)}});
}

}  // namespace

// Accepts `ONLY (t)`, `ONLY t`, `t *` and plain `t`, and records in inheritance which one was
// written. The star is looked for only without ONLY. The alias comes last in all four, so `t * AS
// x` is read but `t AS x *` leaves the star unread.
Result<DmlTarget> parse_dml_target_lenient(Parser& p, std::span<const SpelledWord> refused_alias_words) {
  Span start = TRY(p.current_span());
  DmlTarget target{};
  if (TRY(p.eat_keyword(KW_ONLY))) {
    if (TRY(p.eat_punct(PunctuationKind::LParen))) {
      target.name = TRY(p.g.stmt.object_name(p));
      // The parenthesis closes right after the name, so an alias belongs outside it: `ONLY (t) AS
      // x`.
      TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_ONLY_TARGET));
      target.inheritance = InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Parenthesized}};
    } else {
      target.name = TRY(p.g.stmt.object_name(p));
      target.inheritance = InheritanceSpelling{InheritanceSpelling::Only{OnlySpelling::Bare}};
    }
  } else {
    target.name = TRY(p.g.stmt.object_name(p));
    bool star = TRY(p.eat_op(OperatorKind::Star));
    target.inheritance = star ? InheritanceSpelling{InheritanceSpelling::Descendants{}}
                              : InheritanceSpelling{InheritanceSpelling::Plain{}};
  }
  TRY_VOID(parse_dml_target_alias(p, target, refused_alias_words));
  target.meta = p.finish_meta(start);
  return target;
}

// The standard target: no ONLY and no `*`, the name read by `name`.
static Result<DmlTarget> parse_plain_dml_target(Parser& p, std::span<const SpelledWord> refused_alias_words,
                                                Result<ObjectName> (*name)(Parser&)) {
  Span start = TRY(p.current_span());
  // Peeked at rather than eaten, so ONLY is still the next token when the error is raised, and it
  // is refused before the name reader can see it.
  if (TRY(p.peek_is_keyword(KW_ONLY))) {
    return Fail(p.error_expected(expect::TARGET_TABLE_WITHOUT_ONLY));
  }
  DmlTarget target{};
  target.name = TRY(name(p));
  // Checked before the alias, at the same place where the lenient target would accept the star.
  if (TRY(p.peek_is_op(OperatorKind::Star))) {
    return Fail(p.error_expected(expect::TABLE_RELATION));
  }
  target.inheritance = InheritanceSpelling{InheritanceSpelling::Plain{}};
  TRY_VOID(parse_dml_target_alias(p, target, refused_alias_words));
  target.meta = p.finish_meta(start);
  return target;
}

// Reads the name with parse_qualified_name under the reserved identifiers, where
// parse_dml_target_dialect_name below goes through the grammar's own object_name hook. The
// refusals and the alias rules are the same for both.
Result<DmlTarget> parse_dml_target_standard(Parser& p, std::span<const SpelledWord> refused_alias_words) {
  return parse_plain_dml_target(p, refused_alias_words, [](Parser& q) {
    return parse_qualified_name(q, q.features().reserved_identifiers);
  });
}

Result<DmlTarget> parse_dml_target_dialect_name(Parser& p, std::span<const SpelledWord> refused_alias_words) {
  return parse_plain_dml_target(p, refused_alias_words, [](Parser& q) { return q.g.stmt.object_name(q); });
}

Result<std::optional<DmlSelection>> parse_dml_selection_lenient(Parser& p) { return parse_dml_selection(p, true); }

Result<std::optional<DmlSelection>> parse_dml_selection_standard(Parser& p) { return parse_dml_selection(p, false); }

// Either part may be missing: `LIMIT 5` alone leaves order_by as the list reader returns it for no
// clause, and without LIMIT tail.limit stays unset. The order is fixed, so an ORDER BY written
// after LIMIT is not read here.
Result<DmlOrderLimit> parse_dml_order_and_limit(Parser& p) {
  DmlOrderLimit tail{};
  tail.order_by = TRY(parse_order_by_list(p, false));
  // Taken after ORDER BY so that the limit's span begins at LIMIT and not at the start of the
  // tail.
  Span start = TRY(p.current_span());
  if (TRY(p.eat_keyword(KW_LIMIT))) {
    Expr count = TRY(parse_unrestricted_expr(p));
    // One expression is read as the count; the offset and the other optional parts are left empty,
    // and no OFFSET keyword is looked for.
    tail.limit = Limit{std::move(count), std::nullopt,           LimitSyntax::LimitOffset,
                       std::nullopt,     std::nullopt,           FetchSpelling::FirstRows,
                       p.finish_meta(start)};
  }
  return tail;
}

// The caller has already eaten FROM or USING, so at least one item is expected. Each item may
// carry its own joins, as in `FROM a JOIN b ON a.x = b.x, c`.
Result<List<TableWithJoins>> parse_dml_from_items(Parser& p) {
  return comma_list(p, [](Parser& q) { return q.g.from.table_with_joins(q); }, PushElements{});
}

}  // namespace korvel
