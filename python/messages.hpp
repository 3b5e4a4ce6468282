#pragma once

// The messages of a library call, collected while the GIL is released and
// handed to Python after it is taken back: no Python code runs inside a call.
#include <string>
#include <utility>
#include <vector>

#include "binding.hpp"
#include "tolvek/messages.hpp"

namespace tolvek_python {

class Collected {
  public:
    // The callback to give the call; it only appends.
    tolvek::Messages sink();
    // The messages in order, as (kind, text) pairs; kind is "progress", "warning" or "note".
    py::list to_python() const;

  private:
    std::vector<std::pair<tolvek::MessageKind, std::string>> lines_;
};

}  // namespace tolvek_python
