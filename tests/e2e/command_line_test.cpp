#include <gtest/gtest.h>

#include "runner.hpp"

namespace e2e {
namespace {}  // namespace
}  // namespace e2e
