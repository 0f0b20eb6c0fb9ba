// The referenced side of a foreign key: REFERENCES table [( columns )]
// [MATCH FULL | SIMPLE] [ON DELETE action] [ON UPDATE action].
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/ddl_forms.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"

namespace korvel {

namespace {

// Runs after MATCH is consumed.
Result<ForeignKeyMatch> parse_match_kind(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_FULL))) return ForeignKeyMatch::Full;
  // PARTIAL gets an error text of its own. It is only peeked at, so the word is still the current
  // token when the error is made.
  if (TRY(p.peek_is_contextual_keyword(KW_PARTIAL))) {
    return Fail(p.error_expected(expect::FULL_OR_SIMPLE_MATCH_PARTIAL));
  }
  if (TRY(p.eat_contextual_keyword(KW_SIMPLE))) return ForeignKeyMatch::Simple;
  return Fail(p.error_expected(expect::FULL_OR_SIMPLE_AFTER_MATCH));
}

// A column list may follow SET NULL / SET DEFAULT only after ON DELETE.
Result<List<Ident>> parse_action_columns(Parser& p, bool columns_allowed) {
  // An empty list means that no columns were written. When columns are not allowed, a `(` is left
  // unread: `ON UPDATE SET NULL (a)` yields SetNull without columns, and the caller meets the
  // parenthesis next.
  if (!columns_allowed || !TRY(p.peek_is_punct(PunctuationKind::LParen))) return List<Ident>{};
  return paren_ident_list(p, expect::OPEN_REFERENTIAL_ACTION_COLUMN_LIST,
                          expect::CLOSE_REFERENTIAL_ACTION_COLUMN_LIST);
}

// Reads the action after ON DELETE or ON UPDATE. `columns_allowed` matters only to SET NULL and
// SET DEFAULT; the other actions ignore it. NO and SET are consumed before their second word is
// checked, so neither can be handed back to the caller.
Result<ReferentialAction> parse_referential_action(Parser& p, bool columns_allowed) {
  using A = ReferentialAction;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_CASCADE))) return A{A::Cascade{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_RESTRICT))) return A{A::Restrict{p.finish_meta(start)}};
  if (TRY(p.eat_contextual_keyword(KW_NO))) {
    TRY_VOID(p.expect_contextual_keyword(KW_ACTION));
    return A{A::NoAction{p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    if (TRY(p.eat_contextual_keyword(KW_NULL))) {
      List<Ident> columns = TRY(parse_action_columns(p, columns_allowed));
      return A{A::SetNull{columns, p.finish_meta(start)}};
    }
    if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) {
      List<Ident> columns = TRY(parse_action_columns(p, columns_allowed));
      return A{A::SetDefault{columns, p.finish_meta(start)}};
    }
    return Fail(p.error_expected(expect::NULL_OR_DEFAULT_AFTER_SET));
  }
  return Fail(p.error_expected(
      expect::REFERENTIAL_ACTION_NO_ACTION_RESTRICT_CASCADE));
}

}  // namespace

// Uses the action grammar above; parse_references_with lets a caller supply another one for the
// same clause.
Result<ForeignKeyRef> parse_references(Parser& p) { return parse_references_with(p, parse_referential_action); }

// `action` is called right after ON DELETE with true and right after ON UPDATE with false, and
// must read the rest of the clause itself.
Result<ForeignKeyRef> parse_references_with(Parser& p, ReferentialActionFn action) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_REFERENCES));
  ObjectName table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  List<Ident> columns;
  // Without a parenthesis `columns` stays empty, which stands for a reference that names no
  // columns.
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    columns = TRY(paren_ident_list(p, expect::OPEN_REFERENCED_COLUMN_LIST,
                                   expect::CLOSE_REFERENCED_COLUMN_LIST));
  }
  std::optional<ForeignKeyMatch> match_type;
  if (TRY(p.eat_contextual_keyword(KW_MATCH))) match_type = TRY(parse_match_kind(p));
  std::optional<ReferentialAction> on_delete;
  std::optional<ReferentialAction> on_update;
  bool update_before_delete = false;
  bool progress = true;
  // Takes ON DELETE and ON UPDATE in either order, each at most once. For `ON UPDATE CASCADE ON
  // DELETE RESTRICT` the first pass reads only the update, the second reads the delete, and the
  // third reads nothing and ends the loop.
  while (progress) {
    progress = false;
    // Both words are checked before either is eaten, so an ON that begins something else stays
    // unread. A second ON DELETE is left for the caller in the same way, because `on_delete` is
    // already set.
    if (!on_delete && TRY(p.peek_is_contextual_keyword(KW_ON)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_DELETE))) {
      TRY(p.eat_contextual_keyword(KW_ON));
      TRY(p.eat_contextual_keyword(KW_DELETE));
      on_delete = TRY(action(p, true));
      progress = true;
    }
    if (!on_update && TRY(p.peek_is_contextual_keyword(KW_ON)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_UPDATE))) {
      TRY(p.eat_contextual_keyword(KW_ON));
      TRY(p.eat_contextual_keyword(KW_UPDATE));
      on_update = TRY(action(p, false));
      if (!on_delete) update_before_delete = true;
      progress = true;
    }
  }
  // With only ON UPDATE present the loop has set the flag, but there is no order to record, so it
  // is cleared.
  if (!on_delete) update_before_delete = false;
  // MATCH is read only before the actions. One that comes after them, or a second one, gets this
  // specific error instead of being left to the caller.
  if (TRY(p.peek_is_contextual_keyword(KW_MATCH))) {
    return Fail(p.error_expected(expect::MATCH_BEFORE_ON_UPDATE_ON_DELETE));
  }
  return ForeignKeyRef{table, columns, match_type, on_delete, on_update, update_before_delete, p.finish_meta(start)};
}

}  // namespace korvel
