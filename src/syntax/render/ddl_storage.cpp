// CREATE, ALTER and DROP of tablespaces and logfile groups with their storage
// options, CREATE and ALTER SERVER, CREATE SPATIAL REFERENCE SYSTEM, CREATE
// and ALTER RESOURCE GROUP, and ALTER INSTANCE. Every value goes through the
// literal and identifier printers, so redacted mode hides file paths,
// comments, server passwords and the like; only a tablespace size keeps its
// source text, as the number and its unit letter are written against each
// other.
#include "syntax/render/storage_nodes.h"

namespace korvel {

namespace {

// " = " when the option was written with `=`, " " otherwise.
void put_separator(bool equals, RenderOut& out) { out.put(equals ? " = " : " "); }

// The source text of a size value, unit included; "0" and the unit when the
// text cannot be copied.
bool render_size_value(const SizeLiteral& size, const RenderContext& ctx, RenderOut& out) {
  if (!ctx.lenient_symbols && span_is_copyable(ctx.source, size.meta.span)) {
    return out.put(ctx.source.substr(size.meta.span.start, size.meta.span.end - size.meta.span.start));
  }
  out.put('0');
  if (!size.unit) return true;
  static constexpr char units[] = {'K', 'M', 'G'};
  return out.put(units[size_t(*size.unit)]);
}

bool render_tablespace_option(const TablespaceOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = TablespaceOption;
  if (const auto* o = std::get_if<O::Size>(&option.v)) {
    static constexpr std::string_view words[] = {"INITIAL_SIZE",     "AUTOEXTEND_SIZE",  "MAX_SIZE",
                                                 "EXTENT_SIZE",      "UNDO_BUFFER_SIZE", "REDO_BUFFER_SIZE",
                                                 "FILE_BLOCK_SIZE"};
    out.put(words[size_t(o->kind)]);
    put_separator(o->equals, out);
    return render_size_value(o->size, ctx, out);
  }
  if (const auto* o = std::get_if<O::Nodegroup>(&option.v)) {
    out.put("NODEGROUP");
    put_separator(o->equals, out);
    return render_literal(o->value, ctx, out);
  }
  if (const auto* o = std::get_if<O::Engine>(&option.v)) {
    out.put(o->storage ? "STORAGE ENGINE" : "ENGINE");
    put_separator(o->equals, out);
    return render_ident(o->name, ctx, out);
  }
  if (const auto* o = std::get_if<O::Wait>(&option.v)) return out.put(o->negated ? "NO_WAIT" : "WAIT");
  if (const auto* o = std::get_if<O::Comment>(&option.v)) {
    out.put("COMMENT");
    put_separator(o->equals, out);
    return render_literal(o->value, ctx, out);
  }
  if (const auto* o = std::get_if<O::Encryption>(&option.v)) {
    out.put("ENCRYPTION");
    put_separator(o->equals, out);
    return render_literal(o->value, ctx, out);
  }
  const auto& o = std::get<O::EngineAttribute>(option.v);
  out.put("ENGINE_ATTRIBUTE");
  put_separator(o.equals, out);
  return render_literal(o.value, ctx, out);
}

// Each option preceded by " ".
bool render_tablespace_options(List<TablespaceOption> options, const RenderContext& ctx, RenderOut& out) {
  for (const TablespaceOption& option : options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_tablespace_option(option, ctx, out));
  }
  return true;
}

bool render_alter_tablespace_action(const AlterTablespaceAction& action, const RenderContext& ctx, RenderOut& out) {
  using A = AlterTablespaceAction;
  if (const auto* a = std::get_if<A::AddDatafile>(&action.v)) {
    out.put("ADD DATAFILE ");
    KORVEL_RENDER_TRY(render_literal(a->datafile, ctx, out));
    return render_tablespace_options(a->options, ctx, out);
  }
  if (const auto* a = std::get_if<A::DropDatafile>(&action.v)) {
    out.put("DROP DATAFILE ");
    KORVEL_RENDER_TRY(render_literal(a->datafile, ctx, out));
    return render_tablespace_options(a->options, ctx, out);
  }
  if (const auto* a = std::get_if<A::Rename>(&action.v)) {
    out.put("RENAME TO ");
    return render_ident(a->new_name, ctx, out);
  }
  if (const auto* a = std::get_if<A::Options>(&action.v)) {
    for (uint32_t i = 0; i < a->options.size(); ++i) {
      if (i != 0) out.put(' ');
      KORVEL_RENDER_TRY(render_tablespace_option(a->options[i], ctx, out));
    }
    return true;
  }
  const auto& a = std::get<A::SetState>(action.v);
  out.put(a.state == TablespaceState::Active ? "SET ACTIVE" : "SET INACTIVE");
  return render_tablespace_options(a.options, ctx, out);
}

// <head> name ADD UNDOFILE 'path' options, for CREATE and ALTER LOGFILE GROUP.
template <class Group>
bool render_logfile_group(std::string_view head, const Group& s, const RenderContext& ctx, RenderOut& out) {
  out.put(head);
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  out.put(" ADD UNDOFILE ");
  KORVEL_RENDER_TRY(render_literal(s.undofile, ctx, out));
  return render_tablespace_options(s.options, ctx, out);
}

bool render_server_options(List<ServerOption> options, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view words[] = {"HOST ", "DATABASE ", "USER ", "PASSWORD ",
                                               "SOCKET ", "OWNER ",    "PORT "};
  out.put(" OPTIONS (");
  for (uint32_t i = 0; i < options.size(); ++i) {
    if (i != 0) out.put(", ");
    out.put(words[size_t(options[i].kind)]);
    KORVEL_RENDER_TRY(render_literal(options[i].value, ctx, out));
  }
  return out.put(')');
}

bool render_srs_attribute(const SrsAttribute& attribute, const RenderContext& ctx, RenderOut& out) {
  using A = SrsAttribute;
  if (const auto* a = std::get_if<A::Name>(&attribute.v)) {
    out.put("NAME ");
    return render_literal(a->value, ctx, out);
  }
  if (const auto* a = std::get_if<A::Definition>(&attribute.v)) {
    out.put("DEFINITION ");
    return render_literal(a->value, ctx, out);
  }
  if (const auto* a = std::get_if<A::Organization>(&attribute.v)) {
    out.put("ORGANIZATION ");
    KORVEL_RENDER_TRY(render_literal(a->organization, ctx, out));
    out.put(" IDENTIFIED BY ");
    return render_literal(a->identifier, ctx, out);
  }
  out.put("DESCRIPTION ");
  return render_literal(std::get<A::Description>(attribute.v).value, ctx, out);
}

bool render_vcpu_clause(const ResourceGroupVcpu& vcpu, const RenderContext& ctx, RenderOut& out) {
  out.put(vcpu.equals ? "VCPU = " : "VCPU ");
  for (uint32_t i = 0; i < vcpu.ranges.size(); ++i) {
    if (i != 0) out.put(", ");
    KORVEL_RENDER_TRY(render_literal(vcpu.ranges[i].start, ctx, out));
    if (vcpu.ranges[i].end) {
      out.put('-');
      KORVEL_RENDER_TRY(render_literal(*vcpu.ranges[i].end, ctx, out));
    }
  }
  return true;
}

bool render_thread_priority(const ResourceGroupThreadPriority& priority, const RenderContext& ctx, RenderOut& out) {
  out.put(priority.equals ? "THREAD_PRIORITY = " : "THREAD_PRIORITY ");
  if (priority.negative) out.put('-');
  return render_literal(priority.value, ctx, out);
}

// The clauses CREATE and ALTER RESOURCE GROUP share, each preceded by " ".
bool render_resource_group_clauses(const std::optional<ResourceGroupVcpu>& vcpu,
                                   const std::optional<ResourceGroupThreadPriority>& priority,
                                   const std::optional<ResourceGroupState>& state, const RenderContext& ctx,
                                   RenderOut& out) {
  if (vcpu) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_vcpu_clause(*vcpu, ctx, out));
  }
  if (priority) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_thread_priority(*priority, ctx, out));
  }
  if (state) out.put(*state == ResourceGroupState::Enable ? " ENABLE" : " DISABLE");
  return true;
}

