-- Staged load and transformation
COPY INTO raw.events FROM @raw_stage/events/2024/ FILE_FORMAT = (TYPE = 'JSON') ON_ERROR = 'CONTINUE';
LIST @~/uploads/;
SELECT v:user.id::string AS user_id, v:event::string AS event, v:ts::timestamp_ntz AS ts,
       f.value:name::string AS prop
FROM raw.events, LATERAL FLATTEN(input => v:props) f
WHERE v:event IN ('login', 'logout') AND ts > DATEADD(day, -7, CURRENT_TIMESTAMP());
CREATE OR REPLACE TABLE analytics.sessions CLUSTER BY (day) AS
SELECT user_id, DATE_TRUNC('day', ts) AS day, COUNT(*) AS events, MIN(ts) AS first_ts, MAX(ts) AS last_ts
FROM analytics.events GROUP BY 1, 2;
SELECT * FROM stock_prices MATCH_RECOGNIZE (
  PARTITION BY company ORDER BY price_date
  MEASURES MATCH_NUMBER() AS match_number, FIRST(price_date) AS start_date
  ONE ROW PER MATCH PATTERN (row_before_decrease row_with_price_decrease+) DEFINE row_with_price_decrease AS price < LAG(price)
);
PUT file:///tmp/data.csv @%my_table;
