#pragma once

#include <string_view>

namespace tolvek::formats {

// The sentence of a line of an NMEA log: the line itself, or the sentence of
// an Android GnssLogger line "NMEA,$...*hh,<unix ms>" without the logger's
// prefix and time.
std::string_view unwrapped(std::string_view line);

// The sentence between '$' and '*' of `sentence` when its checksum matches.
bool checked(std::string_view sentence, std::string_view& body);

// The sentence type of an address field without its talker ("RMC" of
// "GPRMC"), or empty.
std::string_view sentence_type(std::string_view address);

}  // namespace tolvek::formats
