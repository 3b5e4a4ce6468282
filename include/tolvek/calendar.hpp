#pragma once

#include <string_view>

#include "tolvek/export.hpp"
#include "tolvek/read.hpp"

namespace tolvek {

// The civil date of day `gps_day` counted from the GPS epoch, Sunday
// 1980-01-06 (day 0); negative days lie before it.
TOLVEK_API Date date_of_gps_day(long gps_day);

// A date written yyyy-mm-dd or yyyy/mm/dd; false when the text is none or
// the date does not exist.
TOLVEK_API bool date_named(std::string_view text, Date& d);

}  // namespace tolvek
