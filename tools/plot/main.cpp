#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/command.hpp"
#include "dif_file.hpp"
#include "gaps.hpp"
#include "svg_plot.hpp"

namespace {

constexpr const char* kUsage = R"(usage: tolvek-plot FILE [SECOND] -o OUT.svg [options]
       tolvek-plot -h | --help | --version

Plots the north, east and up INS-minus-GPS differences of a tolvek.dif file in
three stacked panels against time. An optional second file (typically a run
with tau = 0, the raw differences) is drawn underneath the first.

  -o, --out FILE     SVG file to write (required)
  --label1 TEXT      legend text of the first file (default: its name)
  --label2 TEXT      legend text of the second file (default: its name)
  --title TEXT       title (default: INS minus GPS differences)
  --gps DIALOGUE     shade the GPS outages of the GPS file named in this
                     dialogue file (gaps between GPS records longer than
                     1.5 times the usual spacing and at least 1.5 s)
  -h, --help         show this text
  --version          show the version
)";

struct Args {
    std::vector<std::string> files;
    std::string out;
    std::string labels[2];
    std::string title = "INS minus GPS differences";
    std::string gps_dialogue;
};

// The first usage mistake, or an empty string when the arguments are usable.
std::string parse(const std::vector<std::string_view>& argv, Args& a) {
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const auto arg = argv[i];
        if (!arg.starts_with("-")) {
            if (a.files.size() == 2) return tools::not_an_option(arg);
            a.files.emplace_back(arg);
            continue;
        }
        const std::string value(i + 1 < argv.size() ? argv[i + 1] : std::string_view());
        if (arg == "-o" || arg == "--out")
            a.out = value;
        else if (arg == "--label1")
            a.labels[0] = value;
        else if (arg == "--label2")
            a.labels[1] = value;
        else if (arg == "--title")
            a.title = value;
        else if (arg == "--gps")
            a.gps_dialogue = value;
        else
            return tools::not_an_option(arg);
        if (++i == argv.size()) return "missing value for " + std::string(arg);
    }
    if (a.files.empty()) return "missing the .dif file to plot";
    if (a.out.empty()) return "missing -o";
    return {};
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void draw(const Args& a) {
    std::vector<plot::DifSeries> series;
    for (const auto& f : a.files) series.push_back(plot::read_dif(f));
    plot::PlotContent content;
    content.title = a.title;
    for (std::size_t k = 0; k < series.size(); ++k) {
        const auto name = std::filesystem::path(a.files[k]).filename().string();
        content.curves.push_back({&series[k], a.labels[k].empty() ? name : a.labels[k]});
    }
    if (!a.gps_dialogue.empty()) content.outages = plot::find_gaps(plot::gps_hours(a.gps_dialogue));
    write_file(a.out, plot::render_svg(content));
}

}  // namespace

int main(int argc, char** argv) {
    return tools::run_command<Args>({"tolvek-plot", kUsage, 1}, argc, argv, parse,
                                    [](const Args& a) {
                                        draw(a);
                                        return 0;
                                    });
}
