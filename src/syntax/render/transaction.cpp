// Transaction control, the transaction modes and the XA statements.
// BEGIN versus START TRANSACTION and XA START versus XA BEGIN are kept in
// every mode (START TRANSACTION is BEGIN TRANSACTION for a target whose
// engine reads no START); the noise words WORK / TRANSACTION and the short forms of
// ROLLBACK TO and RELEASE are kept only on the source-preserving path.
#include "syntax/ast/transaction.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/refusals.h"
#include "syntax/render/statement_meanings.h"

#include <string>

namespace korvel {

namespace {

// Gives the bare level words with no space at either end, because they serve two texts: the SQL
// after "ISOLATION LEVEL " and the refusal message in BeginAtOneIsolation, which appends "
// isolation level". A change of wording here shows in both.
std::string_view isolation_level_text(IsolationLevel level) {
  switch (level) {
    case IsolationLevel::ReadUncommitted: return "READ UNCOMMITTED";
    case IsolationLevel::ReadCommitted: return "READ COMMITTED";
    case IsolationLevel::RepeatableRead: return "REPEATABLE READ";
    case IsolationLevel::Serializable: return "SERIALIZABLE";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

// Writes one mode and no separator. The callers put the space or comma first, since only they know
// whether an earlier mode was written.
bool render_transaction_mode(const TransactionMode& mode, RenderOut& out) {
  return match(
      mode.v,
      [&](const TransactionMode::IsolationLevel& m) {
        out.put("ISOLATION LEVEL ");
        return out.put_words(isolation_level_text(m.level));
      },
      [&](const TransactionMode::AccessMode& m) {
        return out.put(m.access == TransactionAccessMode::ReadOnly ? "READ ONLY" : "READ WRITE");
      },
      [&](const TransactionMode::Deferrable& m) {
        return out.put(m.deferrable ? "DEFERRABLE" : "NOT DEFERRABLE");
      });
}

// The leading space belongs to the text: the callers append it directly after BEGIN or START
// TRANSACTION and write nothing between.
std::string_view behavior_text(TransactionBehavior behavior) {
  switch (behavior) {
    case TransactionBehavior::Deferred: return " DEFERRED";
    case TransactionBehavior::Immediate: return " IMMEDIATE";
    case TransactionBehavior::Exclusive: return " EXCLUSIVE";
  }
  return "";
}

// Writes gtrid, then bqual and format_id where present, as in 'g', 'b', 1. An absent part leaves
// no placeholder, so format_id stands third only when bqual is there too.
bool render_xid(const Xid& xid, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_literal(xid.gtrid, ctx, out));
  // The loop runs over pointers so that no literal is copied: *part is the optional, **part the
  // literal in it.
  for (const std::optional<Literal>* part : {&xid.bqual, &xid.format_id}) {
    if (!*part) continue;
    out.put(", ");
    KORVEL_RENDER_TRY(render_literal(**part, ctx, out));
  }
  return true;
}

}  // namespace

// Writes the list with its own leading space, for instance " ISOLATION LEVEL SERIALIZABLE, READ
// ONLY". An empty list writes nothing, so the statement before it ends without a trailing blank.
bool render_transaction_modes(List<TransactionMode> modes, RenderOut& out) {
  for (uint32_t i = 0; i < modes.size(); ++i) {
    out.put(i == 0 ? " " : ", ");
    render_transaction_mode(modes[i], out);
  }
  return true;
}

// An absent keyword counts as success and writes nothing. Whether the keyword may be written at
// all is the caller's decision, made from keep_source_spelling().
bool render_transaction_keyword(const std::optional<TransactionKeyword>& keyword, RenderOut& out) {
  if (!keyword) return true;
  return out.put(*keyword == TransactionKeyword::Transaction ? " TRANSACTION" : " WORK");
}

// (the dispatch, render_transaction, asks the rows of a transaction first)
bool StatementNodeWords::render_transaction(const TransactionStatement& stmt, const RenderContext& ctx,
                                            RenderOut& out) {
  const bool source = ctx.keep_source_spelling();
  return match(
      stmt.v,
      [&](const TransactionStatement::Begin& s) {
        // A BEGIN in the source never takes this branch, and neither does output for the source's
        // own dialect. BeginAtOneIsolation makes the same choice of spelling for the statements it
        // prints, so the two must agree.
        if (s.syntax == BeginSpelling::Start && ctx.for_other_dialect() &&
            !target_statement_facts(ctx.options.dialect).reads_start_transaction) [[unlikely]] {
          out.put("BEGIN TRANSACTION");  // the target's one spelling
        } else {
          out.put(s.syntax == BeginSpelling::Start ? "START TRANSACTION" : "BEGIN");
        }
        if (s.mode) out.put_words(behavior_text(*s.mode));
        // Only BEGIN takes the keyword, as START TRANSACTION already holds the word. It comes
        // after the behavior and before the modes, which gives BEGIN IMMEDIATE TRANSACTION.
        if (s.syntax == BeginSpelling::Begin && source) render_transaction_keyword(s.block, out);
        return render_transaction_modes(s.modes, out);
      },
      [&](const TransactionStatement::Commit& s) {
        out.put("COMMIT");
        return !source || render_transaction_keyword(s.block, out);
      },
      [&](const TransactionStatement::Rollback& s) {
        out.put("ROLLBACK");
        if (source) render_transaction_keyword(s.block, out);
        // A plain ROLLBACK is finished here, ahead of the savepoint check, so a target without
        // savepoints still accepts it.
        if (!s.to_savepoint) return true;
        if (target_lacks(ctx, &TargetStatementFacts::lacks_savepoints)) [[unlikely]]
          return refuse_statement("ROLLBACK TO SAVEPOINT", s.meta.span, ctx, out);
        // The short form needs both a source without the word and kept spelling. Otherwise
        // ROLLBACK TO a becomes ROLLBACK TO SAVEPOINT a.
        out.put(s.savepoint_keyword || !source ? " TO SAVEPOINT " : " TO ");
        return render_ident(*s.to_savepoint, ctx, out);
      },
      [&](const TransactionStatement::Savepoint& s) {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_savepoints)) [[unlikely]]
          return refuse_statement("SAVEPOINT", s.meta.span, ctx, out);
        out.put("SAVEPOINT ");
        return render_ident(s.name, ctx, out);
      },
      [&](const TransactionStatement::Release& s) {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_savepoints)) [[unlikely]]
          return refuse_statement("RELEASE SAVEPOINT", s.meta.span, ctx, out);
        out.put(s.savepoint_keyword || !source ? "RELEASE SAVEPOINT " : "RELEASE ");
        return render_ident(s.savepoint, ctx, out);
      },
      [&](const TransactionStatement::SetCharacteristics& s) {
        if (target_lacks(ctx, &TargetStatementFacts::lacks_set_transaction)) [[unlikely]]
          return refuse_statement("SET TRANSACTION", s.meta.span, ctx, out);
        out.put("SET TRANSACTION");
        return render_transaction_modes(s.modes, out);
      });
}

