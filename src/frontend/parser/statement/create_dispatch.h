// The one CREATE dispatcher every dialect uses. CREATE is consumed, the
// dialect's object words are looked up first; any other word goes through
// the optional OR REPLACE and TEMP / TEMPORARY to the object words that may
// follow them. Those words are tried in one order for every dialect; the
// dialect's record says which of them it has. When nothing fits, the
// dispatcher asks for TABLE.
#pragma once
#include <memory>

#include "frontend/parser/statement/dispatch.h"

namespace korvel {

struct CreateForms {
  const ObjectRules* objects;   // the words right after CREATE
  bool or_replace = false;      // OR REPLACE is read
  bool unlogged = false;        // UNLOGGED TABLE (without TEMP)
  bool macros = false;          // MACRO, a macro-shaped FUNCTION, and TYPE
  bool functions = false;       // FUNCTION (after TEMP only with OR REPLACE)
  bool spatial = false;         // OR REPLACE SPATIAL REFERENCE SYSTEM (without TEMP)
  bool replace_table = false;   // OR REPLACE [TEMP] TABLE
  bool recursive = false;       // RECURSIVE VIEW
  bool view_options = false;    // OR REPLACE, the view options, then VIEW
  bool triggers = false;        // TRIGGER
  bool secrets = false;         // PERSISTENT | SECRET (without TEMP)
  bool sequences = false;       // SEQUENCE
};

// On CREATE: the statement of the first form in `forms` that fits.
Result<Statement> dispatch_create_with(Parser& p, const CreateForms& forms);
// The same over a dialect's record, as its table names it
// (`g.stmt.create = &dispatch_create_of<CREATE>`).
// Defined in statement/rule_routes.h; statement/rule_routes.cpp instantiates
// it over the records of tables.h.
template <const CreateForms& F>
Result<Statement> dispatch_create_of(Parser& p);

// The lenient dialect takes every form (statement/create_alter.cpp).
// (A list is named by std::addressof, not `&`: the operator's lookup would
// complete the statement type of the list's routines.)
extern const ObjectRules LENIENT_CREATE_RULES;
inline constexpr CreateForms LENIENT_CREATE{
    .objects = std::addressof(LENIENT_CREATE_RULES),
    .or_replace = true,
    .unlogged = true,
    .macros = true,
    .functions = true,
    .spatial = true,
    .replace_table = true,
    .recursive = true,
    .view_options = true,
    .triggers = true,
    .secrets = true,
    .sequences = true,
};

}  // namespace korvel
