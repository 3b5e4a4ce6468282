#pragma once

#include <string>

namespace tolvek {

// The path of the output `name` in `folder` (the working directory when empty).
std::string path_in(const std::string& folder, const char* name);

// Makes `folder` and the folders above it where missing. Throws RunFailure.
void make_folder(const std::string& folder);

}  // namespace tolvek
