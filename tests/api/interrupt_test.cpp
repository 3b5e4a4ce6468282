// A caller's interrupt check: called from the library's long loops, and a
// check that throws ends the call with its exception and leaves no trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "../tools/temp_dir.hpp"
#include "tolvek/tolvek.hpp"

namespace tolvek {
namespace {

struct Stop {};  // what the checks of these tests throw

std::string scenario(const std::string& file) {
    return std::string(SCENARIO_DIR) + "/tau_positive/input/" + file;
}

DrapeOptions options() {
    DrapeOptions o;
    o.window = Window{14.0 * 3600.0, 14.033333333 * 3600.0};
    o.tau = 5.0;
    o.tshift = 0.0;
    o.quality = true;
    return o;
}

DrapeFiles files(const std::filesystem::path& folder) {
    DrapeFiles f;
    f.ins = scenario("ins.dat");
    f.gps = scenario("gps.dat");
    f.folder = folder.string();
    f.quality = (folder / "quality.csv").string();
    return f;
}

std::set<std::string> entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

std::size_t open_descriptors() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
}

// The checks a call makes, none of them stopping it.
template <class Call>
int checks_of(Call&& call) {
    int calls = 0;
    const InterruptCheck count([&] { ++calls; });
    call();
    return calls;
}

// A stop at each of the checks of a file drape in turn: the outputs it would
// replace keep their content, no other file appears beside them, and the
// temporaries it holds (its INS buffer among them) are closed.
TEST(Interrupt, AStopAnywhereInAFileDrapeLeavesNoTrace) {
    TempDir dir;
    const int calls = checks_of([&] { drape(files(dir.path() / "counted"), options()); });
    // Reading both files, the INS pass's buffer, writing three outputs.
    ASSERT_GE(calls, 6);
    const std::filesystem::path out = dir.path() / "out";
    std::filesystem::create_directories(out);
    std::ofstream(out / "tolvek.pos") << "old pos\n";
    std::ofstream(out / "tolvek.dif") << "old dif\n";
    const std::size_t descriptors = open_descriptors();
    for (int stop_at = 1; stop_at <= calls; ++stop_at) {
        SCOPED_TRACE(stop_at);
        int n = 0;
        const InterruptCheck check([&] {
            if (++n == stop_at) throw Stop{};
        });
        EXPECT_THROW(drape(files(out), options()), Stop);
        EXPECT_EQ(entries(out), (std::set<std::string>{"tolvek.dif", "tolvek.pos"}));
        EXPECT_EQ(read_file((out / "tolvek.pos").string()), "old pos\n");
        EXPECT_EQ(read_file((out / "tolvek.dif").string()), "old dif\n");
        EXPECT_EQ(open_descriptors(), descriptors);
    }
}

// Reading, a drape in memory and writing its outputs each ask the check.
TEST(Interrupt, EveryLongCallAsks) {
    TempDir dir;
    const InsTrack ins = read_ins(scenario("ins.dat"));
    const GpsTrack gps = read_gps(scenario("gps.dat"));
    const DrapeResult result = drape(ins.columns(), gps.columns(), options());
    const InterruptCheck stop([] { throw Stop{}; });
    EXPECT_THROW(read_ins(scenario("ins.dat")), Stop);
    EXPECT_THROW(read_gps(scenario("gps.dat")), Stop);
    EXPECT_THROW(drape(ins.columns(), gps.columns(), options()), Stop);
    EXPECT_THROW(write_outputs(result, dir.path().string()), Stop);
    EXPECT_TRUE(entries(dir.path()).empty());
}

// The latest check of the thread is asked; when it ends, the one before it.
TEST(Interrupt, ChecksNest) {
    int outer_calls = 0;
    const InterruptCheck outer([&] { ++outer_calls; });
    {
        const InterruptCheck inner([] { throw Stop{}; });
        EXPECT_THROW(read_gps(scenario("gps.dat")), Stop);
    }
    EXPECT_EQ(outer_calls, 0);
    read_gps(scenario("gps.dat"));
    EXPECT_GT(outer_calls, 0);
}

}  // namespace
}  // namespace tolvek
