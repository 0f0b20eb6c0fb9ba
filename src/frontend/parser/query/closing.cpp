// The clauses that may close a query after LIMIT: SETTINGS, FORMAT, the
// locking clauses and FOR XML / FOR JSON.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/query.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

// Reads the optional clauses at the end of a query, with the clause parsers answering an empty
// value when their leading word is absent so that a caller can try them in turn. FOR opens both a
// locking clause and FOR XML / FOR JSON; peek_is_for_xml_or_json tells them apart by the second
// token without consuming anything. parse_locking_clause steps back on that answer, which leaves
// the FOR for parse_for_clause. FORMAT names use a keyword set of their own, built here at compile
// time as one bit per keyword id.
constexpr KeywordSet make_reserved_format_names() {
  KeywordSet s{};
  for (KeywordId id :
       {KW_ALL, KW_ANALYSE, KW_ANALYZE, KW_AND, KW_ANY, KW_ARRAY, KW_AS, KW_ASC, KW_ASYMMETRIC, KW_AUTHORIZATION,
        KW_BINARY, KW_BOTH, KW_CASE, KW_CAST, KW_CHECK, KW_COLLATE, KW_COLLATION, KW_COLUMN, KW_CONCURRENTLY,
        KW_CONSTRAINT, KW_CREATE, KW_CROSS, KW_CURRENT_CATALOG, KW_CURRENT_DATE, KW_CURRENT_ROLE, KW_CURRENT_SCHEMA,
        KW_CURRENT_TIME, KW_CURRENT_TIMESTAMP, KW_CURRENT_USER, KW_DEFAULT, KW_DEFERRABLE, KW_DESC, KW_DISTINCT,
        KW_DO, KW_ELSE, KW_END, KW_EXCEPT, KW_FALSE, KW_FETCH, KW_FOR, KW_FOREIGN, KW_FREEZE, KW_FROM, KW_FULL,
        KW_GRANT, KW_GROUP, KW_HAVING, KW_ILIKE, KW_IN, KW_INITIALLY, KW_INNER, KW_INTERSECT, KW_INTO, KW_IS,
        KW_ISNULL, KW_JOIN, KW_LATERAL, KW_LEADING, KW_LEFT, KW_LIKE, KW_LIMIT, KW_LOCALTIME, KW_LOCALTIMESTAMP,
        KW_NATURAL, KW_NOT, KW_NOTNULL, KW_OFFSET, KW_ON, KW_ONLY, KW_OR, KW_ORDER, KW_OUTER, KW_OVERLAPS,
        KW_PLACING, KW_PRIMARY, KW_REFERENCES, KW_RETURNING, KW_RIGHT, KW_SELECT, KW_SESSION_USER, KW_SIMILAR,
        KW_SOME, KW_SYMMETRIC, KW_SYSTEM_USER, KW_TABLE, KW_TABLESAMPLE, KW_THEN, KW_TO, KW_TRAILING, KW_TRUE,
        KW_UNION, KW_UNIQUE, KW_USER, KW_USING, KW_VARIADIC, KW_VERBOSE, KW_WHEN, KW_WHERE, KW_WINDOW, KW_WITH}) {
    // The upper part of the id picks a 64-bit word and the low six bits pick the bit in it: id 70
    // sets bit 6 of words[1]. The constant is made unsigned 64-bit before the shift so that
    // positions up to 63 are valid.
    s.words[id >> 6] |= uint64_t{1} << (id & 63);
  }
  return s;
}

constexpr KeywordSet RESERVED_FORMAT_NAMES = make_reserved_format_names();

// ( 'name' ) after RAW, PATH or ROOT; none without `(`.
Result<std::optional<Literal>> parse_for_clause_name(Parser& p) {
  // The parentheses are optional but not their content: `RAW` gives none, `RAW('row')` gives the
  // literal, and `RAW()` is an error.
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return std::optional<Literal>{};
  std::optional<Literal> name = TRY(p.eat_string_literal());
  if (!name) return Fail(p.error_expected(expect::QUOTED_NAME_INSIDE_PARENTHESES));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_FOR_CLAUSE_NAME));
  return name;
}

// After ROOT.
Result<ForRoot> parse_for_root(Parser& p) {
  // The caller has just eaten ROOT, so the previous token's span is where this node starts. Any
  // token consumed in between would shift it.
  Span start = p.prev_span();
  std::optional<Literal> name = TRY(parse_for_clause_name(p));
  return ForRoot{name, p.finish_meta(start)};
}

