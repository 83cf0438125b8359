// The palette program as a user meets it: copied into a folder of its own,
// started, operated with the mouse, with attrhost playing the host on the
// exchange file, and closed.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "harness/real_user.h"
#include "platform/unique_handle.h"

namespace fs = std::filesystem;

namespace {

using namespace real_user;
using platform::UniqueFile;
using platform::UniqueKernelHandle;

// Shift-JIS bytes as the program writes them, with their Unicode spelling for
// what the windows show.
struct JapaneseText {
    const char* shiftJis;
    const wchar_t* unicode;
};
constexpr JapaneseText NoPreset{"(\x96\xb3\x8e\x77\x92\xe8)", L"(無指定)"};  // (無指定)
constexpr JapaneseText Outline{"\x8a\x4f\x8c\x60\x90\xfc", L"外形線"};       // 外形線
constexpr JapaneseText CentreLine{"\x92\x86\x90\x53\x90\xfc", L"中心線"};    // 中心線
constexpr JapaneseText DatumLine{"\x8a\xee\x8f\x80\x90\xfc", L"基準線"};     // 基準線
constexpr JapaneseText Notice{"\x81\x96\x90\xfc\x91\xae\x90\xab\x93\xc7\x8d\x9e\x81\x96",
                              L"＊線属性読込＊"};  // ＊線属性読込＊
constexpr wchar_t Title[] = L"Vortale for Norvask";

fs::path OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return fs::path(path).parent_path();
}

// Shares everything, so that looking never makes the program's own open fail.
std::string ReadBytes(const fs::path& path) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return "(missing)";
    }
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    return bytes;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

class PaletteEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / (L"vortale_e2e_" + std::to_wstring(GetCurrentProcessId()) +
                                               L"_" + std::to_wstring(GetTickCount64()));
        fs::create_directories(folder_);
        for (const wchar_t* program : {L"Vortale.exe", L"attrhost.exe"}) {
            fs::copy_file(OwnFolder() / program, folder_ / program);
        }
    }

    void TearDown() override {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 1);
            WaitForSingleObject(process_.get(), 5000);
        }
        process_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void StartPalette() {
        std::wstring commandLine = L"\"" + (folder_ / L"Vortale.exe").wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder_.c_str(), &startup, &started));
        process_ = UniqueKernelHandle(started.hProcess);
        UniqueKernelHandle thread(started.hThread);
        processId_ = started.dwProcessId;
        WaitForInputIdle(process_.get(), 10000);
    }

    // attrhost, the way the host would run: in its own process.
    DWORD RunHost(const std::wstring& arguments) {
        std::wstring commandLine = L"\"" + (folder_ / L"attrhost.exe").wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                            &startup, &started)) {
            return 1000;
        }
        UniqueKernelHandle process(started.hProcess);
        UniqueKernelHandle thread(started.hThread);
        if (WaitForSingleObject(process.get(), 20000) != WAIT_OBJECT_0) {
            TerminateProcess(process.get(), 1);
            return 1001;
        }
        DWORD exitCode = 1002;
        GetExitCodeProcess(process.get(), &exitCode);
        return exitCode;
    }

    fs::path folder_;
    UniqueKernelHandle process_;
    DWORD processId_ = 0;
};

TEST(JapaneseTexts, ShiftJisBytesSpellTheTextsTheWindowsShow) {
    for (const auto& text : {NoPreset, Outline, CentreLine, DatumLine, Notice}) {
        EXPECT_EQ(FromShiftJis(text.shiftJis), text.unicode);
    }
}

TEST_F(PaletteEndToEnd, PicksAPresetFollowsTheHostAndKeepsItsListAtClose) {
    // The host's current attribute is the outline's, with two values of its own.
    WriteBytes(folder_ / L"ATTR.dat", "2\r\n1\r\n0\r\n11\r\n-22\r\n");
    ASSERT_NO_FATAL_FAILURE(StartPalette());

    HWND palette = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            palette = FindTopLevel(processId_, [](HWND window) {
                return IsWindowVisible(window) && CaptionOf(window) == Title;
            });
            return palette != nullptr;
        },
        20000))
        << "no palette window";
    HWND combo = FindWindowExW(palette, nullptr, L"ComboBox", nullptr);
    ASSERT_NE(combo, nullptr);

    // First run: the default presets, and the one that matches the file.
    const std::vector<std::wstring> defaults = {NoPreset.unicode, Outline.unicode, CentreLine.unicode,
                                                DatumLine.unicode};
    EXPECT_EQ(ComboItems(combo), defaults);
    EXPECT_EQ(Ask(combo, CB_GETCURSEL), 1);

    ASSERT_TRUE(PickWithMouse(combo, 2)) << "no pick with the mouse";
    const std::string centreLineFile = "1\r\n6\r\n0\r\n11\r\n-22\r\n";
    EXPECT_TRUE(WaitUntil([&] { return ReadBytes(folder_ / L"ATTR.dat") == centreLineFile; }, 5000))
        << ReadBytes(folder_ / L"ATTR.dat");
    EXPECT_EQ(Ask(combo, CB_GETCURSEL), 2);

    // The host answers in a later two-second step than the palette's write,
    // or the stamp would not change. Meanwhile the palette's own write must
    // not be taken for the host's.
    bool noticeShown = false;
    WaitUntil(
        [&] {
            noticeShown = noticeShown || CaptionOf(palette) == Notice.unicode;
            return false;
        },
        2100);
    EXPECT_FALSE(noticeShown) << "the palette took its own write for an outside change";

    ASSERT_EQ(RunHost(L"set . 2 1 0"), 0u);
    EXPECT_EQ(ReadBytes(folder_ / L"ATTR.dat"), "2\r\n1\r\n0\r\n11\r\n-22\r\n");
    EXPECT_TRUE(WaitUntil([&] { return CaptionOf(palette) == Notice.unicode; }, 3000)) << "no reading notice";
    EXPECT_TRUE(WaitUntil([&] { return CaptionOf(palette) == Title && Ask(combo, CB_GETCURSEL) == 1; }, 3000))
        << "selection " << Ask(combo, CB_GETCURSEL);

    PostMessageW(palette, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(process_.get(), 10000), WAIT_OBJECT_0) << "the program did not end";
    DWORD exitCode = 1;
    GetExitCodeProcess(process_.get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);

    // Built-in positions of both windows, the list position at close, and the
    // three default presets.
    const std::string store = std::string("192\r\n107\r\n212\r\n107\r\n1\r\n3\r\n") + Outline.shiftJis +
                              ",1,0,0\r\n" + CentreLine.shiftJis + ",0,5,0\r\n" + DatumLine.shiftJis +
                              ",0,4,0\r\n";
    EXPECT_EQ(ReadBytes(folder_ / L"Orlo9.dat"), store);
}

}  // namespace
