// The entry of the tree comparison (compare/comparer.h): the statement lists
// and the messages.
#include "frontend/api/tree_compare.h"

#include "frontend/api/compare/comparer.h"
#include "frontend/api/excerpt.h"
#include "frontend/api/node_finder.h"
#include "syntax/dialect/registry.h"
#include "syntax/render/division.h"
#include "syntax/render/refusals.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/ast/spine.h"
#include "syntax/meta_of.h"

namespace korvel {
namespace tree_compare {

std::string_view slice(SourceText text, Span span) {
  if (is_unknown(span) || span.start > span.end || span.end > text.size()) return {};
  return text.substr(span.start, span.end - span.start);
}

// (By the source: the comparison notes the node it found by its span alone,
// a node of any kind, where only expressions and set operands count pairs.)
std::optional<Span> Comparer::placed() const {
  if (too_deep_ || !found_) return std::nullopt;
  const Span span = balanced_span(a_.source, found_span_);
  if (refused_text(a_.source, span).empty()) return std::nullopt;
  return span;
}

std::string Comparer::message(std::string_view fallback) const {
  const std::string_view target = b_.dialect ? dialect_name(*b_.dialect) : std::string_view("the target dialect");
  if (too_deep_) return refusal_text(Refusal::TooDeep, {target});
  if (!found_) return std::string(target) + std::string(fallback);
  // the input's construct, quoted and placed by the input's bytes; where the
  // input's span is not known (a document's node), the target's text
  const std::optional<Span> span = placed();
  const bool in_input = span.has_value();
  const std::string text = in_input ? refused_text(a_.source, *span) : found_target_text_;
  const std::string construct = construct_words(found_kind_);
  std::string out;
  if (found_kind_ == "DataType::Array" && found_reading_.starts_with("DataType::")) {
    out = refusal_text(Refusal::NoArrayType, {target, text});
  } else if (found_kind_.starts_with("Expr::Literal::") && !found_reading_.empty() && found_reading_ != found_kind_) {
    // a typed literal the target reads as something else: it has none
    const std::string reading = found_reading_.find("::") == std::string::npos ? found_reading_
                                                                                : reading_words(found_reading_);
    out = refusal_text(Refusal::NoLiteral,
                       {target, std::string_view(construct).substr(construct.starts_with("the ") ? 4 : 0), reading,
                        text});
  } else if (found_reading_.empty() || found_reading_ == found_kind_) {
    std::string member(found_member_);
    for (char& c : member) c = c == '_' ? ' ' : c;
    out = member.empty() ? refusal_text(Refusal::ReadsOtherwise, {target, construct, text})
                         : refusal_text(Refusal::ReadsOtherwiseIn, {target, construct, member, text});
  } else {
    std::string reading =
        found_reading_.find("::") == std::string::npos && found_reading_.find(' ') != std::string::npos
            ? found_reading_  // already words
            : reading_words(found_reading_);
    // a built-in type by the target's text of it
    if (reading.empty()) reading = "the built-in type `" + found_target_text_ + "`";
    out = refusal_text(Refusal::ReadsAs, {target, construct, reading, text});
  }
  if (in_input) out += at_bytes(*span);
  return out;
}

bool Comparer::differs(Span in_source, Span in_target, std::string kind, std::string reading) {
  if (found_ || is_unknown(in_target)) return false;
  found_ = true;
  found_span_ = in_source;
  found_target_text_ = refused_text(b_.source, in_target);
  found_kind_ = std::move(kind);
  found_reading_ = std::move(reading);
  found_member_ = pending_member_;
  return false;
}

}  // namespace tree_compare

std::optional<std::string> first_tree_difference(const ComparedTrees& expected, const ComparedTrees& found,
                                                 const RenderOptions& target, std::optional<Span>* placed) {
  const tree_compare::Side a{SymbolResolver(expected.symbols), expected.source, expected.dialect};
  const std::optional<tree_compare::WrittenIndex> written =
      tree_compare::WrittenIndex::of(found.written.record, found.written.at, found.source.size());
  const tree_compare::Side b{SymbolResolver(found.symbols), found.source, found.dialect, written ? &*written : nullptr};
  const VisiblyIntegerScope integers;  // the divisions' operands of the expected trees
  if (expected.statements.size() != found.statements.size() && !expected.statements.empty()) {
    // placed at the first statement of the input read otherwise (or the
    // last one, where those before it read as themselves)
    auto same = [&](size_t i) {
      return (i < found.compared.size() && found.compared[i]) ||
             tree_compare::Comparer(a, b, target).same(expected.statements[i], found.statements[i]);
    };
    const size_t both = std::min(expected.statements.size(), found.statements.size());
    size_t first = 0;
    while (first < both && same(first)) ++first;
    const Span span = span_of(expected.statements[std::min(first, expected.statements.size() - 1)]);
    const size_t count = found.statements.size();
    if (placed && !is_unknown(span)) *placed = span;
    return refusal_text(Refusal::StatementCount,
                        {found.dialect ? dialect_name(*found.dialect) : std::string_view("the target dialect"),
                         std::to_string(count) + (count == 1 ? " statement" : " statements"),
                         std::to_string(expected.statements.size()), refused_text(expected.source, span)}) +
           at_bytes(span);
  }
  tree_compare::Comparer comparer(a, b, target);
  for (size_t i = 0; i < expected.statements.size(); ++i) {
    if (i < found.compared.size() && found.compared[i]) continue;
    if (!comparer.same(expected.statements[i], found.statements[i])) {
      if (placed) *placed = comparer.placed();
      return comparer.message(" reads the text as another statement");
    }
  }
  return std::nullopt;
}

namespace {

// A statement of fewer pieces than this is read back whole: its pieces held
// at once cost little.
constexpr size_t MIN_PIECES = 64;
// A statement of fewer bytes than this is not searched for a long chain, CASE
// or list: what its pieces hold costs less than the search.
constexpr uint32_t MIN_SEARCHED_BYTES = 4096;

const Select* select_of(const Query& query) {
  const auto* select = std::get_if<SetExpr::Select>(&query.body.v);
  return select != nullptr ? select->select.get() : nullptr;
}

const Values* values_of(const Query& query) {
  const auto* values = std::get_if<SetExpr::Values>(&query.body.v);
  return values != nullptr ? values->values.get() : nullptr;
}

// The VALUES rows of a query's body.
const List<List<ValuesItem>>* query_rows_of(const Query* query) {
  const Values* values = query != nullptr ? values_of(*query) : nullptr;
  return values != nullptr ? &values->rows : nullptr;
}

const List<List<InsertValue>>* insert_rows_of(const Statement& statement) {
  const auto* insert = std::get_if<Statement::Insert>(&statement.v);
  if (insert == nullptr) return nullptr;
  const auto* values = std::get_if<InsertSource::Values>(&insert->insert->source.v);
  return values != nullptr ? &values->values->rows : nullptr;
}

// The query an INSERT inserts.
const Query* insert_query_of(const Statement& statement) {
  const auto* insert = std::get_if<Statement::Insert>(&statement.v);
  const auto* source = insert != nullptr ? std::get_if<InsertSource::Query>(&insert->insert->source.v) : nullptr;
  return source != nullptr ? source->query.get() : nullptr;
}

// The WITH list an INSERT opens with.
const With* insert_with_of(const Statement& statement) {
  const auto* insert = std::get_if<Statement::Insert>(&statement.v);
  return insert != nullptr && insert->insert->with ? &*insert->insert->with : nullptr;
}

const Query* cte_query_of(const Cte& cte) {
  const auto* body = std::get_if<CteBody::Query>(&cte.body.v);
  return body != nullptr ? body->query.get() : nullptr;
}

// An UPDATE's FROM list or a DELETE's USING list.
const List<TableWithJoins>* dml_tables_of(const Statement& statement) {
  if (const auto* update = std::get_if<Statement::Update>(&statement.v)) return &update->update->from;
  if (const auto* delete_ = std::get_if<Statement::Delete>(&statement.v)) return &delete_->delete_->using_;
  return nullptr;
}

// An UPDATE's SET list.
const List<UpdateAssignment>* update_set_of(const Statement& statement) {
  const auto* update = std::get_if<Statement::Update>(&statement.v);
  return update != nullptr ? &update->update->assignments : nullptr;
}

// An INSERT's column list.
const List<Ident>* insert_columns_of(const Statement& statement) {
  const auto* insert = std::get_if<Statement::Insert>(&statement.v);
  return insert != nullptr ? &insert->insert->target.columns : nullptr;
}

// An INSERT's ON DUPLICATE KEY UPDATE list.
const List<UpdateAssignment>* duplicate_key_set_of(const Statement& statement) {
  const auto* insert = std::get_if<Statement::Insert>(&statement.v);
  const Upsert* upsert = insert != nullptr && insert->insert->upsert ? &*insert->insert->upsert : nullptr;
  const auto* update = upsert != nullptr ? std::get_if<Upsert::OnDuplicateKeyUpdate>(&upsert->v) : nullptr;
  return update != nullptr ? &update->assignments : nullptr;
}

const SetExpr::SetOperation* link_below(const SetExpr::SetOperation& link) {
  return left_spine_next<SetExpr, SetExpr::SetOperation>(link);
}

const Expr::BinaryOp* term_below(const Expr::BinaryOp& link) { return left_spine_next<Expr, Expr::BinaryOp>(link); }

// Whether `e` is an operator chain of `links` links or more.
bool chain_of(const Expr& e, size_t links) {
  const Expr* cur = &e;
  for (size_t n = 0; n < links; ++n) {
    const auto* link = std::get_if<Expr::BinaryOp>(&cur->v);
    if (link == nullptr) return false;
    cur = link->left.get();
  }
  return true;
}

// The link of `e`'s left spine from which on the links are of one operator
// that `target` writes as one call of their operands (CONCAT(a, b, c) for
// a || b || c), where they are `links` links or more; else null. The call
// stands in the target's text where this link does.
const Expr* chain_called_of(const Expr& e, const RenderOptions& target, size_t links) {
  for (const Expr* cur = &e; const auto* link = std::get_if<Expr::BinaryOp>(&cur->v); cur = link->left.get()) {
    const OperatorCall call = operator_call(target.features, link->op);
    if (call != OperatorCall::Concat || operator_call_name(call, target.dialect).empty()) continue;
    size_t count = 0;
    for (const Expr* below = cur; const auto* gathered = std::get_if<Expr::BinaryOp>(&below->v);
         below = gathered->left.get()) {
      if (operator_call(target.features, gathered->op) != call) break;
      ++count;
    }
    return count >= links ? cur : nullptr;
  }
  return nullptr;
}

const CaseExpr* case_of(const Expr& e) {
  const auto* case_ = std::get_if<Expr::Case>(&e.v);
  return case_ != nullptr ? case_->case_.get() : nullptr;
}

const List<Expr>* in_list_of(const Expr& e) {
  const auto* in = std::get_if<Expr::InList>(&e.v);
  return in != nullptr ? &in->items->list : nullptr;
}

// An ARRAY literal's or a list literal's elements.
const List<Expr>* array_elements_of(const Expr& e) {
  const auto* array = std::get_if<Expr::Array>(&e.v);
  const auto* elements = array != nullptr ? std::get_if<ArrayExpr::Elements>(&array->array->v) : nullptr;
  return elements != nullptr ? &elements->elements : nullptr;
}

// A row's fields.
const List<Expr>* row_fields_of(const Expr& e) {
  const auto* row = std::get_if<Expr::Row>(&e.v);
  return row != nullptr ? &row->row->fields : nullptr;
}

// A struct literal's fields.
const List<StructField>* struct_fields_of(const Expr& e) {
  const auto* struct_ = std::get_if<Expr::Struct>(&e.v);
  return struct_ != nullptr ? &struct_->struct_->fields : nullptr;
}

const FunctionCall* call_of(const Expr& e) {
  const auto* call = std::get_if<Expr::Function>(&e.v);
  return call != nullptr ? call->call.get() : nullptr;
}

// Calls `f` with each list of elements that `node` holds and the element
// reader takes: an IN list's; an array literal's; a row's or a struct
// literal's fields; a call's arguments and ORDER BY, and its
// window's PARTITION BY and ORDER BY; a select's FROM list and GROUP BY; a
// query's WITH list and ORDER BY; a relation's joins; an UPDATE's FROM list or a
// DELETE's USING list; an UPDATE's SET list; an INSERT's WITH list, one VALUES row
// (a check of the rows' widths finds no other; its values cost more than
// the column names, so it goes first), column list or ON DUPLICATE KEY
// UPDATE list.
template <class F>
void each_element_list(const Expr& e, F&& f) {
  if (const List<Expr>* in = in_list_of(e)) f(*in);
  if (const List<Expr>* array = array_elements_of(e)) f(*array);
  if (const List<Expr>* fields = row_fields_of(e)) f(*fields);
  if (const List<StructField>* fields = struct_fields_of(e)) f(*fields);
  const FunctionCall* call = call_of(e);
  if (call == nullptr) return;
  f(call->args);
  f(call->order_by);
  const auto* window = call->over ? std::get_if<WindowSpec::Inline>(&call->over->v) : nullptr;
  if (window == nullptr) return;
  f(window->definition->partition_by);
  f(window->definition->order_by);
}
template <class F>
void each_element_list(const Select& select, F&& f) {
  f(select.from);
  f(select.group_by);
}
template <class F>
void each_element_list(const Query& query, F&& f) {
  if (query.with) f(query.with->ctes);
  f(query.order_by);
}
template <class F>
void each_element_list(const TableWithJoins& table, F&& f) {
  f(table.joins);
}
template <class F>
void each_element_list(const Statement& statement, F&& f) {
  if (const List<TableWithJoins>* tables = dml_tables_of(statement)) f(*tables);
  if (const List<UpdateAssignment>* set = update_set_of(statement)) f(*set);
  if (const With* with = insert_with_of(statement)) f(with->ctes);
  if (const List<List<InsertValue>>* rows = insert_rows_of(statement); rows != nullptr && rows->size() == 1)
    f(rows->begin()[0]);
  if (const List<Ident>* columns = insert_columns_of(statement)) f(*columns);
  if (const List<UpdateAssignment>* set = duplicate_key_set_of(statement)) f(*set);
}

// Whether `node` holds a list of many elements.
template <class Node>
bool of_many_elements(const Node& node, const void* = nullptr) {
  bool many = false;
  each_element_list(node, [&many](const auto& list) { many = many || list.size() >= MIN_PIECES; });
  return many;
}

// Whether `e` is an operator chain, a CASE, an IN list or a call of many
// pieces.
bool of_many_pieces(const Expr& e, const void*) {
  if (const CaseExpr* case_ = case_of(e)) return case_->when_clauses.size() >= MIN_PIECES;
  return of_many_elements(e) || chain_of(e, MIN_PIECES);
}

template <class T>
NodeId id_of(const T& node) {
  return meta_of(node)->node_id;
}

// How many of a list's elements at most stay in it once the element reader
// took them (a row's fields, lists of expressions too, keep more than the
// other lists of expressions).
template <class T>
constexpr uint32_t kept_elements =
    std::is_same_v<T, FunctionArg> || std::is_same_v<T, Expr> || std::is_same_v<T, StructField> ? KeepArguments::kept
                                                                                                 : KeepFirst::kept;

// Whether `list` holds `kept` pieces or fewer, the first of node id `*id`.
template <class T>
bool of_one_piece(const List<T>* list, const void* id, uint32_t kept = 1) {
  return list != nullptr && !list->empty() && list->size() <= kept &&
         id_of(list->begin()[0]) == *static_cast<const NodeId*>(id);
}

// Whether `query` is a VALUES list of many rows (a derived table's or a
// WITH query's body, wherever it stands).
bool of_many_rows(const Query& query) {
  const Values* values = values_of(query);
  return values != nullptr && values->rows.size() >= MIN_PIECES;
}

bool of_many_rows_or_elements(const Query& query, const void*) {
  return of_many_rows(query) || of_many_elements(query);
}

// The expression whose node id is `*id`.
bool of_id(const Expr& e, const void* id) { return id_of(e) == *static_cast<const NodeId*>(id); }

// The query whose body is a chain of set operations whose last operand has
// the node id `*id`.
bool of_last_operand(const Query& query, const void* id) {
  const auto* top = std::get_if<SetExpr::SetOperation>(&query.body.v);
  return top != nullptr && id_of(*top->right) == *static_cast<const NodeId*>(id);
}

// The query whose body is a VALUES list of one row kept, whose first value
// has the node id `*id`.
bool of_first_row(const Query& query, const void* id) {
  const List<List<ValuesItem>>* rows = query_rows_of(&query);
  const List<ValuesItem>* row = rows != nullptr && rows->size() == 1 ? &rows->begin()[0] : nullptr;
  return row != nullptr && !row->empty() && id_of(row->begin()[0]) == *static_cast<const NodeId*>(id);
}

// The CASE whose one arm kept has the node id `*id`.
bool of_first_arm(const Expr& e, const void* id) {
  const CaseExpr* case_ = case_of(e);
  return of_one_piece(case_ != nullptr ? &case_->when_clauses : nullptr, id);
}

// The list of `T`s that `node` holds whose elements kept start with the
// node id `*id`; null where it holds none.
template <class T, class Node>
const List<T>* kept_list_of(const Node& node, const void* id) {
  const List<T>* found = nullptr;
  each_element_list(node, [&found, id](const auto& list) {
    if constexpr (std::is_same_v<std::decay_t<decltype(list)>, List<T>>) {
      if (found == nullptr && of_one_piece(&list, id, kept_elements<T>)) found = &list;
    }
  });
  return found;
}
template <class T, class Node>
bool of_first_element(const Node& node, const void* id) {
  return kept_list_of<T>(node, id) != nullptr;
}

}  // namespace

struct PiecewiseReadBack::State {
  Pieces pieces;
  const Statement& statement;
  const Query* query;
  tree_compare::Side a;
  const std::optional<tree_compare::WrittenIndex> written;
  tree_compare::Side b;
  const Interner& found_symbols;
  tree_compare::Comparer comparer;
  // The answers about the expected tree's divisions, kept for every piece
  // (no other scope opens while the statement is read).
  const VisiblyIntegerScope integers;
  // Operands and links: the links not compared yet, the leftmost operand
  // and the number of links (of an operator chain, its first link too,
  // which each chain read is tried by till one takes the reader); items:
  // the list; rows: a query's or an INSERT's; arms: the CASE's, whose first
  // each CASE read is tried by likewise.
  ChainTrail<SetExpr::SetOperation> links;
  const SetExpr* leaf = nullptr;
  size_t link_count = 0;
  const Expr* chain = nullptr;
  ChainTrail<Expr::BinaryOp> terms;
  const Expr* chain_leaf = nullptr;
  const Expr::BinaryOp* first_term = nullptr;
  const List<SelectItem>* items = nullptr;
  const List<WhenClause>* arms = nullptr;
  // call operands: the chain's links from `chain` down, which the target
  // writes as one call of this kind
  OperatorCall called = OperatorCall::None;
  // elements: an IN list's or a PARTITION BY's, a select's FROM list's or
  // GROUP BY's, an UPDATE's FROM list's or a DELETE's USING list's, a
  // relation's joins, a call's arguments or an ORDER BY's, a SET list's,
  // an INSERT's column list's or its one VALUES row's, a row's or a struct
  // literal's fields
  const List<Expr>* expr_elements = nullptr;
  const List<TableWithJoins>* from_elements = nullptr;
  const List<GroupByItem>* group_elements = nullptr;
  const List<Join>* joins = nullptr;
  const List<FunctionArg>* arguments = nullptr;
  const List<OrderByExpr>* sort_keys = nullptr;
  const List<UpdateAssignment>* assignments = nullptr;
  const List<Ident>* columns = nullptr;
  const List<InsertValue>* values = nullptr;
  const List<Cte>* ctes = nullptr;
  const List<StructField>* struct_fields = nullptr;
  const List<List<ValuesItem>>* query_rows = nullptr;
  const List<List<InsertValue>>* insert_rows = nullptr;
  size_t taken = 0;
  bool failed = false;
  NodeId first{};  // the ids of the first piece taken and of the last operand
  NodeId last{};

