// A reader of a statement's pieces (the operands of a set-operation chain,
// its select items, the rows of a VALUES list, the links of an operator
// chain, a CASE's arms or the elements of an IN list, a GROUP BY list, an
// ORDER BY list, a window's PARTITION BY list, a FROM list, a chain of
// joins, a WITH list or a call's arguments)
// as the parser reads them. transpile's read-back compares each operand of
// a long chain, each item of a long select list, each row of a long VALUES
// list, each link of a long AND/OR chain or each arm of a long CASE with
// the one it rendered while the target's parser reads on; a piece the
// reader is done with has its memory given back (an operand, or a link's
// right operand, leaves a stand-in of its span and id in the chain, an
// item, a row or an arm past the first nothing in the list), so the
// reading holds one piece at a time instead of a second whole tree.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "frontend/parser/engine/list.h"
#include "syntax/arena.h"
#include "syntax/ast/call.h"
#include "syntax/ast/from.h"
#include "syntax/ast/items.h"
#include "syntax/ast/select.h"

namespace korvel {

struct Expr;
struct StructField;
struct WhenClause;
struct OperatorCode;
struct BindingPower;

// The operator that joins an operand to the operands before it.
struct SetLink {
  SetOperator op;
  bool all;
  bool by_name;
};

class PieceReader {
 public:
  // The chain's operand after `link` (nothing: its first operand), as read;
  // true when the reader is done with it and needs nothing of it again.
  // Once it answers false it is handed no more operands. A chain's first
  // operand starts it: true when it is the chain the reader wants, which
  // then hands it its other operands; false leaves the reader to the next
  // chain.
  virtual bool take_operand(const std::optional<SetLink>& link, const SetExpr& operand) = 0;
  // The list's next select item, as read; as take_operand.
  virtual bool take_item(const SelectItem& item) = 0;
  // The next row of a VALUES list (a query's or an INSERT's), as read; as
  // take_operand, a list's first row starting it.
  virtual bool take_row(const List<ValuesItem>& row) = 0;
  virtual bool take_row(const List<InsertValue>& row) = 0;
  // The next link of an operator chain, a binary operation as read, whose
  // left operand is the link taken before; as take_operand. A link whose
  // left operand is no binary operation starts a chain: true when it is
  // the chain the reader wants, which then hands it its links; false
  // leaves the reader to the next chain.
  virtual bool take_link(const Expr& link) = 0;
  // The next arm of a CASE, as read; as take_operand. A CASE's first arm
  // starts it: true when it is the CASE the reader wants, which then hands
  // it its other arms; false leaves the reader to the next CASE.
  virtual bool take_arm(const WhenClause& arm) = 0;
  // The next element of an IN list, a window's PARTITION BY list, a GROUP
  // BY list, an ORDER BY list or a FROM list, as read; as take_arm, a
  // list's first element starting it.
  virtual bool take_element(const Expr& element) = 0;
  virtual bool take_element(const GroupByItem& element) = 0;
  virtual bool take_element(const OrderByExpr& element) = 0;
  virtual bool take_element(const TableWithJoins& element) = 0;
  // The next join after a relation, likewise.
  virtual bool take_element(const Join& element) = 0;
  // The next argument of a call, likewise.
  virtual bool take_element(const FunctionArg& element) = 0;
  // The next assignment of a SET list, the next column of an INSERT's
  // column list, the next value of an INSERT's one VALUES row, likewise.
  virtual bool take_element(const UpdateAssignment& element) = 0;
  virtual bool take_element(const Ident& element) = 0;
  virtual bool take_element(const InsertValue& element) = 0;
  // The next CTE of a WITH list, likewise.
  virtual bool take_element(const Cte& element) = 0;
  // The next field of a struct literal, likewise.
  virtual bool take_element(const StructField& element) = 0;

