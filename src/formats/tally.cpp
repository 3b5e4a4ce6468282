#include "formats/tally.hpp"

namespace tolvek::formats {

const char* skip_text(Skip s, bool plural) {
    switch (s) {
        case Skip::unreadable:
            return plural ? "unreadable lines" : "unreadable line";
        case Skip::comment:
            return plural ? "comment lines" : "comment line";
        case Skip::bad_checksum:
            return plural ? "sentences with a bad or missing checksum"
                          : "sentence with a bad or missing checksum";
        case Skip::no_fix:
            return plural ? "records without a position fix" : "record without a position fix";
        case Skip::no_geoid:
            return plural ? "GGA sentences without a height: no geoid separation (height msl "
                            "takes their altitudes above mean sea level)"
                          : "GGA sentence without a height: no geoid separation (height msl "
                            "takes its altitude above mean sea level)";
        case Skip::out_of_range:
            return plural ? "records with a value out of range"
                          : "record with a value out of range";
        case Skip::backwards:
            return plural ? "records with a time not after the previous record's"
                          : "record with a time not after the previous record's";
        case Skip::out_of_line:
            return plural ? "records whose times jump ahead of the records around them"
                          : "record whose time jumps ahead of the records around it";
        case Skip::no_quality:
            return plural ? "records without a quality value" : "record without a quality value";
        case Skip::low_quality:
            return plural ? "records of a quality below min_quality"
                          : "record of a quality below min_quality";
        case Skip::large_sd:
            return plural ? "records with a standard deviation above max_sd or none"
                          : "record with a standard deviation above max_sd or none";
        case Skip::incomplete:
            return "incomplete record at the end";
        case Skip::no_time:
            return plural ? "track points without a time" : "track point without a time";
        case Skip::no_height:
            return plural ? "track points without an elevation (ele)"
                          : "track point without an elevation (ele)";
        case Skip::none:
            break;
    }
    return "";
}

long Tally::total_skipped() const {
    long n = 0;
    for (const auto& c : skipped) n += c.count;
    return n;
}

}  // namespace tolvek::formats