  State(const PieceSite& site, const ComparedTrees& expected, const Statement& statement, const Interner& found_symbols,
        std::string_view found_source, Dialect target, const RenderOptions& options, WrittenMeanings written_meanings)
      : pieces(site.pieces),
        statement(statement),
        query(site.query != nullptr ? site.query : query_of(statement)),
        a{SymbolResolver(expected.symbols), expected.source, expected.dialect},
        written(tree_compare::WrittenIndex::of(written_meanings.record, written_meanings.at, found_source.size())),
        b{found_symbols.resolver(), found_source, target, written ? &*written : nullptr},
        found_symbols(found_symbols),
        comparer(a, b, options) {
    if (pieces == Pieces::Operands) {
      leaf = push_left_spine(query->body, links);
      link_count = links.count();
    } else if (pieces == Pieces::Items) {
      items = &select_of(*query)->projection;
    } else if (pieces == Pieces::Links) {
      chain = site.expr;
      chain_leaf = push_left_spine(*chain, terms);
      link_count = terms.count();
      first_term = terms.pop(&term_below);
    } else if (pieces == Pieces::CallOperands) {
      // the links the call gathers, to the leftmost operand it holds
      chain = site.expr;
      called = operator_call(options.features, std::get<Expr::BinaryOp>(chain->v).op);
      const Expr* cur = chain;
      for (const Expr::BinaryOp* link; (link = std::get_if<Expr::BinaryOp>(&cur->v)) != nullptr &&
                                       operator_call(options.features, link->op) == called;
           cur = link->left.get())
        terms.push(link);
      chain_leaf = cur;
      link_count = terms.count();
    } else if (pieces == Pieces::Arms) {
      arms = &case_of(*site.expr)->when_clauses;
    } else if (pieces == Pieces::Elements) {
      if (site.select != nullptr) note_elements(*site.select);
      else if (site.query != nullptr) note_elements(*site.query);
      else if (site.table != nullptr) note_elements(*site.table);
      else if (site.expr != nullptr) note_elements(*site.expr);
      else note_elements(statement);
    } else if (site.query != nullptr) {
      query_rows = query_rows_of(site.query);
    } else {
      insert_rows = insert_rows_of(statement);
    }
  }

