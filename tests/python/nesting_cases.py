"""Nestings: one entry per construct that can contain itself.

Each case is (name, dialect, prefix, open, core, close, suffix); `nest(case, n)`
builds `prefix + open * n + core + close * n + suffix`. The table is shared by
the nesting test, the fuzzing harness and the scaling benchmark.
"""

CASES = [
    # Expressions: parentheses, operators, calls.
    ("parens", "lenient", "SELECT ", "(", "1", ")", ""),
    ("parens_ansi", "ansi", "SELECT ", "(", "1", ")", ""),
    ("unary_minus", "lenient", "SELECT ", "- ", "1", "", ""),
    ("unary_not", "lenient", "SELECT ", "NOT ", "a", "", ""),
    ("unary_tilde", "lenient", "SELECT ", "~ ", "1", "", ""),
    ("prior", "lenient", "SELECT a FROM t CONNECT BY ", "PRIOR ", "a", "", " = b"),
    ("call", "lenient", "SELECT ", "f(", "1", ")", ""),
    ("call_second_arg", "lenient", "SELECT ", "f(1, ", "1", ")", ""),
    ("qualified_call", "lenient", "SELECT ", "s.f(", "1", ")", ""),
    ("call_filter", "lenient", "SELECT ", "count(*) FILTER (WHERE ", "a", ")", ""),
    ("call_over", "lenient", "SELECT ", "sum(a) OVER (ORDER BY ", "a", ")", ""),
    ("call_within_group", "lenient", "SELECT ", "percentile_cont(0.5) WITHIN GROUP (ORDER BY ", "a", ")", ""),
    ("call_order_by", "lenient", "SELECT ", "array_agg(a ORDER BY ", "a", ")", ""),
    ("lambda", "duckdb", "SELECT ", "list_transform(l, x -> ", "x", ")", ""),
    ("lambda_chain", "duckdb", "SELECT ", "(x -> ", "x", ")", ""),
    ("subscript_index", "postgres", "SELECT ", "a[", "1", "]", ""),
    ("between", "lenient", "SELECT ", "(a BETWEEN ", "1", " AND 2)", ""),
    ("like_escape", "lenient", "SELECT ", "(a LIKE ", "b", " ESCAPE 'x')", ""),
    ("in_list", "lenient", "SELECT ", "a IN (", "1", ")", ""),
    ("in_subquery", "lenient", "SELECT ", "a IN (SELECT ", "1", ")", ""),
    ("quantified", "lenient", "SELECT ", "a = ANY (SELECT ", "1", ")", ""),
    ("exists", "lenient", "SELECT ", "EXISTS (SELECT ", "1", ")", ""),
    ("is_distinct", "lenient", "SELECT ", "(a IS DISTINCT FROM ", "1", ")", ""),
    ("collate", "lenient", "SELECT ", "(", "a", ") COLLATE \"C\"", ""),
    # Keyword-led special forms.
    ("case_operand", "lenient", "SELECT ", "CASE ", "a", " WHEN 1 THEN 1 END", ""),
    ("case_when", "lenient", "SELECT ", "CASE WHEN ", "a", " THEN 1 END", ""),
    ("case_then", "lenient", "SELECT ", "CASE WHEN a THEN ", "1", " END", ""),
    ("case_else", "lenient", "SELECT ", "CASE WHEN a THEN 1 ELSE ", "1", " END", ""),
    ("cast", "lenient", "SELECT ", "CAST(", "a", " AS INT)", ""),
    ("try_cast", "lenient", "SELECT ", "TRY_CAST(", "a", " AS INT)", ""),
    ("cast_postfix", "lenient", "SELECT ", "(", "a", ")::INT", ""),
    ("extract", "lenient", "SELECT ", "EXTRACT(YEAR FROM ", "a", ")", ""),
    ("extract_ansi", "ansi", "SELECT ", "EXTRACT(YEAR FROM ", "a", ")", ""),
    ("nullif", "lenient", "SELECT ", "NULLIF(", "a", ", 1)", ""),
    ("coalesce", "lenient", "SELECT ", "COALESCE(", "a", ", 1)", ""),
    ("interval", "lenient", "SELECT ", "INTERVAL (", "1", ") DAY", ""),
    ("ceil", "lenient", "SELECT ", "CEIL(", "a", ")", ""),
    ("floor_to", "lenient", "SELECT ", "FLOOR(", "a", " TO DAY)", ""),
    ("match_against", "lenient", "SELECT ", "MATCH (a) AGAINST (", "'x'", ")", ""),
    ("trim", "lenient", "SELECT ", "TRIM(", "a", ")", ""),
    ("trim_from", "lenient", "SELECT ", "TRIM(BOTH ", "a", " FROM b)", ""),
    ("trim_source", "lenient", "SELECT ", "TRIM(BOTH 'x' FROM ", "a", ")", ""),
    ("substring", "lenient", "SELECT ", "SUBSTRING(", "a", " FROM 1)", ""),
    ("substring_for", "lenient", "SELECT ", "SUBSTRING(a FROM 1 FOR ", "1", ")", ""),
    ("position", "lenient", "SELECT ", "POSITION(", "a", " IN b)", ""),
    ("position_in", "lenient", "SELECT ", "POSITION('x' IN ", "a", ")", ""),
    ("overlay", "lenient", "SELECT ", "OVERLAY(", "a", " PLACING 'x' FROM 1)", ""),
    ("convert", "lenient", "SELECT ", "CONVERT(", "a", ", INT)", ""),
    ("convert_using", "lenient", "SELECT ", "CONVERT(", "a", " USING utf8mb4)", ""),
    ("convert_mssql", "mssql", "SELECT ", "CONVERT(INT, ", "a", ")", ""),
    ("columns", "lenient", "SELECT ", "COLUMNS(", "'a'", ")", ""),
    ("values_call", "mysql", "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE a = ", "VALUES(", "a", ")", ""),
    ("row", "lenient", "SELECT ", "ROW(", "1", ")", ""),
    ("row_pair", "lenient", "SELECT ", "ROW(1, ", "1", ")", ""),
    ("array_brackets", "postgres", "SELECT ", "ARRAY[", "1", "]", ""),
    ("array_subquery", "postgres", "SELECT ", "ARRAY(SELECT ", "1", ")", ""),
    ("list_literal", "duckdb", "SELECT ", "[", "1", "]", ""),
    ("struct_literal", "duckdb", "SELECT ", "{'a': ", "1", "}", ""),
    ("map_literal", "duckdb", "SELECT ", "MAP {1: ", "1", "}", ""),
    ("map_call", "lenient", "SELECT ", "MAP(1, ", "1", ")", ""),
    ("struct_call", "lenient", "SELECT ", "STRUCT(", "1", ")", ""),
    # ARRAY is a reserved function name in bigquery: its nesting call is STRUCT
    ("struct_bigquery", "bigquery", "SELECT ", "STRUCT<a INT64>(", "1", ")", ""),
    ("typed_struct", "lenient", "SELECT ", "STRUCT<a INT64>(", "1", ")", ""),
    ("json_call", "lenient", "SELECT ", "JSON(", "'1'", ")", ""),
    ("json_scalar", "lenient", "SELECT ", "JSON_SCALAR(", "1", ")", ""),
    ("json_serialize", "lenient", "SELECT ", "JSON_SERIALIZE(", "a", ")", ""),
    ("json_array", "lenient", "SELECT ", "JSON_ARRAY(", "1", ")", ""),
    ("json_array_query", "lenient", "SELECT ", "JSON_ARRAY(SELECT ", "1", ")", ""),
    ("json_object_key", "lenient", "SELECT ", "JSON_OBJECT(", "1", ")", ""),
    ("json_object_key_colon", "lenient", "SELECT ", "JSON_OBJECT(", "'a'", " : 1)", ""),
    ("json_object_value", "lenient", "SELECT ", "JSON_OBJECT('a' : ", "1", ")", ""),
    ("json_object_keyword", "lenient", "SELECT ", "JSON_OBJECT(KEY ", "'a'", " VALUE 1)", ""),
    ("json_object_keyword_value", "lenient", "SELECT ", "JSON_OBJECT(KEY 'a' VALUE ", "1", ")", ""),
    ("json_arrayagg", "lenient", "SELECT ", "JSON_ARRAYAGG(", "a", ")", ""),
    ("json_objectagg_key", "lenient", "SELECT ", "JSON_OBJECTAGG(", "'a'", " : 1)", ""),
    ("json_objectagg_value", "lenient", "SELECT ", "JSON_OBJECTAGG('a' : ", "1", ")", ""),
    ("json_value", "lenient", "SELECT ", "JSON_VALUE(", "a", ", '$')", ""),
    ("json_value_default", "lenient", "SELECT ", "JSON_VALUE(a, '$' DEFAULT ", "1", " ON ERROR)", ""),
    ("json_query", "lenient", "SELECT ", "JSON_QUERY(", "a", ", '$')", ""),
    ("json_exists", "lenient", "SELECT ", "JSON_EXISTS(", "a", ", '$')", ""),
    ("json_passing", "lenient", "SELECT ", "JSON_VALUE(a, '$' PASSING ", "1", " AS x)", ""),
    ("is_json", "lenient", "SELECT ", "(", "a", ") IS JSON", ""),
    ("xmlconcat", "lenient", "SELECT ", "XMLCONCAT(", "a", ")", ""),
    ("xmlelement", "lenient", "SELECT ", "XMLELEMENT(NAME x, ", "a", ")", ""),
    ("xmlelement_attributes", "lenient", "SELECT ", "XMLELEMENT(NAME x, XMLATTRIBUTES(", "a", "))", ""),
    ("xmlexists_passing", "lenient", "SELECT ", "XMLEXISTS('x' PASSING ", "a", ")", ""),
    ("xmlexists_path", "lenient", "SELECT ", "XMLEXISTS(", "'x'", " PASSING a)", ""),
    ("xmlforest", "lenient", "SELECT ", "XMLFOREST(", "a", ")", ""),
    ("xmlparse", "lenient", "SELECT ", "XMLPARSE(DOCUMENT ", "a", ")", ""),
    ("xmlpi", "lenient", "SELECT ", "XMLPI(NAME x, ", "a", ")", ""),
    ("xmlroot", "lenient", "SELECT ", "XMLROOT(", "a", ", VERSION '1')", ""),
    ("xmlserialize", "lenient", "SELECT ", "XMLSERIALIZE(CONTENT ", "a", " AS TEXT)", ""),
    # Subqueries and query forms.
    ("scalar_subquery", "lenient", "SELECT ", "(SELECT ", "1", ")", ""),
    ("paren_query", "lenient", "", "(", "SELECT 1", ")", ""),
    ("paren_query_ansi", "ansi", "", "(", "SELECT 1", ")", ""),
    ("union_paren", "lenient", "SELECT 1 UNION ", "(SELECT 1 UNION ", "SELECT 1", ")", ""),
    ("with", "lenient", "", "WITH a AS (", "SELECT 1", ") SELECT 1", ""),
    ("values", "lenient", "", "VALUES (", "1", ")", ""),
    ("values_paren", "lenient", "VALUES ", "(", "1", ")", ""),
    ("where_subquery", "lenient", "SELECT 1 FROM t WHERE ", "a IN (SELECT a FROM t WHERE ", "1", ")", ""),
    ("order_by", "lenient", "SELECT 1 ORDER BY ", "(SELECT 1 ORDER BY ", "1", ")", ""),
    ("limit", "lenient", "SELECT 1 LIMIT ", "(SELECT 1 LIMIT ", "1", ")", ""),
    ("limit_clickhouse", "clickhouse", "SELECT 1 LIMIT ", "(SELECT 1 LIMIT ", "1", ")", ""),
    ("grouping_sets", "lenient", "SELECT 1 FROM t GROUP BY ", "GROUPING SETS (", "a", ")", ""),
    ("rollup", "lenient", "SELECT 1 FROM t GROUP BY ", "ROLLUP (", "a", ")", ""),
    ("cube", "lenient", "SELECT 1 FROM t GROUP BY ", "CUBE (", "a", ")", ""),
    ("window_partition", "lenient", "SELECT ", "sum(a) OVER (PARTITION BY ", "a", ")", ""),
    ("window_frame", "lenient", "SELECT ", "sum(a) OVER (ROWS BETWEEN ", "1", " PRECEDING AND CURRENT ROW)", ""),
    ("qualify", "snowflake", "SELECT 1 FROM t QUALIFY ", "(", "a", ")", ""),
    # FROM factors.
    ("derived", "lenient", "SELECT * FROM ", "(SELECT * FROM ", "t", ")", ""),
    ("nested_join_parens", "lenient", "SELECT * FROM ", "(t JOIN ", "t", " ON 1)", ""),
    ("join_nested", "lenient", "SELECT * FROM ", "t JOIN (", "t JOIN t ON 1", ") ON 1", ""),
    ("join_on", "lenient", "SELECT * FROM t JOIN t ON ", "(", "a", ")", ""),
    ("lateral", "lenient", "SELECT * FROM ", "LATERAL (SELECT * FROM ", "t", ")", ""),
    ("unnest", "lenient", "SELECT * FROM ", "UNNEST(", "a", ")", ""),
    ("table_function_arg", "lenient", "SELECT * FROM ", "f(", "1", ")", ""),
    ("pivot", "lenient", "SELECT * FROM ", "(SELECT * FROM ", "t", ") PIVOT (sum(a) FOR b IN (1))", ""),
    ("json_table", "lenient", "SELECT * FROM JSON_TABLE(a, '$' COLUMNS (",
     "NESTED PATH '$' COLUMNS (", "b INT", ")", "))"),
    ("xmltable", "lenient", "SELECT * FROM XMLTABLE(", "(", "'x'", ")", " PASSING a COLUMNS b INT)"),
    ("xmltable_passing", "lenient", "SELECT * FROM XMLTABLE('x' PASSING ", "(", "a", ")", " COLUMNS b INT)"),
    ("xmltable_row_call", "lenient", "SELECT * FROM XMLTABLE(", "f(", "'x'", ")", " PASSING a COLUMNS b INT)"),
    ("match_recognize", "lenient",
     "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (", "(", "a", ")", ") DEFINE a AS TRUE)"),
    ("match_recognize_alt", "lenient",
     "SELECT * FROM t MATCH_RECOGNIZE (PATTERN (", "a | (", "a", ")", ") DEFINE a AS TRUE)"),
    ("tablesample", "lenient", "SELECT * FROM t TABLESAMPLE BERNOULLI (", "(", "1", ")", ")"),
    # Types.
    ("type_array_angle", "lenient", "SELECT CAST(a AS ", "ARRAY<", "INT", ">", ")"),
    ("type_struct_angle", "lenient", "SELECT CAST(a AS ", "STRUCT<a ", "INT", ">", ")"),
    ("type_struct_paren", "lenient", "SELECT CAST(a AS ", "STRUCT(a ", "INT", ")", ")"),
    ("type_map_paren", "lenient", "SELECT CAST(a AS ", "MAP(INT, ", "INT", ")", ")"),
    ("type_union", "lenient", "SELECT CAST(a AS ", "UNION(a ", "INT", ")", ")"),
    ("type_row", "lenient", "SELECT CAST(a AS ", "ROW(a ", "INT", ")", ")"),
    ("type_nullable", "lenient", "SELECT CAST(a AS ", "Nullable(", "Int32", ")", ")"),
    ("type_nullable_clickhouse", "clickhouse", "SELECT CAST(a AS ", "Nullable(", "Int32", ")", ")"),
    ("type_nested_clickhouse", "clickhouse", "SELECT CAST(a AS ", "Nested(a ", "Int32", ")", ")"),
    ("type_low_cardinality", "lenient", "SELECT CAST(a AS ", "LowCardinality(", "String", ")", ")"),
    ("type_bigquery_array", "lenient", "SELECT CAST(a AS ", "ARRAY<", "INT64", ">", ")"),
    # a bigquery STRUCT type's fields are named
    ("type_bigquery_struct", "bigquery", "SELECT CAST(a AS ", "STRUCT<a ", "INT64", ">", ")"),
    ("type_in_create", "lenient", "CREATE TABLE t (a ", "ARRAY<", "INT", ">", ")"),
    # Statements that contain statements or expressions.
    # ANALYZE keeps the statement form: a bare name after EXPLAIN is a table.
    ("explain", "lenient", "", "EXPLAIN ANALYZE ", "SELECT 1", "", ""),
    ("create_view", "lenient", "CREATE VIEW v AS ", "(", "SELECT 1", ")", ""),
    ("insert_select", "lenient", "INSERT INTO t SELECT ", "(", "SELECT 1", ")", ""),
    ("update_set", "lenient", "UPDATE t SET a = ", "(", "1", ")", ""),
    ("delete_where", "lenient", "DELETE FROM t WHERE ", "(", "a", ")", ""),
    ("create_default", "lenient", "CREATE TABLE t (a INT DEFAULT ", "(", "1", ")", ")"),
    ("create_check", "lenient", "CREATE TABLE t (a INT CHECK ", "(", "a", ")", ")"),
]


