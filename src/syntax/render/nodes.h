// The printers of the syntax tree below the statements: the SQL text of
// every query, expression and data type, written on one line for one target
// dialect (the statements' printers: statement_nodes.h). They recurse into
// one another; each recursive printer asks the output's stack check before
// it goes deeper.
#pragma once
#include <vector>
#include "syntax/render/context.h"

namespace korvel {

struct DmlTarget;

// lists several printers share
bool render_data_type_list(List<DataType> types, const RenderContext& ctx, RenderOut& out);
bool render_literal_list(List<Literal> literals, const RenderContext& ctx, RenderOut& out);

// expressions
bool render_expr(const Expr& expr, const RenderContext& ctx, RenderOut& out);
// `expr` where its text ends its run of operators: what follows it (a `)`,
// a `,`, a clause's word, the end) no operator reads, so an operand whose
// right side reads on looser than its parent's (duckdb's arrow) takes no
// parentheses there. Only an operation and a lambda write anything
// differently for it: every other node takes the common entry, which keeps
// no flag for it.
bool render_run_end_operation(const Expr& expr, const RenderContext& ctx, RenderOut& out);
inline bool render_expr_ending_run(const Expr& expr, const RenderContext& ctx, RenderOut& out) {
  if (std::holds_alternative<Expr::BinaryOp>(expr.v) || std::holds_alternative<Expr::Lambda>(expr.v))
    return render_run_end_operation(expr, ctx, out);
  return render_expr(expr, ctx, out);
}
// An operand of the meaning row being written (write_substitution, context.h),
// written the ordinary way: recorded as the row's, so that the read-back
// compares it with the target's node of its bytes.
inline bool render_substituted_operand(const Expr& operand, const RenderContext& ctx, RenderOut& out) {
  const size_t start = out.written().size();
  KORVEL_RENDER_TRY(render_expr(operand, ctx, out));
  if (out.substitutions != nullptr) [[unlikely]] out.substitutions->operand(&operand, start, out.written().size());
  return true;
}
bool render_expr_list(List<Expr> exprs, const RenderContext& ctx, RenderOut& out);
// `expr`, followed by the text `next`: wrapped when `next` begins with a
// word the type `expr` ends with would take in.
bool render_expr_before(const Expr& expr, std::string_view next, const RenderContext& ctx, RenderOut& out);
// What a meaning row's part that writes an expression (expr_meanings.h)
// writes through: the render's context and output, and the expression
// printer's own text of a node the part builds in the place of the
// source's (render/expr.cpp), the nodes the parts build being these.
struct MeaningWriter {
  const RenderContext& ctx;
  RenderOut& out;
  const RenderFeatures& f = ctx.features();
  bool operator()(const Expr::BinaryOp& node) const;
  bool operator()(const Expr::IsTruth& node) const;
};
// An array constructor or a list comprehension (expr_collections.cpp).
bool render_array(const ArrayExpr& a, const RenderContext& ctx, RenderOut& out);
// A struct literal's field key (expr_collections.cpp).
bool render_struct_key(const StructField& field, const RenderContext& ctx, RenderOut& out);
bool render_binary_operator(OperatorCode op, const RenderContext& ctx, RenderOut& out);
bool render_operator_ref(const std::optional<ObjectName>& schema, Symbol op, const RenderContext& ctx,
                         RenderOut& out);
// The binding-power test: does `child` need parentheses as the left (or
// right) operand of a parent with the given entry?
bool child_needs_parens(const RenderFeatures& features, BindingPower parent, const Expr& child, bool left);

// function calls and special forms
bool render_function_call(const FunctionCall& call, const RenderContext& ctx, RenderOut& out);
// A call where only a call is read (FROM, LATERAL VIEW, a pivot aggregate).
bool render_table_function_call(const FunctionCall& call, const RenderContext& ctx, RenderOut& out);
// A call, `method`: written as the method call `(receiver).name(...)`.
bool render_call(const FunctionCall& call, bool method, const RenderContext& ctx, RenderOut& out);
bool render_over(const WindowSpec& over, const RenderContext& ctx, RenderOut& out);
bool render_case(const CaseExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_extract(const ExtractExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_special_function(SpecialFunctionKind kind, std::optional<uint32_t> precision, RenderOut& out);
bool render_string_func(const StringFunc& func, const RenderContext& ctx, RenderOut& out);
bool render_json_format(const JsonFormat& format, RenderOut& out);
bool render_json_value_item(const JsonValueExpr& item, const RenderContext& ctx, RenderOut& out);
bool render_json_wrapper(JsonWrapperBehavior wrapper, RenderOut& out);
bool render_json_quotes(JsonQuotesBehavior quotes, RenderOut& out);
bool render_json_func(const JsonFuncExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_json_object(const JsonObjectExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_json_array(const JsonArrayExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_json_aggregate(const JsonAggregateExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_json_constructor(const JsonConstructorExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_is_json(const IsJsonExpr& expr, const RenderContext& ctx, RenderOut& out);
bool render_xml_func(const XmlFunc& func, const RenderContext& ctx, RenderOut& out);
// An operand the XML forms read as a primary (XMLEXISTS's path and argument,
// XMLTABLE's row expression and document): parenthesized unless its text
// reads as one (an atom, a call, an XML function, a subquery).
bool render_xml_operand(const Expr& e, const RenderContext& ctx, RenderOut& out);

// data types
bool render_data_type(const DataType& type, const RenderContext& ctx, RenderOut& out);
// The type of a typed literal (`TYPE 'text'`), where an interval's precision
// is read right after INTERVAL: `INTERVAL (2) SECOND '1'`.
bool render_typed_literal_type(const DataType& type, const RenderContext& ctx, RenderOut& out);
// The type's own text, the types it holds left out: where each would stand,
// nothing is written and its offset goes to `places`. The comparison of
// nested types takes each level's own words so, and the held types as trees.
bool render_data_type_head(const DataType& type, const RenderContext& ctx, RenderOut& out,
                           std::vector<uint32_t>& places);
// `ENUM('a', 'b')` / `SET(...)`: the word and its quoted labels, as a type
// and as CREATE TYPE ... AS ENUM writes them (ddl_objects.cpp).
bool render_enum_values(std::string_view name, List<Literal> values, const RenderContext& ctx, RenderOut& out);

// queries
bool render_query(const Query& query, const RenderContext& ctx, RenderOut& out);
bool render_parenthesized_query(const Query& query, const RenderContext& ctx, RenderOut& out);
// A query whose text may not begin with `(` (after EXPLAIN, whose `(` opens
// its options): in parenthesized mode its chain of set operations leaves the
// left operands bare where the operators do not ask for parentheses.
bool render_query_not_led_by_paren(const Query& query, const RenderContext& ctx, RenderOut& out);
// A query whose text may begin with `max_parens` opening parentheses at
// most (after INSERT INTO t, a `(` opens a query, but `((` a column list):
// where its chain of set operations would begin with more, it is written as
// above.
constexpr size_t ANY_PARENS = ~size_t{0};
bool render_query_led_by_at_most(const Query& query, size_t max_parens, const RenderContext& ctx, RenderOut& out);
// The same in parentheses of its own.
bool render_parenthesized_query_led_by(const Query& query, size_t max_parens, const RenderContext& ctx,
                                       RenderOut& out);
// A query the statement writes a word after (WITH CHECK OPTION, WITH DATA):
// a SELECT that lists nothing at its end takes parentheses, or its list
// would read the word.
bool render_query_before_word(const Query& query, const RenderContext& ctx, RenderOut& out);
// The same for a query already written: its SELECT at the end put in
// parentheses where it lists nothing.
bool close_bare_select(const Query& query, RenderOut& out);
bool render_with(const With& with, const RenderContext& ctx, RenderOut& out);
bool render_cte(const Cte& cte, const RenderContext& ctx, RenderOut& out);
bool render_set_expr(const SetExpr& body, const RenderContext& ctx, RenderOut& out);
bool render_select_item(const SelectItem& item, const RenderContext& ctx, RenderOut& out);
bool render_select_items(List<SelectItem> items, const RenderContext& ctx, RenderOut& out);
bool render_wildcard_options(const WildcardOptions& options, const RenderContext& ctx, RenderOut& out);
bool render_window_definition(const WindowDefinition& def, const RenderContext& ctx, RenderOut& out);
bool render_group_by_item(const GroupByItem& item, const RenderContext& ctx, RenderOut& out);
bool render_order_by_items(List<OrderByExpr> items, const RenderContext& ctx, RenderOut& out);
bool render_sort_suffix(std::optional<bool> asc, std::optional<bool> nulls_first, RenderOut& out);
bool render_limit(const Limit& limit, const RenderContext& ctx, RenderOut& out);
bool render_order_limit_tail(List<OrderByExpr> order_by, const OrderByAll* order_by_all, const Limit* limit,
                             const RenderContext& ctx, RenderOut& out);
// `unqualified_of`: the table an UPDATE's SET names the columns of, where
// they are written without the qualifier that names it (render/dml.cpp)
bool render_update_assignments(List<UpdateAssignment> items, const RenderContext& ctx, RenderOut& out,
                               const DmlTarget* unqualified_of = nullptr);
// An UPDATE's SET column written without the qualifier that names the
// updated table, or refused where the qualifier names another table;
// `span`: the assignment's
bool render_unqualified_set_column(const ObjectName& column, Span span, const DmlTarget& updated,
                                   const RenderContext& ctx, RenderOut& out);
bool render_set_quantifier(SetQuantifier quantifier, RenderOut& out);
bool render_set_operator(SetOperator op, RenderOut& out);
// Does a set operation as the left (or right) operand of `parent` need
// parentheses to keep its place in the tree?
bool set_operand_wants_parens(SetOperator parent, SetOperator child, bool left);
bool render_null_treatment(NullTreatment treatment, RenderOut& out);

// FROM and joins
bool render_from_list(List<TableWithJoins> items, const RenderContext& ctx, RenderOut& out);
bool render_table_with_joins(const TableWithJoins& item, const RenderContext& ctx, RenderOut& out);
bool render_join_operator(const JoinOperator& op, const RenderContext& ctx, RenderOut& out);
bool render_join_constraint(const JoinOperator& op, const RenderContext& ctx, RenderOut& out);
bool render_pipe_join(const Join& join, const RenderContext& ctx, RenderOut& out);
bool render_table_factor(const TableFactor& factor, const RenderContext& ctx, RenderOut& out);
bool render_table_alias(const TableAlias* alias, const RenderContext& ctx, RenderOut& out);
// A table name with ONLY, ONLY ( ... ) or a trailing `*` as written.
bool render_inherited_name(const ObjectName& name, const InheritanceSpelling& inheritance, const RenderContext& ctx,
                           RenderOut& out);
// The refusal of ONLY or a trailing `*` for a target whose engine has no
// table inheritance (facts/engine.h).
bool refuse_inheritance(const InheritanceSpelling& inheritance, Span span, const RenderContext& ctx, RenderOut& out);
bool render_tablesample(const TableSample& sample, const RenderContext& ctx, RenderOut& out);
bool render_json_behavior(const std::optional<JsonBehavior>& behavior, std::string_view on, const RenderContext& ctx,
                          RenderOut& out);
bool render_json_passing_args(List<JsonPassingArg> args, const RenderContext& ctx, RenderOut& out);
bool render_show_ref(const ShowRef& ref, const RenderContext& ctx, RenderOut& out);

// INSERT, UPDATE, DELETE and MERGE (a WITH clause's bodies too)
bool render_insert(const Insert& insert, const RenderContext& ctx, RenderOut& out);
bool render_update(const Update& update, const RenderContext& ctx, RenderOut& out);
bool render_delete(const Delete& del, const RenderContext& ctx, RenderOut& out);
bool render_merge(const Merge& merge, const RenderContext& ctx, RenderOut& out);

// PIVOT, UNPIVOT and pipe operators
bool render_pivot(const Pivot& pivot, const RenderContext& ctx, RenderOut& out);
bool render_unpivot(const Unpivot& unpivot, const RenderContext& ctx, RenderOut& out);
bool render_pipe_operator(const PipeOperator& op, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