  // The list of `T`s wanted, where it holds them.
  template <class T>
  const List<T>*& elements() {
    if constexpr (std::is_same_v<T, Expr>) return expr_elements;
    else if constexpr (std::is_same_v<T, GroupByItem>) return group_elements;
    else if constexpr (std::is_same_v<T, OrderByExpr>) return sort_keys;
    else if constexpr (std::is_same_v<T, TableWithJoins>) return from_elements;
    else if constexpr (std::is_same_v<T, Join>) return joins;
    else if constexpr (std::is_same_v<T, UpdateAssignment>) return assignments;
    else if constexpr (std::is_same_v<T, Ident>) return columns;
    else if constexpr (std::is_same_v<T, InsertValue>) return values;
    else if constexpr (std::is_same_v<T, Cte>) return ctes;
    else if constexpr (std::is_same_v<T, StructField>) return struct_fields;
    else return arguments;
  }

  // The first list of many elements that `node` holds is the one wanted.
  template <class Node>
  void note_elements(const Node& node) {
    bool noted = false;
    each_element_list(node, [this, &noted](const auto& list) {
      using T = std::decay_t<decltype(*list.begin())>;
      if (!noted && list.size() >= MIN_PIECES) elements<T>() = &list;
      noted = noted || list.size() >= MIN_PIECES;
    });
  }

