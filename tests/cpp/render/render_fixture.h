// Hand-built trees for the renderer tests: identifiers interned into a symbol
// table of their own, literals whose text is appended to a source string (so
// their spans are real), and shorthands for the common node shapes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "syntax/render/capability.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/render/statement.h"
#include "syntax/ast/binary_operator.h"

namespace korvel::test {

// Builds syntax trees in memory and turns them into text through the renderer. Boxes and lists are
// allocated in one arena, names become entries in the symbol table, and literal text becomes spans
// into the source string. The rendering helpers pass that same table and string back to the
// renderer, so a tree must be rendered by the fixture that built it. A failure comes back as a
// string starting with "FAILED: ", which lets a test compare one string for both outcomes.
inline constexpr Meta NO_META{UNKNOWN_SPAN, NodeId{}};

class Fixture {
 public:
  Arena a;
  // Only ever appended to here; spans are byte offsets, so those handed out earlier stay valid
  // when the string grows or reallocates.
  std::string source;
  SymbolTable symbols;

  // Equal text must give an equal Symbol, so the table is searched before it is extended.
  // Interning "a", "b", "a" gives base + 0, base + 1, base + 0; removing or reordering entries
  // would change what existing symbols mean.
  Symbol sym(std::string_view text) {
    for (size_t i = 0; i < symbols.size(); ++i)
      if (symbols[i] == text) return Symbol(uint32_t(DYNAMIC_SYMBOL_BASE + i));
    symbols.emplace_back(text);
    return Symbol(uint32_t(DYNAMIC_SYMBOL_BASE + symbols.size() - 1));
  }
  Ident id(std::string_view text, QuoteStyle quote = QuoteStyle::None) { return Ident{sym(text), quote, NO_META}; }
  // An identifier whose source spelling is `spelled` (appended to the source).
  Ident id_spelled(std::string_view text, std::string_view spelled, QuoteStyle quote) {
    Ident i = id(text, quote);
    i.meta.span = append(spelled);
    return i;
  }
  ObjectName name(std::initializer_list<std::string_view> parts) {
    std::vector<Ident> v;
    for (auto p : parts) v.push_back(id(p));
    // The vector dies on return, so the identifiers are copied into the arena.
    return ObjectName{copy_list(a, v.data(), v.size())};
  }
  Span append(std::string_view text) {
    // The space keeps neighbouring texts apart and must be added before start is taken. On an
    // empty source, append("42") leaves " 42" and returns 1..3; a following append("x") returns
    // 4..5.
    source += ' ';
    uint32_t start = uint32_t(source.size());
    source += text;
    return Span{start, uint32_t(source.size())};
  }
  // The text goes into the source as given: no quotes are added, and the default Integer kind is
  // not checked against it.
  Literal lit(std::string_view text, LiteralKind kind = LiteralKind{LiteralKind::Integer{}}) {
    return Literal{kind, Meta{append(text), NodeId{}}};
  }
  Literal str(std::string_view text) { return lit(text, LiteralKind{LiteralKind::String{}}); }

  // Takes the node by value, so the caller may change its own variable afterwards and box it again
  // as a different node.
  template <class T>
  Box<T> bx(T v) {
    return box<T>(a, v);
  }
  template <class T>
  List<T> list(std::initializer_list<T> items) {
    std::vector<T> v(items);
    return copy_list(a, v.data(), v.size());
  }

  // ---- expressions ----
  Expr col(std::string_view n) { return Expr{Expr::Column{name({n}), NO_META}}; }
  Expr num(std::string_view text) { return Expr{Expr::Literal{lit(text), NO_META}}; }
  // The nesting of calls is the whole record of grouping. No parentheses are stored, so a pair in
  // the output is the renderer's decision.
  Expr bin(Expr l, BinaryOperator op, Expr r) { return Expr{Expr::BinaryOp{bx(l), bx(r), op, NO_META}}; }
  Expr un(UnaryOperator op, Expr e) { return Expr{Expr::UnaryOp{op, bx(e), NO_META}}; }
  Expr call(std::string_view fname, std::initializer_list<Expr> args) {
    std::vector<FunctionArg> v;
    for (const Expr& e : args) v.push_back(FunctionArg{std::nullopt, false, ArgumentSpelling::Positional, e, NO_META});
    FunctionCall c{};
    c.name = name({fname});
    c.args = copy_list(a, v.data(), v.size());
    return Expr{Expr::Function{bx(c), NO_META}};
  }
  // The span is whatever the caller claims; nothing is appended to the source for it.
  Expr param(ParameterKind kind, Span span = UNKNOWN_SPAN) {
    return Expr{Expr::Parameter{kind, Meta{span, NodeId{}}}};
  }

