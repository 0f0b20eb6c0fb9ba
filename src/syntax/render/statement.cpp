// The statement printers' entry points: the dispatch of a statement to the
// printer of its variant, the forms of the variants whose members are their
// own (TRUNCATE, SHUTDOWN, RESTART, DROP FUNCTION and its kin), and the
// statement-list loop shared by render_sql, render_document and transpile.
//
// The dispatch is a match over the statement variant, drawn from the rows of
// ast/statement_groups.h: a variant that boxes a payload goes to the
// printer its row names, one whose members are its own to its
// render_payload overload, so a new variant does not compile until it is
// either printed or refused by name.
#include "syntax/render/statement.h"
#include <cstring>

#include "syntax/render/capability.h"
#include "syntax/render/ddl_table_nodes.h"
#include "syntax/render/division.h"
#include "syntax/render/facts/engine.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/statement_meanings.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/routine_nodes.h"
#include "syntax/render/utility.h"
#include "syntax/render/utility_admin.h"
#include "syntax/render/utility_copy.h"
#include "syntax/render/utility_load.h"
#include "syntax/render/utility_maintenance.h"
#include "syntax/render/utility_prepared.h"
#include "syntax/render/utility_replication.h"
#include "syntax/render/utility_show.h"
#include "syntax/render/storage_nodes.h"
#include "syntax/render/target_forms.h"

