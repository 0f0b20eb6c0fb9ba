// The search for the cause where the target's grammar stopped: clause
// words no construct holds, names of more parts than the target reads, an
// operand of a set operation, a join's words, a part of a statement, and
// the cause inside a construct that has no words of its own.
#include <cctype>
#include <algorithm>
#include <variant>

#include "frontend/api/unread_parts.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/meta_of.h"
#include "syntax/render/refusals.h"
#include "syntax/render/written_parens.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/keyword_ids.h"

namespace korvel::unread {

namespace {

constexpr size_t MAX_CLAUSE_WORDS = 8;

// Whether an expression or a name of the statement holds `at` (a column
// named `offset`, not the clause).
bool in_expression(const Statement& statement, Span at) {
  for (const ConstructAt& node : constructs_around(statement, at, at.end)) {
    if (node.category == ConstructAt::Category::Expr || names_only(node.kind)) return true;
  }
  return false;
}

// A keyword that opens a clause of a query of its own (and `X` of `X BY`).
bool heads_clause(const Token& token) {
  for (KeywordId id : {KW_HAVING, KW_WINDOW, KW_QUALIFY, KW_LIMIT, KW_OFFSET, KW_FETCH, KW_UNION, KW_EXCEPT,
                       KW_INTERSECT}) {
    if (token.is_keyword(id)) return true;
  }
  return false;
}

}  // namespace

// The keywords of the input at `at` and right before it that lie in no
// construct of the statement but its own (GROUP BY ALL, QUALIFY, DROP TABLE
// IF EXISTS): a clause the target has no form of. Nothing where there are
// none. `stop_heads_clause`: the token at `at` opens a clause of its own.
std::optional<Span> clause_words(const Statement& statement, const StatementListInput& input, Span at,
                                 bool& stop_heads_clause) {
  const Span whole = span_of(statement);
  // a keyword of the innermost query around it, in no construct of that
  // query's: the constructs holding the query (a WITH query, a derived
  // table) hold its clauses too
  auto free = [&](Span token) {
    const std::vector<ConstructAt> around = constructs_around(statement, token, token.end);
    Span query = whole;
    for (const ConstructAt& node : around) {
      if (statement_level(node.kind) && node.span.end >= token.end && node.span.start >= query.start &&
          node.span.end <= query.end)
        query = node.span;
    }
    for (const ConstructAt& node : around) {
      if (statement_level(node.kind) || (node.span.start <= query.start && node.span.end >= query.end)) continue;
      if (node.span.end >= token.end) return false;
    }
    return true;
  };
  if (at.end < whole.start || at.end > input.source.size()) return std::nullopt;
  const size_t end = std::max<size_t>(at.end, std::min<size_t>(whole.end, input.source.size()));
  const std::string_view text = input.source.substr(whole.start, end - whole.start);
  auto tokens = tokenize_for_dialect(text, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return std::nullopt;
  // the tokens up to the one the reading stopped at, and whether that one heads
  // a clause of its own, `ORDER BY` after `GROUP BY ALL`: no word of the clause
  // before it
  size_t count = 0;
  while (count < tokens->size() && !(*tokens)[count].is_end() && (*tokens)[count].span.start + whole.start < at.end)
    ++count;
  stop_heads_clause = count > 0 && (*tokens)[count - 1].span.start + whole.start == at.start &&
                      (heads_clause((*tokens)[count - 1]) ||
                       (count < tokens->size() && (*tokens)[count].is_keyword(KW_BY))) &&
                      !in_expression(statement, at);
  std::optional<Span> run;
  // from the token the reading stopped at, or the last one before it, back
  for (size_t i = count, words = 0; i > 0 && words < MAX_CLAUSE_WORDS; --i, ++words) {
    const Token& token = (*tokens)[i - 1];
    const Span span{token.span.start + whole.start, token.span.end + whole.start};
    if (span.start == at.start && !run && stop_heads_clause) continue;
    if (token.kind != TokenKind::Keyword || !free(span)) {
      if (span.start == at.start && !run) continue;  // the token it stopped at is no clause word
      break;
    }
    run = run ? Span{span.start, run->end} : span;
  }
  if (!run && stop_heads_clause) {  // the clause it stopped at is the one the target lacks
    const Token& stop = (*tokens)[count - 1];
    const Span span{stop.span.start + whole.start, stop.span.end + whole.start};
    if (stop.kind == TokenKind::Keyword && free(span)) run = span;
  }
  // `X BY` takes the word after it that no construct holds: UNION BY NAME
  if (run && upper(input.source.substr(run->start, run->end - run->start)).ends_with(" BY")) {
    for (size_t i = 0; i < tokens->size() && !(*tokens)[i].is_end(); ++i) {
      const Token& token = (*tokens)[i];
      const Span span{token.span.start + whole.start, token.span.end + whole.start};
      if (span.start < run->end) continue;
      if ((token.kind == TokenKind::Word || token.kind == TokenKind::Keyword) && free(span)) run->end = span.end;
      break;
    }
  }
  return run;
}

// The dot-separated parts of a name's text, quoted parts taken whole.
size_t name_parts(std::string_view text) {
  size_t parts = 1;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote || (quote == '[' && c == ']')) quote = 0;
    } else if (c == '"' || c == '`' || c == '[') {
      quote = c;
    } else if (c == '.') {
      ++parts;
    }
  }
  return parts;
}

