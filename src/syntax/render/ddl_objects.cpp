// CREATE / ALTER VIEW with their view options, CREATE INDEX, CREATE TYPE,
// the generic DROP, DROP INDEX ... ON, DROP EVENT, DROP TRANSFORM and
// ALTER ... SET SCHEMA.
#include "syntax/ast/ddl_objects.h"
#include "syntax/fault.h"
#include "syntax/meta_of.h"
#include "syntax/render/ddl_table_nodes.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/refusals.h"
#include "syntax/render/routine_nodes.h"
#include "syntax/render/target_forms.h"

namespace korvel {

namespace {

// Each present option with its own leading blank.
bool render_view_options(const ViewOptions& options, const RenderContext& ctx, RenderOut& out) {
  // The order algorithm, definer, SQL security is fixed here, as the node holds three separate
  // optionals and no list. Callers write " VIEW" straight after, so with no option present
  // "CREATE" and " VIEW" still join with a single blank.
  if (options.algorithm) {
    static constexpr std::string_view algorithms[] = {" ALGORITHM = UNDEFINED", " ALGORITHM = MERGE",
                                                      " ALGORITHM = TEMPTABLE"};
    // The enum value picks the text, so the array must keep the enum's order: value 1 writes "
    // ALGORITHM = MERGE".
    out.put_words(algorithms[size_t(*options.algorithm)]);
  }
  if (options.definer) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_definer(*options.definer, ctx, out));
  }
  if (options.sql_security) {
    out.put(*options.sql_security == SqlSecurity::Definer ? " SQL SECURITY DEFINER" : " SQL SECURITY INVOKER");
  }
  return true;
}

// [" (" columns ")"] " AS " query [" " check option]; `word_after`: the
// statement writes a word after it
bool render_view_body(List<Ident> columns, const Query& query, std::optional<ViewCheckOption> check_option,
                      bool word_after, const RenderContext& ctx, RenderOut& out) {
  // An empty list means that no columns were named, and then the parentheses are left out too.
  if (columns.size() != 0) {
    out.put(" (");
    KORVEL_RENDER_TRY(render_ident_list(columns, ctx, out));
    out.put(')');
  }
  out.put(" AS ");
  // The query printer must know whether a word follows the query. That is so for a check option,
  // written just below, and for word_after, where the caller writes its word once this function
  // has returned.
  KORVEL_RENDER_TRY(check_option || word_after ? render_query_before_word(query, ctx, out)
                                               : render_query(query, ctx, out));
  if (check_option) {
    static constexpr std::string_view options[] = {" WITH CHECK OPTION", " WITH CASCADED CHECK OPTION",
                                                   " WITH LOCAL CHECK OPTION"};
    // Plain WITH CHECK OPTION and the CASCADED form have separate entries, so the spelling held in
    // the node is kept.
    out.put_words(options[size_t(*check_option)]);
  }
  return true;
}

}  // namespace

namespace {

// A view the target's engine has none of: a materialized one, or one of a
// CHECK OPTION (facts/engine.h).
std::optional<bool> refuse_view_lacking(bool materialized, bool check_option, Span span, const RenderContext& ctx,
                                        RenderOut& out) {
  // An empty result means that the view may be rendered; a value is the outcome of the refusal,
  // which the caller returns as its own. The materialized check comes first, so a view with both
  // features is refused as a materialized one.
  if (materialized && target_lacks(ctx, &TargetStatementFacts::lacks_materialized_views))
    return refuse_statement("CREATE MATERIALIZED VIEW", span, ctx, out);
  if (check_option && target_lacks(ctx, &TargetStatementFacts::lacks_view_check_option))
    return refuse_lacking("WITH CHECK OPTION", span, ctx, out);
  return std::nullopt;
}

}  // namespace

// Modifiers are written in the order OR REPLACE, TEMP, MATERIALIZED, RECURSIVE, view options, and
// each brings its own leading blank, so any subset joins up correctly. The dialect check stands
// before the first word is written.
bool render_create_view(const CreateView& s, const RenderContext& ctx, RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]]
    if (std::optional<bool> refused =
            refuse_view_lacking(s.materialized, s.check_option.has_value(), s.meta.span, ctx, out))
      return *refused;
  out.put("CREATE");
  if (s.or_replace) out.put(" OR REPLACE");
  // The optional holds the spelling as well as the fact: empty means not temporary, otherwise TEMP
  // or TEMPORARY is written as the node has it.
  if (s.temporary) out.put(*s.temporary == TemporarySpelling::Temp ? " TEMP" : " TEMPORARY");
  if (s.materialized) out.put(" MATERIALIZED");
  if (s.recursive) out.put(" RECURSIVE");
  KORVEL_RENDER_TRY(render_view_options(s.options, ctx, out));
  out.put(" VIEW");
  if (s.if_not_exists) out.put(" IF NOT EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  // It is has_value() that is passed, not the flag's value, because WITH NO DATA also puts a word
  // after the query. Passing *s.with_data would miss that case.
  KORVEL_RENDER_TRY(render_view_body(s.columns, *s.query, s.check_option, s.with_data.has_value(), ctx, out));
  // Three states: absent writes nothing, true writes WITH DATA, false writes WITH NO DATA.
  if (s.with_data) out.put(*s.with_data ? " WITH DATA" : " WITH NO DATA");
  return true;
}

