// What the target has none of, in SQL words: an operator, a spelling of a
// literal, a type's attribute, a part of a call, a clause by its keywords,
// a statement by its form; the target's grammar probed where it may have
// the kind in another form.
#include <cctype>
#include <variant>

#include "frontend/api/unread_parts.h"
#include "frontend/parser/statement/driver.h"
#include "frontend/tokenizer/stream.h"
#include "syntax/dialect/features.h"
#include "syntax/dialect/scan_features.h"
#include "syntax/meta_of.h"
#include "syntax/render/refusals.h"
#include "syntax/render/target_forms.h"
#include "syntax/render/written_parens.h"
#include "syntax/vocab/ascii.h"
#include "syntax/vocab/keyword_ids.h"

namespace korvel::unread {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

namespace {

bool is_word_text(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ' ')) return false;
  return true;
}

// The input's text between two spans (an operator between its operands),
// without the blanks and block comments around it.
std::string_view between(SourceText source, uint32_t from, uint32_t to) {
  if (from > to || to > source.size()) return {};
  std::string_view text = source.substr(from, to - from);
  for (;;) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    if (text.starts_with("/*") && text.find("*/", 2) != std::string_view::npos) {
      text.remove_prefix(text.find("*/", 2) + 2);
    } else if (text.size() >= 4 && text.ends_with("*/") && text.rfind("/*", text.size() - 4) != std::string_view::npos) {
      text.remove_suffix(text.size() - text.rfind("/*", text.size() - 4));
    } else {
      return text;
    }
  }
}

std::string operator_words(std::string_view op) {
  if (op.empty()) return "such operator";
  if (is_word_text(op)) return upper(op) + " operator";
  std::string quoted = "`";
  quoted += op;
  quoted += "` operator";
  return quoted;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// The literal's spelling that the target's records say it has none of: digit
// separators, a radix prefix, a money sign, a string prefix; nothing where
// its records have them all.
std::optional<std::string_view> unread_literal_words(std::string_view text, Dialect target) {
  const DialectFeatures& f = features_of(target);
  const StringLiteralSyntax& strings = f.string_literals;
  auto prefixed = [&](std::string_view prefix) {
    return text.size() > prefix.size() && ascii_istarts_with(text, prefix);
  };
  if (!text.empty() && digit(text[0])) {
    if ((prefixed("0x") && !f.scan->hex_integer_literals)) return "hexadecimal integer literals";
    if ((prefixed("0b") && !f.scan->binary_integer_literals)) return "binary integer literals";
    if ((prefixed("0o") && !f.scan->octal_integer_literals)) return "octal integer literals";
    if (!f.scan->digit_separators && text.find('_') != std::string_view::npos) return "digit separators in numbers";
  }
  if (text.size() > 1 && text[0] == '$' && digit(text[1]) && !f.scan->money_literals) return "money literals";
  if (prefixed("e'") && !strings.escape_strings) return "E'...' escape strings";
  if (prefixed("u&'") && !strings.unicode_strings) return "U&'...' Unicode strings";
  if (prefixed("n'") && !strings.national_strings) return "N'...' national strings";
  if (text.starts_with('$') && !strings.dollar_quoted_strings) return "dollar-quoted strings";
  return std::nullopt;
}

}  // namespace

bool istarts(std::string_view text, std::string_view prefix) { return ascii_istarts_with(text, prefix); }

bool icontains(std::string_view text, std::string_view word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i)
    if (ascii_istarts_with(text.substr(i), word)) return true;
  return false;
}

// The text's leading keywords in capitals (PARTITION BY LIST, FOR UPDATE),
// at most `most` of them; empty where it starts with no keyword.
std::string leading_keywords(std::string_view text, Dialect dialect, size_t most) {
  std::string out;
  auto tokens = tokenize_for_dialect(text, dialect);
  if (!tokens) return out;
  size_t n = 0;
  for (const Token& token : *tokens) {
    if (token.is_end() || token.kind != TokenKind::Keyword || n == most) break;
    if (!out.empty()) out += ' ';
    out += upper(token_text(text, token.span));
    ++n;
  }
  return out;
}

namespace {

// The first word of a call's text, in capitals: JSON_QUERY of
// `JSON_QUERY(js, '$')`.
std::string call_name(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && text[n] != '(' && !is_blank(text[n])) ++n;
  return upper(text.substr(0, n));
}

bool has_non_ascii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

// Whether the target's grammar reads the text: a probe of a construct in its
// plainest form, where none of it reads the target has none of the kind at
// all (not only none of the input's form of it).
bool target_reads(std::string_view sql, Dialect target) {
  Arena arena(1024);
  return static_cast<bool>(parse_driver(sql, target, ParseOptions{128, false, false}, arena));
}