// The place, where it is a name of three parts or more whose text the
// target does not read as a name (`db.schema.table` for sqlite): it has no
// such names there.
std::optional<Span> name_of_parts_at(const StatementListInput& input, Dialect target, Span at) {
  if (at.end > input.source.size() || at.start >= at.end) return std::nullopt;
  const std::string_view text = input.source.substr(at.start, at.end - at.start);
  if (name_parts(text) < 3) return std::nullopt;
  auto tokens = tokenize_for_dialect(text, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return std::nullopt;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    const bool part = token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdent ||
                      token.kind == TokenKind::Keyword;
    if (!part && token_text(text, token.span) != ".") return std::nullopt;
  }
  if (target_reads("SELECT * FROM " + std::string(text), target)) return std::nullopt;
  return at;
}

std::optional<Span> word_not_a_name_at(const StatementListInput& input, Dialect target, Span at,
                                       const std::vector<ConstructAt>& around) {
  if (!input.dialect || at.end > input.source.size() || at.start >= at.end || at.end - at.start > 64)
    return std::nullopt;
  const bool name = std::any_of(around.begin(), around.end(), [&](const ConstructAt& c) {
    return c.kind == "Ident" && c.span.start == at.start && c.span.end == at.end;
  });
  // a word of a type's name (sqlite's `ROWi INT`) is the type's
  const bool in_type = std::any_of(around.begin(), around.end(), [&](const ConstructAt& c) {
    return c.category == ConstructAt::Category::Type && c.span.start <= at.start && at.end <= c.span.end;
  });
  if (!name || in_type) return std::nullopt;
  const std::string_view text = input.source.substr(at.start, at.end - at.start);
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return std::nullopt;
  const std::string table = "CREATE TABLE t (" + std::string(text) + " INTEGER)";
  if (!target_reads(table, *input.dialect) || target_reads(table, target)) return std::nullopt;
  return at;
}

// Whether a construct of the statement, other than the statement, starts at
// `at`.
bool construct_starts_at(const Statement& statement, Span at) {
  const Span whole = span_of(statement);
  for (const ConstructAt& node : constructs_around(statement, at, at.end)) {
    if (node.span.start == at.start && !(node.span.start == whole.start && node.span.end == whole.end)) return true;
  }
  return false;
}

namespace {

// The place of a text with the parentheses around it: blanks and a `(`
// before, a `)` after, pair by pair (a document's tree, which counts none:
// its source is the only evidence of them).
Span with_parentheses(SourceText source, Span span) {
  for (;;) {
    uint32_t before = blanks_start(source, span.start);
    uint32_t after = span.end;
    while (after < source.size() && is_blank(source[after])) ++after;
    if (before == 0 || after >= source.size() || source[before - 1] != '(' || source[after] != ')') return span;
    span = Span{before - 1, after + 1};
  }
}

}  // namespace

