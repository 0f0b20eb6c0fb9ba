// The operand with which every expression begins: dispatch by the kind of
// the first token, prefix operators, and the parenthesised forms.
#include <memory>
#include <new>
#include <utility>

#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/engine/piece_reader.h"
#include "frontend/parser/engine/trial.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/expr/loop.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/query/query.h"
#include "syntax/dialect/binding.h"
#include "syntax/dialect/precedence.h"

namespace korvel {

using namespace expr_support;

Result<Primary> parse_primary(Parser& p) {
  Token t = TRY(p.peek());
  switch (t.kind) {
    case TokenKind::EndOfInput: return Fail(p.error_expected(expect::EXPRESSION));
    case TokenKind::Keyword: return Primary{TRY(p.g.expr.keyword_expr(p, t)), false};
    case TokenKind::Word:
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::QuotedIdent:
    case TokenKind::Parameter:
    case TokenKind::PositionalColumn:
    case TokenKind::Variable: return Primary{TRY(p.g.expr.word_or_literal_prefix(p, t)), false};
    case TokenKind::Operator: {
      // Each postfix operator of a chain (`a ! ! ! ...`) is tried for an
      // operand that follows it, which reads the rest of the chain as
      // prefix operators: a failure is remembered, so that the next
      // operator's trial meets it at once. (Kept in this frame: a routine
      // of its own would add a frame to every level of such a chain.)
      const OperatorKind kind = t.operator_kind();
      return Primary{TRY(Trial::remember_failure<Expr>(p, TrialKind::PrefixOperator,
                                                       [&] { return p.g.expr.prefix_operator(p, kind); })),
                     false};
    }
    case TokenKind::Punctuation:
      if (t.is_punctuation(PunctuationKind::LParen)) return p.g.expr.grouped(p);
      return Fail(p.error_expected(expect::EXPRESSION));
    default: return Fail(p.error_expected(expect::EXPRESSION));
  }
}

Result<Expr> parse_unary(Parser& p, UnaryOperator op) {
  Token t = TRY(p.peek());
  if (t.is_end()) internal_fault("parse_unary is reached only with a current operator token");
  consume(p);
  Expr operand = TRY(p.g.expr.parse(p, prefix_operand_power(p.features(), op)));
  Span span = join_spans(t.span, span_of(operand));
  Box<Expr> inner = box_expr(p, std::move(operand));
  return make_unary_expr(op, inner, Meta{span, p.next_node_id()});
}

Result<bool> peek_star_columns(Parser& p) {
  Token t1 = TRY(p.peek_nth(1));
  if (!t1.is_keyword(KW_COLUMNS)) return false;
  Token t2 = TRY(p.peek_nth(2));
  return t2.is_punctuation(PunctuationKind::LParen);
}

Result<Expr> parse_prefix_operator_lenient(Parser& p, OperatorKind kind) {
  switch (kind) {
    case OperatorKind::Plus: return p.g.expr.unary(p, UnaryOperator::Plus);
    case OperatorKind::Minus: return p.g.expr.unary(p, UnaryOperator::Minus);
    case OperatorKind::Tilde: return p.g.expr.unary(p, UnaryOperator::BitwiseNot);
    case OperatorKind::Star: {
      if (!TRY(peek_star_columns(p))) return Fail(p.error_expected(expect::EXPRESSION));
      Token star = TRY(p.peek());
      if (star.is_end()) internal_fault("peek confirmed the `*` unpack prefix is present");
      consume(p);
      return p.g.expr.columns_call(p, ColumnsExprKind::Unpack, star.span);
    }
    default: return Fail(p.error_expected(expect::EXPRESSION));
  }
}

Result<Expr> parse_prefix_operator_standard(Parser& p, OperatorKind kind) {
  switch (kind) {
    case OperatorKind::Plus: return p.g.expr.unary(p, UnaryOperator::Plus);
    case OperatorKind::Minus: return p.g.expr.unary(p, UnaryOperator::Minus);
    default: return Fail(p.error_expected(expect::EXPRESSION));
  }
}

Result<Expr> parse_prefix_operator_signs_and_tilde(Parser& p, OperatorKind kind) {
  switch (kind) {
    case OperatorKind::Plus: return p.g.expr.unary(p, UnaryOperator::Plus);
    case OperatorKind::Minus: return p.g.expr.unary(p, UnaryOperator::Minus);
    case OperatorKind::Tilde: return p.g.expr.unary(p, UnaryOperator::BitwiseNot);
    default: return Fail(p.error_expected(expect::EXPRESSION));
  }
}

// A run of operator characters before its operand, as a prefix operator.
Result<Expr> parse_operator_run_prefix(Parser& p) {
  Token t = TRY(p.peek());
  consume(p);
  Symbol op = p.intern_text(p.token_text(t));
  Expr operand = TRY(p.g.expr.parse(p, p.features().binding_powers[prec::OPERATOR_PREFIX].right));
  Span span = join_spans(t.span, span_of(operand));
  Box<Expr> inner = box_expr(p, std::move(operand));
  NodeId payload_id = p.next_node_id();
  Box<PrefixOperatorExpr> payload =
      box<PrefixOperatorExpr>(p.arena(), PrefixOperatorExpr{op, inner, Meta{span, payload_id}});
  return Expr{Expr::PrefixOperator{payload, Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_prefix_operator_postgres_like(Parser& p, OperatorKind kind) {
  switch (kind) {
    case OperatorKind::Plus: return p.g.expr.unary(p, UnaryOperator::Plus);
    case OperatorKind::Minus: return p.g.expr.unary(p, UnaryOperator::Minus);
    case OperatorKind::Tilde: return p.g.expr.unary(p, UnaryOperator::BitwiseNot);
    case OperatorKind::Concat:
    case OperatorKind::AmpAmp:
    case OperatorKind::Bang:
    case OperatorKind::Pipe:
    case OperatorKind::Amp:
    case OperatorKind::ShiftLeft:
    case OperatorKind::ShiftRight:
    case OperatorKind::Hash:
    case OperatorKind::Custom: return parse_operator_run_prefix(p);
    default:
      // the token of an operator row, as any other run of operator characters
      if (is_operator_row_token(kind)) return parse_operator_run_prefix(p);
      return Fail(p.error_expected(expect::EXPRESSION));
  }
}

namespace {

// The length of the run of `(` from the current one when the query reading
// from it is known to fail without being made, else 0. Through a run of `(` the query grammar goes down one level per
// `(` (each opens a parenthesized set operand) and, at the first token after
// them, fails unless a query starts there, having built nothing: no node id,
// no symbol, no anchor, no flag left set. So `((((a + 1` needs no reading as
// a query at each of its levels. Where the levels it would go down do not
// all fit under the limit, the reading is made, so that it
// is refused where it always was; it fits here, and the levels are noted as
// reached, as the reading would note them. A lexical error on the way is
// left for the reading to meet.
uint64_t run_where_query_reading_fails(Parser& p) {
  if (p.query_opened_by_paren || p.paren_operand_closed || p.owed_closing_angles != 0) return 0;
  Result<Parser::ParenRun> run = p.paren_run();
  if (!run || run->length == 0 || p.starts_query(run->after)) return 0;
  if (!p.levels_fit(run->length)) return 0;
  p.reach_levels(run->length);
  return run->length;
}

bool query_reading_fails_at_run_end(Parser& p) { return run_where_query_reading_fails(p) != 0; }

}  // namespace

Result<std::optional<Query>> try_parenthesized_query(Parser& p) {
  if (query_reading_fails_at_run_end(p)) return std::optional<Query>{};
  Result<Query> q = parse_query_after_paren(p);
  p.query_opened_by_paren = false;
  if (!q) return std::optional<Query>{};
  Token t = TRY(p.peek());
  if (!t.is_punctuation(PunctuationKind::RParen)) return std::optional<Query>{};
  consume(p);
  return std::optional<Query>{std::move(*q)};
}

Result<std::optional<Query>> try_remembered_parenthesized_query(Parser& p, TrialKind kind) {
  // In `((((SELECT ((((...` every rereading of an outer group as an
  // expression meets the inner query attempts again, which would double the
  // work per level: an attempt that gave up is remembered by position (and
  // the state its outcome depends on) and skipped when met again, taking the
  // same ids it took the first time.
  if (query_reading_fails_at_run_end(p)) return std::optional<Query>{};
  Trial trial(p, kind, !p.paren_operand_closed && !p.query_opened_by_paren);
  if (trial.met_before()) return std::optional<Query>{};
  LookAhead before(p);
  std::optional<Query> q = TRY(try_parenthesized_query(p));
  if (q) return q;
  before.back();
  trial.remember();
  return std::optional<Query>{};
}

namespace {

Expr make_subquery(Parser& p, Query q, Span span) {
  Box<Query> boxed = box<Query>(p.arena(), std::move(q));
  return Expr{Expr::Subquery{boxed, Meta{span, p.next_node_id()}}};
}

// The forms of a group other than `( expression )`, each in a frame of its
// own: every level of `((((` runs grouped_once, and its frame stays small.
[[gnu::noinline]] Result<Primary> grouped_subquery(Parser& p, Span open) {
  Query q = TRY(p.g.query.parse(p));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_SUBQUERY));
  return Primary{make_subquery(p, std::move(q), join_spans(open, p.prev_span())), false};
}

[[gnu::noinline]] Result<std::optional<Primary>> grouped_paren_query(Parser& p, Span open) {
  std::optional<Query> q = TRY(try_remembered_parenthesized_query(p, TrialKind::ParenQuery));
  if (!q) return std::optional<Primary>{};
  return std::optional<Primary>{Primary{make_subquery(p, std::move(*q), join_spans(open, p.prev_span())), false}};
}

[[gnu::noinline]] Result<Primary> grouped_row(Parser& p, Span open, Expr first) {
  ListBuilder<Expr> fields(p.arena());
  PushFields push;  // the fields handed to the element reader
  push.first(p, fields, std::move(first));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) TRY_VOID(push(p, fields, parse_unrestricted_expr));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::CLOSE_ROW_CONSTRUCTOR));
  Span span = join_spans(open, p.prev_span());
  return Primary{make_row(p, fields.finish(), false, span), false};
}

