-- Orders report with window functions and JSON access
WITH recent AS (
    SELECT o.id, o.customer_id, o.created_at, o.total::numeric(12, 2) AS total,
           o.payload->>'channel' AS channel, o.payload #>> '{shipping,country}' AS country
    FROM public.orders AS o
    WHERE o.created_at >= now() - interval '30 days'
      AND o.status IN ('paid', 'shipped', 'delivered')
      AND o.tags @> ARRAY['priority']::text[]
), ranked AS (
    SELECT r.*, row_number() OVER (PARTITION BY r.customer_id ORDER BY r.created_at DESC) AS rn,
           sum(r.total) OVER (PARTITION BY r.customer_id) AS customer_total
    FROM recent r
)
SELECT c.id, c.name, c.email, ranked.channel, ranked.country, ranked.customer_total,
       coalesce(nullif(trim(c.phone), ''), 'n/a') AS phone,
       CASE WHEN ranked.customer_total > 1000 THEN 'gold'
            WHEN ranked.customer_total > 250 THEN 'silver'
            ELSE 'bronze' END AS tier
FROM customers c
JOIN ranked ON ranked.customer_id = c.id AND ranked.rn = 1
LEFT JOIN LATERAL (
    SELECT count(*) AS open_tickets FROM support.tickets t
    WHERE t.customer_id = c.id AND t.closed_at IS NULL
) tk ON true
WHERE c.deleted_at IS NULL AND c.email ILIKE '%@example.com'
ORDER BY ranked.customer_total DESC NULLS LAST
LIMIT 100 OFFSET $1;

INSERT INTO audit.events (kind, actor, details, created_at)
VALUES ('export', current_user, jsonb_build_object('rows', 100, 'note', E'weekly\nexport'), now())
ON CONFLICT (kind, actor) DO UPDATE SET details = EXCLUDED.details, created_at = EXCLUDED.created_at
RETURNING id;

CREATE OR REPLACE FUNCTION util.slugify(input text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT lower(regexp_replace(trim(input), '[^a-zA-Z0-9]+', '-', 'g'))
$$;

UPDATE inventory SET quantity = quantity - 1, updated_at = now()
WHERE sku = 'A-100' AND quantity > 0 AND warehouse_id = ANY($2::int[]);

DELETE FROM sessions WHERE last_seen < now() - interval '7 days' AND NOT (flags & 4 = 4);

CREATE TABLE IF NOT EXISTS metrics.daily (
    day date NOT NULL,
    metric varchar(64) NOT NULL,
    value double precision DEFAULT 0.0,
    dims jsonb,
    PRIMARY KEY (day, metric)
);
SELECT date_trunc('hour', ts) AS h, avg(value) FILTER (WHERE value > 0) AS avg_pos,
       percentile_cont(0.95) WITHIN GROUP (ORDER BY value) AS p95
FROM metrics.raw WHERE ts BETWEEN '2024-01-01' AND '2024-02-01' GROUP BY 1 ORDER BY 1;
