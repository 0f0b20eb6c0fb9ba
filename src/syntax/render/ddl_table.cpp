// CREATE TABLE: the statement, its bodies, table elements, table options and
// the table constraints; column definitions are in ddl_columns.cpp.
#include "syntax/ast/ddl_table.h"
#include "syntax/render/ddl_table_nodes.h"

#include "syntax/render/expr_parens.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/refusals.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/target_forms.h"

namespace korvel {

namespace {

// Turns a CREATE TABLE syntax tree into SQL text, appended piece by piece to `out` for the dialect
// held in `ctx`. render_create_table writes the head and then branches on the body: the two AS
// forms put the options before AS and their source after it, while the other bodies write
// themselves and are followed by INHERITS, PARTITION BY, USING and the options. Optional clauses
// bring their own leading space, so an absent one leaves no gap. Where the target has no form for
// a construct, the printer returns refuse_lacking in place of writing it. Key columns, constraints
// and partition bounds have external linkage because other printers use them too.
bool render_storage_parameters(List<TableStorageParameter> params, const RenderContext& ctx, RenderOut& out);

// Counts the parts of the name: `a` passes, while `t.a` has two parts and fails, so as an index
// key it ends up in parentheses.
bool is_single_name(const Expr& expr) {
  const auto* column = std::get_if<Expr::Column>(&expr.v);
  return column != nullptr && column->name.size() == 1;
}

// Looks at the literal's kind and not at its value, so no range is checked here.
bool is_integer_literal(const Expr& expr) {
  const auto* literal = std::get_if<Expr::Literal>(&expr.v);
  return literal != nullptr && std::holds_alternative<LiteralKind::Integer>(literal->literal.kind.v);
}

// `name(n)`: the call a column with a prefix length reads as.
bool is_prefix_length(const FunctionCall& call) {
  // The size test stands before `args[0]`, which would otherwise be read from an empty list.
  // `name(10)` passes; `left(name, 3)` fails on the count and `lower(name)` on the integer test.
  // The function's name plays no part: the shape alone decides.
  return call.name.size() == 1 && call.args.size() == 1 && !call.args[0].name && !call.args[0].variadic &&
         is_integer_literal(call.args[0].value) &&
         !call.quantifier && !call.wildcard && call.order_by.empty() && !call.within_group && !call.separator &&
         !call.filter && !call.over && !call.null_treatment && !call.window_tail;
}

// A bare call is read only without FILTER, OVER or WITHIN GROUP (PostgreSQL
// reads those only inside parentheses). Where a bare call in a key part is a
// column with a prefix length (MySQL), any other call is a functional key
// part, written in parentheses.
bool is_bare_key_part(const Expr& key, const RenderContext& ctx) {
  // The decision rests on the node written_operand gives for these features, while the caller
  // prints the original key. The two must agree on what is outermost, or the parentheses would be
  // chosen for a different form.
  const Expr& expr = written_operand(ctx.features(), key);
  // a subquery brings its own pair: one more would make its query a
  // parenthesized one inside it, with its LIMIT or ORDER BY there
  if (is_single_name(expr) || std::holds_alternative<Expr::Subquery>(expr.v)) return true;
  const auto* function = std::get_if<Expr::Function>(&expr.v);
  // Operators, casts, COLLATE and the like end here and get parentheses: `a + 1` is written `(a +
  // 1)`.
  if (function == nullptr) return false;
  const FunctionCall& call = *function->call;
  if (call.filter || call.over || call.within_group) return false;
  // Where the target reads a call as a prefix length, `a(10)` stays bare and `lower(a)` becomes
  // `(lower(a))`. Elsewhere both stay bare.
  return !target_statement_facts(ctx.options.dialect).call_key_part_is_prefix_length || is_prefix_length(call);
}

}  // namespace

// An index column reads a bare name or a bare function call; any other
// expression only inside its own parentheses (MySQL's functional key part,
// PostgreSQL's expression column). Where a bare call is read as a prefix
// length, every other call is parenthesized too. A COLLATE over a name stays
// bare where the caller says so: the key columns of a constraint read
// `name COLLATE c` and no parenthesized expression.
bool render_index_columns(List<IndexColumn> columns, bool bare_collate, const RenderContext& ctx,
                          RenderOut& out) {
  // The lambda prints one key: it settles what the target can take, writes the expression bare or
  // in parentheses, then adds the sort suffix.
  return render_comma_list(columns, ctx, out, [&](const auto& column) {
    const Expr& expr = *column.expr;
    const auto* collate = std::get_if<Expr::Collate>(&written_operand(ctx.features(), expr).v);
    // Decided before any text of this key is written. A key whose caller set `bare_collate` does
    // not come under this refusal.
    if (ctx.for_other_dialect()) [[unlikely]] {
      if (collate != nullptr && !bare_collate && target_lacks(ctx, &TargetStatementFacts::lacks_index_key_collation))
        return refuse_lacking("COLLATE in an index key", column.meta.span, ctx, out);
    }
    // IndexKeyNullOrderLeftOut: the key without its NULLS order, recorded
    // as the row's, its expression as the row's operand
    const bool left_out = applies_statement_meaning(column, ctx);
    // Emptying the optional is what drops the NULLS order; `asc` is passed on untouched, so `a
    // DESC NULLS LAST` keeps its DESC.
    const std::optional<bool> nulls_first = left_out ? std::nullopt : column.nulls_first;
    auto write = [&] {
      // `start` and the size read in key_written are offsets into the written text. key_written
      // therefore has to run after the closing parenthesis and before the sort suffix, so that the
      // recorded range covers exactly the key expression.
      const size_t start = out.written().size();
      auto key_written = [&] {
        // `substitutions` may be null, in which case nothing is recorded and the text comes out
        // the same.
        if (left_out && out.substitutions != nullptr) [[unlikely]]
          out.substitutions->operand(&expr, start, out.written().size());
      };
      // Both conditions matter: `a COLLATE c` in a constraint is written here, while `lower(a)
      // COLLATE c`, or a COLLATE without `bare_collate`, goes on to the general path below and is
      // parenthesized whole.
      if (collate != nullptr && bare_collate &&
          is_single_name(written_operand(ctx.features(), *collate->collate->expr))) {
        // Written by hand: parenthesized mode would wrap the COLLATE form.
        KORVEL_RENDER_TRY(render_expr(*collate->collate->expr, ctx, out));
        out.put(" COLLATE ");
        KORVEL_RENDER_TRY(render_collation_name(collate->collate->collation, ctx, out));
        key_written();
        return render_sort_suffix(column.asc, nulls_first, out);
      }
      // Computed once, so that the opening and closing parentheses cannot disagree.
      bool bare = is_bare_key_part(expr, ctx);
      if (!bare) out.put('(');
      KORVEL_RENDER_TRY(render_expr(expr, ctx, out));
      if (!bare) out.put(')');
      key_written();
      return render_sort_suffix(column.asc, nulls_first, out);
    };
    if (!left_out) [[likely]] return write();
    // The same closure does the writing on both paths, so a recorded key and an ordinary one
    // cannot drift apart in form.
    return write_substitution(&column, MeaningFamily::Statement, StatementMeaning::IndexKeyNullOrderLeftOut, out, write);
  });
}
// (render_index_columns asks the row of a key's NULLS order, beside its
// list's COLLATE)
KORVEL_STATEMENT_MEANING_ASKED_HERE(IndexKeyNullOrderLeftOut)

// ---- the printer's part of the statement form row (facts/meanings.h) ----

// an index key's NULLS FIRST or LAST for a target whose keys take none: the
// key is written by render_index_columns without it, which asks this part
bool StatementMeaningWhen::IndexKeyNullOrderLeftOut(const IndexColumn& n, const RenderContext& ctx) {
  // A key that states no NULLS order does not match, so its text is left to the ordinary path even
  // for such a target.
  return n.nulls_first.has_value() && target_lacks(ctx, &TargetStatementFacts::lacks_index_key_null_order);
}
bool StatementMeaningPrinter::IndexKeyNullOrderLeftOut(const IndexColumn& n, const RenderContext& ctx,
                                                       RenderOut& out) {
  // Views the one column as a list of length 1 without copying it. The const_cast is there to
  // satisfy the pointer List takes; the lambda in render_index_columns receives the element by
  // const reference.
  return render_index_columns(List<IndexColumn>{const_cast<IndexColumn*>(&n), 1}, false, ctx, out);
}

namespace {

bool render_include(List<Ident> include, const RenderContext& ctx, RenderOut& out) {
  // An empty list is a success that writes nothing, so callers ask for this clause without testing
  // first.
  if (include.empty()) return true;
  out.put(" INCLUDE (");
  KORVEL_RENDER_TRY(render_ident_list(include, ctx, out));
  return out.put(')');
}

bool render_exclude_operator(const ExcludeOperator& op, const RenderContext& ctx, RenderOut& out) {
  // A bare spelling gives `=`. The other form gives `OPERATOR(pg_catalog.=)`, or `OPERATOR(=)`
  // when the schema has no parts.
  if (op.spelling == OperatorSpelling::Bare) return out.put_words(resolve_symbol_text(ctx, op.op));
  out.put("OPERATOR(");
  // The dot follows each part, the last included, because the operator symbol comes right after
  // it.
  for (const Ident& part : op.schema.parts) {
    KORVEL_RENDER_TRY(render_ident(part, ctx, out));
    out.put('.');
  }
  out.put_words(resolve_symbol_text(ctx, op.op));
  return out.put(')');
}

bool render_exclude_element(const ExcludeElement& e, const RenderContext& ctx, RenderOut& out) {
  // The parentheses come from the node's own flag, not from is_bare_key_part as they do for index
  // keys.
  if (e.parenthesized) out.put('(');
  KORVEL_RENDER_TRY(render_expr(*e.expr, ctx, out));
  if (e.parenthesized) out.put(')');
  if (e.collation) {
    out.put(" COLLATE ");
    KORVEL_RENDER_TRY(render_collation_name(*e.collation, ctx, out));
  }
  if (e.opclass) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_qualified_name(*e.opclass, ctx, out));
    // Parameters belong to the operator class and sit inside its test: `gist_trgm_ops (siglen =
    // 32)`. Without a class there is nothing for them to follow.
    if (!e.opclass_params.empty()) {
      out.put(" (");
      KORVEL_RENDER_TRY(render_storage_parameters(e.opclass_params, ctx, out));
      out.put(')');
    }
  }
  // The sort order has to stand after the collation and the operator class and before WITH, the
  // order PostgreSQL's grammar reads.
  KORVEL_RENDER_TRY(render_sort_suffix(e.asc, e.nulls_first, out));
  out.put(" WITH ");
  return render_exclude_operator(e.operator_, ctx, out);
}