// An operand of a set operation in parentheses, where the target stopped at
// it or right after it and reads no operand in parentheses (the renderer
// takes them off where the operand reads the same without): what the
// operand holds that keeps them, and its place with them. Nothing where no
// such operand is there.
std::optional<std::pair<std::string, Span>> set_operand_at(const StatementListInput& input, Dialect target,
                                                            Span at, const std::vector<ConstructAt>& around) {
  for (const ConstructAt& c : around) {
    if (c.kind != "SetExpr::SetOperation" || c.node == nullptr) continue;
    const auto& op = std::get<SetExpr::SetOperation>(static_cast<const SetExpr*>(c.node)->v);
    for (const SetExpr* operand : {op.left.get(), op.right.get()}) {
      const auto* nested = std::get_if<SetExpr::Query>(&operand->v);
      // a set operation is an operand of its own on the right alone
      const bool set_operation = operand == op.right.get() && std::holds_alternative<SetExpr::SetOperation>(operand->v);
      if (nested == nullptr && !set_operation) continue;
      const Span inner = span_of(*operand);
      if (is_unknown(inner)) continue;
      // the place is the operand, or the set operator after it
      const std::optional<Span> counted = counted_set_span(input.source, *operand);
      const Span whole = counted ? *counted : with_parentheses(input.source, inner);
      uint32_t next = whole.end;
      while (next < input.source.size() && is_blank(input.source[next])) ++next;
      if (!(whole.start <= at.start && at.start < whole.end) && next != at.start) continue;
      if (target_reads("SELECT 1 UNION (SELECT 2)", target)) return std::nullopt;
      std::string words;
      if (set_operation || std::holds_alternative<SetExpr::SetOperation>(nested->query->body.v)) {
        words = "set operation in parentheses as an operand of another";
      } else if (!nested->query->order_by.empty() || nested->query->order_by_all) {
        words = "ORDER BY in an operand of a set operation";
      } else if (nested->query->limit) {
        const Span limit = span_of(*nested->query->limit);
        words = istarts(input.source.substr(limit.start, limit.end - limit.start), "offset") ? "OFFSET" : "LIMIT";
        words += " in an operand of a set operation";
      } else if (nested->query->with) {
        words = "WITH in an operand of a set operation";
      } else {
        continue;
      }
      return std::pair{std::move(words), whole};
    }
  }
  return std::nullopt;
}

// A statement inside the statement (a trigger's body) that the target
// stopped at the head of and reads none of alone (mysql's SET in a trigger,
// for sqlite): its span. Nothing elsewhere.
std::optional<Span> nested_statement_at(const Statement& statement, const StatementListInput& input,
                                        Dialect target, Span at, const std::vector<ConstructAt>& around) {
  const Span whole = span_of(statement);
  for (auto c = around.rbegin(); c != around.rend(); ++c) {
    if (!c->kind.starts_with("Statement::") || (c->span.start == whole.start && c->span.end == whole.end)) continue;
    if (c->span.end > input.source.size() || !leads_statement(input, c->span, at)) return std::nullopt;
    if (target_reads(input.source.substr(c->span.start, c->span.end - c->span.start), target)) return std::nullopt;
    return c->span;
  }
  return std::nullopt;
}

// The keywords of a join before its table, where the target stopped at the
// table and reads no join of them (mysql's STRAIGHT_JOIN, which the target
// reads as the left table's alias): the join the target has none of.
// Nothing elsewhere.
std::optional<Span> join_words_before(const StatementListInput& input, Dialect target, Span at,
                                     const std::vector<ConstructAt>& around) {
  for (const ConstructAt& c : around) {
    if (c.kind != "Join" || c.span.start >= at.start) continue;
    for (const ConstructAt& part : around)
      if (part.kind.starts_with("JoinOperator::") && lacking_row(part.kind)) return std::nullopt;
    const std::string_view head = input.source.substr(c.span.start, at.start - c.span.start);
    auto tokens = tokenize_for_dialect(head, input.dialect.value_or(Dialect::Lenient));
    if (!tokens) return std::nullopt;
    std::optional<Span> words;
    for (const Token& token : *tokens) {
      if (token.is_end()) break;
      if (token.kind != TokenKind::Keyword) return std::nullopt;
      const Span span{c.span.start + token.span.start, c.span.start + token.span.end};
      words = words ? Span{words->start, span.end} : span;
    }
    // (a join of the words the target reads stops for another cause)
    if (!words || target_reads("SELECT * FROM a " + refused_text(input.source, *words) + " b ON a.x = b.x", target))
      return std::nullopt;
    return words;
  }
  return std::nullopt;
}

