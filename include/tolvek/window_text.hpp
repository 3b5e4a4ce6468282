#pragma once

#include <string_view>

#include "tolvek/drape.hpp"
#include "tolvek/export.hpp"

namespace tolvek {

// A time as people type it, in seconds: decimal hours or hh:mm[:ss.s], a
// time of the day (10:30 and 10.5 are 37800 s); or seconds of the GPS week
// (`of_week` set): a number with an "s" (138010s), or a bare number above the
// 168 hours of a week. False when the text is none of these.
TOLVEK_API bool parse_time(std::string_view text, double& seconds, bool& of_week);

// A window as people type it, in seconds of the day: both bounds as
// parse_time() reads them, both times of the day or both seconds of the
// week, which then lose the whole days of the start. Throws Error
// (ErrorKind::usage) that names the text it cannot read.
TOLVEK_API Window parse_window(std::string_view start, std::string_view end);

// The decimal hours a window in seconds of the day stands for, as drape
// takes them: those typed, where the seconds came from decimal hours.
TOLVEK_API HourWindow hours_of(const Window& window);

}  // namespace tolvek