bool render_exclude(const ExcludeConstraint& x, const RenderContext& ctx, RenderOut& out) {
  // The clauses follow PostgreSQL's fixed order: USING, elements, INCLUDE, WITH, USING INDEX
  // TABLESPACE, WHERE. Moving one gives text that does not parse.
  out.put("EXCLUDE");
  if (x.method) {
    out.put(" USING ");
    KORVEL_RENDER_TRY(render_ident(*x.method, ctx, out));
  }
  out.put(" (");
  KORVEL_RENDER_TRY(render_comma_list(x.elements, ctx, out, render_exclude_element));
  out.put(')');
  KORVEL_RENDER_TRY(render_include(x.include, ctx, out));
  if (!x.with_params.empty()) {
    out.put(" WITH (");
    KORVEL_RENDER_TRY(render_storage_parameters(x.with_params, ctx, out));
    out.put(')');
  }
  if (x.index_tablespace) {
    out.put(" USING INDEX TABLESPACE ");
    KORVEL_RENDER_TRY(render_ident(*x.index_tablespace, ctx, out));
  }
  if (!x.predicate) return true;
  // The grammar requires parentheses round this predicate, so they are written whatever the
  // expression is.
  out.put(" WHERE (");
  KORVEL_RENDER_TRY(render_expr(*x.predicate, ctx, out));
  return out.put(')');
}

