/*
 * Reads records for the passes, one per call to next(), from a free-form text file or through a
 * format reader. TextGps and TextIns give the reader targets bound to their own record fields, so
 * each read fills r_ in place; a value that cannot be read becomes a RunFailure with
 * exit_bad_value.
 */
#include "input/track_sources.hpp"

#include "formats/track_output.hpp"
#include "input/track_files.hpp"
#include "text/failure.hpp"

namespace tolvek {

TextGps::TextGps(FreeReader& in, bool numbered)
    : in_(in),
      numbered_(numbered),
      numbered_vars_{integer_var(number_), real_var(r_.lat), real_var(r_.lon), real_var(r_.h),
                     real_var(r_.time)},
      plain_vars_{real_var(r_.time), real_var(r_.lat), real_var(r_.lon), real_var(r_.h)},
      layout_(numbered ? std::span<const Target>(numbered_vars_)
                       : std::span<const Target>(plain_vars_)) {}

void TextGps::start() {
    if (!numbered_) return;
    ReadStatus header = in_.skip_line();
    if (header == ReadStatus::end_of_file)
        throw RunFailure{exit_file, in_.name() + " is empty: its header line is missing"};
    if (header == ReadStatus::bad_value) throw RunFailure{exit_bad_value, in_.bad_message()};
}

bool TextGps::next() {
    ReadStatus s = in_.read(layout_);
    if (s == ReadStatus::bad_value) throw RunFailure{exit_bad_value, in_.bad_message()};
    return s == ReadStatus::complete;
}

TextIns::TextIns(FreeReader& in)
    : in_(in), vars_{real_var(r_.time), real_var(r_.lat), real_var(r_.lon), real_var(r_.h),
                     real_var(r_.a1),   real_var(r_.a2),  real_var(r_.a3),  real_var(r_.alt)} {}

bool TextIns::next() {
    ReadStatus s = in_.read(vars_);
    if (s == ReadStatus::bad_value) throw RunFailure{exit_bad_value, in_.bad_message()};
    return s == ReadStatus::complete;
}

bool FormatIns::next() {
    formats::InsRecord rec;
    double hours;
    try {
        // A reader failure leaves here flattened to one line; false ends the records.
        if (!records_.next(rec, hours)) return false;
    } catch (const RunFailure& f) {
        throw in_one_line(f);
    }
    double v[8];
    formats::as_written(rec, hours, v);
    // as_written fills v in the member order of InsValues.
    r_ = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    seconds_ = records_.seconds(rec, hours);
    line_ = rec.line;
    return true;
}

}  // namespace tolvek
