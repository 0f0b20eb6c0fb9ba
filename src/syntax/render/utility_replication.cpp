// CHANGE REPLICATION SOURCE / FILTER, START and STOP REPLICA and
// GROUP_REPLICATION. Passwords, positions and GTID sets are literals, so
// redacted mode writes "?" for each of them.
#include "syntax/ast/utility_replication.h"
#include "syntax/render/utility_nodes.h"

namespace korvel {

namespace {

bool render_source_value(const ChangeReplicationSourceOptionValue& value, const RenderContext& ctx, RenderOut& out) {
  using V = ChangeReplicationSourceOptionValue;
  if (const auto* s = std::get_if<V::String>(&value.v)) return render_literal(s->value, ctx, out);
  if (const auto* n = std::get_if<V::Number>(&value.v)) return render_literal(n->value, ctx, out);
  if (const auto* ns = std::get_if<V::NullableString>(&value.v))
    return ns->value ? render_literal(*ns->value, ctx, out) : out.put("NULL");
  if (const auto* u = std::get_if<V::User>(&value.v))
    return u->account ? render_account_name(*u->account, ctx, out) : out.put("NULL");
  if (const auto* ids = std::get_if<V::ServerIds>(&value.v)) {
    out.put('(');
    KORVEL_RENDER_TRY(render_literal_list(ids->ids, ctx, out));
    return out.put(')');
  }
  if (const auto* check = std::get_if<V::PrimaryKeyCheck>(&value.v)) {
    static constexpr std::string_view WORDS[] = {"ON", "OFF", "STREAM", "GENERATE"};
    return out.put(WORDS[static_cast<size_t>(check->check)]);
  }
  const auto& assign = std::get<V::AssignGtids>(value.v);
  switch (assign.kind) {
    case AssignGtidsValue::Off: return out.put("OFF");
    case AssignGtidsValue::Local: return out.put("LOCAL");
    case AssignGtidsValue::Uuid: return assign.uuid ? render_literal(*assign.uuid, ctx, out) : true;
  }
  return true;
}

bool render_filter_rule(const ReplicationFilterRule& rule, const RenderContext& ctx, RenderOut& out) {
  using R = ReplicationFilterRule;
  static constexpr std::string_view OPENINGS[] = {
      "REPLICATE_DO_DB = (",        "REPLICATE_IGNORE_DB = (",        "REPLICATE_DO_TABLE = (",
      "REPLICATE_IGNORE_TABLE = (", "REPLICATE_WILD_DO_TABLE = (",    "REPLICATE_WILD_IGNORE_TABLE = (",
      "REPLICATE_REWRITE_DB = ("};
  static_assert(std::size(OPENINGS) == EnumInfo<ReplicationFilterRule>::count);
  out.put(OPENINGS[rule.v.index()]);
  bool ok = std::visit(
      [&](const auto& r) -> bool {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, R::DoDb> || std::is_same_v<T, R::IgnoreDb>) {
          return render_ident_list(r.databases, ctx, out);
        } else if constexpr (std::is_same_v<T, R::DoTable> || std::is_same_v<T, R::IgnoreTable>) {
          return render_qualified_name_list(r.tables, ctx, out);
        } else if constexpr (std::is_same_v<T, R::WildDoTable> || std::is_same_v<T, R::WildIgnoreTable>) {
          return render_literal_list(r.patterns, ctx, out);
        } else {
          for (uint32_t i = 0; i < r.pairs.size(); ++i) {
            out.put(i == 0 ? "(" : ", (");
            KORVEL_RENDER_TRY(render_ident(r.pairs[i].from, ctx, out));
            out.put(", ");
            KORVEL_RENDER_TRY(render_ident(r.pairs[i].to, ctx, out));
            out.put(')');
          }
          return true;
        }
      },
      rule.v);
  KORVEL_RENDER_TRY(ok);
  return out.put(')');
}

void render_threads(List<ReplicaThreadOption> threads, RenderOut& out) {
  for (uint32_t i = 0; i < threads.size(); ++i) {
    out.put(i == 0 ? " " : ", ");
    if (const auto* io = std::get_if<ReplicaThreadOption::Io>(&threads[i].v)) {
      out.put(io->keyword == ReplicaIoThreadSpelling::Io ? "IO_THREAD" : "RELAY_THREAD");
    } else {
      out.put("SQL_THREAD");
    }
  }
}

bool render_until_condition(const ReplicaUntilCondition& condition, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view WORDS[] = {"SOURCE_LOG_FILE = ",  "SOURCE_LOG_POS = ", "RELAY_LOG_FILE = ",
                                               "RELAY_LOG_POS = ",    "SQL_BEFORE_GTIDS = ", "SQL_AFTER_GTIDS = ",
                                               "SQL_AFTER_MTS_GAPS"};
  static_assert(std::size(WORDS) == EnumInfo<ReplicaUntilCondition>::count);
  out.put(WORDS[condition.v.index()]);
  return std::visit(
      [&](const auto& c) -> bool {
        if constexpr (requires { c.value; }) return render_literal(c.value, ctx, out);
        return true;
      },
      condition.v);
}

bool render_literal_option(std::string_view words, const std::optional<Literal>& value, const RenderContext& ctx,
                           RenderOut& out) {
  if (!value) return true;
  out.put(words);
  return render_literal(*value, ctx, out);
}

bool render_start_replica(const ReplicationStatement::StartReplica& s, const RenderContext& ctx, RenderOut& out) {
  out.put("START REPLICA");
  render_threads(s.threads, out);
  for (uint32_t i = 0; i < s.until.size(); ++i) {
    out.put(i == 0 ? " UNTIL " : ", ");
    KORVEL_RENDER_TRY(render_until_condition(s.until[i], ctx, out));
  }
  KORVEL_RENDER_TRY(render_literal_option(" USER = ", s.user, ctx, out));
  KORVEL_RENDER_TRY(render_literal_option(" PASSWORD = ", s.password, ctx, out));
  KORVEL_RENDER_TRY(render_literal_option(" DEFAULT_AUTH = ", s.default_auth, ctx, out));
  KORVEL_RENDER_TRY(render_literal_option(" PLUGIN_DIR = ", s.plugin_dir, ctx, out));
  return render_for_channel(s.channel, ctx, out);
}

}  // namespace

