// The document validator: before a parse document read back from JSON is
// rendered, every span the walk reaches must lie inside the source, every
// symbol must name an entry of the document's symbol table, and every
// literal's text must be readable from the source. A document read from
// outside is checked further, since the renderer copies such text as it is:
// an unquoted name must read back as that one name, and a literal's source
// text as that one literal (reread_check.h); the nodes whose names hold
// other text by nature (hosts, stage references, variables) are exempt.
// Only the first failure, in walk order, is reported. Asked to, the walk
// also notes every empty list it meets (render_document reads a rendering
// back to learn whether its dialect reads such a list empty).
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "syntax/ast/ddl_alter.h"
#include "syntax/vocab/symbols.h"
#include "syntax/walk/literal_text.h"
#include "syntax/walk/walk.h"

namespace korvel {

// statement families' types whose free text the validator notes
struct CopyIntoTarget; struct CopyIntoSource; struct PrepareSource; struct ExecuteUsingStatement;

// An empty list a document holds: the node holding it, its member, and the
// gap of the source its items would stand in (from the end of the members
// before it that have a place to the start of those after it, within the
// node's span). Read back, a rendering stops there when the list's emptiness
// is what its dialect does not read.
struct EmptyList {
  static constexpr uint32_t WHOLE = ~uint32_t{0};
  std::string_view node;
  std::string_view member;
  Span gap;
  Span holder;  // the span of the node holding it, or of the nearest one around it that has one
  uint32_t item = WHOLE;  // the item of the member that is the empty list, where its items are lists
};

// A member of a record that holds items (a list, a name's parts), or a node
// that may be absent, and how many it holds (a node: 1 or 0), known by its
// node and the place of its holder as an EmptyList is. A list a document
// holds fewer items of, or a node it lacks, than the reading of its source
// holds in the same node was taken out of it.
struct MemberCount {
  std::string_view node;
  std::string_view member;
  Span holder;
  uint32_t item = EmptyList::WHOLE;
  uint32_t count = 0;
  bool absent = false;  // a member that may be absent, absent
};

// What is noted of a document beside checking it: whether its node ids run
// 1..N, each once (the check's walk notes it), and, only where they do not,
// its empty lists in walk order (a walk of their own: a document's lists
// are many, and one whose ids are unbroken has none emptied). parse
// numbers the nodes it reads so; a document whose list was emptied lacks
// its items' ids.
struct DocumentNotes {
  std::vector<EmptyList> empty_lists;
  std::vector<MemberCount> member_counts;  // noted with the empty lists
  bool ids_unbroken = false;
};

// A set of addresses held in one table, probed in place: the validator
// puts in and takes out one for each record without a place of a walk, and
// a node allocated for each would cost more than the walk's own work.
class AddressSet {
 public:
  void insert(const void* p) {
    if ((used_ + 1) * 2 > slots_.size()) rebuild();
    const size_t mask = slots_.size() - 1;
    size_t free_slot = SIZE_MAX;
    for (size_t i = slot_of(p);; i = (i + 1) & mask) {
      const uintptr_t here = slots_[i];
      if (here == reinterpret_cast<uintptr_t>(p)) return;
      if (here == GONE && free_slot == SIZE_MAX) free_slot = i;
      if (here == EMPTY) {
        if (free_slot == SIZE_MAX) {
          free_slot = i;
          ++used_;
        }
        break;
      }
    }
    slots_[free_slot] = reinterpret_cast<uintptr_t>(p);
    ++live_;
  }
  // Takes `p` out; whether it was in.
  bool erase(const void* p) {
    if (live_ == 0) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = slot_of(p); slots_[i] != EMPTY; i = (i + 1) & mask) {
      if (slots_[i] == reinterpret_cast<uintptr_t>(p)) {
        slots_[i] = GONE;
        --live_;
        return true;
      }
    }
    return false;
  }

 private:
  // (no record lies at address 0 or 1)
  static constexpr uintptr_t EMPTY = 0, GONE = 1;
  size_t slot_of(const void* p) const {
    return size_t((reinterpret_cast<uintptr_t>(p) >> 3) * 0x9E3779B97F4A7C15ULL >> 32) & (slots_.size() - 1);
  }
  // A table four times the live entries (sixteen at least), the ones
  // taken out dropped.
  void rebuild() {
    size_t size = 16;
    while (size < live_ * 4) size *= 2;
    std::vector<uintptr_t> old(size, EMPTY);
    old.swap(slots_);
    used_ = live_ = 0;
    for (uintptr_t p : old)
      if (p != EMPTY && p != GONE) insert(reinterpret_cast<const void*>(p));
  }
  std::vector<uintptr_t> slots_;
  size_t used_ = 0;  // slots not empty: live or taken out
  size_t live_ = 0;
};