bool render_constraint_kind(const TableConstraint& kind, const RenderContext& ctx, RenderOut& out) {
  using C = TableConstraint;
  return match(
      kind.v,
      [&](const C::PrimaryKey& pk) {
        out.put("PRIMARY KEY (");
        KORVEL_RENDER_TRY(render_index_columns(pk.columns, true, ctx, out));
        out.put(')');
        return render_include(pk.include, ctx, out);
      },
      [&](const C::Unique& unique) {
        out.put("UNIQUE");
        // NULLS [NOT] DISTINCT belongs between UNIQUE and the column list, hence the space that
        // opens the parenthesis afterwards.
        render_nulls_distinct(unique.nulls_not_distinct, out);
        out.put(" (");
        KORVEL_RENDER_TRY(render_index_columns(unique.columns, true, ctx, out));
        out.put(')');
        return render_include(unique.include, ctx, out);
      },
      [&](const C::Check& check) {
        out.put("CHECK (");
        KORVEL_RENDER_TRY(render_expr(*check.expr, ctx, out));
        return out.put(')');
      },
      [&](const C::Exclude& exclude) { return render_exclude(*exclude.exclude, ctx, out); },
      [&](const C::ForeignKey& fk) {
        out.put("FOREIGN KEY (");
        // These are plain identifiers, with no sort order or expression, so the identifier list is
        // used and not render_index_columns.
        KORVEL_RENDER_TRY(render_ident_list(fk.columns, ctx, out));
        out.put(") ");
        return render_foreign_key_ref(*fk.references, ctx, out);
      },
      [&](const C::Bare&) { return true; },  // the name alone
      [&](const C::Other&) { return true; });  // never built
}