namespace {

bool reads_any(std::initializer_list<std::string_view> probes, Dialect target) {
  for (std::string_view probe : probes)
    if (target_reads(probe, target)) return true;
  return false;
}

// The words of a kind of construct: what the target lacks where it reads
// none of the probes, "such" and them where it reads one (it has the kind,
// not the input's form of it).
std::string kind_words(std::string words, std::initializer_list<std::string_view> probes, Dialect target) {
  return reads_any(probes, target) ? "such " + words : words;
}

// The text's words up to its first parenthesis, in capitals with single
// blanks: PARTITION BY LIST of `partition by  list (a)`; nothing where they
// are not all words.
std::string head_words(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, text.find('('))) {
    if (is_blank(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
      out += ascii_upper(c);
    } else {
      return {};
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A spelling of a kind of type, and the texts a target that has it reads.
struct TypeSpelling {
  uint8_t spelling;       // the ArraySpelling or StructSpelling
  std::string_view text;  // how it is written
  std::initializer_list<std::string_view> probes;
  // whether a target that reads it has the kind: the standard's `INTEGER
  // ARRAY` and `ROW(...)` are read by grammars whose engines have none
  bool shows_kind = true;
};

// A struct or array type the target has in another spelling than the
// input's: the spelling it lacks (bigquery's struct is STRUCT<...> alone;
// lenient reads `INTEGER[]`'s `[` as a quoted name's). Nothing where it
// reads the input's spelling, or none.
std::optional<std::string> spelling_words(std::string_view kind, uint8_t own, bool sized,
                                          std::initializer_list<TypeSpelling> spellings, Dialect target) {
  std::string others;
  std::string_view written;
  bool has_kind = false;
  for (const TypeSpelling& s : spellings) {
    if (s.spelling == own) {
      if (reads_any(s.probes, target)) return std::nullopt;
      written = s.text;
    } else if (reads_any(s.probes, target)) {
      has_kind = has_kind || s.shows_kind;
      others += others.empty() ? "" : " or ";
      others += s.text;
    }
  }
  if (!has_kind) return std::nullopt;
  std::string words = std::string(kind) + " written " + std::string(written);
  if (!written.ends_with("[]`")) return words + ", only " + others;
  if (sized) words.insert(words.size() - 2, "n");  // `type[n]`
  // a target that quotes names in brackets reads `[]` as one
  for (const QuotePair& q : features_of(target).identifier_quotes())
    if (q.open == '[') return words + ", where `[` opens a quoted name";
  return words + ", only " + others;
}

std::optional<std::string> type_spelling_words(const ConstructAt& c, Dialect target) {
  if (c.category != ConstructAt::Category::Type || c.node == nullptr) return std::nullopt;
  const DataType& type = *static_cast<const DataType*>(c.node);
  if (const auto* array = std::get_if<DataType::Array>(&type.v)) {
    return spelling_words(
        "array type", static_cast<uint8_t>(array->spelling), array->size.has_value(),
        {{static_cast<uint8_t>(ArraySpelling::Bracket), "`type[]`", {"SELECT CAST(NULL AS INTEGER[])"}},
         {static_cast<uint8_t>(ArraySpelling::AngleBracket), "`ARRAY<type>`", {"SELECT CAST(NULL AS ARRAY<INTEGER>)"}},
         {static_cast<uint8_t>(ArraySpelling::Keyword), "`type ARRAY`", {"SELECT CAST(NULL AS INTEGER ARRAY)"}, false}},
        target);
  }
  if (const auto* st = std::get_if<DataType::Struct>(&type.v)) {
    return spelling_words(
        "struct type", static_cast<uint8_t>(st->spelling), false,
        {{static_cast<uint8_t>(StructSpelling::Struct), "`STRUCT(...)`", {"SELECT CAST(NULL AS STRUCT(a INTEGER))"}},
         {static_cast<uint8_t>(StructSpelling::Row), "`ROW(...)`", {"SELECT CAST(NULL AS ROW(a INTEGER))"}, false},
         {static_cast<uint8_t>(StructSpelling::AngleBracket), "`STRUCT<...>`",
          {"SELECT CAST(NULL AS STRUCT<a INTEGER>)", "SELECT CAST(NULL AS STRUCT<a: INTEGER>)"}}},
        target);
  }
  return std::nullopt;
}

// An INTERVAL literal of a target whose INTERVAL takes a unit keyword after
// the string (mysql's INTERVAL '1' DAY, '1:30' HOUR_MINUTE): the input's
// unit it does not read (DAY TO MINUTE), or none at all (`INTERVAL '1
// days'`, the unit in the string). Nothing where it reads the input's form.
std::optional<std::string> interval_unit_words(std::string_view text, Dialect source_dialect, Dialect target) {
  // the unit: the tokens after the last string (strings side by side are
  // one), without comments, a blank between two where the input has one
  auto tokens = tokenize_for_dialect(text, source_dialect);
  if (!tokens) return std::nullopt;
  std::string unit;
  bool after_string = false;
  uint32_t end = 0;
  for (const Token& token : *tokens) {
    if (token.is_end()) break;
    if (token.kind == TokenKind::String) {
      unit.clear();
      after_string = true;
    } else {
      if (!unit.empty() && token.span.start > end) unit += ' ';
      unit += upper(token_text(text, token.span));
    }
    end = token.span.end;
  }
  if (!after_string) return std::nullopt;
  if (!target_reads("SELECT INTERVAL '1' DAY", target)) return std::nullopt;
  if (target_reads("SELECT INTERVAL '1' " + unit, target)) return std::nullopt;
  if (unit.empty()) return "INTERVAL literal without a unit keyword";
  std::string words = "INTERVAL unit " + unit;
  // the target's unit of the same fields, which the renderer writes where
  // the value fits it: HOUR_MINUTE of a string of each field ('1:30'), DAY of
  // a value of the precision's digits at most
  const size_t open = unit.find('(');
  std::string own = unit.substr(0, open);
  while (!own.empty() && own.back() == ' ') own.pop_back();
  const size_t to = own.find(" TO ");
  if (to != std::string::npos) own.replace(to, 4, "_");
  if (own == unit || !target_reads("SELECT INTERVAL '1' " + own, target)) return words;
  if (to != std::string::npos) return words + ", only " + own + " of a string giving each field";
  const std::string precision = unit.substr(open + 1, unit.find(')', open) - open - 1);
  return words + ", only " + own + " of a value of at most " + precision + " digits";
}

// The collation a COLLATE's text ends with: a quoted name as written (its
// case is the name's), another in capitals.
std::string collation_words(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && !is_blank(text[n - 1])) --n;
  const std::string_view name = text.substr(n);
  const bool quoted = !name.empty() && (name.front() == '"' || name.front() == '`' || name.front() == '[');
  return "collation " + (quoted ? std::string(name) : upper(name));
}

// A column constraint of a name (`CONSTRAINT nn NOT NULL`) where the target
// reads the constraint without it (mysql names a column's CHECK alone): a
// named constraint of the kind, by its leading keywords.
std::optional<std::string> named_constraint_words(std::string_view text, Dialect source_dialect, Dialect target) {
  auto tokens = tokenize_for_dialect(text, source_dialect);
  if (!tokens || tokens->size() < 3 || !(*tokens)[0].is_keyword(KW_CONSTRAINT) || (*tokens)[2].is_end())
    return std::nullopt;
  const std::string_view rest = text.substr((*tokens)[2].span.start);
  const std::string words = leading_keywords(rest, source_dialect, 2);
  if (words.empty()) return std::nullopt;
  // the constraint as it stands, or its leading keywords alone (PRIMARY KEY
  // of `PRIMARY KEY DESC ON CONFLICT REPLACE`)
  for (const std::string& form : {std::string(rest), words}) {
    if (target_reads("CREATE TABLE t (a INT " + form + ")", target))
      return target_reads("CREATE TABLE t (a INT CONSTRAINT c " + form + ")", target)
                 ? std::nullopt
                 : std::optional<std::string>("named " + words + " constraint");
  }
  return std::nullopt;
}

// A type of the input's by what the target lacks of it: an attribute its
// text spells (ZEROFILL, a character set, a display width, a time zone), or
// a kind of type the target has none of (STRUCT, MAP); nothing where the
// kind's words hold.
std::optional<std::string> type_words(std::string_view kind, std::string_view text, Dialect target) {
  const std::string_view name = kind.substr(10);  // after DataType::
  if (icontains(text, "zerofill")) return "ZEROFILL";
  if (name == "NumericModifier") return icontains(text, "unsigned") ? "UNSIGNED type" : "SIGNED type";
  if (icontains(text, "character set") || icontains(text, "charset") || icontains(text, " unicode") ||
      icontains(text, " ascii"))
    return "CHARACTER SET of a column's type";
  if ((name == "Character" || name == "Text") && icontains(text, " binary")) return "BINARY attribute of a string type";
  if ((name == "Integer" || name == "BigInt" || name == "SmallInt" || name == "TinyInt" || name == "MediumInt" ||
       name == "Int") && text.find('(') != std::string_view::npos)
    return "display width of an integer type";
  if ((name == "Timestamp" || name == "Time") &&
      (icontains(text, "with time zone") || text.ends_with("tz") || text.ends_with("TZ")))
    return name == "Time" ? "TIME WITH TIME ZONE type" : "TIMESTAMP WITH TIME ZONE type";
  if (name == "Struct")
    return kind_words("STRUCT type", {"SELECT CAST(NULL AS STRUCT(a INTEGER))", "SELECT CAST(NULL AS STRUCT<a INTEGER>)",
                                      "SELECT CAST(NULL AS STRUCT<a: INTEGER>)"}, target);
  if (name == "Union") return kind_words("UNION type", {"SELECT CAST(NULL AS UNION(a INTEGER))"}, target);
  if (name == "Map")
    return kind_words("MAP type", {"SELECT CAST(NULL AS MAP(INTEGER, INTEGER))",
                                   "SELECT CAST(NULL AS MAP<INTEGER, INTEGER>)"}, target);
  if (name == "Array")
    return kind_words("ARRAY type", {"SELECT CAST(NULL AS INTEGER[])", "SELECT CAST(NULL AS ARRAY<INTEGER>)",
                                     "SELECT CAST(NULL AS ARRAY(INTEGER))"}, target);
  if (name == "Enum") return kind_words("ENUM(...) type", {"SELECT CAST(NULL AS ENUM('a'))"}, target);
  return std::nullopt;
}

// A call by the part of it the target has none of (FILTER, WITHIN GROUP,
// IGNORE NULLS, ORDER BY among its arguments); nothing where it has them all.
std::optional<std::string> call_part_words(const FunctionCall& call, std::string_view text, Dialect target) {
  if (call.filter && !target_reads("SELECT count(*) FILTER (WHERE 1 = 1)", target)) return "FILTER of an aggregate";
  if (call.within_group && !target_reads("SELECT percentile_disc(0.5) WITHIN GROUP (ORDER BY 1)", target))
    return "WITHIN GROUP";
  if (call.null_treatment) {
    const bool ignore = icontains(text, "ignore nulls");
    const std::string_view words = ignore ? "IGNORE NULLS" : "RESPECT NULLS";
    if (ignore ? !reads_any({"SELECT first_value(1 IGNORE NULLS) OVER ()", "SELECT first_value(1) IGNORE NULLS OVER ()"},
                            target)
               : !reads_any({"SELECT first_value(1 RESPECT NULLS) OVER ()",
                             "SELECT first_value(1) RESPECT NULLS OVER ()"}, target))
      return std::string(words);
  }
  if (!call.order_by.empty() && !target_reads("SELECT string_agg(a, ',' ORDER BY a)", target) &&
      !target_reads("SELECT array_agg(a ORDER BY a)", target))
    return "ORDER BY among a call's arguments";
  return std::nullopt;
}

// An ILIKE the target has no form of: where an operand is a string with a
// character of case past ASCII, or another operand's text is not ASCII, or
// not known to be (a column, a parameter), that is what it lacks (sqlite's
// and mysql's LIKE fold other letters than ILIKE does).
std::string ilike_words(const Expr::Like& like, SourceText source, Dialect source_dialect) {
  const Expr* operands[] = {like.expr.get(), like.match->pattern.get()};
  bool known = true;
  for (const Expr* operand : operands) {
    const LetterCase letters = ilike_operand_case(*operand, source_dialect, source);
    const Span span = span_of(*operand);
    if (letters == LetterCase::NotAscii ||
        (letters == LetterCase::Unknown && has_non_ascii(source.substr(span.start, span.end - span.start))))
      return "ILIKE of text not ASCII";
    known = known && std::holds_alternative<Expr::Literal>(operand->v);
  }
  return known ? "ILIKE operator" : "ILIKE of text not known to be ASCII";
}

// `SELECT name(1, ...)` of `count` arguments, with OVER () where `over`: a
// probe of a call of the name whatever its arguments are.
std::string call_probe(std::string_view name, size_t count, bool over) {
  std::string probe = "SELECT " + std::string(name) + "(";
  for (size_t i = 0; i < count; ++i) probe += i == 0 ? "1" : ", 1";
  return probe + (over ? ") OVER ()" : ")");
}

// Whether the target reads a call of the name of none to three arguments.
bool reads_call_of(std::string_view name, bool over, Dialect target) {
  for (size_t count = 0; count <= 3; ++count)
    if (target_reads(call_probe(name, count, over), target)) return true;
  return false;
}

// A call, an argument or a sort key by the form of a call the target has
// none of, where it has the call's other parts: a VARIADIC argument, ORDER
// BY with no argument before it (`cume_dist(ORDER BY k)`), a sort key
// ordered USING an operator, RESPECT or IGNORE NULLS inside the parentheses
// where the target reads them after, OVER on a function the target admits
// none on (mysql's, on its aggregates and window functions only), a name
// it reads no call of (sqlite's INSERT, a keyword there), a count of
// arguments it reads none of the name with (a TRIM of the keyword form
// only); nothing elsewhere.
std::optional<std::string> call_words(const ConstructAt& c, std::string_view text, Dialect target) {
  if (c.kind == "FunctionArg" && istarts(text, "variadic") && !target_reads("SELECT f(VARIADIC a)", target))
    return "VARIADIC argument";
  if (c.kind == "OrderByExpr" && icontains(text, " using ") && !target_reads("SELECT 1 ORDER BY 1 USING <", target))
    return "ORDER BY ... USING an operator";
  if (c.kind != "Expr::Function" || c.node == nullptr) return std::nullopt;
  const FunctionCall& call = *std::get<Expr::Function>(static_cast<const Expr*>(c.node)->v).call;
  if (!call.order_by.empty() && call.args.empty() && !call.wildcard && !target_reads("SELECT f(ORDER BY a)", target))
    return "ORDER BY in a call without arguments";
  if (call.null_treatment) {
    const bool ignore = call.null_treatment == NullTreatment::IgnoreNulls;
    const std::string_view words = ignore ? "IGNORE NULLS" : "RESPECT NULLS";
    std::string inside = "SELECT first_value(1 ", after = "SELECT first_value(1) ";
    inside += words;
    after += words;
    if (!target_reads(inside + ") OVER ()", target) && target_reads(after + " OVER ()", target))
      return std::string(words) + " inside a call's parentheses";
  }
  // the call's own name, bare: not a method's after its receiver, nor one
  // the target may read quoted otherwise
  if (call.name.size() == 0 || call.name.begin()->meta.span.start != c.span.start) return std::nullopt;
  for (const Ident& part : call.name)
    if (part.quote != QuoteStyle::None) return std::nullopt;
  const uint32_t name_end = (call.name.end() - 1)->meta.span.end;
  if (name_end <= c.span.start || name_end - c.span.start > text.size()) return std::nullopt;
  const std::string name = upper(text.substr(0, name_end - c.span.start));
  const bool over_read = reads_call_of(name, true, target);
  if (!over_read && !reads_call_of(name, false, target)) return name + " function";
  if (call.over && !over_read) return name + " window function";
  const size_t count = call.args.size();
  auto of_count = [&](std::string words) {
    return words + " of " + std::to_string(count) + (count == 1 ? " argument" : " arguments");
  };
  const bool plain = !call.wildcard && !call.quantifier && call.order_by.empty();
  if (call.over && plain && !target_reads(call_probe(name, count, true), target))
    return of_count(name + " window function");
  if (call.over) {
    // a window function of the target's whose name is written quoted (a
    // word it reserves) is read as a function of the caller's, which takes
    // no OVER there
    const NameQuote quote = own_name_quote(target);
    std::string quoted(1, quote.open);
    quoted += name;
    quoted += quote.close;
    if (!reads_call_of(quoted, true, target)) return "window function " + name + " called by a quoted name";
  }
  if (!call.over && plain && !target_reads(call_probe(name, count, false), target)) return of_count(name);
  return std::nullopt;
}

std::optional<std::string> form_words(const ConstructAt& c, std::string_view text, std::string_view before,
                                      Dialect target);
std::optional<std::string> statement_form_words(std::string_view kind, std::string_view text, Dialect target);

}  // namespace

// The words of a construct that its text tells (a type's name, a TRY_CAST,
// a collation, an INTERVAL of an expression, a qualified SET column);
// nothing where its kind's words hold.
std::optional<std::string> text_words(const ConstructAt& c, std::string_view text, std::string_view before,
                                      Dialect source_dialect, Dialect target) {
  const std::string_view kind = c.kind;
  if (kind == "DataType::UserDefined") return "type " + call_name(text);
  if (c.category == ConstructAt::Category::Type && !lacking_row(kind) && kind.starts_with("DataType::")) {
    if (std::optional<std::string> words = type_spelling_words(c, target)) return words;
    if (std::optional<std::string> words = type_words(kind, text, target)) return words;
    std::string words = "such ";  // DataType::Map: such MAP type
    for (char ch : kind.substr(10)) {
      if (ch >= 'A' && ch <= 'Z' && words.size() > 5) words += ' ';
      words += ascii_upper(ch);
    }
    return words + " type";
  }
  if (kind == "Expr::Cast" && istarts(text, "try_cast")) return "TRY_CAST";
  if (kind == "Expr::Collate") return collation_words(text);
  if (kind == "Expr::Literal") {
    // a typed literal by its type's words: TIME WITH TIME ZONE literal
    std::string_view head = text.substr(0, text.find('\''));
    while (!head.empty() && is_blank(head.back())) head.remove_suffix(1);
    if (head.size() < text.size() && is_word_text(head)) {
      // "such" where the target reads the type's plainest literal
      const std::string words = upper(head) + " literal";
      if (upper(head) == "INTERVAL") {
        if (std::optional<std::string> unit = interval_unit_words(text, source_dialect, target)) return unit;
        return kind_words(words, {"SELECT INTERVAL '1' DAY"}, target);
      }
      return kind_words(words, {"SELECT " + std::string(head) + " '1'"}, target);
    }
    if (istarts(text, "interval")) return "INTERVAL of an expression";
  }
  // mysql's INTERVAL a DAY is duckdb's unquoted INTERVAL in the same words
  if (kind == "Expr::Interval" && istarts(text, "interval")) {
    std::string_view value = text.substr(8);
    while (!value.empty() && is_blank(value.front())) value.remove_prefix(1);
    if (!value.starts_with('\'')) return "INTERVAL of an expression";
  }
  if (kind == "Expr::Extract") {
    if (!target_reads("SELECT EXTRACT(YEAR FROM NULL)", target)) return "EXTRACT";
    const size_t open = text.find('(');
    const std::string field = open == std::string_view::npos ? std::string() : head_words(text.substr(open + 1, text.size()));
    const std::string part = field.substr(0, field.find(" FROM"));
    if (!part.empty() && part.find(' ') == std::string::npos) return "EXTRACT of " + part;
  }
  if (kind == "FunctionArg" && (text.find(":=") != std::string_view::npos || text.find("=>") != std::string_view::npos))
    return kind_words("named arguments in a call", {"SELECT f(a => 1)", "SELECT f(a := 1)"}, target);
  if (kind == "PartitionSpec") {
    // the target that partitions by a list of partitions has none without
    // it; one that has none of the strategy has no such table
    const std::string words = head_words(text);
    if (words.starts_with("PARTITION BY ")) {
      const std::string_view strategy = std::string_view(words).substr(13);
      const bool listed =
          strategy == "LIST"    ? target_reads("CREATE TABLE t (a INT) PARTITION BY LIST (a) (PARTITION p VALUES IN (1))", target)
          : strategy == "RANGE" ? target_reads("CREATE TABLE t (a INT) PARTITION BY RANGE (a) (PARTITION p VALUES LESS THAN (1))", target)
                                : target_reads("CREATE TABLE t (a INT) PARTITION BY HASH (a) PARTITIONS 2", target);
      return words + (listed ? " of a table without its partitions" : " of a table");
    }
  }
  if (kind == "TableConstraintDef" && istarts(before, "alter")) return "constraint added by ALTER TABLE";
  if ((kind == "TableConstraintDef" || kind == "TableElement::Constraint") && istarts(text, "exclude"))
    return "exclusion constraints (EXCLUDE USING)";
  if (kind == "ColumnConstraint") {
    if (std::optional<std::string> named = named_constraint_words(text, source_dialect, target)) return named;
    if (icontains(text, "as identity")) return "identity columns (GENERATED ... AS IDENTITY)";
    if (istarts(text, "collate")) return collation_words(text);
  }
  if ((kind == "ColumnConstraint" || kind.starts_with("TableConstraint")) && icontains(text, "no inherit"))
    return "NO INHERIT";
  if (kind == "TableElement::Column" && icontains(text, " compression ")) return "COMPRESSION of a column";
  if (kind == "TableElement::Column" && icontains(text, " storage ")) return "STORAGE of a column";
  if (kind == "AlterTableAction::AddColumn" && icontains(text, "if not exists") &&
      !target_reads("ALTER TABLE t ADD COLUMN IF NOT EXISTS c INT", target))
    return "ADD COLUMN IF NOT EXISTS";
  if (kind == "MergeWhenClause") {
    if (icontains(text, "by source")) return "WHEN NOT MATCHED BY SOURCE";
    if (icontains(text, "by target")) return "WHEN NOT MATCHED BY TARGET";
  }
  if (kind.starts_with("Expr::Json")) return "SQL/JSON form of " + call_name(text);
  if (kind == "Expr::XmlFunc") return "SQL/XML form of " + call_name(text);
  if (kind == "Expr::StringFunc") return "keyword form of " + call_name(text);
  if (kind == "Expr::Function" && (text.find(":=") != std::string_view::npos || text.find("=>") != std::string_view::npos))
    return "named arguments in a call";
  if (kind == "Expr::StructConstructor" && text.size() > 6 && text[6] == '<') return "typed STRUCT<...>(...) constructor";
  if (kind == "Expr::Array")
    return text.starts_with('[') ? "list literal" : text.find('[') < text.find('(') ? "ARRAY[...] constructor"
                                                                                      : "ARRAY(subquery) constructor";
  if (kind == "UpdateAssignment::Single") {
    const std::string_view column = text.substr(0, text.find('='));
    if (column.find('.') != std::string_view::npos) return "qualified column name in SET";
  }
  if (kind == "SelectItem::Wildcard") {
    for (std::string_view word : {"exclude", "replace", "rename"})
      if (icontains(text, word)) return "`* " + upper(word) + "`";
    if (icontains(text, " as ")) return "alias of `*`";
  }
  if (kind == "Cte" && icontains(text, "using key")) return "USING KEY in a recursive WITH query";
  if (kind == "Limit") {
    if (icontains(text, "percent") || text.ends_with('%')) return "LIMIT ... PERCENT";
    if (istarts(before, "delete")) return "LIMIT in DELETE";
    if (istarts(before, "update")) return "LIMIT in UPDATE";
    if (istarts(text, "offset")) return "OFFSET without LIMIT";
  }
  if ((kind == "TableConstraint::PrimaryKey" || kind == "TableConstraint::Unique") && icontains(text, "include"))
    return "INCLUDE columns of a key";
  if (kind == "CreateTableOption") {
    if (istarts(text, "with")) return "table storage parameters WITH (...)";
    if (istarts(text, "select") || istarts(text, "(")) return "query after a table's columns (CREATE TABLE ... SELECT)";
    size_t n = 0;
    while (n < text.size() && text[n] != '=' && text[n] != '(' && text[n] != '\'') ++n;
    std::string_view option = text.substr(0, n);
    while (!option.empty() && is_blank(option.back())) option.remove_suffix(1);
    // `charset utf8mb4`: the option's words before its value
    while (!is_word_text(option) && option.find(' ') != std::string_view::npos)
      option = option.substr(0, option.rfind(' '));
    if (is_word_text(option)) return upper(option) + " table option";
  }
  if (kind == "ColumnConstraint" && istarts(text, "as")) return "generated column `AS (...)`";
  if ((kind == "TableWithJoins" || kind == "TableFactor::Table") &&
      (icontains(text, " partition(") || icontains(text, " partition (")))
    return "partition selection `PARTITION (...)`";
  if (kind == "AlterTableAction::DropColumn") {
    for (std::string_view word : {" cascade", " restrict"})
      if (text.size() > word.size() && icontains(text.substr(text.size() - word.size()), word))
        return "DROP COLUMN ..." + upper(word);
  }
  if (kind == "AlterTableAction::AddColumn" || kind == "AlterTableAction::DropColumn") {
    if (text.find('.') != std::string_view::npos) return "qualified column name in ALTER TABLE";
  }
  if (kind == "GrantObject::Named") return "GRANT ON " + leading_keywords(text, source_dialect);
  if (kind == "SpecialSetValue::Value") {
    const std::string words = leading_keywords(before, source_dialect);
    if (!words.empty()) return words;
  }
  if (kind == "Join") {
    const std::string words = leading_keywords(text, source_dialect);
    if (!words.empty()) return words;
  }
  if (kind.starts_with("ExplainOption::")) return "EXPLAIN option " + leading_keywords(text, source_dialect, 1);
  if (std::optional<std::string> words = call_words(c, text, target)) return words;
  return form_words(c, text, before, target);
}

// What the target has none of, in SQL words: the XOR operator, a list
// literal, a `:` path, a spelling of a literal its records lack, the words
// of the construct's text; else the kind's row, or "such" and the
// construct's leading keywords or its words. `before`: the statement's text
// before the construct.
std::string unread_words(const ConstructAt& c, SourceText source, Dialect source_dialect, std::string_view before,
                         Dialect target) {
  const std::string_view text = source.substr(c.span.start, c.span.end - c.span.start);
  if (c.category == ConstructAt::Category::Expr && c.node != nullptr) {
    const Expr& e = *static_cast<const Expr*>(c.node);
    if (std::holds_alternative<Expr::Literal>(e.v)) {
      if (std::optional<std::string_view> words = unread_literal_words(text, target)) return std::string(*words);
    }
    // (the operator between its operands' texts, their parentheses with them)
    auto end_of = [&](const Expr& operand) { return written_span(source, operand, true).end; };
    auto start_of = [&](const Expr& operand) { return written_span(source, operand, true).start; };
    if (const auto* b = std::get_if<Expr::BinaryOp>(&e.v))
      return operator_words(between(source, end_of(*b->left), start_of(*b->right)));
    if (const auto* n = std::get_if<Expr::NamedOperator>(&e.v))
      return operator_words(between(source, end_of(*n->named_operator->left), start_of(*n->named_operator->right)));
    if (const auto* u = std::get_if<Expr::UnaryOp>(&e.v))
      return operator_words(between(source, c.span.start, start_of(*u->expr)));
    if (const auto* p = std::get_if<Expr::PrefixOperator>(&e.v))
      return operator_words(between(source, c.span.start, start_of(*p->prefix_operator->operand)));
    if (const auto* p = std::get_if<Expr::PostfixOperator>(&e.v))
      return operator_words(between(source, end_of(*p->postfix_operator->operand), c.span.end));
    if (const auto* like = std::get_if<Expr::Like>(&e.v); like && like->match->spelling == LikeOperator::ILike)
      return ilike_words(*like, source, source_dialect);
    if (const auto* like = std::get_if<Expr::Like>(&e.v); like && like->match->spelling == LikeOperator::SimilarTo)
      return "SIMILAR TO";
    if (const auto* f = std::get_if<Expr::Function>(&e.v))
      if (std::optional<std::string> words = call_part_words(*f->call, text, target)) return std::move(*words);
    if (std::holds_alternative<Expr::Struct>(e.v) && text.starts_with('{')) return "struct literal";
    if (std::holds_alternative<Expr::SemiStructuredAccess>(e.v) && text.find(':') != std::string_view::npos)
      return "`:` path";
    if (const auto* v = std::get_if<Expr::SessionVariable>(&e.v))
      return v->kind == SessionVariableKind::User ? "user variables" : "system variables";
  }
  if (c.kind.ends_with("::SystemVariable")) return "system variables";
  if (c.kind.ends_with("::UserVariable")) return "user variables";
  if (std::optional<std::string> words = text_words(c, text, before, source_dialect, target)) return std::move(*words);
  if (c.category == ConstructAt::Category::Other && !lacking_row(c.kind)) {
    // a clause by its own words: two keywords at least (PARTITION BY, DROP
    // COLUMN), or one word that is all of it (AUTO_INCREMENT)
    const std::string words = leading_keywords(text, source_dialect);
    if (words.find(' ') != std::string::npos && !words.starts_with("SELECT ") && !words.starts_with("WITH "))
      return "such " + words;
    if (!text.empty() && is_word_text(text) && text.find(' ') == std::string_view::npos) return upper(text);
  }
  return lacking_words(c.kind);
}

// The construct's words as the input's: "the XOR operator", "the `:` path".
std::string the(std::string_view words) {
  if (words.starts_with("such ")) words.remove_prefix(5);
  if (words == "digit separators in numbers") return "the number";
  if (words.ends_with("variables") || words.ends_with("literals") || words.ends_with("strings"))
    return "the " + std::string(words.substr(0, words.size() - 1));
  return "the " + std::string(words);
}

namespace {

// Whether the text has a comma outside parentheses and quotes: a list of
// actions (ALTER TABLE t ADD a INT, ADD b INT).
bool has_top_level_comma(std::string_view text) {
  int depth = 0;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      return true;
    }
  }
  return false;
}

