// The public conversion: the converter's run, its failures as ConvertErrors.

#include <string>

#include "formats/convert.hpp"
#include "formats/exit_codes.hpp"
#include "formats/options.hpp"
#include "formats/reading_check.hpp"
#include "formats/records.hpp"
#include "tolvek/convert.hpp"

namespace tolvek {

namespace {

// gps falls through to the final return, which also maps values outside the enum to gps. Such
// values are refused in convert_track before anything runs.
formats::Target target(ConvertTo to) {
    switch (to) {
        case ConvertTo::gps:
            break;
        case ConvertTo::ins:
            return formats::Target::ins;
        case ConvertTo::csv:
            return formats::Target::csv;
        case ConvertTo::geojson:
            return formats::Target::geojson;
        case ConvertTo::kml:
            return formats::Target::kml;
        case ConvertTo::gpx:
            return formats::Target::gpx;
        case ConvertTo::sbet:
            return formats::Target::sbet;
    }
    return formats::Target::gps;
}

}  // namespace

const char* name_of(Format f) {
    return formats::format_name(f);
}

bool format_named(std::string_view name, Format& f) {
    return formats::parse_format(name, f);
}

bool quality_named(std::string_view name, Quality& q) {
    // The name is copied into a std::string to give parse_quality a null-terminated string.
    return formats::parse_quality(std::string(name).c_str(), q);
}

std::string convert_track(const std::string& input, const std::string& output,
                          const ConvertOptions& options, const std::string& program) {
    formats::Options o;
    // Only the ReadOptions part of o is assigned from options.read; the conversion fields are set
    // below.
    static_cast<ReadOptions&>(o) = options.read;
    o.input = input;
    o.output = output;
    o.to = target(options.to);
    o.program = program;
    try {
        // check_format runs inside the try, so its RunFailure also reaches callers as a
        // ConvertError.
        formats::check_format(o.from);
        if (options.to < ConvertTo::gps || options.to > ConvertTo::sbet)
            throw RunFailure{exit_usage, "to " + std::to_string(static_cast<int>(options.to)) +
                                             " is not an output (gps, ins, csv, geojson, kml, "
                                             "gpx or sbet)"};
        return formats::convert_track(o);
    } catch (RunFailure& f) {
        // The exit code is mapped to an ErrorKind, and the warnings and parameter are moved into
        // the ConvertError.
        throw ConvertError(error_kind(f.code), f.message, std::move(f.warnings),
                           std::move(f.parameter));
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as an io error.
        throw Error(ErrorKind::io, "out of memory");
    }
}

}  // namespace tolvek
