#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/accuracy/table.hpp"
#include "tolvek/drape.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/report.hpp"

namespace tolvek::report {

// The messages of a run, in order.
struct RunLog {
    std::vector<std::pair<MessageKind, std::string>> lines;
};

// The accuracy table against a reference, as tolvek-accuracy prints it, and
// its verdict.
struct Accuracy {
    std::string table;
    accuracy::Verdict verdict;
};

// What the page of a drape of two files shows.
struct PageInputs {
    const DrapeFiles& files;
    const DrapeOptions& options;
    const ReportPage& page;
    const DrapeReport& report;
    const Differences& differences;  // seconds on the INS scale, smoothed and raw
    const RunLog& log;
    std::optional<Accuracy> accuracy;
};

// The whole page. Its plan view reads the draped track back from tolvek.pos
// and the GPS file again; where that cannot be done (a GPS file on standard
// input) the page says why instead. Throws std::runtime_error or Error.
std::string run_page(const PageInputs& in);

}  // namespace tolvek::report
