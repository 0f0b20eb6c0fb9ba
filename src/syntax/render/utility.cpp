// EXPLAIN and DESCRIBE, and the small utility statements: PRAGMA, HANDLER, ATTACH, DETACH and
// RENAME TABLE / USER.
#include "syntax/ast/utility.h"
#include "syntax/ast/statement.h"
#include "syntax/ast/ddl_table.h"
#include "syntax/ast/ddl_objects.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/refusals.h"
#include "syntax/render/target_forms.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

// Shared by EXPLAIN and DESCRIBE, so that a statement keeps the spelling it was read with. The
// return after the switch answers for a value outside the enumerators.
std::string_view explain_keyword(ExplainKeyword keyword) {
  switch (keyword) {
    case ExplainKeyword::Explain: return "EXPLAIN";
    case ExplainKeyword::Describe: return "DESCRIBE";
    case ExplainKeyword::Desc: return "DESC";
  }
  return "EXPLAIN";
}

// Puts its own leading space, so an absent value adds nothing after the option's word and counts
// as success.
bool render_optional_value(const std::optional<Ident>& value, const RenderContext& ctx, RenderOut& out) {
  if (!value) return true;
  out.put(' ');
  return render_ident(*value, ctx, out);
}

bool render_explain_option(const ExplainOption& option, const RenderContext& ctx, RenderOut& out) {
  return match(
      option.v,
      [&](const ExplainOption::Analyze& a) {
        out.put("ANALYZE");
        return render_optional_value(a.value, ctx, out);
      },
      [&](const ExplainOption::Verbose& v) {
        out.put("VERBOSE");
        return render_optional_value(v.value, ctx, out);
      },
      [&](const ExplainOption::Format& f) {
        // Indexed by the enumerator's value, so the entries have to stay in the order of
        // ExplainFormat, and a new format needs its entry here.
        static constexpr std::string_view FORMATS[] = {"FORMAT TEXT", "FORMAT XML", "FORMAT JSON", "FORMAT YAML"};
        return out.put_words(FORMATS[static_cast<size_t>(f.format)]);
      },
      [&](const ExplainOption::Other& other) {
        KORVEL_RENDER_TRY(render_ident(other.name, ctx, out));
        return render_optional_value(other.value, ctx, out);
      });
}

}  // namespace

bool render_pragma(const PragmaStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("PRAGMA ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  if (!s.value) return true;
  out.put(s.parenthesized ? "(" : " = ");
  KORVEL_RENDER_TRY(render_setting_value(*s.value, ctx, out));
  if (s.parenthesized) out.put(')');
  return true;
}

namespace {

bool render_handler_selector(const HandlerReadSelector& selector, const RenderContext& ctx, RenderOut& out) {
  return match(
      selector.v,
      [&](const HandlerReadSelector::Scan& scan) {
        return out.put(scan.direction == HandlerScanDirection::First ? "FIRST" : "NEXT");
      },
      [&](const HandlerReadSelector::Index& index) {
        // Indexed by the direction's value, in the enumeration's order. Each entry brings the
        // space that parts it from the index name, which FIRST and NEXT of a plain scan above do
        // without.
        static constexpr std::string_view DIRECTIONS[] = {" FIRST", " NEXT", " PREV", " LAST"};
        KORVEL_RENDER_TRY(render_ident(index.index, ctx, out));
        return out.put_words(DIRECTIONS[static_cast<size_t>(index.direction)]);
      },
      [&](const HandlerReadSelector::Key& key) {
        // Indexed like the directions. Each entry also opens the parenthesis of the key list,
        // closed after the last value, so a key of two parts reads: idx >= (1, DEFAULT).
        static constexpr std::string_view COMPARISONS[] = {" = (", " >= (", " <= (", " > (", " < ("};
        KORVEL_RENDER_TRY(render_ident(key.index, ctx, out));
        out.put_words(COMPARISONS[static_cast<size_t>(key.comparison)]);
        KORVEL_RENDER_TRY(render_comma_list(key.key, ctx, out, [&](const auto& value) {
          return match(
              value.v, [&](const ValuesItem::Expr& e) { return render_expr(e.expr, ctx, out); },
              [&](const ValuesItem::Default&) { return out.put("DEFAULT"); });
        }));
        return out.put(')');
      });
}

}  // namespace

bool render_attach(const AttachStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.database_keyword ? "ATTACH DATABASE " : "ATTACH ");
  // ATTACH tests for DATABASE (and IF NOT EXISTS) before it reads the path
  if (s.database_keyword) {
    // With DATABASE already written, a path that begins with that word can no longer be taken for
    // the keyword, so IF NOT EXISTS is the one opening left to guard against.
    KORVEL_RENDER_TRY(render_expr_not_led_by(s.target, {"IF NOT EXISTS"}, ctx, out));
  } else {
    KORVEL_RENDER_TRY(render_expr_not_led_by(s.target, {"DATABASE", "IF NOT EXISTS"}, ctx, out));
  }
  out.put(" AS ");
  return render_ident(s.schema, ctx, out);
}

