// COPY option lists and values: the parenthesized `name [value]` items, the
// older unparenthesized option words, one option value (which nests through
// parenthesized value lists), the string value of an unparenthesized option,
// [USING] DELIMITERS 'x', the `NAME = value` pairs of COPY INTO (which nest
// through `( NAME = ... )` lists) and the WHERE filter of COPY FROM. Each
// nesting level takes a level of the recursion guard, so deep nesting ends
// in the recursion-limit error rather than exhausting the native stack.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/expr/expr.h"
#include "frontend/parser/utility/utility.h"

namespace korvel {

namespace {

// Supplies the option grammar that the COPY forms and EXPORT DATABASE share. Inside parentheses
// the first token of a value decides its type, whereas each bare option word fixes in advance
// whether a value follows and of what kind. COPY INTO pairs take a separate route through
// copy_into_option, which calls itself for nested pair lists and hands other values to
// parse_copy_option_value. The optional clauses answer with an empty optional when they are
// absent, so callers can try them one after another.
Result<Ident> parse_option_word(Parser& p) {
  return parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS);
}

// A number token already known to be there, possibly after a sign that began
// at `start`; the literal spans both and is classified from that text.
Result<CopyOptionValue> finish_number_value(Parser& p, Span start) {
  // After the bump, prev_span is the number's own span. For -5 the join runs from the sign to the
  // digit; for a plain 5, `start` is the number itself and the join adds nothing. The literal's
  // kind is then worked out from that whole slice, sign included.
  TRY(p.bump_peeked());
  Span span = join_spans(start, p.prev_span());
  LiteralKind kind = literal_text_kind(p.source_slice(span.start, span.end), p.parse_float_as_decimal);
  Literal value{kind, Meta{span, p.next_node_id()}};
  return CopyOptionValue{CopyOptionValue::Number{value, p.finish_meta(start)}};
}

// FORCE QUOTE | FORCE NOT NULL | FORCE NULL, then * or column names.
Result<CopyOptionValue> parse_force_option(Parser& p) {
  Span start = TRY(p.current_span());
  ForceOptionKind kind;
  if (TRY(p.eat_contextual_keyword(KW_QUOTE))) {
    kind = ForceOptionKind::Quote;
  } else if (TRY(p.eat_contextual_keyword(KW_NOT))) {
    TRY_VOID(p.expect_contextual_keyword(KW_NULL));
    kind = ForceOptionKind::NotNull;
  } else if (TRY(p.eat_contextual_keyword(KW_NULL))) {
    kind = ForceOptionKind::Null;
  } else {
    return Fail(p.error_expected(expect::QUOTE_NULL_OR_NOT_NULL));
  }
  List<Ident> columns;
  // `*` leaves `columns` empty and sets no flag of its own, so the empty list is what stands for
  // it in the node.
  if (!TRY(p.eat_op(OperatorKind::Star))) columns = TRY(comma_list(p, parse_identifier_item));
  return CopyOptionValue{CopyOptionValue::Force{kind, columns, p.finish_meta(start)}};
}

// One option of the unparenthesized form; none at any other word.
Result<std::optional<CopyOption>> parse_bare_copy_option(Parser& p) {
  using R = std::optional<CopyOption>;
  Span start = TRY(p.current_span());
  // These four take an optional AS, which is not recorded: NULL 'x' and NULL AS 'x' give the same
  // name and value. The word is only peeked at first because parse_option_word consumes it to
  // build the name.
  for (SpelledWord word : SpelledWords{KW_DELIMITER, KW_NULL, KW_QUOTE, KW_ESCAPE}) {
    if (TRY(p.peek_is_contextual_keyword(word))) {
      Ident name = TRY(parse_option_word(p));
      TRY(p.eat_contextual_keyword(KW_AS));
      CopyOptionValue value = TRY(parse_copy_string_option_value(p));
      return R(CopyOption{name, value, p.finish_meta(start)});
    }
  }
  // Kept apart from the loop above because no AS is accepted: after ENCODING the string must come
  // at once.
  if (TRY(p.peek_is_contextual_keyword(KW_ENCODING))) {
    Ident name = TRY(parse_option_word(p));
    CopyOptionValue value = TRY(parse_copy_string_option_value(p));
    return R(CopyOption{name, value, p.finish_meta(start)});
  }
  // These words never take a value, so whatever follows is tried as the next option; CSV HEADER
  // gives two options.
  for (SpelledWord word : SpelledWords{KW_BINARY, KW_FREEZE, KW_CSV, KW_HEADER}) {
    if (TRY(p.peek_is_contextual_keyword(word))) {
      Ident name = TRY(parse_option_word(p));
      return R(CopyOption{name, std::nullopt, p.finish_meta(start)});
    }
  }
  if (TRY(p.peek_is_contextual_keyword(KW_FORCE))) {
    Ident name = TRY(parse_option_word(p));
    CopyOptionValue value = TRY(parse_force_option(p));
    return R(CopyOption{name, value, p.finish_meta(start)});
  }
  // The empty result is what ends the loop in parse_copy_option_list, and the word that matched
  // nothing stays unread.
  return R();
}

}  // namespace

