// LOAD DATA | LOAD XML ... INFILE 'file' ... INTO TABLE t ..., and IMPORT
// TABLE FROM 'a.sdi' [, ...]. The clauses of LOAD come in one fixed order;
// one written out of order is left for the statement end to refuse.
#include "frontend/parser/dml/dml.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// Reached only when IGNORE comes after the FIELDS and LINES clauses. The number and the unit word
// are both required, so `IGNORE 1` without LINES or ROWS fails.
Result<LoadDataIgnoreRows> parse_ignore_rows(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_IGNORE));
  Token t = TRY(p.peek());
  if (t.kind != TokenKind::Number) return Fail(p.error_expected(expect::ROW_COUNT_AFTER_IGNORE));
  TRY(p.bump_peeked());
  // The literal records its kind and the number token's span; the digits are not converted to a
  // value here. The token was copied out by the peek, so its span is still usable after the bump.
  Literal count{LiteralKind{LiteralKind::Integer{}}, Meta{t.span, p.next_node_id()}};
  IgnoreRowsUnit unit;
  if (TRY(p.eat_contextual_keyword(KW_LINES))) {
    unit = IgnoreRowsUnit::Lines;
  } else if (TRY(p.eat_contextual_keyword(KW_ROWS))) {
    unit = IgnoreRowsUnit::Rows;
  } else {
    return Fail(p.error_expected(expect::LINES_OR_ROWS_AFTER_IGNORE_LT));
  }
  return LoadDataIgnoreRows{count, unit, p.finish_meta(start)};
}

// A target can reach this point in three shapes: a separate `@` token followed by a name, one
// token that already contains the `@`, or a plain column name.
Result<LoadDataFieldOrVar> parse_load_data_column_or_variable(Parser& p) {
  Span start = TRY(p.current_span());
  Token t = TRY(p.peek());
  if (t.is_punctuation(PunctuationKind::At)) {
    TRY(p.bump_peeked());
    // A string form of the name is tried first, and only if there is none is an identifier
    // required. Either way the name held in the node leaves out the `@`.
    std::optional<Ident> name = TRY(eat_string_name(p));
    if (!name) name = TRY(parse_identifier_item(p));
    return LoadDataFieldOrVar{LoadDataFieldOrVar::Variable{*name, p.finish_meta(start)}};
  }
  // Where the tokenizer reads `@name` as a named parameter (lenient), it
  // stands for the user variable here as well.
  const bool at_parameter = t.kind == TokenKind::Parameter && p.token_text(t).starts_with("@");
  if (t.kind == TokenKind::Variable || at_parameter) {
    std::string_view text = p.token_text(t);
    // A name with two at signs is refused, since only user variables can receive a field. The
    // check has to precede substr below, which removes a single character and would leave the
    // second sign in the name.
    if (text.starts_with("@@")) return Fail(p.error_expected(expect::COLUMN_NAME_OR_AT_USER_VARIABLE));
    TRY(p.bump_peeked());
    // `@city` is stored as `city`, but the span is that of the whole token and so still includes
    // the `@`.
    Ident name{p.intern_text(text.substr(1)), QuoteStyle::None, Meta{t.span, p.next_node_id()}};
    return LoadDataFieldOrVar{LoadDataFieldOrVar::Variable{name, p.finish_meta(start)}};
  }
  Ident name = TRY(parse_identifier_item(p));
  return LoadDataFieldOrVar{LoadDataFieldOrVar::Column{name, p.finish_meta(start)}};
}

Result<List<LoadDataFieldOrVar>> parse_load_data_columns(Parser& p) {
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_COLUMN_LIST));
  // `()` is accepted and gives an empty list. It is handled before comma_list, which would
  // otherwise hand the closing parenthesis to the item parser.
  if (TRY(p.eat_punct(PunctuationKind::RParen))) return List<LoadDataFieldOrVar>();
  List<LoadDataFieldOrVar> items = TRY(comma_list(p, parse_load_data_column_or_variable));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COLUMN_LIST));
  return items;
}

}  // namespace

