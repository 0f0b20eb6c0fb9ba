// CACHE INDEX tables IN cache and LOAD INDEX INTO CACHE tables, with their
// index lists, partition selections and IGNORE LEAVES. Their words are
// keywords, matched by keyword id (LEAVES by spelling).
#include "frontend/parser/engine/ident.h"
#include "frontend/parser/engine/list.h"
#include "frontend/parser/expected/texts.h"
#include "frontend/parser/expected/utility.h"
#include "frontend/parser/utility/utility.h"
#include "syntax/ast/statement.h"

namespace korvel {

namespace {

// An empty set refuses no word, which lets parse_identifier accept PRIMARY although it is a
// keyword.
constexpr KeywordSet NO_REFUSED_WORDS{};

// PRIMARY names the primary key's index.
Result<Ident> parse_key_cache_index_name(Parser& p) {
  // Only PRIMARY is let through this way. All other index names take the ordinary identifier path,
  // with its usual refusals.
  if (TRY(p.peek_is_keyword(KW_PRIMARY))) return parse_identifier(p, NO_REFUSED_WORDS, expect::KEY_CACHE_INDEX_NAME);
  return parse_identifier_item(p);
}

// A missing clause and an empty one are kept apart: no INDEX or KEY gives no value at all, while
// `INDEX ()` gives a list with no keys. Nothing is consumed when the clause is missing, so callers
// can go on to test for a comma, IN or IGNORE LEAVES.
Result<std::optional<CacheIndexKeyList>> parse_key_cache_index_list(Parser& p) {
  using R = std::optional<CacheIndexKeyList>;
  Span start = TRY(p.current_span());
  IndexKeyword keyword;
  if (TRY(p.eat_keyword(KW_INDEX))) {
    keyword = IndexKeyword::Index;
  } else if (TRY(p.eat_keyword(KW_KEY))) {
    keyword = IndexKeyword::Key;
  } else {
    return R();
  }
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_KEY_CACHE_INDEX_LIST));
  List<Ident> keys;
  // Empty parentheses are legal here, so the closing one is checked before comma_list gets to ask
  // for a first name.
  if (!TRY(p.peek_is_punct(PunctuationKind::RParen))) keys = TRY(comma_list(p, parse_key_cache_index_name));
  TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_KEY_CACHE_INDEX_LIST));
  return R(CacheIndexKeyList{keyword, keys, p.finish_meta(start)});
}

// The caller has only peeked at PARTITION, so it is consumed here and the span starts at that
// word.
Result<PartitionSelection> parse_partition_selection(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_PARTITION));
  TRY_VOID(p.expect_punct(PunctuationKind::LParen, expect::OPEN_PARTITION_LIST));
  PartitionSelection selection;
  // ALL is tested before the names and must stand alone. `(ALL)` gives All and `(p0, p1)` gives
  // Names, but `(ALL, p0)` fails at the comma, where the closing parenthesis is expected.
  if (TRY(p.eat_keyword(KW_ALL))) {
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_LIST));
    selection = PartitionSelection{PartitionSelection::All{p.finish_meta(start)}};
  } else {
    List<Ident> names = TRY(comma_list(p, parse_identifier_item));
    TRY_VOID(p.expect_punct(PunctuationKind::RParen, expect::CLOSE_PARTITION_LIST));
    selection = PartitionSelection{PartitionSelection::Names{names, p.finish_meta(start)}};
  }
  return selection;
}

Result<bool> parse_optional_ignore_leaves(Parser& p) {
  // Both words are checked before either is consumed; position 1 is the token after IGNORE. A lone
  // IGNORE is therefore left untouched, and the answer is false instead of an error.
  if (!TRY(p.peek_is_keyword(KW_IGNORE)) || !TRY(p.peek_nth_is_contextual_keyword(1, "leaves"))) return false;
  TRY(p.bump_peeked());
  TRY(p.bump_peeked());
  return true;
}

// Gives every table name in CACHE INDEX and LOAD INDEX the same reserved word set.
Result<ObjectName> parse_table_name(Parser& p) { return parse_qualified_name(p, p.features().reserved_identifiers); }

// Reads the second and later tables of the list. The first is put together in parse_cache_index,
// because PARTITION has to be looked for right after its name.
Result<CacheIndexTable> parse_cache_index_table(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName table = TRY(parse_table_name(p));
  std::optional<CacheIndexKeyList> keys = TRY(parse_key_cache_index_list(p));
  return CacheIndexTable{table, keys, p.finish_meta(start)};
}

