#include "api/file_run.hpp"

#include <sys/stat.h>

#include "api/output_folder.hpp"
#include "formats/convert.hpp"
#include "formats/reading_check.hpp"
#include "grid/constants.hpp"
#include "input/gps_pass.hpp"
#include "input/gps_rate.hpp"
#include "input/ins_pass.hpp"
#include "input/row_order.hpp"
#include "input/track_files.hpp"
#include "input/track_sources.hpp"
#include "products/dif_file.hpp"
#include "products/draped_output.hpp"
#include "text/failure.hpp"
#include "text/files.hpp"
#include "text/free_reader.hpp"

namespace tolvek {
namespace {

// Where the whole days of a format reader's times went.
double day_start_of(const formats::Reading& r) {
    return r.facts.times_in_hours ? 0.0 : static_cast<double>(r.facts.day) * seconds_per_day;
}

// The day of the first record of tolvek's GPS layouts, as the pass takes it.
double first_day(double time) {
    return truncated(time * per_86400) * seconds_per_day;
}

bool is_regular(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileRun::FileRun(const DrapeFiles& files, Params& p, bool outputs, Console& con) {
    formats::check_reading(files.gps_reading, formats::Target::gps);
    formats::check_reading(files.ins_reading, formats::Target::ins);
    FileHandle gps = open_input("GPS file", files.gps);
    FileHandle ins = open_input("INS file", files.ins);
    if (outputs) make_outputs(files, {gps.get(), ins.get()});
    gps_.in.emplace(std::move(gps), describe("GPS file", files.gps));
    ins_.in.emplace(std::move(ins), describe("INS file", files.ins));
    gps_.reading = files.gps_reading;
    ins_.reading = files.ins_reading;
    choose_readers(p, con);
    buffer_.open();
}

// tolvek.pos and tolvek.dif in the folder, and the quality file where it is
// named, as it is named.
void FileRun::make_outputs(const DrapeFiles& files, std::initializer_list<int> inputs) {
    make_folder(files.folder);
    pos_.emplace(path_in(files.folder, "tolvek.pos"));
    dif_.emplace(path_in(files.folder, "tolvek.dif"));
    outputs_ = {&*pos_, &*dif_};
    if (!files.quality.empty()) outputs_.push_back(&quality_.emplace(files.quality));
    open_outputs(outputs_, inputs);
}

// tolvek's own layouts are read as text by the passes; any other format
// through its reader, the GPS into memory at once.
void FileRun::choose_readers(Params& p, Console& con) {
    const Format g = track_format(*gps_.in, gps_.reading, formats::Target::gps);
    gps_.text = read_as_text(g, gps_.reading, formats::Target::gps) && !faster_than_grid(g, p);
    if (gps_.text) {
        p.gpshead = g == Format::numbered;
    } else {
        gps_.conversion = conversion(*gps_.in, gps_.reading, g, formats::Target::gps);
        gps_memory_ = gps_in_memory(*gps_.in, gps_.conversion, con);
        if (p.resample_fast_gps && !gps_.reading.resample) resample_if_fast(con);
        if (gps_memory_.size() > 0) gps_day_ = first_day(gps_memory_.time[0]);
    }
    const Format i = track_format(*ins_.in, ins_.reading, formats::Target::ins);
    ins_.text = read_as_text(i, ins_.reading, formats::Target::ins);
    if (!ins_.text) ins_.conversion = conversion(*ins_.in, ins_.reading, i, formats::Target::ins);
}

// Whether a GPS file in tolvek's own layouts shows in its first bytes that it
// puts more than one record on most grid seconds: it is then read into
// memory, to be put on whole seconds.
bool FileRun::faster_than_grid(Format g, const Params& p) {
    return p.resample_fast_gps &&
           head_grid_seconds(gps_.in->head(), g == Format::numbered).mostly_shared();
}

void FileRun::resample_if_fast(Console& con) {
    const GridSeconds seen = grid_seconds(gps_memory_);
    if (!seen.mostly_shared()) return;
    const std::int64_t shared = seen.shared;
    gps_memory_ = on_whole_seconds(gps_memory_, gps_.reading.max_gap);
    con.error(gps_.in->name() + ": " + std::to_string(shared) +
              (shared == 1 ? " grid second holds" : " grid seconds hold") +
              " more than one record; the track is put on whole seconds (" +
              std::to_string(gps_memory_.size()) + " records), as resample puts it");
}

bool FileRun::rereadable() const {
    return is_regular(gps_.in->fd()) && is_regular(ins_.in->fd());
}

Span FileRun::gps_span(const Params& p) {
    if (gps_.text) return tolvek::gps_span(gps_.in, p);
    const GpsColumns c = gps_memory_.columns();
    return tolvek::gps_span(c, c.size > 0 ? last_in_line(c.time, c.size) : 0, p);
}

Span FileRun::ins_span(Console& con) {
    if (ins_.text) return tolvek::ins_span(ins_.in);
    // The records read to find the window are kept for the pass, not read again.
    spool_.open();
    spooled_ = true;
    return tolvek::ins_span(*ins_.in, ins_.conversion, spool_, ins_day_, ins_week_, con);
}

double FileRun::ins_day_for_window(Console& con) {
    if (!ins_.text && !spooled_) ins_span(con);
    return ins_day_;
}

std::int64_t FileRun::gps_pass(const Params& p, Grid& g, Console& con) {
    if (gps_.text) {
        FreeReader reader(gps_.in->block());
        TextGps source(reader, p.gpshead);
        const GpsPassed passed = tolvek::gps_pass(source, p, g, con);
        gps_day_ = passed.day_start;
        return passed.records;
    }
    ColumnGps source(gps_memory_.columns(), gps_.in->name());
    return tolvek::gps_pass(source, p, g, con).records;
}

std::int64_t FileRun::ins_pass(const Params& p, Grid& g, Console& con) {
    keep_height_ = p.keep_ins_height;
    if (ins_.text) {
        FreeReader reader(ins_.in->block());
        TextIns source(reader);
        return tolvek::ins_pass(source, p, g, buffer_, con);
    }
    if (spooled_) {
        SpooledIns source(spool_, ins_.in->name());
        return tolvek::ins_pass(source, p, g, buffer_, con);
    }
    formats::InsStream records(ins_.conversion, *ins_.in, ins_.conversion.from);
    FormatIns source(records, ins_.in->name());
    const std::int64_t n = tolvek::ins_pass(source, p, g, buffer_, con);
    ins_day_ = day_start_of(records.reading());
    ins_week_ = records.reading().facts.week;
    for (const auto& w : records.reading().cx.warnings) con.warning(w);
    con.error(formats::read_as(records.reading()));
    return n;
}

void FileRun::take_gaps(const Grid& g, const Params& p) {
    if (quality_) basis_ = quality_basis(g, p);
}

// The stop's outputs are both empty, but an input named like an output is
// left as it is; a quality file is not made at all.
void FileRun::stop() {
    if (!pos_) return;
    pos_->finish_empty();
    dif_->finish_empty();
    if (quality_) quality_->abandon();
}

void FileRun::put(const Grid& g, const Differences&) {
    if (!pos_) return;
    write_dif_file(g, *dif_);
    if (quality_)
        write_draped(g, buffer_, keep_height_, *pos_, basis_, *quality_);
    else
        write_draped(g, buffer_, keep_height_, *pos_);
}

void FileRun::finish() {
    finish_outputs(outputs_);
}

}  // namespace tolvek
