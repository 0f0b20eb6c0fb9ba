// COPY, COPY INTO, EXPORT and IMPORT, and the name/value options COPY-style statements share.
#pragma once
#include <cstdint>
#include <optional>
#include <variant>

#include "syntax/ast/core.h"
#include "syntax/ast/expr.h"
#include "syntax/ast/statement_shared.h"

namespace korvel {

// Keeps these statements as plain data rather than acting on them. Each choice in the grammar is a
// wrapper struct around a std::variant named v; the wrapper has no Meta, while its alternatives
// and the statement structs do. COPY and COPY INTO have separate source and target types but share
// CopyOption with EXPORT. The macros after a type repeat its fields or alternatives in declaration
// order, so both must be edited together.
struct Statement;
// Declared early because the types are mutually recursive: an OptionList value holds CopyOptions,
// and a CopyOption holds a value.
struct CopyOption;

enum class ForceOptionKind : uint8_t { Quote, Null, NotNull };
KORVEL_UNIT_ENUM(ForceOptionKind, Quote, Null, NotNull)

// The value of one COPY option; lists and option lists nest.
struct CopyOptionValue {
  struct Word { Ident word; Meta meta; };
  struct String { Literal value; Meta meta; };
  struct Number { Literal value; Meta meta; };
  struct Star { Meta meta; };
  // Qualified as ::korvel::List because this nested struct hides the template's name throughout
  // CopyOptionValue.
  struct List { ::korvel::List<CopyOptionValue> values; Meta meta; };
  struct Force { ForceOptionKind kind; ::korvel::List<Ident> columns; Meta meta; };
  struct OptionList { ::korvel::List<CopyOption> options; Meta meta; };
  std::variant<Word, String, Number, Star, List, Force, OptionList> v;
};
KORVEL_RECORD(CopyOptionValue::Word, word, meta)
KORVEL_RECORD(CopyOptionValue::String, value, meta)
KORVEL_RECORD(CopyOptionValue::Number, value, meta)
KORVEL_RECORD(CopyOptionValue::Star, meta)
KORVEL_RECORD(CopyOptionValue::List, values, meta)
KORVEL_RECORD(CopyOptionValue::Force, kind, columns, meta)
KORVEL_RECORD(CopyOptionValue::OptionList, options, meta)
KORVEL_VARIANTS(CopyOptionValue, Word, String, Number, Star, List, Force, OptionList)

struct CopyOption {
  Ident name;
  // Empty for an option written as a bare name, such as HEADER. The optional stores the value
  // inline, so CopyOptionValue must be complete before this point.
  std::optional<CopyOptionValue> value;
  Meta meta;
};
KORVEL_RECORD(CopyOption, name, value, meta)

struct CopySource {
  struct Table { ObjectName table; List<Ident> columns; Meta meta; };
  // Boxed because Statement is only declared here and cannot be a by-value member.
  struct Query { Box<Statement> query; Meta meta; };
  std::variant<Table, Query> v;
};
KORVEL_RECORD(CopySource::Table, table, columns, meta)
KORVEL_RECORD(CopySource::Query, query, meta)
KORVEL_VARIANTS(CopySource, Table, Query)

enum class CopyDirection : uint8_t { From, To };
KORVEL_UNIT_ENUM(CopyDirection, From, To)

struct CopyTarget {
  struct File { Literal path; Meta meta; };
  struct Stdin { Meta meta; };
  struct Stdout { Meta meta; };
  struct Program { Literal command; Meta meta; };
  std::variant<File, Stdin, Stdout, Program> v;
};
KORVEL_RECORD(CopyTarget::File, path, meta)
KORVEL_RECORD(CopyTarget::Stdin, meta)
KORVEL_RECORD(CopyTarget::Stdout, meta)
KORVEL_RECORD(CopyTarget::Program, command, meta)
KORVEL_VARIANTS(CopyTarget, File, Stdin, Stdout, Program)

struct CopyStatement {
  bool binary;
  CopySource source;
  // Stored apart from target, so the type also admits pairs such as From with Stdout; whoever
  // builds the node must keep them matched. COPY t FROM STDIN becomes Table, From, Stdin.
  CopyDirection direction;
  CopyTarget target;
  std::optional<Literal> delimiters;
  // Needed beside options because the list alone cannot tell WITH (FORMAT csv) from the bare style
  // of WITH CSV.
  bool parenthesized;
  List<CopyOption> options;
  std::optional<Expr> filter;
  Meta meta;
};
KORVEL_RECORD(CopyStatement, binary, source, direction, target, delimiters, parenthesized, options, filter, meta)

struct CopyIntoTarget {
  struct Table { ObjectName table; List<Ident> columns; Meta meta; };
  struct External { Literal location; Meta meta; };
  struct Stage { Ident reference; Meta meta; };
  std::variant<Table, External, Stage> v;
};
KORVEL_RECORD(CopyIntoTarget::Table, table, columns, meta)
KORVEL_RECORD(CopyIntoTarget::External, location, meta)
KORVEL_RECORD(CopyIntoTarget::Stage, reference, meta)
KORVEL_VARIANTS(CopyIntoTarget, Table, External, Stage)

struct CopyIntoSource {
  // Has no column list, unlike the Table target; picking source columns takes the Query form.
  struct Table { ObjectName table; Meta meta; };
  struct External { Literal location; Meta meta; };
  struct Stage { Ident reference; Meta meta; };
  struct Query { Box<Statement> query; Meta meta; };
  std::variant<Table, External, Stage, Query> v;
};
KORVEL_RECORD(CopyIntoSource::Table, table, meta)
KORVEL_RECORD(CopyIntoSource::External, location, meta)
KORVEL_RECORD(CopyIntoSource::Stage, reference, meta)
KORVEL_RECORD(CopyIntoSource::Query, query, meta)
KORVEL_VARIANTS(CopyIntoSource, Table, External, Stage, Query)

// COPY INTO writes its target before its source.
struct CopyIntoStatement {
  CopyIntoTarget target;
  CopyIntoSource source;
  List<CopyOption> options;
  Meta meta;
};
KORVEL_RECORD(CopyIntoStatement, target, source, options, meta)

struct ExportStatement {
  // EXPORT DATABASE db TO 'dir' fills this, while EXPORT DATABASE 'dir' leaves it empty.
  std::optional<Ident> database;
  Literal path;
  bool parenthesized;
  List<CopyOption> options;
  Meta meta;
};
KORVEL_RECORD(ExportStatement, database, path, parenthesized, options, meta)

struct ImportStatement {
  Literal path;
  Meta meta;
};
KORVEL_RECORD(ImportStatement, path, meta)

}  // namespace korvel