Result<CopyOptionValue> parse_copy_option_value(Parser& p) {
  Span start = TRY(p.current_span());
  // The level is bound to a named local so that it lasts for the whole call, including the nested
  // values read through comma_list below.
  auto level = TRY(p.enter_recursion(start));
  if (TRY(p.eat_op(OperatorKind::Star))) return CopyOptionValue{CopyOptionValue::Star{p.finish_meta(start)}};
  // The function is its own item parser: (a, (1, 2)) becomes a List holding a Word and a second
  // List with two Numbers.
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    List<CopyOptionValue> values = TRY(comma_list(p, parse_copy_option_value));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COPY_OPTION_ARGUMENT_LIST));
    return CopyOptionValue{CopyOptionValue::List{values, p.finish_meta(start)}};
  }
  // A sign commits to a number, so -x fails here instead of falling through to the word case.
  if (TRY(p.eat_op(OperatorKind::Minus)) || TRY(p.eat_op(OperatorKind::Plus))) {
    Token t = TRY(p.peek());
    if (t.kind != TokenKind::Number) return Fail(p.error_expected(expect::NUMBER_AFTER_SIGN_IN_COPY_OPTION));
    return finish_number_value(p, start);
  }
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::Number) return finish_number_value(p, start);
  if (std::optional<Literal> s = TRY(p.eat_string_literal())) {
    return CopyOptionValue{CopyOptionValue::String{*s, p.finish_meta(start)}};
  }
  Ident word = TRY(parse_option_word(p));
  return CopyOptionValue{CopyOptionValue::Word{word, p.finish_meta(start)}};
}

Result<CopyOptionValue> parse_copy_string_option_value(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<Literal> s = TRY(p.eat_string_literal());
  if (!s) return Fail(p.error_expected(expect::STRING_VALUE_FOR_COPY_OPTION));
  return CopyOptionValue{CopyOptionValue::String{*s, p.finish_meta(start)}};
}

Result<std::optional<Literal>> parse_copy_legacy_delimiters(Parser& p) {
  ExpectedText expected = expect::STRING_AFTER_DELIMITERS;
  // USING alone commits to the clause, so DELIMITERS must follow it. The result is empty only if
  // neither word is there; once one is taken, a missing string is an error, worded for the
  // spelling used.
  if (TRY(p.eat_contextual_keyword(KW_USING))) {
    TRY_VOID(p.expect_contextual_keyword(KW_DELIMITERS));
    expected = expect::STRING_AFTER_USING_DELIMITERS;
  } else if (!TRY(p.eat_contextual_keyword(KW_DELIMITERS))) {
    return std::optional<Literal>();
  }
  std::optional<Literal> s = TRY(p.eat_string_literal());
  if (!s) return Fail(p.error_expected(expected));
  return s;
}

Result<CopyOption> parse_copy_option(Parser& p) {
  Span start = TRY(p.current_span());
  Ident name = TRY(parse_option_word(p));
  Token t = TRY(p.peek());
  std::optional<CopyOptionValue> value;
  // A comma or `)` right after the name means there is no value, and it stays unread for the list
  // parser. In (HEADER, DELIMITER ',') HEADER has an empty value and DELIMITER a string.
  if (!t.is_punctuation(PunctuationKind::Comma) && !t.is_punctuation(PunctuationKind::RParen)) {
    value = TRY(parse_copy_option_value(p));
  }
  return CopyOption{name, value, p.finish_meta(start)};
}

Result<CopyOptionList> parse_copy_option_list(Parser& p, ExpectedText close_phrase) {
  // An opening parenthesis settles the form, and the flag in the result records it. Only this
  // branch uses close_phrase, which lets COPY and EXPORT word the missing `)` differently.
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    List<CopyOption> options = TRY(comma_list(p, parse_copy_option));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, close_phrase));
    return CopyOptionList{true, options};
  }
  ListBuilder<CopyOption, 4> options(p.arena());
  while (std::optional<CopyOption> option = TRY(parse_bare_copy_option(p))) options.push(*option);
  return CopyOptionList{false, options.finish()};
}

