#pragma once

#include <string>
#include <vector>

namespace plot {

// Legend text for files given without a label: the folder and the file name
// ("run1/tolvek.dif"), since every run writes the same name; the folder of a
// bare name is the current one. Labels that would still coincide (two folders
// of the same name elsewhere) fall back to the paths as given.
std::vector<std::string> folder_labels(const std::vector<std::string>& paths);

}  // namespace plot