bool render_detach(const DetachStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.database_keyword ? "DETACH DATABASE " : "DETACH ");
  if (s.if_exists) out.put("IF EXISTS ");
  return render_ident(s.schema, ctx, out);
}

bool render_rename(const RenameStatement& s, const RenderContext& ctx, RenderOut& out) {
  return match(
      s.v,
      [&](const RenameStatement::Table& tables) {
        out.put("RENAME ");
        render_table_keyword(tables.table_keyword, out);
        if (!tables.renames.empty()) out.put(' ');
        return render_comma_list(tables.renames, ctx, out, [&](const auto& rename) {
          KORVEL_RENDER_TRY(render_qualified_name(rename.from, ctx, out));
          out.put(" TO ");
          return render_qualified_name(rename.to, ctx, out);
        });
      },
      [&](const RenameStatement::User& users) {
        out.put("RENAME USER ");
        return render_comma_list(users.renames, ctx, out, [&](const auto& rename) {
          KORVEL_RENDER_TRY(render_account_name(rename.from, ctx, out));
          out.put(" TO ");
          return render_account_name(rename.to, ctx, out);
        });
      });
}

namespace {

// A statement postgres's EXPLAIN takes: a query, INSERT, UPDATE, DELETE,
// MERGE, EXECUTE, CREATE TABLE ... AS and CREATE MATERIALIZED VIEW.
bool explainable_in_postgres(const Statement& s) {
  // The body decides: CREATE TABLE t AS SELECT 1 passes, CREATE TABLE t (a INT) does not. This
  // return and the next are final, so neither kind of CREATE reaches the list below.
  if (const auto* table = std::get_if<Statement::CreateTable>(&s.v))
    return std::holds_alternative<CreateTableBody::AsQuery>(table->create->body.v) ||
           std::holds_alternative<CreateTableBody::AsExecute>(table->create->body.v);
  // A plain CREATE VIEW gives false, as it stores its query without running it.
  if (const auto* view = std::get_if<Statement::CreateView>(&s.v)) return view->view->materialized;
  return std::holds_alternative<Statement::Query>(s.v) || std::holds_alternative<Statement::Insert>(s.v) ||
         std::holds_alternative<Statement::Update>(s.v) || std::holds_alternative<Statement::Delete>(s.v) ||
         std::holds_alternative<Statement::Merge>(s.v) || std::holds_alternative<Statement::Execute>(s.v);
}

}  // namespace

// (the dispatch, render_explain, asks the refusal and then the rows first)
std::optional<bool> StatementNodeRefusal::of(const ExplainStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  // The target's fact is asked first, so the statement is looked into just for a target with this
  // limit. An empty result means no refusal, and the writing goes on.
  if (target_lacks(ctx, &TargetStatementFacts::explains_queries_and_dml_only) && !explainable_in_postgres(*stmt.statement))
      [[unlikely]]
    return refuse_lacking("EXPLAIN of such a statement", stmt.meta.span, ctx, out);
  return std::nullopt;
}
// Writes the options as they were read, in their order: a comma list in parentheses, or words
// parted by spaces. A target that reads fewer options is served by ExplainOfAnalyzeAndFormat
// below.
bool StatementNodeWords::render_explain(const ExplainStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put_words(explain_keyword(stmt.spelling));
  if (stmt.parenthesized) {
    out.put(" (");
    KORVEL_RENDER_TRY(render_comma_list(stmt.options, ctx, out, render_explain_option));
    out.put(')');
  } else {
    for (const ExplainOption& option : stmt.options) {
      out.put(' ');
      KORVEL_RENDER_TRY(render_explain_option(option, ctx, out));
    }
  }
  out.put(' ');
  // a `(` right after the keyword would open the options
  const Query* query = query_of(*stmt.statement);
  // The guard is needed just where the query follows the keyword directly. After ANALYZE, or after
  // a closed option list, a parenthesis can no longer open the options.
  if (query != nullptr && !stmt.parenthesized && stmt.options.empty())
    return render_query_not_led_by_paren(*query, ctx, out);
  return render_statement(*stmt.statement, ctx, out);
}

bool render_describe(const DescribeStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put_words(explain_keyword(stmt.keyword));
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(stmt.table, ctx, out));
  // What may follow the table is one column name, or a pattern written as a literal, as in
  // DESCRIBE t 'a%'.
  if (!stmt.column) return true;
  out.put(' ');
  return match(
      stmt.column->v,
      [&](const DescribeColumn::Name& name) { return render_ident(name.name, ctx, out); },
      [&](const DescribeColumn::Wild& wild) { return render_literal(wild.pattern, ctx, out); });
}