  // Notes a piece taken, found the same or not.
  template <class T>
  bool note(const T& piece, bool same) {
    if (taken == 0) first = id_of(piece);
    if constexpr (std::is_same_v<T, SetExpr>) last = id_of(piece);
    ++taken;
    failed = !same;
    return same;
  }

  // The next piece of `expected`, a list of `mode`'s pieces, compared
  // with `same`.
  template <class T, class Same>
  bool take_listed(Pieces mode, const List<T>* expected, const T& piece, Same&& same) {
    if (failed || pieces != mode) return false;
    b.resolver = found_symbols.resolver();
    return note(piece, taken < expected->size() && same(expected->begin()[taken], piece));
  }

  // A row of `expected`'s rows (nothing: the statement's rows are of the
  // other kind); a row of no values is not taken, and a list whose first
  // row is another is left for the next list.
  template <class Row>
  bool take_row(const List<List<Row>>* expected, const List<Row>& row) {
    if (failed || pieces != Pieces::Rows || expected == nullptr) return false;
    b.resolver = found_symbols.resolver();
    const bool same = !row.empty() && taken < expected->size() && comparer.same_row(expected->begin()[taken], row);
    if (taken == 0 && !same) return false;
    if (row.empty()) return note_failed();
    return note(row.begin()[0], same);
  }

