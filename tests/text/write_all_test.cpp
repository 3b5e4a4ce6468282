#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tolvek/output.hpp"

namespace tolvek {
namespace {

void nothing(int) {}

// A pipe holds far less than the text, and a timer interrupts the writes
// while the reader dawdles: the text still arrives whole and in order.
TEST(WriteAll, RetriesInterruptedAndShortWrites) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string text(1 << 20, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);

    struct sigaction on_alarm = {}, before = {};
    on_alarm.sa_handler = nothing;  // no SA_RESTART: a blocked write fails with EINTR
    ASSERT_EQ(::sigaction(SIGALRM, &on_alarm, &before), 0);
    const itimerval every_ms = {{0, 1000}, {0, 1000}};
    ASSERT_EQ(::setitimer(ITIMER_REAL, &every_ms, nullptr), 0);

    std::string got;
    std::thread reader([&] {
        char block[4096];
        for (ssize_t n; (n = ::read(fds[0], block, sizeof block)) != 0;) {
            if (n < 0) continue;  // interrupted as well
            got.append(block, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    const bool written = write_all(fds[1], text);
    ::close(fds[1]);
    reader.join();
    const itimerval off = {};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &before, nullptr);
    ::close(fds[0]);

    EXPECT_TRUE(written);
    EXPECT_EQ(got, text);
}

TEST(WriteAll, ReportsAFailedWrite) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const auto before = std::signal(SIGPIPE, SIG_IGN);
    errno = 0;
    EXPECT_FALSE(write_all(fds[1], "nobody reads this"));
    EXPECT_EQ(errno, EPIPE);
    std::signal(SIGPIPE, before);
    ::close(fds[1]);

    EXPECT_FALSE(write_all(-1, "x"));
    EXPECT_EQ(errno, EBADF);
    EXPECT_TRUE(write_all(-1, ""));  // nothing to write, nothing tried
}

}  // namespace
}  // namespace tolvek
