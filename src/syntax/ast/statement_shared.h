// Small types that several statement groups (and the query side) share.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"

namespace korvel {

// TEMP or TEMPORARY as written; members of this type are optional (null = not temporary).
enum class TemporarySpelling : uint8_t { Temp, Temporary };
KORVEL_UNIT_ENUM(TemporarySpelling, Temp, Temporary)

// An account: user[@host] or CURRENT_USER[()].
struct AccountName {
  struct Account { Ident user; std::optional<Ident> host; Meta meta; };
  struct CurrentUser { bool parens; Meta meta; };
  std::variant<Account, CurrentUser> v;
};
KORVEL_RECORD(AccountName::Account, user, host, meta)
KORVEL_RECORD(AccountName::CurrentUser, parens, meta)
KORVEL_VARIANTS(AccountName, Account, CurrentUser)

// The leading word of EXPLAIN / DESCRIBE / DESC.
enum class ExplainKeyword : uint8_t { Explain, Describe, Desc };
KORVEL_UNIT_ENUM(ExplainKeyword, Explain, Describe, Desc)

}  // namespace korvel