// What a construct the target has no such form of (a call, a subquery, a
// FROM item, a table definition, the statement itself) holds that is the
// cause: a query's clause words inside it (QUALIFY), the innermost construct
// inside it that holds the place, or ends right before it, and has words of
// its own (DISTINCT ON, OFFSET without LIMIT, ON DELETE CASCADE), else the
// first expression or type inside it, outermost first, whose own text the
// target does not read (a list literal argument, a ZEROFILL column's type).
std::optional<InnerCause> inner_cause(Span outer, const Statement& statement, const StatementListInput& input,
                                      Dialect target, Span at, const std::optional<Span>& clause,
                                      const std::vector<ConstructAt>& around) {
  auto inside = [&](Span s) {
    return s.start >= outer.start && s.end <= outer.end && s.end > s.start &&
           !(s.start == outer.start && s.end == outer.end);
  };
  // clause words of their own (QUALIFY, GROUP BY ALL), not a query's or a
  // statement's first word
  if (clause && inside(*clause)) {
    const std::string words = upper(refused_text(input.source, *clause));
    if (words.find(' ') != std::string::npos || words == "QUALIFY" || words == "HAVING" || words == "WINDOW" ||
        words == "LIMIT" || words == "OFFSET" || words == "FETCH")
      return InnerCause{clause, std::nullopt};
  }
  const Span whole = span_of(statement);
  const Dialect source_dialect = input.dialect.value_or(Dialect::Lenient);
  auto words_of = [&](const ConstructAt& c) {
    return unread_words(c, input.source, source_dialect,
                        input.source.substr(whole.start, std::max(whole.start, c.span.start) - whole.start), target);
  };
  const uint32_t before = blanks_start(input.source, at.start);
  // a construct the place follows is the cause where the target stopped at
  // the `)` closing it or at the end (the byte at the place the target
  // stopped, which no node's count of parentheses tells)
  const bool closes = at.start >= whole.end || (at.start < input.source.size() && input.source[at.start] == ')');
  // innermost first; of the same span, the one met later in the walk
  std::vector<size_t> order(around.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = around.size() - 1 - i;
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    return around[x].span.end - around[x].span.start < around[y].span.end - around[y].span.start;
  });
  for (size_t i : order) {
    const ConstructAt& c = around[i];
    if (c.category != ConstructAt::Category::Other || names_only(c.kind) || statement_level(c.kind) ||
        !inside(c.span) || (c.span.end < at.end && !(closes && c.span.end == before)))
      continue;
    // words of the kind's row or of its text, not a name or keywords it starts with
    const std::optional<std::string_view> row = lacking_row(c.kind);
    const std::optional<std::string> told =
        c.kind == "Join" ? std::nullopt
                         : text_words(c, input.source.substr(c.span.start, c.span.end - c.span.start),
                                      input.source.substr(whole.start, std::max(whole.start, c.span.start) - whole.start),
                                      source_dialect, target);
    const bool worded = (told && !told->starts_with("such ")) || (!told && row && !row->starts_with("such "));
    if (worded && !words_of(c).starts_with("such ")) return InnerCause{std::nullopt, Unread{c, {}}};
  }
  // the expressions and types inside, outermost first in the text's order;
  // those inside one the target reads are read too
  std::vector<ConstructAt> held = constructs_around(statement, Span{outer.end, outer.end}, outer.start);
  std::erase_if(held, [&](const ConstructAt& c) {
    return !inside(c.span) || (c.category != ConstructAt::Category::Expr && c.category != ConstructAt::Category::Type);
  });
  std::stable_sort(held.begin(), held.end(), [](const ConstructAt& x, const ConstructAt& y) {
    return x.span.start < y.span.start || (x.span.start == y.span.start && x.span.end > y.span.end);
  });
  size_t trials = 0;
  std::optional<Span> read;
  for (ConstructAt& c : held) {
    if (read && c.span.start >= read->start && c.span.end <= read->end) continue;
    if (++trials > MAX_TRIALS || c.span.end - c.span.start > MAX_TRIED_BYTES) break;
    AloneReading alone = read_alone(c, statement, input, target);
    if (!alone.reads) {
      if (std::optional<Unread> operand = unread_operand(c, statement, input, target))
        return InnerCause{std::nullopt, std::move(operand)};
      return InnerCause{std::nullopt, Unread{std::move(c), std::move(alone.as)}};
    }
    read = c.span;
  }
  return std::nullopt;
}

