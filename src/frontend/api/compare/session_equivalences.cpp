// The comparison's parts of the statement form rows of the session and
// transaction statements a target writes in other words
// (syntax/render/facts/meanings.h): SET NAMES of a string, BEGIN at the
// target's one isolation level.
#include <string>
#include <string_view>
#include <variant>

#include "frontend/api/compare/comparer.h"
#include "syntax/ast/session.h"
#include "syntax/ast/transaction.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/string_spelling.h"

namespace korvel::tree_compare {

// SET NAMES latin1 and the target's SET NAMES 'latin1': the name and the
// string the target reads as it, the collation alike
std::optional<bool> StatementMeaningComparison::SetNamesAsString(const SessionStatement& a, const SessionStatement& b,
                                                                 Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect || *c.a_.dialect == *c.b_.dialect ||
      !target_statement_facts(*c.b_.dialect).set_names_takes_string)
    return std::nullopt;
  const auto* na = std::get_if<SessionStatement::SetNames>(&a.v);
  const auto* nb = std::get_if<SessionStatement::SetNames>(&b.v);
  const auto* ca = na != nullptr ? std::get_if<SetNamesValue::Charset>(&na->value.v) : nullptr;
  const auto* cb = nb != nullptr ? std::get_if<SetNamesValue::Charset>(&nb->value.v) : nullptr;
  const auto* name = ca != nullptr ? std::get_if<SetParameterValue::Name>(&ca->charset.v) : nullptr;
  const auto* string = cb != nullptr ? std::get_if<SetParameterValue::Literal>(&cb->charset.v) : nullptr;
  if (name == nullptr || string == nullptr) return std::nullopt;
  std::string written;
  write_string_literal(StringReading{.value = std::string(c.a_.resolver.lookup(name->name.sym).value_or(""))},
                       engine_string_literals(*c.b_.dialect), written);
  if (slice(c.b_.source, string->literal.meta.span) != written)
    return c.differs(na->meta.span, nb->meta.span, "SessionStatement");
  return c.same(ca->collation, cb->collation);
}

// BEGIN ISOLATION LEVEL READ COMMITTED, READ WRITE and the target's BEGIN,
// which runs every transaction at one level (syntax/render/transaction.cpp):
// the modes the target keeps, in order, and the behavior
std::optional<bool> StatementMeaningComparison::BeginAtOneIsolation(const TransactionStatement& a,
                                                                    const TransactionStatement& b, Comparer& c) {
  if (!c.a_.dialect || !c.b_.dialect || *c.a_.dialect == *c.b_.dialect) return std::nullopt;
  const TargetStatementFacts& facts = target_statement_facts(*c.b_.dialect);
  const auto* ba = std::get_if<TransactionStatement::Begin>(&a.v);
  const auto* bb = std::get_if<TransactionStatement::Begin>(&b.v);
  if (facts.one_isolation_level == OneIsolationLevel::None || ba == nullptr || bb == nullptr || ba->modes.empty())
    return std::nullopt;
  // the modes written: the access mode, where the target has read-only
  // transactions or the source's is READ ONLY (which the printer refuses)
  const TransactionMode* kept = bb->modes.begin();
  for (const TransactionMode& mode : ba->modes) {
    const auto* access = std::get_if<TransactionMode::AccessMode>(&mode.v);
    if (access == nullptr || (facts.lacks_read_only_transactions && access->access == TransactionAccessMode::ReadWrite))
      continue;
    if (kept == bb->modes.end() || !c.same(mode, *kept)) return c.differs(ba->meta.span, bb->meta.span, "TransactionStatement");
    ++kept;
  }
  if (kept != bb->modes.end() || ba->mode != bb->mode) return c.differs(ba->meta.span, bb->meta.span, "TransactionStatement");
  return true;
}

}  // namespace korvel::tree_compare
