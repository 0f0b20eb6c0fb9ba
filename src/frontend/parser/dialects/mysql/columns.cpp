// mysql column definitions (the data type, then column options until the
// element ends) and table constraints (PRIMARY KEY, UNIQUE, CHECK, FOREIGN
// KEY, with nothing after them).
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/dialects/mysql/mysql.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/call.h"
#include "syntax/meta_of.h"

namespace korvel {

namespace {

using O = ColumnOption;

// DEFAULT expr: a computed value needs parentheses (NOW() aside).
Result<ColumnOption> parse_default_option(Parser& p, Span start) {
  // This has to be peeked before the expression is parsed, because parsing consumes the
  // parenthesis.
  bool parenthesized = TRY(p.peek_is_punct(PunctuationKind::LParen));
  Box<Expr> expr = box<Expr>(p.arena(), TRY(parse_unrestricted_expr(p)));
  Span expr_span = span_of(*expr);
  // The slice starts at offset 0, not at the expression, because default_needs_parentheses indexes
  // it with the absolute offsets held in the spans.
  if (!parenthesized && default_needs_parentheses(p.source_slice(0, expr_span.end), *expr)) {
    return Fail(error_at(expr_span.start, expr_span.end,
                         expect::PARENTHESIZED_DEFAULT,
                         ErrorText::owned(std::string(p.source_slice(expr_span.start, expr_span.end)))));
  }
  return O{O::Default{expr, Meta{join_spans(start, expr_span), p.next_node_id()}}};
}

// One column option after the optional CONSTRAINT name; none when no option
// starts here.
Result<std::optional<ColumnOption>> parse_column_option_mysql(Parser& p, Span start) {
  if (TRY(p.eat_keyword(KW_NULL))) return std::optional(O{O::Null{p.finish_meta(start)}});
  if (TRY(p.eat_keyword(KW_NOT))) {
    // Once NOT is consumed there is no way back: anything but NULL after it is an error here, not
    // the "no option" result.
    TRY_VOID(p.expect_keyword(KW_NULL));
    return std::optional(O{O::NotNull{p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_DEFAULT))) return std::optional(TRY(parse_default_option(p, start)));
  if (TRY(p.peek_is_contextual_keyword(KW_GENERATED))) return std::optional(TRY(parse_generated_always(p)));
  // AS is only peeked together with its parenthesis, so nothing has been consumed if the pair does
  // not match and the later tests still see the AS.
  if (TRY(p.peek_is_keyword(KW_AS)) && TRY(p.peek_nth_is_punct(1, PunctuationKind::LParen))) {
    return std::optional(TRY(parse_generated_shorthand(p)));
  }
  if (TRY(p.eat_contextual_keyword("auto_increment"))) {
    return std::optional(O{O::AutoIncrement{AutoIncrementSpelling::Underscored, p.finish_meta(start)}});
  }
  return parse_key_check_or_references_option(p, start);
}

}  // namespace

// The one call a DEFAULT takes without parentheses.
constexpr SpelledWord NOW_WORD = "now";

// Decides from the shape of the expression alone; the caller has already ruled out a leading
// parenthesis. `a + b` gives true as a binary operation, `5` gives false because it is neither
// that nor a call, `uuid()` gives true, and `now()` gives false. A qualified `x.now()` has two
// name parts and a quoted name has a quote style, so both give true. The source passed in must
// begin at offset 0 of the parsed text.
bool default_needs_parentheses(std::string_view source, const Expr& expr) {
  if (std::holds_alternative<Expr::BinaryOp>(expr.v)) return true;
  const auto* call = std::get_if<Expr::Function>(&expr.v);
  if (!call) return false;
  const ObjectName& name = call->call->name;
  if (name.size() != 1) return true;
  const Ident& part = name.parts[0];
  if (part.quote != QuoteStyle::None) return true;
  std::string_view text = source.substr(part.meta.span.start, part.meta.span.end - part.meta.span.start);
  // The comparison ignores ASCII case, so `NOW()` and `Now()` pass like `now()`.
  return !ascii_iequals(text, NOW_WORD.text());
}

// Reads the type, then options until the element ends. Every turn of the loop either pushes a
// constraint or returns an error, so text that starts no option cannot be skipped silently.
Result<ColumnDef> parse_column_def_after_name_mysql(Parser& p, Span start, Ident name) {
  DataType data_type = TRY(parse_data_type(p));
  ListBuilder<ColumnConstraint, 4> constraints(p.arena());
  while (!TRY(peek_is_element_end(p))) {
    // Taken before CONSTRAINT is eaten, so the constraint's span and the error below include the
    // prefix and its name.
    Span option_start = TRY(p.current_span());
    std::optional<Ident> constraint_name;
    if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) {
      constraint_name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
    }
    std::optional<ColumnOption> option = TRY(parse_column_option_mysql(p, option_start));
    if (!option) return Fail(p.error_expected(expect::COLUMN_CONSTRAINT));
    // The kind of option is known only after it has been parsed, so the name is checked late:
    // `CONSTRAINT c NOT NULL` is read in full, then refused with a span running from CONSTRAINT to
    // NULL.
    if (constraint_name && !std::holds_alternative<O::Check>(option->v)) {
      uint32_t end = p.prev_span().end;
      return Fail(error_at(option_start.start, end, expect::CONSTRAINT_PREFIX_ONLY_ON_CHECK,
                           ErrorText::owned(std::string(p.source_slice(option_start.start, end)))));
    }
    constraints.push(
        ColumnConstraint{constraint_name, *option, std::nullopt, std::nullopt, p.finish_meta(option_start)});
  }
  return ColumnDef{name, data_type, std::nullopt, std::nullopt, constraints.finish(), p.finish_meta(start)};
}

// Unlike in a column option, the optional name is accepted here before whichever constraint kind
// follows.
Result<TableConstraintDef> parse_table_constraint_mysql(Parser& p) {
  Span start = TRY(p.current_span());
  std::optional<Ident> name;
  if (TRY(p.eat_contextual_keyword(KW_CONSTRAINT))) name = TRY(parse_identifier(p, refused(p), expect::IDENTIFIER));
  TableConstraint kind = TRY(parse_table_constraint_kind_standard(p));
  return TableConstraintDef{name, kind, false, false, std::nullopt, p.finish_meta(start)};
}

}  // namespace korvel