namespace {

// The keywords of `text` from its token at `from` on, while they are
// keywords (or words, with `words_too`): their span in the input (offset by
// `base`) and their words.
std::optional<std::pair<std::string, Span>> keywords_from(std::string_view text, uint32_t base, uint32_t from,
                                                          Dialect dialect, size_t most, bool words_too = false) {
  auto tokens = tokenize_for_dialect(text, dialect);
  if (!tokens) return std::nullopt;
  std::optional<Span> run;
  std::string words;
  for (const Token& token : *tokens) {
    if (token.is_end() || (run && token.kind != TokenKind::Keyword && !(words_too && token.kind == TokenKind::Word)))
      break;
    if (token.span.start + base < from) continue;
    if (!run && token.span.start + base != from) return std::nullopt;
    if (words.size() > 0 && std::count(words.begin(), words.end(), ' ') + 1 >= static_cast<long>(most)) break;
    if (!words.empty()) words += ' ';
    words += upper(token_text(text, token.span));
    const Span span{token.span.start + base, token.span.end + base};
    run = run ? Span{run->start, span.end} : span;
  }
  if (!run) return std::nullopt;
  return std::pair{std::move(words), *run};
}

// The dotted name of the input around a `.` at `at` (or ending at the
// statement's end where the target wanted more): its span; nothing where
// the place is no such name.
std::optional<Span> dotted_name_at(const StatementListInput& input, Span whole, Span at) {
  const std::string_view text = input.source.substr(whole.start, whole.end - whole.start);
  auto tokens = tokenize_for_dialect(text, input.dialect.value_or(Dialect::Lenient));
  if (!tokens) return std::nullopt;
  const bool at_end = at.start >= whole.end;
  std::optional<Span> name;
  size_t parts = 0;
  bool dot_last = false;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    const Span span{token.span.start + whole.start, token.span.end + whole.start};
    const bool part =
        token.kind == TokenKind::Word || token.kind == TokenKind::QuotedIdent || token.kind == TokenKind::Keyword;
    const bool dot = token.is_punctuation(PunctuationKind::Dot);
    if (part && (!name || !dot_last)) {
      if (name && parts > 1 && (at_end ? false : at.start > name->start && at.start < name->end)) break;
      name = span;
      parts = 1;
    } else if (part || (dot && name && !dot_last)) {
      name->end = span.end;
      parts += part ? 1 : 0;
    } else {
      if (name && parts > 1 && at.start > name->start && at.start < name->end) break;
      name.reset();
      parts = 0;
    }
    dot_last = dot;
  }
  if (!name || parts < 2) return std::nullopt;
  const bool holds = at_end ? name->end == whole.end : (at.start > name->start && at.start < name->end &&
                                                        input.source[at.start] == '.');
  return holds ? name : std::nullopt;
}

// The span with the parentheses right around it, comments between them
// and it (`( /* c */ SELECT 1 UNION SELECT 2 )`); nothing where there are none.
// (A document's tree counts none: its source is the only evidence of them.)
std::optional<Span> in_parentheses(const StatementListInput& input, Span whole, Span span) {
  const Dialect dialect = input.dialect.value_or(Dialect::Lenient);
  auto before = tokenize_for_dialect(input.source.substr(whole.start, span.start - whole.start), dialect);
  auto after = tokenize_for_dialect(input.source.substr(span.end, whole.end - span.end), dialect);
  if (!before || !after || after->empty() || !after->front().is_punctuation(PunctuationKind::RParen)) return std::nullopt;
  size_t n = before->size();
  while (n > 0 && (*before)[n - 1].is_end()) --n;
  if (n == 0 || !(*before)[n - 1].is_punctuation(PunctuationKind::LParen)) return std::nullopt;
  return Span{whole.start + (*before)[n - 1].span.start, span.end + after->front().span.end};
}

