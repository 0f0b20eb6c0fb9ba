// CHANGE REPLICATION SOURCE / FILTER, START and STOP REPLICA and
// GROUP_REPLICATION. Passwords, positions and GTID sets are literals, so
// redacted mode writes "?" for each of them.
#include "syntax/ast/utility_replication.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility_replication.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/render/statement_nodes.h"

namespace korvel {

namespace {

// Writes the replication statements, with render_replication choosing by statement alternative and
// each alternative writing its full text from the first keyword. Source options, filter rules and
// until conditions go through comma lists, whose callbacks write one element without outer
// separators. Fixed words are passed together with their equals sign, and for filter rules with
// the opening parenthesis too, so the pieces must agree on who writes each space and bracket. The
// FOR CHANNEL clause, where a statement has one, comes last and comes from the SHOW printers.
bool render_source_value(const ChangeReplicationSourceOptionValue& value, const RenderContext& ctx, RenderOut& out) {
  using V = ChangeReplicationSourceOptionValue;
  // The case follows the shape of the value, not the name of the option it belongs to. A nullable
  // string or user without a value is written as the bare keyword NULL, which differs from an
  // empty string literal.
  return match(
      value.v,
      [&](const V::String& s) { return render_literal(s.value, ctx, out); },
      [&](const V::Number& n) { return render_literal(n.value, ctx, out); },
      [&](const V::NullableString& ns) { return ns.value ? render_literal(*ns.value, ctx, out) : out.put("NULL"); },
      [&](const V::User& u) { return u.account ? render_account_name(*u.account, ctx, out) : out.put("NULL"); },
      [&](const V::ServerIds& ids) {
        // The parentheses are part of the value and are written without testing whether the list
        // has any ids.
        out.put('(');
        KORVEL_RENDER_TRY(render_literal_list(ids.ids, ctx, out));
        return out.put(')');
      },
      [&](const V::PrimaryKeyCheck& check) {
        // Indexed by the value of check.check, so the words must keep the order of its
        // enumerators: 2 writes STREAM.
        static constexpr std::string_view WORDS[] = {"ON", "OFF", "STREAM", "GENERATE"};
        return out.put_words(WORDS[static_cast<size_t>(check.check)]);
      },
      [&](const V::AssignGtids& assign) {
        // OFF and LOCAL are keywords here, while a UUID is a literal and so follows the literal
        // printer's rules.
        switch (assign.kind) {
          case AssignGtidsValue::Off: return out.put("OFF");
          case AssignGtidsValue::Local: return out.put("LOCAL");
          case AssignGtidsValue::Uuid: return assign.uuid ? render_literal(*assign.uuid, ctx, out) : true;
        }
        return true;
      });
}

// The opening of a filter rule, then its list; the caller closes it.
bool render_rule_names(std::string_view opening, List<Ident> databases, const RenderContext& ctx, RenderOut& out) {
  out.put_words(opening);
  return render_ident_list(databases, ctx, out);
}

// The overloads differ only in the element type, which selects the list printer: identifiers for
// databases, qualified names for tables, literals for wildcard patterns.
bool render_rule_names(std::string_view opening, List<ObjectName> tables, const RenderContext& ctx, RenderOut& out) {
  out.put_words(opening);
  return render_qualified_name_list(tables, ctx, out);
}

bool render_rule_names(std::string_view opening, List<Literal> patterns, const RenderContext& ctx, RenderOut& out) {
  out.put_words(opening);
  return render_literal_list(patterns, ctx, out);
}

bool render_filter_rule(const ReplicationFilterRule& rule, const RenderContext& ctx, RenderOut& out) {
  using R = ReplicationFilterRule;
  // Each alternative leaves exactly one parenthesis open, and the line after the match closes it
  // for them all. A new rule must open its list the same way, or the text comes out unbalanced.
  KORVEL_RENDER_TRY(match(
      rule.v, [&](const R::DoDb& r) { return render_rule_names("REPLICATE_DO_DB = (", r.databases, ctx, out); },
      [&](const R::IgnoreDb& r) { return render_rule_names("REPLICATE_IGNORE_DB = (", r.databases, ctx, out); },
      [&](const R::DoTable& r) { return render_rule_names("REPLICATE_DO_TABLE = (", r.tables, ctx, out); },
      [&](const R::IgnoreTable& r) { return render_rule_names("REPLICATE_IGNORE_TABLE = (", r.tables, ctx, out); },
      [&](const R::WildDoTable& r) { return render_rule_names("REPLICATE_WILD_DO_TABLE = (", r.patterns, ctx, out); },
      [&](const R::WildIgnoreTable& r) {
        return render_rule_names("REPLICATE_WILD_IGNORE_TABLE = (", r.patterns, ctx, out);
      },
      [&](const R::RewriteDb& r) {
        out.put("REPLICATE_REWRITE_DB = (");
        // Every pair has its own parentheses inside those of the rule: the pairs a to b and c to d
        // give REPLICATE_REWRITE_DB = ((a, b), (c, d)).
        for (uint32_t i = 0; i < r.pairs.size(); ++i) {
          out.put(i == 0 ? "(" : ", (");
          KORVEL_RENDER_TRY(render_ident(r.pairs[i].from, ctx, out));
          out.put(", ");
          KORVEL_RENDER_TRY(render_ident(r.pairs[i].to, ctx, out));
          out.put(')');
        }
        return true;
      }));
  return out.put(')');
}

// Writes its own leading space before the first thread and nothing for an empty list, so START and
// STOP can call it straight after their keywords. SQL followed by IO gives START REPLICA
// SQL_THREAD, IO_THREAD.
void render_threads(List<ReplicaThreadOption> threads, RenderOut& out) {
  for (uint32_t i = 0; i < threads.size(); ++i) {
    out.put(i == 0 ? " " : ", ");
    match(
        threads[i].v, [&](const ReplicaThreadOption::Sql&) { out.put("SQL_THREAD"); },
        [&](const ReplicaThreadOption::Io& io) {
          // Both words name the same alternative; the recorded spelling decides which is written.
          out.put(io.keyword == ReplicaIoThreadSpelling::Io ? "IO_THREAD" : "RELAY_THREAD");
        });
  }
}

// The words before a value, then the value.
bool render_words_literal(std::string_view words, const Literal& value, const RenderContext& ctx, RenderOut& out) {
  out.put_words(words);
  return render_literal(value, ctx, out);
}

bool render_until_condition(const ReplicaUntilCondition& condition, const RenderContext& ctx, RenderOut& out) {
  using C = ReplicaUntilCondition;
  // UNTIL and the commas are the caller's, so the words here start without a space. The last
  // condition is a keyword alone, with no value to print.
  return match(
      condition.v,
      [&](const C::SourceLogFile& c) { return render_words_literal("SOURCE_LOG_FILE = ", c.value, ctx, out); },
      [&](const C::SourceLogPos& c) { return render_words_literal("SOURCE_LOG_POS = ", c.value, ctx, out); },
      [&](const C::RelayLogFile& c) { return render_words_literal("RELAY_LOG_FILE = ", c.value, ctx, out); },
      [&](const C::RelayLogPos& c) { return render_words_literal("RELAY_LOG_POS = ", c.value, ctx, out); },
      [&](const C::SqlBeforeGtids& c) { return render_words_literal("SQL_BEFORE_GTIDS = ", c.value, ctx, out); },
      [&](const C::SqlAfterGtids& c) { return render_words_literal("SQL_AFTER_GTIDS = ", c.value, ctx, out); },
      [&](const C::SqlAfterMtsGaps&) { return out.put("SQL_AFTER_MTS_GAPS"); });
}

// The words must bring their leading space, because a missing option writes nothing and the caller
// adds no separator between options.
bool render_literal_option(std::string_view words, const std::optional<Literal>& value, const RenderContext& ctx,
                           RenderOut& out) {
  if (!value) return true;
  return render_words_literal(words, *value, ctx, out);
}

// The order of the calls is the order of the clauses: threads, UNTIL, the connection options, then
// the channel. The connection options are separated by spaces, not by commas as in START
// GROUP_REPLICATION.
bool render_start_replica(const ReplicationStatement::StartReplica& s, const RenderContext& ctx, RenderOut& out) {
  out.put("START REPLICA");
  render_threads(s.threads, out);
  // Only the keyword is guarded; the list call below also runs for an empty list and is counted on
  // to write nothing then.
  if (!s.until.empty()) out.put(" UNTIL ");
  KORVEL_RENDER_TRY(render_comma_list(s.until, ctx, out, render_until_condition));
  KORVEL_RENDER_TRY(render_literal_option(" USER = ", s.user, ctx, out));
  KORVEL_RENDER_TRY(render_literal_option(" PASSWORD = ", s.password, ctx, out));
  KORVEL_RENDER_TRY(render_literal_option(" DEFAULT_AUTH = ", s.default_auth, ctx, out));
  KORVEL_RENDER_TRY(render_literal_option(" PLUGIN_DIR = ", s.plugin_dir, ctx, out));
  return render_for_channel(s.channel, ctx, out);
}

}  // namespace

bool render_replication(const ReplicationStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  using S = ReplicationStatement;
  return match(
      stmt.v,
      [&](const S::ChangeSource& change) {
        out.put("CHANGE REPLICATION SOURCE TO ");
        KORVEL_RENDER_TRY(render_comma_list(change.options, ctx, out, [&](const ChangeReplicationSourceOption& option) {
          // The option's numeric value is its position in kReplicationSourceOptions, so that table
          // must keep the order of the enumerators. The value is printed from its own variant,
          // with no check here that it fits the option, so the tree has to pair them rightly.
          out.put_words(kReplicationSourceOptions[static_cast<size_t>(option.name)].word);
          out.put(" = ");
          return render_source_value(option.value, ctx, out);
        }));
        return render_for_channel(change.channel, ctx, out);
      },
      [&](const S::ChangeFilter& filter) {
        // Rules are separated by commas and each one closes its own parenthesis, so the channel
        // can follow the last rule directly.
        out.put("CHANGE REPLICATION FILTER ");
        KORVEL_RENDER_TRY(render_comma_list(filter.rules, ctx, out, render_filter_rule));
        return render_for_channel(filter.channel, ctx, out);
      },
      [&](const S::StartReplica& start) { return render_start_replica(start, ctx, out); },
      [&](const S::StopReplica& stop) {
        out.put("STOP REPLICA");
        render_threads(stop.threads, out);
        return render_for_channel(stop.channel, ctx, out);
      },
      [&](const S::StartGroupReplication& group) {
        using G = GroupReplicationOption;
        out.put("START GROUP_REPLICATION");
        // The space depends on there being options, so the bare statement ends without a trailing
        // blank. A user and a password give START GROUP_REPLICATION USER = 'u', PASSWORD = 'p'.
        if (!group.options.empty()) out.put(' ');
        return render_comma_list(group.options, ctx, out, [&](const GroupReplicationOption& option) {
          return match(
              option.v, [&](const G::User& o) { return render_words_literal("USER = ", o.value, ctx, out); },
              [&](const G::Password& o) { return render_words_literal("PASSWORD = ", o.value, ctx, out); },
              [&](const G::DefaultAuth& o) { return render_words_literal("DEFAULT_AUTH = ", o.value, ctx, out); });
        });
      },
      [&](const S::StopGroupReplication&) { return out.put("STOP GROUP_REPLICATION"); });
}

}  // namespace korvel
