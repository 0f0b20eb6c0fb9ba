// The printer's record of the meaning rows it wrote (facts/meanings.h): for
// each substitution, the source node it stands for, the row, and the bytes of
// the output it wrote; and within those bytes the source nodes it wrote the
// ordinary way (its operands), each with its own bytes. transpile's read-back
// takes the target's node at a recorded node as the row's only where the
// target read exactly those bytes as one node, and each operand there as the
// operand (frontend/api/compare/written.cpp): what a row means is decided
// once, where it is written.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "syntax/fault.h"
#include "syntax/outside_list.h"

namespace korvel {

struct Expr;

// The lists whose substitutions are recorded.
enum class MeaningFamily : uint8_t { Operand, Type, TextOperand, Expression, Operator, OperatorLink, Call, Predicate, Prefix, Statement, Literal, Truth };

// The kind of node an operand is, one address for each node type: the
// read-back looks for a node of that type at the operand's bytes.
template <class N>
inline constexpr char written_kind_tag = 0;
template <class N>
constexpr const void* written_kind() {
  return &written_kind_tag<N>;
}

struct WrittenOperand {
  const void* node;  // a source node, of `kind`
  uint32_t start, end;
  uint32_t row;  // the substitution's, in SubstitutionRecord::rows
  const void* kind = written_kind<Expr>();
};

// An operand as the record keeps it: its kind by its place in the record's
// short list of kinds, so that an operand takes 24 bytes, not 32 (a row
// over a long chain keeps one for every link).
struct RecordedOperand {
  const void* node;
  uint32_t start, end;
  uint32_t row;
  uint32_t kind;  // in SubstitutionRecord's kinds
};
static_assert(sizeof(RecordedOperand) == 24);

struct Substitution {
  const void* node;  // the source node the row wrote otherwise
  uint32_t start, end;
  MeaningFamily family;
  uint8_t row;
  // its operands: `operand_count` of SubstitutionRecord::operands from
  // `first_operand` on whose `row` is this one's (a row written inside an
  // operand puts its own among them)
  uint32_t first_operand = 0, operand_count = 0;
};

class SubstitutionRecord {
 public:
  std::vector<Substitution> rows;
  // a row over a long chain writes as many operands as the chain has links
  // (a || chain as one CONCAT call)
  OutsideList<RecordedOperand> operands;

