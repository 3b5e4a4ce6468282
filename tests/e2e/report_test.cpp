// tolvek --report: one self-contained HTML page per run, rendered in a real
// browser where one is installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "runner.hpp"

namespace e2e {
namespace {

// A simulated flight with its truth, in the work directory.
void simulate(const Workdir& d, const char* duration, const char* rate) {
    const Result r =
        run_program(d, {SIM_BINARY, "--out", ".", "--duration", duration, "--ins-rate", rate}, "");
    ASSERT_EQ(r.exit_code, 0) << r.err;
}

Result drape(const Workdir& d, const std::string& folder, std::vector<std::string> extra) {
    std::vector<std::string> argv = {TOLVEK_BINARY, "--ins", "ins.txt",      "--gps", "gps.txt",
                                     "--tau",       "10",    "--output-dir", folder};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return run_program(d, argv, "");
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Whatever a browser would fetch: a src or href to the network, a script
// from a file, a linked style sheet, an import, a url() of a resource.
void expect_nothing_fetched(const std::string& page) {
    const std::regex fetched(
        R"((src|href)\s*=\s*["']?\s*(https?:|//)|<script[^>]*\ssrc|<link[^>]*stylesheet|@import|url\s*\(\s*["']?\s*(https?:|//)|<iframe|<img|<object|<embed)",
        std::regex::icase);
    EXPECT_FALSE(std::regex_search(page, fetched));
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(Report, HoldsThePlotsAndTheAccuracyAndLeavesTheRunAsItWas) {
    Workdir d;
    simulate(d, "900", "50");
    const Result plain = drape(d, "plain", {});
    const Result paged = drape(d, "paged", {"--report", "run.html", "--reference", "truth.txt"});
    ASSERT_EQ(paged.exit_code, 0) << paged.err;
    EXPECT_EQ(plain.out, paged.out);
    for (const char* f : {"tolvek.pos", "tolvek.dif"})
        EXPECT_EQ(d.read(std::string("plain/") + f), d.read(std::string("paged/") + f)) << f;
    const std::string page = d.read("run.html");
    EXPECT_GE(count(page, "<svg"), 3u);
    EXPECT_NE(page.find("<meta name=\"viewport\""), std::string::npos);
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_NE(page.find("track          records north RMS"), std::string::npos);
    EXPECT_NE(page.find("raw INS  "), std::string::npos);
    EXPECT_NE(page.find("<p>OK: draped"), std::string::npos);
    expect_nothing_fetched(page);
    EXPECT_TRUE(d.tmp_is_empty());
}

TEST(Report, NoPageFromAFailedRunOrOverAnInput) {
    Workdir d;
    simulate(d, "300", "10");
    d.write("old.html", "old page\n");
    const Result failed = run_program(d,
                                      {TOLVEK_BINARY, "--ins", "ins.txt", "--gps", "missing.txt",
                                       "--tau", "10", "--report", "old.html"},
                                      "");
    EXPECT_EQ(failed.exit_code, 8) << failed.err;
    EXPECT_EQ(d.read("old.html"), "old page\n");
    EXPECT_FALSE(d.exists("new.html"));
    for (const auto& e : std::filesystem::directory_iterator(d.path())) {
        if (e.path() == d.io() || e.path() == d.tmp()) continue;
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    }
    const std::string ins = d.read("ins.txt");
    const Result over = drape(d, "out", {"--report", "ins.txt"});
    EXPECT_EQ(over.exit_code, 2) << over.err;
    EXPECT_EQ(d.read("ins.txt"), ins);
    const Result lone = drape(d, "out", {"--reference", "truth.txt"});
    EXPECT_EQ(lone.exit_code, 2) << lone.err;
}

// A GPS table only the run's own reading options can read: the page draws
// its plan view from them, and says why it has no accuracy table, whose
// scoring tells formats from the content, instead of failing a run that is
// already draped and written.
TEST(Report, ReadsTheGpsAsTheRunReadItAndSaysWhatItCannotScore) {
    Workdir d;
    simulate(d, "300", "10");
    d.write("gps.tab", "a b c d\n" + d.read("gps.txt"));
    const Result r = run_program(d,
                                 {TOLVEK_BINARY, "--ins", "ins.txt", "--gps", "gps.tab",
                                  "--gps-columns", "time=a,lat=b,lon=c,height=d", "--tau", "10",
                                  "--report", "run.html", "--reference", "truth.txt"},
                                 "");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string page = d.read("run.html");
    EXPECT_EQ(count(page, "<svg"), 3u);
    EXPECT_EQ(page.find("no plan view"), std::string::npos);
    EXPECT_NE(page.find("no accuracy table: cannot tell the format of GPS file"),
              std::string::npos);
}

// Plots thinned to what a screen shows: the page of a long flight at a high
// rate stays small. (The 2-hour 100 Hz flight's page is about the same size;
// this one keeps the test quick under Debug builds.)
TEST(Report, StaysSmallForALongFastFlight) {
    Workdir d;
    simulate(d, "1800", "100");
    const Result r = drape(d, "out", {"--report", "run.html"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_LT(std::filesystem::file_size(d.path() / "run.html"), 2u * 1024 * 1024);
}

// Debian's chromium as found on PATH; empty where there is none.
std::string browser() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (std::size_t from = 0; from <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', from), dirs.size());
        const auto candidate = std::filesystem::path(dirs.substr(from, end - from)) / "chromium";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = end + 1;
    }
    return {};
}

TEST(Report, RendersInChromium) {
    const std::string chromium = browser();
    if (chromium.empty()) GTEST_SKIP() << "no chromium on this machine: the page is not rendered";
    Workdir d;
    simulate(d, "600", "20");
    ASSERT_EQ(drape(d, "out", {"--report", "run.html", "--reference", "truth.txt"}).exit_code, 0);
    const std::string page = (d.path() / "run.html").string();
    const std::string profile = (d.tmp() / "profile").string();
    // No sandbox and no shared-memory files: a container may allow neither.
    const std::vector<std::string> browser = {chromium,
                                              "--headless",
                                              "--disable-gpu",
                                              "--no-sandbox",
                                              "--disable-dev-shm-usage",
                                              "--user-data-dir=" + profile};
    auto argv = browser;
    // A browser that cannot start here (no display libraries, a locked-down
    // container) is told apart from a page it cannot render: it then cannot
    // show an empty page either.
    argv.insert(argv.end(), {"--dump-dom", "data:text/html,<p>tolvek</p>"});
    if (const Result probe = run_program(d, argv, ""); probe.exit_code != 0)
        GTEST_SKIP() << "chromium cannot run on this machine: " << probe.err.substr(0, 400);
    argv = browser;
    argv.insert(argv.end(), {"--dump-dom", "file://" + page});
    const Result dom = run_program(d, argv, "");
    ASSERT_EQ(dom.exit_code, 0) << dom.err;
    EXPECT_GE(count(dom.out, "<svg"), 3u) << dom.out.substr(0, 400);
    EXPECT_NE(dom.out.find("Accuracy against the reference"), std::string::npos);
    argv = browser;
    argv.insert(argv.end(), {"--screenshot=" + (d.path() / "shot.png").string(),
                             "--window-size=800,1200", "file://" + page});
    const Result shot = run_program(d, argv, "");
    ASSERT_EQ(shot.exit_code, 0) << shot.err;
    // A blank page compresses to a few hundred bytes; text and plots do not.
    EXPECT_GT(std::filesystem::file_size(d.path() / "shot.png"), 20000u);
}

}  // namespace
}  // namespace e2e