// Whether the statement's first word and a name after it are followed by
// `(`: PREPARE q1 (int) AS ...
bool parenthesis_after_name(std::string_view text) {
  size_t n = 0;
  for (int part = 0; part < 2; ++part) {
    while (n < text.size() && is_blank(text[n])) ++n;
    const size_t from = n;
    while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_')) ++n;
    if (n == from) return false;
  }
  while (n < text.size() && is_blank(text[n])) ++n;
  return n < text.size() && text[n] == '(';
}

}  // namespace

// A statement the target stopped in where no construct of it is the cause,
// by the form of it the target lacks (an ALTER TABLE of several actions,
// EXECUTE's arguments in parentheses); nothing where none is known.
std::optional<std::string> statement_words(std::string_view kind, std::string_view text, Dialect target) {
  // (where the target reads the form's plainest text, the cause is elsewhere)
  auto lacking = [&](std::string_view words, std::string_view probe) -> std::optional<std::string> {
    if (target_reads(probe, target)) return std::nullopt;
    return std::string(words);
  };
  if (kind == "AlterTable" && has_top_level_comma(text))
    return lacking("ALTER TABLE of several actions", "ALTER TABLE t ADD COLUMN a INT, ADD COLUMN b INT");
  if (kind == "Execute" && text.find('(') != std::string_view::npos)
    return lacking("EXECUTE of arguments in parentheses", "EXECUTE p(1)");
  if (kind == "Prepare" && parenthesis_after_name(text))
    return lacking("PREPARE of parameter types", "PREPARE p (INT) AS SELECT 1");
  if (kind == "CreateTable" && icontains(text, "inherits"))
    return lacking("INHERITS", "CREATE TABLE t (a INT) INHERITS (u)");
  if (kind == "Explain" && head_words(text) == "EXPLAIN")
    return lacking("EXPLAIN options in parentheses", "EXPLAIN (COSTS OFF) SELECT 1");
  return statement_form_words(kind, text, target);
}

