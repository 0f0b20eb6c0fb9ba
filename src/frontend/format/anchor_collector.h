// The comment-anchor walk: the generic tree walk, told of every node that
// carries a Meta, records that node's id and span before its members. The
// same walk, made with a list of names only, records where each name
// (an identifier, quoted or not, or a text kept as a name) stands instead. Its
// walk of the statement groups is instantiated in two units of its own
// (anchors_statements.cpp, anchors_other_statements.cpp), the rest in
// anchors.cpp: one unit for the whole walk compiled in about 1.5 GB.
#pragma once
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "frontend/format/comments.h"
#include "syntax/meta_of.h"
#include "syntax/walk/walk.h"

namespace korvel {

class AnchorCollector : public Visitor<AnchorCollector> {
 public:
  // All its work is done on entering a node: chains are walked in a loop.
  static constexpr bool loops_over_left_spines = true;

  AnchorCollector(std::vector<CommentAnchor>& anchors, std::unordered_set<uint64_t>& niladic,
                  std::vector<const Literal*>& literals, std::vector<Span>& raw_texts)
      : anchors_(&anchors), niladic_(&niladic), literals_(&literals), raw_texts_(&raw_texts) {}
  explicit AnchorCollector(std::vector<Span>& names) : names_(&names) {}

  template <class T>
  bool node_entered(const T& node) {
    if (names_ != nullptr) return name_entered(node);
    if (const Meta* m = meta_of(node)) anchors_->push_back({m->span.start, m->span.end});
    if constexpr (std::is_same_v<T, FunctionCall>) {
      if (node.args.empty()) niladic_->insert(span_key(node.meta.span.start, node.meta.span.end));
    }
    // a virtual table's module arguments are texts, not walked as nodes
    if constexpr (std::is_same_v<T, CreateVirtualTable>)
      for (const ModuleArg& arg : node.args) raw_texts_->push_back(arg.meta.span);
    if constexpr (std::is_same_v<T, Literal>) {
      if (node.meta.span.end - node.meta.span.start > 1) literals_->push_back(&node);
    }
    // A column of a table function and a field of a struct type: the name
    // is no candidate for a comment, only the type is.
    if constexpr (std::is_same_v<T, TableFunctionColumn>) {
      visit_node(*this, node.data_type);
      return false;
    }
    if constexpr (std::is_same_v<T, StructTypeField>) {
      visit_node(*this, node.ty);
      return false;
    }
    return true;
  }

  template <class T>
  bool name_entered(const T& node) {
    if constexpr (std::is_same_v<T, Ident> || std::is_same_v<T, Expr::SessionVariable>) {
      names_->push_back(node.meta.span);
      return false;
    }
    if constexpr (std::is_same_v<T, CreateVirtualTable>)
      for (const ModuleArg& arg : node.args) names_->push_back(arg.meta.span);
    return true;
  }

 private:
  std::vector<CommentAnchor>* anchors_ = nullptr;
  std::unordered_set<uint64_t>* niladic_ = nullptr;
  std::vector<const Literal*>* literals_ = nullptr;
  std::vector<Span>* raw_texts_ = nullptr;
  std::vector<Span>* names_ = nullptr;
};

KORVEL_WALK_SPLIT(AnchorCollector)

}  // namespace korvel