  bool empty() const { return rows.empty(); }
  void clear() {
    rows.clear();
    operands.clear();
    open_.clear();
    kind_count_ = 0;
  }
  // The operand `i` of `operands`, its kind as written_kind gives it.
  WrittenOperand operand_at(size_t i) const {
    const RecordedOperand& o = operands[i];
    return WrittenOperand{o.node, o.start, o.end, o.row, kinds_[o.kind]};
  }
  // A substitution begins at `start`; the operands written until end()
  // closes it are its own.
  void begin(const void* node, MeaningFamily family, uint8_t row, size_t start) {
    open_.push_back(uint32_t(rows.size()));
    rows.push_back(Substitution{node, uint32_t(start), uint32_t(start), family, row, uint32_t(operands.size()), 0});
  }
  // A substitution of no operands, written at [start, end).
  void add(const void* node, MeaningFamily family, uint8_t row, size_t start, size_t end) {
    rows.push_back(
        Substitution{node, uint32_t(start), uint32_t(end), family, row, uint32_t(operands.size()), 0});
  }
  // An operand of the innermost substitution open, where one is: an
  // expression, or a node of `kind` (written_kind).
  void operand(const void* node, size_t start, size_t end, const void* kind = written_kind<Expr>()) {
    if (open_.empty()) return;
    const uint32_t at = open_.back();
    operands.push_back(RecordedOperand{node, uint32_t(start), uint32_t(end), at, kind_index(kind)});
    ++rows[at].operand_count;
  }
  void end(size_t end) {
    rows[open_.back()].end = uint32_t(end);
    open_.pop_back();
  }
  // Drops the substitution begun last, whose row wrote nothing (it did not
  // apply).
  void drop_open() {
    rows.pop_back();
    open_.pop_back();
  }
  // Drops the rows written before `at`, which are read back already.
  void forget_before(size_t at) {
    if (std::none_of(rows.begin(), rows.end(), [&](const Substitution& s) { return s.start < at; })) return;
    std::vector<uint32_t> kept_as(rows.size(), ~uint32_t{0});
    size_t kept = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].start < at) continue;
      kept_as[i] = uint32_t(kept);
      rows[kept++] = rows[i];
    }
    rows.resize(kept);
    size_t kept_operands = 0;
    for (size_t i = 0; i < operands.size(); ++i) {
      const uint32_t row = kept_as[operands[i].row];
      if (row == ~uint32_t{0}) continue;
      RecordedOperand o = operands[i];
      o.row = row;
      operands[kept_operands] = o;
      ++kept_operands;
    }
    operands.shrink_to(kept_operands);
    // each kept row's operands start at its first kept one
    for (Substitution& r : rows) r.first_operand = uint32_t(kept_operands);
    for (size_t i = operands.size(); i-- > 0;) rows[operands[i].row].first_operand = uint32_t(i);
  }
  // The text from `at` on moved by `by` bytes.
  void shift_from(size_t at, size_t by) {
    for (Substitution& s : rows) {
      if (s.start >= at) s.start += uint32_t(by);
      if (s.end > at) s.end += uint32_t(by);
    }
    for (size_t i = 0; i < operands.size(); ++i) {
      RecordedOperand& o = operands[i];
      if (o.start >= at) o.start += uint32_t(by);
      if (o.end > at) o.end += uint32_t(by);
    }
  }
  // The entries of `part`, the record of a text written apart and put
  // into this one in two pieces: its bytes before `place` at `head_at`, and
  // those from `place` on at `tail_at` (a chain's link, whose operand is
  // written between the two: chain.h).
  void take(const SubstitutionRecord& part, size_t place, size_t head_at, size_t tail_at) {
    auto start_of = [&](uint32_t at) { return uint32_t(at < place ? at + head_at : at - place + tail_at); };
    auto end_of = [&](uint32_t at) { return uint32_t(at <= place ? at + head_at : at - place + tail_at); };
    const uint32_t row_base = uint32_t(rows.size());
    const uint32_t operand_base = uint32_t(operands.size());
    // A row that starts where the operand is held starts before it (in the
    // head) where it holds the operand, or holds a row that holds it: a
    // postfix link's row, whose text begins with its operand's.
    auto holds_held = [&](uint32_t i) {
      const Substitution& s = part.rows[i];
      for (size_t k = 0; k < part.operands.size(); ++k) {
        const RecordedOperand& o = part.operands[k];
        if (o.start != place || o.end != place || o.row < i) continue;
        const Substitution& r = part.rows[o.row];
        if (r.start == s.start && r.end <= s.end) return true;
      }
      return false;
    };
    for (uint32_t i = 0; i < part.rows.size(); ++i) {
      Substitution s = part.rows[i];
      s.start = s.start == place && s.end > place && holds_held(i) ? uint32_t(place + head_at) : start_of(s.start);
      s.end = end_of(s.end);
      s.first_operand += operand_base;
      rows.push_back(s);
    }
    for (size_t k = 0; k < part.operands.size(); ++k) {
      RecordedOperand o = part.operands[k];
      o.kind = kind_index(part.kinds_[o.kind]);
      // the operand held back itself, written between the two pieces
      const bool held = o.start == place && o.end == place;
      o.start = held ? uint32_t(place + head_at) : start_of(o.start);
      o.end = held ? uint32_t(tail_at) : end_of(o.end);
      o.row += row_base;
      operands.push_back(o);
    }
  }

 private:
  // The place of `kind` in kinds_, added where it is new: the kinds are
  // the few node types a row writes the ordinary way.
  uint32_t kind_index(const void* kind) {
    for (uint32_t i = 0; i < kind_count_; ++i)
      if (kinds_[i] == kind) return i;
    if (kind_count_ == MOST_KINDS) internal_fault("a record of written rows holds more kinds of operand than it keeps");
    kinds_[kind_count_] = kind;
    return kind_count_++;
  }

  std::vector<uint32_t> open_;
  static constexpr uint32_t MOST_KINDS = 16;
  const void* kinds_[MOST_KINDS] = {};
  uint32_t kind_count_ = 0;
};

}  // namespace korvel
