/*
 * Turns JSON tokens pulled from a PullReader into checked scalars, enumeration indexes and skipped
 * values, and builds the error texts for input that does not fit. Failures travel as the error
 * side of ReadResult; many are built without a position, and the function that next knows where
 * reading stands places them. Enumerations are read in two steps: read_enum_head resolves the name
 * and may leave an object open, and finish_enum_object closes it once the payload has been read.
 * Sequences and maps likewise end in finish_seq or finish_map, which balance the bracket depth on
 * success and on failure.
 */
#include "syntax/json/reader_rules.h"

#include <cstring>

#include "syntax/json/document.h"

namespace korvel {

// ---------------------------------------------------------------------------
// Texts and messages
// ---------------------------------------------------------------------------

std::string TypeText::type_text() const {
  std::string out;
  switch (kind) {
    case Kind::Record: out = "struct "; break;
    case Kind::StructVariant: out = "struct variant "; break;
    case Kind::TupleVariant: out = "tuple variant "; break;
  }
  out += owner;
  // A record is named by its owner alone, as in "struct ParsedData"; a variant of owner E named V
  // gives "tuple variant E::V".
  if (kind != Kind::Record) {
    out += "::";
    out += variant;
  }
  return out;
}

// For a record ParsedData with count 4 this gives "struct ParsedData with 4 elements", the wording
// invalid_length puts after "expected".
std::string TypeText::array_text() const {
  std::string out = type_text();
  out += " with ";
  out += std::to_string(count);
  out += count == 1 ? " element" : " elements";
  return out;
}

// NO_OFFSET marks the error as not yet placed, since the message builders below have no reader to
// ask for a position. A caller holding the reader supplies it later through mark_position.
static ReadError bare(std::string message) { return ReadError{std::move(message), 0, 0, ReadError::NO_OFFSET}; }

ReadError depth_limit_error() { return bare(std::string(json_msg::DEPTH_LIMIT)); }

ReadError missing_field(std::string_view key) {
  return bare("missing field `" + std::string(key) + "`");
}

ReadError duplicate_field(std::string_view key) {
  return bare("duplicate field `" + std::string(key) + "`");
}

ReadError invalid_length(uint32_t present, const TypeText& t) {
  return bare("invalid length " + std::to_string(present) + ", expected " + t.array_text());
}

ReadError empty_name() { return bare("invalid length 0, expected a name of at least one part"); }

ReadError invalid_value(std::string_view found, std::string_view expected) {
  std::string m = "invalid value: ";
  m += found;
  m += ", expected ";
  m += expected;
  return bare(std::move(m));
}

ReadError unit_variant_mismatch(std::string_view kind) {
  return bare("invalid type: unit variant, expected " + std::string(kind));
}

// The wording depends on the count: `a`, then `a` or `b`, then one of `a`, `b`, `c`. An empty list
// would yield a bare "one of ", so unknown_variant handles that case before calling here.
std::string variant_list_text(std::span<const std::string_view> names) {
  std::string out;
  auto quoted = [&out](std::string_view name) {
    out += '`';
    out += name;
    out += '`';
  };
  if (names.size() == 1) {
    quoted(names[0]);
  } else if (names.size() == 2) {
    quoted(names[0]);
    out += " or ";
    quoted(names[1]);
  } else {
    out = "one of ";
    for (size_t i = 0; i < names.size(); ++i) {
      if (i) out += ", ";
      quoted(names[i]);
    }
  }
  return out;
}

ReadError unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  std::string m = "unknown variant `";
  m += name;
  if (names.empty()) {
    m += "`, there are no variants";
  } else {
    m += "`, expected ";
    m += variant_list_text(names);
  }
  return bare(std::move(m));
}

// ---------------------------------------------------------------------------
// Variant names
// ---------------------------------------------------------------------------

int NameIndex::find(std::string_view name) const {
  size_t len = name.size();
  // Must come before the table lookup: len and len + 1 both index length_start, and a longer name
  // would read past the lengths it covers.
  if (len > MAX_LEN) return -1;
  // by_length holds indexes into names grouped by name length, and length_start gives where each
  // group begins. With names Add, Or, Sub the order is 1, 0, 2 and length 3 covers slots 1 to 2,
  // so "Sub" is compared with Add, then Sub, and gives 2. Equal length within a group is what lets
  // memcmp compare len bytes without a size check.
  for (uint16_t k = length_start[len]; k < length_start[len + 1]; ++k) {
    uint8_t i = by_length[k];
    if (std::memcmp(names[i].data(), name.data(), len) == 0) return i;
  }
  return -1;
}