// Up to N values made and unmade last in, first out, in the frame that
// holds the stack; none is made before it is pushed.
template <class T, size_t N>
class LevelStack {
 public:
  LevelStack() = default;
  LevelStack(const LevelStack&) = delete;
  LevelStack& operator=(const LevelStack&) = delete;
  ~LevelStack() {
    while (size_ != 0) pop();
  }
  template <class... Args>
  T& push(Args&&... args) {
    return *::new (static_cast<void*>(bytes_ + size_++ * sizeof(T))) T(std::forward<Args>(args)...);
  }
  T& top() { return *std::launder(reinterpret_cast<T*>(bytes_ + (size_ - 1) * sizeof(T))); }
  void pop() {
    std::destroy_at(&top());
    --size_;
  }
  size_t size() const { return size_; }
  bool full() const { return size_ == N; }

 private:
  alignas(T) unsigned char bytes_[N * sizeof(T)];
  size_t size_ = 0;
};

// A level of a run of `(` whose expression is the group inside it: its open
// span, and the recursion level the dialect's loop would hold while it reads
// that group as its operand.
struct RunLevel {
  Span open;
  RecursionLevel level;
};

// The levels of a run read in one frame before the next frame is opened.
constexpr size_t RUN_LEVELS = 32;

Result<Primary> grouped_run(Parser& p, bool rows, Span open, uint64_t run);

