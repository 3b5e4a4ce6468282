/*
 * Picks how a track file is read and reads a track in a foreign format into memory. track_format
 * chooses the format, read_as_text decides whether the passes read the file as text themselves,
 * and conversion builds the options a format reader gets. gps_in_memory and ins_in_memory run that
 * reader, send its warnings and its summary to the console, and rethrow any failure flattened by
 * in_one_line.
 */
#include "input/track_files.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "formats/detect.hpp"
#include "input/track_sources.hpp"
#include "text/io_block.hpp"

namespace tolvek {

formats::Options conversion(const formats::Input& in, const ReadOptions& o, Format f,
                            formats::Target to) {
    formats::Options c;
    // Copies only the ReadOptions part of `o` into `c`; this has to come first, since the fields
    // set below override what it copied.
    static_cast<ReadOptions&>(c) = o;
    c.input = in.name();
    c.to = to;
    c.from = f;
    c.program.clear();  // the summary of a failure is part of tolvek's message
    return c;
}

RunFailure in_one_line(RunFailure f) {
    std::string joined;
    std::string_view rest = f.message;
    for (;;) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(' ')));
        if (!line.empty()) joined.append(joined.empty() ? "" : "; ").append(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    f.message = std::move(joined);
    return f;
}

Format track_format(formats::Input& in, const ReadOptions& o, formats::Target to) {
    if (o.from != Format::detect) return o.from;
    const std::string_view head = in.head();
    if (formats::draped_head(head)) return Format::draped;
    // A first line of numbers only is taken as tolvek's own layout, plain for GPS and ins_plain
    // for INS, before any content detection.
    if (formats::numbers_first(head))
        return to == formats::Target::gps ? Format::plain : Format::ins_plain;
    return formats::detect(head, to, o.columns, in.name(), in.head_is_whole());
}

bool read_as_text(Format f, const ReadOptions& o, formats::Target to) {
    // Times in UTC are put on GPS time by the format readers.
    if (o.utc) return false;
    if (to == formats::Target::ins) return f == Format::ins_plain;
    // height msl and the fix filters go to the reader, which refuses them for
    // these layouts: they have no such values to filter by.
    return (f == Format::plain || f == Format::numbered) && !o.resample &&
           o.height == NmeaHeight::ellipsoid && !o.min_quality && !o.max_sd;
}

void append(InsTrack& t, const InsValues& r, double seconds) {
    t.time.push_back(seconds);
    t.lat.push_back(r.lat);
    t.lon.push_back(r.lon);
    t.height.push_back(r.h);
    t.a1.push_back(r.a1);
    t.a2.push_back(r.a2);
    t.a3.push_back(r.a3);
    t.alt.push_back(r.alt);
}

void make_room(InsTrack& t, std::size_t n) {
    for (auto* column : {&t.time, &t.lat, &t.lon, &t.height, &t.a1, &t.a2, &t.a3, &t.alt})
        make_room(*column, n);
}

GpsTrack gps_in_memory(formats::Input& in, const formats::Options& c, Console& con) {
    try {
        std::string said;
        std::vector<std::string> warnings;
        GpsTrack track = formats::gps_track(c, in, c.from, said, warnings);
        for (const auto& w : warnings) con.warning(w);
        // The reader's line on how it read the file follows its warnings.
        con.error(said);
        return track;
    } catch (const RunFailure& f) {
        for (const auto& w : f.warnings) con.warning(w);
        // Warnings carried by the failure are still shown before it is rethrown in one line.
        throw in_one_line(f);
    }
}

InsTrack ins_in_memory(formats::Input& in, const formats::Options& c, Console& con) {
    formats::InsStream records(c, in, c.from);
    FormatIns source(records, in.name());
    InsTrack t;
    // Room for the number of records the reader expects is made in all eight columns.
    make_room(t, formats::expected_records(in, c.from));
    while (source.next()) append(t, source.values(), source.seconds());
    // Times counted from a day the caller gave are no longer seconds of the week.
    t.week = c.day ? -1 : records.reading().facts.week;
    for (const auto& w : records.reading().cx.warnings) con.warning(w);
    con.error(formats::read_as(records.reading()));
    return t;
}

}  // namespace tolvek