def nest(case, n):
    name, dialect, prefix, opening, core, closing, suffix = case
    return prefix + opening * n + core + closing * n + suffix


def labelled_loops(n):
    """n loops nested in a procedure body, each with its own label."""
    return ("CREATE PROCEDURE p() " + "".join("l%d: LOOP " % i for i in range(n)) + "SELECT 1; "
            + "END LOOP; " * (n - 1) + "END LOOP")


def labelled_blocks(n):
    """n BEGIN ... END blocks nested in a procedure body, each labelled."""
    return ("CREATE PROCEDURE p() " + "".join("b%d: BEGIN " % i for i in range(n)) + "SELECT 1; "
            + "END; " * (n - 1) + "END")


# Nestings whose levels differ from one another, by builder: (dialect, build).
GENERATED = {
    "labelled_loops": ("lenient", labelled_loops),
    "labelled_blocks": ("mysql", labelled_blocks),
}

# Chains built by a loop rather than by nesting: (name, dialect, prefix,
# first, link, suffix); `chain(case, n)` builds `prefix + first + link * n +
# suffix`. They parse far beyond the recursion limit, and what parse writes
# reads back (render_document) however long the chain.
CHAINS = [
    ("subscript_string", "postgres", "SELECT ", "a", "['x']", ""),
    ("subscript_index", "postgres", "SELECT ", "a", "[1]", ""),
    ("slice", "duckdb", "SELECT ", "a", "[1:2]", ""),
    ("collate", "postgres", "SELECT ", "a", ' COLLATE "C"', ""),
    ("at_time_zone", "postgres", "SELECT ", "a", " AT TIME ZONE 'UTC'", ""),
    ("semi_structured", "snowflake", "SELECT ", "a", ":b", ""),
    ("field", "postgres", "SELECT ", "(a)", ".f", ""),
    ("cast", "postgres", "SELECT ", "a", "::INT", ""),
    ("is_null", "mysql", "SELECT ", "a", " IS NULL", ""),
    ("notnull", "sqlite", "SELECT ", "a", " NOTNULL", ""),
    ("array_type", "postgres", "SELECT CAST(a AS INT", "", "[]", ")"),
    ("array_type_keyword", "lenient", "SELECT CAST(a AS INT", "", " ARRAY", ")"),
    ("in_bare", "lenient", "SELECT ", "a", " IN a", ""),
    ("mixed", "duckdb", "SELECT ", "a", "[1]::INT.f", ""),
    # (sqlite reads `IS NULL COLLATE x` as IS (NULL COLLATE x), no chain)
    ("mixed_predicates", "sqlite", "SELECT ", "a", " IS NULL NOTNULL COLLATE nocase", ""),
    ("method", "postgres", "SELECT ", "a", ".f()", ""),
    ("method_args", "lenient", "SELECT ", "a", ".f(1, b)", ""),
    ("method_mixed", "duckdb", "SELECT ", "a", ".f()[1]", ""),
]


def chain(case, n):
    name, dialect, prefix, first, link, suffix = case
    return prefix + first + link * n + suffix
