#include "dif_file.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "common/fields.hpp"
#include "common/text_source.hpp"

namespace plot {

namespace {

struct Columns {
    std::size_t first;  // zero-based
    std::size_t width;
    std::size_t decimals;
};

constexpr Columns kTime{0, 11, 7};
constexpr std::array<Columns, 3> kComponents = {Columns{11, 12, 3}, Columns{23, 12, 3},
                                                Columns{35, 12, 3}};
constexpr std::size_t kDifColumns = 47;  // the time and the three differences
// Room to tell how long a foreign line is, as long as it is not very long.
constexpr std::size_t kLineRoom = 128;

// Consecutive times, rounded to seven decimals of an hour, differ from one
// second by 0.00072 s at most.
constexpr double kStepTolerance = 0.01;  // s

constexpr const char* kExpected =
    "expected tolvek.dif lines of 47 columns: a time (hours) and the north, east and up "
    "differences (m), one line per second";

double field(std::string_view line, Columns c) {
    double value = 0.0;
    if (tools::column_real(line, c.first, c.width, value)) return value;
    return std::numeric_limits<double>::quiet_NaN();
}

// The field holds a number written with its decimals, as tolvek writes it.
bool written_number(std::string_view line, Columns c) {
    return line[c.first + c.width - c.decimals - 1] == '.' && !std::isnan(field(line, c));
}

bool asterisks(std::string_view line, Columns c) {
    return line.substr(c.first, c.width).find_first_not_of('*') == std::string_view::npos;
}

std::string length_text(std::size_t length) {
    if (length >= kLineRoom)
        return "is longer than " + std::to_string(kLineRoom - 1) + " characters";
    return "is " + std::to_string(length) + " characters long";
}

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": not a difference file: " + what + "; " + kExpected);
}

void add_line(std::string_view line, DifSeries& series) {
    series.hours.push_back(field(line, kTime));
    for (std::size_t k = 0; k < kComponents.size(); ++k)
        series.values[k].push_back(field(line, kComponents[k]));
}

bool one_second_on(double before, double hours) {
    return std::fabs((hours - before) * 3600.0 - 1.0) < kStepTolerance;
}

// What is wrong with a line, or nothing for a line tolvek could have written:
// 47 columns holding a time of seven decimals and three differences of three
// decimals (or asterisks).
std::string line_fault(std::string_view line) {
    if (line.size() != kDifColumns) return length_text(line.size());
    if (!written_number(line, kTime)) return "has no time of 7 decimals in columns 1-11";
    for (const auto& c : kComponents)
        if (!written_number(line, c) && !asterisks(line, c))
            return "has a field that is no difference of 3 decimals in columns 12-47";
    return {};
}

}  // namespace

DifSeries read_dif(const std::string& path) {
    tools::TextSource source("difference file", path);
    char text[kLineRoom];
    DifSeries series;
    std::string_view line;
    for (long number = 1; tools::next_line(source.reader(), text, line); ++number) {
        std::string fault = line_fault(line);
        if (fault.empty()) {
            add_line(line, series);
            const auto n = series.hours.size();
            if (n > 1 && !one_second_on(series.hours[n - 2], series.hours[n - 1]))
                fault = "is not one second after the line before";
        }
        if (!fault.empty()) refuse(path, "line " + std::to_string(number) + " " + fault);
    }
    if (series.hours.empty()) refuse(path, "it holds no line");
    return series;
}

}  // namespace plot
