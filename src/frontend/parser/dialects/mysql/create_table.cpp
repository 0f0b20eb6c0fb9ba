// mysql's CREATE TABLE: LIKE source, (LIKE source), [( names )] [options]
// AS query, or a definition list followed by options; and its option list
// (TABLESPACE name or [DEFAULT] key [=] value, no separators).
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/ddl/table_elements.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/query/query.h"

namespace korvel {

namespace {

using K = CreateTableOptionKind;

// LIKE source, then `)` in the parenthesized form; the span runs from LIKE.
Result<CreateTableBody> parse_create_table_like(Parser& p, bool parenthesized) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_contextual_keyword(KW_LIKE));
  ObjectName source = TRY(parse_object_name(p));
  if (parenthesized) {
    TRY_VOID(p.expect_punct(PunctuationKind::RParen,
                            expect::CLOSE_LIKE_CLONE));
  }
  return CreateTableBody{CreateTableBody::LikeSource{source, parenthesized, p.finish_meta(start)}};
}

// A column, or a table constraint when the element starts with CONSTRAINT,
// PRIMARY KEY, UNIQUE, CHECK or FOREIGN.
Result<TableElement> parse_table_element_mysql(Parser& p) {
  if (TRY(p.peek_is_contextual_keyword(KW_CONSTRAINT)) || TRY(peek_table_constraint_start_standard(p))) {
    TableConstraintDef def = TRY(parse_table_constraint_mysql(p));
    Span span = def.meta.span;
    return TableElement{TableElement::Constraint{def, Meta{span, p.next_node_id()}}};
  }
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
  ColumnDef column = TRY(parse_column_def_after_name_mysql(p, start, name));
  Span span = column.meta.span;
  return TableElement{TableElement::Column{column, Meta{span, p.next_node_id()}}};
}

// After the `(` of the definition: the elements and `)`.
Result<CreateTableBody> parse_definition_elements(Parser& p, Span start) {
  static constexpr TableElementList MYSQL_ELEMENTS{false, nullptr};
  List<TableElement> elements = TRY(parse_table_elements(p, MYSQL_ELEMENTS, parse_table_element_mysql));
  return CreateTableBody{CreateTableBody::Definition{elements, p.finish_meta(start)}};
}

// [( names )] [options] AS query; none, with the cursor back after the
// name, when the column list does not read or no AS follows.
struct AsBody {
  CreateTableBody body;
  List<CreateTableOption> options;
};
Result<std::optional<AsBody>> parse_create_table_as(Parser& p) {
  std::optional<CtasHead> head = TRY(parse_ctas_head(p));
  if (!head) return std::optional<AsBody>();
  List<CreateTableOption> options = TRY(parse_table_options_mysql(p));
  Span as_span = TRY(p.current_span());
  if (!TRY(p.eat_keyword(KW_AS))) {
    head->mark.back();
    return std::optional<AsBody>();
  }
  Span start = head->column_list ? head->start : as_span;
  Box<Query> query = box<Query>(p.arena(), TRY(parse_query(p)));
  CreateTableBody body{CreateTableBody::AsQuery{head->columns, query, std::nullopt, p.finish_meta(start)}};
  return std::optional(AsBody{body, options});
}

// A word, a quoted identifier or a keyword other than AS and ON starts an option.
Result<bool> peek_is_option_start(Parser& p) {
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Keyword) return !t.is_keyword(KW_AS) && !t.is_keyword(KW_ON);
  return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent;
}

}  // namespace

Result<Statement> parse_create_table_mysql(Parser& p, Span lead, bool or_replace,
                                           std::optional<TemporarySpelling> temporary, bool unlogged) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  auto finish = [&](CreateTableBody body, List<CreateTableOption> options) {
    return finish_create_table(p, lead,
                               CreateTable{or_replace, temporary, unlogged, if_not_exists, name, body,
                                           List<ObjectName>{}, nullptr, std::nullopt, options, Meta{}});
  };
  if (TRY(p.peek_is_contextual_keyword(KW_LIKE))) return finish(TRY(parse_create_table_like(p, false)), {});
  if (std::optional<AsBody> as = TRY(parse_create_table_as(p))) return finish(as->body, as->options);
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_TABLE_DEFINITION));
  if (TRY(p.peek_is_contextual_keyword(KW_LIKE))) return finish(TRY(parse_create_table_like(p, true)), {});
  CreateTableBody body = TRY(parse_definition_elements(p, start));
  List<CreateTableOption> options = TRY(parse_table_options_mysql(p));
  return finish(body, options);
}

Result<List<CreateTableOption>> parse_table_options_mysql(Parser& p) {
  ListBuilder<CreateTableOption, 4> options(p.arena());
  for (;;) {
    Span start = TRY(p.current_span());
    if (TRY(p.eat_contextual_keyword(KW_TABLESPACE))) {
      Ident tablespace = TRY(parse_identifier(p, p.features().reserved_identifiers, expect::IDENTIFIER));
      K kind{K::Tablespace{tablespace, p.finish_meta(start)}};
      options.push(CreateTableOption{kind, p.finish_meta(start)});
    } else if (TRY(peek_is_option_start(p))) {
      options.push(TRY(parse_table_option_pair(p)));
    } else {
      break;
    }
    // Options take no separator; a comma goes on only before WITHOUT or STRICT.
    if (TRY(p.peek_is_punct(PunctuationKind::Comma))) {
      if (!TRY(p.peek_nth_is_contextual_keyword(1, KW_WITHOUT)) &&
          !TRY(p.peek_nth_is_contextual_keyword(1, KW_STRICT))) {
        break;
      }
      TRY(p.eat_punct(PunctuationKind::Comma));
    }
  }
  return options.finish();
}

}  // namespace korvel
