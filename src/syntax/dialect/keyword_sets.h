// The word lists the dialects' keyword sets are built from at compile time;
// each dialect's record (feature_records.h) names its five sets from them.
#pragma once
#include "syntax/dialect/keyword.h"

namespace korvel::keyword_lists {

// Words no standard dialect lets stand as a bare name.
inline constexpr KeywordSet BASE_RESERVED = keyword_set({
    "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "binary", "both",
    "case", "cast", "check", "collate", "collation", "column", "concurrently", "constraint", "create", "cross",
    "current_catalog", "current_date", "current_role", "current_schema", "current_time", "current_timestamp",
    "current_user", "default", "deferrable", "desc", "distinct", "do", "else", "end", "except", "false", "fetch",
    "for", "foreign", "freeze", "from", "full", "grant", "group", "having", "ilike", "in", "initially", "inner",
    "intersect", "into", "is", "isnull", "join", "lateral", "leading", "left", "like", "limit", "localtime",
    "localtimestamp", "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order", "outer",
    "overlaps", "placing", "primary", "references", "returning", "right", "select", "session_user", "similar",
    "some", "symmetric", "system_user", "table", "tablesample", "then", "to", "trailing", "true", "union", "unique",
    "user", "using", "variadic", "verbose", "when", "where", "window", "with",
});

// The part of the base list that may still name a generator alias, a
// parameter or a type word.
inline constexpr KeywordSet RELATIONAL = keyword_set({
    "authorization", "binary", "collation", "concurrently", "cross", "current_schema", "freeze", "full", "ilike",
    "inner", "is", "isnull", "join", "left", "like", "natural", "notnull", "outer", "overlaps", "right", "similar",
    "tablesample", "verbose",
});

// None of these words is in BASE_RESERVED, so they are refused only where this list is added, as
// in the two STANDARD sets below. A word put here is refused both as a generator alias and as a
// parameter name, unless the latter set takes it out again, as it does "operator".
inline constexpr KeywordSet TYPE_AND_FUNCTION = keyword_set({
    "between", "bigint", "bit", "boolean", "char", "character", "dec", "decimal", "float", "inout", "int",
    "integer", "interval", "json_exists", "json_objectagg", "json_query", "json_table", "json_value",
    "merge_action", "national", "nchar", "none", "numeric", "operator", "out", "position", "precision", "real",
    "setof", "smallint", "time", "timestamp", "treat", "values", "varchar", "xmlattributes", "xmlelement",
    "xmlexists", "xmlnamespaces", "xmlparse", "xmlpi", "xmlroot", "xmlserialize", "xmltable",
});

// Kept apart from TYPE_AND_FUNCTION because these are added for parameter names alone: "coalesce"
// is in STANDARD_PARAMETER_NAMES but not in STANDARD_LATERAL_VIEW_ALIASES, so it can still name a
// generator alias. Moving a word between the two lists changes that.
inline constexpr KeywordSet PARAMETER_EXTRA = keyword_set({
    "coalesce", "exists", "extract", "graph_table", "greatest", "grouping", "json", "json_array", "json_arrayagg",
    "json_object", "json_scalar", "json_serialize", "least", "normalize", "nullif", "overlay", "row", "substring",
    "trim", "xmlconcat", "xmlforest",
});

// A list of its own, not a part of BASE_RESERVED: "day", "filter", "over" and "within" are here
// and not there, while "select", "and" and "null" are there and not here. A test against this set
// alone therefore takes the keyword "select" as a name, and a word added to the base list does not
// reach this one.
inline constexpr KeywordSet COLUMN_ALIAS = keyword_set({
    "array", "as", "char", "character", "create", "day", "except", "fetch", "filter", "for", "from", "grant",
    "group", "having", "hour", "intersect", "into", "limit", "minute", "month", "offset", "on", "order", "over",
    "overlaps", "precision", "returning", "second", "to", "union", "varying", "where", "window", "with", "within",
    "without", "year",
});

// Written out in full rather than built on BASE_RESERVED, so a change to the base list leaves it
// alone. The two differ both ways: "rank", "div" and "xor" are only here, "full", "offset" and
// "array" only there. The order of the words has no effect and a repeated word sets the same bit
// again, but each must be in the vocabulary.
inline constexpr KeywordSet MYSQL_RESERVED = keyword_set({
    "accessible", "add", "all", "alter", "analyze", "and", "as", "asc", "asensitive", "before", "between", "bigint",
    "binary", "blob", "both", "by", "call", "cascade", "case", "change", "char", "character", "check", "collate",
    "column", "condition", "constraint", "continue", "convert", "create", "cross", "cube", "cume_dist",
    "current_date", "current_time", "current_timestamp", "current_user", "cursor", "database", "databases",
    "day_hour", "day_microsecond", "day_minute", "day_second", "dec", "decimal", "declare", "default", "delayed",
    "delete", "dense_rank", "desc", "describe", "deterministic", "distinct", "distinctrow", "div", "double", "drop",
    "dual", "each", "else", "elseif", "empty", "enclosed", "escaped", "except", "exists", "exit", "explain", "false",
    "fetch", "first_value", "float", "float4", "float8", "for", "force", "foreign", "from", "fulltext", "function",
    "generated", "get", "grant", "group", "grouping", "groups", "having", "high_priority", "hour_microsecond",
    "hour_minute", "hour_second", "if", "ignore", "in", "index", "infile", "inner", "inout", "insensitive",
    "insert", "int", "int1", "int2", "int3", "int4", "int8", "integer", "intersect", "interval", "into",
    "io_after_gtids", "io_before_gtids", "is", "iterate", "join", "json_table", "key", "keys", "kill", "lag",
    "last_value", "lateral", "lead", "leading", "leave", "left", "like", "limit", "linear", "lines", "load",
    "localtime", "localtimestamp", "lock", "long", "longblob", "longtext", "loop", "low_priority", "match",
    "maxvalue", "mediumblob", "mediumint", "mediumtext", "middleint", "minute_microsecond", "minute_second", "mod",
    "modifies", "natural", "no_write_to_binlog", "not", "nth_value", "ntile", "null", "numeric", "of", "on",
    "optimize", "option", "optionally", "or", "order", "out", "outer", "outfile", "over", "parallel", "partition",
    "percent_rank", "precision", "primary", "procedure", "purge", "qualify", "range", "rank", "read", "read_write",
    "reads", "real", "recursive", "references", "regexp", "release", "rename", "repeat", "replace", "require",
    "resignal", "restrict", "return", "revoke", "right", "rlike", "row", "row_number", "rows", "schema", "schemas",
    "second_microsecond", "select", "sensitive", "separator", "set", "show", "signal", "smallint", "spatial",
    "specific", "sql", "sql_big_result", "sql_calc_found_rows", "sql_small_result", "sqlexception", "sqlstate",
    "sqlwarning", "ssl", "starting", "stored", "straight_join", "system", "table", "tablesample", "terminated",
    "then", "tinyblob", "tinyint", "tinytext", "to", "trailing", "trigger", "true", "undo", "union", "unique",
    "unlock", "unsigned", "update", "usage", "use", "using", "utc_date", "utc_time", "utc_timestamp", "values",
    "varbinary", "varchar", "varcharacter", "varying", "virtual", "when", "where", "while", "window", "with",
    "write", "xor", "year_month", "zerofill",
});

// Each of these is also in MYSQL_RESERVED, and the list serves to be subtracted from it. A word
// added here that the reserved list lacks would change nothing, since set_minus only clears bits.
inline constexpr KeywordSet MYSQL_WINDOW_AND_FUNCTION = keyword_set({
    "char", "convert", "cume_dist", "dense_rank", "first_value", "grouping", "if", "insert", "interval", "lag",
    "last_value", "lead", "left", "mod", "nth_value", "ntile", "percent_rank", "rank", "replace", "right",
    "row_number", "values",
});

// Of the join words only "join" itself is here. "left", "cross" and the others are in SQLITE_JOIN,
// so a test against this set alone lets them stand as names; a set that must refuse them has to
// add that list, as the two SQLITE sets below do.
inline constexpr KeywordSet SQLITE_RESERVED = keyword_set({
    "add", "all", "alter", "and", "as", "between", "case", "check", "collate", "commit", "constraint", "create",
    "default", "deferrable", "delete", "distinct", "drop", "else", "escape", "except", "exists", "foreign", "from",
    "group", "having", "in", "index", "insert", "intersect", "into", "is", "isnull", "join", "limit", "not",
    "nothing", "notnull", "null", "on", "or", "order", "primary", "references", "returning", "select", "set",
    "table", "then", "to", "transaction", "union", "unique", "update", "using", "values", "when", "where",
});

// Shares no word with SQLITE_RESERVED. Without it "left" or "natural" would pass the test for a
// column alias without AS.
inline constexpr KeywordSet SQLITE_JOIN = keyword_set({"cross", "full", "inner", "left", "natural", "outer", "right"});

// The sets the feature records take beside the lists above.
inline constexpr KeywordSet STANDARD_LATERAL_VIEW_ALIASES = set_union(set_minus(BASE_RESERVED, RELATIONAL), TYPE_AND_FUNCTION);
// The subtraction comes last because "operator" arrives through TYPE_AND_FUNCTION: it stays
// refused as a generator alias but may name a parameter. Traced through both sets, "select" is
// refused in each, "left" in neither since RELATIONAL takes it out, and "coalesce" only here.
inline constexpr KeywordSet STANDARD_PARAMETER_NAMES =
    set_minus(set_union(STANDARD_LATERAL_VIEW_ALIASES, PARAMETER_EXTRA), keyword_set({"operator"}));
// "rank" and "left" drop out and may name a generator alias, while "groups" stays refused. "array"
// has to be added by hand because MYSQL_RESERVED does not hold it, so mysql's bare identifiers are
// not affected by it.
inline constexpr KeywordSet MYSQL_LATERAL_VIEW_ALIASES =
    set_union(set_minus(MYSQL_RESERVED, MYSQL_WINDOW_AND_FUNCTION), keyword_set({"array"}));
// A plain union, so unlike the column aliases below it keeps "isnull" and "notnull" refused.
inline constexpr KeywordSet SQLITE_PARAMETER_NAMES = set_union(SQLITE_RESERVED, SQLITE_JOIN);
// The lists share no word, so the sizes add up: 57 reserved words less 2, plus 7 join words, make
// 62. With "isnull" and "notnull" out, this set does not stop either from being taken as an alias
// after an expression; whether `x isnull` is a null test depends on what reads the word first, not
// on this set.
inline constexpr KeywordSet SQLITE_COLUMN_ALIASES =
    set_union(set_minus(SQLITE_RESERVED, keyword_set({"isnull", "notnull"})), SQLITE_JOIN);
// The words duckdb adds to the standard dialects' reserved identifiers and column aliases.
inline constexpr KeywordSet DUCKDB_RESERVED =
    keyword_set({"anti", "asof", "pivot", "positional", "qualify", "semi", "unpivot"});

}  // namespace korvel::keyword_lists
