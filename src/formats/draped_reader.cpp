// tolvek's own output tolvek.pos read back as an INS track: 70-character
// lines of fixed columns (a blank, then time in decimal hours, latitude,
// longitude, height, a1, a2, a3). A value may fill its field to the edge, so
// the line is cut at the columns, not at blanks; a value too wide for its
// field was written as asterisks, and its line is passed over. The file has
// no alternative height: the height stands for it.

#include <iterator>

#include "formats/fields.hpp"
#include "formats/readers.hpp"
#include "formats/undated_utc.hpp"
#include "text/draped_layout.hpp"

namespace tolvek::formats {

namespace {

class DrapedReader final : public InsReader {
  public:
    DrapedReader(Input& in, ReadContext& cx)
        : lines_(in), cx_(cx), utc_(cx.options, cx.leap, 3600.0) {}

    bool next(InsRecord& rec) override {
        std::string_view line;
        while (lines_.next(line)) {
            if (trimmed(line).empty()) continue;
            ++cx_.tally.read;
            rec.line = lines_.line_number();
            double v[draped_values];
            if (read_draped_line(line, v) == draped_values) {
                set_ins_values(rec, v, v[3]);
                rec.time = utc_(rec.time);
                return true;
            }
            cx_.tally.skip(Skip::unreadable, rec.line);
        }
        return false;
    }
    bool in_hours() const override { return true; }
    std::string what() const override { return "tolvek.pos (draped INS track)"; }

  private:
    LineSource lines_;
    ReadContext& cx_;
    UndatedUtc utc_;
};

}  // namespace

std::size_t read_draped_line(std::string_view line, double (&values)[draped_values]) {
    if (line.size() != draped_line::width || line[0] != ' ') return 0;
    static_assert(std::size(draped_line::fields) == draped_values);
    for (std::size_t i = 0; i < draped_values; ++i) {
        const FixedField& c = draped_line::fields[i];
        const auto width = static_cast<std::size_t>(c.width);
        const std::string_view field = line.substr(c.first, width);
        if (field[width - static_cast<std::size_t>(c.decimals) - 1] != '.' ||
            !to_real(trimmed(field), values[i]))
            return i;
    }
    return draped_values;
}

std::unique_ptr<InsReader> draped_reader(Input& in, ReadContext& cx) {
    return std::make_unique<DrapedReader>(in, cx);
}

}  // namespace tolvek::formats