// Called with FOR and XML consumed and `start` at FOR. Exactly one mode comes first, with a span
// of its own that starts at the mode word; options follow, each after a comma.
Result<ForClause> parse_for_xml(Parser& p, Span start) {
  Span mode_start = TRY(p.current_span());
  ForXmlMode mode{};
  if (TRY(p.eat_contextual_keyword("raw"))) {
    std::optional<Literal> name = TRY(parse_for_clause_name(p));
    mode = ForXmlMode{ForXmlMode::Raw{name, p.finish_meta(mode_start)}};
  } else if (TRY(p.eat_contextual_keyword("auto"))) {
    mode = ForXmlMode{ForXmlMode::Auto{p.finish_meta(mode_start)}};
  } else if (TRY(p.eat_contextual_keyword("explicit"))) {
    mode = ForXmlMode{ForXmlMode::Explicit{p.finish_meta(mode_start)}};
  } else if (TRY(p.eat_contextual_keyword(KW_PATH))) {
    std::optional<Literal> name = TRY(parse_for_clause_name(p));
    mode = ForXmlMode{ForXmlMode::Path{name, p.finish_meta(mode_start)}};
  } else {
    return Fail(p.error_expected(expect::FOR_XML_MODE));
  }
  ForClause::Xml xml{std::move(mode), std::nullopt, false, false, std::nullopt, Meta{}};
  // Options may come in any order, and a second ROOT or ELEMENTS replaces the value of the first.
  // A comma commits to another option, so one left at the end of the clause is an error.
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    if (TRY(p.eat_contextual_keyword(KW_BINARY))) {
      TRY_VOID(p.expect_contextual_keyword("base64"));
      xml.binary_base64 = true;
    } else if (TRY(p.eat_contextual_keyword(KW_TYPE))) {
      xml.typed = true;
    } else if (TRY(p.eat_contextual_keyword("root"))) {
      xml.root = TRY(parse_for_root(p));
    } else if (TRY(p.eat_contextual_keyword("elements"))) {
      if (TRY(p.eat_contextual_keyword("xsinil"))) {
        xml.elements = ForXmlElementsMode::XsiNil;
      } else if (TRY(p.eat_contextual_keyword(KW_ABSENT))) {
        xml.elements = ForXmlElementsMode::Absent;
      } else {
        // Plain means ELEMENTS was written without a qualifier; no ELEMENTS at all leaves the
        // field empty.
        xml.elements = ForXmlElementsMode::Plain;
      }
    } else {
      return Fail(p.error_expected(expect::FOR_XML_OPTION_AFTER_COMMA));
    }
  }
  // Closed last, so the clause spans from FOR to its final option.
  xml.meta = p.finish_meta(start);
  return ForClause{std::move(xml)};
}

// Follows the pattern of parse_for_xml, but the mode is a bare enum with no span, and PATH takes
// no name in parentheses.
Result<ForClause> parse_for_json(Parser& p, Span start) {
  ForClause::Json json{};
  if (TRY(p.eat_contextual_keyword("auto"))) {
    json.mode = ForJsonMode::Auto;
  } else if (TRY(p.eat_contextual_keyword(KW_PATH))) {
    json.mode = ForJsonMode::Path;
  } else {
    return Fail(p.error_expected(expect::AUTO_OR_PATH_AFTER_FOR_JSON));
  }
  // The same comma rule as for XML: in `FOR JSON PATH, ROOT('r'), INCLUDE_NULL_VALUES` each round
  // eats one comma and one option, and the loop ends at the first token that is not a comma.
  while (TRY(p.eat_punct(PunctuationKind::Comma))) {
    if (TRY(p.eat_contextual_keyword("root"))) {
      json.root = TRY(parse_for_root(p));
    } else if (TRY(p.eat_contextual_keyword("include_null_values"))) {
      json.include_null_values = true;
    } else if (TRY(p.eat_contextual_keyword("without_array_wrapper"))) {
      json.without_array_wrapper = true;
    } else {
      return Fail(p.error_expected(
          expect::FOR_JSON_OPTION_AFTER_COMMA));
    }
  }
  json.meta = p.finish_meta(start);
  return ForClause{std::move(json)};
}

}  // namespace

// Returning a reference is sound because the set is a namespace-scope constant that lives as long
// as the program.
const KeywordSet& reserved_format_names() { return RESERVED_FORMAT_NAMES; }

// ---- SETTINGS and FORMAT ----------------------------------------------------------

Result<List<Setting>> parse_settings_clause(Parser& p) {
  // An empty list means the word SETTINGS was not there; nothing is consumed in that case.
  if (!TRY(p.eat_contextual_keyword("settings"))) return List<Setting>{};
  return comma_list(p, parse_setting);
}

Result<Setting> parse_setting(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_IN_SETTINGS_PAIR));
  // The value is a whole expression, not just a literal, and is read without the restrictions of
  // the surrounding context.
  Expr value = TRY(parse_unrestricted_expr(p));
  return Setting{name, std::move(value), p.finish_meta(start)};
}

Result<OptBox<FormatClause>> parse_format_clause_tail(Parser& p) {
  Span start = TRY(p.current_span());
  if (!TRY(p.eat_contextual_keyword(KW_FORMAT))) return OptBox<FormatClause>{};
  // The name is read against the fixed set above, not the dialect's own reserved identifiers that
  // parse_setting uses.
  Ident name = TRY(parse_identifier(p, RESERVED_FORMAT_NAMES, expect::FORMAT_NAME));
  return OptBox<FormatClause>(box<FormatClause>(p.arena(), FormatClause{name, p.finish_meta(start)}));
}

