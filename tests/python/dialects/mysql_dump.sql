-- MySQL dump 10.13  Distrib 8.0.36, for Linux (x86_64)
--
-- Host: localhost    Database: shop
-- ------------------------------------------------------

/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET NAMES utf8mb4 */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;

--
-- Table structure for table `customer`
--

DROP TABLE IF EXISTS `customer`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!50503 SET character_set_client = utf8mb4 */;
CREATE TABLE `customer` (
  `id` int unsigned NOT NULL AUTO_INCREMENT,
  `email` varchar(255) CHARACTER SET utf8mb4 NOT NULL,
  `name` varchar(100) DEFAULT NULL,
  `balance` decimal(12,2) NOT NULL DEFAULT '0.00',
  `status` enum('active','closed') NOT NULL DEFAULT 'active',
  `created_at` datetime(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6),
  `updated_at` timestamp NULL DEFAULT NULL,
  `name_upper` varchar(100) GENERATED ALWAYS AS (upper(`name`)) VIRTUAL,
  `score` double AS ((`balance` * 2)) STORED,
  PRIMARY KEY (`id`),
  UNIQUE (`email`),
  CONSTRAINT `customer_balance_chk` CHECK ((`balance` >= 0))
) ENGINE=InnoDB AUTO_INCREMENT=1042 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci COMMENT='shop customers';
/*!40101 SET character_set_client = @saved_cs_client */;

DROP TABLE IF EXISTS `order_line`;
CREATE TABLE `order_line` (
  `order_id` bigint NOT NULL,
  `line_no` smallint NOT NULL,
  `customer_id` int unsigned NOT NULL,
  `sku` char(12) NOT NULL,
  `qty` int NOT NULL DEFAULT (1),
  `note` text,
  `payload` json DEFAULT NULL,
  PRIMARY KEY (`order_id`,`line_no`),
  CONSTRAINT `order_line_customer_fk` FOREIGN KEY (`customer_id`) REFERENCES `customer` (`id`) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 ROW_FORMAT=DYNAMIC TABLESPACE innodb_system;

CREATE INDEX `order_line_sku` ON `order_line` (`sku`(6), `qty` DESC);
CREATE UNIQUE INDEX `customer_name_email` ON `customer` (`name`, (lower(`email`)));

DROP TABLE IF EXISTS `customer_copy`;
CREATE TABLE `customer_copy` LIKE `customer`;

--
-- View structure for view `active_customer`
--

/*!50001 DROP VIEW IF EXISTS `active_customer`*/;
CREATE ALGORITHM=UNDEFINED DEFINER=`root`@`localhost` SQL SECURITY DEFINER VIEW `active_customer` AS select `c`.`id` AS `id`,`c`.`email` AS `email` from `customer` `c` where (`c`.`status` = 'active');
CREATE OR REPLACE SQL SECURITY INVOKER VIEW `big_order` (`order_id`, `lines`) AS select `order_id`, count(0) from `order_line` group by `order_id` WITH CASCADED CHECK OPTION;

--
-- Dumping routines for database 'shop'
--

DROP PROCEDURE IF EXISTS `close_customer`;
CREATE DEFINER=`root`@`localhost` PROCEDURE `close_customer`(IN `cid` int, OUT `closed` int)
    MODIFIES SQL DATA
    COMMENT 'closes one customer'
BEGIN
  UPDATE `customer` SET `status` = 'closed' WHERE `id` = cid;
  SET closed = ROW_COUNT();
END;
DROP FUNCTION IF EXISTS `order_total`;
CREATE DEFINER=`root`@`localhost` FUNCTION `order_total`(oid bigint) RETURNS decimal(12,2)
    READS SQL DATA
    DETERMINISTIC
RETURN (SELECT sum(`qty`) FROM `order_line` WHERE `order_id` = oid);

ALTER TABLE `customer` ADD COLUMN `phone` varchar(32) DEFAULT NULL, ALTER COLUMN `status` SET DEFAULT 'closed';
ALTER TABLE `order_line` DROP COLUMN `note`, RENAME COLUMN `sku` TO `item_sku`;
ALTER DATABASE `shop` CHARACTER SET utf8mb4 COLLATE utf8mb4_0900_ai_ci;
DROP INDEX `order_line_sku` ON `order_line` ALGORITHM = INPLACE LOCK NONE;
DROP DATABASE IF EXISTS `shop_archive`;

/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;
