// supported_dialects: the catalogue as one compact JSON array.
#include "frontend/api/api.h"
#include "syntax/vocab/json_escape.h"

namespace korvel {

// Writes each catalogue entry, in catalogue order, as an object with its name, aliases, tier and
// evidence, appending straight to one string. Names and texts go through write_json_string, while
// the punctuation and fixed keys are literal.
Outcome supported_dialects_document() {
  std::string out;
  out.reserve(128);
  out.push_back('[');
  bool first = true;
  for (const DialectDescriptor& d : dialect_catalogue()) {
    if (!first) out.push_back(',');
    first = false;
    out.append("{\"name\":");
    write_json_string(out, d.name);
    out.append(",\"aliases\":[");
    for (size_t i = 0; i < d.aliases.size(); ++i) {
      if (i) out.push_back(',');
      write_json_string(out, d.aliases[i]);
    }
    out.append("],\"tier\":");
    write_json_string(out, tier_text(d.tier));
    out.append(",\"evidence\":{\"kind\":");
    write_json_string(out, evidence_kind_text(d.evidence.kind));
    auto keys = evidence_keys(d.evidence.kind);
    for (size_t i = 0; i < keys.size(); ++i) {
      // No first-element test here: "kind" already stands before these pairs. Keys and texts pair
      // by index, so evidence.texts needs an entry for each key of its kind.
      out.push_back(',');
      write_json_string(out, keys[i]);
      out.push_back(':');
      write_json_string(out, d.evidence.texts[i]);
    }
    out.append("}}");
  }
  out.push_back(']');
  return out;
}

}  // namespace korvel
