// The comment-anchor walk: the generic tree walk, told of every node that
// carries a Meta, records that node's id and span before its members. The
// same walk, made with lists of names and keywords and the text the tree was
// read from, records where each name (an identifier, quoted or not, or a
// text kept as a name) stands instead, and where a keyword stands inside a
// token that is none (the scope word of `@@session.x`). Its
// walk of the statement groups is instantiated in two units of its own
// (anchors_statements.cpp, anchors_other_statements.cpp), the rest in
// anchors.cpp: one unit for the whole walk compiled in about 1.5 GB.
#pragma once
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "frontend/format/comments.h"
#include "syntax/ast/session.h"
#include "syntax/meta_of.h"
#include "syntax/vocab/keywords.h"
#include "syntax/walk/walk.h"

namespace korvel {

// The names the tree keeps as a symbol's text rather than as an Ident, each
// written right before a separator and its value: an argument's name
// (`name => value`, `name := value`, after a VARIADIC) and a struct field's
// key (`key: value`). The value the name is written before; null when the
// node has no name.
inline const Expr* value_after_text_name(const FunctionArg& arg) { return arg.name ? &arg.value : nullptr; }
inline const Expr* value_after_text_name(const StructField& field) { return &*field.value; }

class AnchorCollector : public Visitor<AnchorCollector> {
 public:
  // All its work is done on entering a node: chains are walked in a loop.
  static constexpr bool loops_over_left_spines = true;

  AnchorCollector(CommentAnchorSink& anchors, std::unordered_set<uint64_t>& niladic,
                  std::vector<const Literal*>& literals, std::vector<KeptText>& raw_texts)
      : anchors_(&anchors), niladic_(&niladic), literals_(&literals), raw_texts_(&raw_texts) {}
  AnchorCollector(NameSpanSink& names, std::string_view text) : names_(&names), text_(text) {}

  template <class T>
  bool node_entered(const T& node) {
    if (names_ != nullptr) return name_entered(node);
    // A node with the span of the node entered just before it is that
    // node's only child in the anchor tree: it shares its slot, and the
    // nodes inside it are the same children, so it adds no anchor (a select
    // item, its expression and its name are one).
    if (const Meta* m = meta_of(node)) anchors_->node(m->span);
    if constexpr (std::is_same_v<T, FunctionCall>) {
      if (node.args.empty()) niladic_->insert(span_key(node.meta.span.start, node.meta.span.end));
    }
    // a virtual table's module arguments are texts, not walked as nodes
    if constexpr (std::is_same_v<T, CreateVirtualTable>)
      for (const auto& arg : node.args) raw_texts_->push_back(KeptText{arg.meta.span});
    // a USING operator of several tokens is written as its source text, the
    // comments between them included; without a schema its span is that text
    if constexpr (std::is_same_v<T, OrderByUsing>)
      if (!node.schema) raw_texts_->push_back(KeptText{node.meta.span});
    // a schema-qualified operator of several tokens is written as its source
    // text after the schema, the comments between them included
    if constexpr (std::is_same_v<T, NamedOperatorExpr>)
      if (node.schema.size() != 0 && !is_unknown((node.schema.end() - 1)->meta.span))
        raw_texts_->push_back(KeptText{{(node.schema.end() - 1)->meta.span.end, span_of(*node.right).start}, true});
    if constexpr (std::is_same_v<T, Literal>) {
      if (node.meta.span.end - node.meta.span.start > 1 && anchors_->may_hold_comment(node.meta.span))
        literals_->push_back(&node);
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
    if constexpr (std::is_same_v<T, Ident>) {
      names_->name(node.meta.span);
      return false;
    }
    // A variant's alternatives are walked inline: their holder is entered.
    if constexpr (std::is_same_v<T, Expr>) {
      if (const auto* variable = std::get_if<Expr::SessionVariable>(&node.v)) {
        names_->name(variable->meta.span);
        if (variable->kind == SessionVariableKind::SystemGlobal || variable->kind == SessionVariableKind::SystemSession)
          scope_word_at(variable->meta.span);
        return false;
      }
    }
    if constexpr (std::is_same_v<T, SetVariableAssignment>) {
      const auto* variable = std::get_if<SetVariableAssignment::SystemVariable>(&node.v);
      if (variable && std::holds_alternative<VariableScopeSyntax::AtAtScoped>(variable->scope.v))
        scope_word_at(variable->meta.span);
    }
    if constexpr (requires { value_after_text_name(node); }) {
      if (const Expr* value = value_after_text_name(node)) text_name_before(node.meta.span, span_of(*value));
    }
    if constexpr (std::is_same_v<T, CreateVirtualTable>)
      for (const auto& arg : node.args) names_->name(arg.meta.span);
    return true;
  }

 private:
  static bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
  // A byte of a bare word; a non-ASCII one counts, so that no word is cut
  // short (a keyword is ASCII, a longer word holds none).
  static bool word_byte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
           b == '$';
  }

  // The name kept as text of a node at `node`, its value at `value`: the
  // bare word that a separator (`=>`, `:=`, `:`) follows, among the words
  // from the node's start (a VARIADIC comes before it). A quoted name holds
  // no keyword token: nothing is recorded for it, nor where a comment
  // stands between the words.
  void text_name_before(Span node, Span value) {
    if (is_unknown(node) || is_unknown(value) || value.start > text_.size()) return;
    size_t p = node.start;
    while (p < value.start) {
      const size_t start = p;
      while (p < value.start && word_byte(text_[p])) ++p;
      if (p == start) return;
      const size_t end = p;
      while (p < value.start && blank(text_[p])) ++p;
      if (p < value.start && (text_[p] == '=' || text_[p] == ':')) {
        names_->name({uint32_t(start), uint32_t(end)});
        return;
      }
    }
  }

  // The scope word of a system variable's token at `token` (`@@global.x`):
  // the tree reads it as a keyword, written inside a variable token; it is
  // recorded when it is a word of the vocabulary, as keyword tokens are.
  void scope_word_at(Span token) {
    if (is_unknown(token) || token.end > text_.size()) return;
    const size_t size = scope_word_size(text_.substr(token.start, token.end - token.start));
    if (size != 0) names_->inner_keyword({token.start + 2, token.start + 2 + uint32_t(size)});
  }

  CommentAnchorSink* anchors_ = nullptr;
  std::unordered_set<uint64_t>* niladic_ = nullptr;
  std::vector<const Literal*>* literals_ = nullptr;
  std::vector<KeptText>* raw_texts_ = nullptr;
  NameSpanSink* names_ = nullptr;
  std::string_view text_;
};

KORVEL_WALK_SPLIT(AnchorCollector)

}  // namespace korvel
