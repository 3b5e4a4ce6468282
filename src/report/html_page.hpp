#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvek::report {

// An HTML page that stands alone: its style sheet inline, no script, nothing
// loaded from elsewhere; fluid on a phone's screen and printed on A4 with no
// plot cut across two sheets. Text given to it is escaped; SVG is inlined as
// it is.
class HtmlPage {
  public:
    explicit HtmlPage(std::string_view title);

    void heading(std::string_view text);
    void paragraph(std::string_view text, bool warning = false);
    // Rows of two cells: a name and its value.
    void facts(const std::vector<std::pair<std::string, std::string>>& rows);
    void list(const std::vector<std::string>& items, bool warnings = false);
    void preformatted(std::string_view text);
    void figure(const std::string& svg, std::string_view caption);

    // The whole page.
    std::string finish();

  private:
    std::string html_;
};

}  // namespace tolvek::report
