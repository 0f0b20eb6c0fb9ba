/*
 * Throws an InternalFault that holds its own copy of the message.
 */
#include "syntax/fault.h"

namespace korvel {

void internal_fault(std::string_view message) { throw InternalFault{std::string(message)}; }

}  // namespace korvel
