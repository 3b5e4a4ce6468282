#include "text/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// The fallback for file systems without anonymous files: the file works
// like the anonymous one, and its name is gone before anyone can see it.
TEST(UnlinkedFile, IsUsableAndLeavesNothingBehind) {
    std::string pattern = (fs::temp_directory_path() / "tolvek-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;

    int fd = unlinked_file(dir);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ASSERT_EQ(::write(fd, "record", 6), 6);
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    char back[8] = {};
    EXPECT_EQ(::read(fd, back, sizeof back), 6);
    EXPECT_STREQ(back, "record");
    ::close(fd);

    EXPECT_EQ(unlinked_file(dir + "/missing"), -1);
    EXPECT_TRUE(fs::remove(dir));  // still empty
}

}  // namespace
}  // namespace tolvek
