/*
 * Builds the text of the input warnings from what the GPS and INS passes count, and sends each one
 * through tolvek's warn. Each counter keeps how many records offended and the first line that
 * showed one. Its warn prints nothing while that count is zero, so it can be called after every
 * pass. A place is named by file, unit and line number.
 */
#include "input/input_warnings.hpp"

#include <charconv>
#include <cmath>

#include "text/warnings.hpp"

namespace tolvek {
namespace {

std::string number(double v) {
    char digits[32];
    // to_chars without a format gives the shortest text that reads back as the same double, so 0.1
    // prints as "0.1"; 32 characters hold any double.
    return {digits, std::to_chars(digits, digits + sizeof digits, v).ptr};
}

// "1 record was" or "3 records were", and the like.
std::string counted(std::int64_t n, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular, so 0 reads "0 records were".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string at_line(const std::string& file, const char* unit, long line) {
    return file + ", " + unit + " " + std::to_string(line) + ": ";
}

}  // namespace

void SpreadRecords::note(const RecordLines& lines) {
    // Only the first spread record's line keeps its value count; later ones only add to the count
    // and leave that line's figures alone.
    if (records.count == 0) first_line_values = lines.first_line_vars;
    records.note(lines.first);
}

void SpreadRecords::warn(Console& con, const std::string& file, std::size_t needed) const {
    if (records.count == 0) return;
    // needed is the number of values a record takes: 8 for INS, and the layout's size for GPS. It
    // is set against what the first spread record's line held.
    tolvek::warn(con, at_line(file, "line", records.first_line) + "a record takes " +
                          std::to_string(needed) + " values but this line holds " +
                          std::to_string(first_line_values) +
                          ", so the record was read on into the next line; " +
                          counted(records.count, "record was", "records were") +
                          " read over more than one line");
}

void InsChecks::note(const RecordLines& lines, double time_hours) {
    spread.check(lines);
    // A repeated time counts as well as an earlier one, so each record must be strictly later than
    // last_time_ to pass.
    if (time_hours <= last_time_) not_later.note(lines.first);
}

void InsChecks::warn(Console& con, const std::string& file, const char* unit) const {
    spread.warn(con, file, 8);  // an INS record takes eight values
    if (not_later.count == 0) return;
    tolvek::warn(con, at_line(file, unit, not_later.first_line) +
                          "the time is not later than the record before; " +
                          counted(not_later.count, "record goes back in time or repeats a time",
                                  "records go back in time or repeat a time"));
}

void SharedSeconds::warn(Console& con, const std::string& file, const char* unit) const {
    if (seconds.count == 0) return;
    tolvek::warn(con,
                 at_line(file, unit, seconds.first_line) +
                     "this record falls on the same grid second as an earlier one; " +
                     counted(seconds.count, "grid second has", "grid seconds have") +
                     " more than one GPS record and only the last record of each is used. Give "
                     "tolvek one record per second: read the GPS with resample, which puts it on "
                     "whole seconds");
}

void JumpsAhead::warn(Console& con, const std::string& file, const char* unit) const {
    if (records.count == 0) return;
    // One record reads "it" and "at"; more read "them" and "the first at". Either way, only the
    // first jump's line and time are named.
    const bool one = records.count == 1;
    tolvek::warn(
        con, file + ": " +
                 counted(records.count, "record whose time jumps", "records whose times jump") +
                 " ahead of the records around " + (one ? "it" : "them") + " passed over, " +
                 (one ? "at " : "the first at ") + unit + " " + std::to_string(records.first_line) +
                 " (t = " + number(first_time) + " s)");
}

void warn_jump_ends_pass(Console& con, const std::string& file, const char* unit, long line,
                         double time) {
    warn(con, file +
                  ": a record whose time jumps ahead of the records after it ends the GPS "
                  "pass, at " +
                  unit + " " + std::to_string(line) + " (t = " + number(time) +
                  " s); the dialogue reads GPS up to the first record after the window, so the "
                  "records after it are not used");
}

void warn_gps_ends_early(Console& con, const std::string& file, const char* unit, long line,
                         double time, double seconds) {
    // The gap is rounded to whole seconds for the text, so 90.4 s reads as 90 in both places.
    const std::string s = std::to_string(std::lround(seconds));
    warn(con, file + ": the last GPS record used, at " + unit + " " + std::to_string(line) +
                  " (t = " + number(time) + " s), lies " + s +
                  " s before the window's end; the last " + s +
                  " s of the window have no GPS and hold the last INS-GPS difference");
}

void warn_window(Console& con, const Params& p, std::int64_t buffered, const InsChecks& ins,
                 const std::string& file) {
    // A swapped window is reported instead of the empty-window warning, since it can hold no
    // record in any case.
    if (p.t1 < p.t0) {
        warn(con, "the window ends (t1 = " + number(p.t1) + " h) before it starts (t0 = " +
                      number(p.t0) + " h); were its start and end swapped?");
    } else if (buffered == 0) {
        // The INS file's own first and last times are shown, so the window can be set against the
        // span the records cover.
        warn(con, "the window " + number(p.t0) + " h to " + number(p.t1) +
                      " h holds no INS record (the records of " + file + " run from " +
                      number(ins.first_time()) + " h to " + number(ins.last_time()) +
                      " h); tolvek.pos is empty");
    }
}

}  // namespace tolvek
