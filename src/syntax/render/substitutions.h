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

namespace korvel {

struct Expr;

// The lists whose substitutions are recorded.
enum class MeaningFamily : uint8_t { Operand, Type, TextOperand, Expression, Operator, OperatorLink, Call, Predicate, Prefix, Statement, Literal };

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

// A list kept in pieces of fixed size: growing it never copies it, nor
// holds the list it outgrew beside it, and an empty one allocates nothing
// (a record is made for every link of a chain the printer writes).
template <class T>
class PiecedList {
 public:
  static constexpr size_t PIECE = 512;
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return pieces_[i / PIECE][i % PIECE]; }
  const T& operator[](size_t i) const { return pieces_[i / PIECE][i % PIECE]; }
  void push_back(const T& value) {
    // the first piece grows as a vector does (most records are short); each
    // later one takes its whole room at once
    if (size_ == pieces_.size() * PIECE) {
      pieces_.emplace_back();
      if (size_ != 0) pieces_.back().reserve(PIECE);
    }
    std::vector<T>& last = pieces_[size_ / PIECE];
    if (last.size() == size_ % PIECE) {
      last.push_back(value);
    } else {
      last[size_ % PIECE] = value;  // a place a shrink left
    }
    ++size_;
  }
  // Keeps the first `n` (no more than it holds).
  void shrink_to(size_t n) { size_ = n < size_ ? n : size_; }
  void clear() { size_ = 0; }

 private:
  std::vector<std::vector<T>> pieces_;
  size_t size_ = 0;
};

class SubstitutionRecord {
 public:
  std::vector<Substitution> rows;
  // a row over a long chain writes as many operands as the chain has links
  // (a || chain as one CONCAT call)
  PiecedList<WrittenOperand> operands;

  bool empty() const { return rows.empty(); }
  void clear() {
    rows.clear();
    operands.clear();
    open_.clear();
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
    operands.push_back(WrittenOperand{node, uint32_t(start), uint32_t(end), at, kind});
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
      WrittenOperand o = operands[i];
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
      WrittenOperand& o = operands[i];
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
        const WrittenOperand& o = part.operands[k];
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
      WrittenOperand o = part.operands[k];
      // the operand held back itself, written between the two pieces
      const bool held = o.start == place && o.end == place;
      o.start = held ? uint32_t(place + head_at) : start_of(o.start);
      o.end = held ? uint32_t(tail_at) : end_of(o.end);
      o.row += row_base;
      operands.push_back(o);
    }
  }

 private:
  std::vector<uint32_t> open_;
};

}  // namespace korvel
