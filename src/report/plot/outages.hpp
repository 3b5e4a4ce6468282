#pragma once

#include <cstdint>
#include <vector>

namespace plot {

// A run of whole seconds without a GPS record.
struct Outage {
    double start = 0.0;        // hours: the last GPS second before it, or the span's start
    double end = 0.0;          // hours: the first GPS second after it, or the span's end
    std::int64_t missing = 0;  // [1, ...) seconds without a GPS record
};

// Finds the GPS outages over a time span (the draped track's), as the GPS
// records stream past in time order. Each record counts for its nearest whole
// second, as tolvek puts it on its one-second grid; a second of the span that
// no record falls on is missing, so a gap of more than one second between
// records is an outage, and so is a span that GPS starts after or ends before.
class OutageFinder {
  public:
    OutageFinder(double start, double end);  // hours

    // True when the record's second lies in the span.
    bool add(double hours);
    // True when the record's second lies after the span.
    bool past(double hours) const;
    std::vector<Outage> finish();

  private:
    void found(std::int64_t first, std::int64_t last);

    double start_, end_;  // hours
    std::int64_t first_second_, last_second_;
    std::int64_t next_second_;  // the first second not yet covered
    std::vector<Outage> outages_;
};

}  // namespace plot
