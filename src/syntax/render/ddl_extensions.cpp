// CREATE EXTENSION, ALTER EXTENSION, ALTER ... DEPENDS ON EXTENSION and the
// object references they name.
#include "syntax/ast/ddl_extensions.h"
#include "syntax/render/literal.h"
#include "syntax/render/statement_nodes.h"

namespace korvel {

namespace {

// Turns the extension statements of the syntax tree back into SQL text. The three statement
// printers at the end write their keywords and names to the shared output and hand nested parts to
// the helpers above them. Both ALTER forms go through render_object_reference, which opens with
// the keyword of the object's kind, so the callers add just the words around it. Output is
// appended strictly left to right, and the boolean result of each nested printer is handed back up
// to the caller.
bool render_extension_version(const ExtensionVersion& version, const RenderContext& ctx, RenderOut& out) {
  return match(
      version.v,
      [&](const ExtensionVersion::Word& word) { return render_ident(word.word, ctx, out); },
      [&](const ExtensionVersion::String& text) { return render_literal(text.value, ctx, out); });
}

// Writes no blank before the option; render_create_extension puts one ahead of each.
bool render_extension_option(const CreateExtensionOption& option, const RenderContext& ctx, RenderOut& out) {
  return match(
      option.v,
      [&](const CreateExtensionOption::Schema& schema) {
        out.put("SCHEMA ");
        return render_ident(schema.name, ctx, out);
      },
      [&](const CreateExtensionOption::Version& version) {
        out.put("VERSION ");
        return render_extension_version(version.version, ctx, out);
      },
      [&](const CreateExtensionOption::Cascade&) { return out.put("CASCADE"); });
}

// Indexed by the numeric value of named.kind, so the order here must match that enum: value 3
// gives MATERIALIZED VIEW and value 15 gives EXTENSION. A kind added to the enum without an entry
// at the same place would shift the words or read past the end.
constexpr std::string_view NAMED_KINDS[] = {
    "TABLE",       "SEQUENCE",   "VIEW",       "MATERIALIZED VIEW",      "INDEX",
    "FOREIGN TABLE", "COLLATION", "CONVERSION", "STATISTICS",            "TEXT SEARCH PARSER",
    "TEXT SEARCH DICTIONARY", "TEXT SEARCH TEMPLATE", "TEXT SEARCH CONFIGURATION", "ACCESS METHOD",
    "EVENT TRIGGER", "EXTENSION", "FOREIGN DATA WRAPPER", "LANGUAGE", "PUBLICATION", "SCHEMA",
    "SERVER",      "DATABASE",   "ROLE",       "TABLESPACE"};

// Star gives "(*)", while an empty Types without order_by gives "()", so the two stay distinct.
// With order_by the ordered types follow the direct ones inside the same parentheses.
bool render_aggregate_args(const AggregateArgs& args, const RenderContext& ctx, RenderOut& out) {
  return match(
      args.v, [&](const AggregateArgs::Star&) { return out.put("(*)"); },
      [&](const AggregateArgs::Types& types) {
        out.put('(');
        KORVEL_RENDER_TRY(render_data_type_list(types.direct, ctx, out));
        if (types.order_by) {
          // The blank separates direct types from ORDER BY, so it is left out when there are none:
          // "(a ORDER BY b)" against "(ORDER BY b)".
          if (types.direct.size() != 0) out.put(' ');
          out.put("ORDER BY ");
          KORVEL_RENDER_TRY(render_data_type_list(*types.order_by, ctx, out));
        }
        return out.put(')');
      });
}

// A missing operand is written as NONE and not skipped, because the operator's argument list has
// two places: a prefix operator on type t becomes "(NONE, t)".
bool render_operand_type(const std::optional<DataType>& type, const RenderContext& ctx, RenderOut& out) {
  if (!type) return out.put("NONE");
  return render_data_type(*type, ctx, out);
}

}  // namespace

// Starts with the kind keyword and adds no blank before or after the reference, so callers must
// supply both. Named covers the kinds that need a keyword and a name; the other alternatives have
// a syntax of their own.
bool render_object_reference(const ObjectReference& ref, const RenderContext& ctx, RenderOut& out) {
  using R = ObjectReference;
  return match(
      ref.v,
      [&](const R::Named& named) {
        out.put_words(NAMED_KINDS[size_t(named.kind)]);
        out.put(' ');
        return render_qualified_name(named.name, ctx, out);
      },
      [&](const R::Routine& routine) {
        out.put_words(routine_kind_keyword(routine.kind));
        out.put(' ');
        return render_routine_signature(routine.signature, ctx, out);
      },
      [&](const R::Aggregate& aggregate) {
        out.put("AGGREGATE ");
        KORVEL_RENDER_TRY(render_qualified_name(aggregate.name, ctx, out));
        return render_aggregate_args(aggregate.args, ctx, out);
      },
      [&](const R::Operator& op) {
        out.put("OPERATOR ");
        // Each schema part brings its own dot, so an operator without a schema gets none. Schema s
        // and symbol + give "OPERATOR s.+ (" before the operand types.
        for (const Ident& part : op.schema) {
          KORVEL_RENDER_TRY(render_ident(part, ctx, out));
          out.put('.');
        }
        out.put_words(resolve_symbol_text(ctx, op.op));
        out.put(" (");
        KORVEL_RENDER_TRY(render_operand_type(op.args.left, ctx, out));
        out.put(", ");
        KORVEL_RENDER_TRY(render_operand_type(op.args.right, ctx, out));
        return out.put(')');
      },
      [&](const R::OperatorClass& op_class) {
        // Classes and families share one node and differ in the opening words; both need the
        // access method after USING.
        out.put(op_class.family ? "OPERATOR FAMILY " : "OPERATOR CLASS ");
        KORVEL_RENDER_TRY(render_qualified_name(op_class.name, ctx, out));
        out.put(" USING ");
        return render_ident(op_class.access_method, ctx, out);
      },
      [&](const R::Cast& cast) {
        out.put("CAST (");
        KORVEL_RENDER_TRY(render_data_type(cast.from, ctx, out));
        out.put(" AS ");
        KORVEL_RENDER_TRY(render_data_type(cast.to, ctx, out));
        return out.put(')');
      },
      [&](const R::Type& type) {
        out.put(type.domain ? "DOMAIN " : "TYPE ");
        return render_data_type(type.name, ctx, out);
      },
      [&](const R::Transform& transform) {
        out.put("TRANSFORM FOR ");
        KORVEL_RENDER_TRY(render_data_type(transform.type_name, ctx, out));
        out.put(" LANGUAGE ");
        return render_ident(transform.language, ctx, out);
      },
      [&](const R::Trigger& trigger) {
        out.put("TRIGGER ");
        KORVEL_RENDER_TRY(render_ident(trigger.name, ctx, out));
        out.put(" ON ");
        return render_qualified_name(trigger.table, ctx, out);
      });
}

bool render_create_extension(const CreateExtension& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_not_exists ? "CREATE EXTENSION IF NOT EXISTS " : "CREATE EXTENSION ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  // WITH depends on its own flag and not on whether options follow, so both spellings of the
  // statement are kept.
  if (s.with) out.put(" WITH");
  for (const CreateExtensionOption& option : s.options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_extension_option(option, ctx, out));
  }
  return true;
}

bool render_alter_extension(const AlterExtension& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER EXTENSION ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  return match(
      s.action.v,
      [&](const AlterExtensionAction::Update& update) {
        out.put(" UPDATE");
        // Without a version the statement ends at UPDATE; TO must not be written, as nothing would
        // follow it.
        if (!update.version) return true;
        out.put(" TO ");
        return render_extension_version(*update.version, ctx, out);
      },
      [&](const AlterExtensionAction::Change& change) {
        // The blanks on both sides are needed, since the name before and the object reference
        // after bring none. Adding table t to extension e gives "ALTER EXTENSION e ADD TABLE t".
        out.put(change.add ? " ADD " : " DROP ");
        return render_object_reference(change.member, ctx, out);
      });
}

// The kind keyword after ALTER comes from the reference itself: index i and extension e give
// "ALTER INDEX i DEPENDS ON EXTENSION e", and s.no puts NO before DEPENDS.
bool render_alter_object_depends(const AlterObjectDepends& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER ");
  KORVEL_RENDER_TRY(render_object_reference(s.object, ctx, out));
  out.put(s.no ? " NO DEPENDS ON EXTENSION " : " DEPENDS ON EXTENSION ");
  return render_ident(s.extension, ctx, out);
}

}  // namespace korvel
