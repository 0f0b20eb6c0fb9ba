// What the tree shows of a boolean made text (boolean_text.h).
#include "syntax/render/boolean_text.h"

#include "syntax/match.h"
#include "syntax/ast/binary_operator.h"

namespace korvel {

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