// Shares the options and the body with CREATE VIEW. The node has no materialized flag, hence the
// false in the check, and nothing is written after the body, hence the false for word_after.
bool render_alter_view(const AlterView& s, const RenderContext& ctx, RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]]
    if (std::optional<bool> refused = refuse_view_lacking(false, s.check_option.has_value(), s.meta.span, ctx, out))
      return *refused;
  out.put("ALTER");
  KORVEL_RENDER_TRY(render_view_options(s.options, ctx, out));
  out.put(" VIEW ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  return render_view_body(s.columns, *s.query, s.check_option, false, ctx, out);
}

bool render_create_index(const CreateIndex& s, const RenderContext& ctx, RenderOut& out) {
  if (ctx.for_other_dialect()) [[unlikely]] {
    // A nameless index is a fault of the whole statement, so the statement's span is reported; the
    // partial index check below points at the predicate alone.
    if (!s.name && target_statement_facts(ctx.options.dialect).index_needs_name)
      return refuse_lacking("CREATE INDEX without a name", s.meta.span, ctx, out);
    if (s.predicate && !target_statement_facts(ctx.options.dialect).reads_partial_index)
      return refuse_lacking("partial index", span_of(*s.predicate), ctx, out);
  }
  out.put("CREATE");
  if (s.unique) out.put(" UNIQUE");
  out.put(" INDEX");
  if (s.concurrently) out.put(" CONCURRENTLY");
  if (s.if_not_exists) out.put(" IF NOT EXISTS");
  // The blank belongs to the name, since the name may be absent: "CREATE INDEX i ON t" against
  // "CREATE INDEX ON t".
  if (s.name) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_ident(*s.name, ctx, out));
  }
  // More than one part means that the table is qualified. For s.t the size is 2 and the span
  // reported is that of s, the first part.
  if (s.table.size() > 1 && target_lacks(ctx, &TargetStatementFacts::index_table_unqualified)) [[unlikely]]
    return refuse_lacking("schema before the table's name in CREATE INDEX, whose index's name takes it",
                          s.table.begin()[0].meta.span, ctx, out);
  out.put(" ON ");
  KORVEL_RENDER_TRY(render_qualified_name(s.table, ctx, out));
  if (s.using_) {
    out.put(" USING ");
    KORVEL_RENDER_TRY(render_ident(*s.using_, ctx, out));
  }
  out.put(" (");
  KORVEL_RENDER_TRY(render_index_columns(s.columns, false, ctx, out));
  out.put(')');
  if (s.predicate) {
    out.put(" WHERE ");
    KORVEL_RENDER_TRY(render_expr(*s.predicate, ctx, out));
  }
  return true;
}

