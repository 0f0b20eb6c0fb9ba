// CREATE [UNDO] TABLESPACE, ALTER [UNDO] TABLESPACE, DROP [UNDO] TABLESPACE
// and the storage-option list they share with the logfile-group statements.
// Each statement and its record carry one node id.
#include "frontend/parser/ddl/storage.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using C = TablespaceOptionContext;
using O = TablespaceOption;

// The contexts an option word is read in, one bit per context.
constexpr uint8_t in(std::initializer_list<C> contexts) {
  // The bit position is the enumerator's value, so CreateTablespace (0) and Drop (3) give 1 + 8 =
  // 9. A uint8_t has room for eight contexts and six exist; a ninth would need a wider type here,
  // in SizeWord and in admits.
  uint8_t bits = 0;
  for (C c : contexts) bits |= uint8_t(1u << uint8_t(c));
  return bits;
}

// One size option: its word, the kind stored in the tree, and the mask of contexts that read it.
struct SizeWord {
  SpelledWord word;
  TablespaceSizeOption kind;
  uint8_t contexts;
};

// Neither UndoTablespace nor Drop appears in any mask here, so those statements read no size
// option. A new size option needs only a row, since parse_tablespace_option loops over the table.
constexpr SizeWord SIZE_WORDS[] = {
    {"initial_size", TablespaceSizeOption::InitialSize,
     in({C::CreateTablespace, C::AlterTablespace, C::CreateLogfileGroup, C::AlterLogfileGroup})},
    {"autoextend_size", TablespaceSizeOption::AutoextendSize, in({C::CreateTablespace, C::AlterTablespace})},
    {"max_size", TablespaceSizeOption::MaxSize, in({C::CreateTablespace, C::AlterTablespace})},
    {"extent_size", TablespaceSizeOption::ExtentSize, in({C::CreateTablespace})},
    {"file_block_size", TablespaceSizeOption::FileBlockSize, in({C::CreateTablespace})},
    {"undo_buffer_size", TablespaceSizeOption::UndoBufferSize, in({C::CreateLogfileGroup})},
    {"redo_buffer_size", TablespaceSizeOption::RedoBufferSize, in({C::CreateLogfileGroup})},
};
constexpr uint8_t NODEGROUP = in({C::CreateTablespace, C::CreateLogfileGroup});
// Every context but UndoTablespace: 1 + 2 + 8 + 16 + 32 = 59. As the other masks leave that
// context out too, undo statements read ENGINE and nothing else.
constexpr uint8_t WAIT = in({C::CreateTablespace, C::AlterTablespace, C::Drop, C::CreateLogfileGroup,
                             C::AlterLogfileGroup});
constexpr uint8_t COMMENT = in({C::CreateTablespace, C::CreateLogfileGroup});
constexpr uint8_t ENCRYPTION = in({C::CreateTablespace, C::AlterTablespace});  // and ENGINE_ATTRIBUTE

// Shifts the context's bit down to position 0. For WAIT, 59 >> 3 is 7, which is odd, so Drop is
// admitted; 59 >> 2 is 14, which is even, so UndoTablespace is not.
bool admits(uint8_t contexts, C context) { return (contexts >> uint8_t(context)) & 1u; }

// WORD [=] 'string' for COMMENT, ENCRYPTION and ENGINE_ATTRIBUTE.
template <class Variant>
Result<O> string_option(Parser& p, Span start, ExpectedText expected) {
  // Whether `=` was written is kept in the node, so the two spellings stay distinguishable.
  bool equals = TRY(p.eat_op(OperatorKind::Eq));
  Literal value = TRY(p.expect_string_literal(expected));
  return O{Variant{equals, value, p.finish_meta(start)}};
}

// ADD DATAFILE 'path' / DROP DATAFILE 'path', after ADD or DROP.
Result<Literal> parse_datafile(Parser& p, ExpectedText expected) {
  TRY_VOID(p.expect_contextual_keyword("datafile"));
  return p.expect_string_literal(expected);
}

// The first word picks the form. ADD and DROP take a datafile and then possibly no options, RENAME
// takes none, and anything else is read as a plain option list.
Result<AlterTablespaceAction> parse_alter_tablespace_action(Parser& p) {
  using A = AlterTablespaceAction;
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_ADD))) {
    Literal datafile = TRY(parse_datafile(p, expect::DATAFILE_PATH_STRING_AFTER_ADD_DATAFILE));
    List<O> options = TRY(parse_tablespace_options(p, C::AlterTablespace));
    return A{A::AddDatafile{datafile, options, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_DROP))) {
    Literal datafile = TRY(parse_datafile(p, expect::DATAFILE_PATH_STRING_AFTER_DROP_DATAFILE));
    List<O> options = TRY(parse_tablespace_options(p, C::AlterTablespace));
    return A{A::DropDatafile{datafile, options, p.finish_meta(start)}};
  }
  if (TRY(p.eat_contextual_keyword(KW_RENAME))) {
    TRY_VOID(p.expect_contextual_keyword(KW_TO));
    Ident new_name = TRY(parse_identifier_item(p));
    return A{A::Rename{new_name, p.finish_meta(start)}};
  }
  List<O> options = TRY(parse_tablespace_options(p, C::AlterTablespace));
  // An empty list here means that no known form started at this token, so the error names all of
  // them.
  if (options.empty()) return Fail(p.error_expected(expect::ADD_DROP_DATAFILE_RENAME_TO_OR));
  return A{A::Options{options, p.finish_meta(start)}};
}

}  // namespace

