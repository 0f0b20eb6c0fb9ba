// CREATE, ALTER and DROP of tablespaces and logfile groups with their storage
// options, CREATE, ALTER and DROP SERVER, CREATE and DROP SPATIAL REFERENCE
// SYSTEM, CREATE, ALTER and DROP RESOURCE GROUP, and ALTER INSTANCE. Every value goes through the
// literal and identifier printers, so redacted mode hides file paths,
// comments, server passwords and the like; only a tablespace size keeps its
// source text, as the number and its unit letter are written against each
// other.
#include "syntax/ast/ddl_storage.h"
#include "syntax/render/literal.h"
#include "syntax/render/storage_nodes.h"

namespace korvel {

namespace {

// " = " when the option was written with `=`, " " otherwise.
void put_separator(bool equals, RenderOut& out) { out.put(equals ? " = " : " "); }

// The source text of a size value, unit included; "0" and the unit when the
// text cannot be copied.
bool render_size_value(const SizeLiteral& size, const RenderContext& ctx, RenderOut& out) {
  // Copying is skipped in lenient mode or when the span cannot be taken from the source. Otherwise
  // the characters from start up to but not including end are written: a span of 10 to 14 copies
  // four characters, such as 512M.
  if (!ctx.lenient_symbols && span_is_copyable(ctx.source, size.meta.span)) {
    return out.put_source(ctx.source.substr(size.meta.span.start, size.meta.span.end - size.meta.span.start));
  }
  // The number is replaced, but the unit is kept so that the value still has the form of a size:
  // unit value 1 gives "0M", and no unit gives "0". The array below must follow the order of the
  // unit enum.
  out.put('0');
  if (!size.unit) return true;
  static constexpr char units[] = {'K', 'M', 'G'};
  return out.put(units[size_t(*size.unit)]);
}

// WORD, the separator, then the literal: the options whose value is a literal.
bool render_literal_option(std::string_view word, bool equals, const Literal& value, const RenderContext& ctx,
                           RenderOut& out) {
  out.put_words(word);
  put_separator(equals, out);
  return render_literal(value, ctx, out);
}

// Writes no leading blank, because its two users place blanks differently:
// render_tablespace_options puts one before every option, the Options action puts them just
// between options.
bool render_tablespace_option(const TablespaceOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = TablespaceOption;
  return match(
      option.v,
      [&](const O::Size& o) {
        // Seven size options share one node and differ by kind, which indexes this array; value 2
        // writes MAX_SIZE. The order must match the enum.
        static constexpr std::string_view words[] = {"INITIAL_SIZE",     "AUTOEXTEND_SIZE",  "MAX_SIZE",
                                                     "EXTENT_SIZE",      "UNDO_BUFFER_SIZE", "REDO_BUFFER_SIZE",
                                                     "FILE_BLOCK_SIZE"};
        out.put_words(words[size_t(o.kind)]);
        put_separator(o.equals, out);
        return render_size_value(o.size, ctx, out);
      },
      [&](const O::Nodegroup& o) { return render_literal_option("NODEGROUP", o.equals, o.value, ctx, out); },
      [&](const O::Engine& o) {
        // ENGINE and STORAGE ENGINE are two spellings of one option, and the flag keeps the one in
        // the node.
        out.put(o.storage ? "STORAGE ENGINE" : "ENGINE");
        put_separator(o.equals, out);
        return render_ident(o.name, ctx, out);
      },
      [&](const O::Wait& o) { return out.put(o.negated ? "NO_WAIT" : "WAIT"); },
      [&](const O::Comment& o) { return render_literal_option("COMMENT", o.equals, o.value, ctx, out); },
      [&](const O::Encryption& o) { return render_literal_option("ENCRYPTION", o.equals, o.value, ctx, out); },
      [&](const O::EngineAttribute& o) {
        return render_literal_option("ENGINE_ATTRIBUTE", o.equals, o.value, ctx, out);
      });
}

// Each option preceded by " ".
bool render_tablespace_options(List<TablespaceOption> options, const RenderContext& ctx, RenderOut& out) {
  // An empty list writes nothing, so callers can end with this call without leaving a trailing
  // blank.
  for (const TablespaceOption& option : options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_tablespace_option(option, ctx, out));
  }
  return true;
}

// Each action starts without a blank; render_alter_tablespace has already written the one after
// the name.
bool render_alter_tablespace_action(const AlterTablespaceAction& action, const RenderContext& ctx, RenderOut& out) {
  using A = AlterTablespaceAction;
  return match(
      action.v,
      [&](const A::AddDatafile& a) {
        out.put("ADD DATAFILE ");
        KORVEL_RENDER_TRY(render_literal(a.datafile, ctx, out));
        return render_tablespace_options(a.options, ctx, out);
      },
      [&](const A::DropDatafile& a) {
        out.put("DROP DATAFILE ");
        KORVEL_RENDER_TRY(render_literal(a.datafile, ctx, out));
        return render_tablespace_options(a.options, ctx, out);
      },
      [&](const A::Rename& a) {
        out.put("RENAME TO ");
        return render_ident(a.new_name, ctx, out);
      },
      [&](const A::Options& a) {
        // The options are the whole action here, so the first must not bring a blank. With
        // render_tablespace_options there would be two blanks after the tablespace name.
        return render_separated(a.options, " ", ctx, out, render_tablespace_option);
      },
      [&](const A::SetState& a) {
        out.put(a.state == TablespaceState::Active ? "SET ACTIVE" : "SET INACTIVE");
        return render_tablespace_options(a.options, ctx, out);
      });
}

// <head> name ADD UNDOFILE 'path' options, for CREATE and ALTER LOGFILE GROUP.
template <class Group>
bool render_logfile_group(std::string_view head, const Group& s, const RenderContext& ctx, RenderOut& out) {
  // The head must end in a blank, as the name follows directly. The template serves two statement
  // types that both have name, undofile and options.
  out.put_words(head);
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  out.put(" ADD UNDOFILE ");
  KORVEL_RENDER_TRY(render_literal(s.undofile, ctx, out));
  return render_tablespace_options(s.options, ctx, out);
}

bool render_server_options(List<ServerOption> options, const RenderContext& ctx, RenderOut& out) {
  // Indexed by option.kind, so the order must match that enum. Each word carries its trailing
  // blank, as server options have no equals sign: value 0 with the literal 'h' gives "HOST 'h'".
  static constexpr std::string_view words[] = {"HOST ", "DATABASE ", "USER ", "PASSWORD ",
                                               "SOCKET ", "OWNER ",    "PORT "};
  // The parentheses are written even for an empty list, so both server statements always carry an
  // OPTIONS clause.
  out.put(" OPTIONS (");
  KORVEL_RENDER_TRY(render_comma_list(options, ctx, out, [&](const auto& option) {
    out.put_words(words[size_t(option.kind)]);
    return render_literal(option.value, ctx, out);
  }));
  return out.put(')');
}

// Starts without a blank; render_create_srs puts one before each attribute.
bool render_srs_attribute(const SrsAttribute& attribute, const RenderContext& ctx, RenderOut& out) {
  using A = SrsAttribute;
  return match(
      attribute.v,
      [&](const A::Name& a) {
        out.put("NAME ");
        return render_literal(a.value, ctx, out);
      },
      [&](const A::Definition& a) {
        out.put("DEFINITION ");
        return render_literal(a.value, ctx, out);
      },
      [&](const A::Organization& a) {
        // The one attribute with two values: the organization's name, then its identifier after
        // IDENTIFIED BY. Both must be present in the node.
        out.put("ORGANIZATION ");
        KORVEL_RENDER_TRY(render_literal(a.organization, ctx, out));
        out.put(" IDENTIFIED BY ");
        return render_literal(a.identifier, ctx, out);
      },
      [&](const A::Description& a) {
        out.put("DESCRIPTION ");
        return render_literal(a.value, ctx, out);
      });
}

// Writes the list of processor numbers and ranges. An entry without an end is a single number:
// start 5 gives "5", while start 0 with end 3 gives "0-3", with no blanks around the dash.
bool render_vcpu_clause(const ResourceGroupVcpu& vcpu, const RenderContext& ctx, RenderOut& out) {
  out.put(vcpu.equals ? "VCPU = " : "VCPU ");
  return render_comma_list(vcpu.ranges, ctx, out, [&](const auto& range) {
    KORVEL_RENDER_TRY(render_literal(range.start, ctx, out));
    if (range.end) {
      out.put('-');
      KORVEL_RENDER_TRY(render_literal(*range.end, ctx, out));
    }
    return true;
  });
}

bool render_thread_priority(const ResourceGroupThreadPriority& priority, const RenderContext& ctx, RenderOut& out) {
  out.put(priority.equals ? "THREAD_PRIORITY = " : "THREAD_PRIORITY ");
  // The sign is held apart from the literal, so it has to be written first and without a blank:
  // negative with the literal 5 gives "-5".
  if (priority.negative) out.put('-');
  return render_literal(priority.value, ctx, out);
}

// The clauses CREATE and ALTER RESOURCE GROUP share, each preceded by " ".
bool render_resource_group_clauses(const std::optional<ResourceGroupVcpu>& vcpu,
                                   const std::optional<ResourceGroupThreadPriority>& priority,
                                   const std::optional<ResourceGroupState>& state, const RenderContext& ctx,
                                   RenderOut& out) {
  // The order is fixed as VCPU, priority, state. Each clause is optional, and with all three
  // absent nothing is written, which leaves the statement ending after what the caller wrote.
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

// Actions start without a blank, since render_alter_instance ends its head with one. RELOAD TLS is
// the one action with further parts.
bool render_alter_instance_action(const AlterInstanceAction& action, const RenderContext& ctx, RenderOut& out) {
  using A = AlterInstanceAction;
  return match(
      action.v, [&](const A::RotateInnodbMasterKey&) { return out.put("ROTATE INNODB MASTER KEY"); },
      [&](const A::RotateBinlogMasterKey&) { return out.put("ROTATE BINLOG MASTER KEY"); },
      [&](const A::ReloadTls& a) {
        out.put("RELOAD TLS");
        // Channel and rollback clause are independent, but the channel comes first: for channel c
        // with both present, "RELOAD TLS FOR CHANNEL c NO ROLLBACK ON ERROR".
        if (a.channel) {
          out.put(" FOR CHANNEL ");
          KORVEL_RENDER_TRY(render_ident(*a.channel, ctx, out));
        }
        if (a.no_rollback_on_error) out.put(" NO ROLLBACK ON ERROR");
        return true;
      },
      [&](const A::ReloadKeyring&) { return out.put("RELOAD KEYRING"); },
      [&](const A::EnableInnodbRedoLog&) { return out.put("ENABLE INNODB REDO_LOG"); },
      [&](const A::DisableInnodbRedoLog&) { return out.put("DISABLE INNODB REDO_LOG"); });
}

}  // namespace

// Datafile and logfile group are each optional and come before the general options, in this order.
// Here UNDO is a flag of the node, unlike in ALTER.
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
  // The kind of action decides the keyword, so a rename or a datafile change gives plain ALTER
  // TABLESPACE, while SET gives, for example, "ALTER UNDO TABLESPACE u SET INACTIVE".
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

// Has no undo file to write, so it does not go through render_logfile_group, which requires one.
bool render_drop_logfile_group(const DropLogfileGroup& s, const RenderContext& ctx, RenderOut& out) {
  out.put("DROP LOGFILE GROUP ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  return render_tablespace_options(s.options, ctx, out);
}

// The wrapper name is printed as an identifier, so it follows the same rules as the server name.
// ALTER SERVER has no wrapper and goes from the name straight to the options.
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
  // This part ends in a blank where other clauses start with one, because the head already ends in
  // a blank and the number follows.
  if (s.if_not_exists) out.put("IF NOT EXISTS ");
  // The system is named by a number and not by an identifier, hence the literal printer; DROP does
  // the same.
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
  // TYPE is part of every CREATE RESOURCE GROUP, whereas the clauses after it may be absent. ALTER
  // has no type and goes from the name to the shared clauses.
  out.put(s.type_equals ? " TYPE = " : " TYPE ");
  out.put(s.group_type == ResourceGroupType::System ? "SYSTEM" : "USER");
  return render_resource_group_clauses(s.vcpu, s.thread_priority, s.state, ctx, out);
}

bool render_alter_resource_group(const AlterResourceGroup& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER RESOURCE GROUP ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  KORVEL_RENDER_TRY(render_resource_group_clauses(s.vcpu, s.thread_priority, s.state, ctx, out));
  // FORCE must come after the shared clauses: disabling group g by force gives "ALTER RESOURCE
  // GROUP g DISABLE FORCE".
  if (s.force) out.put(" FORCE");
  return true;
}

bool render_alter_instance(const AlterInstance& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER INSTANCE ");
  return render_alter_instance_action(s.action, ctx, out);
}

bool render_drop_server(const DropServer& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_exists ? "DROP SERVER IF EXISTS " : "DROP SERVER ");
  return render_ident(s.name, ctx, out);
}

bool render_drop_srs(const DropSpatialReferenceSystem& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_exists ? "DROP SPATIAL REFERENCE SYSTEM IF EXISTS " : "DROP SPATIAL REFERENCE SYSTEM ");
  return render_literal(s.srid, ctx, out);
}

bool render_drop_resource_group(const DropResourceGroup& s, const RenderContext& ctx, RenderOut& out) {
  out.put("DROP RESOURCE GROUP ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  // No clauses stand between name and FORCE here, so the word follows the name directly.
  if (s.force) out.put(" FORCE");
  return true;
}

}  // namespace korvel
