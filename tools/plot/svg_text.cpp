/*
 * Writes the pieces of SVG text that the plots share: path points with bounded-width numbers, and
 * the opening of a page with its white background and bold title.
 */
#include "svg_text.hpp"

#include "common/fields.hpp"
#include "text/markup.hpp"

namespace plot {

namespace {
constexpr int kCoordinate = 16;  // characters
}

void add_point(std::string& path, char command, double x, double y) {
    // Room for the command letter, two numbers of at most kCoordinate characters each, and the
    // space between them.
    char point[2 * kCoordinate + 2];
    char* p = point;
    *p++ = command;
    p = tools::put_number<1, kCoordinate>(p, x);
    *p++ = ' ';
    p = tools::put_number<1, kCoordinate>(p, y);
    path.append(point, p);
}

void open_page(SvgText& svg, double width, double height, const std::string& title, double title_x,
               double title_y) {
    svg.add(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 "
        "%.0f %.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
        width, height, width, height);
    svg.add("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", width, height);
    svg.add("<text x=\"%.1f\" y=\"%.0f\" font-size=\"16\" font-weight=\"bold\">", title_x, title_y);
    // The title is escaped and appended through raw rather than add, so its length is not cut to
    // add's 512-character piece and a % in it is not read as a format.
    svg.raw(tolvek::xml_text(title) + "</text>\n");
}

}  // namespace plot