ReadResult<uint32_t> NameIndex::match(std::string_view name) const {
  int i = find(name);
  if (i < 0) return std::unexpected(unknown_variant(name, names));
  return static_cast<uint32_t>(i);
}

// ---------------------------------------------------------------------------
// Scalars
// ---------------------------------------------------------------------------

ReadResult<bool> read_bool(PullReader& j) {
  int c = j.peek_ws();
  if (c == 't' || c == 'f') {
    j.eat();
    // The first letter is already consumed, so just the rest of the word is matched.
    if (auto r = j.parse_ident(c == 't' ? "rue" : "alse"); !r) return std::unexpected(std::move(r.error()));
    return c == 't';
  }
  return std::unexpected(j.invalid_type("a boolean"));
}

namespace {

// A number where an integer is expected: the invalid-type error when the
// value is no number at all.
ReadResult<JsonNumber> read_integer_candidate(PullReader& j, std::string_view expected) {
  int c = j.peek_ws();
  // Tested before parsing so that a string or an object is reported as a wrong type rather than as
  // a malformed number.
  if (c != '-' && !(c >= '0' && c <= '9')) return std::unexpected(j.invalid_type(expected));
  return j.parse_number();
}

// The error for a float where an integer is expected.
ReadError float_for_integer(const PullReader& j, const JsonNumber& n, std::string_view expected) {
  // Placed at once through the reader, unlike the range errors from invalid_value, which leave
  // here without a position.
  return j.error("invalid type: " + found_number_text(n) + ", expected " + std::string(expected));
}

}  // namespace

// With min 0 and max 255, 255 is returned, 256 and -1 are invalid values, and 1.5 is an invalid
// type. The bounds are inclusive.
ReadResult<uint64_t> read_unsigned(PullReader& j, uint64_t min, uint64_t max, std::string_view expected) {
  auto n = read_integer_candidate(j, expected);
  if (!n) return std::unexpected(std::move(n.error()));
  switch (n->kind) {
    case JsonNumber::Kind::Unsigned:
      if (n->u < min || n->u > max) return std::unexpected(invalid_value(found_number_text(*n), expected));
      return n->u;
    case JsonNumber::Kind::Negative:
      return std::unexpected(invalid_value(found_number_text(*n), expected));
    case JsonNumber::Kind::Float: break;
  }
  return std::unexpected(float_for_integer(j, *n, expected));
}

ReadResult<int64_t> read_signed(PullReader& j, int64_t min, int64_t max, std::string_view expected) {
  auto n = read_integer_candidate(j, expected);
  if (!n) return std::unexpected(std::move(n.error()));
  switch (n->kind) {
    case JsonNumber::Kind::Unsigned:
      // Compared as unsigned, because a value of 2^63 or more would turn negative if cast first.
      // Once it is known to be at most max, the cast below keeps the value.
      if (n->u > static_cast<uint64_t>(max)) return std::unexpected(invalid_value(found_number_text(*n), expected));
      return static_cast<int64_t>(n->u);
    case JsonNumber::Kind::Negative:
      if (n->i < min) return std::unexpected(invalid_value(found_number_text(*n), expected));
      return n->i;
    case JsonNumber::Kind::Float: break;
  }
  return std::unexpected(float_for_integer(j, *n, expected));
}

ReadResult<std::string_view> read_string_view(PullReader& j) {
  if (j.peek_ws() != '"') return std::unexpected(j.invalid_type("a string"));
  j.eat();
  return j.parse_string();
}

// False means that no null stands here and the value is still unread, so the caller goes on to
// read it; true means the null has been consumed. A word that starts with n but is not null is an
// error.
ReadResult<bool> read_null(PullReader& j) {
  if (j.peek_ws() != 'n') return false;
  j.eat();
  if (auto r = j.parse_ident("ull"); !r) return std::unexpected(std::move(r.error()));
  return true;
}

ReadResult<void> read_unit_payload(PullReader& j) {
  if (j.peek_ws() == 'n') {
    j.eat();
    return j.parse_ident("ull");
  }
  return std::unexpected(j.invalid_type("unit"));
}

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

