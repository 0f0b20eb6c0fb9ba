-- Analytics over parquet files
CREATE OR REPLACE TABLE trips AS
SELECT * FROM read_parquet('s3://bucket/trips/*.parquet', hive_partitioning = true);
SELECT passenger_count, count(*) AS n, avg(fare_amount) AS avg_fare,
       quantile_cont(trip_distance, 0.5) AS median_dist, #1 AS first_col
FROM trips
WHERE pickup_at >= TIMESTAMP '2023-01-01' AND fare_amount // 1 > 2 AND payment_type == 1
GROUP BY ALL ORDER BY ALL;
PIVOT trips ON payment_type USING sum(total_amount) GROUP BY vendor_id;
SELECT list_transform([1, 2, 3], x -> x * 2) AS doubled, {'a': 1, 'b': 2} AS s, 'abc' ^@ 'a' AS sw,
       struct_extract(s, 'a'), map([1], ['x'])[1] AS m, $1 AS p, ? AS q, 1_000_000 AS big;
SELECT * FROM trips t ASOF JOIN rates r ON t.vendor_id = r.vendor_id AND t.pickup_at >= r.valid_from;
COPY (SELECT * FROM trips WHERE total_amount > 100) TO 'big.csv' (HEADER, DELIMITER ',');
SELECT regexp_extract(name, '([a-z]+)_(\d+)', 2)::INTEGER AS num, name ~~ '%x%' AS has_x FROM files;
