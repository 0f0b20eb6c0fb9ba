"""Decision-support queries in the style of TPC-H and TPC-DS, written in
standard SQL: date and interval literals and arithmetic, CASE, CTEs, windows,
ROLLUP, EXISTS, IN subqueries, SUBSTRING ... FROM ... FOR and EXTRACT.
"""

TPC_H = [
    # pricing summary
    "SELECT l_returnflag, l_linestatus, SUM(l_quantity) AS sum_qty, "
    "SUM(l_extendedprice * (1 - l_discount) * (1 + l_tax)) AS sum_charge, AVG(l_discount) AS avg_disc, "
    "COUNT(*) AS count_order FROM lineitem "
    "WHERE l_shipdate <= DATE '1998-12-01' - INTERVAL '90' DAY (3) "
    "GROUP BY l_returnflag, l_linestatus ORDER BY l_returnflag, l_linestatus",
    # shipping priority
    "SELECT l_orderkey, SUM(l_extendedprice * (1 - l_discount)) AS revenue, o_orderdate, o_shippriority "
    "FROM customer, orders, lineitem WHERE c_mktsegment = 'BUILDING' AND c_custkey = o_custkey "
    "AND l_orderkey = o_orderkey AND o_orderdate < DATE '1995-03-15' AND l_shipdate > DATE '1995-03-15' "
    "GROUP BY l_orderkey, o_orderdate, o_shippriority ORDER BY revenue DESC, o_orderdate "
    "FETCH FIRST 10 ROWS ONLY",
    # order priority checking
    "SELECT o_orderpriority, COUNT(*) AS order_count FROM orders "
    "WHERE o_orderdate >= DATE '1993-07-01' AND o_orderdate < DATE '1993-07-01' + INTERVAL '3' MONTH "
    "AND EXISTS (SELECT * FROM lineitem WHERE l_orderkey = o_orderkey AND l_commitdate < l_receiptdate) "
    "GROUP BY o_orderpriority ORDER BY o_orderpriority",
    # volume shipping
    "SELECT supp_nation, cust_nation, l_year, SUM(volume) AS revenue FROM ("
    "SELECT n1.n_name AS supp_nation, n2.n_name AS cust_nation, EXTRACT(YEAR FROM l_shipdate) AS l_year, "
    "l_extendedprice * (1 - l_discount) AS volume FROM supplier "
    "JOIN lineitem ON s_suppkey = l_suppkey JOIN orders ON o_orderkey = l_orderkey "
    "JOIN nation AS n1 ON s_nationkey = n1.n_nationkey JOIN nation AS n2 ON c_nationkey = n2.n_nationkey "
    "WHERE l_shipdate BETWEEN DATE '1995-01-01' AND DATE '1996-12-31') AS shipping "
    "GROUP BY supp_nation, cust_nation, l_year ORDER BY supp_nation, cust_nation, l_year",
    # national market share
    "SELECT o_year, SUM(CASE WHEN nation = 'BRAZIL' THEN volume ELSE 0 END) / SUM(volume) AS mkt_share "
    "FROM (SELECT extract(year FROM o_orderdate) AS o_year, l_extendedprice * (1 - l_discount) AS volume, "
    "n2.n_name AS nation FROM part, supplier, lineitem, orders, nation n2 "
    "WHERE p_partkey = l_partkey AND p_type = 'ECONOMY ANODIZED STEEL') AS all_nations "
    "GROUP BY o_year ORDER BY o_year",
    # customer distribution
    "SELECT c_count, COUNT(*) AS custdist FROM (SELECT c_custkey, COUNT(o_orderkey) AS c_count "
    "FROM customer LEFT OUTER JOIN orders ON c_custkey = o_custkey AND o_comment NOT LIKE '%special%requests%' "
    "GROUP BY c_custkey) AS c_orders GROUP BY c_count ORDER BY custdist DESC, c_count DESC",
    # top supplier
    "WITH revenue0 (supplier_no, total_revenue) AS (SELECT l_suppkey, SUM(l_extendedprice * (1 - l_discount)) "
    "FROM lineitem WHERE l_shipdate >= DATE '1996-01-01' "
    "AND l_shipdate < DATE '1996-01-01' + INTERVAL '3' MONTH GROUP BY l_suppkey) "
    "SELECT s_suppkey, s_name, total_revenue FROM supplier, revenue0 WHERE s_suppkey = supplier_no "
    "AND total_revenue = (SELECT MAX(total_revenue) FROM revenue0) ORDER BY s_suppkey",
    # potential part promotion
    "SELECT s_name, s_address FROM supplier, nation WHERE s_suppkey IN (SELECT ps_suppkey FROM partsupp "
    "WHERE ps_partkey IN (SELECT p_partkey FROM part WHERE p_name LIKE 'forest%') "
    "AND ps_availqty > (SELECT 0.5 * SUM(l_quantity) FROM lineitem WHERE l_partkey = ps_partkey "
    "AND l_shipdate >= DATE '1994-01-01' AND l_shipdate < DATE '1994-01-01' + INTERVAL '1' YEAR)) "
    "AND s_nationkey = n_nationkey AND n_name = 'CANADA' ORDER BY s_name",
    # global sales opportunity
    "SELECT cntrycode, COUNT(*) AS numcust, SUM(c_acctbal) AS totacctbal FROM ("
    "SELECT SUBSTRING(c_phone FROM 1 FOR 2) AS cntrycode, c_acctbal FROM customer "
    "WHERE SUBSTRING(c_phone FROM 1 FOR 2) IN ('13', '31', '23', '29', '30', '18', '17') "
    "AND c_acctbal > (SELECT AVG(c_acctbal) FROM customer WHERE c_acctbal > 0.00) "
    "AND NOT EXISTS (SELECT * FROM orders WHERE o_custkey = c_custkey)) AS custsale "
    "GROUP BY cntrycode ORDER BY cntrycode",
]

