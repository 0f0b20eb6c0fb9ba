// The SQL/XML value functions (XMLCONCAT, XMLELEMENT with XMLATTRIBUTES,
// XMLEXISTS, XMLFOREST, XMLPARSE, XMLPI, XMLROOT, XMLSERIALIZE), the
// BY REF / BY VALUE passing mechanism and the IS [NOT] DOCUMENT tail. A
// record keeps its own id; the Expr wrapper takes the next one.
#include "frontend/parser/expected/expr.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expr/forms.h"
#include "frontend/parser/types/types.h"
#include "frontend/parser/expr/support.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/types/types.h"

namespace korvel {

using namespace expr_support;

namespace {

// The parse comes first, so a failure returns before anything is boxed in the arena.
Result<Box<Expr>> full(Parser& p) { return box_expr(p, TRY(parse_expr_unrestricted(p, 0))); }

// The first item is demanded, and so is one after each comma, so `XMLCONCAT()` and a trailing
// comma fail inside the expression parser instead of giving an empty or shorter list. The token
// that ends the list is left for the caller.
Result<List<Expr>> full_list(Parser& p) {
  ListBuilder<Expr, 4> items(p.arena());
  items.push(TRY(parse_expr_unrestricted(p, 0)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(parse_expr_unrestricted(p, 0)));
  return items.finish();
}

// Also reads the NAME of XMLELEMENT and XMLPI, so those names are held to the table alias reserved
// words, not to `reserved_identifiers`.
Result<Ident> alias(Parser& p) { return parse_identifier(p, p.features().reserved_table_aliases, expect::ALIAS); }

// The common frame: keyword, `(`, body, `)`; the record's meta.
template <class Body>
Result<XmlFunc> frame(Parser& p, Span keyword, ExpectedText open, ExpectedText close, Body&& body) {
  // `consume` expects a token that a peek has already seen. This peek meets that rule and passes
  // on any lexical error; its token is not needed.
  TRY(p.peek());
  consume(p);
  if (!TRY(p.eat_punct(PunctuationKind::LParen))) return Fail(p.error_expected(open));
  XmlFunc f = TRY(body());
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, close));
  // Taken only after `)` is read, so that `prev_span` is the closing parenthesis. The id comes
  // after those of the arguments: if they end at 7, the record gets 8 and the wrapper made in
  // `parse_xml_expr` gets 9.
  Meta meta{join_spans(keyword, p.prev_span()), p.next_node_id()};
  // The bodies leave `meta` as `{}` and it is filled in here, whichever alternative they built.
  // Every alternative of the variant therefore needs a member called `meta`.
  std::visit([&](auto& v) { v.meta = meta; }, f.v);
  return f;
}

// One of the two words is required; there is no default for leaving both out.
Result<XmlOption> document_or_content(Parser& p) {
  if (TRY(p.eat_keyword(KW_DOCUMENT))) return XmlOption::Document;
  if (TRY(p.eat_keyword(KW_CONTENT))) return XmlOption::Content;
  return Fail(p.error_expected(expect::DOCUMENT_OR_CONTENT));
}

// Shared by XMLFOREST and XMLATTRIBUTES. At least one item is read, and the closing parenthesis
// stays for the caller.
Result<List<XmlAttribute>> attribute_list(Parser& p) {
  ListBuilder<XmlAttribute, 4> items(p.arena());
  items.push(TRY(parse_xml_attribute(p)));
  while (TRY(p.eat_punct(PunctuationKind::Comma))) items.push(TRY(parse_xml_attribute(p)));
  return items.finish();
}

}  // namespace

// `keyword` is the span of the current token, which `frame` still has to consume; the other
// functions called from `parse_xml_expr` rely on the same state.
Result<XmlFunc> parse_xmlpi(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLPI, expect::CLOSE_XMLPI, [&]() -> Result<XmlFunc> {
    TRY_VOID(p.expect_keyword(KW_NAME));
    Ident name = TRY(alias(p));
    OptBox<Expr> content;
    // Without a comma `content` stays empty, so `XMLPI(NAME a)` and `XMLPI(NAME a, b)` remain
    // distinct in the tree.
    if (TRY(p.eat_punct(PunctuationKind::Comma))) content = TRY(full(p));
    return XmlFunc{XmlFunc::Pi{name, content, {}}};
  });
}