ReadResult<EnumHead> read_enum_head(PullReader& j, const NameIndex& names) {
  // Two forms are accepted: "Name", and {"Name": payload}. For the second the result has braced
  // set and the reader stands just after the colon, with the bracket still entered; the caller
  // must read the payload and then call finish_enum_object.
  int c = j.peek_ws();
  if (c < 0) return std::unexpected(j.peek_error(json_msg::EOF_VALUE));
  if (c == '"') {
    j.eat();
    auto s = j.parse_string();
    if (!s) return std::unexpected(std::move(s.error()));
    auto i = names.match(*s);
    if (!i) {
      // The error from match has no position, so it is placed here, right after the name was read.
      j.mark_position(i.error());
      return std::unexpected(std::move(i.error()));
    }
    return EnumHead{false, *i};
  }
  if (c != '{') return std::unexpected(j.peek_error(json_msg::EXPECTED_VALUE));
  if (auto r = j.enter_bracket(); !r) return std::unexpected(std::move(r.error()));
  c = j.peek_ws();
  if (c < 0) return std::unexpected(j.peek_error(json_msg::EOF_OBJECT));
  if (c == '}') return std::unexpected(j.peek_error(json_msg::EXPECTED_VALUE));
  if (c != '"') return std::unexpected(j.peek_error(json_msg::KEY_MUST_BE_STRING));
  auto key = j.parse_key();
  if (!key) return std::unexpected(std::move(key.error()));
  auto i = names.match(*key);
  if (!i) {
    j.mark_position(i.error());
    return std::unexpected(std::move(i.error()));
  }
  if (auto r = j.parse_colon(); !r) return std::unexpected(std::move(r.error()));
  return EnumHead{true, *i};
}

ReadResult<void> finish_enum_object(PullReader& j, ReadResult<void> payload) {
  // Pairs with enter_bracket in read_enum_head, and runs before the payload is looked at so that
  // both outcomes restore the depth.
  j.leave_bracket();
  if (!payload) {
    // An error that already has a position keeps it. Otherwise the closing brace is consumed first
    // if it comes next, which puts the position after the object.
    if (!payload.error().has_position()) {
      if (j.peek_ws() == '}') j.eat();
      j.mark_position(payload.error());
    }
    return payload;
  }
  int c = j.peek_ws();
  if (c == '}') {
    j.eat();
    return {};
  }
  // The object holds exactly one member, so a comma after the payload is refused here too.
  return std::unexpected(j.error(c < 0 ? json_msg::EOF_OBJECT : json_msg::EXPECTED_VALUE));
}

// Accepts "Name" as well as {"Name": null} and gives the same index for both; any payload other
// than null is an error.
ReadResult<uint32_t> read_unit_variant(PullReader& j, DepthBudget b, const NameIndex& names) {
  if (b == 0) return std::unexpected(depth_limit_error());
  auto head = read_enum_head(j, names);
  if (!head) return std::unexpected(std::move(head.error()));
  if (!head->braced) return head->index;
  // The payload is an argument, so it is read before finish_enum_object leaves the bracket and
  // looks for the closing brace.
  if (auto r = finish_enum_object(j, read_unit_payload(j)); !r) return std::unexpected(std::move(r.error()));
  return head->index;
}

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

namespace {

// Leaves and closes the bracket; a failed body keeps its error, placed
// where reading stopped (after the closing bracket when it came next). On
// the way out of a failure every enclosing level passes here, so that step
// builds nothing and counts nothing.
ReadResult<void> finish_bracket(PullReader& j, ReadResult<void> body, bool seq) {
  j.leave_bracket();
  if (!body) {
    if (seq) {
      j.pass_seq_end();
    } else {
      j.pass_map_end();
    }
    j.mark_position(body.error());
    return body;
  }
  // On success the closing bracket is required, so a body that read well can still fail here.
  return seq ? j.end_seq() : j.end_map();
}

}  // namespace

ReadResult<void> finish_seq(PullReader& j, ReadResult<void> body) { return finish_bracket(j, std::move(body), true); }

ReadResult<void> finish_map(PullReader& j, ReadResult<void> body) { return finish_bracket(j, std::move(body), false); }

ReadResult<void> skip_member_value(PullReader& j, DepthBudget b) {
  if (auto r = j.parse_colon(); !r) return r;
  // Tested after the colon, so a missing colon is reported ahead of an exhausted depth budget.
  if (b == 0) return std::unexpected(depth_limit_error());
  // a parse document's resolver, the same in every document, is most of a
  // short one: compared whole rather than scanned
  if (j.skip_exact(resolver_value_json())) return {};
  // Any other value is passed over by scanning it.
  return j.skip_value();
}

}  // namespace korvel
