// The binary trajectory: records of 17 little-endian doubles: GPS seconds of
// the week; latitude and longitude (rad); height (m); three velocities (m/s);
// roll, pitch, platform heading and wander angle (rad); three accelerations
// (m/s^2); three angular rates (rad/s).

#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "formats/readers.hpp"
#include "formats/sbet_layout.hpp"
#include "formats/undated_utc.hpp"

namespace tolvek::formats {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the binary trajectory is read by copying its bytes as they lie");

constexpr std::size_t record_size = sbet_record_size;
static_assert(record_size == sbet::values * sizeof(double));
using sbet::degrees_per_radian;

class SbetReader final : public InsReader {
  public:
    SbetReader(Input& in, ReadContext& cx)
        : records_(in, record_size), name_(in.name()), cx_(cx), utc_(cx.options, cx.leap, 1.0) {}

    bool next(InsRecord& rec) override {
        const char* bytes = records_.next();
        if (bytes == nullptr) {
            if (records_.tail_bytes() != 0 && !tail_counted_) {
                tail_counted_ = true;
                ++cx_.tally.read;
                cx_.tally.skip(Skip::incomplete, records_.record_number() + 1);
                cx_.warnings.push_back(cut_short());
            }
            return false;
        }
        ++cx_.tally.read;
        double v[sbet::values];
        std::memcpy(v, bytes, record_size);
        rec.line = records_.record_number();
        rec.time = utc_(unwrap_(v[sbet::time]));
        rec.lat = v[sbet::lat] * degrees_per_radian;
        rec.lon = v[sbet::lon] * degrees_per_radian;
        rec.h = v[sbet::height];
        rec.a[0] = v[sbet::roll] * degrees_per_radian;
        rec.a[1] = v[sbet::pitch] * degrees_per_radian;
        // True heading is the platform heading less the wander angle, in [0, 360).
        double heading_deg = (v[sbet::heading] - v[sbet::wander]) * degrees_per_radian;
        heading_deg = std::fmod(heading_deg, 360.0);
        rec.a[2] = heading_deg < 0.0 ? heading_deg + 360.0 : heading_deg;
        rec.alt = v[sbet::height];
        return true;
    }
    std::string what() const override { return "binary trajectory (17 doubles per record)"; }

  private:
    // The file ends inside a record (as a recording that stopped leaves it).
    std::string cut_short() const {
        const auto whole = static_cast<std::size_t>(records_.record_number());
        const std::size_t size = whole * record_size + records_.tail_bytes();
        return name_ + " is cut short: its " + std::to_string(size) + " bytes hold " +
               std::to_string(whole) + (whole == 1 ? " whole record" : " whole records") + " of " +
               std::to_string(record_size) + " bytes, then " +
               std::to_string(records_.tail_bytes()) + " bytes of a cut one; " +
               std::to_string(whole) + (whole == 1 ? " record read" : " records read");
    }

    RecordSource records_;
    std::string name_;
    ReadContext& cx_;
    Unwrap unwrap_;
    UndatedUtc utc_;
    bool tail_counted_ = false;
};

}  // namespace

std::unique_ptr<InsReader> sbet_reader(Input& in, ReadContext& cx) {
    return std::make_unique<SbetReader>(in, cx);
}

}  // namespace tolvek::formats
