/*
 * Holds helpers shared by the SVG renderers: add_point formats path steps through
 * tolvek::put_number, and open_page writes the root element, a white background and an escaped
 * title.
 */
#include "report/plot/svg_text.hpp"

#include "tolvek/fields.hpp"
#include "tolvek/markup.hpp"

namespace plot {

namespace {
constexpr int kDecimals = 1;
}

void add_point(std::string& path, char command, double x, double y) {
    // The buffer has room for the command letter, two numbers of at most max_field_width
    // characters and the space between them.
    char point[2 * tolvek::max_field_width + 2];
    char* p = point;
    *p++ = command;
    p = tolvek::put_number(p, x, kDecimals);
    *p++ = ' ';
    p = tolvek::put_number(p, y, kDecimals);
    // Only the range written is appended, so no terminating null is needed.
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
    svg.raw(tolvek::xml_text(title) + "</text>\n");
}

}  // namespace plot