bool render_replication(const ReplicationStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  using S = ReplicationStatement;
  if (const auto* change = std::get_if<S::ChangeSource>(&stmt.v)) {
    out.put("CHANGE REPLICATION SOURCE TO ");
    for (uint32_t i = 0; i < change->options.size(); ++i) {
      const ChangeReplicationSourceOption& option = change->options[i];
      if (i != 0) out.put(", ");
      out.put(kReplicationSourceOptions[static_cast<size_t>(option.name)].word);
      out.put(" = ");
      KORVEL_RENDER_TRY(render_source_value(option.value, ctx, out));
    }
    return render_for_channel(change->channel, ctx, out);
  }
  if (const auto* filter = std::get_if<S::ChangeFilter>(&stmt.v)) {
    out.put("CHANGE REPLICATION FILTER ");
    for (uint32_t i = 0; i < filter->rules.size(); ++i) {
      if (i != 0) out.put(", ");
      KORVEL_RENDER_TRY(render_filter_rule(filter->rules[i], ctx, out));
    }
    return render_for_channel(filter->channel, ctx, out);
  }
  if (const auto* start = std::get_if<S::StartReplica>(&stmt.v)) return render_start_replica(*start, ctx, out);
  if (const auto* stop = std::get_if<S::StopReplica>(&stmt.v)) {
    out.put("STOP REPLICA");
    render_threads(stop->threads, out);
    return render_for_channel(stop->channel, ctx, out);
  }
  if (const auto* group = std::get_if<S::StartGroupReplication>(&stmt.v)) {
    static constexpr std::string_view WORDS[] = {"USER = ", "PASSWORD = ", "DEFAULT_AUTH = "};
    out.put("START GROUP_REPLICATION");
    for (uint32_t i = 0; i < group->options.size(); ++i) {
      const GroupReplicationOption& option = group->options[i];
      out.put(i == 0 ? " " : ", ");
      out.put(WORDS[option.v.index()]);
      KORVEL_RENDER_TRY(std::visit([&](const auto& o) { return render_literal(o.value, ctx, out); }, option.v));
    }
    return true;
  }
  return out.put("STOP GROUP_REPLICATION");
}

bool render_payload(const Statement::Replication& s, const RenderContext& ctx, RenderOut& out) {
  return render_replication(*s.replication, ctx, out);
}

}  // namespace korvel