 protected:
  ~PieceReader() = default;
};

class Parser;

// Hands an operand just read to `pieces`; once the reader is done with it,
// what the arena took since `before` is given back and a stand-in with the
// operand's span and id takes its place. While a mark is live the operand
// stays, as going back may read it again, and `pieces` is cleared, as it
// is when the reader wants no more.
SetExpr hand_over_operand(Parser& p, PieceReader*& pieces, const std::optional<SetLink>& link, SetExpr operand,
                          const Arena::Position& before);

// A chain's first operand, read since `before`, offered to the operand
// reader waiting in the parser: where it takes it, it becomes `pieces`, the
// chain's reader, and the operand is handed over as by hand_over_operand.
SetExpr claim_operands(Parser& p, PieceReader*& pieces, SetExpr first, const Arena::Position& before);

// The right side of a binary operator after `lhs`, read with `tail` (an
// ExprLoop's infix_tail) by a loop whose chain `pieces` takes (null: none
// yet, while the parser's link reader waits for a chain): the link built
// is handed to the reader and, once it is done with it, what the arena
// took for the right operand is given back and a stand-in with its span
// and id takes its place. A link not taken, or a live mark, clears
// `pieces` as for an operand.
Result<Expr> read_chain_link(Parser& p, PieceReader*& pieces,
                             Result<Expr> (*tail)(Parser&, Expr&&, bool, OperatorCode, BindingPower), Expr&& lhs,
                             bool lhs_parenthesized, OperatorCode op, BindingPower bp);

// Gives back what the arena took since `before`, where it took anything (a
// plain name takes nothing).
inline void release_piece(Arena& arena, const Arena::Position& before) {
  const Arena::Position now = arena.position();
  if (now.cur != before.cur || now.block != before.block || now.adopted != before.adopted) arena.release_to(before);
}

// How a list's pieces handed to a reader are kept: the list's first piece
// stays in it, and while any mark is live every piece stays, as going back
// may read it again.
struct KeepFirst {
  static constexpr uint32_t kept = 1;
  static bool held(const Parser& p) { return p.holding_marks(); }
};

// Pushes `piece`, read since `before`, unless `take` hands it to `pieces`
// (push_piece). Where `Keep` says so, a piece given back takes with it the
// names first met in it, the parser's table held `names` names before it.
template <class Keep, class T, uint32_t N, class Take>
void place_piece(Parser& p, PieceReader*& pieces, ListBuilder<T, N>& list, T& piece, const Arena::Position& before,
                 Take&& take, size_t names = SIZE_MAX) {
  if (Keep::held(p) || !take(*pieces, piece)) {
    pieces = nullptr;
  } else if (list.size() >= Keep::kept) {
    release_piece(p.arena(), before);
    if constexpr (requires { Keep::forgets_names; })
      if (names != SIZE_MAX) p.interner().forget_since(names);
    return;
  }
  list.push(piece);
}

// Reads a piece of a list with `read` and pushes it, unless `take`
// (PieceReader&, piece) -> bool hands it to `pieces`: then what the arena
// took for it is given back and nothing of it is kept but the list's first
// `Keep::kept` pieces, so that no list is left empty. A piece not taken, or
// a mark `Keep` holds live, clears `pieces` as for an operand.
template <class Keep = KeepFirst, class T, uint32_t N, class F, class Take>
Result<void> push_piece(Parser& p, PieceReader*& pieces, ListBuilder<T, N>& list, F& read, Take&& take) {
  const Arena::Position before = p.arena().position();
  const size_t names = p.interner().size();
  Result<T> r = read(p);
  if (!r) [[unlikely]] return Fail(std::move(r).error());
  place_piece<Keep>(p, pieces, list, *r, before, take, names);
  return {};
}

// Reads a select item with `item` and pushes it, or hands it to `pieces`.
template <uint32_t N, class F>
Result<void> push_select_item(Parser& p, PieceReader*& pieces, ListBuilder<SelectItem, N>& items, F&& item) {
  if (pieces == nullptr) return push_item(p, items, item);
  return push_piece(p, pieces, items, item, [](PieceReader& r, const SelectItem& i) { return r.take_item(i); });
}

// The piece reader a parser holds in `slot`, which the first list of its
// kind that a statement reads with no mark live takes.
inline PieceReader* claim_reader(Parser& p, PieceReader*& slot) {
  PieceReader* pieces = slot;
  if (pieces == nullptr) [[likely]] return nullptr;
  slot = nullptr;
  return p.holding_marks() ? nullptr : pieces;
}

// The piece reader of the first select list so.
inline PieceReader* claim_item_reader(Parser& p) { return claim_reader(p, p.item_reader); }


// The reader waiting in `slot` where it takes `list`'s first piece, just
// read with no mark `Keep` holds live: `take` (PieceReader&, piece) -> bool
// finds it the list it wants, which it then becomes the reader of.
template <class Keep = KeepFirst, class T, uint32_t N, class Take>
void claim_list(Parser& p, PieceReader*& slot, PieceReader*& pieces, ListBuilder<T, N>& list, Take&& take) {
  if (slot != nullptr && list.size() == 1) [[unlikely]] {
    if (!Keep::held(p) && take(*slot, list[0])) pieces = std::exchange(slot, nullptr);
  }
}

// Reads a piece of a list with `read` and pushes it, or hands it to
// `pieces`, the list's reader once it took one (push_piece); the reader
// waiting in `slot` is offered the list's first piece (claim_list). The
// first pieces stay in the list.
template <class Keep = KeepFirst, class T, uint32_t N, class F, class Take>
Result<void> push_claimed(Parser& p, PieceReader*& slot, PieceReader*& pieces, ListBuilder<T, N>& list, F& read,
                          Take&& take) {
  if (pieces != nullptr) [[unlikely]] return push_piece<Keep>(p, pieces, list, read, take);
  TRY_VOID(push_item(p, list, read));
  claim_list<Keep>(p, slot, pieces, list, take);
  return {};
}

// The element reader takes any element of a list, the list's first kept.
struct TakeElements {
  using Keep = KeepFirst;
  template <class T>
  static bool take(PieceReader& r, const T& element) {
    return r.take_element(element);
  }
};

// A call's arguments handed to the element reader: the first four stay in
// the list, more than any check of a call's argument count counts to, so a
// check finds the count the whole list has where it is four or fewer and
// more than four where it is more; the look-aheads at the names of the
// calls being read keep none.
struct KeepArguments {
  static constexpr uint32_t kept = 4;
  static bool held(const Parser& p) { return p.holding_marks_beyond_call_names(); }
};

// A VARIADIC argument is kept, and so is every argument after it, so that
// the checks of where VARIADIC stands find it as in the whole list.
struct TakeArguments {
  using Keep = KeepArguments;
  static bool take(PieceReader& r, const FunctionArg& argument) {
    return !argument.variadic && r.take_element(argument);
  }
};

// Pushes the elements of a list, each read with the item reader given, with
// push_claimed: the parser's element reader takes the list it wants, its
// elements as `Taken` hands them over.
template <class Taken>
struct PushToElementReader {
  PieceReader* pieces = nullptr;
  template <class T>
  static bool take(PieceReader& r, const T& element) {
    return Taken::take(r, element);
  }
  // The first element, read already, pushed.
  template <class T, uint32_t N>
  void first(Parser& p, ListBuilder<T, N>& list, T element) {
    list.push(std::move(element));
    claim_list<typename Taken::Keep>(p, p.element_reader, pieces, list, &take<T>);
  }
  // An element read since `before`, pushed or handed over as by
  // push_claimed.
  template <class T, uint32_t N>
  void place(Parser& p, ListBuilder<T, N>& list, T& element, const Arena::Position& before) {
    if (pieces != nullptr) [[unlikely]] place_piece<typename Taken::Keep>(p, pieces, list, element, before, &take<T>);
    else first(p, list, std::move(element));
  }
  template <class T, uint32_t N, class F>
  Result<void> operator()(Parser& p, ListBuilder<T, N>& list, F& read) {
    return push_claimed<typename Taken::Keep>(p, p.element_reader, pieces, list, read, &take<T>);
  }
};

// An IN list's, a GROUP BY list's, a FROM list's, a chain of joins', a SET
// list's, an INSERT's column list's or VALUES row's, a WITH list's elements
// so.
using PushElements = PushToElementReader<TakeElements>;

// A list that a call holds too (an ORDER BY list, a window's PARTITION BY
// list) is read while the look-aheads at the names of the calls being read
// are live: as for arguments, those keep none of it.
struct KeepFirstInCalls {
  static constexpr uint32_t kept = 1;
  static bool held(const Parser& p) { return p.holding_marks_beyond_call_names(); }
};
struct TakeElementsInCalls : TakeElements {
  using Keep = KeepFirstInCalls;
};
// An ORDER BY list's, a PARTITION BY list's elements so.
using PushElementsInCalls = PushToElementReader<TakeElementsInCalls>;
// A call's arguments so.
using PushArguments = PushToElementReader<TakeArguments>;

// A row's or a struct literal's fields handed to the element reader: as for
// a call's arguments, the first four stay, so that a check of a row's field
// count finds the whole row's where it is four or fewer and more than four
// where it is more.
// A field given back takes the names first met in it (a struct literal's
// keys are mostly new ones): no kept piece nor the parser holds them.
struct KeepFields : KeepArguments {
  static constexpr bool forgets_names = true;
};
struct TakeFields : TakeElements {
  using Keep = KeepFields;
};
using PushFields = PushToElementReader<TakeFields>;

// The rows of a VALUES list, each read with `row`: one or more, separated by
// `,`; after a `,` the end test (Parser& -> Result<bool>) decides whether
// the list ends there, the comma consumed. Its rows are handed to the
// statement's row reader where it takes the first, offered once a second
// follows (claim_list), so that a list of one row like the first of the
// list it wants leaves it waiting. A row of another width than the first is
// kept, and so is every row after it, so that a check of the rows' widths
// finds it as in the whole list.
template <class F, class End>
Result<List<ItemOf<F>>> values_rows(Parser& p, F&& row, End&& ends) {
  using Row = ItemOf<F>;
  ListBuilder<Row, 8> rows(p.arena());
  const auto take = [&rows](PieceReader& r, const Row& read) {
    return read.size() == rows[0].size() && r.take_row(read);
  };
  PieceReader* pieces = nullptr;
  TRY_VOID(push_item(p, rows, row));
  while (TRY(p.eat_punct(PunctuationKind::Comma)) && !TRY(ends(p))) {
    claim_list(p, p.row_reader, pieces, rows, take);
    TRY_VOID(pieces != nullptr ? push_piece(p, pieces, rows, row, take) : push_item(p, rows, row));
  }
  return rows.finish();
}

// The joins after a relation, each read with `read` (Parser& ->
// Result<std::optional<Join>>, nothing where they end) and pushed or handed
// over as by PushElements: the parser's element reader takes the chain it
// wants, whose first join stays.
template <uint32_t N, class F>
Result<void> push_joins(Parser& p, ListBuilder<Join, N>& joins, F&& read) {
  PushElements push;
  while (true) {
    const Arena::Position before = p.arena().position();
    Result<std::optional<Join>> join = read(p);
    if (!join) [[unlikely]] return Fail(std::move(join).error());
    if (!*join) return {};
    push.place(p, joins, **join, before);
  }
}

// The end test of a list that a `,` always goes on.
struct NeverEnds {
  Result<bool> operator()(Parser&) const { return false; }
};
inline constexpr NeverEnds never_ends{};

}  // namespace korvel