bool render_alter_instance_action(const AlterInstanceAction& action, const RenderContext& ctx, RenderOut& out) {
  using A = AlterInstanceAction;
  if (const auto* a = std::get_if<A::ReloadTls>(&action.v)) {
    out.put("RELOAD TLS");
    if (a->channel) {
      out.put(" FOR CHANNEL ");
      KORVEL_RENDER_TRY(render_ident(*a->channel, ctx, out));
    }
    if (a->no_rollback_on_error) out.put(" NO ROLLBACK ON ERROR");
    return true;
  }
  static constexpr std::string_view texts[] = {"ROTATE INNODB MASTER KEY", "ROTATE BINLOG MASTER KEY", "",
                                               "RELOAD KEYRING",           "ENABLE INNODB REDO_LOG",
                                               "DISABLE INNODB REDO_LOG"};
  return out.put(texts[action.v.index()]);
}

}  // namespace

bool render_create_tablespace(const CreateTablespace& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.undo ? "CREATE UNDO TABLESPACE " : "CREATE TABLESPACE ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  if (s.datafile) {
    out.put(" ADD DATAFILE ");
    KORVEL_RENDER_TRY(render_literal(*s.datafile, ctx, out));
  }
  if (s.use_logfile_group) {
    out.put(" USE LOGFILE GROUP ");
    KORVEL_RENDER_TRY(render_ident(*s.use_logfile_group, ctx, out));
  }
  return render_tablespace_options(s.options, ctx, out);
}

