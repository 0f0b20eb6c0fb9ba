// Pieces of the table-maintenance statements (ANALYZE, OPTIMIZE, REPAIR,
// CHECK, CHECKSUM ... TABLE), and UNLOCK TABLES / UNLOCK INSTANCE.
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

// Supplies the small clauses that table-maintenance statements share, plus the two UNLOCK
// statements. The clause parsers consume tokens at the current position and leave the first word
// they do not recognise for the caller, so the caller decides the order of clauses. An absent
// optional clause is a successful empty result, not an error. The TABLE or TABLES choice is
// returned as a bool, true for the plural.
Result<bool> parse_table_keyword(Parser& p) {
  if (TRY(p.eat_contextual_keyword(KW_TABLES))) return true;
  TRY_VOID(p.expect_contextual_keyword(KW_TABLE));
  return false;
}

// Either word yields a value naming its spelling, so LOCAL and NO_WRITE_TO_BINLOG stay distinct in
// the tree. An empty optional means that no token was consumed.
Result<std::optional<BinlogSuppression>> parse_binlog_suppression(Parser& p) {
  using R = std::optional<BinlogSuppression>;
  if (TRY(p.eat_contextual_keyword(KW_NO_WRITE_TO_BINLOG))) return R(BinlogSuppression::NoWriteToBinlog);
  if (TRY(p.eat_contextual_keyword(KW_LOCAL))) return R(BinlogSuppression::Local);
  return R();
}

// Options may come in any order and may repeat, since the loop pushes whatever it meets: `QUICK
// FOR UPGRADE QUICK` gives three entries in source order. No options at all gives an empty list.
Result<List<CheckTableOption>> parse_check_table_options(Parser& p) {
  ListBuilder<CheckTableOption, 4> options(p.arena());
  for (;;) {
    if (TRY(p.eat_contextual_keyword(KW_FOR))) {
      // Once FOR is eaten there is no way back, so any word other than UPGRADE is an error.
      TRY_VOID(p.expect_contextual_keyword("upgrade"));
      options.push(CheckTableOption::ForUpgrade);
    } else if (TRY(p.eat_contextual_keyword("quick"))) {
      options.push(CheckTableOption::Quick);
    } else if (TRY(p.eat_contextual_keyword("fast"))) {
      options.push(CheckTableOption::Fast);
    } else if (TRY(p.eat_contextual_keyword("medium"))) {
      options.push(CheckTableOption::Medium);
    } else if (TRY(p.eat_contextual_keyword("extended"))) {
      options.push(CheckTableOption::Extended);
    } else if (TRY(p.eat_contextual_keyword("changed"))) {
      options.push(CheckTableOption::Changed);
    } else {
      return options.finish();
    }
  }
}

// Works like parse_check_table_options, with its own set of words: source order and repeats are
// kept, and the first other token ends the list.
Result<List<RepairOption>> parse_repair_options(Parser& p) {
  ListBuilder<RepairOption, 4> options(p.arena());
  for (;;) {
    if (TRY(p.eat_contextual_keyword("quick"))) {
      options.push(RepairOption::Quick);
    } else if (TRY(p.eat_contextual_keyword("extended"))) {
      options.push(RepairOption::Extended);
    } else if (TRY(p.eat_contextual_keyword("use_frm"))) {
      options.push(RepairOption::UseFrm);
    } else {
      return options.finish();
    }
  }
}

// Reads at most one word. In `QUICK EXTENDED` it returns Quick and leaves EXTENDED unread.
Result<std::optional<ChecksumOption>> parse_checksum_option(Parser& p) {
  using R = std::optional<ChecksumOption>;
  if (TRY(p.eat_contextual_keyword("quick"))) return R(ChecksumOption::Quick);
  if (TRY(p.eat_contextual_keyword("extended"))) return R(ChecksumOption::Extended);
  return R();
}

Result<Statement> parse_unlock_tables(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_UNLOCK));
  bool plural = TRY(parse_table_keyword(p));
  return finish_statement_first<Statement::UnlockTables>(p, start, UnlockTablesStatement{plural, Meta{}});
}

Result<Statement> parse_unlock_instance(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_UNLOCK));
  TRY_VOID(p.expect_contextual_keyword(KW_INSTANCE));
  // The false marks the unlock direction of the payload shared with parse_lock_instance.
  return finish_statement_first<Statement::InstanceLock>(p, start, InstanceLockStatement{false, Meta{}});
}

}  // namespace korvel
