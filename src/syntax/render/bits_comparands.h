// An integer or a boolean beside a bit string, which a source of bit strings
// of every bit (duckdb) casts to the bits of its width (CAST(7 AS BIT) = 7 is
// true), for a target that compares bits with bits alone (postgres): its
// width (ComparandCast::Bits; bits_comparand_text.h writes it).
#pragma once

#include "syntax/ast/query_types.h"
#include "syntax/dialect/registry.h"
#include "syntax/vocab/source_text.h"

namespace korvel {

// The bytes of the integer `e` in `dialect`'s engine where the text shows
// them: a literal's by its number under the signs (an INTEGER's within 32
// bits, a BIGINT's past them, in every engine whose literals are 4 bytes
// wide; 16 past 64 bits), a cast's by its type; 0 where not shown.
int integer_bytes(Dialect dialect, const Expr& e, SourceText source);

// The bits of the integer or boolean `operand` the source casts it to beside
// a bit string: 8 of a boolean, the integer's width the text shows (32 of an
// INTEGER literal, 64 of a BIGINT); 0 for another operand, a width past 64
// bits, or another pair of engines.
int bits_comparand_width(Dialect source, Dialect target, const Expr& operand, SourceText source_text);

}  // namespace korvel