bool render_like_element(const TableElement::Like& like, const RenderContext& ctx, RenderOut& out) {
  // Indexed by the numeric value of `option.feature`: the entries must stay in the enumerators'
  // order, and a new enumerator needs its word at the same position.
  static constexpr std::string_view features[] = {"COMMENTS", "COMPRESSION", "CONSTRAINTS", "DEFAULTS", "GENERATED",
                                                  "IDENTITY", "INDEXES",     "STATISTICS",  "STORAGE",  "ALL"};
  out.put("LIKE ");
  KORVEL_RENDER_TRY(render_qualified_name(like.source, ctx, out));
  // The options keep their order because PostgreSQL applies them from left to right: `INCLUDING
  // ALL EXCLUDING INDEXES` leaves the indexes out, while the reverse order copies them.
  for (const TableLikeOption& option : like.options) {
    out.put(option.action == LikeOptionAction::Including ? " INCLUDING " : " EXCLUDING ");
    out.put_words(features[static_cast<size_t>(option.feature)]);
  }
  return true;
}

bool render_table_elements(List<TableElement> elements, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(elements, ctx, out, [&](const auto& element) {
    return match(
        element.v,
        [&](const TableElement::Column& column) {
          // The name is written here and everything after it by render_column_def_tail. Columns,
          // constraints and LIKE elements share one list and keep their relative order.
          KORVEL_RENDER_TRY(render_ident(column.column.name, ctx, out));
          return render_column_def_tail(column.column, ctx, out);
        },
        [&](const TableElement::Constraint& constraint) {
          return render_table_constraint(constraint.constraint, ctx, out);
        },
        [&](const TableElement::Like& like) { return render_like_element(like, ctx, out); });
  });
}

bool render_optional_elements(List<TableElement> elements, const RenderContext& ctx, RenderOut& out) {
  // No elements means no parentheses at all, unlike a plain definition, which writes `()` for a
  // table without columns.
  if (elements.empty()) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_table_elements(elements, ctx, out));
  return out.put(')');
}

// The bodies that define the columns themselves; AS query and AS EXECUTE are
// written by render_create_table.
bool render_create_table_body(const CreateTableBody::Definition& def, const RenderContext& ctx, RenderOut& out) {
  // PostgreSQL accepts `CREATE TABLE t ()`; a target that needs at least one column is refused
  // before the parenthesis is opened.
  if (def.elements.empty() && target_lacks(ctx, &TargetStatementFacts::lacks_tables_without_columns)) [[unlikely]]
    return refuse_lacking("table of no column", def.meta.span, ctx, out);
  out.put(" (");
  KORVEL_RENDER_TRY(render_table_elements(def.elements, ctx, out));
  return out.put(')');
}

bool render_create_table_body(const CreateTableBody::PartitionOf& partition, const RenderContext& ctx,
                              RenderOut& out) {
  out.put(" PARTITION OF ");
  KORVEL_RENDER_TRY(render_qualified_name(partition.parent, ctx, out));
  KORVEL_RENDER_TRY(render_optional_elements(partition.elements, ctx, out));
  // The bound's text starts with FOR or DEFAULT and has no leading space, so the separator is
  // written here.
  out.put(' ');
  return render_partition_bound(partition.bound, ctx, out);
}

bool render_create_table_body(const CreateTableBody::OfType& of, const RenderContext& ctx, RenderOut& out) {
  out.put(" OF ");
  KORVEL_RENDER_TRY(render_qualified_name(of.type_name, ctx, out));
  return render_optional_elements(of.elements, ctx, out);
}

