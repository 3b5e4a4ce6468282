/*
 * Joins output names onto a folder and makes that folder tree; a name the system would misread, or
 * a failure to create, becomes a RunFailure with exit_file.
 */
#include "api/output_folder.hpp"

#include <filesystem>
#include <system_error>

#include "text/failure.hpp"
#include "text/files.hpp"

namespace tolvek {

std::string path_in(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    // A separator is added only when missing: folder "out" or "out/" with name "a" both give
    // "out/a".
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

void make_folder(const std::string& folder) {
    if (folder.empty()) return;
    // The system would take the name up to the NUL and make that folder.
    if (folder.find('\0') != std::string::npos)
        throw RunFailure{exit_file, "cannot create " + describe("output directory", folder) +
                                        ": NUL in its name"};
    std::error_code ec;
    // The error_code overload reports failure instead of throwing; a folder that already exists is
    // no error.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw RunFailure{exit_file, "cannot create " + describe("output directory", folder) + ": " +
                                        ec.message()};
}

}  // namespace tolvek
