// The table-maintenance statements, VACUUM, ANALYZE, REINDEX, CHECKPOINT,
// LOAD, UPDATE EXTENSIONS, the key-cache statements, and LOCK and UNLOCK
// TABLES.
#include "syntax/ast/utility_maintenance.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility_maintenance.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

// Writes table-maintenance, key-cache, lock and extension statements back as SQL text, appending
// to one RenderOut strictly in reading order. Optional pieces that follow the verb bring their own
// leading space, so an absent one leaves no gap and callers need no test around it. The statements
// sharing a verb-plus-tables shape go through render_table_maintenance, which asks the kind
// variant three times: for the verb, for the binlog word before TABLE, and for the tail after the
// names. CACHE INDEX and LOAD INDEX share the printers of key lists and partition selections.
bool render_binlog_suppression(const std::optional<BinlogSuppression>& suppression, RenderOut& out) {
  if (!suppression) return true;
  return out.put(*suppression == BinlogSuppression::NoWriteToBinlog ? " NO_WRITE_TO_BINLOG" : " LOCAL");
}

// The surrounding spaces are the caller's: unlike the binlog word, this keyword is never absent.
bool render_table_keyword(TableKeyword keyword, RenderOut& out) {
  return out.put(keyword == TableKeyword::Table ? "TABLE" : "TABLES");
}

namespace {

// Starts without a space, which render_maintenance_tail supplies. An update with no bucket count
// stops after the columns; with one it reads, for column a and count 16, UPDATE HISTOGRAM ON a
// WITH 16 BUCKETS.
bool render_histogram(const AnalyzeHistogram& histogram, const RenderContext& ctx, RenderOut& out) {
  return match(
      histogram.v,
      [&](const AnalyzeHistogram::Update& update) {
        out.put("UPDATE HISTOGRAM ON ");
        KORVEL_RENDER_TRY(render_ident_list(update.columns, ctx, out));
        if (!update.buckets) return true;
        out.put(" WITH ");
        KORVEL_RENDER_TRY(render_literal(*update.buckets, ctx, out));
        return out.put(" BUCKETS");
      },
      [&](const AnalyzeHistogram::Drop& drop) {
        out.put("DROP HISTOGRAM ON ");
        return render_ident_list(drop.columns, ctx, out);
      });
}

// The words after the table list, by verb.
bool render_maintenance_tail(const TableMaintenanceKind& kind, const RenderContext& ctx, RenderOut& out) {
  // Matches the same variant whose index chose the verb, so the tail cannot belong to a different
  // verb. OPTIMIZE has no tail and writes nothing.
  return match(
      kind.v,
      [&](const TableMaintenanceKind::Analyze& analyze) {
        if (!analyze.histogram) return true;
        out.put(' ');
        return render_histogram(*analyze.histogram, ctx, out);
      },
      [&](const TableMaintenanceKind::Check& check) {
        // Indexed by the numeric value of CheckTableOption, so the words must stay in the order of
        // its enumerators: value 0 writes FOR UPGRADE, value 1 writes QUICK. Options go out in
        // list order with no comma, each word carrying the space before it, and a repeated option
        // is written again.
        static constexpr std::string_view WORDS[] = {" FOR UPGRADE", " QUICK", " FAST", " MEDIUM", " EXTENDED",
                                                     " CHANGED"};
        for (CheckTableOption option : check.options) out.put_words(WORDS[static_cast<size_t>(option)]);
        return true;
      },
      [&](const TableMaintenanceKind::Checksum& checksum) {
        // The choice is two-way: a present option other than Quick is written as EXTENDED.
        if (checksum.option) out.put(*checksum.option == ChecksumOption::Quick ? " QUICK" : " EXTENDED");
        return true;
      },
      [](const TableMaintenanceKind::Optimize&) { return true; },
      [&](const TableMaintenanceKind::Repair& repair) {
        // The same rule holds for RepairOption: value 2 writes USE_FRM, and the values 0 and 1 in
        // a row give REPAIR TABLE t QUICK EXTENDED.
        static constexpr std::string_view WORDS[] = {" QUICK", " EXTENDED", " USE_FRM"};
        for (RepairOption option : repair.options) out.put_words(WORDS[static_cast<size_t>(option)]);
        return true;
      });
}

// Only an absent list writes nothing. A present one is not tested for being empty, so its keyword
// and opening parenthesis go out whatever it holds.
bool render_index_list(const std::optional<CacheIndexKeyList>& keys, const RenderContext& ctx, RenderOut& out) {
  if (!keys) return true;
  out.put(keys->keyword == IndexKeyword::Index ? " INDEX (" : " KEY (");
  KORVEL_RENDER_TRY(render_ident_list(keys->keys, ctx, out));
  return out.put(')');
}

// ALL is an alternative of its own and goes out as a bare keyword. A partition whose name happens
// to be all arrives under Names instead and takes the identifier printer, which keeps the two
// apart in the tree.
bool render_partition_selection(const PartitionSelection& selection, const RenderContext& ctx, RenderOut& out) {
  return match(
      selection.v, [&](const PartitionSelection::All&) { return out.put(" PARTITION (ALL)"); },
      [&](const PartitionSelection::Names& names) {
        out.put(" PARTITION (");
        KORVEL_RENDER_TRY(render_ident_list(names.names, ctx, out));
        return out.put(')');
      });
}

}  // namespace

