// Whether a type written for a dialect that reads free words as a type
// name would take the next word of the text as one more word of its name
// (types.h): the type's text and the next word, scanned by the target's
// identifier bytes, quotes and keywords.
#include <string_view>

#include "syntax/dialect/scan_features.h"
#include "syntax/render/facts/readings.h"
#include "syntax/render/nodes.h"
#include "syntax/render/types.h"

namespace korvel {
namespace {

bool is_ident_byte(const DialectFeatures& f, char c, bool first) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (f.scan->byte_classes[byte] & (first ? BC_IDENT_START : BC_IDENT_CONTINUE)) != 0;
}

// A bare word the type grammar takes as a word of a type name: any word but
// the keywords the target refuses there.
bool is_type_name_word(const DialectFeatures& f, std::string_view word) {
  const KeywordId keyword = lookup_keyword(word);
  return keyword == NO_KEYWORD || !f.reserved_parameter_names.contains(keyword);
}

// The end of the quoted name opening at `i`, or `i` when no quote opens there.
size_t quoted_name_end(const DialectFeatures& f, std::string_view text, size_t i) {
  for (const QuotePair& pair : f.identifier_quotes()) {
    const char close = static_cast<char>(pair.close);
    const char open = pair.open == NO_OPEN_QUOTE ? close : static_cast<char>(pair.open);
    if (text[i] != open) continue;
    for (size_t j = i + 1; j < text.size(); ++j) {
      if (text[j] != close) continue;
      if (j + 1 < text.size() && text[j + 1] == close) {
        ++j;  // a doubled closing quote stands for itself
        continue;
      }
      return j + 1;
    }
    return i;
  }
  return i;
}

// Whether `text`, a type as written, is type-name words only, one blank
// apart: a free-word reading takes all of it and goes on over the next word.
bool is_type_name_word_run(const DialectFeatures& f, std::string_view text) {
  size_t i = 0;
  for (;;) {
    if (i >= text.size()) return false;
    size_t end = quoted_name_end(f, text, i);
    if (end == i) {
      if (!is_ident_byte(f, text[i], true)) return false;
      while (end < text.size() && is_ident_byte(f, text[end], false)) ++end;
      if (!is_type_name_word(f, text.substr(i, end - i))) return false;
    }
    if (end == text.size()) return true;
    if (text[end] != ' ') return false;
    i = end + 1;
  }
}

}  // namespace

bool type_takes_word(const DataType& type, std::string_view next, const RenderContext& ctx) {
  if (!target_readings(ctx.options.dialect).free_type_words) return false;
  // the words and quotes of the dialect that reads the text back (the
  // formatter renders with another dialect's spellings)
  const DialectFeatures& f = features_of(ctx.options.dialect);
  size_t start = next.find_first_not_of(' ');
  if (start == std::string_view::npos || !is_ident_byte(f, next[start], true)) return false;
  size_t end = start + 1;
  while (end < next.size() && is_ident_byte(f, next[end], false)) ++end;
  if (!is_type_name_word(f, next.substr(start, end - start))) return false;
  RenderOut text;
  // a type that fails to print fails again, and is reported, where it is printed
  if (!render_data_type(type, ctx, text)) return false;
  return is_type_name_word_run(f, text.written());
}

}  // namespace korvel