class DocumentValidator : public Visitor<DocumentValidator> {
 public:
  // `symbol_count`: entries of the document's symbol table; `source`: the
  // document's source text (shorter than 2^32 bytes: the reader refused longer).
  DocumentValidator(size_t symbol_count, SourceText source);
  // The same, and the re-read checks of names and literals, which need the
  // symbols' texts.
  DocumentValidator(SymbolTexts symbols, SourceText source);
  // Notes every empty list the walk meets into `empty_lists`, in walk order.
  void note_empty_lists_into(std::vector<EmptyList>& empty_lists) { empty_lists_ = &empty_lists; }
  // With them, the count of every member that holds items or a node that
  // may be absent.
  void note_member_counts_into(std::vector<MemberCount>& counts) { member_counts_ = &counts; }
  // Notes the node ids met as well (ids_unbroken).
  void note_ids() { noting_ids_ = true; }
  // Whether the ids noted run 1..N, each once.
  // (and a node the tree holds twice is held in both places: note_alias)
  bool ids_unbroken() const {
    return noting_ids_ && !ids_overflowed_ && !alias_dropped_ && ids_distinct_ == highest_id_;
  }

  // Every operation checks its node's span under its own name, then walks on.
#define KORVEL_VALIDATOR_OP_(T, op) void op(const T& node);
  KORVEL_VISIT_OPERATIONS(KORVEL_VALIDATOR_OP_)
#undef KORVEL_VALIDATOR_OP_

  void visit_symbol(Symbol symbol) { check_symbol(symbol); }
  bool is_finished() const { return error_.has_value(); }
  // Every node is checked before its children are walked.
  static constexpr bool loops_over_left_spines = true;

  // Members the walk leaves out still cannot smuggle an unknown symbol or an
  // unreadable literal past the validator.
  static constexpr bool reaches_unwalked_members = true;
  void visit_unwalked_symbol(Symbol symbol) { check_symbol(symbol); }
  void visit_unwalked_literal(const Literal& literal);

  void check_span(std::string_view label, Span span);
  void check_symbol(Symbol symbol);
  // The span check, then: the text of a literal must be readable.
  void check_literal(std::string_view label, const Literal& literal);

  const std::optional<std::string>& error() const { return error_; }
  // The held free-text names compared with a name so far: the validator's
  // work on names, which grows with their number, not its square.
  size_t names_compared() const { return free_text_compared_; }

  // Notes the identifiers of a node that hold text other than a name.
  template <class T>
  bool node_entered(const T& node) {
    if (check_rereads_) note_free_text(node);
    // A node whose type this unit does not know is noted by its operation,
    // in the unit that does; one noted here is not noted there again.
    if constexpr (Reflect<T>::declared || EnumInfo<T>::declared) {
      if (noting_ids_) {
        note_id(meta_of(node));
        if constexpr (std::is_same_v<T, AlterTableAction>)
          if (const auto* add = std::get_if<AlterTableAction::AddColumn>(&node.v)) note_alias(*add);
      }
      if (empty_lists_ != nullptr) {
        note_empty_lists(node);
        noted_last_ = &node;
      }
    }
    return true;
  }

 private:
  template <class T>
  bool check_node(std::string_view label, const T& node);
  void check_name(std::string_view label, const Ident& ident);
  void check_literal_text(std::string_view label, const Literal& literal);

  template <class T>
  void note_empty_lists(const T& node) {
    if constexpr (EnumInfo<T>::declared) {
      EnumInfo<T>::visit(node, [&](std::string_view, const auto& payload) { note_empty_lists_of(payload); });
    } else {
      note_empty_lists_of(node);
    }
  }
  // Where the next empty list's gap starts, and the entries whose gap's end
  // is not known yet.
  struct EmptyGaps {
    Span holder;
    uint32_t before;
    size_t open;
    void close(std::vector<EmptyList>& lists, uint32_t end) {
      for (size_t i = open; i < lists.size(); ++i) lists[i].gap.end = end;
      open = lists.size();
    }
  };
  template <class R>
  void note_empty_lists_of(const R& record);
  template <class R>
  void note_empty_members(const R& record, EmptyGaps& gaps);
  template <class R, class M>
  void note_member_count(std::string_view key, const M& member, Span holder);

