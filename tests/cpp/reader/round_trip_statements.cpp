// The round-trip test's generator over the types of the statement groups
// besides the query group's.
#include "round_trip.h"

namespace korvel::round_trip {

KORVEL_TYPE_UNITS_OF_STATEMENTS(KORVEL_ROUND_TRIP_DEFINE_ROOT, _)

}  // namespace korvel::round_trip