  // Whether `found`, the rows read, are the list whose rows were all taken:
  // the first kept, the others given back.
  template <class Row>
  bool took_rows(const List<List<Row>>* expected, const List<List<Row>>* found) {
    if (expected == nullptr || found == nullptr || taken != expected->size() || found->size() != 1 ||
        found->begin()[0].empty() || id_of(found->begin()[0].begin()[0]) != first)
      return false;
    comparer.compared_already(*expected, *found);
    return true;
  }

  bool note_failed() {
    failed = true;
    return false;
  }

  // The next argument of the call the chain is written as: the leftmost
  // operand, then each link's right one from the bottom up. A call whose
  // first argument is another is left for the next call.
  bool take_call_operand(const FunctionArg& argument) {
    if (failed || pieces != Pieces::CallOperands) return false;
    b.resolver = found_symbols.resolver();
    const bool plain = !argument.name && !argument.variadic;
    if (taken == 0) {
      if (!plain || !comparer.same(*chain_leaf, argument.value)) return false;
      return note(argument, true);
    }
    const Expr::BinaryOp* link = terms.pop(&term_below);
    return note(argument, plain && link != nullptr && comparer.same(*link->right, argument.value));
  }

  // Whether `found` holds the call whose arguments kept start with the
  // first taken, all the chain's operands taken, the call the one the
  // target writes the chain's operator as: it stands where the chain does.
  bool took_call_operands(const Statement& found) {
    if (taken != link_count + 1) return false;
    const Expr* call = first_node_of(found, NodeTests{&of_first_element<FunctionArg, Expr>, nullptr, &first}).expr;
    const FunctionCall* c = call != nullptr ? call_of(*call) : nullptr;
    if (c == nullptr || !comparer.is_operator_call(called, *c)) return false;
    comparer.compared_already(*chain, *call);
    return true;
  }

