/*
 * Builds a standalone HTML page as one string. The constructor writes the head with the embedded
 * style sheet and the title, each method then appends one escaped element to the body in the order
 * it is called, and finish closes the document and returns it. Every text passed in is escaped
 * line by line, except the SVG markup given to figure.
 */
#include "report/html_page.hpp"

#include "tolvek/markup.hpp"

namespace tolvek::report {

namespace {

// Plots take the width of the page and keep their proportions; a table of
// fixed columns scrolls sideways on a narrow screen rather than wrapping.
constexpr const char* kStyle =
    R"(body{font-family:sans-serif;color:#222;margin:0 auto;max-width:62em;padding:0.5em 1em;line-height:1.4}
h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.6em;border-bottom:1px solid #ccc}
table{border-collapse:collapse}td{padding:0.15em 0.8em 0.15em 0;vertical-align:top}
td:first-child{color:#555;white-space:nowrap}
pre{overflow-x:auto;background:#f5f5f5;padding:0.5em;font-size:0.8em}
figure{margin:1em 0;page-break-inside:avoid;break-inside:avoid}
figure svg{display:block;width:100%;height:auto}
figcaption{font-size:0.9em;color:#555}
.warning{color:#a40000}
@media print{@page{size:A4;margin:12mm}body{max-width:none;font-size:10pt}
pre{white-space:pre-wrap;font-size:7.5pt}h2{page-break-after:avoid;break-after:avoid}
figure{page-break-inside:avoid;break-inside:avoid}}
)";

// The markup characters as entities, line by line: the line ends stay.
std::string escaped(std::string_view text) {
    std::string out;
    // Each line is escaped on its own and the raw '\n' is put back after it; the text after the
    // last newline, possibly empty, is escaped too.
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        out += xml_text(text.substr(0, end)) + '\n';
        text.remove_prefix(end + 1);
    }
    return out + xml_text(text);
}

}  // namespace

HtmlPage::HtmlPage(std::string_view title) {
    // The escaped title is used both as the document's title and as its h1 heading.
    html_ =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        escaped(title) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
        escaped(title) + "</h1>\n";
}

void HtmlPage::heading(std::string_view text) {
    html_ += "<h2>" + escaped(text) + "</h2>\n";
}

void HtmlPage::paragraph(std::string_view text, bool warning) {
    // Warning paragraphs and lists get the warning class, which kStyle colours red.
    html_ += (warning ? "<p class=\"warning\">" : "<p>") + escaped(text) + "</p>\n";
}

void HtmlPage::facts(const std::vector<std::pair<std::string, std::string>>& rows) {
    html_ += "<table>\n";
    for (const auto& [name, value] : rows)
        html_ += "<tr><td>" + escaped(name) + "</td><td>" + escaped(value) + "</td></tr>\n";
    html_ += "</table>\n";
}

void HtmlPage::list(const std::vector<std::string>& items, bool warnings) {
    html_ += warnings ? "<ul class=\"warning\">\n" : "<ul>\n";
    for (const auto& item : items) html_ += "<li>" + escaped(item) + "</li>\n";
    html_ += "</ul>\n";
}

void HtmlPage::preformatted(std::string_view text) {
    html_ += "<pre>" + escaped(text) + "</pre>\n";
}

void HtmlPage::figure(const std::string& svg, std::string_view caption) {
    // The SVG goes in unescaped so that it renders; only the caption is escaped.
    html_ += "<figure>\n" + svg + "<figcaption>" + escaped(caption) + "</figcaption>\n</figure>\n";
}

std::string HtmlPage::finish() {
    // The buffer is moved into the result, so the page no longer holds the document after this
    // call.
    return std::move(html_) + "</body>\n</html>\n";
}

}  // namespace tolvek::report
