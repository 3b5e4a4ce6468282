// The converter's summary: the window it suggests for tolvek is a window
// tolvek takes, or it says why there is none.

#include <gtest/gtest.h>

#include "run_convert.hpp"

namespace {

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ConvertSummary, WindowIsNeverBackwards) {
    TempDir dir;
    const struct {
        const char* track;
        const char* window;
    } cases[] = {
        {"36000.2 45 7 100\n36000.6 45 7 101\n",
         "  window for tolvek: none; the records written lie between two whole seconds"},
        {"36000 45 7 100\n", "  window for tolvek (t0 t1, hours): 10.0000000 10.0000000\n"},
        {"36000.5 45 7 100\n36001.5 45 7 100\n",
         "  window for tolvek (t0 t1, hours): 10.0002778 10.0002778\n"},
    };
    for (const auto& c : cases) {
        dir.write("short.txt", c.track);
        const auto r = run_convert(dir, {"short.txt"});
        ASSERT_EQ(r.code, 0) << c.track << r.err;
        EXPECT_TRUE(mentions(r.err, c.window)) << c.track << r.err;
        EXPECT_EQ(r.err.find("window for tolvek"), r.err.rfind("window for tolvek")) << r.err;
    }
}

}  // namespace