// Reads the digits and their suffix as two tokens. The digits are checked but never converted, so
// a very large number cannot overflow here; the node keeps the unit and the span.
Result<SizeLiteral> parse_size_literal(Parser& p) {
  Token number = TRY(p.peek());
  if (number.kind != TokenKind::Number) {
    return Fail(p.error_expected(expect::SIZE_LITERAL_INTEGER_OPTIONALLY_WITH_K));
  }
  // The token kind also covers numbers that are not plain integers; a `1.5` is refused at its
  // point.
  for (char c : p.token_text(number)) {
    if (c < '0' || c > '9') return Fail(p.error_expected(expect::INTEGER_SIZE_LITERAL));
  }
  TRY(p.bump_peeked());
  std::optional<SizeUnit> unit;
  Token suffix = TRY(p.peek());
  // The suffix must begin exactly where the number ends: `16M` is sixteen with unit Mega, whereas
  // in `16 M` the M is left unread. Keyword tokens count too, in case the letter is a keyword.
  if ((suffix.kind == TokenKind::Word || suffix.kind == TokenKind::Keyword) && suffix.span.start == number.span.end) {
    std::string_view text = p.token_text(suffix);
    if (text.size() == 1) {
      // Setting bit 0x20 folds an ASCII capital to lower case, so `K` (0x4B) becomes `k` (0x6B)
      // and one case label serves both.
      switch (text[0] | 0x20) {
        case 'k': unit = SizeUnit::Kilo; break;
        case 'm': unit = SizeUnit::Mega; break;
        case 'g': unit = SizeUnit::Giga; break;
        default: break;
      }
      // Consumed only when it named a unit. After `16X` or `16MB` the suffix is left for the
      // caller and the unit stays unset.
      if (unit) TRY(p.bump_peeked());
    }
  }
  return SizeLiteral{unit, p.finish_meta(number.span)};
}

Result<std::optional<TablespaceOption>> parse_tablespace_option(Parser& p, TablespaceOptionContext context) {
  using Found = std::optional<O>;
  // Shared by all branches, so an option's span includes its leading word, and STORAGE where that
  // is written.
  Span start = TRY(p.current_span());
  for (const SizeWord& w : SIZE_WORDS) {
    // The context is tested before the word is eaten. In ALTER TABLESPACE, `extent_size` is
    // therefore left unread and falls through to the none at the end.
    if (!admits(w.contexts, context) || !TRY(p.eat_contextual_keyword(w.word))) continue;
    bool equals = TRY(p.eat_op(OperatorKind::Eq));
    SizeLiteral size = TRY(parse_size_literal(p));
    return Found(O{O::Size{w.kind, equals, size, p.finish_meta(start)}});
  }
  if (admits(NODEGROUP, context) && TRY(p.eat_contextual_keyword("nodegroup"))) {
    bool equals = TRY(p.eat_op(OperatorKind::Eq));
    Token t = TRY(p.peek());
    if (t.kind != TokenKind::Number) return Fail(p.error_expected(expect::INTEGER_NODE_GROUP_ID));
    TRY(p.bump_peeked());
    Literal value{LiteralKind{LiteralKind::Integer{}}, Meta{t.span, p.next_node_id()}};
    return Found(O{O::Nodegroup{equals, value, p.finish_meta(start)}});
  }
  // [STORAGE] ENGINE [=] name: every context reads it.
  bool storage = false;
  // STORAGE is consumed only if ENGINE follows it; otherwise a none result would have lost a
  // token.
  if (TRY(p.peek_is_contextual_keyword(KW_STORAGE)) && TRY(p.peek_nth_is_contextual_keyword(1, "engine"))) {
    TRY(p.bump_peeked());
    storage = true;
  }
  if (TRY(p.eat_contextual_keyword("engine"))) {
    bool equals = TRY(p.eat_op(OperatorKind::Eq));
    Ident name = TRY(parse_name_or_string(p));
    return Found(O{O::Engine{storage, equals, name, p.finish_meta(start)}});
  }
  if (admits(WAIT, context)) {
    // The flag records the negative form: false for WAIT, true for NO_WAIT.
    if (TRY(p.eat_contextual_keyword(KW_WAIT))) return Found(O{O::Wait{false, p.finish_meta(start)}});
    if (TRY(p.eat_contextual_keyword("no_wait"))) return Found(O{O::Wait{true, p.finish_meta(start)}});
  }
  if (admits(COMMENT, context) && TRY(p.eat_contextual_keyword(KW_COMMENT))) {
    return Found(TRY(string_option<O::Comment>(p, start, expect::COMMENT_STRING)));
  }
  if (admits(ENCRYPTION, context)) {
    if (TRY(p.eat_contextual_keyword("encryption"))) {
      return Found(TRY(string_option<O::Encryption>(p, start, expect::ENCRYPTION_FLAG_STRING_Y_N)));
    }
    if (TRY(p.eat_contextual_keyword("engine_attribute"))) {
      return Found(TRY(string_option<O::EngineAttribute>(p, start, expect::JSON_ENGINE_ATTRIBUTE_STRING)));
    }
  }
  return Found();
}

