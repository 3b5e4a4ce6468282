/*
 * Collects the library's messages while the GIL is released and builds Python objects from them
 * only in to_python(), which runs with the GIL held. The callback from sink() captures this, so
 * the Collected must outlive the call it is given to.
 */
#include "messages.hpp"

namespace tolvek_python {

namespace {

const char* kind_name(tolvek::MessageKind kind) {
    switch (kind) {
        case tolvek::MessageKind::progress:
            return "progress";
        case tolvek::MessageKind::warning:
            return "warning";
        case tolvek::MessageKind::note:
            return "note";
    }
    // Reached only for a value outside the three kinds, which is then shown as a note.
    return "note";
}

}  // namespace

tolvek::Messages Collected::sink() {
    return [this](tolvek::MessageKind kind, std::string_view text) {
        lines_.emplace_back(kind, std::string(text));
    };
}

py::list Collected::to_python() const {
    py::list out;
    for (const auto& [kind, text] : lines_) out.append(py::make_tuple(kind_name(kind), text));
    return out;
}

}  // namespace tolvek_python