// No form is chosen by target here: ctx is only handed on to the literals of the xid. Options such
// as JOIN or ONE PHASE follow the xid, so they are written after render_xid.
bool render_xa(const XaStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  return match(
      stmt.v,
      [&](const XaStatement::Start& s) {
        out.put(s.keyword == XaStartSpelling::Start ? "XA START " : "XA BEGIN ");
        KORVEL_RENDER_TRY(render_xid(s.xid, ctx, out));
        if (s.association) out.put(*s.association == XaStartOption::Join ? " JOIN" : " RESUME");
        return true;
      },
      [&](const XaStatement::End& s) {
        out.put("XA END ");
        KORVEL_RENDER_TRY(render_xid(s.xid, ctx, out));
        // A set option other than Suspend is the migrate form, whose text repeats SUSPEND. An
        // unset one writes nothing.
        if (s.suspend) out.put(*s.suspend == XaEndOption::Suspend ? " SUSPEND" : " SUSPEND FOR MIGRATE");
        return true;
      },
      [&](const XaStatement::Prepare& s) {
        out.put("XA PREPARE ");
        return render_xid(s.xid, ctx, out);
      },
      [&](const XaStatement::Commit& s) {
        out.put("XA COMMIT ");
        KORVEL_RENDER_TRY(render_xid(s.xid, ctx, out));
        if (s.one_phase) out.put(" ONE PHASE");
        return true;
      },
      [&](const XaStatement::Rollback& s) {
        out.put("XA ROLLBACK ");
        return render_xid(s.xid, ctx, out);
      },
      [&](const XaStatement::Recover& s) {
        out.put("XA RECOVER");
        if (s.convert_xid) out.put(" CONVERT XID");
        return true;
      });
}

