// The lenient maintenance statements: VACUUM, ANALYZE, REINDEX, [FORCE]
// CHECKPOINT, the table-maintenance statements (ANALYZE, OPTIMIZE, REPAIR, CHECK
// and CHECKSUM ... TABLE) with the histogram clauses of ANALYZE TABLE, and
// UPDATE EXTENSIONS. Each Statement takes its id before its payload.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "frontend/parser/utility/vacuum_forms.h"

namespace korvel {

// Parses maintenance statements whose targets and options are mostly optional, so the code peeks
// or tries to eat a token before committing to a clause. Simple statements read their keyword, an
// optional target and its details, then finish. parse_table_maintenance instead remembers the
// leading word, reads the shared table list, and uses the word again to choose the trailing
// options. parse_optional_column_list serves VACUUM, ANALYZE and UPDATE EXTENSIONS, and returns an
// empty OptList when there is no opening parenthesis.
Result<OptList<Ident>> parse_optional_column_list(Parser& p, ExpectedText close_phrase) {
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return OptList<Ident>();
  List<Ident> columns = TRY(comma_list(p, parse_identifier_item));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, close_phrase));
  return OptList<Ident>(columns);
}

namespace {

// UPDATE HISTOGRAM ON cols [WITH n BUCKETS] | DROP HISTOGRAM ON cols; none otherwise.
Result<std::optional<AnalyzeHistogram>> parse_analyze_histogram(Parser& p) {
  using R = std::optional<AnalyzeHistogram>;
  // Taken before either keyword is tried, so the clause's span includes UPDATE or DROP.
  Span start = TRY(p.current_span());
  bool update = TRY(p.eat_contextual_keyword(KW_UPDATE));
  // DROP is tried only when UPDATE was not eaten, so from here on a false `update` means DROP.
  if (!update && !TRY(p.eat_contextual_keyword(KW_DROP))) return R();
  TRY_VOID(p.expect_contextual_keyword("histogram"));
  TRY_VOID(p.expect_contextual_keyword(KW_ON));
  List<Ident> columns = TRY(comma_list(p, parse_identifier_item));
  // DROP returns before the bucket clause is looked for, so a WITH after its columns is left
  // unread.
  if (!update) return R(AnalyzeHistogram{AnalyzeHistogram::Drop{columns, p.finish_meta(start)}});
  std::optional<Literal> buckets;
  // WITH commits to both a count and BUCKETS. Without it, `buckets` stays empty, which keeps an
  // omitted count apart from a written one.
  if (TRY(p.eat_contextual_keyword(KW_WITH))) {
    buckets = TRY(expect_integer_literal(p, expect::BUCKET_COUNT_AFTER_WITH));
    TRY_VOID(p.expect_contextual_keyword("buckets"));
  }
  return R(AnalyzeHistogram{AnalyzeHistogram::Update{columns, buckets, p.finish_meta(start)}});
}

}  // namespace

// Returns how ANALYZE was spelled, or an empty optional if it was not given as an option. The flag
// settles the case where ANALYZE is directly followed by INTO: true takes it as the option, false
// leaves it unread so that the caller can treat it as a name.
Result<std::optional<VacuumOptionSyntax>> parse_vacuum_options(Parser& p, bool analyze_before_into) {
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    // The list needs at least one ANALYZE and may repeat it: `(ANALYZE, ANALYZE)` gives the same
    // result as `(ANALYZE)`, while `()` fails.
    TRY_VOID(p.expect_contextual_keyword(KW_ANALYZE));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) TRY_VOID(p.expect_contextual_keyword(KW_ANALYZE));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_VACUUM_OPTION_LIST));
    return VacuumOptionSyntax::Parenthesized;
  }
  // The second token is examined only when the first is ANALYZE and the flag is false. `ANALYZE t`
  // therefore gives Keyword, and `ANALYZE INTO` gives nothing.
  if (TRY(p.peek_is_contextual_keyword(KW_ANALYZE)) &&
      (analyze_before_into || !TRY(p.peek_nth_is_contextual_keyword(1, KW_INTO)))) {
    TRY(p.bump_peeked());
    return VacuumOptionSyntax::Keyword;
  }
  return std::optional<VacuumOptionSyntax>();
}

Result<Statement> parse_vacuum(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_VACUUM));
  VacuumStatement v{std::nullopt, std::nullopt, std::nullopt, std::nullopt, OptList<Ident>(), Meta{}};
  // With false, the ANALYZE in `VACUUM ANALYZE INTO 'f'` is not taken as an option and is offered
  // to the name branch below.
  v.analyze = TRY(parse_vacuum_options(p, false));
  bool into = false;
  if (TRY(p.peek_is_contextual_keyword(KW_INTO))) {
    // INTO opens the clause only when no ANALYZE option was read. After `VACUUM (ANALYZE)` the
    // word is left unconsumed.
    into = !v.analyze;
  } else if (TRY(p.peek_is_col_id())) {
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    v.columns = TRY(parse_optional_column_list(p, expect::CLOSE_COLUMN_LIST));
    // A name is known to be a schema only once the next token is seen. `VACUUM s INTO 'f'` sets
    // schema to s, but `VACUUM s` sets table. A dotted name, a column list or an ANALYZE option
    // also forces the table reading.
    if (!v.analyze && !v.columns && name.size() == 1 && TRY(p.peek_is_contextual_keyword(KW_INTO))) {
      v.schema = name.parts[0];
      into = true;
    } else {
      v.table = name;
    }
  }
  if (into) {
    // Both paths that set `into` have merely peeked at INTO, so it is consumed here before the
    // expression.
    TRY(p.bump_peeked());
    v.into = TRY(parse_unrestricted_expr(p));
  }
  return finish_statement_first<Statement::Vacuum>(p, start, v);
}

