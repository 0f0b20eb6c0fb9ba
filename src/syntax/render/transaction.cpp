// Transaction control, the transaction modes and the XA statements.
// BEGIN versus START TRANSACTION and XA START versus XA BEGIN are kept in
// every mode; the noise words WORK / TRANSACTION and the short forms of
// ROLLBACK TO and RELEASE are kept only on the source-preserving path.
#include "syntax/render/nodes.h"

namespace korvel {

namespace {

std::string_view isolation_level_text(IsolationLevel level) {
  switch (level) {
    case IsolationLevel::ReadUncommitted: return "READ UNCOMMITTED";
    case IsolationLevel::ReadCommitted: return "READ COMMITTED";
    case IsolationLevel::RepeatableRead: return "REPEATABLE READ";
    case IsolationLevel::Serializable: return "SERIALIZABLE";
  }
  return "";
}

bool render_transaction_mode(const TransactionMode& mode, RenderOut& out) {
  if (const auto* m = std::get_if<TransactionMode::IsolationLevel>(&mode.v)) {
    out.put("ISOLATION LEVEL ");
    return out.put(isolation_level_text(m->level));
  }
  if (const auto* m = std::get_if<TransactionMode::AccessMode>(&mode.v)) {
    return out.put(m->access == TransactionAccessMode::ReadOnly ? "READ ONLY" : "READ WRITE");
  }
  return out.put(std::get<TransactionMode::Deferrable>(mode.v).deferrable ? "DEFERRABLE" : "NOT DEFERRABLE");
}

std::string_view behavior_text(TransactionBehavior behavior) {
  switch (behavior) {
    case TransactionBehavior::Deferred: return " DEFERRED";
    case TransactionBehavior::Immediate: return " IMMEDIATE";
    case TransactionBehavior::Exclusive: return " EXCLUSIVE";
  }
  return "";
}

bool render_xid(const Xid& xid, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_literal(xid.gtrid, ctx, out));
  for (const std::optional<Literal>* part : {&xid.bqual, &xid.format_id}) {
    if (!*part) continue;
    out.put(", ");
    KORVEL_RENDER_TRY(render_literal(**part, ctx, out));
  }
  return true;
}

}  // namespace

bool render_transaction_modes(List<TransactionMode> modes, RenderOut& out) {
  for (uint32_t i = 0; i < modes.size(); ++i) {
    out.put(i == 0 ? " " : ", ");
    render_transaction_mode(modes[i], out);
  }
  return true;
}

bool render_transaction_keyword(const std::optional<TransactionKeyword>& keyword, RenderOut& out) {
  if (!keyword) return true;
  return out.put(*keyword == TransactionKeyword::Transaction ? " TRANSACTION" : " WORK");
}

bool render_transaction(const TransactionStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  const bool source = ctx.keep_source_spelling();
  if (const auto* s = std::get_if<TransactionStatement::Begin>(&stmt.v)) {
    out.put(s->syntax == BeginSpelling::Start ? "START TRANSACTION" : "BEGIN");
    if (s->mode) out.put(behavior_text(*s->mode));
    if (s->syntax == BeginSpelling::Begin && source) render_transaction_keyword(s->block, out);
    return render_transaction_modes(s->modes, out);
  }
  if (const auto* s = std::get_if<TransactionStatement::Commit>(&stmt.v)) {
    out.put("COMMIT");
    return !source || render_transaction_keyword(s->block, out);
  }
  if (const auto* s = std::get_if<TransactionStatement::Rollback>(&stmt.v)) {
    out.put("ROLLBACK");
    if (source) render_transaction_keyword(s->block, out);
    if (!s->to_savepoint) return true;
    out.put(s->savepoint_keyword || !source ? " TO SAVEPOINT " : " TO ");
    return render_ident(*s->to_savepoint, ctx, out);
  }
  if (const auto* s = std::get_if<TransactionStatement::Savepoint>(&stmt.v)) {
    out.put("SAVEPOINT ");
    return render_ident(s->name, ctx, out);
  }
  if (const auto* s = std::get_if<TransactionStatement::Release>(&stmt.v)) {
    out.put(s->savepoint_keyword || !source ? "RELEASE SAVEPOINT " : "RELEASE ");
    return render_ident(s->savepoint, ctx, out);
  }
  out.put("SET TRANSACTION");
  return render_transaction_modes(std::get<TransactionStatement::SetCharacteristics>(stmt.v).modes, out);
}

bool render_xa(const XaStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  if (const auto* s = std::get_if<XaStatement::Start>(&stmt.v)) {
    out.put(s->keyword == XaStartSpelling::Start ? "XA START " : "XA BEGIN ");
    KORVEL_RENDER_TRY(render_xid(s->xid, ctx, out));
    if (s->association) out.put(*s->association == XaStartOption::Join ? " JOIN" : " RESUME");
    return true;
  }
  if (const auto* s = std::get_if<XaStatement::End>(&stmt.v)) {
    out.put("XA END ");
    KORVEL_RENDER_TRY(render_xid(s->xid, ctx, out));
    if (s->suspend) out.put(*s->suspend == XaEndOption::Suspend ? " SUSPEND" : " SUSPEND FOR MIGRATE");
    return true;
  }
  if (const auto* s = std::get_if<XaStatement::Prepare>(&stmt.v)) {
    out.put("XA PREPARE ");
    return render_xid(s->xid, ctx, out);
  }
  if (const auto* s = std::get_if<XaStatement::Commit>(&stmt.v)) {
    out.put("XA COMMIT ");
    KORVEL_RENDER_TRY(render_xid(s->xid, ctx, out));
    if (s->one_phase) out.put(" ONE PHASE");
    return true;
  }
  if (const auto* s = std::get_if<XaStatement::Rollback>(&stmt.v)) {
    out.put("XA ROLLBACK ");
    return render_xid(s->xid, ctx, out);
  }
  out.put("XA RECOVER");
  if (std::get<XaStatement::Recover>(stmt.v).convert_xid) out.put(" CONVERT XID");
  return true;
}

}  // namespace korvel
