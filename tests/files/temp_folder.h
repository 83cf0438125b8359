/*
 * Gives a test its own directory under the system's temporary path, named from its suite and test
 * names. SetUp prepares it before the body runs, and TearDown deletes it with all it holds. The
 * body gets paths from Path and uses the static helpers to prepare or check files independently of
 * the code under test.
 */
#pragma once
// A fresh folder per test, removed afterwards, and byte-exact file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_system.h"

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("vortale-files-") + info->test_suite_name() + "-" + info->name());
        // The name is the same on each run, so files left by an interrupted run must go first.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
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
        // A missing file yields a marker that shows up in the caller's comparison.
        if (error) return "<unreadable>";
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A read that comes up short sets the fail bit and yields the marker too.
        return in.good() || bytes.empty() ? bytes : "<unreadable>";
    }
    static bool Exists(const platform::NativePath& path) {
        return std::filesystem::exists(std::filesystem::path(path));
    }

    std::filesystem::path folder_;
};
