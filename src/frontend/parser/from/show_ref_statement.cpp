// DESCRIBE / SUMMARIZE as a statement: the FROM item's reading, wrapped in a
// statement node. Apart from factor.cpp so that the FROM items' units see
// no statement header.
#include "frontend/parser/from/from.h"
#include "syntax/ast/statement.h"

namespace korvel {

Result<Statement> parse_show_ref_statement(Parser& p) {
  Span start = TRY(p.current_span());
  ShowRefKind kind = TRY(p.peek_is_contextual_keyword(KW_DESCRIBE)) ? ShowRefKind::Describe : ShowRefKind::Summarize;
  TRY(p.bump_peeked());
  ShowRefTarget target = TRY(parse_show_ref_target(p, kind));
  Span span = join_spans(start, p.prev_span());
  Box<ShowRef> show = box<ShowRef>(p.arena(), kind, target, Meta{span, p.next_node_id()});
  return Statement{Statement::ShowRef{show, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
