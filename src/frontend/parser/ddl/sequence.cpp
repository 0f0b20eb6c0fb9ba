// CREATE [TEMP | TEMPORARY] SEQUENCE [IF NOT EXISTS] name [options] and
// ALTER SEQUENCE [IF EXISTS] name option ... | SET SCHEMA s.
#include "frontend/parser/ddl/ddl.h"
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/ddl.h"
#include "frontend/parser/grammar/grammar.h"
#include "frontend/parser/statement/dispatch.h"
#include "frontend/parser/types/types.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

using S = AlterSequenceOption;

// Consumes nothing. NO alone is enough to answer yes; the word after it is left to
// parse_identity_options. CACHE is not among the words, so callers that accept it test for it
// separately.
Result<bool> peek_is_identity_option_start(Parser& p) {
  for (SpelledWord w : SpelledWords{KW_START, KW_INCREMENT, KW_MINVALUE, KW_MAXVALUE, KW_CYCLE}) {
    if (TRY(p.peek_is_contextual_keyword(w))) return true;
  }
  return p.peek_is_keyword(KW_NO);
}

// A RESTART value follows WITH, a number or a sign.
Result<bool> restart_value_follows(Parser& p) {
  Token t = TRY(p.peek());
  return t.is_keyword(KW_WITH) || t.kind == TokenKind::Number || t.is_operator(OperatorKind::Plus) ||
         t.is_operator(OperatorKind::Minus);
}

// One ALTER SEQUENCE option; none, nothing consumed, when none starts here.
Result<std::optional<AlterSequenceOption>> parse_alter_sequence_option(Parser& p) {
  // Every option's span starts here, at its first word, which is why it is taken before any branch
  // eats a token.
  Span start = TRY(p.current_span());
  if (TRY(p.eat_contextual_keyword(KW_RESTART))) {
    std::optional<Expr> value;
    // A bare RESTART leaves the value unset. `RESTART WITH 5` and `RESTART 5` both store the
    // expression 5, as WITH is eaten if present and not recorded.
    if (TRY(restart_value_follows(p))) {
      TRY(p.eat_keyword(KW_WITH));
      value = TRY(parse_unrestricted_expr(p));
    }
    return std::optional(S{S::Restart{value, p.finish_meta(start)}});
  }
  if (TRY(p.eat_keyword(KW_AS))) {
    DataType type = TRY(parse_data_type(p));
    return std::optional(S{S::As{type, p.finish_meta(start)}});
  }
  if (TRY(p.eat_contextual_keyword(KW_OWNED))) {
    TRY_VOID(p.expect_keyword(KW_BY));
    std::optional<ObjectName> owner;
    // NONE is tried before the name, so OWNED BY NONE yields an unset owner and not an object
    // called none.
    if (!TRY(p.eat_contextual_keyword(KW_NONE))) {
      owner = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    }
    return std::optional(S{S::OwnedBy{owner, p.finish_meta(start)}});
  }
  // Both words are checked before either is consumed, so a SEQUENCE without NAME after it stays
  // unread and the result is none.
  if (TRY(p.peek_is_contextual_keyword(KW_SEQUENCE)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_NAME))) {
    TRY_VOID(p.expect_contextual_keyword(KW_SEQUENCE));
    TRY_VOID(p.expect_contextual_keyword(KW_NAME));
    ObjectName name = TRY(parse_qualified_name(p, p.features().reserved_identifiers));
    return std::optional(S{S::SequenceName{name, p.finish_meta(start)}});
  }
  if (TRY(peek_is_identity_option_start(p)) || TRY(p.peek_is_contextual_keyword(KW_CACHE))) {
    // The true lets CACHE through, matching the test above; the other options come in by the same
    // path.
    IdentityOption option = TRY(parse_identity_options(p, true));
    return std::optional(S{S::Common{option, p.finish_meta(start)}});
  }
  return std::optional<S>();
}

}  // namespace

// The form without CACHE: a CACHE after the name ends the option list and stays unread.
Result<Statement> parse_create_sequence(Parser& p, Span lead, std::optional<TemporarySpelling> temporary) {
  return parse_create_sequence_with(p, lead, temporary, false);
}

// The `cache` flag must reach both the loop test and parse_identity_options, so that a word the
// loop lets in is also one the option parser takes. Options are kept in written order, and neither
// repeats nor conflicts are checked here; an empty list is valid.
Result<Statement> parse_create_sequence_with(Parser& p, Span lead, std::optional<TemporarySpelling> temporary,
                                             bool cache) {
  bool if_not_exists = TRY(parse_if_not_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  ListBuilder<IdentityOption, 4> options(p.arena());
  while (TRY(peek_is_identity_option_start(p)) || (cache && TRY(p.peek_is_contextual_keyword(KW_CACHE)))) {
    options.push(TRY(parse_identity_options(p, cache)));
  }
  Meta meta = p.finish_meta(lead);
  Box<CreateSequence> payload = box<CreateSequence>(p.arena(), temporary, if_not_exists, name, options.finish(), meta);
  return Statement{Statement::CreateSequence{payload, Meta{meta.span, p.next_node_id()}}};
}

Result<Statement> parse_alter_sequence(Parser& p, Span lead) {
  bool if_exists = TRY(parse_if_exists(p));
  ObjectName name = TRY(parse_object_name(p));
  // SET SCHEMA is a form of its own and cannot be mixed with options. Both words are only peeked,
  // so set_schema starts at SET.
  if (TRY(p.peek_is_keyword(KW_SET)) && TRY(p.peek_nth_is_contextual_keyword(1, KW_SCHEMA))) {
    return p.g.stmt.set_schema(p, lead, SchemaObjectType::Sequence, if_exists, name);
  }
  ListBuilder<AlterSequenceOption, 4> options(p.arena());
  for (;;) {
    std::optional<AlterSequenceOption> option = TRY(parse_alter_sequence_option(p));
    // None means that no option starts at this token, not that one was malformed; a malformed
    // option has already returned its error through TRY.
    if (!option) break;
    options.push(*option);
  }
  // ALTER SEQUENCE needs at least one option, unlike CREATE, so `ALTER SEQUENCE s` alone fails at
  // the token after the name.
  if (options.size() == 0) return Fail(p.error_expected(expect::ALTER_SEQUENCE_OPTION));
  Meta meta = p.finish_meta(lead);
  Box<AlterSequence> payload = box<AlterSequence>(p.arena(), if_exists, name, options.finish(), meta);
  return Statement{Statement::AlterSequence{payload, Meta{meta.span, p.next_node_id()}}};
}

}  // namespace korvel