// ---- FOR XML / FOR JSON -------------------------------------------------------------

Result<bool> peek_is_for_xml_or_json(Parser& p) {
  // FOR must be a keyword token, while XML and JSON are matched as contextual words one token
  // further on. `FOR UPDATE` therefore answers false.
  if (!TRY(p.peek_is_keyword(KW_FOR))) return false;
  if (TRY(p.peek_nth_is_contextual_keyword(1, KW_XML))) return true;
  return p.peek_nth_is_contextual_keyword(1, KW_JSON);
}

Result<OptBox<ForClause>> parse_for_clause(Parser& p) {
  if (!TRY(peek_is_for_xml_or_json(p))) return OptBox<ForClause>{};
  Span start = TRY(p.bump_peeked());
  ForClause clause{};
  if (TRY(p.eat_contextual_keyword(KW_XML))) {
    clause = TRY(parse_for_xml(p, start));
  } else {
    // The look-ahead has already shown that the word is XML or JSON, so after XML is ruled out
    // this only consumes JSON.
    TRY_VOID(p.expect_contextual_keyword(KW_JSON));
    clause = TRY(parse_for_json(p, start));
  }
  return OptBox<ForClause>(box<ForClause>(p.arena(), std::move(clause)));
}

// ---- locking clauses ------------------------------------------------------------------

Result<List<LockingClause>> parse_locking_clauses(Parser& p) {
  ListBuilder<LockingClause, 2> clauses(p.arena());
  // Clauses are collected in source order until one is absent: `FOR UPDATE OF a FOR SHARE OF b`
  // gives two entries, and a following FOR XML ends the loop unread.
  for (;;) {
    std::optional<LockingClause> c = TRY(parse_locking_clause(p));
    if (!c) break;
    clauses.push(*c);
  }
  return clauses.finish();
}

Result<std::optional<LockingClause>> parse_locking_clause(Parser& p) {
  Span start = TRY(p.current_span());
  // Must come before FOR is eaten; otherwise `FOR XML` would enter the branch below and fail for
  // want of a lock strength.
  if (TRY(peek_is_for_xml_or_json(p))) return std::optional<LockingClause>{};
  LockingClause c{};
  if (TRY(p.eat_keyword(KW_FOR))) {
    if (TRY(p.eat_keyword(KW_UPDATE))) {
      c.strength = LockStrength::Update;
    } else if (TRY(p.eat_keyword(KW_SHARE))) {
      c.strength = LockStrength::Share;
    } else if (TRY(p.eat_keyword(KW_NO))) {
      // NO and KEY each commit to the rest of their phrase, so `FOR NO UPDATE` fails at the
      // missing KEY.
      TRY_VOID(p.expect_keyword(KW_KEY));
      TRY_VOID(p.expect_keyword(KW_UPDATE));
      c.strength = LockStrength::NoKeyUpdate;
    } else if (TRY(p.eat_keyword(KW_KEY))) {
      TRY_VOID(p.expect_keyword(KW_SHARE));
      c.strength = LockStrength::KeyShare;
    } else {
      return Fail(p.error_expected(expect::LOCKING_STRENGTH_AFTER_FOR));
    }
    // OF and the wait policy belong to the FOR spelling only, in this order: `FOR UPDATE OF t SKIP
    // LOCKED`.
    if (TRY(p.eat_keyword(KW_OF))) c.of = TRY(comma_list(p, parse_qualified_name_item));
    c.wait = TRY(parse_lock_wait_policy(p));
    c.spelling = LockingSpelling::Modern;
  } else if (TRY(p.peek_is_keyword(KW_LOCK)) && TRY(p.peek_nth_is_keyword(1, KW_IN))) {
    // Two tokens were checked before consuming, so a LOCK without IN after it is left untouched.
    // From here on the full phrase is required.
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_keyword(KW_IN));
    TRY_VOID(p.expect_keyword(KW_SHARE));
    TRY_VOID(p.expect_keyword(KW_MODE));
    // The strength equals that of FOR SHARE; only the spelling field preserves which form was
    // written.
    c.strength = LockStrength::Share;
    c.spelling = LockingSpelling::LockInShareMode;
  } else {
    return std::optional<LockingClause>{};
  }
  c.meta = p.finish_meta(start);
  return std::optional<LockingClause>(c);
}

// None means no policy was written. SKIP alone is not a policy, so LOCKED must follow it.
Result<std::optional<LockWaitPolicy>> parse_lock_wait_policy(Parser& p) {
  if (TRY(p.eat_keyword(KW_NOWAIT))) return std::optional<LockWaitPolicy>(LockWaitPolicy::NoWait);
  if (TRY(p.eat_keyword(KW_SKIP))) {
    TRY_VOID(p.expect_keyword(KW_LOCKED));
    return std::optional<LockWaitPolicy>(LockWaitPolicy::SkipLocked);
  }
  return std::optional<LockWaitPolicy>{};
}

}  // namespace korvel
