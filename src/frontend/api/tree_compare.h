// Whether two statement lists are the same trees apart from what canonical
// rendering is free to change: positions, node ids, symbol numbering, and the
// source spellings it writes one way (the members each type declares with
// KORVEL_SPELLING: AS before aliases, `<>` for `!=`, ...; a data type in the
// target's style; quote style U& as "...").
// `transpile` uses it to check that the target reads its text as the source
// meant it.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/parser/engine/piece_reader.h"
#include "syntax/ast/statement.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/context.h"
#include "syntax/vocab/interner.h"

namespace korvel {

// What the printer wrote for the meaning rows into the text a side was read
// from (syntax/render/substitutions.h): the record, whose bytes count from
// the start of the whole text, and where in it the side's text starts.
struct WrittenMeanings {
  const SubstitutionRecord* record = nullptr;
  size_t at = 0;
};

// One side of the comparison: the statements, the parse's own symbol table
// and the text their spans index.
struct ComparedTrees {
  std::span<const Statement> statements;
  SymbolTexts symbols;
  SourceText source;
  // The dialect the statements were read in, where it is known: a string
  // literal is compared by the characters it stands for there (nothing: by
  // its text), and a type name by the meaning that dialect's engine gives
  // it (compare/equivalences.h).
  std::optional<Dialect> dialect = std::nullopt;
  // Of `found`: the statements compared the same already, as they were read
  // (PiecewiseReadBack), by their places; empty when there are none.
  std::span<const uint8_t> compared = {};
  // Of `found`: the meaning rows written into its text. A node of
  // `expected` a row was written for is the target's node that holds
  // exactly the row's text, its operands compared where they were written.
  WrittenMeanings written = {};
};

// Nothing when `expected` and `found` are the same trees; otherwise a sentence
// naming the first construct of `found` that differs, as the target
// dialect (whose render options are `target`) reads it. `placed`, when
// given, is set to the bytes of `expected`'s source the sentence names,
// where it names any.
std::optional<std::string> first_tree_difference(const ComparedTrees& expected, const ComparedTrees& found,
                                                 const RenderOptions& target, std::optional<Span>* placed = nullptr);

// A statement of many pieces, a query of a long chain of set operations,
// of a long select list, of a long VALUES list or of a long WITH list, an
// INSERT of a long VALUES list or of such a chain, a CTE's body of such a
// chain or VALUES list, an UPDATE of a long FROM list, a DELETE of a long
// USING list, or a query or a data-changing statement holding a long operator
// chain, a long CASE, a long IN list, a long FROM, GROUP BY, ORDER BY or
// PARTITION BY list, a long chain of joins or a call of many arguments
// anywhere, compared as the target's parser reads it back: each operand,
// item, row, link, arm or element as it is read, which the parser then
// gives back
// (engine/piece_reader.h), and the rest once the statement is read; so the
// reading holds one piece beside the expected tree, not a second whole
// tree. It only finds the two the same: where they are not, or where the
// target read other pieces than those compared, the whole trees are
// compared again (first_tree_difference), whose message names the first
// difference.
class PiecewiseReadBack final : public PieceReader {
 public:
  // Which pieces of `statement` are read so: the rows of an INSERT's
  // VALUES list of many, or the operands of the statement's query or an
  // INSERT's whose body is a chain of many (`query`), or the rows of its
  // VALUES list of many, or else the items of a query without WITH whose
  // body is a select of many, the CTEs of the query's WITH list of many or
  // else the operands or rows of a CTE's body of many (its query); or the
  // elements of an UPDATE's FROM list, a DELETE's USING list or an
  // INSERT's WITH list of many;
  // else the links of the statement's first operator chain of many, the
  // arms of its first CASE of many or the elements of its first IN list,
  // call, call's ORDER BY or window's PARTITION BY or ORDER BY of many
  // (`expr`), FROM list or else GROUP BY list of many (`select`'s), VALUES
  // rows or else WITH list or ORDER BY list of many (`query`'s: a derived
  // table's or a WITH query body's rows so) or joins of many after a
  // relation (`table`'s), in walk order; none where there are too few for
  // what it saves to count. A chain whose links `target` writes as one
  // call of its operands (target_forms.h) is read as the call's arguments.
  enum class Pieces : uint8_t { None, Operands, Items, Rows, Links, Arms, Elements, CallOperands };
  struct PieceSite {
    Pieces pieces = Pieces::None;
    const Expr* expr = nullptr;
    const Select* select = nullptr;
    const Query* query = nullptr;
    const TableWithJoins* table = nullptr;
  };
  static PieceSite pieces_of(const Statement& statement, const RenderOptions& target);
  // `found_symbols`: those of the parser reading the target's text, which
  // grow as it reads.
  PiecewiseReadBack(const PieceSite& site, const ComparedTrees& expected, const Statement& statement,
                    const Interner& found_symbols, std::string_view found_source, Dialect target,
                    const RenderOptions& options, WrittenMeanings written = {});
  ~PiecewiseReadBack();
  PiecewiseReadBack(const PiecewiseReadBack&) = delete;
  PiecewiseReadBack& operator=(const PiecewiseReadBack&) = delete;

  bool take_operand(const std::optional<SetLink>& link, const SetExpr& operand) override;
  bool take_item(const SelectItem& item) override;
  bool take_row(const List<ValuesItem>& row) override;
  bool take_row(const List<InsertValue>& row) override;
  bool take_link(const Expr& link) override;
  bool take_arm(const WhenClause& arm) override;
  bool take_element(const Expr& element) override;
  bool take_element(const GroupByItem& element) override;
  bool take_element(const TableWithJoins& element) override;
  bool take_element(const Join& element) override;
  bool take_element(const FunctionArg& element) override;
  bool take_element(const OrderByExpr& element) override;
  bool take_element(const UpdateAssignment& element) override;
  bool take_element(const Ident& element) override;
  bool take_element(const InsertValue& element) override;
  bool take_element(const Cte& element) override;
  bool take_element(const StructField& element) override;
  // Whether `found`, the statement read, is the expected one: its chain or
  // list the one whose pieces were all taken and found the same, and the
  // rest the same.
  bool same_statement(const Statement& found);
  // Whether the reading was handed any piece: else it holds the whole
  // statement read, which can be compared whole as it is.
  bool took_pieces() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace korvel
