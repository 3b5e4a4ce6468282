// The library's version, as it was built.
#include "tolvek/version.hpp"

namespace tolvek {

const char* version() {
    return TOLVEK_VERSION;
}

}  // namespace tolvek
