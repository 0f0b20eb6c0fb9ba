// Expected texts of the query family that several routines raise, written
// once. Character arrays, so a dialect table can also name one as the phrase
// of an absent_in_dialect entry.
#pragma once

namespace korvel {

// What may follow the WITH clause of a statement.
inline constexpr char AFTER_WITH_EXPECTED[] =
    "`SELECT`, `TABLE`, `VALUES`, `FROM`, `(`, `INSERT`, `UPDATE`, or `DELETE` after `WITH`";
// What opens a query body where FROM-first queries are not allowed.
inline constexpr char QUERY_BODY_EXPECTED[] = "`SELECT`, `TABLE`, `VALUES`, or `(`";

}  // namespace korvel
