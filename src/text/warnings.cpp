/*
 * Writes warnings to the console at once, or holds them until released.
 */
#include "text/warnings.hpp"

namespace tolvek {

void warn(Console& con, std::string_view text) {
    con.warning(text);
}

void HeldWarnings::release(Console& con) {
    for (const std::string& text : texts_) warn(con, text);
    texts_.clear();
}

}  // namespace tolvek