// Whether the query is all in parentheses: by the parser's count where the
// tree has one, else by the source's `(` at its start and the balance of it.
bool all_in_parentheses(SourceText source, const Query& query, Span span) {
  if (const std::optional<bool> counted = query_in_parentheses(source, query)) return *counted;
  return source[span.start] == '(' && balanced_span(source, Span{span.start, span.start + 1}).end == span.end;
}

// Whether the query opens with an operand in parentheses (all of it one, or
// its first operand): by the count where the tree has one, else by the
// source's `(` at its start.
bool opens_in_parentheses(SourceText source, const Query* query, Span span) {
  for (const SetExpr* e = query != nullptr ? &query->body : nullptr; e != nullptr;) {
    const std::optional<Span> written = counted_set_span(source, *e);
    if (!written) break;
    if (written->start == span.start && (e->parens > 0 || std::holds_alternative<SetExpr::Query>(e->v))) return true;
    const auto* op = std::get_if<SetExpr::SetOperation>(&e->v);
    if (op == nullptr) return false;
    e = op->left.get();
  }
  return source[span.start] == '(';
}

// The query of an INSERT's source, or the query construct itself.
const Query* query_of(const Statement& statement, const ConstructAt& c) {
  if (c.category == ConstructAt::Category::Query) return static_cast<const Query*>(c.node);
  const auto* insert = std::get_if<Statement::Insert>(&statement.v);
  const auto* source = insert != nullptr ? std::get_if<InsertSource::Query>(&insert->insert->source.v) : nullptr;
  return source != nullptr ? source->query.get() : nullptr;
}

}  // namespace

