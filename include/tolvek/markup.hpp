#pragma once

#include <string>
#include <string_view>

#include "tolvek/export.hpp"

namespace tolvek {

// Names and labels of any bytes, made fit for the documents that carry them.
// Control characters, which XML 1.0 does not allow, and bytes that are not
// UTF-8, which neither XML nor JSON allows, become '?'.

// As XML character data or attribute text: the five markup characters as entities.
TOLVEK_API std::string xml_text(std::string_view s);
// As a JSON string, quotes included: quotes and backslashes escaped.
TOLVEK_API std::string json_string(std::string_view s);

}  // namespace tolvek
