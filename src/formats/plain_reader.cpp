// tolvek's own layouts: GPS as `time lat lon height`, or numbered after one
// header line as `n lat lon height time`; INS as eight values with the time in
// decimal hours. Values are separated by blanks, tabs or commas; whatever
// follows the needed values on a line is ignored, as tolvek does.

#include <string>

#include "formats/fields.hpp"
#include "formats/readers.hpp"
#include "formats/undated_utc.hpp"

namespace tolvek::formats {

namespace {

// A line split at blanks, tabs and commas.
class FreeFields {
  public:
    explicit FreeFields(std::string_view line) {
        std::size_t i = 0;
        while (n_ < std::size(f_)) {
            while (i < line.size() && separator(line[i])) ++i;
            if (i == line.size()) break;
            const std::size_t start = i;
            while (i < line.size() && !separator(line[i])) ++i;
            f_[n_++] = line.substr(start, i - start);
        }
    }
    std::size_t size() const { return n_; }
    // The first `n` values as reals; false when there are fewer or one does not parse.
    bool reals(std::size_t n, double* out) const {
        if (n_ < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (!to_real(f_[i], out[i])) return false;
        return true;
    }
    std::string_view operator[](std::size_t i) const { return f_[i]; }

  private:
    static bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }
    std::string_view f_[8];
    std::size_t n_ = 0;
};

class PlainGps final : public GpsReader {
  public:
    PlainGps(Input& in, ReadContext& cx, bool numbered)
        : lines_(in), cx_(cx), numbered_(numbered), utc_(cx.options, cx.leap, 1.0) {
        std::string_view header;
        if (numbered_) lines_.next(header);
    }

    bool next(GpsFix& fix) override {
        std::string_view line;
        while (lines_.next(line)) {
            if (trimmed(line).empty()) continue;
            ++cx_.tally.read;
            const FreeFields f(line);
            double v[5];
            long n;
            fix.line = lines_.line_number();
            if (numbered_ ? to_int(f[0], n) && f.reals(5, v) : f.reals(4, v)) {
                // Both layouts keep latitude, longitude and height in values 2 to 4.
                fix.time = utc_(unwrap_(numbered_ ? v[4] : v[0]));
                fix.lat = v[1];
                fix.lon = v[2];
                fix.h = v[3];
                fix.quality = Quality::none;
                fix.sd = -1;
                return true;
            }
            cx_.tally.skip(Skip::unreadable, fix.line);
        }
        return false;
    }
    std::string what() const override {
        return numbered_ ? "tolvek numbered GPS layout" : "tolvek GPS layout";
    }

  private:
    LineSource lines_;
    ReadContext& cx_;
    bool numbered_;
    Unwrap unwrap_;
    UndatedUtc utc_;
};

class PlainIns final : public InsReader {
  public:
    PlainIns(Input& in, ReadContext& cx) : lines_(in), cx_(cx), utc_(cx.options, cx.leap, 3600.0) {}

    bool next(InsRecord& rec) override {
        std::string_view line;
        while (lines_.next(line)) {
            if (trimmed(line).empty()) continue;
            ++cx_.tally.read;
            double v[8];
            rec.line = lines_.line_number();
            if (FreeFields(line).reals(8, v)) {
                set_ins_values(rec, v, v[7]);
                rec.time = utc_(rec.time);
                return true;
            }
            cx_.tally.skip(Skip::unreadable, rec.line);
        }
        return false;
    }
    bool in_hours() const override { return true; }
    std::string what() const override { return "tolvek INS layout"; }

  private:
    LineSource lines_;
    ReadContext& cx_;
    UndatedUtc utc_;
};

}  // namespace

std::unique_ptr<GpsReader> plain_reader(Input& in, ReadContext& cx, bool numbered) {
    return std::make_unique<PlainGps>(in, cx, numbered);
}

std::unique_ptr<InsReader> ins_plain_reader(Input& in, ReadContext& cx) {
    return std::make_unique<PlainIns>(in, cx);
}

}  // namespace tolvek::formats
