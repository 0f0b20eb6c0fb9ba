// SHOW in its sixteen targets. Every optional word (FULL, EXTENDED, STORAGE,
// SCHEMA, FIELDS, IN, the comma or OFFSET form of LIMIT) is written as the
// tree records it.
#include "syntax/ast/utility_show.h"
#include "syntax/render/literal.h"
#include "syntax/render/utility_show.h"
#include "syntax/render/utility_nodes.h"
#include "syntax/render/statement_nodes.h"

namespace korvel {

// Turns a SHOW tree back into text: render_show visits the target variant and overload resolution
// picks the render_target for the active alternative, so a new alternative needs an overload
// before the visit compiles. Each overload writes its statement from the word SHOW on. The helpers
// for optional FROM, filter, LIMIT and channel clauses bring their own leading space and write
// nothing when absent, so overloads call them in clause order without testing first. This function
// stands outside the unnamed namespace because the replication printers call it as well.
bool render_for_channel(const std::optional<Literal>& channel, const RenderContext& ctx, RenderOut& out) {
  if (!channel) return true;
  out.put(" FOR CHANNEL ");
  return render_literal(*channel, ctx, out);
}

namespace {

// Writes no leading space: callers with a mandatory clause already end their keyword in one, and
// render_optional_from adds it for the rest.
bool render_show_from(const ShowFrom& from, const RenderContext& ctx, RenderOut& out) {
  out.put(from.keyword == FromKeyword::From ? "FROM " : "IN ");
  return render_qualified_name(from.name, ctx, out);
}

// " " and the clause when present.
bool render_optional_from(const std::optional<ShowFrom>& from, const RenderContext& ctx, RenderOut& out) {
  if (!from) return true;
  out.put(' ');
  return render_show_from(*from, ctx, out);
}

// LIKE and WHERE are alternatives of one variant, so at most one of them is written. LIKE takes a
// literal and WHERE a full expression.
bool render_optional_filter(const std::optional<ShowFilter>& filter, const RenderContext& ctx, RenderOut& out) {
  if (!filter) return true;
  return match(
      filter->v,
      [&](const ShowFilter::Like& like) {
        out.put(" LIKE ");
        return render_literal(like.pattern, ctx, out);
      },
      [&](const ShowFilter::Where& where) {
        out.put(" WHERE ");
        return render_expr(where.predicate, ctx, out);
      });
}

// Unlike render_optional_filter, this starts without a space, so the caller must write one. LIKE
// is an optional word in both forms; what tells them apart is that a name is printed as a
// qualified name and a pattern as a literal.
bool render_show_functions_filter(const ShowFunctionsFilter& filter, const RenderContext& ctx, RenderOut& out) {
  return match(
      filter.v,
      [&](const ShowFunctionsFilter::Name& name) {
        if (name.like) out.put("LIKE ");
        return render_qualified_name(name.name, ctx, out);
      },
      [&](const ShowFunctionsFilter::Regex& regex) {
        if (regex.like) out.put("LIKE ");
        return render_literal(regex.pattern, ctx, out);
      });
}

// The tree stores the count and the offset by role, not by position. Without an offset only the
// count is written, whatever offset_keyword says.
bool render_show_limit(const std::optional<ShowLimit>& limit, const RenderContext& ctx, RenderOut& out) {
  if (!limit) return true;
  out.put(" LIMIT ");
  if (!limit->offset) return render_literal(limit->row_count, ctx, out);
  // The two spellings put the numbers in opposite order. Count 10 and offset 5 give LIMIT 10
  // OFFSET 5 here and LIMIT 5, 10 below; swapping the operands in either branch would change which
  // rows are asked for.
  if (limit->offset_keyword) {
    KORVEL_RENDER_TRY(render_literal(limit->row_count, ctx, out));
    out.put(" OFFSET ");
    return render_literal(*limit->offset, ctx, out);
  }
  KORVEL_RENDER_TRY(render_literal(*limit->offset, ctx, out));
  out.put(", ");
  return render_literal(limit->row_count, ctx, out);
}

// The space trails the word, because the scope stands in front of STATUS or VARIABLES. No scope
// writes nothing, which stays distinct from an explicit SESSION or LOCAL.
void render_show_scope(const std::optional<ShowScope>& scope, RenderOut& out) {
  if (!scope) return;
  switch (*scope) {
    case ShowScope::Global: out.put("GLOBAL "); return;
    case ShowScope::Session: out.put("SESSION "); return;
    case ShowScope::Local: out.put("LOCAL "); return;
  }
}

// Each word ends in the space that separates it from the object name or IF NOT EXISTS. The views
// refer to string literals, so they remain valid after the call.
std::string_view create_kind_word(const ShowCreateKind& kind) {
  using K = ShowCreateKind;
  return match(
      kind.v, [](const K::Table&) -> std::string_view { return "TABLE "; },
      [](const K::View&) -> std::string_view { return "VIEW "; },
      [](const K::Database& d) -> std::string_view { return d.schema ? "SCHEMA " : "DATABASE "; },
      [](const K::Event&) -> std::string_view { return "EVENT "; },
      [](const K::Procedure&) -> std::string_view { return "PROCEDURE "; },
      [](const K::Function&) -> std::string_view { return "FUNCTION "; },
      [](const K::Trigger&) -> std::string_view { return "TRIGGER "; });
}

void render_listing_words(const ShowListing& kind, RenderOut& out) {
  using K = ShowListing;
  // The words end without a space, since the FROM and filter clauses that may follow bring their
  // own. For STATUS and VARIABLES the scope has to be written before the keyword, hence the call
  // inside the case.
  match(
      kind.v, [&](const K::Databases& k) { out.put(k.schemas ? "SCHEMAS" : "DATABASES"); },
      [&](const K::CharacterSet& k) { out.put(k.charset ? "CHARSET" : "CHARACTER SET"); },
      [&](const K::Collation&) { out.put("COLLATION"); },
      [&](const K::Status& k) {
        render_show_scope(k.scope, out);
        out.put("STATUS");
      },
      [&](const K::Variables& k) {
        render_show_scope(k.scope, out);
        out.put("VARIABLES");
      },
      [&](const K::Events&) { out.put("EVENTS"); }, [&](const K::TableStatus&) { out.put("TABLE STATUS"); },
      [&](const K::OpenTables&) { out.put("OPEN TABLES"); },
      [&](const K::Triggers& k) { out.put(k.full ? "FULL TRIGGERS" : "TRIGGERS"); });
}

void render_bare_words(const ShowBare& kind, RenderOut& out) {
  using K = ShowBare;
  // These targets are complete once their words are written: no clause follows, and only ENGINES
  // and PROCESSLIST have an optional word in front.
  match(
      kind.v, [&](const K::Plugins&) { out.put("PLUGINS"); },
      [&](const K::Engines& k) { out.put(k.storage ? "STORAGE ENGINES" : "ENGINES"); },
      [&](const K::Privileges&) { out.put("PRIVILEGES"); }, [&](const K::Profiles&) { out.put("PROFILES"); },
      [&](const K::Processlist& k) { out.put(k.full ? "FULL PROCESSLIST" : "PROCESSLIST"); },
      [&](const K::BinaryLogs&) { out.put("BINARY LOGS"); }, [&](const K::Replicas&) { out.put("REPLICAS"); },
      [&](const K::BinaryLogStatus&) { out.put("BINARY LOG STATUS"); });
}

// Indexed by the value of ProfileType, so the words must follow its enumerators: 1 writes BLOCK IO
// and 3 writes CPU.
constexpr std::string_view PROFILE_TYPE_WORDS[] = {"ALL", "BLOCK IO", "CONTEXT SWITCHES", "CPU", "IPC",
                                                   "MEMORY", "PAGE FAULTS", "SOURCE", "SWAPS"};
// Stops the build when a profile type is added without its word, which would otherwise be read
// past the end of the array. It compares the counts only; two words in the wrong order still pass.
static_assert(std::size(PROFILE_TYPE_WORDS) == UnitInfo<ProfileType>::count);

std::string_view routine_kind_word(ShowRoutineKind kind) {
  return kind == ShowRoutineKind::Function ? "FUNCTION" : "PROCEDURE";
}

// The optional words have a fixed order, EXTENDED, FULL, ALL, and each carries its trailing space.
// With EXTENDED and FULL set and a database db, the text is SHOW EXTENDED FULL TABLES FROM db.
bool render_target(const ShowTarget::Tables& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  if (t.extended) out.put("EXTENDED ");
  if (t.full) out.put("FULL ");
  if (t.all) out.put("ALL ");
  out.put("TABLES");
  KORVEL_RENDER_TRY(render_optional_from(t.from, ctx, out));
  return render_optional_filter(t.filter, ctx, out);
}
bool render_target(const ShowTarget::Columns& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  if (t.extended) out.put("EXTENDED ");
  if (t.full) out.put("FULL ");
  out.put(t.spelling == ColumnsKeyword::Columns ? "COLUMNS " : "FIELDS ");
  // The first clause names the table and is mandatory, the second names the database and is
  // optional. Each keeps its own keyword, so SHOW COLUMNS FROM t IN db comes back with both words
  // as recorded.
  KORVEL_RENDER_TRY(render_show_from(t.table, ctx, out));
  KORVEL_RENDER_TRY(render_optional_from(t.database, ctx, out));
  return render_optional_filter(t.filter, ctx, out);
}
bool render_target(const ShowTarget::Create& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW CREATE ");
  out.put_words(create_kind_word(t.kind));
  if (t.if_not_exists) out.put("IF NOT EXISTS ");
  return render_qualified_name(t.name, ctx, out);
}
bool render_target(const ShowTarget::Functions& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  // No kind and the kind All are different: the first gives SHOW FUNCTIONS, the second SHOW ALL
  // FUNCTIONS.
  if (t.kind) {
    switch (*t.kind) {
      case ShowObjectScope::User: out.put("USER "); break;
      case ShowObjectScope::System: out.put("SYSTEM "); break;
      case ShowObjectScope::All: out.put("ALL "); break;
    }
  }
  out.put("FUNCTIONS");
  KORVEL_RENDER_TRY(render_optional_from(t.from, ctx, out));
  if (!t.filter) return true;
  // Needed because the functions filter does not write its own leading space, while the FROM
  // clause before it does.
  out.put(' ');
  return render_show_functions_filter(*t.filter, ctx, out);
}
bool render_target(const ShowTarget::RoutineStatus& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  out.put_words(routine_kind_word(t.kind));
  out.put(" STATUS");
  return render_optional_filter(t.filter, ctx, out);
}
// Both clauses are offered to every listing kind, so it is up to the tree to hold only those the
// kind accepts.
bool render_target(const ShowTarget::Listing& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  render_listing_words(t.kind, out);
  KORVEL_RENDER_TRY(render_optional_from(t.from, ctx, out));
  return render_optional_filter(t.filter, ctx, out);
}
bool render_target(const ShowTarget::Bare& t, const RenderContext&, RenderOut& out) {
  out.put("SHOW ");
  render_bare_words(t.kind, out);
  return true;
}
bool render_target(const ShowTarget::Grants& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW GRANTS");
  // USING is reached only when an account is present, as the roles qualify the account named after
  // FOR.
  if (!t.user) return true;
  out.put(" FOR ");
  KORVEL_RENDER_TRY(render_account_name(*t.user, ctx, out));
  if (t.using_roles.empty()) return true;
  out.put(" USING ");
  return render_account_name_list(t.using_roles, ctx, out);
}
// Separate from the Create target because it names an account, which has its own printer, and not
// a qualified name.
bool render_target(const ShowTarget::CreateUser& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW CREATE USER ");
  return render_account_name(t.user, ctx, out);
}
bool render_target(const ShowTarget::Profile& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW PROFILE");
  // The space is written only when types follow, so SHOW PROFILE alone has no trailing blank. With
  // CPU and SWAPS, query 2 and count 1 the text is SHOW PROFILE CPU, SWAPS FOR QUERY 2 LIMIT 1.
  if (!t.types.empty()) out.put(' ');
  KORVEL_RENDER_TRY(render_comma_list(t.types, ctx, out, [&](const auto& type) {
    return out.put_words(PROFILE_TYPE_WORDS[static_cast<size_t>(type)]);
  }));
  if (t.query) {
    out.put(" FOR QUERY ");
    KORVEL_RENDER_TRY(render_literal(*t.query, ctx, out));
  }
  return render_show_limit(t.limit, ctx, out);
}
// IN and FROM have other meanings here than in the name clauses: IN takes the log name and FROM
// the position, both literals, so render_show_from does not fit. LIMIT comes after them and the
// channel closes the statement.
bool render_target(const ShowTarget::LogEvents& t, const RenderContext& ctx, RenderOut& out) {
  out.put(t.relay ? "SHOW RELAYLOG EVENTS" : "SHOW BINLOG EVENTS");
  if (t.log_name) {
    out.put(" IN ");
    KORVEL_RENDER_TRY(render_literal(*t.log_name, ctx, out));
  }
  if (t.position) {
    out.put(" FROM ");
    KORVEL_RENDER_TRY(render_literal(*t.position, ctx, out));
  }
  KORVEL_RENDER_TRY(render_show_limit(t.limit, ctx, out));
  return render_for_channel(t.channel, ctx, out);
}
bool render_target(const ShowTarget::Index& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  if (t.extended) out.put("EXTENDED ");
  switch (t.spelling) {
    case ShowIndexKeyword::Index: out.put("INDEX "); break;
    case ShowIndexKeyword::Indexes: out.put("INDEXES "); break;
    case ShowIndexKeyword::Keys: out.put("KEYS "); break;
  }
  // As with COLUMNS, the table clause comes first and the optional database clause after it, each
  // with its own FROM or IN.
  KORVEL_RENDER_TRY(render_show_from(t.table, ctx, out));
  KORVEL_RENDER_TRY(render_optional_from(t.database, ctx, out));
  return render_optional_filter(t.filter, ctx, out);
}
bool render_target(const ShowTarget::Engine& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ENGINE ");
  // An absent engine stands for ALL, which is written as a keyword; an engine that is present is
  // printed as an identifier.
  if (t.engine) {
    KORVEL_RENDER_TRY(render_ident(*t.engine, ctx, out));
  } else {
    out.put("ALL");
  }
  switch (t.artifact) {
    case EngineShowKind::Status: return out.put(" STATUS");
    case EngineShowKind::Mutex: return out.put(" MUTEX");
    case EngineShowKind::Logs: return out.put(" LOGS");
  }
  return true;
}
bool render_target(const ShowTarget::ReplicaStatus& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW REPLICA STATUS");
  return render_for_channel(t.channel, ctx, out);
}
bool render_target(const ShowTarget::Diagnostics& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  // The count form changes only the words in front; a recorded LIMIT is still written after
  // WARNINGS or ERRORS in both forms.
  if (t.count) out.put("COUNT(*) ");
  out.put(t.kind == DiagnosticsKind::Warnings ? "WARNINGS" : "ERRORS");
  return render_show_limit(t.limit, ctx, out);
}
bool render_target(const ShowTarget::RoutineCode& t, const RenderContext& ctx, RenderOut& out) {
  out.put("SHOW ");
  out.put_words(routine_kind_word(t.kind));
  out.put(" CODE ");
  return render_qualified_name(t.name, ctx, out);
}

}  // namespace

bool render_show(const ShowStatement& stmt, const RenderContext& ctx, RenderOut& out) {
  return std::visit([&](const auto& target) { return render_target(target, ctx, out); }, stmt.target.v);
}

}  // namespace korvel
