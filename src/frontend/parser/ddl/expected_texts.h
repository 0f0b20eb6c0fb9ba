// Expected texts of the CREATE TABLE family that several routines raise,
// written once.
#pragma once

namespace korvel {

inline constexpr char OPEN_TABLE_DEFINITION[] = "`(` to open the table definition";
inline constexpr char CLOSE_TABLE_DEFINITION[] = "`)` to close the table definition";
inline constexpr char COLUMN_CONSTRAINT_EXPECTED[] = "a column constraint";

}  // namespace korvel