// Made inline in the two group routines and in grouped_run.
[[gnu::always_inline]] inline Result<Primary> grouped_after_open(Parser& p, bool rows, Span open) {
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) {
    const uint64_t run = run_where_query_reading_fails(p);
    if (run == 0) {
      std::optional<Primary> q = TRY(grouped_paren_query(p, open));
      if (q) return *std::move(q);
    }
    // A primary a postfix operator's trial kept at this `(` is taken by the loop.
    if (!Trial::kept_operand_here(p)) return grouped_run(p, rows, open, run);
  } else if (TRY(p.peek_is_subquery_start())) {
    return grouped_subquery(p, open);
  }
  Expr e = TRY(parse_expr_unrestricted(p, 0));
  if (rows && TRY(p.peek()).is_punctuation(PunctuationKind::Comma)) return grouped_row(p, open, std::move(e));
  if (!TRY(p.eat_punct(PunctuationKind::RParen))) return Fail(p.error_expected(expect::RPAREN));
  ++e.parens;
  return Primary{std::move(e), true};
}

// The group routine of the grammar table, which grouped_run stands in for
// at the levels it reads itself.
bool table_groups_so(const Parser& p, bool rows) {
  return p.g.expr.grouped == (rows ? &parse_grouped_lenient : &parse_grouped_standard);
}