Result<XmlFunc> parse_xmlroot(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLROOT, expect::CLOSE_XMLROOT, [&]() -> Result<XmlFunc> {
    Box<Expr> arg = TRY(full(p));
    // The VERSION clause is mandatory, so a missing comma is an error here, while the comma before
    // STANDALONE is optional.
    if (!TRY(p.eat_punct(PunctuationKind::Comma))) {
      return Fail(p.error_expected(expect::COMMA_BEFORE_XMLROOT_VERSION_CLAUSE));
    }
    TRY_VOID(p.expect_keyword(KW_VERSION));
    OptBox<Expr> version;
    // Both words are checked before either is consumed, because a NO without VALUE has to reach
    // the expression parser intact. `VERSION NO VALUE` leaves `version` empty.
    if (TRY(p.peek_is_keyword(KW_NO)) && TRY(p.peek_nth_is_keyword(1, KW_VALUE))) {
      consume(p);
      consume(p);
    } else {
      version = TRY(full(p));
    }
    XmlStandalone standalone = XmlStandalone::Unspecified;
    if (TRY(p.eat_punct(PunctuationKind::Comma))) {
      // The second comma commits to STANDALONE; nothing else may follow it.
      TRY_VOID(p.expect_keyword(KW_STANDALONE));
      if (TRY(p.eat_keyword(KW_YES))) {
        standalone = XmlStandalone::Yes;
      } else if (TRY(p.eat_keyword(KW_NO))) {
        // NO is already eaten, so VALUE alone decides: `STANDALONE NO VALUE` gives NoValue and
        // `STANDALONE NO` gives No.
        standalone = TRY(p.eat_keyword(KW_VALUE)) ? XmlStandalone::NoValue : XmlStandalone::No;
      } else {
        return Fail(p.error_expected(expect::YES_NO_OR_NO_VALUE_AFTER_STANDALONE));
      }
    }
    return XmlFunc{XmlFunc::Root{arg, version, standalone, {}}};
  });
}

Result<XmlFunc> parse_xmlparse(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLPARSE, expect::CLOSE_XMLPARSE, [&]() -> Result<XmlFunc> {
    XmlOption option = TRY(document_or_content(p));
    Box<Expr> arg = TRY(full(p));
    // Stays Unspecified when neither word follows, which keeps an omitted clause apart from a
    // written one. Once PRESERVE or STRIP is eaten, WHITESPACE must follow.
    XmlWhitespace ws = XmlWhitespace::Unspecified;
    if (TRY(p.eat_keyword(KW_PRESERVE))) {
      TRY_VOID(p.expect_keyword(KW_WHITESPACE));
      ws = XmlWhitespace::Preserve;
    } else if (TRY(p.eat_keyword(KW_STRIP))) {
      TRY_VOID(p.expect_keyword(KW_WHITESPACE));
      ws = XmlWhitespace::Strip;
    }
    return XmlFunc{XmlFunc::Parse{option, arg, ws, {}}};
  });
}

Result<XmlFunc> parse_xmlconcat(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLCONCAT, expect::CLOSE_XMLCONCAT, [&]() -> Result<XmlFunc> {
    return XmlFunc{XmlFunc::Concat{TRY(full_list(p)), {}}};
  });
}

Result<XmlFunc> parse_xmlexists(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLEXISTS, expect::CLOSE_XMLEXISTS, [&]() -> Result<XmlFunc> {
    // The path and the argument are read as primaries, not with `full`, so the words PASSING and
    // BY are left for the steps below. Only `expr` of each Primary is kept.
    Primary path = TRY(parse_nested_primary(p));
    TRY_VOID(p.expect_keyword(KW_PASSING));
    // The mechanism may stand on either side of the argument, and each place is recorded
    // separately: `PASSING BY REF x` sets only `before`, `PASSING x BY REF` only `after`.
    std::optional<XmlPassingMechanism> before = TRY(parse_passing_mechanism(p));
    Primary arg = TRY(parse_nested_primary(p));
    std::optional<XmlPassingMechanism> after = TRY(parse_passing_mechanism(p));
    Box<Expr> path_box = box_expr(p, std::move(path.expr));
    Box<Expr> arg_box = box_expr(p, std::move(arg.expr));
    return XmlFunc{XmlFunc::Exists{path_box, before, arg_box, after, {}}};
  });
}

Result<XmlFunc> parse_xmlforest(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLFOREST, expect::CLOSE_XMLFOREST, [&]() -> Result<XmlFunc> {
    return XmlFunc{XmlFunc::Forest{TRY(attribute_list(p)), {}}};
  });
}

Result<XmlFunc> parse_xmlelement(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLELEMENT, expect::CLOSE_XMLELEMENT, [&]() -> Result<XmlFunc> {
    TRY_VOID(p.expect_keyword(KW_NAME));
    Ident name = TRY(alias(p));
    List<XmlAttribute> attributes;
    List<Expr> content;
    // With no comma after the name both lists stay empty, as in `XMLELEMENT(NAME a)`.
    if (TRY(p.eat_punct(PunctuationKind::Comma))) {
      // The word opens an attribute list only when `(` comes next; otherwise it is left in place
      // and read as the start of the content.
      if (TRY(p.peek_is_keyword(KW_XMLATTRIBUTES)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
        consume(p);
        TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_AFTER_XMLATTRIBUTES));
        attributes = TRY(attribute_list(p));
        TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_XMLATTRIBUTES));
        // Content after the attributes needs a comma of its own: `XMLELEMENT(NAME a,
        // XMLATTRIBUTES(b), c)` gives attributes [b] and content [c].
        if (TRY(p.eat_punct(PunctuationKind::Comma))) content = TRY(full_list(p));
      } else {
        content = TRY(full_list(p));
      }
    }
    return XmlFunc{XmlFunc::Element{name, attributes, content, {}}};
  });
}