// Two shapes come before IN: a list of tables, each followed by its own keys, or a single table
// with a partition selection ahead of its keys. The second can read CACHE INDEX t PARTITION (ALL)
// KEY (k) IN DEFAULT.
bool render_cache_index(const CacheIndexStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CACHE INDEX ");
  KORVEL_RENDER_TRY(match(
      s.targets.v,
      [&](const CacheIndexTargets::Tables& tables) {
        return render_comma_list(tables.tables, ctx, out, [&](const auto& table) {
          KORVEL_RENDER_TRY(render_qualified_name(table.table, ctx, out));
          return render_index_list(table.keys, ctx, out);
        });
      },
      [&](const CacheIndexTargets::Partition& partition) {
        KORVEL_RENDER_TRY(render_qualified_name(partition.table, ctx, out));
        KORVEL_RENDER_TRY(render_partition_selection(partition.partition, ctx, out));
        return render_index_list(partition.keys, ctx, out);
      }));
  out.put(" IN ");
  // DEFAULT is written as a keyword, while a named cache goes through the identifier printer.
  return match(
      s.cache.v, [&](const KeyCacheName::Named& named) { return render_ident(named.name, ctx, out); },
      [&](const KeyCacheName::Default&) { return out.put("DEFAULT"); });
}

// IGNORE LEAVES is recorded per table and written after that table's keys, inside the list
// callback, so in t1 IGNORE LEAVES, t2 it applies to t1 alone. The partition form has one table
// and one such flag.
bool render_load_index(const LoadIndexStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("LOAD INDEX INTO CACHE ");
  return match(
      s.targets.v,
      [&](const LoadIndexTargets::Tables& tables) {
        return render_comma_list(tables.tables, ctx, out, [&](const LoadIndexTable& table) {
          KORVEL_RENDER_TRY(render_qualified_name(table.table, ctx, out));
          KORVEL_RENDER_TRY(render_index_list(table.keys, ctx, out));
          if (table.ignore_leaves) out.put(" IGNORE LEAVES");
          return true;
        });
      },
      [&](const LoadIndexTargets::Partition& partition) {
        KORVEL_RENDER_TRY(render_qualified_name(partition.table, ctx, out));
        KORVEL_RENDER_TRY(render_partition_selection(partition.partition, ctx, out));
        KORVEL_RENDER_TRY(render_index_list(partition.keys, ctx, out));
        if (partition.ignore_leaves) out.put(" IGNORE LEAVES");
        return true;
      });
}

namespace {

// An alias spelt READ or WRITE would read back as the lock kind: it keeps
// its place only behind AS.
bool alias_reads_as_lock_word(const Ident& alias, const RenderContext& ctx) {
  // A quoted alias is not taken for a keyword, and redaction acts on identifiers, so the recorded
  // spelling does not matter there. Both cases return before the symbol text is looked up.
  if (alias.quote != QuoteStyle::None || ctx.redacted()) return false;
  std::string_view text = resolve_symbol_text(ctx, alias.sym);
  // Keywords are matched without regard to ASCII case, so Read and READ both count.
  return ascii_iequals(text, "read") || ascii_iequals(text, "write");
}

// AS appears only where the alias needs it: alias x with a read lock gives t x READ, alias read
// with a write lock gives t AS read WRITE.
bool render_lock_table_item(const TableLock& lock, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(render_qualified_name(lock.name, ctx, out));
  if (lock.alias) {
    out.put(alias_reads_as_lock_word(*lock.alias, ctx) ? " AS " : " ");
    KORVEL_RENDER_TRY(render_ident(*lock.alias, ctx, out));
  }
  // Indexed by the value of lock.kind, so the order must follow its enumerators: 1 writes READ
  // LOCAL.
  static constexpr std::string_view MODES[] = {" READ", " READ LOCAL", " WRITE"};
  return out.put_words(MODES[static_cast<size_t>(lock.kind)]);
}

}  // namespace

