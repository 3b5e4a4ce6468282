/*
 * Builds short legend labels from file paths, falling back to the paths themselves where the short
 * forms clash.
 */
#include "report/plot/labels.hpp"

#include <algorithm>
#include <filesystem>

namespace plot {

namespace {

std::string folder_and_name(const std::string& path) {
    const auto full = std::filesystem::absolute(path).lexically_normal();
    const auto folder = full.parent_path().filename();
    if (folder.empty()) return full.filename().string();  // a file in the root
    return (folder / full.filename()).string();
}

}  // namespace

std::vector<std::string> folder_labels(const std::vector<std::string>& paths) {
    std::vector<std::string> labels;
    for (const auto& p : paths) labels.push_back(folder_and_name(p));
    // Counts use this unchanged copy, so both clashing labels fall back: a/run1/tolvek.dif and
    // b/run1/tolvek.dif both keep their paths.
    const std::vector<std::string> named = labels;
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (std::count(named.begin(), named.end(), named[k]) > 1) labels[k] = paths[k];
    return labels;
}

}  // namespace plot
