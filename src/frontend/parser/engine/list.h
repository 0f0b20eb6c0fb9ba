// Comma-separated lists. A list is not a node: it takes no id and no span;
// its items carry their own. Each operation is generic over its item parser
// (any callable Parser& -> Result<T>).
#pragma once
#include <type_traits>
#include <utility>

#include "frontend/parser/engine/engine.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/match_recognize.h"

namespace korvel {

template <class F>
using ItemOf = typename std::invoke_result_t<F&, Parser&>::value_type;

// Reads one item and pushes it from its result as it is (TRY would copy the
// item out of the result once more before the push).
template <class T, uint32_t N, class F>
Result<void> push_item(Parser& p, ListBuilder<T, N>& items, F& item) {
  Result<T> r = item(p);
  if (!r) [[unlikely]] return Fail(std::move(r).error());
  items.push(*r);
  return {};
}

// Pushes each item of a list as read (push_item).
struct PushEach {
  template <class T, uint32_t N, class F>
  Result<void> operator()(Parser& p, ListBuilder<T, N>& items, F& item) const {
    return push_item(p, items, item);
  }
};

// One or more items separated by `,`. A `,` is always followed by an item,
// so a trailing comma fails in the item parser. `push` pushes each item
// read (engine/piece_reader.h has one that may hand them over).
template <class F, class Push = PushEach>
Result<List<ItemOf<F>>> comma_list(Parser& p, F&& item, Push&& push = {}) {
  ListBuilder<ItemOf<F>, 4> items(p.arena());
  do {
    TRY_VOID(push(p, items, item));
  } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  return items.finish();
}

// `(` items `)`, possibly empty.
template <class F>
Result<List<ItemOf<F>>> paren_comma_list(Parser& p, F&& item) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(expect::OPEN_LIST));
  ListBuilder<ItemOf<F>, 4> items(p.arena());
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    do {
      TRY_VOID(push_item(p, items, item));
    } while (TRY(p.eat_punct(PunctuationKind::Comma)));
  }
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_LIST));
  return items.finish();
}

// One or more items; after each `,` the end test (Parser& -> Result<bool>)
// decides whether the list ends there, the comma consumed; `push` as for
// comma_list.
template <class F, class End, class Push = PushEach>
Result<List<ItemOf<F>>> comma_list_with_trailing(Parser& p, F&& item, End&& ends, Push&& push = {}) {
  ListBuilder<ItemOf<F>, 4> items(p.arena());
  do {
    TRY_VOID(push(p, items, item));
    if (!TRY(p.eat_punct(PunctuationKind::Comma))) break;
    TRY(p.peek());
  } while (!TRY(ends(p)));
  return items.finish();
}

// End tests of the trailing-comma lists: objects, not functions, so a list
// calls them directly rather than through a function pointer.
struct EndsAtClosingParen {  // `)` follows
  Result<bool> operator()(Parser& p) const { return p.peek_is_punct(PunctuationKind::RParen); }
};
struct EndsUnlessRowOpener {  // anything but `(` follows
  Result<bool> operator()(Parser& p) const {
    bool open = TRY(p.peek_is_punct(PunctuationKind::LParen));
    return !open;
  }
};
inline constexpr EndsAtClosingParen ends_at_closing_paren{};
inline constexpr EndsUnlessRowOpener ends_unless_row_opener{};

// Built-in items.
Result<Ident> parse_identifier_item(Parser& p);      // reserved_identifiers, "an identifier"
Result<ObjectName> parse_qualified_name_item(Parser& p);
// A whole expression with both expression-restriction flags cleared (and
// restored afterwards, on failure too).
Result<Expr> parse_unrestricted_expr(Parser& p);
// SUBSET name = ( member, ... )
Result<SubsetDefinition> parse_subset_definition(Parser& p);

}  // namespace korvel
