// The comment-anchor walk of statements, and its entry; that of queries and
// expressions is in anchors_query_walk.cpp, the statement groups' parts in
// two units written when the build is configured
// (cmake/generated_units.cmake).
#include "frontend/format/anchor_collector.h"
#include "syntax/ast/all_types.h"

namespace korvel {

KORVEL_WALK_SPLIT_STATEMENTS(AnchorCollector)

KORVEL_WALK_DEFINE_ROOT(AnchorCollector, Statement)
KORVEL_WALK_STATEMENT_VALUES(KORVEL_WALK_DEFINE_VALUE, AnchorCollector)

void collect_comment_anchors(CommentAnchorSink& anchors, std::unordered_set<uint64_t>& niladic_calls,
                             std::vector<const Literal*>& literals, std::vector<KeptText>& raw_texts,
                             const Statement& statement) {
  AnchorCollector collector(anchors, niladic_calls, literals, raw_texts);
  visit_node(collector, statement);
}

size_t scope_word_size(std::string_view token) {
  if (!token.starts_with("@@")) return 0;
  const size_t dot = token.find('.', 2);
  if (dot == std::string_view::npos || lookup_keyword(token.substr(2, dot - 2)) == NO_KEYWORD) return 0;
  return dot - 2;
}

void collect_name_spans(NameSpanSink& sink, std::string_view text, const Statement& statement) {
  AnchorCollector collector(sink, text);
  visit_node(collector, statement);
}

}  // namespace korvel
