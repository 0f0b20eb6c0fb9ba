// The type words each target keeps in the canonical style (TargetTypeWords).
// One record per target, filled in facts/rows.cpp; a header of its own, so
// that a new member recompiles only the printers that read the record.
#pragma once
#include <cstdint>

#include "syntax/dialect/registry.h"

namespace korvel {

// The canonical style writes one word for the spellings of a type node
// (INTEGER for INT, TEXT for TINYTEXT, CHARACTER for NCHAR, TIMESTAMP for
// DATETIME). Where a target's engine reads two of them as different types,
// the target keeps the tree's word (a column per such group):
//
//   column      kept                             where the engine tells them apart
//   int_word    INT beside INTEGER               sqlite: a column INTEGER PRIMARY KEY is the
//                                                rowid, one INT PRIMARY KEY is not
//   sized_lobs  TINYTEXT, MEDIUMTEXT, LONGTEXT,  mysql: the word is the limit (a BLOB holds
//               TINYBLOB, MEDIUMBLOB, LONGBLOB   64 KB, a LONGBLOB 4 GB)
//   national    NATIONAL CHARACTER [VARYING]     mysql (utf8mb3), mssql (Unicode), the standard
//               for NCHAR, NATIONAL CHAR, ...    (the national character set)
//   datetime    DATETIME beside TIMESTAMP        mysql: a TIMESTAMP is kept in UTC, from 1970
//                                                to 2038; bigquery: an instant, not a civil
//                                                time; mssql: a row version
//   varbinary   VARBINARY for BINARY VARYING     mysql reads no BINARY VARYING
//
// lenient reads the words of every dialect and keeps each of them but INT,
// which only a sqlite primary key tells from INTEGER.
struct TargetTypeWords {
  bool int_word;
  bool sized_lobs;
  bool national;
  bool datetime;
  bool varbinary;
};

//                             int_word  sized_lobs  national  datetime  varbinary
#define KORVEL_TARGET_TYPE_WORDS(X) \
  X(Ansi,       false,    false,      true,     false,    false) \
  X(Postgres,   false,    false,      false,    false,    false) \
  X(Mysql,      false,    true,       true,     true,     true)  \
  X(Sqlite,     true,     false,      false,    false,    false) \
  X(Duckdb,     false,    false,      false,    false,    false) \
  X(Bigquery,   false,    false,      false,    true,     false) \
  X(Hive,       false,    false,      false,    false,    false) \
  X(Clickhouse, false,    false,      false,    false,    false) \
  X(Databricks, false,    false,      false,    false,    false) \
  X(Mssql,      false,    false,      true,     true,     false) \
  X(Snowflake,  false,    false,      false,    false,    false) \
  X(Redshift,   false,    false,      false,    false,    false) \
  X(Lenient,    false,    true,       true,     true,     true)

const TargetTypeWords& target_type_words(Dialect target);

}  // namespace korvel
