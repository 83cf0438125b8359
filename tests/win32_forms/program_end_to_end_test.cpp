// The program as a user meets it: copied with the host stand-in into a
// folder of its own, started, a preset made in the editor and picked in the
// palette with the real mouse and keyboard, and closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "platform/unique_handle.h"
#include "tests/win32_forms/forms_texts.h"

namespace win32_forms {
namespace {

using namespace real_user;
using test_support::TestFolder;

namespace fs = std::filesystem;

using KernelHandle = platform::UniqueKernelHandle;

// Runs the built program as a separate process and checks it from outside, through its windows,
// its exit code and the files it leaves. The fixture copies both executables into a fresh folder,
// which is also their working directory, so the files they exchange stay with the test. The story
// then runs as one chain in which each stage needs the one before: the host writes the attribute,
// the palette reads it, the editor adds a preset, the palette applies it and the close stores it.
// Windows are found by caption, class and parent, since no object of the program can be reached
// from here.
fs::path OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the length without the terminating null, so this cuts the buffer
    // to the path itself. A path longer than MAX_PATH would arrive truncated.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
}

// Gives null until such a window is visible, so callers can poll it while the program starts or a
// dialog opens.
HWND TopLevelWithCaption(DWORD process, const std::wstring& caption) {
    return FindTopLevel(process,
                        [&](HWND window) { return IsWindowVisible(window) && CaptionOf(window) == caption; });
}

// Every window inside `parent`, at any depth.
std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    // The callback captures nothing, as a plain function pointer requires, and gets the vector
    // through LPARAM. The call returns only after the last window, so the local vector outlives
    // its use.
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The editor's controls, told apart as another process sees them: by class,
// by what holds them and by caption.
struct EditorControls {
    HWND list = nullptr;
    HWND name = nullptr;
    HWND width = nullptr;
    std::vector<HWND> imageLists;  // colours, then line types
    HWND add = nullptr;
    HWND ok = nullptr;
};

// Parents tell like controls apart: an Edit inside a ComboBox is that box's own text field, and a
// ComboBox inside a ComboBoxEx32 is its inner part. What remains is the name box and the width
// box. A control that is not found stays null for the caller to check.
EditorControls FindEditorControls(HWND editor) {
    EditorControls controls;
    for (HWND window : Descendants(editor)) {
        const std::wstring kind = ClassOf(window);
        const std::wstring holder = ClassOf(GetParent(window));
        if (kind == L"ListBox") controls.list = window;
        if (kind == L"Edit" && holder != L"ComboBox") controls.name = window;
        if (kind == L"ComboBox" && holder != L"ComboBoxEx32") controls.width = window;
        if (kind == L"ComboBoxEx32") controls.imageLists.push_back(window);
        if (kind == L"Button" && TextOf(window) == FromShiftJis(AddCaption.Bytes())) controls.add = window;
        if (kind == L"Button" && TextOf(window) == FromShiftJis(OkCaption.Bytes())) controls.ok = window;
    }
    // The order of enumeration says nothing about the place on screen. Sorted by top edge, the
    // colour list is index 0 and the line-type list index 1.
    std::sort(controls.imageLists.begin(), controls.imageLists.end(), [](HWND a, HWND b) {
        RECT first{}, second{};
        GetWindowRect(a, &first);
        GetWindowRect(b, &second);
        return first.top < second.top;
    });
    return controls;
}

class ProgramEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // Both programs must lie beside the test's executable; copy_file throws if one is missing,
        // which fails the test before anything starts.
        for (const wchar_t* program : {L"Vortale.exe", L"attrhost.exe"})
            fs::copy_file(OwnFolder() / program, folder_.Path() / program);
    }

    void TearDown() override {
        // Only a program left running by a failed story is ended here. TerminateProcess merely
        // starts the ending, hence the second wait.
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 1);
            WaitForSingleObject(process_.get(), 5000);
        }
    }

    // Waits for the program to end; its exit code, or a code of our own.
    DWORD Run(const wchar_t* program, const std::wstring& arguments, KernelHandle& process,
              DWORD& processId) {
        // Returns as soon as the program has started, with 0, or 1000 if it could not be started;
        // the waiting is done by ExitCodeAfter. The path is quoted because it may hold spaces, and
        // the string is not const because CreateProcessW may write to its command line.
        std::wstring commandLine = L"\"" + (folder_.Path() / program).native() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder_.Path().c_str(), &startup, &started))
            return 1000;
        process.reset(started.hProcess);
        // The thread handle is not needed, but it is ours to close, which its owner does on
        // return.
        KernelHandle thread(started.hThread);
        processId = started.dwProcessId;
        return 0;
    }

    DWORD ExitCodeAfter(const KernelHandle& process, DWORD timeoutMs) {
        // 1001 stands for no end within the time limit and 1002 for an exit code that could not be
        // read, so a comparison with 0 fails in both cases.
        if (WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) return 1001;
        DWORD code = 1002;
        GetExitCodeProcess(process.get(), &code);
        return code;
    }

    TestFolder folder_;
    KernelHandle process_;
    DWORD processId_ = 0;
};

