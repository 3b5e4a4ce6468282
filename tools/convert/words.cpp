/*
 * Rewrites a library text into the converter's own option spellings. in_own_words runs the text
 * through replace_all once for each entry of the phrase table, in table order. A longer phrase is
 * therefore replaced before a shorter one inside it could match and break it up. Text that holds
 * no listed phrase comes back unchanged.
 */
#include "words.hpp"

#include <string_view>

namespace convert {
namespace {

struct Phrase {
    std::string_view library, convert;
};

// The library's phrases and what a user of tolvek-convert gives for them; a
// longer phrase comes before one it holds.
constexpr Phrase phrases[] = {
    {"the format of the GPS track (from)", "--from"},
    {"the format of the INS track (from)", "--from"},
    {"the format of the track (from)", "--from"},
    {", and for a table its columns (columns)", " (and --columns for a table)"},
    {"; give them with columns", "; give them with --columns"},
    {"(height msl", "(--height msl"},
    {"below min_quality", "below --min-quality"},
    {"above max_sd or none", "above --max-sd or none"},
    {"resample, min_quality and max_sd are for GPS tracks",
     "--resample, --min-quality and --max-sd are for GPS tracks"},
    {"; give it with date YYYY-MM-DD", "; give it with --date YYYY-MM-DD"},
    {" where date makes it ", " where --date makes it "},
    {"; date is used", "; --date is used"},
    {"of the GPS week of date ", "of the GPS week of --date "},
    {"; date YYYY-MM-DD dates them", "; --date YYYY-MM-DD dates them"},
    {"with leap_seconds ", "with --leap-seconds "},
    {", set by day)", ", set by --day)"},
    {"; set with day)", "; set with --day)"},
    {"; read it as an INS track", "; convert it with --to ins"},
    {", so it cannot date another track",
     " for --date-from; give --date or --gps-week and --gps-day"},
};

// Each search restarts just past the inserted replacement, so a replacement that itself contains
// from is never rewritten again. For example, "; date is used" becomes "; --date is used", and the
// next search begins after that inserted text.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string in_own_words(std::string text) {
    // Each phrase is replaced everywhere before the next one is tried, so a later, shorter entry
    // sees the text with the earlier entries already rewritten.
    for (const Phrase& p : phrases) replace_all(text, p.library, p.convert);
    return text;
}

}  // namespace convert