TPC_DS = [
    # rollup over a date window
    "SELECT i_category, i_class, SUM(ss_net_profit) / SUM(ss_ext_sales_price) AS gross_margin, "
    "GROUPING(i_category) + GROUPING(i_class) AS lochierarchy, "
    "RANK() OVER (PARTITION BY GROUPING(i_category) + GROUPING(i_class) "
    "ORDER BY SUM(ss_net_profit) / SUM(ss_ext_sales_price) ASC) AS rank_within_parent "
    "FROM store_sales, date_dim d1, item WHERE d1.d_year = 2001 AND d1.d_date_sk = ss_sold_date_sk "
    "GROUP BY ROLLUP (i_category, i_class) ORDER BY lochierarchy DESC NULLS LAST FETCH FIRST 100 ROWS ONLY",
    # thirty-day sales window
    "SELECT i_item_id, i_item_desc, i_current_price FROM item, inventory, date_dim, catalog_sales "
    "WHERE i_current_price BETWEEN 68 AND 68 + 30 AND inv_item_sk = i_item_sk AND d_date_sk = inv_date_sk "
    "AND d_date BETWEEN CAST('2000-02-01' AS DATE) AND CAST('2000-02-01' AS DATE) + INTERVAL '60' DAY "
    "AND i_manufact_id IN (677, 940, 694, 808) GROUP BY i_item_id, i_item_desc, i_current_price "
    "ORDER BY i_item_id FETCH FIRST 100 ROWS ONLY",
    # moving averages over a CTE
    "WITH v1 AS (SELECT i_category, i_brand, s_store_name, d_year, d_moy, SUM(ss_sales_price) AS sum_sales, "
    "AVG(SUM(ss_sales_price)) OVER (PARTITION BY i_category, i_brand, s_store_name, d_year) AS avg_monthly_sales, "
    "RANK() OVER (PARTITION BY i_category, i_brand ORDER BY d_year, d_moy) AS rn "
    "FROM item, store_sales, date_dim, store WHERE d_date >= TIMESTAMP '1999-01-01 00:00:00' "
    "AND d_date < TIMESTAMP '1999-01-01 00:00:00' + INTERVAL '1-6' YEAR TO MONTH "
    "GROUP BY i_category, i_brand, s_store_name, d_year, d_moy), "
    "v2 AS (SELECT v1.i_category, v1.sum_sales, v1_lag.sum_sales AS psum FROM v1 JOIN v1 v1_lag "
    "ON v1.i_category = v1_lag.i_category AND v1.rn = v1_lag.rn + 1) "
    "SELECT * FROM v2 WHERE CASE WHEN psum > 0 THEN ABS(sum_sales - psum) / psum ELSE NULL END > 0.1 "
    "ORDER BY sum_sales - psum FETCH FIRST 100 ROWS ONLY",
    # ship-date buckets
    "SELECT w_warehouse_name, sm_type, "
    "SUM(CASE WHEN cs_ship_date_sk - cs_sold_date_sk <= 30 THEN 1 ELSE 0 END) AS d30, "
    "SUM(CASE WHEN cs_ship_date_sk - cs_sold_date_sk > 30 AND cs_ship_date_sk - cs_sold_date_sk <= 60 "
    "THEN 1 ELSE 0 END) AS d60 FROM catalog_sales, warehouse, ship_mode, date_dim "
    "WHERE d_month_seq BETWEEN 1200 AND 1200 + 11 AND cs_warehouse_sk = w_warehouse_sk "
    "AND d_date > DATE '2000-01-01' - INTERVAL '7' DAY AND TIME '10:00:00' IS NOT NULL "
    "GROUP BY w_warehouse_name, sm_type ORDER BY w_warehouse_name, sm_type",
    # union of channels with window totals
    "SELECT channel, item, return_ratio, "
    "SUM(return_ratio) OVER (PARTITION BY channel ORDER BY item ROWS BETWEEN UNBOUNDED PRECEDING "
    "AND CURRENT ROW) AS running FROM (SELECT 'web' AS channel, ws_item_sk AS item, "
    "CAST(ws_quantity AS DECIMAL(15, 4)) / CAST(ws_net_paid AS DECIMAL(15, 4)) AS return_ratio FROM web_sales "
    "UNION ALL SELECT 'store', ss_item_sk, CAST(ss_quantity AS DECIMAL(15, 4)) FROM store_sales "
    "EXCEPT SELECT 'catalog', cs_item_sk, 0 FROM catalog_sales) AS x "
    "WHERE EXTRACT(MONTH FROM DATE '2001-11-30') = 11 ORDER BY 1, 2",
]
