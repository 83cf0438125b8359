#pragma once
// A fresh folder per test, removed afterwards, and byte-exact file helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/file_system.h"

// A folder made new for the caller under the temporary folder, its name
// `prefix` and a random part: runs side by side (other checkouts on the same
// machine) never share, or remove, each other's files.
inline std::filesystem::path MakeOwnFolder(const std::filesystem::path& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder = std::filesystem::temp_directory_path() / prefix;
        const std::string number = std::to_string(random());
        folder += "-";
        folder += number;
        if (std::filesystem::create_directory(folder)) return folder;
    }
    throw std::runtime_error("no new folder could be made under the temporary folder");
}

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vortale-files-") + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');  // parameterised tests' names
        folder_ = MakeOwnFolder(name);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    platform::NativePath Path(const std::string& name) const { return (folder_ / name).native(); }
    static void WriteBytes(const platform::NativePath& path, const std::string& bytes) {
        std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    static std::string ReadBytes(const platform::NativePath& path) {
        std::error_code error;
        const auto size = std::filesystem::file_size(std::filesystem::path(path), error);
        if (error) return "<unreadable>";
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return in.good() || bytes.empty() ? bytes : "<unreadable>";
    }
    // The names of what the folder holds, to see that nothing was left behind.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.insert(entry.path().filename().string());
        return names;
    }
    static bool Exists(const platform::NativePath& path) {
        return std::filesystem::exists(std::filesystem::path(path));
    }

    std::filesystem::path folder_;
};
