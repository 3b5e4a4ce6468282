/*
 * Turns one component of a differences series into SVG path text, walking the samples once and
 * grouping consecutive ones by the pixel column their time falls in. Each column is flushed as at
 * most four points when the column changes, when a value is not finite, or when the series ends.
 */
#include "report/plot/path_data.hpp"

#include <algorithm>
#include <cmath>

#include "report/plot/svg_text.hpp"

namespace plot {

namespace {

// The points of one pixel column, by index into the series.
struct Column {
    long pixel = 0;
    std::size_t first = 0, low = 0, high = 0, last = 0;
    bool empty = true;
};

class PathBuilder {
  public:
    PathBuilder(const tolvek::Differences& s, int k, const Scale& x, const Scale& y)
        : hours_(s.time), values_(component(s, k)), x_(x), y_(y) {}

    std::string build() {
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (!std::isfinite(values_[i])) {
                // The next finite value starts a new subpath with M, so the line breaks across the
                // gap.
                flush();
                pen_down_ = false;
                continue;
            }
            const auto pixel = static_cast<long>(std::floor(x_(hours_[i])));
            if (column_.empty || pixel != column_.pixel) flush();
            take(i, pixel);
        }
        flush();
        return text_;
    }

  private:
    void take(std::size_t i, long pixel) {
        if (column_.empty) {
            // A column's first point is also its lowest, highest and last until others join it.
            column_ = {pixel, i, i, i, i, false};
            return;
        }
        if (values_[i] < values_[column_.low]) column_.low = i;
        if (values_[i] > values_[column_.high]) column_.high = i;
        column_.last = i;
    }

    void flush() {
        if (column_.empty) return;
        std::size_t picks[] = {column_.first, column_.low, column_.high, column_.last};
        // Sorting by index keeps the points in time order, and unique drops repeats, so a
        // one-point column emits once.
        std::sort(std::begin(picks), std::end(picks));
        const auto end = std::unique(std::begin(picks), std::end(picks));
        for (auto p = std::begin(picks); p != end; ++p) emit(*p);
        column_.empty = true;
    }

    void emit(std::size_t i) {
        add_point(text_, pen_down_ ? 'L' : 'M', x_(hours_[i]), y_(values_[i]));
        pen_down_ = true;
    }

    const std::vector<double>& hours_;
    const std::vector<double>& values_;
    const Scale& x_;
    const Scale& y_;
    Column column_;
    bool pen_down_ = false;
    std::string text_;
};

}  // namespace

std::string path_data(const tolvek::Differences& series, int component, const Scale& x,
                      const Scale& y) {
    return PathBuilder(series, component, x, y).build();
}

}  // namespace plot
