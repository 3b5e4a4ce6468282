// GPX 1.0 and 1.1: the track points (trkpt) of every track segment in file
// order, each with its lat and lon attributes, its ele (m) and its time
// (ISO 8601, UTC). No XML library: a small scanner reads the markup as it
// comes, line after line, passing over comments, declarations and the
// elements of the other kinds; CDATA sections are text. A file of routes or
// waypoints only is refused.

#include <string>

#include "formats/exit_codes.hpp"
#include "formats/fields.hpp"
#include "formats/iso_time.hpp"
#include "formats/readers.hpp"

namespace tolvek::formats {

namespace {

// Characters read without a track point after which the reading stops, so
// that an endless input of anything else (/dev/urandom, yes) ends: far more
// than a GPX file holds before its first track point or between two.
constexpr long max_chars_without_point = 1L << 24;

// The characters of an input, a line end after each line.
class Chars {
  public:
    explicit Chars(Input& in) : lines_(in) {}
    bool get(char& c) {
        if (++since_point_ > max_chars_without_point) no_point();
        while (!open_ || at_ > line_.size()) {
            if (!lines_.next(line_)) return false;
            open_ = true;
            at_ = 0;
        }
        c = at_ < line_.size() ? line_[at_] : '\n';
        ++at_;
        return true;
    }
    long line() const { return lines_.line_number(); }
    const std::string& name() const { return lines_.name(); }
    // A track point begins: the count of characters without one starts again.
    void point() {
        since_point_ = 0;
        point_line_ = line();
    }

  private:
    [[noreturn]] void no_point() const {
        const std::string after =
            point_line_ == 0 ? "from the start" : "after line " + std::to_string(point_line_);
        throw RunFailure{exit_nothing, name() + ": no track point (trkpt) in " +
                                           std::to_string(max_chars_without_point) +
                                           " characters " + after +
                                           "; reading stopped there (is it a GPX file?)"};
    }

    LineSource lines_;
    std::string_view line_;
    std::size_t at_ = 0;
    bool open_ = false;
    long since_point_ = 0;
    long point_line_ = 0;  // line of the last track point, 0 before the first
};

// A tag: its name without a namespace prefix, its attributes' text, and
// whether it closes an element or opens an empty one.
struct Tag {
    std::string name;
    std::string attributes;
    bool closing = false;
    bool empty = false;
    long line = 0;
};

// What ends an XML comment, spelt out so that no literal of the library
// reads as an option.
constexpr char comment_end_chars[] = {'-', '-', '>'};
constexpr std::string_view comment_end(comment_end_chars, 3);

// The markup of an XML text: each tag, with the character data before it.
class Markup {
  public:
    explicit Markup(Input& in) : chars_(in) {}

    // The next tag into `tag`, the text since the previous one into `text`;
    // false at the end of the input.
    bool next(Tag& tag, std::string& text) {
        text.clear();
        char c;
        while (chars_.get(c)) {
            if (c != '<') {
                text += c;
                continue;
            }
            const long line = chars_.line();
            std::string body;
            if (!markup(body, text)) continue;
            tag = parsed(body);
            tag.line = line;
            return true;
        }
        return false;
    }
    const std::string& name() const { return chars_.name(); }
    void point() { chars_.point(); }

  private:
    // Reads the markup after a '<' into `body`; false for a comment, a
    // declaration or a processing instruction, which are passed over, and
    // for a CDATA section, whose content goes to `text`.
    bool markup(std::string& body, std::string& text) {
        char c;
        char quote = 0;
        while (chars_.get(c)) {
            if (quote == 0 && c == '>') return !body.starts_with('!') && !body.starts_with('?');
            if (c == quote)
                quote = 0;
            else if (quote == 0 && (c == '"' || c == '\''))
                quote = c;
            body += blank(c) ? ' ' : c;  // XML takes blanks in a tag as spaces
            if (body == "!--") return skip_to(comment_end, nullptr);
            if (body == "![CDATA[") return skip_to("]]>", &text);
        }
        return false;
    }
    // Passes over the input up to `end`, keeping what comes before it in `kept`.
    bool skip_to(std::string_view end, std::string* kept) {
        std::string seen;
        char c;
        while (chars_.get(c)) {
            seen += c;
            if (seen.ends_with(end)) break;
        }
        if (kept != nullptr && seen.ends_with(end))
            *kept += seen.substr(0, seen.size() - end.size());
        return false;
    }
    static Tag parsed(std::string_view body) {
        Tag t;
        t.closing = body.starts_with('/');
        if (t.closing) body.remove_prefix(1);
        t.empty = body.ends_with('/');
        if (t.empty) body.remove_suffix(1);
        std::size_t end = 0;
        while (end < body.size() && !blank(body[end])) ++end;
        std::string_view name = body.substr(0, end);
        if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        t.name = name;
        t.attributes = body.substr(end);
        return t;
    }
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    Chars chars_;
};

// The value of the attribute `name` in `attributes` (name="value" or
// name='value', blanks around the '=' allowed); false when it is not there.
bool attribute(std::string_view attributes, std::string_view name, std::string_view& value) {
    std::size_t i = 0;
    while (i < attributes.size()) {
        const std::size_t eq = attributes.find('=', i);
        if (eq == std::string_view::npos) return false;
        const std::string_view key = trimmed(attributes.substr(i, eq - i));
        std::size_t open = eq + 1;
        while (open < attributes.size() && attributes[open] != '"' && attributes[open] != '\'')
            ++open;
        if (open == attributes.size()) return false;
        const std::size_t close = attributes.find(attributes[open], open + 1);
        if (close == std::string_view::npos) return false;
        if (key == name) {
            value = attributes.substr(open + 1, close - open - 1);
            return true;
        }
        i = close + 1;
    }
    return false;
}

// A track point as read: its attributes and the text of its ele and time.
struct Point {
    std::string attributes;
    std::string ele;
    std::string time;
    bool has_ele = false;
    bool has_time = false;
    long line = 0;
};

class GpxReader final : public GpsReader {
  public:
    GpxReader(Input& in, ReadContext& cx) : markup_(in), cx_(cx) {}

