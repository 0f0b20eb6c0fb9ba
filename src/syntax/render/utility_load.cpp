// LOAD DATA and LOAD XML with their clauses in the fixed order, and IMPORT TABLE.
#include "syntax/ast/utility_load.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility_load.h"
#include "syntax/render/utility_nodes.h"

namespace korvel {

namespace {

bool render_optional_literal(std::string_view words, const std::optional<Literal>& value, const RenderContext& ctx,
                             RenderOut& out) {
  if (!value) return true;
  out.put_words(words);
  return render_literal(*value, ctx, out);
}

bool render_load_data_fields(const LoadDataFields& fields, const RenderContext& ctx, RenderOut& out) {
  out.put(fields.spelling == FieldsKeyword::Fields ? " FIELDS" : " COLUMNS");
  KORVEL_RENDER_TRY(render_optional_literal(" TERMINATED BY ", fields.terminated_by, ctx, out));
  if (fields.enclosed_by) {
    out.put(fields.enclosed_by->optionally ? " OPTIONALLY ENCLOSED BY " : " ENCLOSED BY ");
    KORVEL_RENDER_TRY(render_literal(fields.enclosed_by->value, ctx, out));
  }
  return render_optional_literal(" ESCAPED BY ", fields.escaped_by, ctx, out);
}

bool render_load_data_lines(const LoadDataLines& lines, const RenderContext& ctx, RenderOut& out) {
  out.put(" LINES");
  KORVEL_RENDER_TRY(render_optional_literal(" STARTING BY ", lines.starting_by, ctx, out));
  return render_optional_literal(" TERMINATED BY ", lines.terminated_by, ctx, out);
}

bool render_load_data_column_list(List<LoadDataFieldOrVar> columns, const RenderContext& ctx, RenderOut& out) {
  out.put(" (");
  KORVEL_RENDER_TRY(render_comma_list(columns, ctx, out, [&](const LoadDataFieldOrVar& item) {
    return match(
        item.v, [&](const LoadDataFieldOrVar::Column& column) { return render_ident(column.name, ctx, out); },
        [&](const LoadDataFieldOrVar::Variable& variable) {
          out.put('@');
          return render_ident(variable.name, ctx, out);
        });
  }));
  return out.put(')');
}

}  // namespace

bool render_load_data(const LoadDataStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put(stmt.format == LoadFormat::Data ? "LOAD DATA" : "LOAD XML");
  if (stmt.concurrency) out.put(*stmt.concurrency == LoadPriority::LowPriority ? " LOW_PRIORITY" : " CONCURRENT");
  out.put(stmt.local ? " LOCAL INFILE " : " INFILE ");
  KORVEL_RENDER_TRY(render_literal(stmt.file, ctx, out));
  if (stmt.on_duplicate) out.put(*stmt.on_duplicate == DuplicateHandling::Replace ? " REPLACE" : " IGNORE");
  out.put(" INTO TABLE ");
  KORVEL_RENDER_TRY(render_qualified_name(stmt.table, ctx, out));
  if (!stmt.partitions.empty()) {
    out.put(" PARTITION (");
    KORVEL_RENDER_TRY(render_ident_list(stmt.partitions, ctx, out));
    out.put(')');
  }
  if (stmt.charset) {
    out.put(" CHARACTER SET ");
    KORVEL_RENDER_TRY(render_ident(*stmt.charset, ctx, out));
  }
  KORVEL_RENDER_TRY(render_optional_literal(" ROWS IDENTIFIED BY ", stmt.rows_identified_by, ctx, out));
  if (stmt.fields) KORVEL_RENDER_TRY(render_load_data_fields(*stmt.fields, ctx, out));
  if (stmt.lines) KORVEL_RENDER_TRY(render_load_data_lines(*stmt.lines, ctx, out));
  if (stmt.ignore_rows) {
    out.put(" IGNORE ");
    KORVEL_RENDER_TRY(render_literal(stmt.ignore_rows->count, ctx, out));
    out.put(stmt.ignore_rows->unit == IgnoreRowsUnit::Lines ? " LINES" : " ROWS");
  }
  if (!stmt.columns.empty()) KORVEL_RENDER_TRY(render_load_data_column_list(stmt.columns, ctx, out));
  if (stmt.set.empty()) return true;
  out.put(" SET ");
  return render_update_assignments(stmt.set, ctx, out);
}

bool render_import_table(const ImportTableStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("IMPORT TABLE FROM ");
  return render_literal_list(s.files, ctx, out);
}
}  // namespace korvel