Result<CopyOptionList> parse_copy_options(Parser& p) {
  // The result of this eat is dropped on purpose-neutral grounds: WITH is optional, and WITH (CSV)
  // and (CSV) produce the same option list.
  TRY(p.eat_contextual_keyword(KW_WITH));
  return parse_copy_option_list(p, expect::CLOSE_COPY_OPTION_LIST);
}

Result<bool> peek_is_copy_into_option(Parser& p) {
  Token t = TRY(p.peek());
  // A word alone is not enough; the token after it must be `=`. Both tokens are only peeked at, so
  // copy_into_option can read the pair from its start.
  if (t.kind != TokenKind::Word && t.kind != TokenKind::Keyword) return false;
  return p.peek_nth_is_op(1, OperatorKind::Eq);
}

namespace {

// One `NAME = value` pair. A nested `( NAME = ... )` list reads pairs up to
// its `)` (lenient), or while pairs follow and then requires the `)`
// (snowflake).
Result<CopyOption> copy_into_option(Parser& p, bool pairs_then_close) {
  Span start = TRY(p.current_span());
  auto level = TRY(p.enter_recursion(start));
  Ident name = TRY(parse_option_word(p));
  if (!TRY(p.eat_op(OperatorKind::Eq))) return Fail(p.error_expected(expect::EQ_AFTER_COPY_INTO_OPTION_NAME));
  // Counting from the current token, 0 is `(`, 1 the first name and 2 its `=`. (TYPE = CSV) is
  // therefore a nested pair list, while ('a', 'b') has a comma at 2 and goes to the value parser
  // as an ordinary list.
  if (!TRY(p.peek_is_punct(PunctuationKind::LParen)) || !TRY(p.peek_nth_is_op(2, OperatorKind::Eq))) {
    CopyOptionValue value = TRY(parse_copy_option_value(p));
    return CopyOption{name, value, p.finish_meta(start)};
  }
  // Saved before the `(` is consumed, so the nested list's Meta starts at the parenthesis while
  // the option's starts at its name.
  Span open = TRY(p.current_span());
  TRY(p.bump_peeked());
  ListBuilder<CopyOption, 4> options(p.arena());
  // The modes differ when something other than a pair comes before the `)`. This branch stops
  // there and reports the missing parenthesis; the other tries to read one more pair, so the error
  // comes from inside that nested call. Neither loop consumes separators, so pairs simply follow
  // each other, as in (A = 1 B = 2). The flag is passed down unchanged, so one mode holds at every
  // depth.
  if (pairs_then_close) {
    while (TRY(peek_is_copy_into_option(p))) options.push(TRY(copy_into_option(p, true)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_COPY_INTO_NESTED_OPTION_LIST));
  } else {
    while (!TRY(p.peek_is_punct(PunctuationKind::RParen))) options.push(TRY(copy_into_option(p, false)));
    // The loop ends normally only on a peeked `)`, so it can be consumed without another check.
    TRY(p.bump_peeked());
  }
  CopyOptionValue value{CopyOptionValue::OptionList{options.finish(), p.finish_meta(open)}};
  return CopyOption{name, value, p.finish_meta(start)};
}

}  // namespace

Result<CopyOption> parse_copy_into_option(Parser& p) { return copy_into_option(p, false); }

Result<CopyOption> parse_snowflake_copy_into_option(Parser& p) { return copy_into_option(p, true); }

Result<std::optional<Expr>> parse_copy_where_filter(Parser& p, CopyDirection direction, bool source_is_table) {
  // With no WHERE the function returns before it looks at source or direction, so it may be called
  // after any COPY.
  if (!TRY(p.peek_is_keyword(KW_WHERE))) return std::optional<Expr>();
  // Only a table being read FROM a target may be filtered. COPY t TO 'f' WHERE a fails here, with
  // WHERE still unconsumed.
  if (!source_is_table || direction != CopyDirection::From) {
    return Fail(p.error_expected(expect::END_OF_COPY_STATEMENT_WHERE_FILTER));
  }
  TRY(p.bump_peeked());
  return std::optional<Expr>(TRY(parse_unrestricted_expr(p)));
}

}  // namespace korvel
