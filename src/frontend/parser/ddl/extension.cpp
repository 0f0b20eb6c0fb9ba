// CREATE EXTENSION, ALTER EXTENSION (UPDATE, ADD, DROP) and the ALTER ...
// [NO] DEPENDS ON EXTENSION forms. The statement and its record share one
// node id.
#include "frontend/parser/ddl/objects.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/statement/dispatch.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using O = CreateExtensionOption;

// A plain quoted string, or an identifier.
Result<ExtensionVersion> parse_extension_version(Parser& p) {
  // The token is only peeked, so either path below can still consume it. Its span is kept because
  // both results use it for their Meta.
  Token t = TRY(p.peek());
  if (t.kind == TokenKind::String) {
    std::string_view text = p.token_text(t);
    // A string token counts as prefixed when its text starts with an underscore, or with b, n or x
    // in either case directly before the quote. `'1.0'` starts with the quote itself and is plain,
    // whereas `x'1F'` has x and then a quote and is prefixed. The size test guards the read of
    // text[1].
    bool prefixed = !text.empty() && (text[0] == '_' || (text.size() > 1 && text[1] == '\'' &&
                                                         (text[0] == 'b' || text[0] == 'B' || text[0] == 'n' ||
                                                          text[0] == 'N' || text[0] == 'x' || text[0] == 'X')));
    if (!prefixed) {
      // The dereference relies on the peek above having shown a string token.
      Literal value = *TRY(p.eat_string_literal());
      return ExtensionVersion{ExtensionVersion::String{value, Meta{t.span, p.next_node_id()}}};
    }
  }
  // Prefixed strings arrive here too, together with every token that is not a string, and have to
  // satisfy the identifier parser.
  Ident word = TRY(parse_identifier_item(p));
  return ExtensionVersion{ExtensionVersion::Word{word, Meta{t.span, p.next_node_id()}}};
}

// SCHEMA name, VERSION version or CASCADE; none otherwise.
Result<std::optional<CreateExtensionOption>> parse_extension_option(Parser& p) {
  // Taken before the option's keyword is eaten, so that the node's span includes that keyword.
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_SCHEMA))) {
    Ident name = TRY(parse_identifier_item(p));
    return std::optional(O{O::Schema{name, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_VERSION))) {
    ExtensionVersion version = TRY(parse_extension_version(p));
    return std::optional(O{O::Version{version, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_CASCADE))) return std::optional(O{O::Cascade{p.finish_meta(start)}});
  // No keyword matched and nothing was consumed. The empty value is a normal result: it ends the
  // option loop in parse_create_extension and leaves the next token for whoever reads on.
  return std::optional<O>();
}

// Dispatches on the first word, and a word that has been eaten is not given back, so each branch
// either completes its action or fails.
Result<AlterExtensionAction> parse_alter_extension_action(Parser& p) {
  using A = AlterExtensionAction;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_UPDATE))) {
    std::optional<ExtensionVersion> version;
    // TO is what announces a version; a plain UPDATE succeeds with the version left empty.
    if (TRY(p.eat_contextual_keyword(KW_TO))) version = TRY(parse_extension_version(p));
    return A{A::Update{version, p.finish_meta(start)}};
  }
  bool add = TRY(p.eat_contextual_keyword(KW_ADD));
  // DROP is tried only when ADD was not eaten, so past this check a false `add` means that DROP
  // was read.
  if (!add && !TRY(p.eat_contextual_keyword(KW_DROP))) {
    return Fail(p.error_expected(expect::UPDATE_ADD_OR_DROP_AFTER_EXTENSION));
  }
  ObjectReference member = TRY(parse_object_reference(p));
  return A{A::Change{add, member, p.finish_meta(start)}};
}

}  // namespace

// Starts after the words CREATE EXTENSION; `lead` is the span from which the statement's Meta is
// finished.
Result<Statement> parse_create_extension(Parser& p, Span lead) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  Ident name = TRY(parse_identifier_item(p));
  // WITH is recorded but does not control the options: `e CASCADE` and `e WITH CASCADE` give the
  // same option list and differ only in this flag.
  bool with = TRY(p.eat_keyword(KW_WITH));
  // Options are collected in the order written, with no separator between them and no fixed
  // sequence, until parse_extension_option returns empty.
  ListBuilder<CreateExtensionOption, 4> options(p.arena());
  while (std::optional<CreateExtensionOption> option = TRY(parse_extension_option(p))) options.push(*option);
  Meta meta = p.finish_meta(lead);
  Box<CreateExtension> create =
      box<CreateExtension>(p.arena(), CreateExtension{if_not_exists, name, with, options.finish(), meta});
  return Statement{Statement::CreateExtension{create, meta}};
}

Result<Statement> parse_alter_extension(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  AlterExtensionAction action = TRY(parse_alter_extension_action(p));
  Meta meta = p.finish_meta(lead);
  Box<AlterExtension> alter = box<AlterExtension>(p.arena(), AlterExtension{name, action, meta});
  return Statement{Statement::AlterExtension{alter, meta}};
}

// An empty result means that the next word starts none of these forms and nothing was consumed, so
// the caller can still try another reading. That holds only for the first word: once MATERIALIZED
// is eaten, a missing VIEW is an error and not an empty result.
Result<std::optional<ObjectReference>> parse_depends_object(Parser& p) {
  using R = ObjectReference;
  Span start = TRY(p.current_span());
  if (std::optional<RoutineKind> kind = TRY(eat_routine_kind_word(p))) {
    // The kind word is already gone, so `start` is passed on to keep it within the reference's
    // span.
    return std::optional(TRY(parse_routine_reference(p, start, *kind)));
  }
  if (TRY(p.eat_contextual_keyword(KW_TRIGGER))) {
    Ident name = TRY(parse_identifier_item(p));
    TRY_VOID(p.expect_keyword(KW_ON));
    // The trigger is a single identifier, while its table may be qualified.
    ObjectName table = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    return std::optional(R{R::Trigger{name, table, p.finish_meta(start)}});
  }
  std::optional<NamedObjectKind> kind;
  if (TRY(p.eat_contextual_keyword(KW_MATERIALIZED))) {
    TRY_VOID(p.expect_contextual_keyword(KW_VIEW));
    kind = NamedObjectKind::MaterializedView;
  } else if (TRY(p.eat_contextual_keyword(KW_INDEX))) {
    kind = NamedObjectKind::Index;
  } else {
    return std::optional<R>();
  }
  ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
  // `kind` is set on both paths that get here; the remaining one has returned above.
  return std::optional(R{R::Named{*kind, name, p.finish_meta(start)}});
}

// Takes over after the caller has parsed the object, and stores that object in the record. For an
// index i and an extension e, the text left to read is `DEPENDS ON EXTENSION e`, or the same with
// NO in front, which sets `no` to true.
Result<Statement> parse_depends_on_extension(Parser& p, Span lead, ObjectReference object) {
  bool no = TRY(p.eat_keyword(KW_NO));
  TRY_VOID(p.expect_contextual_keyword(KW_DEPENDS));
  TRY_VOID(p.expect_keyword(KW_ON));
  TRY_VOID(p.expect_contextual_keyword(KW_EXTENSION));
  Ident extension = TRY(parse_identifier_item(p));
  Meta meta = p.finish_meta(lead);
  Box<AlterObjectDepends> alter = box<AlterObjectDepends>(p.arena(), AlterObjectDepends{object, no, extension, meta});
  return Statement{Statement::AlterObjectDepends{alter, meta}};
}

}  // namespace korvel