bool render_handler(const HandlerStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("HANDLER ");
  KORVEL_RENDER_TRY(render_qualified_name(stmt.table, ctx, out));
  out.put(' ');
  return match(
      stmt.operation.v,
      [&](const HandlerOperation::Open& open) {
        out.put("OPEN");
        // The alias keeps its form, with AS or without; OPEN alone is complete.
        if (!open.alias) return true;
        out.put(open.as_keyword ? " AS " : " ");
        return render_ident(*open.alias, ctx, out);
      },
      [&](const HandlerOperation::Close&) { return out.put("CLOSE"); },
      [&](const HandlerOperation::Read& read) {
        out.put("READ ");
        KORVEL_RENDER_TRY(render_handler_selector(read.selector, ctx, out));
        // WHERE goes before LIMIT, as HANDLER's grammar has them; either may be absent.
        if (read.selection) {
          out.put(" WHERE ");
          KORVEL_RENDER_TRY(render_expr(*read.selection, ctx, out));
        }
        if (!read.limit) return true;
        out.put(' ');
        return render_limit(*read.limit, ctx, out);
      });
}

// ---- the printer's part of the statement form row of EXPLAIN -------------

// EXPLAIN for a target that reads ANALYZE and FORMAT alone (facts/statement_facts.h):
// the options that change only what the plan shows are left out, and
// ANALYZE of a false value, which the target would take as ANALYZE; a
// FORMAT it has not is refused.
bool StatementMeaningWhen::ExplainOfAnalyzeAndFormat(const ExplainStatement&, const RenderContext& ctx) {
  // Within one dialect the options stay as they are. Otherwise either fact chooses the printer
  // below, which asks explain_reads_no_options again to tell the two kinds of target apart.
  if (!ctx.for_other_dialect()) return false;
  const TargetStatementFacts& facts = target_statement_facts(ctx.options.dialect);
  return facts.explain_reads_analyze_and_format_only || facts.explain_reads_no_options;
}
// Copies the options the target reads and drops or refuses the others. For a target of ANALYZE and
// FORMAT, EXPLAIN (VERBOSE, ANALYZE, FORMAT JSON) becomes EXPLAIN (ANALYZE, FORMAT JSON).
bool StatementMeaningPrinter::ExplainOfAnalyzeAndFormat(const ExplainStatement& stmt, const RenderContext& ctx,
                                                        RenderOut& out) {
  const char* open = stmt.parenthesized ? " (" : " ";
  const char* between = stmt.parenthesized ? ", " : " ";
  // Set once an option is written. It picks the opening or the separator for the next one, and
  // tells at the end whether a parenthesis is open, so dropping every option leaves no empty pair.
  bool wrote = false;
  out.put_words(explain_keyword(stmt.spelling));
  // a target whose EXPLAIN takes no options (sqlite) has no ANALYZE, which
  // runs the statement, nor a FORMAT but its text
  const bool none = target_statement_facts(ctx.options.dialect).explain_reads_no_options;
  for (const ExplainOption& option : stmt.options) {
    const auto* analyze = std::get_if<ExplainOption::Analyze>(&option.v);
    const auto* format = std::get_if<ExplainOption::Format>(&option.v);
    // This test has to come before the refusal below: ANALYZE with a false value asks for no run,
    // so even a target without ANALYZE can take the statement once the option is dropped.
    if (analyze != nullptr && analyze->value && explain_value_false(resolve_symbol_text(ctx, analyze->value->sym)))
      continue;
    if (none && analyze != nullptr) return refuse_lacking("EXPLAIN ANALYZE", analyze->meta.span, ctx, out);
    if (none && format != nullptr) {
      // FORMAT TEXT asks for what such a target gives anyway and is dropped; JSON, XML or YAML
      // would change the output and is refused.
      if (format->format != ExplainFormat::Text) return refuse_lacking("EXPLAIN FORMAT", format->meta.span, ctx, out);
      continue;
    }
    // Reached by targets that do read FORMAT, since the block above has settled it for the others.
    // TEXT, JSON and YAML pass on to be written.
    if (format != nullptr && format->format == ExplainFormat::Xml)
      return refuse_lacking("EXPLAIN (FORMAT XML)", format->meta.span, ctx, out);
    // VERBOSE and the options kept by name end here without a refusal, before any separator is put
    // for them.
    if (analyze == nullptr && format == nullptr) continue;
    out.put(wrote ? between : open);
    wrote = true;
    // ANALYZE ON is a syntax error there: ON is a reserved word
    if (analyze != nullptr && analyze->value && ascii_iequals(resolve_symbol_text(ctx, analyze->value->sym), "on"))
      out.put("ANALYZE");
    else
      KORVEL_RENDER_TRY(write_substituted_operand(option, out, [&] { return render_explain_option(option, ctx, out); }));
  }
  if (wrote && stmt.parenthesized) out.put(')');
  out.put(' ');
  return write_substituted_operand(*stmt.statement, out, [&] {
    const Query* query = query_of(*stmt.statement);
    // Asks what was written, not what the statement held: EXPLAIN (VERBOSE) before a parenthesized
    // query loses its option list, and the query's own parenthesis would then stand right after
    // the keyword and be read as the options.
    if (query != nullptr && !wrote) return render_query_not_led_by_paren(*query, ctx, out);
    return render_statement(*stmt.statement, ctx, out);
  });
}

}  // namespace korvel