// Each part is tested on its own, so the tree decides which occur together, while the order is
// fixed: analyze, schema, table, columns, INTO. Schema and table are separate words with a space
// between them, not a dotted name.
bool render_vacuum(const VacuumStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("VACUUM");
  if (s.analyze) out.put(*s.analyze == VacuumOptionSyntax::Keyword ? " ANALYZE" : " (ANALYZE)");
  if (s.schema) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_ident(*s.schema, ctx, out));
  }
  if (s.table) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_qualified_name(*s.table, ctx, out));
  }
  if (s.columns) {
    out.put(" (");
    KORVEL_RENDER_TRY(render_ident_list(*s.columns, ctx, out));
    out.put(')');
  }
  if (!s.into) return true;
  out.put(" INTO ");
  return render_expr(*s.into, ctx, out);
}

// This is the form without the TABLE keyword; ANALYZE TABLE comes from render_table_maintenance.
// Target and columns are tested separately, so t with column a gives ANALYZE t (a).
bool render_analyze(const AnalyzeStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ANALYZE");
  if (s.target) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_qualified_name(*s.target, ctx, out));
  }
  if (!s.columns) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_ident_list(*s.columns, ctx, out));
  return out.put(')');
}

bool render_table_maintenance(const TableMaintenanceStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  // The index is the position of the active alternative in the variant, so this array must follow
  // the order in which the alternatives are listed there: index 3 writes OPTIMIZE.
  static constexpr std::string_view VERBS[] = {"ANALYZE", "CHECK", "CHECKSUM", "OPTIMIZE", "REPAIR"};
  out.put_words(VERBS[stmt.kind.v.index()]);
  // The binlog word belongs between the verb and TABLE, as in ANALYZE LOCAL TABLE t, so it cannot
  // wait for the tail. The catch-all takes CHECK and CHECKSUM; a new alternative carrying such a
  // word would also fall into it silently unless given its own case.
  match(
      stmt.kind.v,
      [&](const TableMaintenanceKind::Analyze& analyze) { render_binlog_suppression(analyze.no_write_to_binlog, out); },
      [&](const TableMaintenanceKind::Optimize& optimize) {
        render_binlog_suppression(optimize.no_write_to_binlog, out);
      },
      [&](const TableMaintenanceKind::Repair& repair) { render_binlog_suppression(repair.no_write_to_binlog, out); },
      [](const auto&) {});
  out.put(' ');
  render_table_keyword(stmt.table_keyword, out);
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name_list(stmt.tables, ctx, out));
  return render_maintenance_tail(stmt.kind, ctx, out);
}

// The plural flag picks the keyword, not the number of tables, so one table may still stand under
// LOCK TABLES.
bool render_lock_tables(const LockTablesStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put(stmt.plural ? "LOCK TABLES " : "LOCK TABLE ");
  return render_comma_list(stmt.tables, ctx, out, render_lock_table_item);
}

bool render_reindex(const ReindexStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("REINDEX");
  if (!s.target) return true;
  out.put(' ');
  return render_qualified_name(*s.target, ctx, out);
}
bool render_checkpoint(const CheckpointStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.force ? "FORCE CHECKPOINT" : "CHECKPOINT");
  if (!s.database) return true;
  out.put(' ');
  return render_ident(*s.database, ctx, out);
}
// A name is printed as an identifier and a path as a literal, which keeps LOAD x distinct from
// LOAD 'x'.
bool render_load(const LoadStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("LOAD ");
  return match(
      s.target.v, [&](const LoadTarget::Name& name) { return render_ident(name.name, ctx, out); },
      [&](const LoadTarget::Path& path) { return render_literal(path.path, ctx, out); });
}
// An empty list means the bare statement, so no parentheses are written for it.
bool render_update_extensions(const UpdateExtensionsStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("UPDATE EXTENSIONS");
  if (s.extensions.empty()) return true;
  out.put(" (");
  KORVEL_RENDER_TRY(render_ident_list(s.extensions, ctx, out));
  return out.put(')');
}
bool render_unlock_tables(const UnlockTablesStatement& s, const RenderContext&, RenderOut& out) {
  return out.put(s.plural ? "UNLOCK TABLES" : "UNLOCK TABLE");
}

}  // namespace korvel
