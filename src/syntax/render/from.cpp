// The FROM renderer: FROM items and joins, every table factor with its
// suffixes, and the inner clauses of the table functions and of
// MATCH_RECOGNIZE.
#include <utility>

#include "syntax/render/nodes.h"
#include "syntax/render/expr_operators.h"
#include "syntax/render/facts/statement_facts.h"
#include "syntax/render/facts/query_forms.h"
#include "syntax/render/facts/readings.h"
#include "syntax/meta_of.h"
#include "syntax/render/refusals.h"
#include "syntax/render/statement_meanings.h"

namespace korvel {
namespace {

// The member name picks the alternatives: a join kind with a `constraint` field yields a pointer
// to it, a kind without one yields null. Callers must test for null before looking at the
// constraint, and the pointer lives only as long as `op`, since it points into it.
const JoinConstraint* constraint_of(const JoinOperator& op) {
  return std::visit(
      [](const auto& v) -> const JoinConstraint* {
        // The test is made at compile time for each alternative, so a new join kind that has a
        // `constraint` field is covered here without an edit, while one that names the field
        // otherwise would silently give null.
        if constexpr (requires { v.constraint; }) {
          return &v.constraint;
        } else {
          return nullptr;
        }
      },
      op.v);
}

// A join without a condition for a target whose engine needs one
// (facts/query_forms.h): CROSS JOIN for an inner join, ON TRUE after an
// outer one; nothing to change for any other.
enum class OpenJoinForm : uint8_t { Kept, Cross, OnTrue };
// The single place that decides the form: the row's condition and its printer, at the end of this
// file, both call it and so cannot disagree. For example `a JOIN b` gives Cross and `a LEFT JOIN
// b` gives OnTrue, while `a JOIN b ON x` stays Kept.
OpenJoinForm open_join_written(const JoinOperator& op, const RenderContext& ctx) {
  // A tree written for its own dialect leaves here at once, before the join is looked at, so its
  // open joins stay as they were read.
  if (!ctx.for_other_dialect() || !target_statement_facts(ctx.options.dialect).join_needs_condition) [[likely]]
    return OpenJoinForm::Kept;
  const JoinConstraint* c = constraint_of(op);
  // A null pointer is a join kind that takes no constraint at all, such as CROSS JOIN. ON, USING
  // and NATURAL each count as a condition already, so just the None constraint goes on.
  if (c == nullptr || !std::holds_alternative<JoinConstraint::None>(c->v)) return OpenJoinForm::Kept;
  // STRAIGHT_JOIN is an Inner with `straight` set. It is kept because turning it into CROSS JOIN
  // would drop the keyword.
  if (const auto* inner = std::get_if<JoinOperator::Inner>(&op.v)) return inner->straight ? OpenJoinForm::Kept : OpenJoinForm::Cross;
  // An outer join cannot become CROSS JOIN, which would lose the rows without a match; a condition
  // that is always true keeps them. An open join of a kind not named here is left alone.
  return std::holds_alternative<JoinOperator::LeftOuter>(op.v) || std::holds_alternative<JoinOperator::RightOuter>(op.v) ||
                 std::holds_alternative<JoinOperator::FullOuter>(op.v)
             ? OpenJoinForm::OnTrue
             : OpenJoinForm::Kept;
}

// The refusal comes before the name is written and concerns just the ONLY and `*` spellings; a
// plain name goes through for any target.
bool render_table_name(const TableFactor::Table& t, const RenderContext& ctx, RenderOut& out) {
  if (!std::holds_alternative<InheritanceSpelling::Plain>(t.inheritance.v) &&
      target_lacks(ctx, &TargetStatementFacts::lacks_table_inheritance)) [[unlikely]]
    return refuse_inheritance(t.inheritance, t.meta.span, ctx, out);
  return render_inherited_name(t.name, t.inheritance, ctx, out);
}

// No blank is written in front of the clause, so the caller puts one. Each arm returns the result
// of its last write, and a failed operand ends the clause at once.
bool render_table_version(const TableVersion& v, const RenderContext& ctx, RenderOut& out) {
  return match(
      v.v,
      [&](const TableVersion::ForSystemTimeAsOf& x) {
        out.put("FOR SYSTEM_TIME AS OF ");
        return render_expr(*x.point, ctx, out);
      },
      [&](const TableVersion::ForSystemTimeFromTo& x) {
        out.put("FOR SYSTEM_TIME FROM ");
        KORVEL_RENDER_TRY(render_expr(*x.start, ctx, out));
        out.put(" TO ");
        return render_expr(*x.end, ctx, out);
      },
      [&](const TableVersion::ForSystemTimeBetween& x) {
        out.put("FOR SYSTEM_TIME BETWEEN ");
        KORVEL_RENDER_TRY(render_expr(*x.start, ctx, out));
        out.put(" AND ");
        return render_expr(*x.end, ctx, out);
      },
      [&](const TableVersion::ForSystemTimeContainedIn& x) {
        out.put("FOR SYSTEM_TIME CONTAINED IN (");
        KORVEL_RENDER_TRY(render_expr(*x.start, ctx, out));
        out.put(", ");
        KORVEL_RENDER_TRY(render_expr(*x.end, ctx, out));
        return out.put(')');
      },
      [&](const TableVersion::ForSystemTimeAll&) { return out.put("FOR SYSTEM_TIME ALL"); },
      [&](const TableVersion::VersionAsOf& x) {
        out.put("VERSION AS OF ");
        return render_expr(*x.version, ctx, out);
      },
      [&](const TableVersion::TimestampAsOf& x) {
        out.put("TIMESTAMP AS OF ");
        return render_expr(*x.point, ctx, out);
      });
}

// Writes for example `USE INDEX FOR JOIN (i1, i2)`. The scope stands between the keyword and the
// list, and the parentheses are written even when the list has no index.
bool render_index_hint(const IndexHint& hint, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view actions[] = {"USE ", "IGNORE ", "FORCE "};
  // The enumerator's value is the index into the array, so the words must stay in the order of the
  // enum; a new action needs its word at the same position. The scopes below follow the same rule.
  out.put_words(actions[static_cast<size_t>(hint.action)]);
  out.put(hint.keyword == IndexHintKeyword::Index ? "INDEX" : "KEY");
  if (hint.scope) {
    static constexpr std::string_view scopes[] = {" FOR JOIN", " FOR ORDER BY", " FOR GROUP BY"};
    out.put_words(scopes[static_cast<size_t>(*hint.scope)]);
  }
  out.put(" (");
  KORVEL_RENDER_TRY(render_ident_list(hint.indexes, ctx, out));
  return out.put(')');
}

bool render_table_hint(const TableHint& hint, const RenderContext& ctx, RenderOut& out) {
  // Indexed by the value of the keyword enum: a keyword inserted in the enum but not at the same
  // place here would shift the words after it, and one added past the end would read outside the
  // array.
  static constexpr std::string_view keywords[] = {
      "NOLOCK",        "HOLDLOCK",       "UPDLOCK",           "XLOCK",          "ROWLOCK",     "PAGLOCK",
      "TABLOCK",       "TABLOCKX",       "READPAST",          "READUNCOMMITTED", "READCOMMITTED", "READCOMMITTEDLOCK",
      "REPEATABLEREAD", "SERIALIZABLE",  "SNAPSHOT",          "NOWAIT",         "NOEXPAND",    "FORCESCAN",
      "KEEPIDENTITY",  "KEEPDEFAULTS",   "IGNORE_CONSTRAINTS", "IGNORE_TRIGGERS"};
  return match(
      hint.v, [&](const TableHint::Keyword& k) { return out.put_words(keywords[static_cast<size_t>(k.keyword)]); },
      [&](const TableHint::Index& i) {
        // The parentheses may be left out just for a single index after `=`. So one index gives
        // `INDEX = i`, two give `INDEX = (i, j)`, and without the equals sign even one is written
        // `INDEX (i)`.
        if (i.equals && i.indexes.size() == 1) {
          out.put("INDEX = ");
          return render_ident(i.indexes[0], ctx, out);
        }
        out.put(i.equals ? "INDEX = (" : "INDEX (");
        KORVEL_RENDER_TRY(render_ident_list(i.indexes, ctx, out));
        return out.put(')');
      },
      [&](const TableHint::ForceSeek& f) {
        // The hint stands alone when it names no index. With one, the columns are nested in the
        // index's parentheses, as in `FORCESEEK (ix (a, b))`, which is why the last write closes
        // two levels.
        if (!f.target) return out.put("FORCESEEK");
        out.put("FORCESEEK (");
        KORVEL_RENDER_TRY(render_ident(f.target->index, ctx, out));
        out.put(" (");
        KORVEL_RENDER_TRY(render_ident_list(f.target->columns, ctx, out));
        return out.put("))");
      },
      [&](const TableHint::Other& o) { return render_ident(o.ident, ctx, out); });
}

// The list's text with the parentheses around it, where the source shows
// them right outside its first and last items (a list of definitions, no
// node the parser counts parentheses on).
Span column_defs_span(List<TableFunctionColumn> defs, const RenderContext& ctx) {
  // The list must not be empty, since its first and last items are read without a check;
  // render_column_defs tests that before it asks for the span.
  Span span{defs[0].meta.span.start, defs[defs.size() - 1].meta.span.end};
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  // Both ends are moved over blanks in the source, each step checked against the source's length,
  // so a span that does not fit the source at hand is never used to read past it.
  uint32_t start = span.start, end = span.end;
  while (start > 0 && start <= ctx.source.size() && blank(ctx.source[start - 1])) --start;
  while (end < ctx.source.size() && blank(ctx.source[end])) ++end;
  // The span grows only when both parentheses are found; otherwise the items' own span is returned
  // and the blanks passed over are not included. In `f() AS (a int)` the item covers 8 to 13, the
  // characters at 7 and 13 are the parentheses, and the result is 7 to 14.
  if (start > 0 && start <= ctx.source.size() && end < ctx.source.size() && ctx.source[start - 1] == '(' &&
      ctx.source[end] == ')')
    span = Span{start - 1, end + 1};
  return span;
}

// Shared by the alias of a function, the alias of UNNEST and the functions inside ROWS FROM, so
// the refusal for a target without such lists is made once here. The caller writes the parentheses
// around the list.
bool render_column_defs(List<TableFunctionColumn> defs, const RenderContext& ctx, RenderOut& out) {
  if (!defs.empty() && target_lacks(ctx, &TargetStatementFacts::lacks_column_definition_lists)) [[unlikely]]
    return refuse_lacking("column definition list after a call in FROM", column_defs_span(defs, ctx), ctx, out);
  // An item is a name and its type, as in `a int, b text`.
  return render_comma_list(defs, ctx, out, [&](const auto& def) {
    KORVEL_RENDER_TRY(render_ident(def.name, ctx, out));
    out.put(' ');
    return render_data_type(def.data_type, ctx, out);
  });
}

// A bare alias the target refuses after AS (sqlite: `FROM a ISNULL`) was
// read without it, and is written so.
std::string_view alias_introducer(const TableAlias& alias, const RenderContext& ctx) {
  // A quoted name is not a keyword, a redacted rendering does not test the name, and with a source
  // dialect set this rule is skipped, so the keyword is looked up just for a bare, unquoted alias
  // written without a source dialect.
  if (alias.spelling == AliasSpelling::Bare && alias.name.quote == QuoteStyle::None && !ctx.redacted() &&
      !ctx.options.source) {
    const KeywordId word = symbol_keyword(ctx, alias.name.sym);
    // This comes before the question of keeping the source's spelling, so the blank is used even
    // where aliases are otherwise given an AS; with AS the target would not read the text back.
    if (word != NO_KEYWORD && ctx.features().reserved_table_aliases.contains(word)) return " ";
  }
  // When the source's spelling is not kept, the result is uniform: an alias read as `t x` is
  // written `t AS x`. The returned text carries its own blanks, so the name follows directly.
  if (!ctx.keep_source_spelling()) return " AS ";
  return alias.spelling == AliasSpelling::Bare ? " " : " AS ";
}

// The alias of a table function with column definitions: the alias name
// only, then the definitions with their types.
bool render_alias_with_defs(const TableAlias* alias, List<TableFunctionColumn> defs, const RenderContext& ctx,
                            RenderOut& out) {
  // With no definitions this is an ordinary alias, which may be null or have a column list of its
  // own.
  if (defs.empty()) return render_table_alias(alias, ctx, out);
  if (alias != nullptr) {
    out.put_words(alias_introducer(*alias, ctx));
    KORVEL_RENDER_TRY(render_ident(alias->name, ctx, out));
  } else {
    // Definitions without an alias name still need the keyword: `f() AS (a int)`, against `f() AS
    // t(a int)` with a name.
    out.put(" AS ");
  }
  out.put('(');
  KORVEL_RENDER_TRY(render_column_defs(defs, ctx, out));
  return out.put(')');
}

// An absent path is a success that writes nothing, so callers can pass the optional field without
// a test.
bool render_json_column_path(const OptBox<Expr>& path, const RenderContext& ctx, RenderOut& out) {
  if (!path) return true;
  out.put(" PATH ");
  return render_expr(*path, ctx, out);
}

bool render_json_table_columns(List<JsonTableColumn> columns, const RenderContext& ctx, RenderOut& out) {
  // NESTED PATH columns call this function again, so each level passes the depth check before it
  // writes anything; without it, the recursion would be bounded by the tree alone.
  KORVEL_RENDER_TRY(out.deeper());
  return render_comma_list(columns, ctx, out, [&](const auto& column) {
    return match(
        column.v,
        [&](const JsonTableColumn::ForOrdinality& o) {
          KORVEL_RENDER_TRY(render_ident(o.name, ctx, out));
          return out.put(" FOR ORDINALITY");
        },
        [&](const JsonTableColumn::Regular& r) {
          // The order of the clauses is fixed: name, type, FORMAT, PATH, wrapper, quotes, ON
          // EMPTY, then ON ERROR. A column with both behaviors reads `a int PATH '$.a' NULL ON
          // EMPTY ERROR ON ERROR`. Each optional part brings its own leading blank, so an absent
          // one leaves no gap.
          KORVEL_RENDER_TRY(render_ident(r.name, ctx, out));
          out.put(' ');
          KORVEL_RENDER_TRY(render_data_type(r.data_type, ctx, out));
          if (r.format) {
            out.put(' ');
            render_json_format(*r.format, out);
          }
          KORVEL_RENDER_TRY(render_json_column_path(r.path, ctx, out));
          render_json_wrapper(r.wrapper, out);
          render_json_quotes(r.quotes, out);
          KORVEL_RENDER_TRY(render_json_behavior(r.on_empty, "EMPTY", ctx, out));
          return render_json_behavior(r.on_error, "ERROR", ctx, out);
        },
        [&](const JsonTableColumn::Exists& e) {
          KORVEL_RENDER_TRY(render_ident(e.name, ctx, out));
          out.put(' ');
          KORVEL_RENDER_TRY(render_data_type(e.data_type, ctx, out));
          // EXISTS goes between the type and the path, and this kind of column has an ON ERROR
          // behavior but no ON EMPTY.
          out.put(" EXISTS");
          KORVEL_RENDER_TRY(render_json_column_path(e.path, ctx, out));
          return render_json_behavior(e.on_error, "ERROR", ctx, out);
        },
        [&](const JsonTableColumn::Nested& n) {
          // The keyword comes before the path and the optional name after it, as in `NESTED PATH
          // '$.x' AS p COLUMNS (...)`.
          out.put("NESTED PATH ");
          KORVEL_RENDER_TRY(render_expr(*n.path, ctx, out));
          if (n.path_name) {
            out.put(" AS ");
            KORVEL_RENDER_TRY(render_ident(*n.path_name, ctx, out));
          }
          out.put(" COLUMNS (");
          KORVEL_RENDER_TRY(render_json_table_columns(n.columns, ctx, out));
          return out.put(')');
        });
  });
}

bool render_xml_table(const XmlTable& t, const RenderContext& ctx, RenderOut& out) {
  if (t.lateral) out.put("LATERAL ");
  out.put("XMLTABLE(");
  // The clause is left out altogether when there are no namespaces, since its closing text also
  // carries the comma that separates it from the row expression.
  if (!t.namespaces.empty()) {
    out.put("XMLNAMESPACES(");
    KORVEL_RENDER_TRY(render_comma_list(t.namespaces, ctx, out, [&](const auto& ns) {
      // A namespace without a name is the default one, and its keyword comes before the URI:
      // `DEFAULT 'u'`. A named one has its name after the URI: `'u' AS n`.
      if (!ns.name) {
        out.put("DEFAULT ");
        KORVEL_RENDER_TRY(render_expr(*ns.uri, ctx, out));
      } else {
        KORVEL_RENDER_TRY(render_expr(*ns.uri, ctx, out));
        out.put(" AS ");
        KORVEL_RENDER_TRY(render_ident(*ns.name, ctx, out));
      }
      return true;
    }));
    out.put("), ");
  }
  KORVEL_RENDER_TRY(render_xml_operand(*t.row_expr, ctx, out));
  out.put(" PASSING");
  // The passing mechanism may stand before the document, after it, on both sides or on neither.
  // The two fields are kept apart so that each is written where it was read.
  if (t.passing_mechanism_before)
    out.put(*t.passing_mechanism_before == XmlPassingMechanism::ByRef ? " BY REF" : " BY VALUE");
  out.put(' ');
  KORVEL_RENDER_TRY(render_xml_operand(*t.document, ctx, out));
  if (t.passing_mechanism_after)
    out.put(*t.passing_mechanism_after == XmlPassingMechanism::ByRef ? " BY REF" : " BY VALUE");
  out.put(" COLUMNS ");
  KORVEL_RENDER_TRY(render_comma_list(t.columns, ctx, out, [&](const auto& column) {
    return match(
        column.v,
        [&](const XmlTableColumn::ForOrdinality& o) {
          KORVEL_RENDER_TRY(render_ident(o.name, ctx, out));
          return out.put(" FOR ORDINALITY");
        },
        [&](const XmlTableColumn::Regular& r) {
          KORVEL_RENDER_TRY(render_ident(r.name, ctx, out));
          out.put(' ');
          KORVEL_RENDER_TRY(render_data_type(*r.data_type, ctx, out));
          // PATH, DEFAULT and the null constraint are each optional and written in this order
          // after the type.
          if (r.path) {
            out.put(" PATH ");
            KORVEL_RENDER_TRY(render_expr(*r.path, ctx, out));
          }
          if (r.default_) {
            out.put(" DEFAULT ");
            KORVEL_RENDER_TRY(render_expr(*r.default_, ctx, out));
          }
          // Three states: no value writes nothing, true writes NOT NULL, and false writes an
          // explicit NULL. Testing the optional alone would turn the last into NOT NULL.
          if (r.not_null) out.put(*r.not_null ? " NOT NULL" : " NULL");
          return true;
        });
  }));
  return out.put(')');
}

// Declared ahead because the two helpers below call it and it calls them, one level of the pattern
// at a time.
bool render_match_pattern(const MatchRecognizePattern& p, const RenderContext& ctx, RenderOut& out);

// The opening and closing texts include any blanks they need, as `{- ` and ` -}` do; none is added
// here.
bool render_enclosed_pattern(std::string_view open, const MatchRecognizePattern& p, std::string_view close,
                             const RenderContext& ctx, RenderOut& out) {
  out.put_words(open);
  KORVEL_RENDER_TRY(render_match_pattern(p, ctx, out));
  return out.put_words(close);
}

// The bounds decide where the comma goes: exactly 3 is `{3}`, at least 2 is `{2,}`, at most 4 is
// `{,4}` and 2 to 4 is `{2,4}`. They are written as they stand, with no check that the lower one
// is below the upper.
bool render_quantifier(const RepetitionQuantifier& q, RenderOut& out) {
  return match(
      q.v, [&](const RepetitionQuantifier::ZeroOrMore&) { return out.put('*'); },
      [&](const RepetitionQuantifier::OneOrMore&) { return out.put('+'); },
      [&](const RepetitionQuantifier::AtMostOne&) { return out.put('?'); },
      [&](const RepetitionQuantifier::Exactly& x) {
        out.put('{');
        out.put_u64(x.n);
        return out.put('}');
      },
      [&](const RepetitionQuantifier::AtLeast& x) {
        out.put('{');
        out.put_u64(x.n);
        return out.put(",}");
      },
      [&](const RepetitionQuantifier::AtMost& x) {
        out.put("{,");
        out.put_u64(x.m);
        return out.put('}');
      },
      [&](const RepetitionQuantifier::Range& x) {
        out.put('{');
        out.put_u64(x.n);
        out.put(',');
        out.put_u64(x.m);
        return out.put('}');
      });
}

// The separator alone tells the list forms apart: a blank for a sequence, ` | ` for alternatives
// and `, ` inside PERMUTE.
bool render_patterns(List<MatchRecognizePattern> items, std::string_view sep, const RenderContext& ctx,
                     RenderOut& out) {
  return render_separated(items, sep, ctx, out, render_match_pattern);
}

// Grouping parentheses come from Group nodes alone; none are added for precedence. `(A B)+` must
// be a Repetition of a Group of a Concat, because a Repetition placed directly on the Concat would
// print `A B+`, which repeats just B. Code that builds or rewrites patterns has to keep the Group
// nodes.
bool render_match_pattern(const MatchRecognizePattern& p, const RenderContext& ctx, RenderOut& out) {
  // Checked at each level, as patterns nest through groups, exclusions, lists and repetitions.
  KORVEL_RENDER_TRY(out.deeper());
  return match(
      p.v, [&](const MatchRecognizePattern::Symbol& s) { return render_ident(s.symbol, ctx, out); },
      [&](const MatchRecognizePattern::Start&) { return out.put('^'); },
      [&](const MatchRecognizePattern::End&) { return out.put('$'); },
      [&](const MatchRecognizePattern::Concat& c) { return render_patterns(c.patterns, " ", ctx, out); },
      [&](const MatchRecognizePattern::Alternation& a) { return render_patterns(a.patterns, " | ", ctx, out); },
      [&](const MatchRecognizePattern::Group& g) { return render_enclosed_pattern("(", *g.pattern, ")", ctx, out); },
      [&](const MatchRecognizePattern::Exclude& e) {
        return render_enclosed_pattern("{- ", *e.pattern, " -}", ctx, out);
      },
      [&](const MatchRecognizePattern::Permute& m) {
        out.put("PERMUTE(");
        KORVEL_RENDER_TRY(render_patterns(m.patterns, ", ", ctx, out));
        return out.put(')');
      },
      [&](const MatchRecognizePattern::Repetition& r) {
        // The quantifier follows its pattern without a blank, so it binds to the last element
        // printed.
        KORVEL_RENDER_TRY(render_match_pattern(*r.pattern, ctx, out));
        return render_quantifier(r.quantifier, out);
      });
}

bool render_match_recognize(const MatchRecognize& m, const RenderContext& ctx, RenderOut& out) {
  // The input table is part of this node and is printed first; the clause is then a suffix of it,
  // and the alias of the whole is written by the caller after the closing parenthesis.
  KORVEL_RENDER_TRY(render_table_factor(*m.source, ctx, out));
  out.put(" MATCH_RECOGNIZE (");
  bool wrote = false;
  // Called before each clause up to PATTERN: the first call writes nothing and later ones write a
  // blank. With only ORDER BY set, the result is `MATCH_RECOGNIZE (ORDER BY t PATTERN (A))`, with
  // no blank after the parenthesis.
  auto blank = [&] {
    if (wrote) out.put(' ');
    wrote = true;
  };
  if (!m.partition_by.empty()) {
    blank();
    out.put("PARTITION BY ");
    KORVEL_RENDER_TRY(render_expr_list(m.partition_by, ctx, out));
  }
  if (!m.order_by.empty()) {
    blank();
    out.put("ORDER BY ");
    KORVEL_RENDER_TRY(render_order_by_items(m.order_by, ctx, out));
  }
  if (!m.measures.empty()) {
    blank();
    out.put("MEASURES ");
    // A measure is the expression first and then its name, the other way round from DEFINE further
    // down, where the symbol comes first.
    KORVEL_RENDER_TRY(render_comma_list(m.measures, ctx, out, [&](const auto& measure) {
      KORVEL_RENDER_TRY(render_expr(measure.expr, ctx, out));
      out.put(" AS ");
      return render_ident(measure.alias, ctx, out);
    }));
  }
  if (m.rows_per_match) {
    blank();
    // The arms return nothing and no result is tested, since they write fixed words and render no
    // child node that could be refused.
    match(
        m.rows_per_match->v,
        [&](const RowsPerMatch::AllRows& all) {
          out.put("ALL ROWS PER MATCH");
          if (all.value) {
            // Indexed by the enum's value, so the order of the texts must match it. Without a
            // value, just `ALL ROWS PER MATCH` is written.
            static constexpr std::string_view handling[] = {" SHOW EMPTY MATCHES", " OMIT EMPTY MATCHES",
                                                            " WITH UNMATCHED ROWS"};
            out.put_words(handling[static_cast<size_t>(*all.value)]);
          }
        },
        [&](const RowsPerMatch::OneRow&) { out.put("ONE ROW PER MATCH"); });
  }
  if (m.after_match_skip) {
    blank();
    out.put("AFTER MATCH SKIP ");
    // Unlike the clause above, two of the arms render a name, which can fail, so the result of the
    // match is checked here.
    KORVEL_RENDER_TRY(match(
        m.after_match_skip->v, [&](const AfterMatchSkip::PastLastRow&) { return out.put("PAST LAST ROW"); },
        [&](const AfterMatchSkip::ToNextRow&) { return out.put("TO NEXT ROW"); },
        [&](const AfterMatchSkip::ToFirst& f) {
          out.put("TO FIRST ");
          return render_ident(f.symbol, ctx, out);
        },
        [&](const AfterMatchSkip::ToLast& l) {
          out.put("TO LAST ");
          return render_ident(l.symbol, ctx, out);
        }));
  }
  // PATTERN is written in each case. After it something has surely been written, so SUBSET and
  // DEFINE carry a fixed leading blank instead of calling the helper.
  blank();
  out.put("PATTERN (");
  KORVEL_RENDER_TRY(render_match_pattern(m.pattern, ctx, out));
  out.put(')');
  if (!m.subsets.empty()) {
    out.put(" SUBSET ");
    KORVEL_RENDER_TRY(render_comma_list(m.subsets, ctx, out, [&](const auto& subset) {
      // A subset prints as `U = (A, B)`.
      KORVEL_RENDER_TRY(render_ident(subset.name, ctx, out));
      out.put(" = (");
      KORVEL_RENDER_TRY(render_ident_list(subset.members, ctx, out));
      out.put(')');
      return true;
    }));
  }
  if (!m.define.empty()) {
    out.put(" DEFINE ");
    KORVEL_RENDER_TRY(render_comma_list(m.define, ctx, out, [&](const auto& variable) {
      KORVEL_RENDER_TRY(render_ident(variable.symbol, ctx, out));
      out.put(" AS ");
      return render_expr(variable.definition, ctx, out);
    }));
  }
  return out.put(')');
}

// Writes the text without parentheses, so that both callers can use it: the table factor puts them
// around it and render_show_ref does not.
bool render_show_ref_body(const ShowRef& ref, const RenderContext& ctx, RenderOut& out) {
  static constexpr std::string_view keywords[] = {"DESCRIBE ", "SHOW ", "SUMMARIZE "};
  // The keyword is taken by the enum's value and includes the blank after it.
  out.put_words(keywords[static_cast<size_t>(ref.kind)]);
  return match(
      // a `(` after the keyword would open a name
      ref.target.v, [&](const ShowRefTarget::Query& q) { return render_query_not_led_by_paren(*q.query, ctx, out); },
      [&](const ShowRefTarget::Name& n) { return render_qualified_name(n.name, ctx, out); });
}

// The visitor for one table factor, with an overload per kind. It keeps references only and is
// built for a single visit by render_table_factor, which has already recorded where the factor's
// text starts. The overloads write no leading blank, and those that take an alias go through
// render_table_alias, which may put it in front of that recorded start.
struct FactorPrinter {
  const RenderContext& ctx;
  RenderOut& out;

