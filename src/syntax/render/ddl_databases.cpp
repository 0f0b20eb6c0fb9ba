// CREATE SCHEMA, CREATE / DROP DATABASE, ALTER DATABASE (SET ALIAS and
// options) and ALTER SCHEMA, CREATE / DROP SECRET, CREATE VIRTUAL TABLE, and
// COMMENT ON a table, column, database or procedure.
#include "syntax/ast/ddl_databases.h"
#include "syntax/render/literal.h"
#include "syntax/render/refusals.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/facts/statement_facts.h"

namespace korvel {

namespace {

// " = " when the option was written with `=`, " " otherwise.
void put_separator(bool equals, RenderOut& out) { out.put(equals ? " = " : " "); }

// Writes one option without a leading space; render_alter_database_options puts it. The first
// three kinds may be prefixed with DEFAULT, while for READ ONLY that word is one of the values.
bool render_database_option(const AlterDatabaseOption& option, const RenderContext& ctx, RenderOut& out) {
  using O = AlterDatabaseOption;
  return match(
      option.v,
      [&](const O::CharacterSet& o) {
        if (o.default_) out.put("DEFAULT ");
        out.put(o.keyword == DatabaseCharsetSpelling::CharacterSet ? "CHARACTER SET" : "CHARSET");
        put_separator(o.equals, out);
        return render_ident(o.charset, ctx, out);
      },
      [&](const O::Collate& o) {
        if (o.default_) out.put("DEFAULT ");
        out.put("COLLATE");
        put_separator(o.equals, out);
        return render_ident(o.collation, ctx, out);
      },
      [&](const O::Encryption& o) {
        if (o.default_) out.put("DEFAULT ");
        out.put("ENCRYPTION");
        put_separator(o.equals, out);
        return render_literal(o.value, ctx, out);
      },
      [&](const O::ReadOnly& o) {
        out.put("READ ONLY");
        put_separator(o.equals, out);
        // Indexed by the numeric value of o.value, so the order must match its enum: index 2 with
        // an equals sign gives `READ ONLY = 1`.
        static constexpr std::string_view values[] = {"DEFAULT", "0", "1"};
        return out.put_words(values[size_t(o.value)]);
      });
}

}  // namespace

bool render_create_database(const CreateDatabase& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_not_exists ? "CREATE DATABASE IF NOT EXISTS " : "CREATE DATABASE ");
  return render_qualified_name(s.name, ctx, out);
}

bool render_alter_database(const AlterDatabase& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_exists ? "ALTER DATABASE IF EXISTS " : "ALTER DATABASE ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  // These words are written before the action is looked at, which holds only while SetAlias is the
  // one action handled. Another kind of action would need them moved into the SetAlias branch.
  out.put(" SET ALIAS TO ");
  return match(s.action.v, [&](const AlterDatabaseAction::SetAlias& alias) {
    return render_ident(alias.new_name, ctx, out);
  });
}

bool render_alter_database_options(const AlterDatabaseOptions& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.spelling == DatabaseKeyword::Database ? "ALTER DATABASE" : "ALTER SCHEMA");
  // The name may be absent, and then the options follow the keyword directly.
  if (s.name) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_ident(*s.name, ctx, out));
  }
  // Options are separated by spaces, not commas, each bringing its own: `ALTER DATABASE d CHARSET
  // = utf8 READ ONLY = 0`. With no options the statement ends after the name.
  for (const AlterDatabaseOption& option : s.options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_database_option(option, ctx, out));
  }
  return true;
}

