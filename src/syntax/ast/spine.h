// The left spine of a chain of one variant: `a OR b OR c` is a binary
// operation whose left operand is a binary operation, and so on down to `a`.
// Algorithms over the tree (writer, reader, walker, renderer) loop over the
// spine instead of recursing once per link, so that chains of any length
// cost no native stack.
#pragma once
#include <cstddef>
#include <variant>
#include <vector>

namespace korvel {

// The index of alternative P in the variant type V.
template <class P, class... Ts>
consteval size_t variant_index_of(const std::variant<Ts...>*) {
  size_t i = 0;
  ((std::is_same_v<P, Ts> ? false : (++i, true)) && ...);
  return i;
}

// Whether `e` is a link P whose left operand is a link P again: a spine
// worth walking in a loop (a single link goes the ordinary way).
template <class E, class P>
bool is_left_spine(const E& e) {
  const P* p = std::get_if<P>(&e.v);
  return p != nullptr && std::holds_alternative<P>(p->left.ptr->v);
}

// The links from the root down (`links()[0]` is the root) and the first node
// that is not a link (the leftmost operand).
template <class E, class P>
class LeftSpine {
 public:
  explicit LeftSpine(const E& root) {
    const E* cur = &root;
    while (const P* p = std::get_if<P>(&cur->v)) {
      links_.push_back(p);
      cur = p->left.ptr;
    }
    leaf_ = cur;
  }
  const std::vector<const P*>& links() const { return links_; }
  const E* leaf() const { return leaf_; }

 private:
  std::vector<const P*> links_;
  const E* leaf_;
};

}  // namespace korvel