namespace korvel {

// The variants whose members are their own.
bool render_payload(const Statement::Truncate& s, const RenderContext& ctx, RenderOut& out) {
  if (target_lacks(ctx, &TargetStatementFacts::lacks_truncate)) [[unlikely]]
    return refuse_statement("TRUNCATE", s.meta.span, ctx, out);
  if (s.behavior == DropBehavior::Cascade && target_lacks(ctx, &TargetStatementFacts::lacks_truncate_cascade)) [[unlikely]]
    return refuse_lacking("TRUNCATE ... CASCADE", s.meta.span, ctx, out);
  if (s.tables.size() > 1 && target_lacks(ctx, &TargetStatementFacts::truncates_one_table)) [[unlikely]]
    return refuse_lacking("TRUNCATE of several tables", s.meta.span, ctx, out);
  out.put(s.table_keyword || !ctx.keep_source_spelling() ? "TRUNCATE TABLE " : "TRUNCATE ");
  KORVEL_RENDER_TRY(render_qualified_name_list(s.tables, ctx, out));
  if (s.restart_identity) out.put(*s.restart_identity ? " RESTART IDENTITY" : " CONTINUE IDENTITY");
  return render_drop_behavior(s.behavior, out);
}
bool render_payload(const Statement::DropRoutine& s, const RenderContext& ctx, RenderOut& out) {
  // a target whose DROP FUNCTION takes no argument list (the signature's
  // statement form row) drops one function at a time, and no procedure
  if (ctx.for_other_dialect() && target_statement_facts(ctx.options.dialect).drop_routine_without_arguments) [[unlikely]] {
    if (s.kind != RoutineKind::Function) {
      const std::string words = "DROP " + std::string(routine_kind_keyword(s.kind));
      return refuse_lacking(words, s.meta.span, ctx, out);
    }
    if (s.routines.size() > 1) return refuse_drop_of_several(s.routines.size(), s.meta.span, ctx, out);
  }
  out.put("DROP ");
  out.put_words(routine_kind_keyword(s.kind));
  if (s.if_exists) out.put(" IF EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_comma_list(s.routines, ctx, out, render_routine_signature));
  return render_drop_behavior(s.behavior, out);
}
bool render_payload(const Statement::Shutdown&, const RenderContext&, RenderOut& out) { return out.put("SHUTDOWN"); }
bool render_payload(const Statement::Restart&, const RenderContext&, RenderOut& out) { return out.put("RESTART"); }

namespace {

// The variants that box one payload go to the printer their row names.
#define KORVEL_RENDER_BOXED_(Variant, Payload, key, printer)                             \
  bool render_payload(const Statement::Variant& s, const RenderContext& ctx, RenderOut& out) { \
    return printer(*s.key, ctx, out);                                                          \
  }
#define KORVEL_RENDER_ROW_S_(X, a, Variant, Payload, key, printer, position) \
  KORVEL_RENDER_BOXED_(Variant, Payload, key, printer)
#define KORVEL_RENDER_ROW_V_(X, a, Variant, position, ...) __VA_OPT__(KORVEL_RENDER_BOXED_(Variant, __VA_ARGS__))
#define KORVEL_RENDER_ROWS_(Rows) Rows(KORVEL_RENDER_ROW_S_, KORVEL_RENDER_ROW_V_, _, _)
KORVEL_STATEMENT_ROW_LISTS(KORVEL_RENDER_ROWS_)
#undef KORVEL_RENDER_ROWS_
#undef KORVEL_RENDER_ROW_V_
#undef KORVEL_RENDER_ROW_S_
#undef KORVEL_RENDER_BOXED_

}  // namespace

bool render_statements(List<Statement> statements, std::string_view before, std::string_view after,
                       const RenderContext& ctx, RenderOut& out) {
  for (const Statement& s : statements) {
    out.put_words(before);
    KORVEL_RENDER_TRY(render_statement(s, ctx, out));
    out.put_words(after);
  }
  return true;
}

const Query* query_of(const Statement& statement) {
  const auto* query = std::get_if<Statement::Query>(&statement.v);
  return query == nullptr ? nullptr : &*query->query;
}

bool render_statement(const Statement& statement, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(out.deeper());
  return match(
      statement.v, [&](const auto& payload) { return render_payload(payload, ctx, out); },
      [](const NoExtensionVariant&) -> bool {
        internal_fault("a statement of the variant without values was rendered");
      });
}

StatementListRenderer::StatementListRenderer(Dialect target, RenderMode mode, std::optional<Dialect> source,
                                             bool requote_names)
    : options_(make_render_options(target, mode, true)) {
  if (source && *source != target) set_render_source(options_, *source, requote_names);
}

// Two names the target reads as one are kept apart in the source by their
// quotes alone: without a quote character in the source no two of its names
// are, and the statements record none of their names (each would cost a
// key). A document's escaped source is taken to hold one.
bool StatementListRenderer::may_keep_names_apart(SourceText source) {
  if (quotes_in_source_) return true;
  const std::string_view text = source.escaped() ? std::string_view() : source.plain();
  if (source.escaped()) {
    quotes_in_source_ = true;
  } else if (scanned_for_quotes_ < text.size()) {
    const std::string_view fresh = text.substr(scanned_for_quotes_);
    // (the quote characters the source's grammar reads as a name's alone:
    // a name in another is none of its names, which keeps_names_apart
    // leaves)
    for (const QuotePair& q : features_of(*options_.source).identifier_quotes()) {
      const uint32_t open = q.open == NO_OPEN_QUOTE ? q.close : q.open;
      if ((open == '"' || open == '`' || open == '[') && std::memchr(fresh.data(), int(open), fresh.size()) != nullptr)
        quotes_in_source_ = true;
    }
    scanned_for_quotes_ = text.size();
  }
  // (the source's quotes and fold, taken once a list that has names to keep)
  if (quotes_in_source_) case_apart_.prepare(*options_.source);
  return quotes_in_source_;
}

std::optional<RenderFailure> StatementListRenderer::add(const Statement& statement,
                                                        SymbolTexts symbols,
                                                        SourceText source, RenderOut& out) {
  if (!first_) out.put("; ");
  first_ = false;
  if (std::optional<RenderFailure> refusal =
          check_target_capabilities(options_.features, target_capabilities(options_.dialect), statement))
    return refusal;
  const SymbolResolver resolver(symbols);
  RenderContext ctx{resolver, source, options_, false};
  if (options_.keep_names_apart && (quotes_in_source_ || may_keep_names_apart(source))) [[unlikely]] {
    case_apart_.clear();
    ctx.case_apart_names = &case_apart_;
  }
  const VisiblyIntegerScope integers;  // the divisions' operands of this statement
  if (!render_statement(statement, ctx, out)) {
    std::optional<RenderFailure> failure = out.take_failure();
    return failure ? std::move(*failure) : render_formatter_failed();
  }
  return std::nullopt;
}

std::optional<RenderFailure> render_statement_list(const StatementListInput& input, Dialect target, RenderMode mode,
                                                   RenderOut& out, bool requote_names) {
  StatementListRenderer renderer(target, mode, input.dialect, requote_names);
  for (const Statement& statement : input.statements) {
    if (std::optional<RenderFailure> failure = renderer.add(statement, input.symbols, input.source, out))
      return failure;
  }
  return std::nullopt;
}

std::expected<std::string, RenderFailure> render_statement_list(const StatementListInput& input, Dialect target,
                                                                 RenderMode mode) {
  RenderOut out(render_estimate(input), nullptr);
  if (std::optional<RenderFailure> failure = render_statement_list(input, target, mode, out))
    return std::unexpected(std::move(*failure));
  return out.take_text();
}

}  // namespace korvel