bool render_create_secret(const CreateSecret& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.persistent ? "CREATE PERSISTENT SECRET " : "CREATE SECRET ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  out.put(" (");
  // Each option is a name and a value with a space between them and no equals sign, as in `(a 'x',
  // b 'y')`. The value is a full expression, so it is written by render_expr like any other.
  KORVEL_RENDER_TRY(render_comma_list(s.options, ctx, out, [&](const auto& option) {
    KORVEL_RENDER_TRY(render_ident(option.name, ctx, out));
    out.put(' ');
    return render_expr(option.value, ctx, out);
  }));
  return out.put(')');
}

// The module arguments are written as their source text, or `?` redacted.
bool render_create_virtual_table(const CreateVirtualTable& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.if_not_exists ? "CREATE VIRTUAL TABLE IF NOT EXISTS " : "CREATE VIRTUAL TABLE ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  out.put(" USING ");
  KORVEL_RENDER_TRY(render_ident(s.module, ctx, out));
  // Without arguments the statement ends at the module's name and has no parentheses.
  if (!s.args) return true;
  out.put('(');
  KORVEL_RENDER_TRY(render_comma_list(s.args, ctx, out, [&](const auto& arg) {
    // When redacting, each argument is replaced by its own mark, so three arguments still show as
    // three. This has to be done here because the raw text goes straight to `out` and does not
    // pass through render_expr or render_literal.
    out.put(ctx.redacted() ? std::string_view("?") : resolve_symbol_text(ctx, arg.text));
    return true;
  }));
  return out.put(')');
}

bool render_drop_secret(const DropSecretStmt& s, const RenderContext& ctx, RenderOut& out) {
  // Indexed by the numeric value of persistence: the entry for no keyword comes first, then
  // TEMPORARY, then PERSISTENT. Each ends in a space, so IF EXISTS or the name can follow
  // directly.
  static constexpr std::string_view heads[] = {"DROP SECRET ", "DROP TEMPORARY SECRET ", "DROP PERSISTENT SECRET "};
  out.put_words(heads[size_t(s.persistence)]);
  if (s.if_exists) out.put("IF EXISTS ");
  KORVEL_RENDER_TRY(render_ident(s.name, ctx, out));
  // The storage is optional and comes last: `DROP PERSISTENT SECRET IF EXISTS s FROM d`.
  if (s.storage) {
    out.put(" FROM ");
    KORVEL_RENDER_TRY(render_ident(*s.storage, ctx, out));
  }
  return true;
}

bool render_comment_on(const CommentOnStatement& s, const RenderContext& ctx, RenderOut& out) {
  out.put("COMMENT ON ");
  // Indexed by the position of the held alternative in the target's variant, not by an enum.
  // Reordering the alternatives of CommentTarget without reordering these strings would write the
  // wrong object kind, and a new alternative needs its own entry.
  static constexpr std::string_view targets[] = {"TABLE ", "COLUMN ", "DATABASE ", "PROCEDURE "};
  out.put_words(targets[s.target.v.index()]);
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  // Only a procedure adds anything after the name. An unset type list leaves `p` bare, while a
  // list that is present is put in parentheses even when it is empty, so the two forms stay
  // distinct.
  KORVEL_RENDER_TRY(match(
      s.target.v,
      [&](const CommentTarget::Procedure& proc) {
        if (!proc.arg_types) return true;
        out.put('(');
        KORVEL_RENDER_TRY(render_data_type_list(*proc.arg_types, ctx, out));
        return out.put(')');
      },
      [](const auto&) { return true; }));
  out.put(" IS ");
  // A missing comment is written as the keyword NULL, which is different from an empty string:
  // that one is present and goes through render_literal.
  if (s.comment) return render_literal(*s.comment, ctx, out);
  return out.put("NULL");
}

bool render_drop_database(const DropDatabase& s, const RenderContext& ctx, RenderOut& out) {
  out.put(s.spelling == DatabaseKeyword::Database ? "DROP DATABASE " : "DROP SCHEMA ");
  if (s.if_exists) out.put("IF EXISTS ");
  return render_ident(s.name, ctx, out);
}

bool render_create_schema(const CreateSchema& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE SCHEMA");
  if (s.if_not_exists) out.put(" IF NOT EXISTS");
  // The name may be missing, as in `CREATE SCHEMA AUTHORIZATION r`, which is why the space belongs
  // to the name and not to the keywords.
  if (s.name) {
    // db.s: the part before the schema's own names its database
    if (s.name->size() > 1 && ctx.for_other_dialect() && target_statement_facts(ctx.options.dialect).one_part_schema_names) [[unlikely]]
      return refuse_lacking("database part in a schema's name", s.name->begin()[0].meta.span, ctx, out);
    out.put(' ');
    KORVEL_RENDER_TRY(render_qualified_name(*s.name, ctx, out));
  }
  if (s.authorization) {
    // Checked only when the clause is present, so a plain CREATE SCHEMA is accepted by targets
    // without roles.
    if (target_lacks(ctx, &TargetStatementFacts::lacks_roles)) [[unlikely]]
      return refuse_lacking("AUTHORIZATION in CREATE SCHEMA", s.meta.span, ctx, out);
    out.put(" AUTHORIZATION ");
    KORVEL_RENDER_TRY(render_ident(*s.authorization, ctx, out));
  }
  // The schema's elements follow in the same statement, separated by spaces and not by semicolons:
  // `CREATE SCHEMA s CREATE TABLE t (a INT)`.
  return render_statements(s.elements, " ", "", ctx, out);
}

}  // namespace korvel
