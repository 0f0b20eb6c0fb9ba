// Readings kept whole for the rereads that meet them again.
//
// A form that gives up and rereads its text another way (TRIM(s) read as a
// call once it is not the keyword syntax) reads the text inside it again.
// Where such forms nest, every level rereads all the levels inside it,
// although each of those reads exactly as it did before: the same tokens, the
// same context, the same routine. The ids of the abandoned readings stay
// taken, so the ids double per level and the work grows with them.
//
// A reread kept through its trial (engine/trial.h) keeps what it read: a copy of the tree
// outside the parse's arena, where it ended, the ids it took, the comment
// anchors it pushed and how deep it went. When the same reading is asked for
// again at the same token with the same context flags, and its levels fit
// under the limit from here, the copy is taken instead of reading the tokens
// again: copied back with every node id moved by the distance between the id
// counters, the tokens skipped, the ids and anchors taken. The tree and the
// ids come out exactly as the reread would make them; symbols need nothing
// (the texts are interned already). A tree too deep to copy on the stack
// left is read again instead. A reading is taken once (the reread that takes
// it is kept in its turn, whole): the last one kept gives its memory back
// then, so nested levels hold one copy at a time, not one per level.
//
// Like a trial's record, a reading whose position no rewind can reach any
// more (the parser's `lowest_reachable_position`) is dead: it is not kept
// when it is dead already, and the readings at the end of the list that are
// taken or dead give their memory back, so a long chain whose every link
// keeps a reading holds one at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/parser/engine/engine.h"
#include "syntax/arena.h"
#include "syntax/ast/expr.h"

namespace korvel {

class KeptReadings {
 public:
  struct Reading {
    uint64_t end;       // token position after it
    uint32_t first_id;  // the id counter when it began
    uint32_t ids;       // ids it took
    uint32_t reach;     // recursion levels it went down below its start
    uint32_t anchors_begin, anchors_end;  // its anchors in `anchors`
    const Expr* tree;   // in the kept arena; null once taken
    uint64_t tag;       // what the site keeps beside the tree
    Arena::Position start;  // the kept arena before the copy
    TrialKey key{};         // what it was kept under (set by `keep`)
  };

  KeptReadings();
  ~KeptReadings();
  KeptReadings(const KeptReadings&) = delete;
  KeptReadings& operator=(const KeptReadings&) = delete;

  // The reading kept under `key` and not taken yet.
  const Reading* find(const TrialKey& key) const;
  // Keeps the reading, its copy made after `drop_dead` of the floor.
  void keep(const TrialKey& key, const Reading& reading);
  // Gives back the readings at the end that are taken or below `floor`.
  void drop_dead(uint64_t floor);
  // Marks the reading taken and gives back the memory of the readings at
  // the end that are taken or below `floor`.
  void taken(const Reading* reading, uint64_t floor);
  // Forgets the readings below `floor` (between statements).
  void forget_before(uint64_t floor);
  Arena& arena() { return arena_; }
  // The readings held, taken or dead ones not given back yet included.
  size_t held() const { return readings_.size(); }
  std::vector<Anchor> anchors;
  // The position where a reading of an operand's primary was kept last,
  // for the operand loops' one-compare test (set and read through `Trial`).
  uint64_t operand_position = UINT64_MAX;

 private:
  struct Index;
  std::unique_ptr<Index> index_;
  std::vector<Reading> readings_;
  Arena arena_;
};

}  // namespace korvel
