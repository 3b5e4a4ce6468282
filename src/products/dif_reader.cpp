// The public reader of tolvek.dif: only lines tolvek could have written, one
// second apart.

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "formats/input.hpp"
#include "products/dif_file.hpp"
#include "text/failure.hpp"
#include "text/fixed_form.hpp"
#include "text/free_reader.hpp"
#include "tolvek/dif_file.hpp"
#include "tolvek/messages.hpp"

namespace tolvek {

namespace {

// The fields of a line in the order the series holds them.
constexpr FixedField time_field = dif_line::time;
constexpr std::array<FixedField, 3> difference_fields = {dif_line::north, dif_line::east,
                                                         dif_line::up};
// Room to tell how long a foreign line is, as long as it is not very long.
constexpr std::size_t line_room = 128;

// Consecutive times, rounded to seven decimals of an hour, differ from one
// second by 0.00072 s at most.
constexpr double step_tolerance = 0.01;  // s

constexpr const char* expected_lines =
    "expected tolvek.dif lines of 47 columns: a time (hours) and the north, east and up "
    "differences (m), one line per second";

double field(std::string_view line, const FixedField& c) {
    double value = 0.0;
    if (read_field(line, c, value)) return value;
    return std::numeric_limits<double>::quiet_NaN();
}

// The field holds a number written with its decimals, as tolvek writes it.
bool written_number(std::string_view line, const FixedField& c) {
    const auto point = c.first + static_cast<std::size_t>(c.width - c.decimals - 1);
    return line[point] == '.' && !std::isnan(field(line, c));
}

bool asterisks(std::string_view line, const FixedField& c) {
    return line.substr(c.first, static_cast<std::size_t>(c.width)).find_first_not_of('*') ==
           std::string_view::npos;
}

std::string length_text(std::size_t length) {
    if (length >= line_room)
        return "is longer than " + std::to_string(line_room - 1) + " characters";
    return "is " + std::to_string(length) + " characters long";
}

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    const std::string name = path == "-" ? "standard input" : path;
    throw Error(ErrorKind::bad_value,
                name + ": not a difference file: " + what + "; " + expected_lines);
}

void add_line(std::string_view line, Differences& series) {
    series.time.push_back(field(line, time_field));
    series.north.push_back(field(line, dif_line::north));
    series.east.push_back(field(line, dif_line::east));
    series.up.push_back(field(line, dif_line::up));
}

bool one_second_on(double before, double hours) {
    return std::fabs((hours - before) * 3600.0 - 1.0) < step_tolerance;
}

// What is wrong with a line, or nothing for a line tolvek could have written:
// 47 columns holding a time of seven decimals and three differences of three
// decimals (or asterisks).
std::string line_fault(std::string_view line) {
    if (line.size() != dif_line::width) return length_text(line.size());
    if (!written_number(line, time_field)) return "has no time of 7 decimals in columns 1-11";
    for (const auto& c : difference_fields)
        if (!written_number(line, c) && !asterisks(line, c))
            return "has a field that is no difference of 3 decimals in columns 12-47";
    return {};
}

}  // namespace

Differences read_dif(const std::string& path) {
    formats::Input in = formats::open_reading("difference file", path);
    FreeReader reader(in.block());
    char text[line_room];
    Differences series;
    std::string_view line;
    for (long number = 1; formats::next_line(reader, text, line); ++number) {
        std::string fault = line_fault(line);
        if (fault.empty()) {
            add_line(line, series);
            const auto n = series.time.size();
            if (n > 1 && !one_second_on(series.time[n - 2], series.time[n - 1]))
                fault = "is not one second after the line before";
        }
        if (!fault.empty()) refuse(path, "line " + std::to_string(number) + " " + fault);
    }
    if (series.time.empty()) refuse(path, "it holds no line");
    return series;
}

}  // namespace tolvek