// The cause the target stopped at, in a part of the statement that no
// construct of its own names: WITH DATA after a table's query, OVERRIDING
// SYSTEM VALUE, a name of several parts where the statement takes one, a
// LIMIT of a recursive WITH query, a query in parentheses where the target
// reads none, a statement in a trigger's body that the target reads alone
// only, a join of words the target has none of in a FROM item. Its words
// and span; nothing elsewhere.
std::optional<std::pair<std::string, Span>> part_at(const Statement& statement, const StatementListInput& input,
                                                    Dialect target, Span at,
                                                    const std::vector<ConstructAt>& around) {
  const Span whole = span_of(statement);
  const Dialect source_dialect = input.dialect.value_or(Dialect::Lenient);
  if (whole.end > input.source.size()) return std::nullopt;
  const std::string_view text = input.source.substr(whole.start, whole.end - whole.start);
  const std::string_view statement_kind = EnumInfo<Statement>::names[statement.v.index()];
  // the words the target stopped at, up to three
  if (at.start < whole.end && istarts(input.source.substr(at.start), "overriding")) {
    if (auto words = keywords_from(text, whole.start, at.start, source_dialect, 3, true)) {
      if (words->first == "OVERRIDING SYSTEM VALUE" || words->first == "OVERRIDING USER VALUE") return words;
    }
  }
  // a query in parentheses as the whole statement
  const auto* query_statement = std::get_if<Statement::Query>(&statement.v);
  if (query_statement != nullptr && at.start == whole.start &&
      all_in_parentheses(input.source, *query_statement->query, whole) &&
      !target_reads("(SELECT 1)", target) && target_reads("SELECT 1", target))
    return std::pair{std::string("query in parentheses as a statement"), whole};
  // WITH [NO] DATA closing a CREATE TABLE ... AS
  if (statement_kind == "CreateTable") {
    for (const ConstructAt& c : around) {
      if (c.kind != "CreateTableBody::AsQuery") continue;
      for (std::string_view tail : {"with no data", "with data"}) {
        if (c.span.end - c.span.start < tail.size() || c.span.end > input.source.size()) continue;
        const Span words{c.span.end - static_cast<uint32_t>(tail.size()), c.span.end};
        const std::string_view end_text = input.source.substr(words.start, tail.size());
        if (ascii_istarts_with(end_text, tail) && at.start >= words.start - 1)
          return std::pair{upper(end_text), words};
      }
    }
  }
  // a name of parts where the target's statement takes a name of one
  bool named_alone = true;
  for (const ConstructAt& c : around)
    named_alone = named_alone && (names_only(c.kind) || (c.span.start == whole.start && c.span.end == whole.end));
  if (named_alone && (statement_kind == "Drop" || statement_kind == "Use")) {
    if (std::optional<Span> name = dotted_name_at(input, whole, at)) {
      const std::string parts = std::to_string(name_parts(refused_text(input.source, *name)));
      return std::pair{"names of " + parts + " parts here", *name};
    }
  }
  for (const ConstructAt& c : around) {
    // LIMIT, OFFSET or ORDER BY of a recursive WITH query's own query
    if (c.kind == "CteBody::Query" && icontains(text.substr(0, c.span.start - whole.start), "recursive")) {
      for (const ConstructAt& inner : constructs_around(statement, Span{c.span.end, c.span.end}, c.span.start)) {
        if ((inner.kind != "Limit" && inner.kind != "OrderBy") || inner.span.end != c.span.end) continue;
        if (target_reads("WITH RECURSIVE x(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM x LIMIT 1) SELECT * FROM x",
                         target))
          break;
        const std::string_view clause = input.source.substr(inner.span.start, inner.span.end - inner.span.start);
        const std::string words = istarts(clause, "offset") ? "OFFSET" : istarts(clause, "order") ? "ORDER BY" : "LIMIT";
        return std::pair{words + " in a recursive WITH query", inner.span};
      }
    }
    // the query of an INSERT or a CREATE VIEW in parentheses
    const bool statement_query = c.kind == "InsertSource::Query" ||
                                 (statement_kind == "CreateView" && c.category == ConstructAt::Category::Query);
    if (statement_query && c.span.start == at.start &&
        opens_in_parentheses(input.source, query_of(statement, c), c.span)) {
      const bool insert = statement_kind == "Insert";
      if (insert ? !target_reads("INSERT INTO t (SELECT 1)", target) && target_reads("INSERT INTO t SELECT 1", target)
                 : !target_reads("CREATE VIEW v AS (SELECT 1)", target) &&
                       target_reads("CREATE VIEW v AS SELECT 1", target))
        return std::pair{std::string(insert ? "INSERT" : "CREATE VIEW") + " of a query in parentheses", c.span};
    }
    // a statement of a trigger's body that the target reads alone, not there
    if (c.kind.starts_with("Statement::") && !(c.span.start == whole.start && c.span.end == whole.end) &&
        (statement_kind == "CreateStoredTrigger" || statement_kind == "CreateTrigger") &&
        c.kind != "Statement::Compound" && c.span.end == blanks_start(input.source, at.start)) {
      const std::string_view nested = input.source.substr(c.span.start, c.span.end - c.span.start);
      if (target_reads(nested, target))
        return std::pair{leading_keywords(nested, source_dialect, 1) + " statement in a trigger's body", c.span};
    }
  }
  // a set operation in parentheses as the left operand of another, which
  // the tree holds as it is, for a target that reads no operand in
  // parentheses
  for (const ConstructAt& c : around) {
    if (c.kind != "SetExpr::SetOperation" || c.node == nullptr) continue;
    const auto& op = std::get<SetExpr::SetOperation>(static_cast<const SetExpr*>(c.node)->v);
    if (!std::holds_alternative<SetExpr::SetOperation>(op.left->v)) continue;
    const Span left = span_of(*op.left);
    if (is_unknown(left) || left.start < whole.start || left.end > whole.end) continue;
    // (a tree that counts them and counts none around it has none)
    std::optional<Span> with = op.left->parens > 0 ? counted_set_span(input.source, *op.left) : std::nullopt;
    if (!with && (op.left->parens > 0 || !input.source.parens_counted())) with = in_parentheses(input, whole, left);
    if (!with || at.start < with->start || at.start >= with->end) continue;
    if (target_reads("(SELECT 1 UNION SELECT 2) INTERSECT SELECT 3", target)) break;
    return std::pair{std::string("set operation in parentheses as an operand of another"), *with};
  }
  // a join of keywords the target reads none of, in the FROM item the place
  // is in (mysql's FULL JOIN, which it reads as the alias of what it follows:
  // the probe's table has an alias already)
  // (a join starts at a keyword, so only where a word starts in the place
  // after its first byte are the FROM items walked for one)
  auto word_char = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
  bool word_starts = false;
  for (uint32_t p = at.start + 1; p <= at.end && p < input.source.size() && !word_starts; ++p)
    word_starts = std::isalpha(static_cast<unsigned char>(input.source[p])) && !word_char(input.source[p - 1]);
  for (const ConstructAt& c : around) {
    if (!word_starts) break;
    if (c.kind != "TableWithJoins") continue;
    const std::vector<ConstructAt> held = constructs_around(statement, Span{c.span.end, c.span.end}, c.span.start);
    for (const ConstructAt& join : held) {
      // (the target stopped before it: it read the words as what comes before)
      if (join.kind != "Join" || join.span.start < c.span.start || join.span.end > c.span.end ||
          join.span.start > at.end || join.span.end < at.end || at.start >= join.span.start)
        continue;
      // its words, up to its table
      uint32_t table = join.span.end;
      for (const ConstructAt& factor : held)
        if (factor.kind.starts_with("TableFactor::") && factor.span.start > join.span.start &&
            factor.span.end <= join.span.end)
          table = std::min(table, factor.span.start);
      const std::string_view join_text = input.source.substr(join.span.start, table - join.span.start);
      auto words = keywords_from(join_text, join.span.start, join.span.start, source_dialect, 4);
      if (!words || words->second.end < at.end ||
          target_reads("SELECT * FROM a AS a1 " + refused_text(input.source, words->second) + " b ON a1.x = b.x",
                       target))
        continue;
      return words;
    }
  }
  return std::nullopt;
}

