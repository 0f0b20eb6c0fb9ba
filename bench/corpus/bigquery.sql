-- Daily active users by country
SELECT
  DATE(event_timestamp) AS day,
  geo.country AS country,
  COUNT(DISTINCT user_pseudo_id) AS dau,
  APPROX_QUANTILES(engagement_time_msec, 100)[OFFSET(50)] AS median_engagement
FROM `analytics-prod.events_dataset.events_*`
WHERE _TABLE_SUFFIX BETWEEN FORMAT_DATE("%Y%m%d", DATE_SUB(CURRENT_DATE(), INTERVAL 28 DAY))
  AND FORMAT_DATE("%Y%m%d", CURRENT_DATE())
  AND event_name IN ("session_start", "first_visit", 'purchase')
GROUP BY day, country
HAVING dau > 100
ORDER BY day DESC, dau DESC;
SELECT user_id, ARRAY_AGG(STRUCT(item_id, price) ORDER BY ts DESC LIMIT 5) AS last_items
FROM `shop.purchases`, UNNEST(items) AS item WITH OFFSET AS pos
WHERE SAFE_CAST(price AS NUMERIC) > 0 QUALIFY ROW_NUMBER() OVER (PARTITION BY user_id ORDER BY ts) = 1;
MERGE `shop.inventory` T USING `shop.deliveries` S ON T.sku = S.sku
WHEN MATCHED THEN UPDATE SET quantity = T.quantity + S.quantity
WHEN NOT MATCHED THEN INSERT (sku, quantity) VALUES (S.sku, S.quantity);
