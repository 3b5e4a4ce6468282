#pragma once

#include <string>
#include <string_view>

namespace tolvek {

// Names and labels of any bytes, made fit for the documents that carry them.
// Control characters, which XML 1.0 does not allow, and bytes that are not
// UTF-8, which neither XML nor JSON allows, become '?'.

// As XML character data or attribute text: the five markup characters as entities.
std::string xml_text(std::string_view s);
// As a JSON string, quotes included: quotes and backslashes escaped.
std::string json_string(std::string_view s);

}  // namespace tolvek
