#pragma once

#include <cstdio>
#include <string>

namespace plot {

// Collects the text of an SVG document, element by element.
class SvgText {
  public:
    // Appends printf-formatted text; each piece is at most one element, well under 512 characters.
    template <typename... Values>
    void add(const char* pattern, Values... values) {
        char piece[512];
        std::snprintf(piece, sizeof piece, pattern, values...);
        text_ += piece;
    }
    void raw(const std::string& text) { text_ += text; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Appends one step of SVG path data ("M12.5 40.0", "L13.0 41.5") with one
// decimal; a coordinate too wide for 16 characters prints as asterisks.
void add_point(std::string& path, char command, double x, double y);

// Starts a picture of width x height pixels on a white page, with `title` in
// bold at (title_x, title_y).
void open_page(SvgText& svg, double width, double height, const std::string& title, double title_x,
               double title_y);

}  // namespace plot
