#pragma once

#include <string>

#include "products/time_offset.hpp"

namespace tolvek {

// Why a time offset that was not estimated could not be: too short an
// overlap, too little motion, or differences too scattered, with the
// numbers the estimate saw.
std::string offset_doubt(const TimeOffset& o);

}  // namespace tolvek