// ALTER UNDO TABLESPACE has no flag of its own: its action is SET.
bool render_alter_tablespace(const AlterTablespace& s, const RenderContext& ctx, RenderOut& out) {
  bool undo = std::holds_alternative<AlterTablespaceAction::SetState>(s.action.v);
  out.put(undo ? "ALTER UNDO TABLESPACE " : "ALTER TABLESPACE ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  out.put(' ');
  return render_alter_tablespace_action(s.action, ctx, out);
}

bool render_drop_tablespace(const DropTablespace& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.undo ? "DROP UNDO TABLESPACE " : "DROP TABLESPACE ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  return render_tablespace_options(s.options, ctx, out);
}

bool render_create_logfile_group(const CreateLogfileGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_logfile_group("CREATE LOGFILE GROUP ", s, ctx, out);
}

bool render_alter_logfile_group(const AlterLogfileGroup& s, const RenderContext& ctx, RenderOut& out) {
  return render_logfile_group("ALTER LOGFILE GROUP ", s, ctx, out);
}

bool render_drop_logfile_group(const DropLogfileGroup& s, const RenderContext& ctx, RenderOut& out) {
  out.put("DROP LOGFILE GROUP ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  return render_tablespace_options(s.options, ctx, out);
}

bool render_create_server(const CreateServer& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE SERVER ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  out.put(" FOREIGN DATA WRAPPER ");
  KORVEL_RENDER_TRY(render_ident(s.wrapper, ctx, out));
  return render_server_options(s.options, ctx, out);
}

bool render_alter_server(const AlterServer& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER SERVER ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  return render_server_options(s.options, ctx, out);
}

bool render_create_srs(const CreateSpatialReferenceSystem& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.or_replace ? "CREATE OR REPLACE SPATIAL REFERENCE SYSTEM " : "CREATE SPATIAL REFERENCE SYSTEM ");
  if (s.if_not_exists) out.put("IF NOT EXISTS ");
  KORVEL_RENDER_TRY(render_literal(s.srid, ctx, out));
  for (const SrsAttribute& attribute : s.attributes) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_srs_attribute(attribute, ctx, out));
  }
  return true;
}

bool render_create_resource_group(const CreateResourceGroup& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE RESOURCE GROUP ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  out.put(s.type_equals ? " TYPE = " : " TYPE ");
  out.put(s.group_type == ResourceGroupType::System ? "SYSTEM" : "USER");
  return render_resource_group_clauses(s.vcpu, s.thread_priority, s.state, ctx, out);
}

bool render_alter_resource_group(const AlterResourceGroup& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER RESOURCE GROUP ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  KORVEL_RENDER_TRY(render_resource_group_clauses(s.vcpu, s.thread_priority, s.state, ctx, out));
  if (s.force) out.put(" FORCE");
  return true;
}

bool render_alter_instance(const AlterInstance& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER INSTANCE ");
  return render_alter_instance_action(s.action, ctx, out);
}

}  // namespace korvel
