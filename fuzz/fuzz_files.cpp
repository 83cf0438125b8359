/*
 * Gives the fuzz process one scratch folder, named by its process id, and puts a file of the
 * input's bytes there, replacing the file of the same name; a failed write ends the run through
 * Broken, as a broken rule does.
 */
#include "fuzz/fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

const platform::NativePath& FuzzFolder() {
    static const platform::NativePath folder = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("vortale-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        // Appending an empty name leaves the folder's path ending with a separator.
        return (path / "").native();
    }();
    return folder;
}

platform::NativePath WriteFuzzFile(const char* name, std::string_view bytes) {
    const platform::NativePath path = platform::JoinPath(FuzzFolder(), name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.good()) Broken("the fuzz file could not be written");
    return path;
}

void Broken(const char* what) {
    std::fprintf(stderr, "rule broken: %s\n", what);
    std::abort();
}