bool render_create_table_body(const CreateTableBody::LikeSource& like, const RenderContext& ctx, RenderOut& out) {
  // The opening parenthesis is part of this string and its partner is written at the return; both
  // depend on the same flag.
  out.put(like.parenthesized ? " (LIKE " : " LIKE ");
  KORVEL_RENDER_TRY(render_qualified_name(like.source, ctx, out));
  return like.parenthesized ? out.put(')') : true;
}

bool render_partition_by(const PartitionSpec& partition, const RenderContext& ctx, RenderOut& out) {
  // Indexed by the value of `strategy`, so the order must match the enumerators. Each string
  // already opens the parenthesis that the last statement of this function closes.
  static constexpr std::string_view strategies[] = {" PARTITION BY LIST (", " PARTITION BY RANGE (",
                                                    " PARTITION BY HASH ("};
  out.put_words(strategies[static_cast<size_t>(partition.strategy)]);
  KORVEL_RENDER_TRY(render_comma_list(partition.columns, ctx, out, [&](const PartitionElem& key) {
    if (key.parenthesized) out.put('(');
    KORVEL_RENDER_TRY(render_expr(*key.expr, ctx, out));
    if (key.parenthesized) out.put(')');
    if (key.collation) {
      out.put(" COLLATE ");
      KORVEL_RENDER_TRY(render_collation_name(*key.collation, ctx, out));
    }
    if (key.opclass) {
      out.put(' ');
      KORVEL_RENDER_TRY(render_qualified_name(*key.opclass, ctx, out));
    }
    return true;
  }));
  return out.put(')');
}

// `open` carries the keywords together with the opening parenthesis: ` TO (` with the value 10
// gives ` TO (10)`.
bool render_bound_values(std::string_view open, List<Expr> values, const RenderContext& ctx, RenderOut& out) {
  out.put_words(open);
  KORVEL_RENDER_TRY(render_expr_list(values, ctx, out));
  return out.put(')');
}

// Writes the inside of the parentheses; callers supply the pair and the word before it. A
// parameter without a value is its name alone, and a name may be qualified, as in
// `toast.autovacuum_enabled = false`. Declared ahead at the top because render_exclude_element
// needs it earlier.
bool render_storage_parameters(List<TableStorageParameter> params, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(params, ctx, out, [&](const auto& param) {
    KORVEL_RENDER_TRY(render_qualified_name(param.name, ctx, out));
    if (param.value) {
      out.put(" = ");
      KORVEL_RENDER_TRY(render_expr(*param.value, ctx, out));
    }
    return true;
  });
}

bool render_table_option(const CreateTableOptionKind& kind, const RenderContext& ctx, RenderOut& out) {
  using K = CreateTableOptionKind;
  using V = TableOptionValue;
  return match(
      kind.v,
      [&](const K::With& with) {
        out.put("WITH (");
        KORVEL_RENDER_TRY(render_storage_parameters(with.params, ctx, out));
        return out.put(')');
      },
      [&](const K::OnCommit& commit) {
        static constexpr std::string_view actions[] = {"PRESERVE ROWS", "DELETE ROWS", "DROP"};
        const std::string_view action = actions[static_cast<size_t>(commit.action)];
        // PRESERVE ROWS is exempt from the refusal. The exemption compares with entry 0, so that
        // entry has to stay first.
        if (action != actions[0] && target_lacks(ctx, &TargetStatementFacts::lacks_on_commit_actions)) [[unlikely]]
          return refuse_lacking(std::string("ON COMMIT ") + std::string(action), commit.meta.span, ctx, out);
        out.put("ON COMMIT ");
        return out.put_words(action);
      },
      [&](const K::Tablespace& space) {
        // This fact says what a target reads, not what it lacks, so the test for another dialect
        // is spelled out and the fact negated.
        if (ctx.for_other_dialect() && !target_statement_facts(ctx.options.dialect).reads_tablespace) [[unlikely]]
          return refuse_lacking("TABLESPACE", space.meta.span, ctx, out);
        out.put("TABLESPACE ");
        return render_ident(space.tablespace, ctx, out);
      },
      [&](const K::KeyValue& pair) {
        KORVEL_RENDER_TRY(render_ident(pair.option.name, ctx, out));
        out.put(" = ");
        // A word is written as an identifier and so follows identifier quoting; strings and
        // numbers are written as literals.
        return match(
            pair.option.value.v, [&](const V::Word& word) { return render_ident(word.word, ctx, out); },
            [&](const V::String& text) { return render_literal(text.value, ctx, out); },
            [&](const V::Number& number) { return render_literal(number.value, ctx, out); });
      },
      [&](const K::WithoutRowid&) { return out.put("WITHOUT ROWID"); },
      [&](const K::Strict&) { return out.put("STRICT"); },
      [&](const K::WithoutOids&) { return out.put("WITHOUT OIDS"); });
}

