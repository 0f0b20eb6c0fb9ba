// Broken internal invariants. They stop the whole call; only the Python
// boundary catches them and raises the package's internal-fault class.
#pragma once
#include <string>
#include <string_view>

namespace korvel {

struct InternalFault {
  std::string message;
};

[[noreturn]] void internal_fault(std::string_view message);

}  // namespace korvel
