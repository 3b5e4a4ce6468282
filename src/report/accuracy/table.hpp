#pragma once

#include <string>
#include <vector>

#include "report/accuracy/compare.hpp"

namespace accuracy {

// The draped track must be better than both inputs on their own records:
// its horizontal RMS below GPS's and below the raw INS's, and smoother than
// GPS, its record-to-record change below half of GPS's. Each rule applies only
// where the input it compares with was given and scored.
inline constexpr double kMaxDrapedToGpsSteps = 0.5;

struct Verdict {
    std::vector<std::string> warnings;  // each a complete "WARNING: ..." line
    std::string summary;  // without warnings: the "OK: ..." line, or the line with no verdict
    bool judged = false;  // a rule against an input was applied
    bool ok() const { return warnings.empty(); }
};

std::string format_table(const Scores& scores, const Inputs& inputs);
Verdict judge(const Scores& scores);

}  // namespace accuracy
