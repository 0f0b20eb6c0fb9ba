// CREATE EXTENSION, ALTER EXTENSION, ALTER ... DEPENDS ON EXTENSION and the
// object references they name.
#include "syntax/render/nodes.h"

namespace korvel {

namespace {

bool render_extension_version(const ExtensionVersion& version, const RenderContext& ctx, RenderOut& out) {
  if (const auto* word = std::get_if<ExtensionVersion::Word>(&version.v)) return render_ident(word->word, ctx, out);
  return render_literal(std::get<ExtensionVersion::String>(version.v).value, ctx, out);
}

bool render_extension_option(const CreateExtensionOption& option, const RenderContext& ctx, RenderOut& out) {
  if (const auto* schema = std::get_if<CreateExtensionOption::Schema>(&option.v)) {
    out.put("SCHEMA ");
    return render_ident(schema->name, ctx, out);
  }
  if (const auto* version = std::get_if<CreateExtensionOption::Version>(&option.v)) {
    out.put("VERSION ");
    return render_extension_version(version->version, ctx, out);
  }
  return out.put("CASCADE");
}

constexpr std::string_view NAMED_KINDS[] = {
    "TABLE",       "SEQUENCE",   "VIEW",       "MATERIALIZED VIEW",      "INDEX",
    "FOREIGN TABLE", "COLLATION", "CONVERSION", "STATISTICS",            "TEXT SEARCH PARSER",
    "TEXT SEARCH DICTIONARY", "TEXT SEARCH TEMPLATE", "TEXT SEARCH CONFIGURATION", "ACCESS METHOD",
    "EVENT TRIGGER", "EXTENSION", "FOREIGN DATA WRAPPER", "LANGUAGE", "PUBLICATION", "SCHEMA",
    "SERVER",      "DATABASE",   "ROLE",       "TABLESPACE"};

bool render_aggregate_args(const AggregateArgs& args, const RenderContext& ctx, RenderOut& out) {
  const auto* types = std::get_if<AggregateArgs::Types>(&args.v);
  if (!types) return out.put("(*)");
  out.put('(');
  KORVEL_RENDER_TRY(render_data_type_list(types->direct, ctx, out));
  if (types->order_by) {
    if (types->direct.size() != 0) out.put(' ');
    out.put("ORDER BY ");
    KORVEL_RENDER_TRY(render_data_type_list(*types->order_by, ctx, out));
  }
  return out.put(')');
}

bool render_operand_type(const std::optional<DataType>& type, const RenderContext& ctx, RenderOut& out) {
  if (!type) return out.put("NONE");
  return render_data_type(*type, ctx, out);
}

}  // namespace

bool render_object_reference(const ObjectReference& ref, const RenderContext& ctx, RenderOut& out) {
  using R = ObjectReference;
  if (const auto* named = std::get_if<R::Named>(&ref.v)) {
    out.put(NAMED_KINDS[size_t(named->kind)]);
    out.put(' ');
    return render_qualified_name(named->name, ctx, out);
  }
  if (const auto* routine = std::get_if<R::Routine>(&ref.v)) {
    out.put(routine_kind_keyword(routine->kind));
    out.put(' ');
    return render_routine_signature(routine->signature, ctx, out);
  }
  if (const auto* aggregate = std::get_if<R::Aggregate>(&ref.v)) {
    out.put("AGGREGATE ");
    KORVEL_RENDER_TRY(render_qualified_name(aggregate->name, ctx, out));
    return render_aggregate_args(aggregate->args, ctx, out);
  }
  if (const auto* op = std::get_if<R::Operator>(&ref.v)) {
    out.put("OPERATOR ");
    for (const Ident& part : op->schema) {
      KORVEL_RENDER_TRY(render_ident(part, ctx, out));
      out.put('.');
    }
    out.put(resolve_symbol_text(ctx, op->op));
    out.put(" (");
    KORVEL_RENDER_TRY(render_operand_type(op->args.left, ctx, out));
    out.put(", ");
    KORVEL_RENDER_TRY(render_operand_type(op->args.right, ctx, out));
    return out.put(')');
  }
  if (const auto* op_class = std::get_if<R::OperatorClass>(&ref.v)) {
    out.put(op_class->family ? "OPERATOR FAMILY " : "OPERATOR CLASS ");
    KORVEL_RENDER_TRY(render_qualified_name(op_class->name, ctx, out));
    out.put(" USING ");
    return render_ident(op_class->access_method, ctx, out);
  }
  if (const auto* cast = std::get_if<R::Cast>(&ref.v)) {
    out.put("CAST (");
    KORVEL_RENDER_TRY(render_data_type(cast->from, ctx, out));
    out.put(" AS ");
    KORVEL_RENDER_TRY(render_data_type(cast->to, ctx, out));
    return out.put(')');
  }
  if (const auto* type = std::get_if<R::Type>(&ref.v)) {
    out.put(type->domain ? "DOMAIN " : "TYPE ");
    return render_data_type(type->name, ctx, out);
  }
  if (const auto* transform = std::get_if<R::Transform>(&ref.v)) {
    out.put("TRANSFORM FOR ");
    KORVEL_RENDER_TRY(render_data_type(transform->type_name, ctx, out));
    out.put(" LANGUAGE ");
    return render_ident(transform->language, ctx, out);
  }
  const auto& trigger = std::get<R::Trigger>(ref.v);
  out.put("TRIGGER ");
  KORVEL_RENDER_TRY(render_ident(trigger.name, ctx, out));
  out.put(" ON ");
  return render_qualified_name(trigger.table, ctx, out);
}

bool render_create_extension(const CreateExtension& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_not_exists ? "CREATE EXTENSION IF NOT EXISTS " : "CREATE EXTENSION ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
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
  if (const auto* update = std::get_if<AlterExtensionAction::Update>(&s.action.v)) {
    out.put(" UPDATE");
    if (!update->version) return true;
    out.put(" TO ");
    return render_extension_version(*update->version, ctx, out);
  }
  const auto& change = std::get<AlterExtensionAction::Change>(s.action.v);
  out.put(change.add ? " ADD " : " DROP ");
  return render_object_reference(change.member, ctx, out);
}

bool render_alter_object_depends(const AlterObjectDepends& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER ");
  KORVEL_RENDER_TRY(render_object_reference(s.object, ctx, out));
  out.put(s.no ? " NO DEPENDS ON EXTENSION " : " DEPENDS ON EXTENSION ");
  return render_ident(s.extension, ctx, out);
}

}  // namespace korvel
