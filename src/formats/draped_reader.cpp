// tolvek's own output tolvek.pos read back as an INS track: 70-character
// lines of fixed columns (a blank, then time in decimal hours, latitude,
// longitude, height, a1, a2, a3). A value may fill its field to the edge, so
// the line is cut at the columns, not at blanks; a value too wide for its
// field was written as asterisks, and its line is passed over. The file has
// no alternative height: the height stands for it.

#include "formats/fields.hpp"
#include "formats/readers.hpp"

namespace tolvek::formats {

namespace {

constexpr struct {
    std::size_t first, width, decimals;
} draped_columns[draped_values] = {{1, 10, 7}, {11, 12, 7}, {23, 13, 7}, {36, 9, 2},
                                   {45, 8, 3}, {53, 8, 3},  {61, 9, 3}};
constexpr std::size_t draped_width = 70;

class DrapedReader final : public InsReader {
  public:
    DrapedReader(Input& in, ReadContext& cx) : lines_(in, cx.tally), cx_(cx) {}

    bool next(InsRecord& rec) override {
        std::string_view line;
        while (lines_.next(line)) {
            if (trimmed(line).empty()) continue;
            ++cx_.tally.read;
            rec.line = lines_.line_number();
            double v[draped_values];
            if (draped_line(line, v)) {
                set_ins_values(rec, v, v[3]);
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
};

}  // namespace

bool draped_line(std::string_view line, double (&values)[draped_values]) {
    if (line.size() != draped_width || line[0] != ' ') return false;
    for (std::size_t i = 0; i < draped_values; ++i) {
        const auto& c = draped_columns[i];
        const std::string_view field = line.substr(c.first, c.width);
        if (field[c.width - c.decimals - 1] != '.' || !to_real(trimmed(field), values[i]))
            return false;
    }
    return true;
}

std::unique_ptr<InsReader> draped_reader(Input& in, ReadContext& cx) {
    return std::make_unique<DrapedReader>(in, cx);
}

}  // namespace tolvek::formats
