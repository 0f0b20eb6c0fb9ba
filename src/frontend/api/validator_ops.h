// The validator's operations, for the units that define them: each checks
// its node under its own name, then walks on. Each statement group's
// operations and walk are defined in that group's unit, written when the
// build is configured (cmake/generated_units.cmake).
#pragma once
#include <string_view>
#include <type_traits>

#include "frontend/api/validator.h"
#include "syntax/member_kind.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace validator_detail {

// The place in the source a member's value covers, where it has one: a
// node's span, or from its first item's to its last item's.
template <class M>
Span member_span(const M& m) {
  if constexpr (std::is_same_v<M, Meta> || is_statement_value_v<M> || std::is_same_v<M, NameParts>) {
    return UNKNOWN_SPAN;  // a statement's place is its own node's (an incomplete type here)
  } else if constexpr (is_optional_v<M> || is_opt_box_v<M>) {
    if (!m) return UNKNOWN_SPAN;
    return member_span(*m);
  } else if constexpr (is_box_v<M>) {
    return member_span(*m);
  } else if constexpr (is_list_v<M> || is_opt_list_v<M>) {
    if (m.size() == 0) return UNKNOWN_SPAN;
    const Span first = member_span(*m.begin());
    const Span last = member_span(*(m.begin() + (m.size() - 1)));
    if (is_unknown(first) || is_unknown(last)) return is_unknown(first) ? last : first;
    return Span{first.start, last.end};
  } else if constexpr (Reflect<M>::declared || EnumInfo<M>::declared) {
    return span_of(m);
  } else {
    return UNKNOWN_SPAN;
  }
}

// A name's parts held in a record of their own (a qualified name, a column
// path): counted as a list of the member holding the record.
template <class M>
concept HoldsNameParts = requires { requires std::is_same_v<decltype(M::parts), NameParts>; };

template <class M>
uint32_t item_count(const M& m) {
  if constexpr (HoldsNameParts<M>) {
    return m.parts.size();
  } else {
    return uint32_t(m.size());
  }
}

// A record (not an enumeration) of named members: its lists are noted with
// its holder's where it has no place of its own.
template <class M>
constexpr bool is_placeless_record() {
  if constexpr (Reflect<M>::declared && !EnumInfo<M>::declared) {
    return Reflect<M>::shape == Shape::Struct;
  } else {
    return false;
  }
}

}  // namespace validator_detail

// Each empty list of the record, with the gap between the places of its
// neighbours: a list whose emptiness the dialect does not read makes a
// rendering that stops being read in that gap. A record without a place of
// its own (an IN list's items) is noted with the record holding it, where
// its neighbours are.
template <class R>
void DocumentValidator::note_empty_lists_of(const R& record) {
  if constexpr (Reflect<R>::declared) {
    if constexpr (Reflect<R>::shape == Shape::Struct) {
      const Span whole = span_of(record);
      if (is_unknown(whole) && noted_with_holder_.erase(&record) != 0) return;
      EmptyGaps gaps{is_unknown(whole) ? Span{0, uint32_t(source_.size())} : whole, is_unknown(whole) ? 0 : whole.start,
                     empty_lists_->size()};
      note_empty_members(record, gaps);
      gaps.close(*empty_lists_, is_unknown(whole) ? gaps.before : whole.end);
    }
  }
}

