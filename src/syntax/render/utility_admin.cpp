// Server administration: KILL, FLUSH, PURGE BINARY LOGS, BINLOG, INSTALL and UNINSTALL, CLONE, HELP
// and LOCK / UNLOCK INSTANCE.
#include "syntax/ast/utility_admin.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility_admin.h"
#include "syntax/render/reads_on.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/render/statement_nodes.h"

namespace korvel {

bool render_kill(const KillStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("KILL");
  if (s.target == KillTarget::Connection) out.put(" CONNECTION");
  if (s.target == KillTarget::Query) out.put(" QUERY");
  out.put(' ');
  // the words that choose what is killed are tested before the id is read
  return render_expr_not_led_by(s.id, {"CONNECTION", "QUERY"}, ctx, out);
}

bool render_purge(const PurgeStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("PURGE BINARY LOGS ");
  return match(
      s.target.v,
      [&](const PurgeTarget::To& to) {
        out.put("TO ");
        return render_literal(to.log, ctx, out);
      },
      [&](const PurgeTarget::Before& before) {
        out.put("BEFORE ");
        return render_expr(before.datetime, ctx, out);
      });
}

namespace {

bool render_flush_option(const FlushOption& option, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view WORDS[] = {"PRIVILEGES", "LOGS",       "BINARY LOGS", "ENGINE LOGS",
                                               "ERROR LOGS", "GENERAL LOGS", "SLOW LOGS",  "RELAY LOGS",
                                               "STATUS",     "USER_RESOURCES", "OPTIMIZER_COSTS"};
  static_assert(std::size(WORDS) == EnumInfo<FlushOption>::count);
  out.put_words(WORDS[option.v.index()]);
  return match(
      option.v, [&](const FlushOption::RelayLogs& relay) { return render_for_channel(relay.channel, ctx, out); },
      [](const auto&) { return true; });
}

bool render_clone_data_directory(const CloneDataDirectory& directory, const RenderContext& ctx, RenderOut& out) {
  out.put(directory.equals ? "DATA DIRECTORY = " : "DATA DIRECTORY ");
  return render_literal(directory.path, ctx, out);
}

}  // namespace

bool render_clone(const CloneStatement& s, const RenderContext& ctx, RenderOut& out) {
  return match(
      s.v,
      [&](const CloneStatement::Local& local) {
        out.put("CLONE LOCAL ");
        return render_clone_data_directory(local.data_directory, ctx, out);
      },
      [&](const CloneStatement::Instance& instance) {
        out.put("CLONE INSTANCE FROM ");
        KORVEL_RENDER_TRY(render_account_name(instance.source, ctx, out));
        out.put(':');
        KORVEL_RENDER_TRY(render_literal(instance.port, ctx, out));
        out.put(" IDENTIFIED BY ");
        KORVEL_RENDER_TRY(render_literal(instance.password, ctx, out));
        if (instance.data_directory) {
          out.put(' ');
          KORVEL_RENDER_TRY(render_clone_data_directory(*instance.data_directory, ctx, out));
        }
        if (instance.ssl == CloneSslMode::Require) out.put(" REQUIRE SSL");
        if (instance.ssl == CloneSslMode::RequireNo) out.put(" REQUIRE NO SSL");
        return true;
      });
}

bool render_flush(const FlushStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  out.put("FLUSH");
  render_binlog_suppression(stmt.no_write_to_binlog, out);
  out.put(' ');
  return match(
      stmt.target.v,
      [&](const FlushTarget::Options& options) {
        return render_comma_list(options.options, ctx, out, render_flush_option);
      },
      [&](const FlushTarget::Tables& tables) {
        render_table_keyword(tables.table_keyword, out);
        if (!tables.tables.empty()) {
          out.put(' ');
          KORVEL_RENDER_TRY(render_qualified_name_list(tables.tables, ctx, out));
        }
        if (tables.lock) out.put(*tables.lock == FlushTablesOption::WithReadLock ? " WITH READ LOCK" : " FOR EXPORT");
        return true;
      });
}

bool render_install(const InstallStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  return match(
      stmt.v,
      [&](const InstallStatement::Plugin& plugin) {
        out.put("INSTALL PLUGIN ");
        KORVEL_RENDER_TRY(render_ident(plugin.name, ctx, out));
        out.put(" SONAME ");
        return render_literal(plugin.soname, ctx, out);
      },
      [&](const InstallStatement::Component& component) {
        out.put("INSTALL COMPONENT ");
        KORVEL_RENDER_TRY(render_literal_list(component.urns, ctx, out));
        if (!component.set.empty()) out.put(" SET ");
        return render_comma_list(component.set, ctx, out, [&](const InstallComponentSetElement& e) {
          if (e.scope) out.put(*e.scope == ComponentVariableScope::Global ? "GLOBAL " : "PERSIST ");
          KORVEL_RENDER_TRY(render_qualified_name(e.name, ctx, out));
          render_assignment_operator(e.assignment, ctx, out);
          return match(
              e.value.v, [&](const InstallComponentSetValue::On&) { return out.put("ON"); },
              [&](const InstallComponentSetValue::Expr& value) { return render_expr(value.expr, ctx, out); });
        });
      });
}

bool render_uninstall(const UninstallStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  return match(
      stmt.v,
      [&](const UninstallStatement::Plugin& plugin) {
        out.put("UNINSTALL PLUGIN ");
        return render_ident(plugin.name, ctx, out);
      },
      [&](const UninstallStatement::Component& component) {
        out.put("UNINSTALL COMPONENT ");
        return render_literal_list(component.urns, ctx, out);
      });
}

bool render_help(const HelpStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("HELP ");
  return render_ident(s.topic, ctx, out);
}
bool render_binlog(const BinlogStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("BINLOG ");
  return render_literal(s.event, ctx, out);
}
bool render_instance_lock(const InstanceLockStatement& s, const RenderContext&, RenderOut& out) {
  return out.put(s.acquire ? "LOCK INSTANCE FOR BACKUP" : "UNLOCK INSTANCE");
}

}  // namespace korvel
