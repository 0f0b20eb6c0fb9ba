// COPY with its option styles, COPY INTO, and EXPORT / IMPORT DATABASE.
// Options are written in two styles: the COPY style (name, a blank, the
// value; joined by ", " inside parentheses or by blanks) and the COPY INTO
// style (name = value, joined by single blanks).
#include <algorithm>
#include <iterator>
#include <string_view>
#include <variant>

#include "syntax/ast/statement.h"
#include "syntax/ast/utility_copy.h"
#include "syntax/meta_of.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility_copy.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/refusals.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

namespace {

bool render_copy_option_value(const CopyOptionValue& value, const RenderContext& ctx, RenderOut& out);
bool render_copy_option_list(List<CopyOption> options, const RenderContext& ctx, RenderOut& out);

bool render_copy_option(const CopyOption& option, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_ident(option.name, ctx, out));
  if (!option.value) return true;
  out.put(' ');
  return render_copy_option_value(*option.value, ctx, out);
}

bool render_copy_into_options(List<CopyOption> options, const RenderContext& ctx, RenderOut& out) {
  return render_separated(options, " ", ctx, out, [&](const CopyOption& option) {
    KORVEL_RENDER_TRY(render_ident(option.name, ctx, out));
    if (!option.value) return true;
    out.put(" = ");
    return render_copy_option_value(*option.value, ctx, out);
  });
}

bool render_copy_option_value(const CopyOptionValue& value, const RenderContext& ctx, RenderOut& out) {
  using V = CopyOptionValue;
  return match(
      value.v, [&](const V::Word& word) { return render_ident(word.word, ctx, out); },
      [&](const V::String& string) { return render_literal(string.value, ctx, out); },
      [&](const V::Number& number) { return render_literal(number.value, ctx, out); },
      [&](const V::Star&) { return out.put('*'); },
      [&](const V::Force& force) {
        static constexpr std::string_view KINDS[] = {"QUOTE ", "NULL ", "NOT NULL "};
        out.put_words(KINDS[static_cast<size_t>(force.kind)]);
        if (force.columns.empty()) return out.put('*');
        return render_ident_list(force.columns, ctx, out);
      },
      // Lists and option lists nest: each level asks the stack first.
      [&](const V::List& list) {
        KORVEL_RENDER_TRY(out.deeper());
        out.put('(');
        KORVEL_RENDER_TRY(render_comma_list(list.values, ctx, out, render_copy_option_value));
        return out.put(')');
      },
      [&](const V::OptionList& list) {
        KORVEL_RENDER_TRY(out.deeper());
        out.put('(');
        KORVEL_RENDER_TRY(render_copy_into_options(list.options, ctx, out));
        return out.put(')');
      });
}

// Each option preceded by one blank (the unparenthesized style).
bool render_spaced_options(List<CopyOption> options, const RenderContext& ctx, RenderOut& out) {
  for (const CopyOption& option : options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_copy_option(option, ctx, out));
  }
  return true;
}

bool render_table_and_columns(const ObjectName& table, List<Ident> columns, const RenderContext& ctx,
                              RenderOut& out) {
  KORVEL_RENDER_TRY(render_qualified_name(table, ctx, out));
  if (columns.empty()) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_ident_list(columns, ctx, out));
  return out.put(')');
}

bool render_nested_statement(const Statement& statement, const RenderContext& ctx, RenderOut& out) {
  out.put('(');
  KORVEL_RENDER_TRY(render_statement(statement, ctx, out));
  return out.put(')');
}

}  // namespace

bool render_export(const ExportStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("EXPORT DATABASE ");
  if (s.database) {
    KORVEL_RENDER_TRY(render_ident(*s.database, ctx, out));
    out.put(" TO ");
  }
  KORVEL_RENDER_TRY(render_literal(s.path, ctx, out));
  if (s.options.empty()) return true;
  if (!s.parenthesized) return render_spaced_options(s.options, ctx, out);
  out.put(" (");
  KORVEL_RENDER_TRY(render_copy_option_list(s.options, ctx, out));
  return out.put(')');
}

namespace {

bool render_copy_option_list(List<CopyOption> options, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(options, ctx, out, render_copy_option);
}

}  // namespace

namespace {

// The options of postgres's COPY (its documentation's list, and the words
// of its older unparenthesized form), and the values of its FORMAT.
bool postgres_copy_option(const CopyOption& option, const RenderContext& ctx) {
  static constexpr std::string_view NAMES[] = {
      "format", "freeze", "delimiter", "null", "default", "header", "quote", "escape", "force_quote",
      "force_not_null", "force_null", "on_error", "reject_limit", "encoding", "log_verbosity", "binary", "csv",
      "oids"};
  const std::string_view name = resolve_symbol_text(ctx, option.name.sym);
  if (std::none_of(std::begin(NAMES), std::end(NAMES), [&](std::string_view n) { return ascii_iequals(n, name); }))
    return false;
  if (!ascii_iequals(name, "format") || !option.value) return true;
  const auto* word = std::get_if<CopyOptionValue::Word>(&option.value->v);
  const std::string_view format = word != nullptr ? resolve_symbol_text(ctx, word->word.sym) : std::string_view();
  return ascii_iequals(format, "text") || ascii_iequals(format, "csv") || ascii_iequals(format, "binary");
}

// The options of postgres's COPY that duckdb's has not ("Unrecognized option
// ... for csv", a syntax error at LOG_VERBOSITY's value).
bool postgres_only_copy_option(const CopyOption& option, const RenderContext& ctx) {
  static constexpr std::string_view NAMES[] = {"freeze", "default", "force_null", "on_error", "reject_limit",
                                               "log_verbosity", "oids"};
  const std::string_view name = resolve_symbol_text(ctx, option.name.sym);
  return std::any_of(std::begin(NAMES), std::end(NAMES), [&](std::string_view n) { return ascii_iequals(n, name); });
}

}  // namespace