Result<Statement> parse_load_data(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LOAD));
  // Value initialization leaves the optional clauses at their defaults, so the code below only has
  // to assign what was actually written.
  LoadDataStatement s{};
  if (TRY(p.eat_contextual_keyword(KW_DATA))) {
    s.format = LoadFormat::Data;
  } else {
    TRY_VOID(p.expect_contextual_keyword(KW_XML));
    s.format = LoadFormat::Xml;
  }
  if (TRY(p.eat_contextual_keyword(KW_LOW_PRIORITY))) {
    s.concurrency = LoadPriority::LowPriority;
  } else if (TRY(p.eat_contextual_keyword("concurrent"))) {
    s.concurrency = LoadPriority::Concurrent;
  }
  s.local = TRY(p.eat_contextual_keyword(KW_LOCAL));
  TRY_VOID(p.expect_contextual_keyword(KW_INFILE));
  s.file = TRY(p.expect_string_literal(expect::FILE_PATH_STRING_AFTER_INFILE));
  // At this position, before INTO, IGNORE says what to do with duplicate rows. The same word after
  // LINES introduces a row count instead, so the place of each test decides the meaning.
  if (TRY(p.eat_contextual_keyword(KW_REPLACE))) {
    s.on_duplicate = DuplicateHandling::Replace;
  } else if (TRY(p.eat_contextual_keyword(KW_IGNORE))) {
    s.on_duplicate = DuplicateHandling::Ignore;
  }
  TRY_VOID(p.expect_contextual_keyword(KW_INTO));
  TRY_VOID(p.expect_contextual_keyword(KW_TABLE));
  s.table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  if (TRY(p.eat_contextual_keyword(KW_PARTITION))) {
    TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_PARTITION_LIST));
    // ALL has no branch of its own here, unlike in the partition selection of CACHE INDEX; every
    // entry is read as a name.
    s.partitions = TRY(comma_list(p, parse_identifier_item));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_LIST));
  }
  // CHARACTER counts only when SET follows it. Looking at both tokens first means a CHARACTER
  // without SET is not consumed.
  bool character_set =
      TRY(p.peek_is_contextual_keyword(KW_CHARACTER)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SET));
  if (character_set || TRY(p.peek_is_contextual_keyword("charset"))) {
    if (character_set) {
      TRY(p.bump_peeked());
      TRY_VOID(p.expect_contextual_keyword(KW_SET));
    } else {
      TRY(p.bump_peeked());
    }
    s.charset = TRY(parse_name_or_string(p));
  }
  // Two words are checked before anything is eaten, so ROWS alone does not commit the parser to
  // this clause. Once both are seen, BY and the string are required.
  if (TRY(p.peek_is_contextual_keyword(KW_ROWS)) && TRY(p.peek_nth_is_contextual_keyword(1, "identified"))) {
    TRY(p.bump_peeked());
    TRY_VOID(p.expect_contextual_keyword("identified"));
    TRY_VOID(p.expect_contextual_keyword(KW_BY));
    s.rows_identified_by = TRY(p.expect_string_literal(expect::ROW_TAG_STRING_AFTER_ROWS_IDENTIFIED));
  }
  // Only a peek, because parse_load_data_fields reads the word itself to record whether FIELDS or
  // COLUMNS was written.
  if (TRY(p.peek_is_contextual_keyword("fields")) || TRY(p.peek_is_contextual_keyword(KW_COLUMNS))) {
    s.fields = TRY(parse_load_data_fields(p));
  }
  if (TRY(p.peek_is_contextual_keyword(KW_LINES))) s.lines = TRY(parse_load_data_lines(p));
  if (TRY(p.peek_is_contextual_keyword(KW_IGNORE))) s.ignore_rows = TRY(parse_ignore_rows(p));
  if (TRY(p.peek_is_punct(PunctuationKind::LParen))) s.columns = TRY(parse_load_data_columns(p));
  // The SET of CHARACTER SET has been consumed long before this, so the word can only begin the
  // assignments here. They follow the column list, whose variables they can use, as in `(a, @b)
  // SET c = @b + 1`.
  if (TRY(p.eat_contextual_keyword(KW_SET))) {
    s.set = TRY(comma_list(p, [](Parser& q) { return parse_update_assignment_lenient(q); }));
  }
  return finish_statement_first<Statement::LoadData>(p, start, s);
}

Result<Statement> parse_import_table(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_IMPORT));
  TRY_VOID(p.expect_contextual_keyword(KW_TABLE));
  TRY_VOID(p.expect_contextual_keyword(KW_FROM));
  // The lambda supplies the expected text, giving comma_list an item parser that takes just the
  // Parser. Each entry must be a string literal, so a bare file name is refused.
  List<Literal> files = TRY(comma_list(p, [](Parser& q) {
    return q.expect_string_literal(expect::SDI_FILE_PATH_STRING);
  }));
  return finish_statement_first<Statement::ImportTable>(p, start, ImportTableStatement{files, Meta{}});
}

}  // namespace korvel
