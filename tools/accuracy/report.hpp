#pragma once

#include <string>
#include <vector>

#include "compare.hpp"

namespace accuracy {

// The rules the draped track must pass: far better than the raw INS, better
// than GPS, and smoother than GPS by at least half. Each applies only where the
// track it compares with was scored.
inline constexpr double kMaxDrapedToInsRms = 0.1;
inline constexpr double kMaxDrapedToGpsRms = 1.0;
inline constexpr double kMaxDrapedToGpsJitter = 0.5;

struct Verdict {
    std::vector<std::string> warnings;  // each a complete "WARNING: ..." line
    std::string summary;                // the "OK: ..." line when there are no warnings
    bool ok() const { return warnings.empty(); }
};

std::string format_table(const Scores& scores, const Inputs& inputs);
Verdict judge(const Scores& scores);

}  // namespace accuracy