bool render_table_options(List<CreateTableOption> options, const RenderContext& ctx, RenderOut& out) {
  // A comma stands only between two of WITHOUT ROWID and STRICT: the one
  // place the option grammar reads one.
  auto listed = [](const CreateTableOption& o) {
    return std::holds_alternative<CreateTableOptionKind::WithoutRowid>(o.kind.v) ||
           std::holds_alternative<CreateTableOptionKind::Strict>(o.kind.v);
  };
  for (uint32_t i = 0; i < options.size(); ++i) {
    // Each option writes the separator before itself. `i != 0` is tested first because `i - 1`
    // would wrap round at 0. WITHOUT ROWID then STRICT gives ` WITHOUT ROWID, STRICT`; any other
    // neighbours are parted by a space.
    out.put(i != 0 && listed(options[i]) && listed(options[i - 1]) ? ", " : " ");
    KORVEL_RENDER_TRY(render_table_option(options[i].kind, ctx, out));
  }
  return true;
}

bool render_access_method(const std::optional<Ident>& method, const RenderContext& ctx, RenderOut& out) {
  if (!method) return true;
  out.put(" USING ");
  return render_ident(*method, ctx, out);
}

bool render_with_data(const std::optional<bool>& with_data, RenderOut& out) {
  // Three states: unset writes nothing and leaves the choice to the engine's default, true writes
  // WITH DATA and false WITH NO DATA.
  if (!with_data) return true;
  return out.put(*with_data ? " WITH DATA" : " WITH NO DATA");
}

// CREATE TABLE ... AS query / AS EXECUTE up to AS: the column names, the
// access method and the options; the caller writes the source.
template <class Source>
bool render_create_table_as_head(const CreateTable& s, const Source& as, const RenderContext& ctx, RenderOut& out) {
  // The one member read from `as` is `columns`, which lets the same template serve the query and
  // the EXECUTE form.
  if (!as.columns.empty()) {
    if (target_lacks(ctx, &TargetStatementFacts::lacks_create_table_as_columns)) [[unlikely]]
      return refuse_lacking("column names in CREATE TABLE ... AS", s.meta.span, ctx, out);
    out.put(" (");
    KORVEL_RENDER_TRY(render_ident_list(as.columns, ctx, out));
    out.put(')');
  }
  KORVEL_RENDER_TRY(render_access_method(s.access_method, ctx, out));
  KORVEL_RENDER_TRY(render_table_options(s.options, ctx, out));
  // The trailing space is part of the string, so the caller's source starts without one.
  return out.put(" AS ");
}

}  // namespace

bool render_partition_bound(const PartitionBound& bound, const RenderContext& ctx, RenderOut& out) {
  using B = PartitionBound;
  return match(
      bound.v, [&](const B::List& list) { return render_bound_values("FOR VALUES IN (", list.values, ctx, out); },
      [&](const B::Range& range) {
        // The two halves make one bound: `FOR VALUES FROM (1) TO (10)`. The space between them
        // comes from the second opening string.
        KORVEL_RENDER_TRY(render_bound_values("FOR VALUES FROM (", range.from, ctx, out));
        return render_bound_values(" TO (", range.to, ctx, out);
      },
      [&](const B::Hash& hash) {
        out.put("FOR VALUES WITH (MODULUS ");
        KORVEL_RENDER_TRY(render_literal(hash.modulus, ctx, out));
        out.put(", REMAINDER ");
        KORVEL_RENDER_TRY(render_literal(hash.remainder, ctx, out));
        return out.put(')');
      },
      [&](const B::Default&) { return out.put("DEFAULT"); });
}