// A statement inside the statement (EXECUTE under EXPLAIN) that holds the
// place, by the form of it the target lacks: its words and span.
std::optional<std::pair<std::string, Span>> nested_statement_form(const Statement& statement,
                                                                  const StatementListInput& input, Dialect target,
                                                                  const std::vector<ConstructAt>& around) {
  const Span whole = span_of(statement);
  for (const ConstructAt& c : around) {
    if (!c.kind.starts_with("Statement::") || (c.span.start == whole.start && c.span.end == whole.end) ||
        c.span.end > input.source.size())
      continue;
    const std::string_view text = input.source.substr(c.span.start, c.span.end - c.span.start);
    if (std::optional<std::string> words = statement_words(std::string_view(c.kind).substr(11), text, target))
      return std::pair{std::move(*words), c.span};
  }
  return std::nullopt;
}

// A place at a `(` of a query that no construct but a query's holds (the construct
// starts inside the parentheses): the place of the token after it. (The
// source is read at the place the target stopped: which byte stands there
// is no node's count.)
std::optional<Span> inside_parenthesis(const Statement& statement, const StatementListInput& input, Span whole,
                                       Span at, const std::vector<ConstructAt>& around) {
  if (!std::holds_alternative<Statement::Query>(statement.v)) return std::nullopt;
  if (at.start >= input.source.size() || input.source[at.start] != '(') return std::nullopt;
  for (const ConstructAt& c : around)
    if (!statement_level(c.kind) && !(c.span.start == whole.start && c.span.end == whole.end)) return std::nullopt;
  uint32_t next = at.start + 1;
  while (next < whole.end && is_blank(input.source[next])) ++next;
  if (next >= whole.end) return std::nullopt;
  auto tokens = tokenize_for_dialect(input.source.substr(next, whole.end - next), input.dialect.value_or(Dialect::Lenient));
  if (!tokens || tokens->empty() || tokens->front().is_end()) return std::nullopt;
  return Span{next + tokens->front().span.start, next + tokens->front().span.end};
}

}  // namespace korvel::unread
