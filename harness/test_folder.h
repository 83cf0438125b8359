#pragma once
// A fresh folder per test for the program's files, and byte-exact looks at
// them that never stand in the way of the program's own opens.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/file_system.h"

namespace test_support {

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as the program takes it, ending with its separator.
    platform::NativePath AppFolder() const { return (path_ / L"").native(); }

    // "(missing)" when the file cannot be read.
    std::string Read(const wchar_t* name) const;
    bool Write(const wchar_t* name, const std::string& bytes) const;
    // As another program would rewrite it, with a last-write time `seconds`
    // after the later of its old one and now, so that a two-second stamp
    // surely changes.
    bool WriteLater(const wchar_t* name, const std::string& bytes, int seconds) const;

private:
    std::filesystem::path path_;
};

}  // namespace test_support
