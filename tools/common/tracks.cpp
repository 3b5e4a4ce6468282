#include "tracks.hpp"

#include "grid/constants.hpp"
#include "grid/grid.hpp"
#include "text/failure.hpp"

namespace tools {

using tolvek::ReadStatus;
using tolvek::real_var;

namespace {

// True when a record was read, false at the end of the input.
bool complete(tolvek::FreeReader& reader, ReadStatus status) {
    if (status == ReadStatus::bad_value) throw_bad_value(reader);
    return status == ReadStatus::complete;
}

}  // namespace

TrackReader::TrackReader(const std::string& role, const std::string& path)
    : source_(role, path), vars_{real_var(r_.hours),  real_var(r_.lat),       real_var(r_.lon),
                                 real_var(r_.height), real_var(r_.a1),        real_var(r_.a2),
                                 real_var(r_.a3),     real_var(r_.alt_height)} {}

bool TrackReader::next(TrackRecord& record) {
    if (!complete(source_.reader(), source_.reader().read(vars_))) return false;
    record = r_;
    return true;
}

double hours_of_gps_day(double seconds, std::int32_t iday) {
    const double sec = seconds - iday * tolvek::seconds_per_day;
    return sec * tolvek::per_3600;
}

GpsReader::GpsReader(const std::string& path, const tolvek::Params& d, const std::string& role)
    : source_(role, path),
      tshift_hours_(d.tshift),
      numbered_{tolvek::integer_var(number_), real_var(fix_.lat), real_var(fix_.lon),
                real_var(fix_.height), real_var(time_)},
      plain_{real_var(time_), real_var(fix_.lat), real_var(fix_.lon), real_var(fix_.height)},
      layout_(d.gpshead ? std::span<const tolvek::Target>(numbered_)
                        : std::span<const tolvek::Target>(plain_)) {
    if (!d.gpshead) return;
    auto& reader = source_.reader();
    const ReadStatus header = reader.skip_line();
    if (header == ReadStatus::end_of_file)
        throw tolvek::RunFailure{tolvek::exit_file,
                                 reader.name() + " is empty: its header line is missing"};
    complete(reader, header);
}

bool GpsReader::next(GpsFix& fix) {
    if (!complete(source_.reader(), source_.reader().read(layout_))) return false;
    if (first_) {
        iday_ = tolvek::truncated(time_ * tolvek::per_86400);
        first_ = false;
    }
    fix = fix_;
    fix.hours = hours_of_gps_day(time_, iday_) - tshift_hours_;
    return true;
}

}  // namespace tools