    bool next(GpsFix& fix) override {
        Point p;
        while (point(p)) {
            ++cx_.tally.read;
            if (usable(p, fix)) return true;
        }
        if (cx_.tally.read == 0) refuse();
        return false;
    }
    std::string what() const override { return "GPX track (UTC)"; }

  private:
    // The next track point; false at the end of the input.
    bool point(Point& p) {
        Tag tag;
        std::string text;
        int depth = 0;  // elements open within the track point
        bool inside = false;
        while (markup_.next(tag, text)) {
            if (!inside) {
                if (tag.closing) continue;
                if (tag.name == "trkpt") {
                    markup_.point();
                    p = Point{tag.attributes, {}, {}, false, false, tag.line};
                    if (tag.empty) return true;
                    inside = true;
                } else if (tag.name == "rtept") {
                    ++route_points_;
                } else if (tag.name == "wpt") {
                    ++waypoints_;
                }
                continue;
            }
            if (!tag.closing) {
                if (!tag.empty) ++depth;
                continue;
            }
            if (depth == 0) return true;  // the track point's end
            if (depth == 1 && tag.name == "ele") {
                p.ele = text;
                p.has_ele = true;
            } else if (depth == 1 && tag.name == "time") {
                p.time = text;
                p.has_time = true;
            }
            --depth;
        }
        return false;
    }

    bool usable(const Point& p, GpsFix& fix) {
        fix.line = p.line;
        std::string_view lat, lon;
        if (!attribute(p.attributes, "lat", lat) || !attribute(p.attributes, "lon", lon) ||
            !to_real(trimmed(lat), fix.lat) || !to_real(trimmed(lon), fix.lon)) {
            cx_.tally.skip(Skip::unreadable, p.line);
            return false;
        }
        if (!p.has_time) {
            cx_.tally.skip(Skip::no_time, p.line);
            return false;
        }
        if (!p.has_ele) {
            cx_.tally.skip(Skip::no_height, p.line);
            return false;
        }
        long day;
        double sod;
        if (!to_real(trimmed(p.ele), fix.h) ||
            !parse_iso_time(trimmed(p.time), true, cx_.leap, day, sod)) {
            cx_.tally.skip(Skip::unreadable, p.line);
            return false;
        }
        fix.time = cx_.clock.at_day(day, sod);
        fix.quality = Quality::none;
        fix.sd = -1;
        return true;
    }

    // A file without track points: what it holds instead; no format of
    // tolvek's reads routes or waypoints.
    [[noreturn]] void refuse() const {
        std::string held;
        if (route_points_ > 0) held = std::to_string(route_points_) + " route points (rtept)";
        if (waypoints_ > 0)
            held += (held.empty() ? "" : " and ") + std::to_string(waypoints_) + " waypoints (wpt)";
        throw RunFailure{exit_contradiction,
                         markup_.name() + " holds " +
                             (held.empty() ? std::string("no track points")
                                           : held + ", not a track: no track points (trkpt)")};
    }

    Markup markup_;
    ReadContext& cx_;
    long route_points_ = 0;
    long waypoints_ = 0;
};

}  // namespace

std::unique_ptr<GpsReader> gpx_reader(Input& in, ReadContext& cx) {
    return std::make_unique<GpxReader>(in, cx);
}

}  // namespace tolvek::formats
