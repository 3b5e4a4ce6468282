#include "input/track_files.hpp"

#include "formats/convert.hpp"
#include "formats/detect.hpp"
#include "text/failure.hpp"

namespace tolvek {
namespace {

formats::Options conversion(const formats::Input& in, const ReadOptions& o, Format f,
                            formats::Target to, const std::string& prefix) {
    formats::Options c;
    static_cast<ReadOptions&>(c) = o;
    c.input = in.name();
    c.to = to;
    c.from = f;
    c.option_prefix = prefix;
    return c;
}

// A reader's failure can carry the summary of what it passed over, one line
// each: folded into one line here.
[[noreturn]] void one_line(RunFailure f) {
    std::string& m = f.message;
    for (std::size_t at; (at = m.find('\n')) != std::string::npos;) {
        std::size_t next = m.find_first_not_of(' ', at + 1);
        if (next == std::string::npos) next = m.size();
        m.replace(at, next - at, next == m.size() ? "" : "; ");
    }
    throw f;
}

template <class Read>
auto in_memory(Read&& read, Console& con) {
    std::string said;
    try {
        auto track = read(said);
        con.error("tolvek: " + said);
        return track;
    } catch (const RunFailure& f) {
        one_line(f);
    }
}

}  // namespace

Format track_format(formats::Input& in, const ReadOptions& o, formats::Target to, bool numbered,
                    const std::string& prefix) {
    if (o.from != Format::detect) return o.from;
    if (numbered) return Format::numbered;
    const std::string_view head = in.head();
    if (formats::numbers_first(head))
        return to == formats::Target::gps ? Format::plain : Format::ins_plain;
    return formats::detect(head, to, o.columns, in.name(), prefix);
}

bool read_as_text(Format f, const ReadOptions& o, formats::Target to) {
    if (to == formats::Target::ins) return f == Format::ins_plain;
    return (f == Format::plain || f == Format::numbered) && !o.resample;
}

GpsTrack gps_in_memory(formats::Input& in, const ReadOptions& o, Format f,
                       const std::string& prefix, Console& con) {
    const formats::Options c = conversion(in, o, f, formats::Target::gps, prefix);
    return in_memory([&](std::string& said) { return formats::gps_track(c, in, f, said); }, con);
}

InsTrack ins_in_memory(formats::Input& in, const ReadOptions& o, Format f,
                       const std::string& prefix, Console& con) {
    const formats::Options c = conversion(in, o, f, formats::Target::ins, prefix);
    return in_memory([&](std::string& said) { return formats::ins_track(c, in, f, said); }, con);
}

}  // namespace tolvek