  // The order of the suffixes matters: path, version and partition belong to the name and come
  // before the alias; INDEXED BY, index hints, sample and table hints follow it. With a partition,
  // an alias and a hint the text is `t PARTITION (p) AS x USE INDEX (i)`.
  bool operator()(const TableFactor::Table& t) {
    KORVEL_RENDER_TRY(render_table_name(t, ctx, out));
    // Segments are appended to the name with no blank: a key `b` followed by an index 0 gives
    // `t.b[0]`.
    for (const SemiStructuredPathSegment& seg : t.json_path) {
      KORVEL_RENDER_TRY(match(
          seg.v,
          [&](const SemiStructuredPathSegment::Key& key) {
            out.put('.');
            return render_ident(key.key, ctx, out);
          },
          [&](const SemiStructuredPathSegment::Index& index) {
            out.put('[');
            KORVEL_RENDER_TRY(render_expr(*index.index, ctx, out));
            return out.put(']');
          }));
    }
    if (t.version) {
      out.put(' ');
      KORVEL_RENDER_TRY(render_table_version(*t.version, ctx, out));
    }
    if (!t.partition.empty()) {
      out.put(" PARTITION (");
      KORVEL_RENDER_TRY(render_ident_list(t.partition, ctx, out));
      out.put(')');
    }
    // A table without an alias passes null here, which writes nothing. If the alias takes the
    // prefix form, it is inserted before the name and the suffixes below still go at the end.
    KORVEL_RENDER_TRY(render_table_alias(t.alias.get(), ctx, out));
    if (t.indexed_by) {
      KORVEL_RENDER_TRY(match(
          t.indexed_by->v,
          [&](const IndexedBy::Named& named) {
            out.put(" INDEXED BY ");
            return render_ident(named.index, ctx, out);
          },
          [&](const IndexedBy::NotIndexed&) { return out.put(" NOT INDEXED"); }));
    }
    for (const IndexHint& hint : t.index_hints) {
      out.put(' ');
      KORVEL_RENDER_TRY(render_index_hint(hint, ctx, out));
    }
    if (t.sample) KORVEL_RENDER_TRY(render_tablesample(*t.sample, ctx, out));
    if (!t.table_hints.empty()) {
      out.put(" WITH (");
      // The hints are one comma-separated list in a single WITH, whereas each index hint above is
      // a clause of its own.
      KORVEL_RENDER_TRY(render_comma_list(t.table_hints, ctx, out, render_table_hint));
      out.put(')');
    }
    return true;
  }
  bool operator()(const TableFactor::Derived& t) {
    if (t.lateral) out.put("LATERAL ");
    // A VALUES list that was read without parentheses is written without them; any other subquery
    // gets its parentheses here.
    if (t.spelling == ValuesSpelling::BareValues) {
      KORVEL_RENDER_TRY(render_query(*t.subquery, ctx, out));
    } else {
      KORVEL_RENDER_TRY(render_parenthesized_query(*t.subquery, ctx, out));
    }
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::Function& t) {
    if (t.lateral) out.put("LATERAL ");
    KORVEL_RENDER_TRY(render_table_function_call(*t.function, ctx, out));
    // The ordinality words belong to the call and stand before the alias, whose column list or
    // definitions may name the added column.
    if (t.with_ordinality) out.put(" WITH ORDINALITY");
    return render_alias_with_defs(t.alias.get(), t.column_defs, ctx, out);
  }
  bool operator()(const TableFactor::RowsFrom& t) {
    // Tested before LATERAL or anything else of the factor is written. The span is the whole
    // factor's, so the message quotes all of it.
    if (target_lacks(ctx, &TargetStatementFacts::lacks_rows_from)) [[unlikely]]
      return refuse_lacking("ROWS FROM", t.meta.span, ctx, out);
    if (t.lateral) out.put("LATERAL ");
    out.put("ROWS FROM (");
    KORVEL_RENDER_TRY(render_comma_list(t.functions, ctx, out, [&](const auto& f) {
      KORVEL_RENDER_TRY(render_table_function_call(f.function, ctx, out));
      // Each function in the list can have definitions of its own, in the form `f() AS (a int)`,
      // and gets no AS without them. The alias after the closing parenthesis names the combined
      // result.
      if (!f.column_defs.empty()) {
        out.put(" AS (");
        KORVEL_RENDER_TRY(render_column_defs(f.column_defs, ctx, out));
        out.put(')');
      }
      return true;
    }));
    out.put(')');
    if (t.with_ordinality) out.put(" WITH ORDINALITY");
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::Unnest& t) {
    if (t.lateral) out.put("LATERAL ");
    out.put("UNNEST(");
    KORVEL_RENDER_TRY(render_expr_list(t.array_exprs, ctx, out));
    out.put(')');
    if (t.with_ordinality) out.put(" WITH ORDINALITY");
    KORVEL_RENDER_TRY(render_alias_with_defs(t.alias.get(), t.column_defs, ctx, out));
    // The offset comes after the alias and has an alias of its own: `UNNEST(x) AS e WITH OFFSET AS
    // i`. The second alias is looked at only when the offset is asked for.
    if (t.with_offset) {
      out.put(" WITH OFFSET");
      if (t.with_offset_alias) {
        out.put(" AS ");
        KORVEL_RENDER_TRY(render_ident(*t.with_offset_alias, ctx, out));
      }
    }
    return true;
  }
  // The parenthesized form. A nested join that can be written flat does not get here, because
  // render_table_with_joins takes it apart and prints its relation and joins itself.
  bool operator()(const TableFactor::NestedJoin& t) {
    out.put('(');
    KORVEL_RENDER_TRY(render_table_with_joins(*t.table, ctx, out));
    out.put(')');
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::SpecialFunction& t) {
    render_special_function(t.keyword, t.precision, out);
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::Pivot& t) {
    // A pivot spelled as a table factor is written bare; one in another placement is a statement
    // of its own shape and needs parentheses to stand in FROM. The alias goes outside them and so
    // names the result.
    bool wrap = t.pivot->spelling != PivotPlacement::TableFactor;
    if (wrap) out.put('(');
    KORVEL_RENDER_TRY(render_pivot(*t.pivot, ctx, out));
    if (wrap) out.put(')');
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::Unpivot& t) {
    // The same rule as for PIVOT, with the placement enum of UNPIVOT.
    bool wrap = t.unpivot->spelling != UnpivotPlacement::TableFactor;
    if (wrap) out.put('(');
    KORVEL_RENDER_TRY(render_unpivot(*t.unpivot, ctx, out));
    if (wrap) out.put(')');
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::MatchRecognize& t) {
    KORVEL_RENDER_TRY(render_match_recognize(*t.match_recognize, ctx, out));
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::ShowRef& t) {
    // The parentheses let the statement stand as a table; they are added here because the body
    // does not write them.
    out.put('(');
    KORVEL_RENDER_TRY(render_show_ref_body(*t.show, ctx, out));
    out.put(')');
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::JsonTable& t) {
    const JsonTable& j = *t.json_table;
    // LATERAL is a field of the JSON_TABLE node itself here, not of the factor as for subqueries
    // and functions. XMLTABLE does the same.
    if (j.lateral) out.put("LATERAL ");
    out.put("JSON_TABLE(");
    KORVEL_RENDER_TRY(render_json_value_item(j.context, ctx, out));
    out.put(", ");
    KORVEL_RENDER_TRY(render_expr(*j.path, ctx, out));
    if (j.path_name) {
      out.put(" AS ");
      KORVEL_RENDER_TRY(render_ident(*j.path_name, ctx, out));
    }
    if (!j.passing.empty()) {
      out.put(" PASSING ");
      KORVEL_RENDER_TRY(render_json_passing_args(j.passing, ctx, out));
    }
    out.put(" COLUMNS (");
    KORVEL_RENDER_TRY(render_json_table_columns(j.columns, ctx, out));
    out.put(')');
    // The behavior for the whole table belongs after the column list but inside the call, as in
    // `JSON_TABLE(d, '$' COLUMNS (a int) ERROR ON ERROR)`. One written inside COLUMNS would belong
    // to a column.
    KORVEL_RENDER_TRY(render_json_behavior(j.on_error, "ERROR", ctx, out));
    out.put(')');
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::XmlTable& t) {
    KORVEL_RENDER_TRY(render_xml_table(*t.xml_table, ctx, out));
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::OpenJson& t) {
    const OpenJson& j = *t.open_json;
    out.put("OPENJSON(");
    KORVEL_RENDER_TRY(render_expr(*j.json_expr, ctx, out));
    if (j.path) {
      out.put(", ");
      KORVEL_RENDER_TRY(render_expr(*j.path, ctx, out));
    }
    out.put(')');
    // The WITH list stands outside the call's parentheses and is left out when there are no
    // columns, so no empty `WITH ()` is produced.
    if (!j.columns.empty()) {
      out.put(" WITH (");
      KORVEL_RENDER_TRY(render_comma_list(j.columns, ctx, out, [&](const OpenJsonColumn& c) {
        KORVEL_RENDER_TRY(render_ident(c.name, ctx, out));
        out.put(' ');
        KORVEL_RENDER_TRY(render_data_type(*c.data_type, ctx, out));
        // The path follows the type with no keyword, and AS JSON comes last: `d nvarchar(max)
        // '$.d' AS JSON`.
        if (c.path) {
          out.put(' ');
          KORVEL_RENDER_TRY(render_expr(*c.path, ctx, out));
        }
        if (c.as_json) out.put(" AS JSON");
        return true;
      }));
      out.put(')');
    }
    return render_table_alias(t.alias.get(), ctx, out);
  }
  bool operator()(const TableFactor::TableExpr& t) {
    out.put("TABLE(");
    KORVEL_RENDER_TRY(render_expr(*t.expr, ctx, out));
    out.put(')');
    return render_table_alias(t.alias.get(), ctx, out);
  }
  // std::visit needs an overload for each alternative; this one adds no text.
  bool operator()(const TableFactor::Other&) { return true; }
};

}  // namespace

// To be called only for a spelling other than Plain: whatever is not ONLY is described as the `*`
// form, so a plain name would be reported with the wrong words. render_table_name tests for Plain
// first.
bool refuse_inheritance(const InheritanceSpelling& inheritance, Span span, const RenderContext& ctx, RenderOut& out) {
  const bool only = std::holds_alternative<InheritanceSpelling::Only>(inheritance.v);
  return refuse_lacking(only ? lacking_words("DmlTarget") : "`*` after the table", span, ctx, out);
}

// Writes the spelling without asking whether the target has it, so a caller that must refuse does
// so beforehand. The three results are `t`, `t *` and `ONLY t`, the last also as `ONLY (t)`.
bool render_inherited_name(const ObjectName& name, const InheritanceSpelling& inheritance, const RenderContext& ctx,
                           RenderOut& out) {
  return match(
      inheritance.v, [&](const InheritanceSpelling::Plain&) { return render_qualified_name(name, ctx, out); },
      [&](const InheritanceSpelling::Descendants&) {
        KORVEL_RENDER_TRY(render_qualified_name(name, ctx, out));
        return out.put(" *");
      },
      [&](const InheritanceSpelling::Only& only) {
        if (only.spelling == OnlySpelling::Parenthesized) {
          out.put("ONLY (");
          KORVEL_RENDER_TRY(render_qualified_name(name, ctx, out));
          return out.put(')');
        }
        out.put("ONLY ");
        return render_qualified_name(name, ctx, out);
      });
}

bool render_from_list(List<TableWithJoins> items, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(items, ctx, out, render_table_with_joins);
}

namespace {

// A join that reads the joins after its relation into it, before its own
// constraint: `JOIN b JOIN c ON x` is JOIN (b JOIN c ON x).
bool nests_following_joins(const JoinOperator& op) {
  // Of the inner joins, STRAIGHT_JOIN is excluded. Kinds not named here count as not nesting, so a
  // nested join in their relation keeps its parentheses.
  return std::holds_alternative<JoinOperator::Inner>(op.v) ? !std::get<JoinOperator::Inner>(op.v).straight
                                                            : std::holds_alternative<JoinOperator::LeftOuter>(op.v) ||
                                                                  std::holds_alternative<JoinOperator::RightOuter>(op.v) ||
                                                                  std::holds_alternative<JoinOperator::FullOuter>(op.v);
}

// Just these two are written after the relation and can close a join. NATURAL stands before the
// keyword and None writes nothing, so neither marks where a join ends; null is accepted and gives
// false.
bool is_on_or_using(const JoinConstraint* c) {
  return c != nullptr &&
         (std::holds_alternative<JoinConstraint::On>(c->v) || std::holds_alternative<JoinConstraint::Using>(c->v));
}

// The nested join a join's relation is, when the target reads it back without
// parentheses: there the joins after a join's relation nest into it, so the
// nested join needs none when nothing after it could join it instead — the
// join is the last of its list and has no constraint, or the nested join's
// last join has one of its own. Writing `a JOIN b JOIN c` instead of
// `a JOIN (b JOIN c)` keeps a long chain as flat as it was read.
const TableWithJoins* unparenthesized_nested_join(const Join& join, bool last, const RenderContext& ctx) {
  // Returns the nested join to write flat, or null to keep the parentheses, which is the answer in
  // each doubtful case. The pointer refers into the tree.
  const auto* nested = std::get_if<TableFactor::NestedJoin>(&join.relation.v);
  // An alias names the parenthesized join as a whole and would attach to its last table without
  // them. A nested item with no joins has nothing to flatten.
  if (nested == nullptr || nested->alias || nested->table->joins.empty()) return nullptr;
  // Both the target's way of reading and the kind of the outer join must agree: where joins group
  // from the left instead, `a JOIN b JOIN c` would come back as a different tree.
  if (!target_readings(ctx.options.dialect).joins_nest_after_relation || !nests_following_joins(join.operator_)) return nullptr;
  // a condition written for the target closes the join before the nested one
  if (applies_statement_meaning(join, ctx)) [[unlikely]] return nullptr;
  const JoinConstraint* own = constraint_of(join.operator_);
  const bool open = own != nullptr && std::holds_alternative<JoinConstraint::None>(own->v);
  // With no constraint and no join after it, all that follows belongs to the nested join: `a JOIN
  // (b JOIN c)` becomes `a JOIN b JOIN c`. Followed by another join, that one would be read into
  // the nested list too.
  if (open && last) return &*nested->table;
  const Join& inner_last = nested->table->joins[nested->table->joins.size() - 1];
  // Each condition closes the innermost open join, so `a JOIN (b JOIN c ON x) ON y` can be written
  // `a JOIN b JOIN c ON x ON y`. If the inner join had no condition, `ON y` would be taken by it.
  if (is_on_or_using(own) && is_on_or_using(constraint_of(inner_last.operator_))) return &*nested->table;
  return nullptr;
}

}  // namespace

bool render_table_with_joins(const TableWithJoins& item, const RenderContext& ctx, RenderOut& out) {
  // Nested joins written flat are walked by a loop, however long their
  // chain: a nested join's own joins follow its relation, then the
  // constraint of the join that holds it, innermost first.
  struct Open {
    // The list being written; `next` is the index of its next join, so a frame can be left and
    // taken up again.
    const TableWithJoins* item;
    uint32_t next;
    const JoinOperator* waiting;  // the constraint written once `item` is done
  };
  // The lists that enclose the current one, outermost first. They are held on the heap rather than
  // the call stack.
  std::vector<Open> outer;
  Open at{&item, 0, nullptr};
  KORVEL_RENDER_TRY(render_table_factor(item.relation, ctx, out));
  for (;;) {
    // A finished list writes the constraint that waited for it and returns to the list around it.
    // For `a JOIN (b JOIN c ON x) ON y`, the inner list ends after `ON x`, then ` ON y` is written
    // and the outer list goes on.
    if (at.next == at.item->joins.size()) {
      if (at.waiting != nullptr) KORVEL_RENDER_TRY(render_join_constraint(*at.waiting, ctx, out));
      if (outer.empty()) return true;
      at = outer.back();
      outer.pop_back();
      continue;
    }
    // The index moves on before the frame may be saved below, so a list resumed later does not
    // write the same join twice. It also makes the comparison two lines down mean that this join
    // is the last.
    const Join& join = at.item->joins[at.next++];
    out.put(' ');
    const TableWithJoins* flat = unparenthesized_nested_join(join, at.next == at.item->joins.size(), ctx);
    if (flat == nullptr) {
      // A join that is not flattened goes through the dispatch, which also picks the form written
      // for the target when the join needs a condition.
      KORVEL_RENDER_TRY(render_pipe_join(join, ctx, out));
      continue;
    }
    // The flat path prints the operator itself and bypasses the dispatch and its rows;
    // unparenthesized_nested_join therefore returns null when a row applies to the join.
    KORVEL_RENDER_TRY(render_join_operator(join.operator_, ctx, out));
    out.put(' ');
    KORVEL_RENDER_TRY(render_table_factor(flat->relation, ctx, out));
    // The current list is saved before it is replaced. The new one carries the operator whose
    // constraint has to wait until the nested joins are done.
    outer.push_back(at);
    at = Open{flat, 0, &join.operator_};
  }
}

// Writes just the keywords, with no blank around them and without the constraint, which
// render_join_constraint adds after the relation.
bool render_join_operator(const JoinOperator& op, const RenderContext& ctx, RenderOut& out) {
  const JoinConstraint* constraint = constraint_of(op);
  // NATURAL is stored as a constraint but goes before the whole keyword, as in `NATURAL LEFT
  // JOIN`.
  if (constraint != nullptr && std::holds_alternative<JoinConstraint::Natural>(constraint->v)) out.put("NATURAL ");
  // INNER and OUTER add no meaning, so they are written only when the source's spelling is kept
  // and the source had them; otherwise `a INNER JOIN b` becomes `a JOIN b`.
  bool keep = ctx.keep_source_spelling();
  // a left semi or anti join where the target reads only the sideless one
  const bool sideless = ctx.for_other_dialect() && target_query_forms(ctx.options.dialect).sideless_semi_join;
  return match(
      op.v,
      [&](const JoinOperator::Inner& j) {
        if (j.straight) return out.put("STRAIGHT_JOIN");
        return out.put(keep && j.inner ? "INNER JOIN" : "JOIN");
      },
      [&](const JoinOperator::LeftOuter& j) { return out.put(keep && j.outer ? "LEFT OUTER JOIN" : "LEFT JOIN"); },
      [&](const JoinOperator::RightOuter& j) { return out.put(keep && j.outer ? "RIGHT OUTER JOIN" : "RIGHT JOIN"); },
      [&](const JoinOperator::FullOuter& j) { return out.put(keep && j.outer ? "FULL OUTER JOIN" : "FULL JOIN"); },
      [&](const JoinOperator::AsOf& j) {
        // The position in the array is the enum's value, so the two orders must match.
        static constexpr std::string_view kinds[] = {"ASOF JOIN", "ASOF LEFT JOIN", "ASOF RIGHT JOIN",
                                                     "ASOF FULL JOIN"};
        return out.put_words(kinds[static_cast<size_t>(j.kind)]);
      },
      [&](const JoinOperator::Cross&) { return out.put("CROSS JOIN"); },
      [&](const JoinOperator::Positional&) { return out.put("POSITIONAL JOIN"); },
      [&](const JoinOperator::Semi& j) {
        // For a sideless target a left join falls through to the last line and is written `SEMI
        // JOIN`. A right one keeps its side in each case, since dropping it would swap the roles
        // of the two tables.
        if (j.side == JoinSide::Left && !sideless) return out.put("LEFT SEMI JOIN");
        if (j.side == JoinSide::Right) return out.put("RIGHT SEMI JOIN");
        return out.put(j.asof ? "ASOF SEMI JOIN" : "SEMI JOIN");
      },
      [&](const JoinOperator::Anti& j) {
        // Decided in the same way as the semi join above; a change to one most likely belongs in
        // both.
        if (j.side == JoinSide::Left && !sideless) return out.put("LEFT ANTI JOIN");
        if (j.side == JoinSide::Right) return out.put("RIGHT ANTI JOIN");
        return out.put(j.asof ? "ASOF ANTI JOIN" : "ANTI JOIN");
      },
      [&](const JoinOperator::Apply& apply) {
        return out.put(apply.kind == ApplyKind::Cross ? "CROSS APPLY" : "OUTER APPLY");
      });
}

bool render_join_constraint(const JoinOperator& op, const RenderContext& ctx, RenderOut& out) {
  const JoinConstraint* c = constraint_of(op);
  // A join kind without a constraint field is complete after its relation.
  if (c == nullptr) return true;
  return match(
      c->v,
      [&](const JoinConstraint::On& on) {
        out.put(" ON ");
        return render_condition(on.expr, ctx, out);
      },
      [&](const JoinConstraint::Using& u) {
        out.put(" USING (");
        KORVEL_RENDER_TRY(render_ident_list(u.columns, ctx, out));
        out.put(')');
        // The alias names the joined columns and comes after the list, as in `USING (id) AS j`.
        if (u.alias) {
          out.put(" AS ");
          KORVEL_RENDER_TRY(render_ident(*u.alias, ctx, out));
        }
        return true;
      },
      // NATURAL is written before the join keyword; no constraint writes nothing.
      [&](const JoinConstraint::Natural&) { return true; },
      [&](const JoinConstraint::None&) { return true; });
}

// (the dispatch, render_pipe_join, asks the rows of a join first)
bool StatementNodeWords::render_pipe_join(const Join& join, const RenderContext& ctx, RenderOut& out) {
  // The ordinary form of one join: operator, relation, constraint. The blank before the operator
  // has been written by render_table_with_joins.
  KORVEL_RENDER_TRY(render_join_operator(join.operator_, ctx, out));
  out.put(' ');
  KORVEL_RENDER_TRY(render_table_factor(join.relation, ctx, out));
  return render_join_constraint(join.operator_, ctx, out);
}

namespace {

// A name the target refuses as a trailing table alias, with or without AS,
// is read only as the prefix alias `name: factor` (duckdb, lenient).
bool needs_prefix_alias(const TableAlias& alias, const RenderContext& ctx) {
  // (for another dialect such a name is quoted where the target reserves it)
  if (!alias.columns.empty() || alias.name.quote != QuoteStyle::None || ctx.redacted() || ctx.options.source ||
      !reads_prefix_table_aliases(ctx.options.dialect)) {
    // An alias with a column list keeps the trailing form, as the prefix is written with a name
    // only, and a quoted name can follow AS without being taken for a keyword.
    return false;
  }
  const KeywordId word = symbol_keyword(ctx, alias.name.sym);
  // The set asked here is that of reserved identifiers, not the reserved table aliases that
  // alias_introducer looks at: a word in that other set can still be written after the factor,
  // without AS.
  return word != NO_KEYWORD && ctx.features().reserved_identifiers.contains(word);
}

}  // namespace

bool render_table_factor(const TableFactor& factor, const RenderContext& ctx, RenderOut& out) {
  KORVEL_RENDER_TRY(out.deeper());
  // Records where this factor begins, so that a prefix alias found after the factor is written can
  // be inserted there. After `SELECT * FROM ` the start is 14, and the alias `x` turns `t` at that
  // place into `x: t`. The enclosing factor's start is kept for the way back.
  const size_t outer = std::exchange(out.factor_start, out.written().size());
  const bool ok = std::visit(FactorPrinter{ctx, out}, factor.v);
  // Restored on failure as well as on success. Factors nested in a subquery or a join set their
  // own start, and without this the alias of the outer factor would land in front of an inner one.
  out.factor_start = outer;
  return ok;
}

bool render_table_alias(const TableAlias* alias, const RenderContext& ctx, RenderOut& out) {
  if (alias == nullptr) return true;
  // An alias rendered outside a table factor has no start to insert at and keeps the trailing
  // form, whatever its name.
  if (out.factor_start != RenderOut::NO_FACTOR && needs_prefix_alias(*alias, ctx)) {
    // The name is rendered apart first, because it has to go before text that is already in the
    // output.
    RenderOut name;
    KORVEL_RENDER_TRY(render_ident(alias->name, ctx, name));
    name.put(": ");
    // An insertion moves just the text from this factor's start onward. The start of an enclosing
    // factor is at or before that point, so it stays valid.
    out.insert(out.factor_start, name.written());
    return true;
  }
  out.put_words(alias_introducer(*alias, ctx));
  KORVEL_RENDER_TRY(render_ident(alias->name, ctx, out));
  // The column list follows the name with no blank: `AS t(a, b)`.
  if (!alias->columns.empty()) {
    out.put('(');
    KORVEL_RENDER_TRY(render_ident_list(alias->columns, ctx, out));
    out.put(')');
  }
  return true;
}

bool render_tablesample(const TableSample& sample, const RenderContext& ctx, RenderOut& out) {
  // The same number means a share of the table in the source and a count of rows in the target:
  // `(10)` would turn from 10 percent into 10 rows, so the sample is refused rather than
  // rewritten. The test for another dialect comes first because the source dialect is dereferenced
  // right after it.
  if (ctx.for_other_dialect() && target_statement_facts(*ctx.options.source).sample_size_is_percentage &&
      target_statement_facts(ctx.options.dialect).sample_size_is_rows) [[unlikely]]
    return out.fail(RenderFailure{refusal_text(Refusal::SampleSizeAsRows,
                                               {dialect_name(ctx.options.dialect), dialect_name(*ctx.options.source),
                                                refused_text(ctx.source, sample.meta.span)}),
                                  sample.meta.span, RENDER_FAILURE_UNSUPPORTED});
  if (target_lacks(ctx, &TargetStatementFacts::sample_of_numbers_only)) [[unlikely]] {
    // a sample's size and seed are numbers there
    auto number = [](const Expr& e) { return std::holds_alternative<Expr::Literal>(e.v); };
    // A size such as `5 + 5` is not a literal node and is refused. The span is that of the one
    // argument, so the message points at it and not at the whole clause.
    for (const Expr& arg : sample.args)
      if (!number(arg)) return refuse_lacking("TABLESAMPLE of a size other than a number", span_of(arg), ctx, out);
    if (sample.repeatable && !number(*sample.repeatable))
      return refuse_lacking("REPEATABLE of a seed other than a number", span_of(*sample.repeatable), ctx, out);
  }
  out.put(" TABLESAMPLE ");
  KORVEL_RENDER_TRY(render_qualified_name(sample.method, ctx, out));
  out.put(" (");
  KORVEL_RENDER_TRY(render_expr_list(sample.args, ctx, out));
  out.put(')');
  // The seed has a clause of its own after the size and is left out when the source gave none.
  if (sample.repeatable) {
    out.put(" REPEATABLE (");
    KORVEL_RENDER_TRY(render_expr(*sample.repeatable, ctx, out));
    out.put(')');
  }
  return true;
}

// `on` is the bare word after ON, here EMPTY or ERROR. The text begins with a blank and an absent
// behavior writes nothing, so calls can follow one another, as the JSON_TABLE columns do.
bool render_json_behavior(const std::optional<JsonBehavior>& behavior, std::string_view on, const RenderContext& ctx,
                          RenderOut& out) {
  if (!behavior) return true;
  static constexpr std::string_view kinds[] = {" ERROR", " NULL", " TRUE", " FALSE", " UNKNOWN",
                                               " EMPTY", " EMPTY ARRAY", " EMPTY OBJECT", " DEFAULT "};
  // Indexed by the enum's value. The DEFAULT entry alone ends in a blank, as its expression
  // follows: `DEFAULT 0 ON EMPTY`.
  out.put_words(kinds[static_cast<size_t>(behavior->kind)]);
  if (behavior->kind == JsonBehaviorKind::Default && behavior->default_expr)
    KORVEL_RENDER_TRY(render_expr(*behavior->default_expr, ctx, out));
  out.put(" ON ");
  return out.put_words(on);
}

// Writes just the list, as in `x AS a, y AS b`; the keyword PASSING is the caller's.
bool render_json_passing_args(List<JsonPassingArg> args, const RenderContext& ctx, RenderOut& out) {
  return render_comma_list(args, ctx, out, [&](const auto& arg) {
    KORVEL_RENDER_TRY(render_json_value_item(arg.value, ctx, out));
    out.put(" AS ");
    return render_ident(arg.name, ctx, out);
  });
}

// Gives code outside this file the form without parentheses; the shared body is local to this
// file.
bool render_show_ref(const ShowRef& ref, const RenderContext& ctx, RenderOut& out) {
  return render_show_ref_body(ref, ctx, out);
}

// ---- the printer's part of the statement form row (facts/meanings.h) ----

// a join without a condition for a target whose engine needs one
// (facts/statement_facts.h): CROSS JOIN for an inner join, ON TRUE after an outer one
bool StatementMeaningWhen::OpenJoin(const Join& n, const RenderContext& ctx) {
  // The same decision function is used by the printer below, so the row applies exactly when there
  // is a form to write.
  return open_join_written(n.operator_, ctx) != OpenJoinForm::Kept;
}
bool StatementMeaningPrinter::OpenJoin(const Join& n, const RenderContext& ctx, RenderOut& out) {
  const OpenJoinForm form = open_join_written(n.operator_, ctx);
  // For an inner join the operator is replaced; for an outer one it stays, and the condition is
  // added after the relation.
  KORVEL_RENDER_TRY(form == OpenJoinForm::Cross ? out.put("CROSS JOIN") : render_join_operator(n.operator_, ctx, out));
  out.put(' ');
  // the relation written the ordinary way, the row's operand
  KORVEL_RENDER_TRY(write_substituted_operand(n.relation, out, [&] { return render_table_factor(n.relation, ctx, out); }));
  // The join's own constraint is None in both forms, so nothing of the source is dropped by not
  // rendering it: `a JOIN b` ends after `b`, and `a LEFT JOIN b` ends in ` ON TRUE`.
  return form == OpenJoinForm::OnTrue ? out.put(" ON TRUE") : true;
}

}  // namespace korvel