Result<Statement> parse_analyze(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_ANALYZE));
  AnalyzeStatement a{std::nullopt, OptList<Ident>(), Meta{}};
  // A bare ANALYZE is complete. The column list is looked for only after a target, so columns
  // cannot be present without one.
  if (TRY(p.peek_is_col_id())) {
    a.target = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    a.columns = TRY(parse_optional_column_list(p, expect::CLOSE_COLUMN_LIST));
  }
  return finish_statement_first<Statement::Analyze>(p, start, a);
}

Result<Statement> parse_reindex(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_REINDEX));
  std::optional<ObjectName> target;
  // Without a name the target stays empty and the statement is still valid.
  if (TRY(p.peek_is_col_id())) target = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  return finish_statement_first<Statement::Reindex>(p, start, ReindexStatement{target, Meta{}});
}

Result<Statement> parse_checkpoint(Parser& p) {
  Span start = TRY(p.current_span());
  // FORCE comes before the statement's main keyword, so it is tried first; if it is present,
  // CHECKPOINT must still follow.
  bool force = TRY(p.eat_contextual_keyword(KW_FORCE));
  TRY_VOID(p.expect_contextual_keyword(KW_CHECKPOINT));
  std::optional<Ident> database;
  if (TRY(p.peek_is_col_id())) database = TRY(parse_identifier_item(p));
  return finish_statement_first<Statement::Checkpoint>(p, start, CheckpointStatement{force, database, Meta{}});
}

Result<Statement> parse_table_maintenance(Parser& p) {
  using K = TableMaintenanceKind;
  Span start = TRY(p.current_span());
  // The trailing options come after the table list, so the leading word has to be kept until the
  // switch below.
  enum { Analyze, Optimize, Repair, Checksum, Check } word;
  if (TRY(p.eat_contextual_keyword(KW_ANALYZE))) {
    word = Analyze;
  } else if (TRY(p.eat_contextual_keyword(KW_OPTIMIZE))) {
    word = Optimize;
  } else if (TRY(p.eat_contextual_keyword("repair"))) {
    word = Repair;
  } else if (TRY(p.eat_contextual_keyword("checksum"))) {
    word = Checksum;
  } else {
    // The last alternative uses expect instead of eat, so a token that matches none of the five
    // words fails here.
    TRY_VOID(p.expect_contextual_keyword(KW_CHECK));
    word = Check;
  }
  std::optional<BinlogSuppression> binlog;
  // CHECKSUM and CHECK take no binlog word: in `CHECK LOCAL TABLE t`, LOCAL is still unread when
  // parse_table_keyword runs, and that call fails.
  if (word == Analyze || word == Optimize || word == Repair) binlog = TRY(parse_binlog_suppression(p));
  TableKeyword table_keyword = TRY(parse_table_keyword(p)) ? TableKeyword::Tables : TableKeyword::Table;
  List<ObjectName> tables = TRY(comma_list(p, parse_qualified_name_item));
  K kind;
  switch (word) {
    case Analyze: {
      // The tail is parsed before finish_meta, so the kind is closed only after its last clause.
      // The other cases with a tail keep the same order.
      std::optional<AnalyzeHistogram> histogram = TRY(parse_analyze_histogram(p));
      kind = K{K::Analyze{binlog, histogram, p.finish_meta(start)}};
      break;
    }
    case Optimize: kind = K{K::Optimize{binlog, p.finish_meta(start)}}; break;
    case Repair: {
      List<RepairOption> options = TRY(parse_repair_options(p));
      kind = K{K::Repair{binlog, options, p.finish_meta(start)}};
      break;
    }
    case Checksum: {
      std::optional<ChecksumOption> option = TRY(parse_checksum_option(p));
      kind = K{K::Checksum{option, p.finish_meta(start)}};
      break;
    }
    case Check: {
      List<CheckTableOption> options = TRY(parse_check_table_options(p));
      kind = K{K::Check{options, p.finish_meta(start)}};
      break;
    }
  }
  return finish_statement_first<Statement::TableMaintenance>(
      p, start, TableMaintenanceStatement{kind, table_keyword, tables, Meta{}});
}

Result<Statement> parse_update_extensions(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_UPDATE));
  TRY_VOID(p.expect_contextual_keyword("extensions"));
  OptList<Ident> names = TRY(parse_optional_column_list(p, expect::CLOSE_UPDATE_EXTENSIONS_LIST));
  // The payload holds a plain list, so an absent list becomes an empty one: `UPDATE EXTENSIONS`
  // gives no names, `UPDATE EXTENSIONS (a, b)` gives two.
  List<Ident> extensions = names ? *names : List<Ident>();
  return finish_statement_first<Statement::UpdateExtensions>(p, start, UpdateExtensionsStatement{extensions, Meta{}});
}

}  // namespace korvel
