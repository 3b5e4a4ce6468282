/*
 * Rewrites the library's messages so that their advice names tolvek's command-line options instead
 * of the library's parameters. A fixed table pairs each library phrase with tolvek's wording.
 * with_flags runs every pair over the whole text in table order and replaces each occurrence, so a
 * phrase can also match text that an earlier pair wrote. Longer phrases that hold a shorter one,
 * such as the GPS "give the format" advice and its bare "(from)" form, come first so the longer
 * one is replaced whole.
 */
#include "run/flags.hpp"

#include <string_view>

namespace tolvek {
namespace {

// One pair of the table: the exact text searched for in a library message and the text put in its
// place; both are literals with static storage.
struct Phrase {
    std::string_view library, tolvek;
};

// The library's advice and what a user of tolvek gives for it.
constexpr Phrase phrases[] = {
    {"Give tolvek one record per second: read the GPS with resample, which puts it on whole "
     "seconds",
     "Give tolvek one record per second: resample to whole seconds with tolvek-convert "
     "--resample, or run tolvek --gps-resample"},
    {"on whole seconds (", "on whole seconds by default ("},
    {"as resample puts it", "as --gps-resample puts it; --no-gps-resample keeps every record"},
    {"names given with ins and gps are", "names given with --ins and --gps are"},
    {"; tshift ", "; --tshift "},
    {"(or tshift auto)", "(or --tshift auto)"},
    {"set gps_reading.utc", "give --gps-utc"},
    {"set ins_reading.utc", "give --ins-utc"},
    {"(tshift 0 drapes", "(--tshift 0 drapes"},
    {"minus tshift", "minus --tshift"},
    {"time scales, tshift and", "time scales, --tshift and"},
    {"m that max_difference allows", "m that --max-difference allows"},
    {"give a smaller margin", "give a smaller --margin"},
    {"tshift auto: ", "--tshift auto: "},
    {"tshift auto reads", "--tshift auto reads"},
    {"give the format of the GPS track (from), and for a table its columns (columns)",
     "give --gps-from (and --gps-columns for a table)"},
    {"give the format of the INS track (from), and for a table its columns (columns)",
     "give --ins-from (and --ins-columns for a table)"},
    {"the format of the GPS track (from)", "--gps-from"},
    {"the format of the INS track (from)", "--ins-from"},
    {"(height msl", "(--height msl"},
    {"below min_quality", "below --min-quality"},
    {"min_quality: ", "--min-quality: "},
    {"max_sd: ", "--max-sd: "},
    {"above max_sd or none", "above --max-sd or none"},
    {"; give it with date YYYY-MM-DD", "; give it with --date YYYY-MM-DD"},
    {" where date makes it ", " where --date makes it "},
    {"; date is used", "; --date is used"},
    {"or leave lever_arm out", "or leave --lever-arm out"},
    {"leap_seconds", "--leap-seconds"},
};

// Replaces every occurrence of `from` in `text`, left to right; `from` must not be empty, or the
// loop stops only if `to` is not empty either.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    // The next search starts just past the text put in, so the replacement is never searched
    // again: "tshift auto: " becomes "--tshift auto: ", which holds "tshift auto: " again and
    // would otherwise grow without end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Takes the message by value and returns it rewritten; a message with none of the phrases comes
// back unchanged.
std::string with_flags(std::string text) {
    // Order matters: each pair sees the text as the pairs before it left it.
    for (const Phrase& p : phrases) replace_all(text, p.library, p.tolvek);
    return text;
}

}  // namespace tolvek
