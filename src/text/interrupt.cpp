/*
 * Installs per-thread interrupt checks that nest: each InterruptCheck makes its function current
 * and restores the enclosing one when it is destroyed.
 */
#include "text/interrupt.hpp"

#include <utility>

#include "tolvek/interrupt.hpp"

namespace tolvek {
namespace {

thread_local const std::function<void()>* current = nullptr;

}  // namespace

InterruptCheck::InterruptCheck(std::function<void()> check)
    : check_(std::move(check)), outer_(current) {
    current = &check_;
}

InterruptCheck::~InterruptCheck() {
    current = outer_;
}

// Does nothing when no check is installed or the installed function is empty.
void check_interrupt() {
    if (current && *current) (*current)();
}

}  // namespace tolvek
