#include "formats/tally.hpp"

namespace tolvek::formats {

const char* skip_text(Skip s) {
    switch (s) {
        case Skip::unreadable:
            return "unreadable";
        case Skip::bad_checksum:
            return "bad checksum";
        case Skip::no_fix:
            return "no position fix";
        case Skip::no_geoid:
            return "no geoid separation";
        case Skip::out_of_range:
            return "value out of range";
        case Skip::backwards:
            return "time not after the previous record";
        case Skip::no_quality:
            return "no quality value";
        case Skip::low_quality:
            return "quality below --min-quality";
        case Skip::large_sd:
            return "standard deviation above --max-sd or missing";
        case Skip::incomplete:
            return "incomplete record at the end";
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