// Ends in " AS " and leaves what follows to render_type_definition, which therefore starts without
// a blank.
bool render_create_type(const CreateType& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE");
  if (s.or_replace) out.put(" OR REPLACE");
  if (s.temporary) out.put(*s.temporary == TemporarySpelling::Temp ? " TEMP" : " TEMPORARY");
  out.put(s.if_not_exists ? " TYPE IF NOT EXISTS " : " TYPE ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  out.put(" AS ");
  return render_type_definition(s.definition, ctx, out);
}

// Shared by render_drop and render_drop_transform. An absent behavior writes nothing and counts as
// success, so callers can end with this call unconditionally.
bool render_drop_behavior(const std::optional<DropBehavior>& behavior, RenderOut& out) {
  if (!behavior) return true;
  return out.put(*behavior == DropBehavior::Cascade ? " CASCADE" : " RESTRICT");
}

bool render_drop(const DropStatement& s, const RenderContext& ctx, RenderOut& out) {
  // Indexed by object_kind, so the entries must stay in the order of DropObjectKind; value 2, for
  // example, writes DROP MATERIALIZED VIEW.
  static constexpr std::string_view kinds[] = {"DROP TABLE",  "DROP VIEW",     "DROP MATERIALIZED VIEW",
                                               "DROP INDEX",  "DROP SCHEMA",   "DROP TYPE",
                                               "DROP SEQUENCE", "DROP MACRO",  "DROP MACRO TABLE",
                                               "DROP TRIGGER"};
  // The limit concerns the number of names, so a single name passes for such a target, while "DROP
  // TABLE a, b" with its two names is refused.
  if (s.names.size() > 1 && ctx.for_other_dialect() && target_statement_facts(ctx.options.dialect).drops_one_object_at_a_time) [[unlikely]]
    return refuse_drop_of_several(s.names.size(), s.meta.span, ctx, out);
  if (s.object_kind == DropObjectKind::MaterializedView && target_lacks(ctx, &TargetStatementFacts::lacks_materialized_views))
    [[unlikely]]
    return refuse_statement("DROP MATERIALIZED VIEW", s.meta.span, ctx, out);
  // Every name is looked at, not just the first: for "a, db.s" the first has one part and passes,
  // the second has two and is refused with the span of db.
  if (s.object_kind == DropObjectKind::Schema && ctx.for_other_dialect() &&
      target_statement_facts(ctx.options.dialect).one_part_schema_names) [[unlikely]] {
    // db.s: the part before the schema's own names its database
    for (const ObjectName& name : s.names)
      if (name.size() > 1) return refuse_lacking("database part in a schema's name", name.begin()[0].meta.span, ctx, out);
  }
  // All dialect checks stand above this line, so the first word is written once they have passed.
  out.put_words(kinds[size_t(s.object_kind)]);
  if (s.if_exists) out.put(" IF EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name_list(s.names, ctx, out));
  return render_drop_behavior(s.behavior, out);
}

bool render_drop_event(const DropEvent& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_exists ? "DROP EVENT IF EXISTS " : "DROP EVENT ");
  return render_qualified_name(s.name, ctx, out);
}

// Does not use render_object_reference, although the node holds a reference: IF EXISTS has to go
// between TRANSFORM and FOR, and that printer writes both words in one piece.
bool render_drop_transform(const DropTransform& s, const RenderContext& ctx, RenderOut& out) {
  // The object variant can hold other kinds of reference, but this statement requires a Transform.
  // The fault call must not return, since the lines below dereference the pointer.
  const auto* transform = std::get_if<ObjectReference::Transform>(&s.object.v);
  if (!transform) {
    internal_fault("internal error: entered unreachable code: DROP TRANSFORM always carries an ObjectReference::Transform");
  }
  out.put(s.if_exists ? "DROP TRANSFORM IF EXISTS FOR " : "DROP TRANSFORM FOR ");
  KORVEL_RENDER_TRY(render_data_type(transform->type_name, ctx, out));
  out.put(" LANGUAGE ");
  KORVEL_RENDER_TRY(render_ident(transform->language, ctx, out));
  return render_drop_behavior(s.behavior, out);
}

bool render_drop_index(const DropIndexOnTable& s, const RenderContext& ctx, RenderOut& out) {
  // Both arrays are indexed by enum value and must follow the order of their enums. Value 1 means
  // INPLACE for the algorithm but NONE for the lock.
  static constexpr std::string_view ALGORITHMS[] = {"DEFAULT", "INPLACE", "INSTANT", "COPY"};
  static constexpr std::string_view LOCKS[] = {"DEFAULT", "NONE", "SHARED", "EXCLUSIVE"};
  out.put("DROP INDEX ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  out.put(" ON ");
  KORVEL_RENDER_TRY(render_qualified_name(s.table, ctx, out));
  // Options are written in list order, so ALGORITHM and LOCK keep the sequence they have in the
  // node.
  for (const IndexLockAlgorithmOption& option : s.options) {
    match(
        option.v,
        [&](const IndexLockAlgorithmOption::Algorithm& algorithm) {
          // The equals flag keeps the written form: INPLACE gives " ALGORITHM = INPLACE" or "
          // ALGORITHM INPLACE".
          out.put(algorithm.equals ? " ALGORITHM = " : " ALGORITHM ");
          out.put_words(ALGORITHMS[static_cast<size_t>(algorithm.value)]);
        },
        [&](const IndexLockAlgorithmOption::Lock& lock) {
          out.put(lock.equals ? " LOCK = " : " LOCK ");
          out.put_words(LOCKS[static_cast<size_t>(lock.value)]);
        });
  }
  return true;
}

bool render_alter_object_schema(const AlterObjectSchema& s, const RenderContext& ctx, RenderOut& out) {
  // Entries end in a blank so that either IF EXISTS or the name can follow directly. Their order
  // must match the enum of object_type.
  static constexpr std::string_view kinds[] = {"ALTER TABLE ", "ALTER VIEW ", "ALTER SEQUENCE "};
  out.put_words(kinds[static_cast<size_t>(s.object_type)]);
  if (s.if_exists) out.put("IF EXISTS ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  out.put(" SET SCHEMA ");
  return render_ident(s.new_schema, ctx, out);
}

// Writes what stands after AS in CREATE TYPE. An alias is a bare data type without a keyword,
// while both enum forms start with ENUM; the query form needs its parentheses around the query.
bool render_type_definition(const CreateTypeDefinition& definition, const RenderContext& ctx, RenderOut& out) {
  return match(
      definition.v,
      [&](const CreateTypeDefinition::Enum& e) { return render_enum_values("ENUM", e.labels, ctx, out); },
      [&](const CreateTypeDefinition::EnumFromQuery& q) {
        out.put("ENUM (");
        KORVEL_RENDER_TRY(render_query(*q.query, ctx, out));
        return out.put(')');
      },
      [&](const CreateTypeDefinition::Alias& a) { return render_data_type(a.data_type, ctx, out); });
}

}  // namespace korvel