// IGNORE LEAVES is read per table, after its index list. In `t1 IGNORE LEAVES, t2` the flag is
// true for t1 and false for t2.
Result<LoadIndexTable> parse_load_index_table(Parser& p) {
  Span start = TRY(p.current_span());
  ObjectName table = TRY(parse_table_name(p));
  std::optional<CacheIndexKeyList> keys = TRY(parse_key_cache_index_list(p));
  bool ignore_leaves = TRY(parse_optional_ignore_leaves(p));
  return LoadIndexTable{table, keys, ignore_leaves, p.finish_meta(start)};
}

// DEFAULT or a cache name.
Result<KeyCacheName> parse_key_cache_name(Parser& p) {
  Span start = TRY(p.current_span());
  // DEFAULT is tested first so that it yields the Default node instead of being passed on as a
  // cache name.
  if (TRY(p.eat_keyword(KW_DEFAULT))) return KeyCacheName{KeyCacheName::Default{p.finish_meta(start)}};
  Ident name = TRY(parse_identifier_item(p));
  return KeyCacheName{KeyCacheName::Named{name, p.finish_meta(start)}};
}

}  // namespace

Result<Statement> parse_cache_index(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_CACHE));
  TRY_VOID(p.expect_keyword(KW_INDEX));
  Span targets_start = TRY(p.current_span());
  // The first table name is common to both forms, so it is parsed before the choice between them.
  // Only the token after it tells a partition target from a table list.
  ObjectName first = TRY(parse_table_name(p));
  CacheIndexTargets targets;
  if (TRY(p.peek_is_keyword(KW_PARTITION))) {
    // The partition form covers exactly one table. No comma is looked for after it, so `t
    // PARTITION (p0), u IN c` fails at the comma, where IN is expected.
    PartitionSelection partition = TRY(parse_partition_selection(p));
    std::optional<CacheIndexKeyList> keys = TRY(parse_key_cache_index_list(p));
    targets = CacheIndexTargets{CacheIndexTargets::Partition{first, partition, keys, p.finish_meta(targets_start)}};
  } else {
    ListBuilder<CacheIndexTable, 4> tables(p.arena());
    std::optional<CacheIndexKeyList> keys = TRY(parse_key_cache_index_list(p));
    // The first table starts where the whole target starts, so targets_start serves for both
    // spans. Its Meta is made before the loop, so the later tables do not stretch it.
    tables.push(CacheIndexTable{first, keys, p.finish_meta(targets_start)});
    while (TRY(p.eat_punct(PunctuationKind::Comma))) tables.push(TRY(parse_cache_index_table(p)));
    targets = CacheIndexTargets{CacheIndexTargets::Tables{tables.finish(), p.finish_meta(targets_start)}};
  }
  TRY_VOID(p.expect_keyword(KW_IN));
  KeyCacheName cache = TRY(parse_key_cache_name(p));
  return finish_statement_first<Statement::CacheIndex>(p, start, CacheIndexStatement{targets, cache, Meta{}});
}

// Follows the same path as parse_cache_index, with two differences: IGNORE LEAVES may follow each
// index list, and no cache name is read at the end.
Result<Statement> parse_load_index(Parser& p) {
  Span start = TRY(p.current_span());
  TRY_VOID(p.expect_keyword(KW_LOAD));
  TRY_VOID(p.expect_keyword(KW_INDEX));
  TRY_VOID(p.expect_keyword(KW_INTO));
  TRY_VOID(p.expect_keyword(KW_CACHE));
  Span targets_start = TRY(p.current_span());
  ObjectName first = TRY(parse_table_name(p));
  LoadIndexTargets targets;
  if (TRY(p.peek_is_keyword(KW_PARTITION))) {
    PartitionSelection partition = TRY(parse_partition_selection(p));
    std::optional<CacheIndexKeyList> keys = TRY(parse_key_cache_index_list(p));
    // The order is fixed as partitions, index list, then IGNORE LEAVES. In this form the flag
    // applies to the single table.
    bool ignore_leaves = TRY(parse_optional_ignore_leaves(p));
    targets = LoadIndexTargets{
        LoadIndexTargets::Partition{first, partition, keys, ignore_leaves, p.finish_meta(targets_start)}};
  } else {
    ListBuilder<LoadIndexTable, 4> tables(p.arena());
    std::optional<CacheIndexKeyList> keys = TRY(parse_key_cache_index_list(p));
    bool ignore_leaves = TRY(parse_optional_ignore_leaves(p));
    tables.push(LoadIndexTable{first, keys, ignore_leaves, p.finish_meta(targets_start)});
    while (TRY(p.eat_punct(PunctuationKind::Comma))) tables.push(TRY(parse_load_index_table(p)));
    targets = LoadIndexTargets{LoadIndexTargets::Tables{tables.finish(), p.finish_meta(targets_start)}};
  }
  return finish_statement_first<Statement::LoadIndex>(p, start, LoadIndexStatement{targets, Meta{}});
}

}  // namespace korvel