Result<XmlFunc> parse_xmlserialize(Parser& p, Span keyword) {
  return frame(p, keyword, expect::OPEN_AFTER_XMLSERIALIZE, expect::CLOSE_XMLSERIALIZE, [&]() -> Result<XmlFunc> {
    XmlOption option = TRY(document_or_content(p));
    Box<Expr> arg = TRY(full(p));
    TRY_VOID(p.expect_keyword(KW_AS));
    DataType ty = TRY(parse_data_type(p));
    XmlIndent indent = XmlIndent::Unspecified;
    if (TRY(p.eat_keyword(KW_INDENT))) {
      indent = XmlIndent::Indent;
    } else if (TRY(p.eat_keyword(KW_NO))) {
      TRY_VOID(p.expect_keyword(KW_INDENT));
      indent = XmlIndent::NoIndent;
    }
    Box<DataType> dt = box<DataType>(p.arena(), std::move(ty));
    return XmlFunc{XmlFunc::Serialize{option, arg, dt, indent, {}}};
  });
}

Result<XmlAttribute> parse_xml_attribute(Parser& p) {
  // Saved before the value is read, so the attribute's span runs from the value's first token
  // through the alias, if there is one: `b AS c` covers all three words.
  Span s = TRY(p.current_span());
  Box<Expr> value = TRY(full(p));
  std::optional<Ident> name;
  if (TRY(p.eat_keyword(KW_AS))) name = TRY(alias(p));
  Span span = join_spans(s, p.prev_span());
  return XmlAttribute{value, name, Meta{span, p.next_node_id()}};
}

Result<std::optional<XmlPassingMechanism>> parse_passing_mechanism(Parser& p) {
  using R = std::optional<XmlPassingMechanism>;
  // No BY is a success holding an empty optional, with nothing consumed. After BY the choice is
  // fixed, and anything but REF or VALUE fails.
  if (!TRY(p.eat_keyword(KW_BY))) return R();
  if (TRY(p.eat_keyword(KW_REF))) return R(XmlPassingMechanism::ByRef);
  if (TRY(p.eat_keyword(KW_VALUE))) return R(XmlPassingMechanism::ByValue);
  return Fail(p.error_expected(expect::REF_OR_VALUE_AFTER_BY));
}

// Starts at DOCUMENT: the caller has already dealt with IS and NOT and reports the latter through
// `negated`.
Result<Expr> finish_is_document(Parser& p, Expr lhs, bool negated) {
  TRY_VOID(p.expect_keyword(KW_DOCUMENT));
  // The span must be read from `lhs` before the next step moves it into the arena.
  Span span = join_spans(span_of(lhs), p.prev_span());
  Box<Expr> operand = box_expr(p, std::move(lhs));
  return Expr{Expr::IsDocument{operand, negated, Meta{span, p.next_node_id()}}};
}

Result<Expr> parse_xml_expr(Parser& p, const Token& t) {
  XmlFunc f;
  switch (t.keyword) {
    case KW_XMLCONCAT: f = TRY(parse_xmlconcat(p, t.span)); break;
    case KW_XMLELEMENT: f = TRY(parse_xmlelement(p, t.span)); break;
    case KW_XMLEXISTS: f = TRY(parse_xmlexists(p, t.span)); break;
    case KW_XMLFOREST: f = TRY(parse_xmlforest(p, t.span)); break;
    case KW_XMLPARSE: f = TRY(parse_xmlparse(p, t.span)); break;
    case KW_XMLPI: f = TRY(parse_xmlpi(p, t.span)); break;
    case KW_XMLROOT: f = TRY(parse_xmlroot(p, t.span)); break;
    case KW_XMLSERIALIZE: f = TRY(parse_xmlserialize(p, t.span)); break;
    // Reaching this is a mistake in the calling code, not in the SQL text, so it is an internal
    // fault and not a parse error.
    default: internal_fault("the XML dispatch passes an XML function keyword");
  }
  // The last token consumed is still the `)` read by `frame`, so the wrapper and its record cover
  // the same text.
  Span span = join_spans(t.span, p.prev_span());
  Box<XmlFunc> boxed = box<XmlFunc>(p.arena(), f);
  return Expr{Expr::XmlFunc{boxed, Meta{span, p.next_node_id()}}};
}

}  // namespace korvel
