// The element loop of a CREATE TABLE definition, one for every dialect: the
// elements after the `(` already read, separated by commas, and the `)`.
// What differs between dialects is a small constant record.
#pragma once
#include "frontend/parser/engine/engine.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "syntax/ast/statement.h"

namespace korvel {

struct TableElementList {
  // A `,` just before the `)` ends the list instead of asking for an element.
  bool trailing_comma;
  // Whether the next element may follow `last` without a comma (a bare
  // CONSTRAINT name); null where a comma always separates elements.
  Result<bool> (*follows_without_comma)(Parser& p, const TableElement& last);
};

// `element(p)` reads one element; an empty `()` gives no elements.
template <class Element>
Result<List<TableElement>> parse_table_elements(Parser& p, const TableElementList& form, Element&& element) {
  ListBuilder<TableElement, 8> elements(p.arena());
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) {
    for (;;) {
      TableElement last = TRY(element(p));
      elements.push(last);
      if (TRY(p.eat_punct(PunctuationKind::Comma))) {
        if (form.trailing_comma && TRY(p.peek_is_punct(PunctuationKind::RParen))) break;
        continue;
      }
      if (form.follows_without_comma != nullptr && TRY(form.follows_without_comma(p, last))) continue;
      break;
    }
  }
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TABLE_DEFINITION));
  return elements.finish();
}

}  // namespace korvel
