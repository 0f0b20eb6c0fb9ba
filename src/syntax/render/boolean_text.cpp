// What the tree shows of a boolean made text (boolean_text.h).
#include "syntax/render/boolean_text.h"

#include "syntax/match.h"
#include "syntax/render/facts/arithmetic_facts.h"
#include "syntax/ast/binary_operator.h"
#include "syntax/vocab/ascii.h"

namespace korvel {

// `text` is the literal as written, quotes included, so the outer quotes are checked and cut off
// first. A body that still holds a quote, a doubled one too, gives nothing rather than being
// unescaped.
std::optional<bool> string_read_as_boolean(Dialect source, std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  std::string_view body = text.substr(1, text.size() - 2);
  if (body.find('\'') != std::string_view::npos) return std::nullopt;
  // Room for the longest word compared below, with some to spare: a longer body lowers to an empty
  // view, which equals no word. The view `lowered` returns points into this buffer, so a second
  // call would overwrite the first one's result.
  char word[8];
  auto lowered = [&](std::string_view s) {
    if (s.empty() || s.size() > sizeof word) return std::string_view{};
    for (size_t i = 0; i < s.size(); ++i) word[i] = static_cast<char>(s[i] >= 'A' && s[i] <= 'Z' ? s[i] + 32 : s[i]);
    return std::string_view(word, s.size());
  };
  switch (target_arithmetic_facts(source).boolean_strings) {
    case BooleanStrings::Words: {
      // The body is matched whole and untrimmed: 'TRUE' is true, while ' true' and 'tru' give
      // nothing.
      const std::string_view w = lowered(body);
      if (w == "true" || w == "t" || w == "yes" || w == "y" || w == "1") return true;
      if (w == "false" || w == "f" || w == "no" || w == "n" || w == "0") return false;
      return std::nullopt;
    }
    case BooleanStrings::WordPrefixes: {
      while (!body.empty() && ascii_blank(body.front())) body.remove_prefix(1);
      while (!body.empty() && ascii_blank(body.back())) body.remove_suffix(1);
      // Lowered only after the blanks are cut, so that they don't count toward the buffer's size.
      // Empty here means a blank body or one too long to be a word.
      const std::string_view w = lowered(body);
      if (w.empty()) return std::nullopt;
      // a prefix of a word, at least `least` characters long (o alone is on or off)
      auto prefix_of = [&](std::string_view full, size_t least) { return w.size() >= least && full.starts_with(w); };
      // 'tr' begins "true" and is true; 'of' fails "on" and reaches "off" below, so it is false;
      // 'truex' is longer than the word and begins none.
      if (prefix_of("true", 1) || prefix_of("yes", 1) || prefix_of("on", 2) || w == "1") return true;
      if (prefix_of("false", 1) || prefix_of("no", 1) || prefix_of("off", 2) || w == "0") return false;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

// Judged by the top node alone, without types: false means only that the tree doesn't show a
// boolean. A cast to BOOLEAN or a column falls to the last case, so callers that want the cast
// test for it themselves.
bool shows_boolean(const Expr& e) {
  return match(
      e.v,
      [](const Expr::Literal& l) { return std::holds_alternative<LiteralKind::Boolean>(l.literal.kind.v); },
      [](const Expr::BinaryOp& b) {
        return match(
            static_cast<BinaryOperator>(b.op).v, [](const BinaryOperator::Eq&) { return true; }, [](const BinaryOperator::NotEq&) { return true; },
            [](const BinaryOperator::Lt&) { return true; }, [](const BinaryOperator::LtEq&) { return true; },
            [](const BinaryOperator::Gt&) { return true; }, [](const BinaryOperator::GtEq&) { return true; },
            [](const BinaryOperator::IsDistinctFrom&) { return true; },
            [](const BinaryOperator::IsNotDistinctFrom&) { return true; },
            [](const BinaryOperator::And&) { return true; }, [](const BinaryOperator::Or&) { return true; },
            [](const auto&) { return false; });
      },
      [](const Expr::UnaryOp& u) { return u.op == UnaryOperator::Not; },
      [](const Expr::IsNull&) { return true; }, [](const Expr::Like&) { return true; },
      [](const Expr::InList&) { return true; }, [](const Expr::Between&) { return true; },
      [](const Expr::IsTruth&) { return true; }, [](const Expr::InSubquery&) { return true; },
      [](const Expr::Exists&) { return true; }, [](const auto&) { return false; });
}

bool makes_text(const DataType& type) {
  return std::holds_alternative<DataType::Character>(type.v) || std::holds_alternative<DataType::Text>(type.v);
}

}  // namespace korvel