  // ---- queries ----
  SelectItem item(Expr e) { return SelectItem{SelectItem::Expr{e, std::nullopt, AliasSpelling::Bare, NO_META}}; }
  SelectItem star() { return SelectItem{SelectItem::Wildcard{{}, std::nullopt, AliasSpelling::Bare, NO_META}}; }
  TableFactor table(std::string_view n) {
    TableFactor::Table t{};
    t.name = name({n});
    t.inheritance = InheritanceSpelling{InheritanceSpelling::Plain{}};
    t.meta = NO_META;
    return TableFactor{t};
  }
  TableWithJoins from(TableFactor f, std::initializer_list<Join> joins = {}) {
    return TableWithJoins{f, list<Join>(joins), NO_META};
  }
  Select select(std::initializer_list<SelectItem> items, std::initializer_list<TableWithJoins> from_items = {}) {
    Select s{};
    s.projection = list<SelectItem>(items);
    s.from = list<TableWithJoins>(from_items);
    s.spelling = SelectSpelling::Select;
    return s;
  }
  SetExpr body(Select s) { return SetExpr{SetExpr::Select{bx(s), NO_META}}; }
  Query query(SetExpr b) {
    Query q{};
    q.body = b;
    return q;
  }
  Query query(Select s) { return query(body(s)); }
  Statement stmt(Query q) { return Statement{Statement::Query{bx(q), NO_META}}; }

  // ---- rendering ----
  template <class T, class F>
  std::string run(const T& node, F printer, Dialect d, RenderMode mode, bool canonical) {
    RenderOptions options = make_render_options(d, mode, canonical);
    SymbolResolver resolver(symbols);
    RenderContext ctx{resolver, source, options, false};
    RenderOut out;
    // The failure is read only after the printer has returned false.
    if (!printer(node, ctx, out)) return "FAILED: " + display_render_failure(*out.failure());
    return out.take_text();
  }
  std::string expr(const Expr& e, Dialect d = Dialect::Ansi, RenderMode m = RenderMode::Canonical,
                   bool canonical = true) {
    return run(e, render_expr, d, m, canonical);
  }
  std::string type(const DataType& t, Dialect d = Dialect::Ansi, RenderMode m = RenderMode::Canonical,
                   bool canonical = true) {
    return run(t, render_data_type, d, m, canonical);
  }
  std::string statement(const Statement& s, Dialect d = Dialect::Ansi, RenderMode m = RenderMode::Canonical,
                        bool canonical = true) {
    return run(s, render_statement, d, m, canonical);
  }
  std::string q(const Query& qq, Dialect d = Dialect::Ansi, RenderMode m = RenderMode::Canonical,
                bool canonical = true) {
    return run(qq, render_query, d, m, canonical);
  }
  // The statement-list path: capability check, then rendering.
  std::string list_text(std::initializer_list<Statement> statements, Dialect target,
                        RenderMode m = RenderMode::Canonical) {
    std::vector<Statement> v(statements);
    // Unlike run, this hands over the raw symbols and source and builds no context or options of
    // its own.
    auto r = render_statement_list(StatementListInput{v, symbols, source}, target, m);
    if (!r) return "FAILED: " + display_render_failure(r.error());
    return *r;
  }
};

inline BinaryOperator op_plus() { return BinaryOperator{BinaryOperator::Plus{}}; }
inline BinaryOperator op_minus() { return BinaryOperator{BinaryOperator::Minus{}}; }
inline BinaryOperator op_mul() { return BinaryOperator{BinaryOperator::Multiply{}}; }
inline BinaryOperator op_eq() { return BinaryOperator{BinaryOperator::Eq{EqSpelling::Single}}; }
inline BinaryOperator op_and() { return BinaryOperator{BinaryOperator::And{}}; }

}  // namespace korvel::test
