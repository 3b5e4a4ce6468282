// Where tolvek-convert's output goes: a regular file is replaced whole and
// only by a complete conversion; a device or pipe is written as a stream; a
// link is followed; the input itself is never the output.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <thread>

#include "run_convert.hpp"

namespace {

namespace fs = std::filesystem;

const std::string track = "36000 45 7 100\n36001 45 7 100\n";
const std::string converted =
    "    36000.000000   45.0000000000    7.0000000000    100.0000\n"
    "    36001.000000   45.0000000000    7.0000000000    100.0000\n";

std::set<std::string> files_in(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename());
    return names;
}

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Under any of its names the input is refused as the output, before a byte is
// written: its conversion would take the place of the only copy of the track.
TEST(ConvertOutputs, TheInputIsNeverTheOutput) {
    TempDir dir;
    dir.write("g.txt", track);
    fs::create_hard_link(dir.file("g.txt"), dir.file("hard.txt"));
    fs::create_symlink("g.txt", dir.file("sym.txt"));
    const auto before = files_in(dir);
    const std::vector<std::string> outputs[] = {
        {"g.txt", "-o", "g.txt"},
        {"g.txt", "-o", "hard.txt"},
        {"g.txt", "-o", "sym.txt"},
        {"sym.txt", "-o", "./g.txt"},
    };
    for (const auto& args : outputs) {
        const auto r = run_convert(dir, args);
        EXPECT_EQ(r.code, 12) << args[2];
        EXPECT_TRUE(mentions(r.err, "is the input file; it was left unchanged")) << r.err;
        EXPECT_EQ(read_file(dir.file("g.txt")), track) << args[2];
        EXPECT_EQ(files_in(dir), before) << args[2];
    }
}

// A device keeps its node, whether it takes the records or fails to.
TEST(ConvertOutputs, DevicesAreWrittenNotReplaced) {
    TempDir dir;
    dir.write("g.txt", track);
    const struct {
        const char* device;
        int code;
        const char* says;
    } cases[] = {
        {"/dev/null", 0, "written: 2 records to \"/dev/null\""},
        {"/dev/full", 12, "cannot write output file \"/dev/full\": No space left on device"},
    };
    for (const auto& c : cases) {
        const auto r = run_convert(dir, {"g.txt", "-o", c.device});
        EXPECT_EQ(r.code, c.code) << c.device;
        EXPECT_TRUE(mentions(r.err, c.says)) << r.err;
        EXPECT_TRUE(fs::is_character_file(c.device)) << c.device;
    }
}

TEST(ConvertOutputs, APipeGetsTheRecordsAndStaysAPipe) {
    TempDir dir;
    dir.write("g.txt", track);
    ASSERT_EQ(::mkfifo(dir.file("out.fifo").c_str(), 0644), 0);
    std::string got;
    std::thread reader([&] { got = read_file(dir.file("out.fifo")); });
    const auto r = run_convert(dir, {"g.txt", "-o", "out.fifo"});
    // A reader still waiting (the run failed before opening the pipe) is let go.
    const int writer = ::open(dir.file("out.fifo").c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    reader.join();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(got, converted);
    EXPECT_TRUE(fs::is_fifo(dir.file("out.fifo")));
}

// The file behind a link takes the records and keeps its permissions; a
// failed conversion leaves it as it was, and leaves no other file.
TEST(ConvertOutputs, ALinkIsFollowedAndAFailureChangesNothing) {
    TempDir dir;
    dir.write("g.txt", track);
    dir.write("bad.csv", "time,lat,lon,h\nx,y,z,w\n");
    dir.write("real.txt", "old\n");
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir.file("real.txt"), mode);
    fs::create_symlink("real.txt", dir.file("link.txt"));
    const auto before = files_in(dir);

    const auto failed = run_convert(dir, {"bad.csv", "-o", "link.txt"});
    EXPECT_EQ(failed.code, 4) << failed.err;
    EXPECT_EQ(read_file(dir.file("real.txt")), "old\n");

    const auto r = run_convert(dir, {"g.txt", "-o", "link.txt"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir.file("link.txt")));
    EXPECT_EQ(read_file(dir.file("real.txt")), converted);
    EXPECT_EQ(fs::status(dir.file("real.txt")).permissions(), mode);
    EXPECT_EQ(files_in(dir), before);
}

}  // namespace
