-- Local cache maintenance
CREATE TABLE IF NOT EXISTS cache_entries (
    key TEXT PRIMARY KEY,
    value BLOB NOT NULL,
    expires_at INTEGER,
    hits INTEGER DEFAULT 0
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS idx_cache_expires ON cache_entries(expires_at) WHERE expires_at IS NOT NULL;
INSERT INTO cache_entries (key, value, expires_at) VALUES (:key, :value, strftime('%s', 'now') + ?3)
ON CONFLICT(key) DO UPDATE SET value = excluded.value, expires_at = excluded.expires_at, hits = 0;
SELECT key, length(value) AS size, hits, datetime(expires_at, 'unixepoch') AS expires
FROM cache_entries WHERE expires_at > strftime('%s', 'now') AND key GLOB 'user:*'
ORDER BY hits DESC, size ASC LIMIT 20;
UPDATE cache_entries SET hits = hits + 1 WHERE key = @key;
DELETE FROM cache_entries WHERE expires_at <= strftime('%s', 'now') RETURNING key;
SELECT json_extract(meta, '$.tags[0]') AS first_tag, meta -> '$.owner' AS owner, meta ->> '$.size' AS sz
FROM documents d JOIN folders f ON f.id = d.folder_id
WHERE d.title LIKE '%report%' ESCAPE '\' AND d.created_at BETWEEN $start AND $end AND x'00ff' IS NOT NULL;
WITH RECURSIVE tree(id, parent_id, depth) AS (
    SELECT id, parent_id, 0 FROM folders WHERE parent_id IS NULL
    UNION ALL
    SELECT f.id, f.parent_id, t.depth + 1 FROM folders f JOIN tree t ON f.parent_id = t.id
)
SELECT id, depth FROM tree ORDER BY depth, id;