// The count of a member that holds items (and of each item of a list of
// lists), or of a node that may be absent.
template <class R, class M>
void DocumentValidator::note_member_count(std::string_view key, const M& member, Span holder) {
  // (a name's parts too: a name of fewer parts than its source's was cut)
  if constexpr (validator_detail::HoldsNameParts<M>) {
    member_counts_->push_back(MemberCount{reflected_name<R>(), key, holder, EmptyList::WHOLE, member.parts.size()});
  } else if constexpr (is_list_v<M> || is_opt_list_v<M>) {
    bool absent = false;
    if constexpr (is_opt_list_v<M>) absent = !member.has_value();
    member_counts_->push_back(
        MemberCount{reflected_name<R>(), key, holder, EmptyList::WHOLE, uint32_t(member.size()), absent});
    using Item = wrapped_t<M>;
    if constexpr (is_list_v<Item> || validator_detail::HoldsNameParts<Item>) {
      uint32_t index = 0;
      for (const Item& item : member)
        member_counts_->push_back(
            MemberCount{reflected_name<R>(), key, holder, index++, validator_detail::item_count(item)});
    }
  } else if constexpr (is_opt_box_v<M> ||
                       (is_optional_v<M> && (Reflect<wrapped_t<M>>::declared || EnumInfo<wrapped_t<M>>::declared))) {
    // a node that may be absent (an absent flag or word is no node taken out)
    member_counts_->push_back(MemberCount{reflected_name<R>(), key, holder, EmptyList::WHOLE, member ? 1u : 0u, !member});
  }
}

template <class R>
void DocumentValidator::note_empty_members(const R& record, EmptyGaps& gaps) {
  Reflect<R>::for_each(record, [&](std::string_view key, const auto& member) -> bool {
    using M = std::remove_cvref_t<decltype(member)>;
    if (member_counts_ != nullptr) note_member_count<R>(key, member, gaps.holder);
    if constexpr ((is_list_v<M> || is_opt_list_v<M>) && !std::is_same_v<M, NameParts>) {
      bool empty = member.size() == 0;
      if constexpr (is_opt_list_v<M>) empty = empty && member.has_value();
      if (empty) {
        empty_lists_->push_back(EmptyList{reflected_name<R>(), key, Span{gaps.before, gaps.before}, gaps.holder});
        return true;
      }
      // a list of lists (VALUES rows): each item is a list of its own
      using Item = wrapped_t<M>;
      if constexpr (is_list_v<Item> && !std::is_same_v<Item, NameParts>) {
        uint32_t index = 0;
        for (const Item& item : member) {
          if (item.size() == 0) {
            empty_lists_->push_back(EmptyList{reflected_name<R>(), key, Span{gaps.before, gaps.before}, gaps.holder, index});
          } else if (const Span at = validator_detail::member_span(item); !is_unknown(at)) {
            gaps.close(*empty_lists_, at.start);
            gaps.before = at.end;
          }
          ++index;
        }
        return true;
      }
    } else if constexpr (validator_detail::is_placeless_record<M>()) {
      if (meta_of(member) == nullptr) {
        noted_with_holder_.insert(&member);
        note_empty_members(member, gaps);
        return true;
      }
    } else if constexpr (is_box_v<M>) {
      if constexpr (validator_detail::is_placeless_record<wrapped_t<M>>()) {
        if (meta_of(*member) == nullptr) {
          noted_with_holder_.insert(&*member);
          note_empty_members(*member, gaps);
          return true;
        }
      }
    }
    const Span at = validator_detail::member_span(member);
    if (!is_unknown(at)) {
      gaps.close(*empty_lists_, at.start);
      gaps.before = at.end;
    }
    return true;
  });
}

template <class T>
bool DocumentValidator::check_node(std::string_view label, const T& node) {
  if (error_) return false;
  if constexpr (std::is_same_v<T, Literal>) {
    check_literal(label, node);
  } else if (const Meta* meta = meta_of(node)) {
    check_span(label, meta->span);
  }
  if constexpr (std::is_same_v<T, Ident>) {
    if (check_rereads_) check_name(label, node);
  }
  if (noting_ids_) {
    if constexpr (std::is_same_v<T, Literal>) note_id(&node.meta);
    else note_id(meta_of(node));
  }
  if (empty_lists_ != nullptr && noted_last_ != &node) note_empty_lists(node);
  return !error_;
}

#define KORVEL_VALIDATOR_OP(T, op)                                  \
  void DocumentValidator::op(const T& node) {                       \
    if (check_node(#op, node)) Visitor<DocumentValidator>::op(node); \
  }

}  // namespace korvel
