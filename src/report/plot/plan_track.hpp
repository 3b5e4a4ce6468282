#pragma once

#include <cstddef>
#include <vector>

namespace plot {

struct TrackPoint {
    double hours = 0.0;   // decimal hours on the INS time scale
    double lat = 0.0;     // latitude, degrees [-90, 90]
    double lon = 0.0;     // longitude, degrees
    bool lifted = false;  // the line is not drawn from the point before to this one
};

// Thins a track as it streams past, so that a plan of millions of records
// stays small: a point is kept when it lies at least a tolerance away from
// the last kept one. The tolerance starts at nothing and doubles whenever
// more than `cap` points are held, which bounds the memory whatever the
// track's length. The first and last point, and the ends of every piece
// between lifts, are always kept.
class TrackThinner {
  public:
    explicit TrackThinner(std::size_t cap) : cap_(cap) {}

    void add(const TrackPoint& p);
    // The kept points, in the order added; the thinner is spent afterwards.
    std::vector<TrackPoint> finish();

    double tolerance() const { return tolerance_; }  // metres

  private:
    bool far_enough(const TrackPoint& from, const TrackPoint& to) const;
    void keep_pending();
    void coarsen();

    std::size_t cap_;
    double tolerance_ = 0.0;   // metres, >= 0
    double east_scale_ = 0.0;  // cosine of the first latitude
    std::vector<TrackPoint> kept_;
    TrackPoint pending_;  // the last point added, kept or not
    bool has_pending_ = false;
};

}  // namespace plot
