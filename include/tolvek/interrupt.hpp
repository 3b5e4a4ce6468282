#pragma once

#include <functional>

#include "tolvek/export.hpp"

namespace tolvek {

// Lets a caller end a long library call early, e.g. on Ctrl-C. While an
// InterruptCheck lives, the library calls its check on the thread that made
// it, from its long loops: at every block (1 MiB) of a file it reads or
// writes, and every 65536 records of a track held in memory. A check that
// throws ends the call with its exception, as it is: the outputs the call
// would replace are left as they were, and the files it made for its own
// use are removed. Checks nest: the thread's latest one is called, and each
// is removed when it goes out of scope.
class TOLVEK_API InterruptCheck {
  public:
    explicit InterruptCheck(std::function<void()> check);
    ~InterruptCheck();
    InterruptCheck(const InterruptCheck&) = delete;
    InterruptCheck& operator=(const InterruptCheck&) = delete;

  private:
    std::function<void()> check_;
    const std::function<void()>* outer_;  // the thread's check before this one
};

}  // namespace tolvek