namespace {

// What the target lacks of a construct by its form, where its kind's words
// say "such": the parts of a statement, a name or a clause the target's
// grammar has none of (OUT parameters of a function, a LIMIT of an
// expression, `$` in a name); nothing where none is known.
std::optional<std::string> form_words(const ConstructAt& c, std::string_view text, std::string_view before,
                                      Dialect target) {
  const std::string_view kind = c.kind;
  if (kind == "UpdateAssignment::Tuple")
    return kind_words("assignment of a tuple of columns `SET (a, b) = ...`",
                      {"UPDATE t SET (a, b) = (1, 2)", "UPDATE t SET (a, b) = (SELECT 1, 2)"}, target);
  if (kind == "Expr::FieldSelection" && text.ends_with('*')) return "`.*` of a row here";
  if ((kind == "UserSpec" || kind == "AlterUserSpec") && text.find('@') != std::string_view::npos)
    return lacking_words("AccountName::Account");
  if (kind == "Grantee" && istarts(text, "group")) return "GROUP before a grantee";
  if (kind == "FunctionParam") {
    const std::string mode = leading_keywords(text, Dialect::Lenient, 1);
    if (mode == "OUT" || mode == "INOUT" || mode == "IN" || mode == "VARIADIC")
      return mode + (icontains(before, "function") ? " parameters of a function" : " parameters");
  }
  if (kind == "Limit" && istarts(text, "limit") && !target_reads("SELECT 1 LIMIT 1 + 1", target))
    return "LIMIT of an expression";
  if ((kind == "Pivot" || kind == "TableFactor::Pivot") && istarts(text, "pivot")) return "PIVOT ... ON ... USING";
  if (kind == "Expr::InSubquery" && icontains(text, "(values") &&
      !reads_any({"SELECT 1 IN (VALUES (1))", "SELECT 1 IN (VALUES ROW(1))"}, target))
    return "VALUES rows as the list of IN";
  // a name of the input's `$`, which the target's names have none of
  if (text.find('$') != std::string_view::npos && !text.starts_with('$') &&
      (kind == "TableWithJoins" || kind == "TableFactor::Table" || kind == "Expr::Column") &&
      !target_reads("SELECT * FROM " + std::string(text), target) && target_reads("SELECT * FROM t", target))
    return "`$` in a name";
  return std::nullopt;
}

// A statement by a form of it the target has none of, where no construct of
// it is the cause: a DROP of several names, a DROP INDEX without its table.
std::optional<std::string> statement_form_words(std::string_view kind, std::string_view text, Dialect target) {
  if (kind != "Drop") return std::nullopt;
  const std::string head = leading_keywords(text, Dialect::Lenient, 2);
  if (head.find(' ') == std::string::npos) return std::nullopt;
  if (has_top_level_comma(text) && !target_reads(head + " a, b", target)) return head + " of several names";
  if (head == "DROP INDEX" && !icontains(text, " on ") && !target_reads("DROP INDEX i", target) &&
      target_reads("DROP INDEX i ON t", target))
    return "DROP INDEX without ON and its table";
  return std::nullopt;
}

}  // namespace

}  // namespace korvel::unread