// A group whose first token is `(` again, after its own `(`: its expression
// is the inner group read as the dialect's loop reads an operand, at the
// level the loop would hold (every dialect's primary reads a `(` as its
// group; the loop goes on after it only at a token that continues an
// operand), and then the `)` or a row's other fields. Through a run of `(`
// each inner level is read so too, with its trial, in this frame: up to
// RUN_LEVELS levels take one frame, not a frame each, and make their
// results in one place, copying none. Every step is the one the group
// routine would make at that level, in the same order. `run` is the length
// of the run where its query reading is known to fail (0 where it was made).
[[gnu::noinline]] Result<Primary> grouped_run(Parser& p, bool rows, Span open, uint64_t run) {
  // The flags are cleared for the operand of the outermost level; the
  // levels inside it would clear them again.
  std::optional<OperandScope> scope(std::in_place, p);
  LevelStack<RunLevel, RUN_LEVELS> levels;  // the levels reading their operand: this one, then the inner ones
  LevelStack<Trial, RUN_LEVELS> trials;     // the trials of the inner levels
  Result<Primary> r;
  for (;;) {
    // This level holds its recursion level, at the inner `(`.
    Result<Span> at = p.current_span();
    Result<RecursionLevel> level = at ? p.enter_recursion(*at) : Result<RecursionLevel>(Fail(std::move(at).error()));
    if (!level) {
      r = Fail(std::move(level).error());
      break;
    }
    levels.push(RunLevel{open, *std::move(level)});
    if (levels.full() || run == 0 || !table_groups_so(p, rows)) {
      r = p.g.expr.grouped(p);
      break;
    }
    // The inner group, as the group routine reads it: its trial, its `(`;
    // the query reading it would try is known to fail, the run being the
    // rest of this one (its levels fit where this run's did).
    Trial& trial = trials.push(p, TrialKind::GroupedPrimary);
    if (trial.met_before()) {
      r = Fail(trial.failure());
      break;
    }
    open = *at;
    static_cast<void>(p.bump_peeked());
    p.reach_levels(--run);
    if (Result<bool> more = p.peek_is_punct(PunctuationKind::LParen); !more || !*more || Trial::kept_operand_here(p)) {
      r = grouped_after_open(p, rows, open);
      break;
    }
  }
  // Back out: each level's trial remembers its failure, and each level reads
  // what follows its operand.
  while (levels.size() != 0) {
    if (trials.size() == levels.size()) {
      if (!r) trials.top().remember(r.error());
      trials.pop();
    }
    if (r) {
      if (Result<Token> next = p.peek(); !next) {
        r = Fail(std::move(next).error());
      } else if (expr_loop::continues_operand(*next)) {
        Result<Expr> e = p.g.expr.parse_after_operand(p, 0, *std::move(r));
        if (e) {
          r->expr = *std::move(e);
        } else {
          r = Fail(std::move(e).error());
        }
      }
    }
    const Span level_open = levels.top().open;
    levels.pop();
    if (levels.size() == 0) scope.reset();
    if (!r) continue;
    if (rows) {
      if (Result<bool> comma = p.peek_is_punct(PunctuationKind::Comma); !comma) {
        r = Fail(std::move(comma).error());
        continue;
      } else if (*comma) {
        r = grouped_row(p, level_open, std::move(r->expr));
        continue;
      }
    }
    if (Result<bool> close = p.eat_punct(PunctuationKind::RParen); !close) {
      r = Fail(std::move(close).error());
    } else if (!*close) {
      r = Fail(p.error_expected(expect::RPAREN));
    } else {
      r->parenthesized = true;
      ++r->expr.parens;
    }
  }
  return r;
}

// Made inline in the two group routines, with the trial: the commonest
// group takes one frame.
[[gnu::always_inline]] inline Result<Primary> grouped_once(Parser& p, bool rows) {
  // The open span is read from the token buffer, not from a copy of the
  // token: a copy is stored by parts, which a read of its span would wait on.
  const Span open = TRY(p.current_span());
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) internal_fault("parse_grouped is reached only at an open parenthesis");
  return grouped_after_open(p, rows, open);
}

// A group read as a query and then as an expression, both failing inside,
// is met again by every enclosing group that gave up its query reading.
[[gnu::always_inline]] inline Result<Primary> grouped(Parser& p, bool rows) {
  return Trial::remember_failure<Primary>(p, TrialKind::GroupedPrimary,
                                          [&] [[gnu::always_inline]] { return grouped_once(p, rows); });
}

}  // namespace

Result<Primary> parse_grouped_lenient(Parser& p) { return grouped(p, true); }
Result<Primary> parse_grouped_standard(Parser& p) { return grouped(p, false); }

Result<Expr> parse_primary_unrestricted(Parser& p) {
  FlagScope keep_restrict(p.restrict_and_or, false);
  FlagScope not_null(p.not_null_ends_expr, false);
  Primary r = TRY(p.g.expr.primary(p));
  return std::move(r.expr);
}

Result<Primary> parse_nested_primary(Parser& p) {
  auto level = TRY(p.enter_recursion(TRY(p.current_span())));
  return p.g.expr.primary(p);
}

Expr expr_support::make_row(Parser& p, List<Expr> fields, bool explicit_row, Span span) {
  NodeId row_id = p.next_node_id();
  Box<RowExpr> row = box<RowExpr>(p.arena(), RowExpr{fields, explicit_row, Meta{span, row_id}});
  return Expr{Expr::Row{row, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
