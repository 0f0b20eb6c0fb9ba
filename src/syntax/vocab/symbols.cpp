/*
 * Turns a symbol into text through one lookup: strict callers get a fault for a symbol without
 * text, lenient ones a fixed placeholder.
 */
#include "syntax/vocab/symbols.h"

namespace korvel {

std::string_view SymbolResolver::resolve(Symbol s) const {
  if (auto text = lookup(s)) return *text;
  internal_fault("unknown symbol " + std::to_string(s));
}

std::string_view resolve_symbol_text(const SymbolResolver& resolver, bool lenient, Symbol s) {
  if (lenient) {
    auto text = resolver.lookup(s);
    return text ? *text : std::string_view("<unresolved>");
  }
  return resolver.resolve(s);
}

}  // namespace korvel