bool render_copy(const CopyStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  if (target_lacks(ctx, &TargetStatementFacts::lacks_postgres_only_copy_options)) [[unlikely]]
    for (const CopyOption& option : stmt.options)
      if (postgres_only_copy_option(option, ctx)) return refuse_lacking("such COPY option", option.meta.span, ctx, out);
  if (target_lacks(ctx, &TargetStatementFacts::lacks_on_setting_value)) [[unlikely]] {
    // postgres's on and off of a boolean option, which duckdb reserves or
    // takes for a string
    for (const CopyOption& option : stmt.options) {
      const auto* word = option.value ? std::get_if<CopyOptionValue::Word>(&option.value->v) : nullptr;
      if (word == nullptr || word->word.quote != QuoteStyle::None) continue;
      const std::string_view text = resolve_symbol_text(ctx, word->word.sym);
      if (ascii_iequals(text, "on") || ascii_iequals(text, "off"))
        return refuse_lacking("ON or OFF as an option's value", word->meta.span, ctx, out);
    }
  }
  if (target_lacks(ctx, &TargetStatementFacts::copy_reads_postgres_options_only)) [[unlikely]]
    for (const CopyOption& option : stmt.options)
      if (!postgres_copy_option(option, ctx)) return refuse_lacking("such COPY option", option.meta.span, ctx, out);
  out.put(stmt.binary ? "COPY BINARY " : "COPY ");
  KORVEL_RENDER_TRY(match(
      stmt.source.v,
      [&](const CopySource::Table& table) {
        return render_table_and_columns(table.table, table.columns, ctx, out);
      },
      [&](const CopySource::Query& query) {
        if (!std::holds_alternative<Statement::Query>(query.query->v) &&
            target_lacks(ctx, &TargetStatementFacts::copies_queries_only)) [[unlikely]]
          return refuse_lacking("COPY of a statement other than a query", query.meta.span, ctx, out);
        return render_nested_statement(*query.query, ctx, out);
      }));
  out.put(stmt.direction == CopyDirection::From ? " FROM " : " TO ");
  KORVEL_RENDER_TRY(match(
      stmt.target.v, [&](const CopyTarget::File& file) { return render_literal(file.path, ctx, out); },
      [&](const CopyTarget::Stdin&) { return out.put("STDIN"); },
      [&](const CopyTarget::Stdout&) { return out.put("STDOUT"); },
      [&](const CopyTarget::Program& program) {
        out.put("PROGRAM ");
        return render_literal(program.command, ctx, out);
      }));
  if (stmt.delimiters) {
    out.put(" DELIMITERS ");
    KORVEL_RENDER_TRY(render_literal(*stmt.delimiters, ctx, out));
  }
  if (!stmt.options.empty()) {
    if (stmt.parenthesized) {
      out.put(" WITH (");
      KORVEL_RENDER_TRY(render_copy_option_list(stmt.options, ctx, out));
      out.put(')');
    } else {
      KORVEL_RENDER_TRY(render_spaced_options(stmt.options, ctx, out));
    }
  }
  if (!stmt.filter) return true;
  if (target_lacks(ctx, &TargetStatementFacts::lacks_copy_where)) [[unlikely]]
    return refuse_lacking("WHERE in COPY", span_of(*stmt.filter), ctx, out);
  out.put(" WHERE ");
  return render_expr(*stmt.filter, ctx, out);
}

bool render_copy_into(const CopyIntoStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("COPY INTO ");
  KORVEL_RENDER_TRY(match(
      stmt.target.v,
      [&](const CopyIntoTarget::Table& table) {
        return render_table_and_columns(table.table, table.columns, ctx, out);
      },
      [&](const CopyIntoTarget::External& external) { return render_literal(external.location, ctx, out); },
      [&](const CopyIntoTarget::Stage& stage) { return render_ident(stage.reference, ctx, out); }));
  out.put(" FROM ");
  KORVEL_RENDER_TRY(match(
      stmt.source.v, [&](const CopyIntoSource::Table& table) { return render_qualified_name(table.table, ctx, out); },
      [&](const CopyIntoSource::External& external) { return render_literal(external.location, ctx, out); },
      [&](const CopyIntoSource::Stage& stage) { return render_ident(stage.reference, ctx, out); },
      [&](const CopyIntoSource::Query& query) { return render_nested_statement(*query.query, ctx, out); }));
  if (stmt.options.empty()) return true;
  out.put(' ');
  return render_copy_into_options(stmt.options, ctx, out);
}

bool render_import(const ImportStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("IMPORT DATABASE ");
  return render_literal(s.path, ctx, out);
}

}  // namespace korvel