  // Marks the node's id met (a node met twice, by its holder and by its
  // operation, counts once).
  void note_id(const Meta* meta) {
    if (meta == nullptr || !meta->node_id.is_set()) return;
    const uint32_t id = meta->node_id.value;
    if (id > highest_id_) {
      // more ids than a parse of the source makes: not numbered by it
      if (id > 4 * uint64_t(source_.size()) + 256) {
        ids_overflowed_ = true;
        return;
      }
      highest_id_ = id;
      // (grown by halves: ids mostly come in order, one past the last)
      if (id > ids_seen_.size()) ids_seen_.resize(std::max<size_t>(id, ids_seen_.size() + ids_seen_.size() / 2 + 64));
    }
    if (!ids_seen_[id - 1]) {
      ids_seen_[id - 1] = true;
      ++ids_distinct_;
    }
  }

  // A column added by a dotted path holds its name twice, as the column's
  // and as the path's last part, one node: a document whose path lacks it
  // (an edit took the part out, the column's name left) has every id met,
  // and is read back all the same.
  void note_alias(const AlterTableAction::AddColumn& node) {
    if (node.target && (node.target->parts.size() < 2 ||
                        node.target->parts.back().meta.node_id.value != node.column.name.meta.node_id.value))
      alias_dropped_ = true;
  }

  template <class T>
  void note_free_text(const T&) {}
  void note_free_text(const AccountName& node);
  void note_free_text(const Definer& node);
  void note_free_text(const CopyIntoTarget& node);
  void note_free_text(const CopyIntoSource& node);
  void note_free_text(const PrepareSource& node);
  void note_free_text(const ExecuteUsingStatement& node);

  std::optional<std::string> error_;
  std::vector<EmptyList>* empty_lists_ = nullptr;
  std::vector<MemberCount>* member_counts_ = nullptr;
  const void* noted_last_ = nullptr;  // the node entered last, whose lists are noted
  bool noting_ids_ = false;
  bool ids_overflowed_ = false;
  bool alias_dropped_ = false;  // note_alias
  std::vector<bool> ids_seen_;  // by id - 1
  size_t ids_distinct_ = 0;
  size_t highest_id_ = 0;
  // Records without a place whose lists were noted with their holder's.
  AddressSet noted_with_holder_;
  size_t symbol_count_;
  SourceText source_;
  bool check_rereads_ = false;
  SymbolTexts symbols_;
  // Per symbol-table entry: 0 not checked yet, 1 reads as one name, 2 not.
  std::vector<uint8_t> name_checked_;
  // Identifiers met inside a node that holds free text, not yet visited: a
  // set, as a node may hold a long list of them (EXECUTE ... USING @a, ...).
  std::unordered_multiset<const Ident*> free_text_;
  size_t free_text_compared_ = 0;
};

// The walk of each statement group is instantiated in its own unit,
// written when the build is configured (cmake/generated_units.cmake).
KORVEL_WALK_SPLIT(DocumentValidator)

// Validates the statements of a document in order and returns the first
// failure's message. A tree too deep for the native stack fails cleanly with
// its own message. Given the symbols' texts, the re-read checks run as well.
std::expected<void, std::string> validate_document(std::span<const Statement> statements, size_t symbol_count,
                                                   SourceText source);
std::expected<void, std::string> validate_document(std::span<const Statement> statements,
                                                   SymbolTexts symbols, SourceText source);
// The same, noting whether the document's ids run unbroken into `notes` (a
// DocumentNotes), as read_parsed_data's check with a context.
std::expected<void, std::string> validate_document_noting_ids(std::span<const Statement> statements,
                                                              SymbolTexts symbols, SourceText source, void* notes);

// The empty lists of statements a parse read, in walk order (the checks of
// a document read from outside left out); given `counts`, the count of every
// member that holds items or a node that may be absent is noted there, in
// walk order.
std::vector<EmptyList> empty_lists_of(std::span<const Statement> statements, size_t symbol_count, SourceText source,
                                      std::vector<MemberCount>* counts = nullptr);

// The message of a walk that ran out of native stack.
inline constexpr std::string_view VALIDATION_TOO_DEEP =
    "parse document nests too deeply to validate (the native stack ran short)";

}  // namespace korvel
