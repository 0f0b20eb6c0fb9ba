# Sales dashboard queries
SELECT `p`.`id`, `p`.`name`, SUM(`oi`.`quantity` * `oi`.`unit_price`) AS `revenue`,
       COUNT(DISTINCT `o`.`customer_id`) AS `buyers`, AVG(`oi`.`discount`) AS `avg_discount`
FROM `products` AS `p`
INNER JOIN `order_items` AS `oi` ON `oi`.`product_id` = `p`.`id`
INNER JOIN `orders` AS `o` ON `o`.`id` = `oi`.`order_id`
WHERE `o`.`created_at` >= DATE_SUB(NOW(), INTERVAL 7 DAY)
  AND `p`.`category` IN ("books", "games", 'music')
  AND `o`.`status` <> 'cancelled'
GROUP BY `p`.`id`, `p`.`name`
HAVING `revenue` > 1000 OR `buyers` >= 10
ORDER BY `revenue` DESC
LIMIT 50;

SET @cutoff := '2024-01-01', @@session.sql_mode = 'STRICT_TRANS_TABLES';
INSERT INTO `daily_totals` (`day`, `total`, `orders`)
SELECT DATE(`created_at`), SUM(`total`), COUNT(*) FROM `orders`
WHERE `created_at` >= @cutoff GROUP BY DATE(`created_at`)
ON DUPLICATE KEY UPDATE `total` = VALUES(`total`), `orders` = VALUES(`orders`);

UPDATE `users` SET `last_login` = NOW(), `login_count` = `login_count` + 1
WHERE `id` = ? AND `active` = 1 /* touched by the login service */;

CREATE TABLE IF NOT EXISTS `events` (
  `id` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  `kind` VARCHAR(32) NOT NULL DEFAULT 'misc',
  `payload` JSON NULL,
  `created_at` DATETIME(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6),
  PRIMARY KEY (`id`),
  KEY `idx_kind_created` (`kind`, `created_at`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci;

SELECT /*!80000 SQL_NO_CACHE */ `kind`, JSON_EXTRACT(`payload`, '$.user.id') AS `uid`,
       `payload`->>'$.source' AS `source`, X'0A1B', _utf8mb4'caf\xc3' , 0x1F, b'1010'
FROM `events` WHERE `kind` REGEXP '^(click|view)$' AND `id` BETWEEN 1000 AND 2000
  AND (`flags` | 8) = 8 AND `score` <=> NULL;
DELETE FROM `events` WHERE `created_at` < NOW() - INTERVAL 90 DAY LIMIT 10000;
