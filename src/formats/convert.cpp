/*
 * Converts one input track into another layout. The input's format is either given or detected,
 * and a GPS or INS reader is opened for it. Records pass through time ordering, checks and filters
 * into an output, and the run returns a summary text. GPS records are pushed through read_fixes,
 * read_usable_fixes and fixes_in_line into an emit callback, while INS records are pulled one at a
 * time from InsStream::next. A Reading holds the tally, read context and summary facts each path
 * shares, and a failure is thrown as RunFailure carrying the warnings gathered before it.
 */
#include "formats/convert.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "formats/detect.hpp"
#include "formats/exit_codes.hpp"
#include "formats/readers.hpp"
#include "formats/resample.hpp"
#include "formats/sbet_export.hpp"
#include "formats/summary.hpp"
#include "formats/time_order.hpp"
#include "formats/track_export.hpp"
#include "formats/track_output.hpp"
#include "formats/undated_utc.hpp"
#include "grid/constants.hpp"

namespace tolvek::formats {

namespace {

// A leap-second count given in the options is used as fixed; otherwise the count comes from
// LeapSeconds::load().
LeapSeconds leap_seconds(const Options& o) {
    return o.leap_seconds ? LeapSeconds::fixed(*o.leap_seconds) : LeapSeconds::load();
}

// Format::table appears here and in open_ins, so a table is read as GPS or INS by whichever caller
// opens it. plain and numbered share plain_reader and differ only by its last flag. Any other
// format ends the run with exit_contradiction.
std::unique_ptr<GpsReader> open_gps(Format f, Input& in, ReadContext& cx) {
    switch (f) {
        case Format::solution:
            return solution_reader(in, cx);
        case Format::nmea:
            return nmea_reader(in, cx);
        case Format::plain:
            return plain_reader(in, cx, false);
        case Format::numbered:
            return plain_reader(in, cx, true);
        case Format::table:
            return gps_table_reader(in, cx);
        case Format::gpx:
            return gpx_reader(in, cx);
        default:
            break;
    }
    throw RunFailure{exit_contradiction, in.name() + " holds an INS trajectory (" + format_name(f) +
                                             "); read it as an INS track"};
}

// Any format without an INS reader, such as nmea or gpx, ends the run with exit_contradiction and
// names the format it was taken as.
std::unique_ptr<InsReader> open_ins(Format f, Input& in, ReadContext& cx) {
    switch (f) {
        case Format::table:
            return ins_table_reader(in, cx);
        case Format::ins_plain:
            return ins_plain_reader(in, cx);
        case Format::sbet:
            return sbet_reader(in, cx);
        case Format::draped:
            return draped_reader(in, cx);
        default:
            break;
    }
    throw RunFailure{exit_contradiction,
                     in.name() + " holds GPS positions (" + format_name(f) + "), not INS records"};
}

// The checks every fix passes before its time is looked at: a position and
// a writable range.
Skip check_position(const GpsFix& fix) {
    // An invalid quality is tested first, so a record that is both invalid and out of range counts
    // as no_fix, not out_of_range.
    if (fix.quality == Quality::invalid) return Skip::no_fix;
    if (!writable(fix)) return Skip::out_of_range;
    return Skip::none;
}

// The filters a fix in time order passes before it is used.
Skip check_filters(const Options& o, const GpsFix& fix) {
    // With min_quality set, quality none is counted apart as no_quality rather than ranked. A
    // larger rank than the minimum's is rejected, so a smaller rank is the better quality.
    if (o.min_quality && fix.quality == Quality::none) return Skip::no_quality;
    if (o.min_quality && quality_rank(fix.quality) > quality_rank(*o.min_quality))
        return Skip::low_quality;
    // The negated test also rejects a negative or NaN sd, since NaN fails both comparisons.
    if (o.max_sd && !(fix.sd >= 0 && fix.sd <= *o.max_sd)) return Skip::large_sd;
    return Skip::none;
}

void nothing_usable(const Input& in, const Tally& tally, const SummaryFacts& facts) {
    throw RunFailure{exit_nothing, in.name() + ": no usable record\n" + summary(tally, facts)};
}

// The options are checked against the file once its header has been read.
void check_options(const Options& o, const GpsReader& reader, const Input& in) {
    // These checks run only after the first record is read (see fixes_in_line), so an input that
    // yields no record is never refused here.
    if (o.min_quality && !reader.has_quality())
        throw RunFailure{exit_contradiction,
                         "min_quality: " + in.name() + " gives no quality",
                         {},
                         "min_quality"};
    if (o.max_sd && !reader.has_sd())
        throw RunFailure{exit_contradiction,
                         "max_sd: " + in.name() + " gives no standard deviations",
                         {},
                         "max_sd"};
}

void check_height(const Options& o, const Input& in, Format f, ReadContext& cx) {
    if (o.height != NmeaHeight::msl) return;
    if (f != Format::nmea)
        throw RunFailure{exit_contradiction,
                         "height msl: " + in.name() + " is read as " + format_name(f) +
                             ", not NMEA; its heights are taken as given",
                         {},
                         "height"};
    cx.warnings.push_back(in.name() +
                          ": heights are the GGA altitudes above mean sea level, not above "
                          "the ellipsoid (height msl)");
}

// The fixes of `reader` in time order, each handed to `take`.
template <class Take>
void fixes_in_line(const Options& o, const Input& in, GpsReader& reader, TimeOrder<GpsFix>& order,
                   Tally& tally, Take&& take) {
    // Position checks run before ordering, so rejected records never enter TimeOrder. push() may
    // hold a record back and hands one out through in_line only when it returns true; finish()
    // releases the one still held at the end.
    GpsFix fix, in_line;
    bool checked = false;
    while (reader.next(fix)) {
        if (!checked) check_options(o, reader, in);
        checked = true;
        if (const Skip why = check_position(fix); why != Skip::none) {
            tally.skip(why, fix.line);
            continue;
        }
        if (order.push(fix, in_line)) take(in_line);
    }
    if (order.finish(in_line)) take(in_line);
}

void describe(SummaryFacts& facts, const GpsReader& reader, const ReadContext& cx) {
    facts.format = reader.what();
    facts.columns = reader.columns();
    facts.week = cx.clock.first_week();
}

// The fixes read_fixes() takes.
template <class Emit>
void read_usable_fixes(const Options& o, Input& in, Format f, ReadContext& cx, SummaryFacts& facts,
                       Emit&& emit) {
    // The height option is checked before the reader opens, so a refusal comes before anything is
    // read.
    check_height(o, in, f, cx);
    auto reader = open_gps(f, in, cx);
    Resampler resampler(o.max_gap);
    // counted counts what reaches the output. The resampler may call it more or fewer times than
    // take is called.
    auto counted = [&](const GpsFix& fix) {
        emit(fix);
        ++cx.tally.written;
        facts.written.add(fix.time);
    };
    // Filters run after ordering, so tally.in_line() counts every record in line, including those
    // the filters then skip.
    auto take = [&](const GpsFix& fix) {
        cx.tally.in_line();
        if (const Skip why = check_filters(o, fix); why != Skip::none) {
            cx.tally.skip(why, fix.line);
            return;
        }
        ++cx.tally.kept;
        facts.kept.add(fix.time);
        if (o.resample)
            resampler.push(fix, counted);
        else
            counted(fix);
    };
    TimeOrder<GpsFix> order(cx.tally);
    try {
        fixes_in_line(o, in, *reader, order, cx.tally, take);
    } catch (const UnusableRun& run) {
        // The reader's format and columns are put into the facts first, so the failure's summary
        // can name how the input was read.
        describe(facts, *reader, cx);
        throw unusable_run_failure(in.name(), run, cx.tally, facts);
    }
    describe(facts, *reader, cx);
    // The day is the first kept time in whole days, truncated toward zero. For example, 172800.5 s
    // times per_86400 gives day 2.
    facts.day = static_cast<long>(facts.kept.first * tolvek::per_86400);
    // A run where records were kept but none were written still ends here with exit_nothing.
    if (cx.tally.written == 0) nothing_usable(in, cx.tally, facts);
    check_time_order(in.name(), order.taken(), cx.tally, facts);
    const std::string warning =
        out_of_line_warning(in.name(), cx.tally, facts, order.first_out_of_line());
    if (!warning.empty()) cx.warnings.push_back(warning);
}

// The usable fixes of the input, each handed to `emit` (resampled when asked).
// A failure carries the warnings given before it.
template <class Emit>
void read_fixes(const Options& o, Input& in, Format f, ReadContext& cx, SummaryFacts& facts,
                Emit&& emit) {
    try {
        read_usable_fixes(o, in, f, cx, facts, emit);
    } catch (RunFailure& failure) {
        // The warnings are moved, which leaves cx.warnings empty for any later use.
        failure.warnings = std::move(cx.warnings);
        throw;
    }
}

}  // namespace

Reading::Reading(const Options& o, const Input& in) : cx{o, o.to, leap_seconds(o), tally, {}, {}} {
    facts.input = in.name();
    facts.program = o.program;
    facts.output = o.output;
    facts.ins = o.to == Target::ins;
    facts.resampled = o.resample;
    facts.leap = &cx.leap;
    facts.utc_converted = o.utc;
    if (o.utc) facts.undated_utc = undated_text(o, cx.leap);
}

std::string read_as(const Reading& r) {
    // The result reads like "in.csv read as table: 120 records (3 passed over); columns: ...". The
    // parts in brackets and after semicolons appear only when they apply.
    std::string said = r.facts.input + " read as " + r.facts.format + ": " +
                       std::to_string(r.tally.written) + " records";
    if (const long skipped = r.tally.total_skipped(); skipped > 0)
        said += " (" + std::to_string(skipped) + " passed over)";
    if (!r.facts.columns.empty()) said += "; columns: " + r.facts.columns;
    if (r.facts.utc_converted) said += "; " + utc_note(r.facts);
    return said;
}

InsStream::InsStream(const Options& o, Input& in, Format f)
    : o_(o), in_(in), r_(o, in), order_(r_.tally), reader_(open_ins(f, in, r_.cx)) {
    r_.facts.times_in_hours = reader_->in_hours();
    r_.facts.day_given = o.day.has_value();
}

InsStream::~InsStream() = default;

double InsStream::seconds(const InsRecord& rec, double hours) const {
    // With a day option, the day's start is subtracted. For example, day 2 and a time of 180000 s
    // give 180000 − 172800 = 7200 s.
    if (r_.facts.times_in_hours) return hours * 3600.0;
    if (o_.day) return rec.time - static_cast<double>(*o_.day) * tolvek::seconds_per_day;
    return rec.time;
}

// The day the hours of `rec` count from: the option day, else that of the
// first record let out, else (before one) the record's own. A time beyond
// any track's, or not finite, gives no day: the day stays.
long InsStream::day_of(const InsRecord& rec) const {
    if (o_.day) return *o_.day;
    // Once a record has been kept, the day stays fixed, so later hours run past 24 instead of
    // wrapping. For example, day 2 and a time of 260000 s give 24.22 h. A NaN time fails the fabs
    // test and also keeps the current day.
    if (r_.facts.kept.count > 0 || !(std::fabs(rec.time) < max_scale_seconds)) return r_.facts.day;
    return static_cast<long>(rec.time * tolvek::per_86400);
}

double InsStream::hours_of(const InsRecord& rec, long day) const {
    return r_.facts.times_in_hours
               ? rec.time
               : (rec.time - static_cast<double>(day) * tolvek::seconds_per_day) * tolvek::per_3600;
}

// A record in time order, checked again on the day of the first one let out
// (it was checked on its own day when it came before that one).
bool InsStream::let_out(const InsRecord& rec, double& hours) {
    SummaryFacts& facts = r_.facts;
    Tally& tally = r_.tally;
    tally.in_line();
    const long day = day_of(rec);
    hours = hours_of(rec, day);
    if (!writable(rec, hours)) {
        tally.skip(Skip::out_of_range, rec.line);
        return false;
    }
    facts.day = day;
    ++tally.kept;
    facts.kept.add(rec.time);
    ++tally.written;
    facts.written.add(rec.time);
    return true;
}

bool InsStream::next_in_line(InsRecord& rec, double& hours) {
    InsRecord read;
    while (!read_all_ && reader_->next(read)) {
        // This first range test uses the record's own provisional day. let_out tests again on the
        // day fixed by the first record let out.
        if (!writable(read, hours_of(read, day_of(read)))) {
            r_.tally.skip(Skip::out_of_range, read.line);
            continue;
        }
        // A record that comes out of order_ but fails let_out does not end the loop; reading goes
        // on.
        if (order_.push(read, rec) && let_out(rec, hours)) return true;
    }
    // read_all_ stops reader_->next from being called again once the input has ended. Later calls
    // only drain order_.
    read_all_ = true;
    return order_.finish(rec) && let_out(rec, hours);
}

void InsStream::end() {
    SummaryFacts& facts = r_.facts;
    facts.format = reader_->what();
    facts.columns = reader_->columns();
    facts.week = r_.cx.clock.first_week();
}

bool InsStream::next(InsRecord& rec, double& hours) {
    // ended_ makes the end checks, the failures and the out-of-line warning happen once, even if
    // next() is called again.
    if (ended_) return false;
    try {
        if (next_in_line(rec, hours)) return true;
    } catch (const UnusableRun& run) {
        end();
        throw unusable_run_failure(in_.name(), run, r_.tally, r_.facts);
    }
    ended_ = true;
    end();
    if (r_.tally.written == 0) nothing_usable(in_, r_.tally, r_.facts);
    check_time_order(in_.name(), order_.taken(), r_.tally, r_.facts);
    const std::string warning =
        out_of_line_warning(in_.name(), r_.tally, r_.facts, order_.first_out_of_line());
    if (!warning.empty()) r_.cx.warnings.push_back(warning);
    return false;
}

namespace {

template <class Track>
void reserve(Track& track, std::size_t n,
             std::initializer_list<std::vector<double> Track::*> columns) {
    // Each column is a pointer to a vector member of Track, so one call reserves all the listed
    // columns.
    for (auto c : columns) (track.*c).reserve(n);
}

}  // namespace

std::size_t expected_records(Input& in, Format f) {
    struct stat st;
    // Pipes and other non-regular files give 0, so nothing is reserved for them.
    if (::fstat(in.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (f == Format::sbet) return size / sbet_record_size;
    const std::string_view head = in.head();
    const auto lines = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
    if (lines == 0) return 0;
    // The estimate is the file size divided by the head's mean line length, plus an eighth, plus
    // 1024. For example, 1000000 bytes with a head of 4096 bytes over 64 lines gives 64 bytes a
    // line: 15625 / 8 × 9 + 1024 = 18601. head.size() / lines is at least 1, because every counted
    // line holds its '\n'.
    return size / (head.size() / lines) / 8 * 9 + 1024;  // an eighth more for shorter lines
}

Format input_format(Input& in, const Options& o) {
    // An explicit format in the options skips detection altogether.
    return o.from != Format::detect
               ? o.from
               : detect(in.head(), o.to, o.columns, in.name(), in.head_is_whole());
}

namespace {

// Whether an export reads the input as INS records: tolvek's INS layout, the
// trajectories, and tables whose header names an INS column.
bool exports_ins(Input& in, const Options& o, Format f) {
    switch (f) {
        case Format::solution:
        case Format::nmea:
        case Format::plain:
        case Format::numbered:
        case Format::gpx:
            return false;
        case Format::table:
            // A table counts as INS only when its header maps a1, a2, a3 or alt.
            return names_ins_columns(in.head(), o.columns);
        // Every remaining format, such as ins_plain, sbet or draped, is read as INS records.
        default:
            return true;
    }
}

// The warnings of a reading, a line each, for the summary to follow.
std::string warned(const Options& o, const Reading& r) {
    std::string said;
    for (const auto& w : r.cx.warnings) said += o.program + ": warning: " + w + "\n";
    return said;
}

// The track written by `Export` (TrackExport or SbetExport).
template <class Export>
std::string export_as(const Options& o, Input& in, Format f, TrackOutput& out) {
    if (exports_ins(in, o, f)) {
        // These options apply only to GPS reading, so asking for any of them on an INS input is
        // refused before anything is read.
        if (o.resample || o.min_quality || o.max_sd) {
            const std::string why = in.name() + " holds INS records";
            throw RunFailure{exit_contradiction,
                             "resample, min_quality and max_sd are for GPS tracks; " + why};
        }
        InsStream records(o, in, f);
        const Reading& r = records.reading();
        if (o.to == Target::sbet) check_sbet_times(o, r.facts.times_in_hours, in.name());
        Export track(out, o, r.cx.leap);
        InsRecord rec;
        double hours;
        // Each record is written with the first GPS week the clock has seen so far.
        while (records.next(rec, hours))
            track.put(rec, r.cx.clock.first_week(), r.facts.times_in_hours);
        // The export's own finish() runs before out.finish(). Its warning is placed between the
        // reading's warnings and the summary.
        const std::string warning = track.finish(in.name());
        out.finish();
        return warned(o, r) + warning + summary(r.tally, r.facts);
    }
    Reading r(o, in);
    Export track(out, o, r.cx.leap);
    // The GPS path writes each record as read_fixes emits it, with no INS-to-hours step.
    read_fixes(o, in, f, r.cx, r.facts,
               [&](const GpsFix& fix) { track.put(fix, r.cx.clock.first_week()); });
    const std::string warning = track.finish(in.name());
    out.finish();
    return warned(o, r) + warning + summary(r.tally, r.facts);
}

std::string export_track(const Options& o, Input& in, Format f, TrackOutput& out) {
    if (o.to == Target::sbet) return export_as<SbetExport>(o, in, f, out);
    return export_as<TrackExport>(o, in, f, out);
}

}  // namespace

std::string convert_track(const Options& o) {
    // The input's format is settled before the output is set up, so an undetectable input fails
    // before any output exists.
    Input in(o.input);
    const Format f = input_format(in, o);
    TrackOutput out(o.output, in.fd());
    if (is_export(o.to)) return export_track(o, in, f, out);
    if (o.to == Target::ins) {
        InsStream records(o, in, f);
        InsRecord rec;
        double hours;
        while (records.next(rec, hours)) put_ins(out, rec, hours);
        out.finish();
        return warned(o, records.reading()) +
               summary(records.reading().tally, records.reading().facts);
    }
    Reading r(o, in);
    read_fixes(o, in, f, r.cx, r.facts, [&](const GpsFix& fix) { put_gps(out, fix); });
    out.finish();
    return warned(o, r) + summary(r.tally, r.facts);
}

GpsTrack gps_track(const Options& o, Input& in, Format f, std::string& said,
                   std::vector<std::string>& warnings) {
    Reading r(o, in);
    GpsTrack track;
    // Nothing is reserved when resampling, since the number of written records then does not
    // follow from the file size.
    reserve(track, o.resample ? 0 : expected_records(in, f),
            {&GpsTrack::time, &GpsTrack::lat, &GpsTrack::lon, &GpsTrack::height});
    read_fixes(o, in, f, r.cx, r.facts, [&](const GpsFix& fix) { append_as_written(track, fix); });
    track.week = r.facts.week;
    // said and warnings are filled only on success; a failure leaves them unchanged and throws.
    said = read_as(r);
    warnings = std::move(r.cx.warnings);
    // The summary that lists the skipped records is not shown here.
    if (const auto& c = r.tally.skipped[static_cast<std::size_t>(Skip::no_geoid)]; c.count > 0)
        warnings.push_back(in.name() + ": " + std::to_string(c.count) + " " +
                           skip_text(Skip::no_geoid, c.count > 1) + ", the first at line " +
                           std::to_string(c.first));
    return track;
}

}  // namespace tolvek::formats
