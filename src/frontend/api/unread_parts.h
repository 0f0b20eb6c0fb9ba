// What the units of the unread-text message share: placing the target's
// stop in the input (unread_text.cpp), the texts' tokens
// (unread_tokens.cpp), reading a construct alone
// (unread_reading.cpp), the words of what the target lacks
// (unread_words.cpp) and the search for the cause (unread_causes.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "syntax/render/capability.h"
#include "syntax/render/statement.h"

namespace korvel::unread {

// How the target reads the construct's own text, written alone as in the
// statement: an expression after SELECT, a type in a cast, a query as it
// is. A construct of another kind is not tried.
struct AloneReading {
  bool reads = true;
  std::string as;  // what the target reads an expression as, where it is another construct
};

// The constructs whose own text is read again, from the innermost out, and
// the longest of them.
constexpr size_t MAX_TRIALS = 24;
// How many times a refusal looks inside the construct it names for the cause.
constexpr size_t MAX_CAUSE_DEPTH = 4;
constexpr uint32_t MAX_TRIED_BYTES = 64 * 1024;

struct Unread {
  ConstructAt construct;
  std::string read_as;  // what the target reads it as, where it reads it
};

// What inner_cause finds inside a construct: clause words, or a construct
// with words of its own.
struct InnerCause {
  std::optional<Span> clause;
  std::optional<Unread> unread;
};

// The texts' tokens, and the statement's leading words.
std::string_view unquoted_text(std::string_view t);
std::string token_key(std::string_view t);
bool has_token_key(std::string_view t, std::string_view key);
std::string_view token_text(std::string_view text, Span span);
bool leads_statement(const StatementListInput& input, Span statement, Span at);
bool is_blank(char c);
uint32_t blanks_start(SourceText source, uint32_t at);

// Reading a construct alone.
AloneReading read_alone(const ConstructAt& construct, const Statement& statement, const StatementListInput& input,
                        Dialect target);
std::optional<Unread> unread_operand(const ConstructAt& operation, const Statement& statement,
                                     const StatementListInput& input, Dialect target);
std::optional<Unread> unread_construct(const Statement& statement, const StatementListInput& input,
                                       Dialect target, Span at, const std::vector<ConstructAt>& around);
std::optional<Span> empty_select_list_at(const StatementListInput& input, Span at,
                                         const std::vector<ConstructAt>& around);
bool names_only(std::string_view kind);
bool statement_level(std::string_view kind);

// The words of what the target lacks, and the probes of its grammar.
std::string upper(std::string_view text);
bool istarts(std::string_view text, std::string_view prefix);
bool icontains(std::string_view text, std::string_view word);
std::string leading_keywords(std::string_view text, Dialect dialect, size_t most = 4);
bool target_reads(std::string_view sql, Dialect target);
std::optional<std::string> text_words(const ConstructAt& c, std::string_view text, std::string_view before,
                                      Dialect source_dialect, Dialect target);
std::string unread_words(const ConstructAt& c, SourceText source, Dialect source_dialect, std::string_view before,
                         Dialect target);
std::string the(std::string_view words);
std::optional<std::string> statement_words(std::string_view kind, std::string_view text, Dialect target);

// The search for the cause.
// The place, where it is one bare word that the source reads as a name and
// the target reads as a word of its own, never as a name (postgres's USER:
// `INSERT INTO t (Host, User)`): a name of the input's tree there, which
// the source takes as a column in its CREATE TABLE and the target does not.
std::optional<Span> word_not_a_name_at(const StatementListInput& input, Dialect target, Span at,
                                       const std::vector<ConstructAt>& around);
std::optional<Span> clause_words(const Statement& statement, const StatementListInput& input, Span at,
                                 bool& stop_heads_clause);
size_t name_parts(std::string_view text);
std::optional<Span> name_of_parts_at(const StatementListInput& input, Dialect target, Span at);
bool construct_starts_at(const Statement& statement, Span at);
std::optional<std::pair<std::string, Span>> set_operand_at(const StatementListInput& input, Dialect target,
                                                            Span at, const std::vector<ConstructAt>& around);
std::optional<Span> nested_statement_at(const Statement& statement, const StatementListInput& input,
                                        Dialect target, Span at, const std::vector<ConstructAt>& around);
std::optional<Span> join_words_before(const StatementListInput& input, Dialect target, Span at,
                                     const std::vector<ConstructAt>& around);
std::optional<InnerCause> inner_cause(Span outer, const Statement& statement, const StatementListInput& input,
                                      Dialect target, Span at, const std::optional<Span>& clause,
                                      const std::vector<ConstructAt>& around);
std::optional<std::pair<std::string, Span>> part_at(const Statement& statement, const StatementListInput& input,
                                                    Dialect target, Span at,
                                                    const std::vector<ConstructAt>& around);
std::optional<std::pair<std::string, Span>> nested_statement_form(const Statement& statement,
                                                                  const StatementListInput& input, Dialect target,
                                                                  const std::vector<ConstructAt>& around);
std::optional<Span> inside_parenthesis(const Statement& statement, const StatementListInput& input, Span whole,
                                       Span at, const std::vector<ConstructAt>& around);

}  // namespace korvel::unread