// ---- the printer's part of the statement form row (facts/meanings.h) ----

// BEGIN with modes for a target that runs every transaction at one
// isolation level (facts/statement_facts.h)
bool StatementMeaningWhen::BeginAtOneIsolation(const TransactionStatement& n, const RenderContext& ctx) {
  // The null test has to come first, as the later conditions read through begin. A BEGIN without
  // modes is turned down because it has nothing to leave out or refuse, and render_transaction
  // prints it.
  const auto* begin = std::get_if<TransactionStatement::Begin>(&n.v);
  return begin != nullptr && !begin->modes.empty() && ctx.for_other_dialect() &&
         target_statement_facts(ctx.options.dialect).one_isolation_level != OneIsolationLevel::None;
}
// A level at or below the target's, READ WRITE where it has no read-only
// transactions, and DEFERRABLE are left out; a stricter level, or READ ONLY
// where it has none, is refused.
bool StatementMeaningPrinter::BeginAtOneIsolation(const TransactionStatement& n, const RenderContext& ctx,
                                                  RenderOut& out) {
  // std::get throws if the statement is not a Begin, so this printer depends on the condition of
  // the same name having held.
  const TransactionStatement::Begin& begin = std::get<TransactionStatement::Begin>(n.v);
  const TargetStatementFacts& facts = target_statement_facts(ctx.options.dialect);
  // Every value but Serializable is taken as repeatable read. None is excluded by the condition,
  // but a further enumerator would need its own case here.
  const IsolationLevel one = facts.one_isolation_level == OneIsolationLevel::Serializable
                                 ? IsolationLevel::Serializable
                                 : IsolationLevel::RepeatableRead;
  const bool start = begin.syntax == BeginSpelling::Start && facts.reads_start_transaction;
  out.put(start ? "START TRANSACTION" : begin.syntax == BeginSpelling::Start ? "BEGIN TRANSACTION" : "BEGIN");
  if (begin.mode) out.put_words(behavior_text(*begin.mode));
  // A flag rather than the index picks the separator, since modes can be skipped. With the index,
  // leaving out the first of two modes would give "BEGIN, READ ONLY".
  bool first = true;
  for (const TransactionMode& mode : begin.modes) {
    // The span is that of the single mode, so a refusal points at it and not at the whole
    // statement. Each alternative of the variant must have a meta for this to compile.
    const Span span = std::visit([](const auto& m) { return m.meta.span; }, mode.v);
    if (const auto* level = std::get_if<TransactionMode::IsolationLevel>(&mode.v)) {
      // The comparison relies on IsolationLevel being declared from weakest to strictest. For a
      // repeatable read target, READ COMMITTED is skipped and SERIALIZABLE refused.
      if (level->level <= one) continue;
      return refuse_lacking(std::string(isolation_level_text(level->level)) + " isolation level", span, ctx, out);
    }
    if (const auto* access = std::get_if<TransactionMode::AccessMode>(&mode.v)) {
      if (facts.lacks_read_only_transactions) {
        if (access->access == TransactionAccessMode::ReadWrite) continue;
        return refuse_lacking("read-only transactions", span, ctx, out);
      }
    } else {
      continue;  // [NOT] DEFERRABLE
    }
    // Only access modes get this far: a level has been skipped or refused, and a deferrable mode
    // skipped.
    out.put(first ? " " : ", ");
    first = false;
    write_substituted_operand(mode, out, [&] {
      render_transaction_mode(mode, out);
      return true;
    });
  }
  // If every mode was left out, the bare opening stands: BEGIN ISOLATION LEVEL READ COMMITTED ends
  // as BEGIN.
  return true;
}

}  // namespace korvel