Result<List<TablespaceOption>> parse_tablespace_options(Parser& p, TablespaceOptionContext context) {
  ListBuilder<O, 4> options(p.arena());
  std::optional<O> first = TRY(parse_tablespace_option(p, context));
  // The first option is read without looking for a comma, so a list that opens with one counts as
  // empty and the comma stays unread.
  if (!first) return options.finish();
  options.push(*first);
  for (;;) {
    // Commas are optional one by one: `WAIT, ENGINE = x COMMENT 'a'` in CREATE TABLESPACE gives
    // three options. Repeated options are all kept.
    bool comma = TRY(p.eat_punct(PunctuationKind::Comma));
    std::optional<O> next = TRY(parse_tablespace_option(p, context));
    if (next) {
      options.push(*next);
      continue;
    }
    // The comma is already consumed, so it cannot be handed back to the caller: with no option
    // after it the list is an error, whereas without a comma it simply ends.
    if (comma) return Fail(p.error_expected(expect::STORAGE_OPTION_AFTER_COMMA));
    return options.finish();
  }
}

// The flag changes three things: an undo tablespace must have ADD DATAFILE, does not look for USE
// LOGFILE GROUP, and reads its options in the undo context.
Result<Statement> parse_create_tablespace(Parser& p, Span lead, bool undo) {
  Ident name = TRY(parse_identifier_item(p));
  std::optional<Literal> datafile;
  if (TRY(p.eat_contextual_keyword(KW_ADD))) {
    datafile = TRY(parse_datafile(p, expect::DATAFILE_PATH_STRING_AFTER_ADD_DATAFILE));
  } else if (undo) {
    return Fail(p.error_expected(expect::ADD_DATAFILE_REQUIRED_BY_CREATE_UNDO));
  }
  std::optional<Ident> logfile_group;
  // `undo` is tested first so that a USE after an undo tablespace is not consumed.
  if (!undo && TRY(p.eat_contextual_keyword(KW_USE))) {
    TRY_VOID(p.expect_contextual_keyword("logfile"));
    TRY_VOID(p.expect_contextual_keyword(KW_GROUP));
    logfile_group = TRY(parse_identifier_item(p));
  }
  List<O> options = TRY(parse_tablespace_options(p, undo ? C::UndoTablespace : C::CreateTablespace));
  // The true makes the statement reuse the record's node id, so only one id is taken for the pair.
  return finish_record_statement<Statement::CreateTablespace>(
      p, lead, CreateTablespace{undo, name, datafile, logfile_group, options, Meta{}}, true);
}

Result<Statement> parse_alter_tablespace(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  // The action has a meta of its own, starting at its first word, while the statement's span
  // starts at `lead`.
  AlterTablespaceAction action = TRY(parse_alter_tablespace_action(p));
  return finish_record_statement<Statement::AlterTablespace>(p, lead, AlterTablespace{name, action, Meta{}}, true);
}

Result<Statement> parse_alter_undo_tablespace(Parser& p, Span lead) {
  Ident name = TRY(parse_identifier_item(p));
  // Marks the SET token, where the span of the action begins.
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_SET));
  // Left uninitialised on purpose of the branches below: two assign it and the third returns, so
  // it is set wherever it is read.
  TablespaceState state;
  if (TRY(p.eat_contextual_keyword("active"))) {
    state = TablespaceState::Active;
  } else if (TRY(p.eat_contextual_keyword("inactive"))) {
    state = TablespaceState::Inactive;
  } else {
    return Fail(p.error_expected(expect::ACTIVE_OR_INACTIVE_AFTER_SET));
  }
  List<O> options = TRY(parse_tablespace_options(p, C::UndoTablespace));
  AlterTablespaceAction action{AlterTablespaceAction::SetState{state, options, p.finish_meta(start)}};
  return finish_record_statement<Statement::AlterTablespace>(p, lead, AlterTablespace{name, action, Meta{}}, true);
}

// DROP UNDO TABLESPACE reads only ENGINE options, while plain DROP also takes WAIT and NO_WAIT.
Result<Statement> parse_drop_tablespace(Parser& p, Span lead, bool undo) {
  Ident name = TRY(parse_identifier_item(p));
  List<O> options = TRY(parse_tablespace_options(p, undo ? C::UndoTablespace : C::Drop));
  return finish_record_statement<Statement::DropTablespace>(p, lead, DropTablespace{undo, name, options, Meta{}},
                                                            true);
}

}  // namespace korvel
