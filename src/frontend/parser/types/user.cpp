// User-defined type names and the character-set words after a character type.
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/expected/types.h"
#include "frontend/parser/types/types.h"
#include "syntax/dialect/keyword.h"

namespace korvel {

// Reads type names that are not built-in words, with their modifier lists, and the character-set
// words that can trail a character type. A type name is mandatory and its absence is an error,
// while both character-set readers return none with nothing consumed when their words are absent.
// parse_charset_annotation relies on that when it tries parse_charset_name_clause as its last
// choice, with or without BINARY before it.
Result<DataType> parse_user_defined_type(Parser& p, Span start) {
  const KeywordSet& refused = p.features().reserved_parameter_names;
  Token t = TRY(p.peek());
  // Tested before parse_qualified_name so that a token that cannot start a name is reported as a
  // missing data type.
  if (!is_identifier_token_with(refused, t.kind, t.keyword)) return Fail(p.error_expected(expect::DATA_TYPE));
  ObjectName name = TRY(parse_qualified_name(p, refused));
  List<Literal> modifiers;
  if (TRY(p.eat_punct(PunctuationKind::LParen))) {
    // The dialect supplies the item reader. The first item is read without a check for `)`, so an
    // empty list gets no special treatment here.
    auto item = p.g.types.user_type_modifier;
    ListBuilder<Literal, 4> items(p.arena());
    items.push(TRY(item(p)));
    while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(item(p)));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_TYPE_MODIFIER));
    modifiers = items.finish();
  }
  // Built in the result itself: a node assembled aside and copied in costs
  // more than the rest of reading a one-word type.
  Result<DataType> out(std::in_place, DataType{DataType::Boolean{}});
  // Replaces the Boolean placeholder. finish_meta runs only now, so the node also covers the
  // modifier list.
  out->v.emplace<DataType::UserDefined>(DataType::UserDefined{name, modifiers, p.finish_meta(start)});
  return out;
}

Result<std::optional<Ident>> parse_charset_name_clause(Parser& p) {
  bool named = false;
  // Both words are peeked before either is consumed, so CHARACTER without SET stays in place for
  // another reader.
  if (TRY(p.peek_is_contextual_keyword(KW_CHARACTER)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SET))) {
    TRY(p.bump_peeked());
    TRY(p.bump_peeked());
    named = true;
  } else if (TRY(p.eat_contextual_keyword("charset"))) {
    named = true;
  }
  if (!named) return std::optional<Ident>();
  // The introducing words are consumed by now, so a missing name is an error and not an empty
  // result.
  return std::optional<Ident>(TRY(parse_name_or_string(p)));
}

// BINARY may stand before or after the character set, with the same result: `BINARY ASCII` and
// `ASCII BINARY` both give Ascii with binary set. It is read on one side only, and not at all
// after BYTE.
Result<std::optional<CharsetAnnotation>> parse_charset_annotation(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<CharsetAnnotationKind> kind;
  std::optional<Ident> name;
  bool binary = false;
  if (TRY(p.eat_contextual_keyword(KW_BINARY))) {
    binary = true;
    if (TRY(p.eat_contextual_keyword("ascii"))) {
      kind = CharsetAnnotationKind::Ascii;
    } else if (TRY(p.eat_contextual_keyword("unicode"))) {
      kind = CharsetAnnotationKind::Unicode;
    } else {
      name = TRY(parse_charset_name_clause(p));
      // BINARY on its own is a valid annotation: kind and name stay empty and only the flag is
      // set.
      if (name) kind = CharsetAnnotationKind::Named;
    }
  } else if (TRY(p.eat_contextual_keyword("ascii"))) {
    kind = CharsetAnnotationKind::Ascii;
    binary = TRY(p.eat_contextual_keyword(KW_BINARY));
  } else if (TRY(p.eat_contextual_keyword("unicode"))) {
    kind = CharsetAnnotationKind::Unicode;
    binary = TRY(p.eat_contextual_keyword(KW_BINARY));
  } else if (TRY(p.eat_contextual_keyword("byte"))) {
    kind = CharsetAnnotationKind::Byte;
  } else {
    name = TRY(parse_charset_name_clause(p));
    if (!name) return std::optional<CharsetAnnotation>();
    kind = CharsetAnnotationKind::Named;
    binary = TRY(p.eat_contextual_keyword(KW_BINARY));
  }
  return std::optional<CharsetAnnotation>(CharsetAnnotation{kind, name, binary, p.finish_meta(start)});
}

}  // namespace korvel
