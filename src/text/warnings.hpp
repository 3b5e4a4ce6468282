#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/console.hpp"

namespace tolvek {

// One warning on standard error: "tolvek: warning: " and the text. Warnings
// point at input that was probably misread; the run goes on unchanged.
void warn(Console& con, std::string_view text);

// Warnings found before the run knows that it goes on. They are held until
// then, or until a failure's diagnostic, so that the capacity stop can stay
// the only line on standard error.
class HeldWarnings {
  public:
    void add(std::string text) { texts_.push_back(std::move(text)); }
    // Writes the held warnings in the order they came and forgets them.
    void release(Console& con);
    // The held warnings in the order they came, forgotten here.
    std::vector<std::string> take() { return std::exchange(texts_, {}); }

  private:
    std::vector<std::string> texts_;
};

}  // namespace tolvek
