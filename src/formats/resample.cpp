#include "formats/resample.hpp"

#include <algorithm>

namespace tolvek::formats {

// Weights by time; the quality and standard deviation are the worse of the two.
GpsFix Resampler::between(const GpsFix& a, const GpsFix& b, double t) {
    const double w = (t - a.time) / (b.time - a.time);
    GpsFix f = b;
    f.time = t;
    f.lat = a.lat + w * (b.lat - a.lat);
    f.lon = a.lon + w * (b.lon - a.lon);
    f.h = a.h + w * (b.h - a.h);
    f.quality = quality_rank(a.quality) > quality_rank(b.quality) ? a.quality : b.quality;
    f.sd = a.sd < 0 || b.sd < 0 ? -1 : std::max(a.sd, b.sd);
    return f;
}

}  // namespace tolvek::formats