TEST_F(ProgramEndToEnd, APresetMadeInTheEditorIsPickedInThePaletteAndKept) {
    {
        // The host's attribute is the outline's, with two values of its own.
        KernelHandle host;
        DWORD hostId = 0;
        // The dot is the working directory, which Run sets to the test's folder. The host must
        // have ended before its file is read.
        ASSERT_EQ(Run(L"attrhost.exe", L"set . 2 1 0 5 6", host, hostId), 0u);
        ASSERT_EQ(ExitCodeAfter(host, 20000), 0u);
    }
    ASSERT_EQ(folder_.Read(L"ATTR.dat"), "2\r\n1\r\n0\r\n5\r\n6\r\n");
    ASSERT_EQ(Run(L"Vortale.exe", L"", process_, processId_), 0u);

    HWND palette = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (palette = TopLevelWithCaption(processId_, FromShiftJis(PaletteTitle.Bytes()))) != nullptr;
        },
        20000))
        << "no palette window";
    // FindWindowExW looks only at direct children and takes the first of the class.
    const HWND paletteList = FindWindowExW(palette, nullptr, L"ComboBox", nullptr);
    const HWND settings = FindWindowExW(palette, nullptr, L"Button", nullptr);
    ASSERT_NE(paletteList, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(TextOf(settings), FromShiftJis(SettingsCaption.Bytes()));
    // Four entries: the one for no preset and the three defaults of a first run.
    ASSERT_TRUE(WaitUntil([&] { return Ask(paletteList, CB_GETCOUNT) == 4; }));

    ASSERT_TRUE(ClickCentreOf(settings));
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return (editor = TopLevelWithCaption(processId_, FromShiftJis(EditorTitle.Bytes()))) != nullptr;
    })) << "the editor did not open";
    const EditorControls controls = FindEditorControls(editor);
    ASSERT_TRUE(controls.list && controls.name && controls.width && controls.add && controls.ok);
    ASSERT_EQ(controls.imageLists.size(), 2u);
    ASSERT_TRUE(WaitUntil([&] { return Ask(controls.list, LB_GETCOUNT) == 3; }));
    // ReplaceTextOf types through the keyboard, which goes to the window in front.
    ASSERT_TRUE(BringToFront(editor));

    // Choices within the first rows of both open lists: colour
    // 線色４ (position 3) and line type 点線２ (position 2), width 25.
    ASSERT_TRUE(ReplaceTextOf(controls.name, FromShiftJis(DashedLine.Bytes())));
    ASSERT_TRUE(PickWithMouse(controls.imageLists[0], 3));
    EXPECT_TRUE(WaitUntil([&] { return Ask(controls.imageLists[0], CB_GETCURSEL) == 3; }));
    ASSERT_TRUE(PickWithMouse(controls.imageLists[1], 2));
    EXPECT_TRUE(WaitUntil([&] { return Ask(controls.imageLists[1], CB_GETCURSEL) == 2; }));
    ASSERT_TRUE(ReplaceTextOf(controls.width, L"25"));
    ASSERT_TRUE(ClickCentreOf(controls.add));
    // The preset line keeps the list positions 3 and 2 as picked; the attribute file further down
    // holds codes for the same choices.
    const std::string dashed = std::string(DashedLine.shiftJis) + ",3,2,25";
    ASSERT_TRUE(WaitUntil([&] { return Ask(controls.list, LB_GETCOUNT) == 4; })) << "nothing added";
    EXPECT_EQ(ListLine(controls.list, 3), FromShiftJis(dashed));

    ASSERT_TRUE(ClickCentreOf(controls.ok));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor) && IsWindowEnabled(palette); }));
    // The three defaults and the new preset, plus the entry for no preset, make five, with the new
    // one last at index 4.
    ASSERT_TRUE(WaitUntil([&] { return Ask(paletteList, CB_GETCOUNT) == 5; }))
        << "the palette list was not rebuilt";
    EXPECT_EQ(ComboItem(paletteList, 4), FromShiftJis(DashedLine.Bytes()));
    // The host's 2, 1, 0 still matches the outline, so the rebuilt list must show entry 1 and not
    // jump to the new preset.
    EXPECT_EQ(Ask(paletteList, CB_GETCURSEL), 1);

    // Colour code 4, line-type code 3, width 25; the host's values carried.
    ASSERT_TRUE(PickWithMouse(paletteList, 4));
    const std::string picked = "4\r\n3\r\n25\r\n5\r\n6\r\n";
    EXPECT_TRUE(WaitUntil([&] { return folder_.Read(L"ATTR.dat") == picked; })) << folder_.Read(L"ATTR.dat");

    PostMessageW(palette, WM_CLOSE, 0, 0);
    // The store file is compared only after the process has ended, so whatever it writes while
    // closing is complete.
    EXPECT_EQ(ExitCodeAfter(process_, 10000), 0u) << "the program did not end";
    EXPECT_EQ(folder_.Read(L"ATTR.dat"), picked);
    // After the four position values come the chosen entry, 4, and the number of presets, also 4,
    // then the preset lines with the new one last.
    EXPECT_EQ(folder_.Read(L"Orlo9.dat"),
              "192\r\n107\r\n212\r\n107\r\n4\r\n4\r\n" + DefaultPresetLines() + dashed + "\r\n");
}

}  // namespace
}  // namespace win32_forms