  // The next element of `expected` (nothing: the list wanted holds the
  // other kind); a list whose first element is another is left for the
  // next list.
  template <class T>
  bool take_element(const List<T>* expected, const T& element) {
    if (failed || pieces != Pieces::Elements || expected == nullptr) return false;
    b.resolver = found_symbols.resolver();
    if (taken == 0 && !comparer.same(expected->begin()[0], element)) return false;
    return note(element, taken < expected->size() && comparer.same(expected->begin()[taken], element));
  }

  // Whether `found`, the statement read, holds the list of `T`s wanted
  // with all its elements taken (nothing wanted: the list wanted holds the
  // other kind): the list whose elements kept start with the first taken,
  // the statement's own or else a node's.
  template <class T>
  bool took_elements(const Statement& found) {
    const List<T>* expected = elements<T>();
    if (expected == nullptr || taken != expected->size()) return false;
    const List<T>* list = kept_list_of<T>(found, &first);
    // a statement's own list stands nowhere else
    constexpr bool statements_own = std::is_same_v<T, UpdateAssignment> || std::is_same_v<T, Ident> ||
                                   std::is_same_v<T, InsertValue>;
    if (list == nullptr && !statements_own) {
      NodeTests tests{nullptr, nullptr, &first};
      if constexpr (std::is_same_v<T, GroupByItem> || std::is_same_v<T, TableWithJoins>)
        tests.select = &of_first_element<T, Select>;
      else if constexpr (std::is_same_v<T, Join>) tests.table = &of_first_element<T, TableWithJoins>;
      else if constexpr (!std::is_same_v<T, Cte>) tests.expr = &of_first_element<T, Expr>;
      if constexpr (std::is_same_v<T, OrderByExpr> || std::is_same_v<T, Cte>) tests.query = &of_first_element<T, Query>;
      const FoundNode node = first_node_of(found, tests);
      list = node.expr != nullptr     ? kept_list_of<T>(*node.expr, &first)
             : node.select != nullptr ? kept_list_of<T>(*node.select, &first)
             : node.query != nullptr  ? kept_list_of<T>(*node.query, &first)
             : node.table != nullptr  ? kept_list_of<T>(*node.table, &first)
                                      : nullptr;
    }
    if (list == nullptr) return false;
    comparer.compared_already(*expected, *list);
    return true;
  }
};

// The pieces of `query`'s body, where they are many: a chain's operands or
// a VALUES list's rows.
PiecewiseReadBack::Pieces body_pieces_of(const Query& query) {
  using Pieces = PiecewiseReadBack::Pieces;
  size_t links = 0;
  for (const SetExpr* e = &query.body; const auto* link = std::get_if<SetExpr::SetOperation>(&e->v); e = link->left.get())
    if (++links + 1 >= MIN_PIECES) return Pieces::Operands;
  const List<List<ValuesItem>>* rows = query_rows_of(&query);
  return rows != nullptr && rows->size() >= MIN_PIECES ? Pieces::Rows : Pieces::None;
}

// The pieces of an INSERT's VALUES list, of the statement's query or an
// INSERT's, of its WITH list or of a CTE's body, where they are many
// (PiecewiseReadBack::pieces_of).
PiecewiseReadBack::PieceSite listed_pieces_of(const Statement& statement) {
  using Pieces = PiecewiseReadBack::Pieces;
  if (const List<List<InsertValue>>* rows = insert_rows_of(statement))
    return {rows->size() >= MIN_PIECES ? Pieces::Rows : Pieces::None};
  const Query* own = query_of(statement);
  const Query* query = own != nullptr ? own : insert_query_of(statement);
  if (query == nullptr) return {};
  if (const Pieces body = body_pieces_of(*query); body != Pieces::None) return {body, nullptr, nullptr, query};
  // the first select list read is the statement's only where no CTE is read
  // before it
  const Select* select = own != nullptr && !own->with ? select_of(*own) : nullptr;
  if (select != nullptr && select->projection.size() >= MIN_PIECES) return {Pieces::Items};
  if (query->with && query->with->ctes.size() >= MIN_PIECES) return {Pieces::Elements, nullptr, nullptr, query};
  // an INSERT's long WITH list is one of the statement's own lists
  const With* with = query->with ? &*query->with : insert_with_of(statement);
  if (with == nullptr || with->ctes.size() >= MIN_PIECES) return {};
  for (const Cte& cte : with->ctes) {
    const Query* body = cte_query_of(cte);
    if (const Pieces pieces = body != nullptr ? body_pieces_of(*body) : Pieces::None; pieces != Pieces::None)
      return {pieces, nullptr, nullptr, body};
  }
  return {};
}

PiecewiseReadBack::PieceSite PiecewiseReadBack::pieces_of(const Statement& statement, const RenderOptions& target) {
  if (const PieceSite listed = listed_pieces_of(statement); listed.pieces != Pieces::None) return listed;
  if (of_many_elements(statement)) return {Pieces::Elements};
  // else the first operator chain, CASE, list of elements (an IN list, a
  // call's, a window's, a FROM list, a GROUP BY, an ORDER BY, a chain of
  // joins) of many pieces wherever it stands
  const Span span = span_of(statement);
  if (is_unknown(span) || span.end - span.start < MIN_SEARCHED_BYTES) return {};
  const FoundNode many = first_node_of(statement, NodeTests{&of_many_pieces, &of_many_elements<Select>, nullptr,
                                                            &of_many_rows_or_elements, &of_many_elements<TableWithJoins>});
  if (many.query != nullptr && of_many_rows(*many.query)) return {Pieces::Rows, nullptr, nullptr, many.query};
  if (many.select != nullptr || many.query != nullptr || many.table != nullptr)
    return {Pieces::Elements, nullptr, many.select, many.query, many.table};
  if (many.expr == nullptr) return {};
  if (const Expr* called = chain_called_of(*many.expr, target, MIN_PIECES)) return {Pieces::CallOperands, called};
  const Pieces pieces = case_of(*many.expr) != nullptr  ? Pieces::Arms
                        : of_many_elements(*many.expr) ? Pieces::Elements
                                                       : Pieces::Links;
  return {pieces, many.expr};
}

PiecewiseReadBack::PiecewiseReadBack(const PieceSite& site, const ComparedTrees& expected, const Statement& statement,
                                     const Interner& found_symbols, std::string_view found_source, Dialect target,
                                     const RenderOptions& options, WrittenMeanings written)
    : s_(std::make_unique<State>(site, expected, statement, found_symbols, found_source, target, options, written)) {}

PiecewiseReadBack::~PiecewiseReadBack() = default;

bool PiecewiseReadBack::take_operand(const std::optional<SetLink>& link, const SetExpr& operand) {
  State& s = *s_;
  if (s.failed || s.pieces != Pieces::Operands) return false;
  s.b.resolver = s.found_symbols.resolver();  // the table grows as the target's text is read
  bool same = false;
  if (!link) {
    // a chain that starts otherwise is another one: left for the next (an
    // operand that is a chain itself would join the chain's spine)
    same = s.taken == 0 && !std::holds_alternative<SetExpr::SetOperation>(operand.v) &&
           s.comparer.same_operand(*s.leaf, operand);
    if (!same) return false;
  } else if (const SetExpr::SetOperation* expected = s.taken > 0 ? s.links.pop(&link_below) : nullptr) {
    same = s.comparer.same_link(*expected, *link, operand);
  }
  return s.note(operand, same);
}

bool PiecewiseReadBack::take_item(const SelectItem& item) {
  tree_compare::Comparer& c = s_->comparer;
  return s_->take_listed(Pieces::Items, s_->items, item, [&c](const auto& a, const auto& b) { return c.same_item(a, b); });
}

bool PiecewiseReadBack::take_link(const Expr& link) {
  State& s = *s_;
  if (s.failed || s.pieces != Pieces::Links) return false;
  const auto* read = std::get_if<Expr::BinaryOp>(&link.v);
  if (read == nullptr) return s.note_failed();
  s.b.resolver = s.found_symbols.resolver();
  if (s.taken == 0) {
    // a chain that starts otherwise is another one: left for the next
    if (std::holds_alternative<Expr::BinaryOp>(read->left->v) || !s.comparer.same(*s.chain_leaf, *read->left) ||
        !s.comparer.same_chain_link(*s.first_term, *read))
      return false;
    s.first = id_of(*read->left);
  } else {
    // the link above the one taken before
    const Expr::BinaryOp* expected = s.terms.pop(&term_below);
    if (expected == nullptr || id_of(*read->left) != s.last || !s.comparer.same_chain_link(*expected, *read))
      return s.note_failed();
  }
  s.last = read->meta.node_id;
  ++s.taken;
  return true;
}

bool PiecewiseReadBack::take_arm(const WhenClause& arm) {
  State& s = *s_;
  tree_compare::Comparer& c = s.comparer;
  // a CASE that starts otherwise is another one: left for the next
  if (s.taken == 0 && s.pieces == Pieces::Arms) {
    s.b.resolver = s.found_symbols.resolver();
    if (!c.same_arm(s.arms->begin()[0], arm)) return false;
  }
  return s.take_listed(Pieces::Arms, s.arms, arm, [&c](const auto& a, const auto& b) { return c.same_arm(a, b); });
}

bool PiecewiseReadBack::take_element(const Expr& element) { return s_->take_element(s_->expr_elements, element); }
bool PiecewiseReadBack::take_element(const GroupByItem& element) {
  return s_->take_element(s_->group_elements, element);
}
bool PiecewiseReadBack::take_element(const TableWithJoins& element) {
  return s_->take_element(s_->from_elements, element);
}
bool PiecewiseReadBack::take_element(const Join& element) { return s_->take_element(s_->joins, element); }
bool PiecewiseReadBack::take_element(const FunctionArg& element) {
  if (s_->pieces == Pieces::CallOperands) return s_->take_call_operand(element);
  return s_->take_element(s_->arguments, element);
}
bool PiecewiseReadBack::take_element(const OrderByExpr& element) { return s_->take_element(s_->sort_keys, element); }
bool PiecewiseReadBack::take_element(const UpdateAssignment& element) {
  return s_->take_element(s_->assignments, element);
}
bool PiecewiseReadBack::take_element(const Ident& element) { return s_->take_element(s_->columns, element); }
bool PiecewiseReadBack::take_element(const InsertValue& element) { return s_->take_element(s_->values, element); }
bool PiecewiseReadBack::take_element(const Cte& element) { return s_->take_element(s_->ctes, element); }
bool PiecewiseReadBack::take_element(const StructField& element) {
  return s_->take_element(s_->struct_fields, element);
}

bool PiecewiseReadBack::take_row(const List<ValuesItem>& row) { return s_->take_row(s_->query_rows, row); }
bool PiecewiseReadBack::take_row(const List<InsertValue>& row) { return s_->take_row(s_->insert_rows, row); }

bool PiecewiseReadBack::took_pieces() const { return s_->taken > 0; }

bool PiecewiseReadBack::same_statement(const Statement& found) {
  State& s = *s_;
  const Query* query = query_of(found);
  if (s.failed) return false;
  // the table grew as the rest of the statement was read: every lookup from
  // here on (the name of the call a chain is written as, too) reads all of it
  s.b.resolver = s.found_symbols.resolver();
  if (s.pieces == Pieces::Rows) {
    // the rows read are those of the VALUES list whose one row kept is the
    // first taken, or the INSERT's
    const Query* read =
        s.query_rows != nullptr ? first_node_of(found, NodeTests{nullptr, nullptr, &s.first, &of_first_row}).query
                                : nullptr;
    if (!s.took_rows(s.query_rows, query_rows_of(read)) && !s.took_rows(s.insert_rows, insert_rows_of(found)))
      return false;
  } else if (s.pieces == Pieces::Links) {
    // the chain read is the one whose top is the last link taken, each
    // taken on the one before from the leftmost operand on, as many as the
    // expected chain's (the links below the top left as one stand-in); the
    // comparison of the rest finds it where the expected one stands, or
    // compares the whole expected chain with what stands there
    if (s.taken != s.link_count) return false;
    const Expr* chain = first_node_of(found, NodeTests{&of_id, nullptr, &s.last}).expr;
    if (chain == nullptr || !std::holds_alternative<Expr::BinaryOp>(chain->v)) return false;
    s.comparer.compared_already(*s.chain, *chain);
  } else if (s.pieces == Pieces::CallOperands) {
    if (!s.took_call_operands(found)) return false;
  } else if (s.pieces == Pieces::Arms) {
    // the CASE read is the one whose one arm kept is the first taken;
    // likewise
    if (s.taken != s.arms->size()) return false;
    const Expr* case_ = first_node_of(found, NodeTests{&of_first_arm, nullptr, &s.first}).expr;
    if (case_ == nullptr) return false;
    s.comparer.compared_already(*s.arms, case_of(*case_)->when_clauses);
  } else if (s.pieces == Pieces::Elements) {
    // the list read is the one whose elements kept start with the first
    // taken; likewise
    if (!s.took_elements<Expr>(found) && !s.took_elements<GroupByItem>(found) && !s.took_elements<FunctionArg>(found) &&
        !s.took_elements<OrderByExpr>(found) && !s.took_elements<TableWithJoins>(found) &&
        !s.took_elements<Join>(found) && !s.took_elements<UpdateAssignment>(found) && !s.took_elements<Ident>(found) &&
        !s.took_elements<InsertValue>(found) && !s.took_elements<Cte>(found) &&
        !s.took_elements<StructField>(found))
      return false;
  } else if (s.pieces == Pieces::Operands) {
    // the chain read is the body of the query whose last operand is the
    // last taken: as many links, from the first operand taken to the last
    if (s.taken != s.link_count + 1) return false;
    const Query* read = first_node_of(found, NodeTests{nullptr, nullptr, &s.last, &of_last_operand}).query;
    if (read == nullptr) return false;
    ChainTrail<SetExpr::SetOperation> links;
    const SetExpr* leaf = push_left_spine(read->body, links);
    if (links.count() != s.link_count || id_of(*leaf) != s.first) return false;
    s.comparer.compared_already(s.query->body, read->body);
  } else if (query == nullptr) {
    return false;
  } else {
    // the list read is the statement's select's, of which only the first
    // item is kept
    const Select* select = select_of(*query);
    if (s.taken != s.items->size() || select == nullptr || select->projection.size() != 1 ||
        id_of(select->projection.begin()[0]) != s.first)
      return false;
    s.comparer.compared_already(*s.items, select->projection);
  }
  // the pieces taken stand where the expected ones do
  return s.comparer.same(s.statement, found) && s.comparer.met_compared();
}

}  // namespace korvel