bool render_table_constraint(const TableConstraintDef& def, const RenderContext& ctx, RenderOut& out) {
  if (def.name) {
    out.put("CONSTRAINT ");
    KORVEL_RENDER_TRY(render_ident(*def.name, ctx, out));
    // A bare constraint writes nothing after its name, so the space is left out to avoid a doubled
    // or trailing one.
    if (!std::holds_alternative<TableConstraint::Bare>(def.constraint.v)) out.put(' ');
  }
  KORVEL_RENDER_TRY(render_constraint_kind(def.constraint, ctx, out));
  // NO INHERIT and NOT VALID stand after the constraint's own text and before its characteristics.
  // Each is checked against the target at the point where it would be written.
  if (def.no_inherit) {
    if (target_lacks(ctx, &TargetStatementFacts::lacks_table_inheritance)) [[unlikely]]
      return refuse_lacking("NO INHERIT", def.meta.span, ctx, out);
    out.put(" NO INHERIT");
  }
  if (def.not_valid) {
    if (target_lacks(ctx, &TargetStatementFacts::lacks_not_valid_constraint)) [[unlikely]]
      return refuse_lacking("NOT VALID constraint", def.meta.span, ctx, out);
    out.put(" NOT VALID");
  }
  return render_constraint_characteristics(def.characteristics, ctx, out);
}

bool render_create_table(const CreateTable& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE");
  if (s.or_replace) out.put(" OR REPLACE");
  // The optional tells whether the table is temporary and its value which spelling was used, so
  // TEMP and TEMPORARY are each kept.
  if (s.temporary) out.put(*s.temporary == TemporarySpelling::Temp ? " TEMP" : " TEMPORARY");
  if (s.unlogged) {
    if (target_lacks(ctx, &TargetStatementFacts::lacks_unlogged_tables)) [[unlikely]]
      return refuse_lacking("UNLOGGED tables", s.meta.span, ctx, out);
    out.put(" UNLOGGED");
  }
  out.put(" TABLE");
  if (s.if_not_exists) out.put(" IF NOT EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  using B = CreateTableBody;
  return match(
      s.body.v,
      [&](const B::AsQuery& as_query) {
        KORVEL_RENDER_TRY(render_create_table_as_head(s, as_query, ctx, out));
        // where a table takes `WITH (hints)`, a query with a FROM list keeps
        // its parentheses before WITH [NO] DATA
        const auto* select = std::get_if<SetExpr::Select>(&as_query.query->body.v);
        // All four conditions are needed. In `SELECT * FROM t WITH NO DATA` such a dialect could
        // take WITH as the start of hints on `t`, so the text becomes `(SELECT * FROM t) WITH NO
        // DATA`. A query without FROM has no table there to take hints, and a body that is not a
        // plain SELECT leaves `select` null and is not wrapped here.
        const bool wrap = as_query.with_data && select != nullptr && !select->select->from.empty() &&
                          reads_table_hints(ctx.options.dialect);
        if (wrap) out.put('(');
        // Without the parentheses the query is followed directly by the word WITH, so the variant
        // for that position is used. Inside them, or with nothing following, render_query is
        // enough.
        KORVEL_RENDER_TRY(as_query.with_data && !wrap ? render_query_before_word(*as_query.query, ctx, out)
                                                      : render_query(*as_query.query, ctx, out));
        if (wrap) out.put(')');
        return render_with_data(as_query.with_data, out);
      },
      [&](const B::AsExecute& as_execute) {
        KORVEL_RENDER_TRY(render_create_table_as_head(s, as_execute, ctx, out));
        // EXECUTE takes no parentheses here: the statement is written straight after AS, with WITH
        // [NO] DATA behind it.
        KORVEL_RENDER_TRY(render_execute(as_execute.execute, ctx, out));
        return render_with_data(as_execute.with_data, out);
      },
      // Definition, PartitionOf, OfType and LikeSource: an overload of
      // render_create_table_body each.
      [&](const auto& body) {
        // The two lambdas above match their types exactly and win over this generic one. A new
        // body type lands here and does not compile until it has its own overload.
        KORVEL_RENDER_TRY(render_create_table_body(body, ctx, out));
        // INHERITS, PARTITION BY, USING and the options follow in the order PostgreSQL reads them.
        // The AS forms write neither of the first two.
        if (!s.inherits.empty()) {
          out.put(" INHERITS (");
          KORVEL_RENDER_TRY(render_qualified_name_list(s.inherits, ctx, out));
          out.put(')');
        }
        if (s.partition_by) KORVEL_RENDER_TRY(render_partition_by(*s.partition_by, ctx, out));
        KORVEL_RENDER_TRY(render_access_method(s.access_method, ctx, out));
        return render_table_options(s.options, ctx, out);
      });
}

}  // namespace korvel
