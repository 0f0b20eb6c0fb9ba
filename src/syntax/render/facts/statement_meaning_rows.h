// The statement form rows of the meanings transpile writes in other words
// (the other kinds' lists, and what a row is, are in facts/meanings.h,
// which includes this one).
#pragma once
#include <cstdint>

namespace korvel {

// A clause or a statement that the target writes in other words, or that
// its grammar builds another node for, of the same meaning. A row is
// `X(Name, Node, "source says", "target writes", "why")`:
//   Node  the node type the row is of: the node type's dispatch asks its
//         rows wherever such a node is written (render/statement_meanings.h
//         lists the dispatches, and the few rows asked in place), the
//         read-back where it compares two
// The printer writes a node by the first row of its type that applies. Each
// row has two printer parts (render/statement_meanings.h), defined beside
// the node's printer (a query's nodes', render/query_meanings.cpp):
// `StatementMeaningWhen::Name`, whether the row applies
// to the node, and `StatementMeaningPrinter::Name`, which writes it. What a
// row writes is recorded (render/substitutions.h), each part of the node it
// writes the ordinary way as its operand (write_substituted_operand), and
// transpile's read-back takes the target's node at the recorded node as the
// row's where it holds exactly the row's text and those operands
// (frontend/api/compare/written.cpp). The rows that KORVEL_STATEMENT_MEANINGS_COMPARED
// lists (below) are read back by a comparison's
// part instead, `StatementMeaningComparison::Name` (compare/equivalences.cpp
// for SET's words, which two grammars read as two statements): nothing
// where the row says nothing of the two nodes, else whether they are one.
// clang-format off
#define KORVEL_STATEMENT_MEANINGS(X) \
  X(ValuesRow, Values, \
    "VALUES (1, 2), (3, 4)", "VALUES ROW(1, 2), ROW(3, 4) (mysql), and the other way", \
    "mysql's query of rows takes each row with ROW, the others' without: one table of the same rows") \
  X(SetAsAssignment, SessionStatement, \
    "SET x = 1 (postgres, duckdb, ...), a setting", "SET x = 1, which mysql reads as an assignment of its system variable", \
    "a name without a scope, or SESSION in both, given DEFAULT, a literal or a bare word: the same text sets the " \
    "session's value of the same name") \
  X(IndexKeyNullOrderLeftOut, IndexColumn, \
    "CREATE INDEX i ON t (a DESC NULLS LAST) (postgres)", "CREATE INDEX i ON t (a DESC) (sqlite)", \
    "the target's index keys take no NULLS FIRST or LAST; an index's order changes how a query may run, not the " \
    "rows of any") \
  X(SetNamesAsString, SessionStatement, \
    "SET NAMES latin1 (mysql)", "SET NAMES 'latin1' (postgres)", \
    "the target's SET NAMES takes the character set's name as a string") \
  X(BeginAtOneIsolation, TransactionStatement, \
    "BEGIN ISOLATION LEVEL READ COMMITTED, READ WRITE, DEFERRABLE (postgres)", \
    "BEGIN (sqlite, duckdb); a refusal of a stricter level than the target's, or of READ ONLY in sqlite", \
    "the target reads no ISOLATION LEVEL and runs every transaction at one level, which the standard lets stand " \
    "for any level below it; DEFERRABLE counts only in a SERIALIZABLE READ ONLY transaction, READ WRITE is the " \
    "default") \
  X(OnOffAsBoolean, SessionStatement, \
    "SET x TO on, SET x TO off (postgres)", "SET x TO TRUE, SET x TO FALSE (duckdb)", \
    "postgres reads on and off as a boolean setting's true and false; duckdb reserves ON and reads off as the " \
    "string 'off', which none of its boolean settings takes") \
  X(NullsOrder, OrderByExpr, \
    "sqlite's ORDER BY x, where NULLs sort first", "ORDER BY x NULLS FIRST (duckdb, postgres, ...)", \
    "each engine has its own default null order: where the target's differs, the source's is written out") \
  X(OpenJoin, Join, \
    "a JOIN b, a LEFT JOIN b without a condition", "a CROSS JOIN b, a LEFT JOIN b ON TRUE (postgres, duckdb)", \
    "the target's grammar takes a condition there: an inner join without one is the cross join, and the outer " \
    "join's condition that always holds is none") \
  X(FetchAsLimit, Limit, \
    "OFFSET 1 ROWS FETCH FIRST 2 ROWS ONLY, FETCH FIRST ROW ONLY", "LIMIT 2 OFFSET 1, LIMIT 1 (mysql, sqlite)", \
    "the target has no FETCH FIRST; its LIMIT keeps the same rows") \
  X(NegativeLimitAsNone, Limit, \
    "sqlite's LIMIT -1 OFFSET 2, LIMIT 2, -1, LIMIT -1", \
    "OFFSET 2, OFFSET 0 (postgres, duckdb, ...), LIMIT 18446744073709551615 OFFSET 2 (mysql)", \
    "sqlite's negative count is no limit, which the target refuses or cannot read: its OFFSET alone, or its " \
    "count of every row where it has no OFFSET without LIMIT, keeps the same rows") \
  X(DropWithoutArguments, RoutineSignature, \
    "DROP FUNCTION s.f(INTEGER, TEXT)", "DROP FUNCTION s.f (duckdb); a refusal of DROP PROCEDURE or of two functions", \
    "the target's DROP FUNCTION takes no argument list and drops the one function of that name") \
  X(ExplainOfAnalyzeAndFormat, ExplainStatement, \
    "EXPLAIN (ANALYZE, COSTS OFF, FORMAT JSON) q, EXPLAIN (ANALYZE OFF) q", \
    "EXPLAIN (ANALYZE, FORMAT JSON) q, EXPLAIN q (duckdb); a refusal of FORMAT XML", \
    "the target's EXPLAIN has only ANALYZE and FORMAT: the other options change what the plan shows, not what " \
    "runs, and it runs the statement for ANALYZE OFF too") \
  X(SetColumnUnqualified, Update, \
    "UPDATE o SET o.d = 1 (mysql, snowflake, ...)", "UPDATE o SET d = 1 (duckdb); a refusal of another table's qualifier", \
    "the target's SET column takes no qualifier; a qualifier naming the updated table (its alias where it has one) " \
    "names the same column") \
  X(SetsLeftToRight, SetExpr, \
    "sqlite's SELECT 1 UNION SELECT 2 INTERSECT SELECT 2, applied from left to right", \
    "(SELECT 1 UNION SELECT 2) INTERSECT SELECT 2 (duckdb, postgres, ...)", \
    "sqlite applies its set operations in the text's order with one precedence; the same operations in the same " \
    "order, each left operation in parentheses where the target would apply the right one first, are those") \
  X(SetOperandAsSubquery, SetExpr, \
    "SELECT 1 UNION SELECT 2 INTERSECT SELECT 3, 1 UNION (2 INTERSECT 3) (duckdb, postgres, ...)", \
    "SELECT 1 UNION SELECT * FROM (SELECT 2 INTERSECT SELECT 3) (sqlite); refused where an ORDER BY of the whole " \
    "names an expression", \
    "the target groups set operations from left to right and reads no operand in parentheses; a query of all the " \
    "rows of the right operand as a subquery is that operand grouped, its column names kept for an ORDER BY") \
  X(OrderByAllPositions, Query, \
    "duckdb's SELECT a, b FROM t ORDER BY ALL DESC", "SELECT a, b FROM t ORDER BY 1 DESC, 2 DESC (postgres, sqlite, ...)", \
    "ORDER BY ALL orders by every select item left to right, in its direction and NULLs order: the positions " \
    "of the items name the same keys where no wildcard leaves their count to the engine")
// clang-format on

enum class StatementMeaning : uint8_t {
#define KORVEL_STATEMENT_MEANING_ENUM_(name, ...) name,
  KORVEL_STATEMENT_MEANINGS(KORVEL_STATEMENT_MEANING_ENUM_)
#undef KORVEL_STATEMENT_MEANING_ENUM_
};

// The statement form rows whose read-back is a comparison's part, `X(Name,
// Node)` (frontend/api/compare/equivalences.cpp): the printer records no
// substitution of them.
// Every other row is read back by the printer's record of it
// (frontend/api/compare/written.cpp) and needs no part there.
#define KORVEL_STATEMENT_MEANINGS_COMPARED(X) \
  X(SetAsAssignment, SessionStatement)

// Whether a statement form row's read-back is its comparison's part.
constexpr bool statement_meaning_compared(StatementMeaning row) {
#define KORVEL_STATEMENT_MEANING_COMPARED_(name, node) \
  if (row == StatementMeaning::name) return true;
  KORVEL_STATEMENT_MEANINGS_COMPARED(KORVEL_STATEMENT_MEANING_COMPARED_)
#undef KORVEL_STATEMENT_MEANING_COMPARED_
  return false;
}

}  // namespace korvel
