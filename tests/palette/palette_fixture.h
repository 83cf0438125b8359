#pragma once
// A palette run in a folder of its own, on the in-memory widget backend.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/form2.h"
#include "files/exchange_file.h"
#include "files/store_file.h"
#include "palette/form1.h"
#include "palette/host_values_text.h"
#include "palette/palette_texts.h"
#include "palette/program.h"
#include "platform/file_system.h"
#include "widgets/headless/headless.h"

// Shift-JIS names used by the stories.
inline const core::Text Outline = "\x8a\x4f\x8c\x60\x90\xfc";  // 外形線
inline const core::Text Centre = "\x92\x86\x90\x53\x90\xfc";   // 中心線
inline const core::Text Datum = "\x8a\xee\x8f\x80\x90\xfc";    // 基準線

// A store file holding `presets` after four positions and a list position.
inline std::string Store(const std::vector<std::string>& presets, const std::string& count = "") {
    std::string bytes = "192\r\n107\r\n10\r\n20\r\n0\r\n";
    bytes += (count.empty() ? std::to_string(presets.size()) : count) + "\r\n";
    for (const std::string& line : presets) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// Test names from a case's `story`.
struct StoryName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        std::string name;
        for (const char* p = param.param.story; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p)) != 0) {
                name += *p;
            }
        }
        return name;
    }
};

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("vortale-palette-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        app_ = std::make_unique<widgets::headless::HeadlessApplication>();
    }

    void TearDown() override {
        program_.reset();
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Both windows created and the palette shown, as at program start; their
    // reads held to `limit`.
    void Start(files::ReadLimit limit = {}) {
        program_ = std::make_unique<palette::Program>(*app_, (folder_ / "").native());
        Palette().FileReadLimit = limit;
        Editor().FileReadLimit = limit;
        app_->ShowMainForm();
    }

    // Started while another program writes `bytes` as the store, so that
    // the start cannot read it; the other program is done afterwards.
    void StartWhileTheStoreIsHeld(const std::string& bytes) {
        platform::File other = platform::File::CreateForWriting(NativeOf(files::StoreFileName));
        ASSERT_TRUE(other.IsOpen());
        ASSERT_TRUE(other.Write(bytes.data(), bytes.size()));
        Start();
        ASSERT_TRUE(other.Close());
    }

    // The palette closed by the user and the program started again in the
    // same folder.
    void CloseAndStartAgain() {
        app_->UserCloseBox(Palette().Window());
        app_->RunPending();
        program_.reset();
        app_ = std::make_unique<widgets::headless::HeadlessApplication>();
        Start();
    }

    // The program ended and started again in the same folder, as a user's
    // next run.
    void EndRun() {
        program_.reset();
        app_ = std::make_unique<widgets::headless::HeadlessApplication>();
    }

    palette::TForm1& Palette() { return program_->Form1; }
    editor::TForm2& Editor() { return program_->Form2; }
    state::SharedVariables& Shared() { return program_->Shared; }
    bool ProgramMade() const { return program_ != nullptr; }
    widgets::headless::HeadlessApplication& App() { return *app_; }

    std::filesystem::path PathOf(const char* name) const { return folder_ / name; }
    platform::NativePath NativeOf(const char* name) const { return PathOf(name).native(); }

    void WriteBytes(const char* name, const std::string& bytes) {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }

    // Another program's write: its stamp differs from every earlier one,
    // however quickly the test runs.
    void WriteOutside(const char* name, const std::string& bytes) {
        WriteBytes(name, bytes);
        ++outsideWrites_;
        std::filesystem::last_write_time(PathOf(name), std::filesystem::file_time_type::clock::now() -
                                                           std::chrono::hours(1) -
                                                           std::chrono::seconds(10 * outsideWrites_));
    }

    // The system's notice that something in the palette's folder changed.
    void RaiseFolderChange() { app_->RaiseFolderChange((folder_ / "").native()); }

    // The host's write, and the notice of it from the watched folder.
    void HostWrites(const std::string& bytes) {
        WriteOutside(files::AttrFileName, bytes);
        RaiseFolderChange();
    }

    std::string ReadBytes(const char* name) const {
        std::error_code missing;
        const auto size = std::filesystem::file_size(PathOf(name), missing);
        std::string bytes(missing ? 0 : static_cast<std::size_t>(size), '\0');
        std::ifstream(PathOf(name), std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    bool Exists(const char* name) const { return std::filesystem::exists(PathOf(name)); }

    std::vector<core::Text> Entries() {
        std::vector<core::Text> entries;
        for (int i = 0; i < Palette().ComboBox1.ItemCount(); ++i) {
            entries.push_back(Palette().ComboBox1.Item(i));
        }
        return entries;
    }

    // After the palette's own write to the exchange file: no notice for it,
    // and the watcher still notices the host's next write (the same values
    // under a new stamp) within its second.
    bool WatchesOnAfterItsOwnWrite() {
        if (NoticeSeenWithin(1100)) return false;
        WriteOutside(files::AttrFileName, ReadBytes(files::AttrFileName));
        return NoticeSeenWithin(1100);
    }

    // The host's values as the drop-down's tooltip shows them to the user.
    core::Text HostValuesShown() { return Palette().Window().ToolTip(Palette().ComboBox1); }

    bool ShowsNotice() { return Palette().Window().Caption() == palette::ReadingNotice; }

    // Whether the reading notice is in the caption at any moment of the next
    // `milliseconds`, looked at every 50 ms.
    bool NoticeSeenWithin(std::uint32_t milliseconds) {
        bool seen = false;
        for (std::uint32_t at = 0; at <= milliseconds; at += 50) {
            App().Post([this, &seen] { seen = seen || ShowsNotice(); }, at);
        }
        App().RunFor(milliseconds + 1);
        return seen;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<widgets::headless::HeadlessApplication> app_;
    std::unique_ptr<palette::Program> program_;
    int outsideWrites_ = 0;
};
