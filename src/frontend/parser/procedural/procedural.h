// The grammar of stored-program bodies: BEGIN ... END blocks with their
// declarations and handlers, the control-flow statements (IF, CASE, LOOP,
// WHILE, REPEAT, LEAVE, ITERATE, RETURN) and the cursor statements (OPEN,
// FETCH, CLOSE). A body is one statement: a compound statement when its
// first words say so, else an ordinary statement of the dialect.
//
// Whether RETURN is accepted is the parser's `return_allowed` flag, which
// the routine, trigger and event statements set around their bodies.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/parser/engine/engine.h"
#include "syntax/vocab/ascii.h"
#include "syntax/ast/fwd.h"
#include "syntax/ast/procedural.h"

namespace korvel {

// The labels of the statements around the current position, by source text
// (ASCII case ignored); one fresh set per body. A label is pushed when its
// statement opens and popped when it ends. A label already active is refused,
// so each text is there at most once, and a look-up is one probe, not a scan
// of the enclosing chain (which made deep nesting quadratic).
class ActiveLabels {
 public:
  // Makes `text` (the label's source text) active for a block or a loop.
  void push(std::string_view text, bool is_block) {
    stack_.push_back(text);
    by_text_.emplace(text, is_block);
  }
  void pop() {
    by_text_.erase(stack_.back());
    stack_.pop_back();
  }
  // Whether `text` is active: as a block (true) or a loop (false).
  std::optional<bool> find(std::string_view text) const {
    auto it = by_text_.find(text);
    if (it == by_text_.end()) return std::nullopt;
    return it->second;
  }

 private:
  struct FoldedHash {
    size_t operator()(std::string_view s) const {
      uint64_t h = 0xcbf29ce484222325ull;
      for (char c : s) h = (h ^ uint8_t(ascii_lower(c))) * 0x100000001b3ull;
      return size_t(h);
    }
  };
  struct FoldedEq {
    bool operator()(std::string_view a, std::string_view b) const { return ascii_iequals(a, b); }
  };
  std::vector<std::string_view> stack_;
  std::unordered_map<std::string_view, bool, FoldedHash, FoldedEq> by_text_;
};
using Terminators = std::initializer_list<SpelledWord>;

// ---- bodies and blocks (compound.cpp) -----------------------------------
// A label (`x :`) or BEGIN, IF, CASE, LOOP, WHILE, REPEAT, LEAVE, ITERATE,
// RETURN, OPEN, FETCH or CLOSE at the current token; consumes nothing.
Result<bool> peek_is_compound_statement_start(Parser& p);
// One body statement: a compound statement under the recursion guard, or an
// ordinary statement through the dialect's dispatcher.
Result<Statement> parse_compound_body_statement(Parser& p, ActiveLabels& labels);
// One body statement with a fresh label stack.
Result<Statement> parse_routine_body(Parser& p);
// Statements each ended by `;` until the end of input or a terminator word.
Result<List<Statement>> parse_compound_body_list(Parser& p, ActiveLabels& labels, Terminators terminators);
// An identifier after END (a Word, Keyword or quoted identifier); none otherwise.
Result<std::optional<Ident>> parse_optional_end_label(Parser& p);
// Both labels present: the same text (ASCII case ignored), else the error at the end label.
Result<void> check_end_label(Parser& p, const std::optional<Ident>& label, const std::optional<Ident>& end_label);
bool label_is_active(Parser& p, const ActiveLabels& labels, Span label, bool loops_only);
// The metas of a compound payload (id n) and its statement (id n + 1), both
// spanning from `start` to the last consumed token.
struct CompoundMetas {
  Meta payload;
  Meta statement;
};
inline CompoundMetas finish_compound_node(Parser& p, Span start) {
  Span span = join_spans(start, p.prev_span());
  Meta payload{span, p.next_node_id()};
  return CompoundMetas{payload, Meta{span, p.next_node_id()}};
}

// ---- control flow (control_flow.cpp) ---------------------------------------
// Each on its word; `start` is the statement's first token (its label, if any).
Result<Statement> parse_if_statement(Parser& p, Span start, ActiveLabels& labels);
Result<Statement> parse_case_statement(Parser& p, Span start, ActiveLabels& labels);
Result<Statement> parse_loop_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label);
Result<Statement> parse_while_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label);
Result<Statement> parse_repeat_statement(Parser& p, Span start, ActiveLabels& labels, std::optional<Ident> label);
Result<Statement> parse_leave_statement(Parser& p, Span start, const ActiveLabels& labels);
Result<Statement> parse_iterate_statement(Parser& p, Span start, const ActiveLabels& labels);
Result<Statement> parse_return_statement(Parser& p, Span start);

// ---- cursors and conditions (cursor.cpp) ------------------------------------
Result<Statement> parse_open_cursor(Parser& p, Span start);
Result<Statement> parse_close_cursor(Parser& p, Span start);
Result<Statement> parse_fetch_cursor(Parser& p, Span start);
// After DECLARE name CONDITION FOR: SQLSTATE [VALUE] 'xxxxx' or an error code.
Result<ConditionValue> parse_condition_value(Parser& p);

// ---- SIGNAL, RESIGNAL and GET DIAGNOSTICS (signal.cpp), each on its first word
Result<Statement> parse_signal(Parser& p);
Result<Statement> parse_resignal(Parser& p);
Result<Statement> parse_get_diagnostics(Parser& p);

}  // namespace korvel
