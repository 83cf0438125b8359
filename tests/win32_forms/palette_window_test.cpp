// The palette in this process over the real controls, worked with the real
// mouse from a thread of its own while the palette's loop runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/form2.h"
#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "palette/form1.h"
#include "palette/program.h"
#include "tests/win32_forms/forms_texts.h"
#include "widgets/win32/win32_application.h"

namespace win32_forms {
namespace {

using namespace real_user;
using test_support::TestFolder;

using widgets::win32::NativeHandle;

TEST(FormsTexts, ShiftJisBytesSpellWhatTheWindowsShow) {
    for (const JapaneseText& text : AllTexts)
        EXPECT_EQ(FromShiftJis(text.Bytes()), text.unicode) << text.shiftJis;
}

TEST(PaletteWindow, PicksWithTheMouseFollowsOutsideChangesAndOpensTheEditorModally) {
    TestFolder folder;
    // The host's attribute is the outline's, with two values of its own.
    ASSERT_TRUE(folder.Write(L"ATTR.dat", "2\r\n1\r\n0\r\n7\r\n8\r\n"));
    const auto application = widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    auto program = std::make_unique<palette::Program>(*application, folder.AppFolder());
    const HWND palette = NativeHandle(program->Form1.Window());
    const HWND list = NativeHandle(program->Form1.ComboBox1);
    const HWND settings = NativeHandle(program->Form1.Button1);
    const HWND editor = NativeHandle(program->Form2.Window());
    const HWND cancel = NativeHandle(program->Form2.Button2);
    const auto selection = [list] { return Ask(list, CB_GETCURSEL); };

    WhileLoopRuns(
        [&] { application->Run(); },
        [&] {
            ASSERT_TRUE(
                WaitUntil([&] { return IsWindowVisible(palette) && Ask(list, CB_GETCOUNT) == 4; }, 10000));
            const std::vector<std::wstring> entries = {
                FromShiftJis(NoPreset.Bytes()), FromShiftJis(Outline.Bytes()),
                FromShiftJis(CentreLine.Bytes()), FromShiftJis(DatumLine.Bytes())};
            EXPECT_EQ(ComboItems(list), entries);
            EXPECT_EQ(selection(), 1);
            EXPECT_EQ(TextOf(palette), FromShiftJis(PaletteTitle.Bytes()));

            // The centre line's codes replace the first three values; the
            // host's two others are carried through.
            ASSERT_TRUE(PickWithMouse(list, 2));
            EXPECT_TRUE(WaitUntil([&] { return folder.Read(L"ATTR.dat") == "1\r\n6\r\n0\r\n7\r\n8\r\n"; }))
                << folder.Read(L"ATTR.dat");
            EXPECT_EQ(selection(), 2);

            // Another program writes the datum line's codes. The notice shows
            // once the list already holds the matching entry.
            ASSERT_TRUE(folder.WriteLater(L"ATTR.dat", "1\r\n5\r\n0\r\n3\r\n4\r\n", 4));
            LRESULT chosenDuringNotice = -2;
            EXPECT_TRUE(WaitUntil([&] {
                if (TextOf(palette) != FromShiftJis(Notice.Bytes())) return false;
                chosenDuringNotice = selection();
                return true;
            })) << "no reading notice";
            EXPECT_EQ(chosenDuringNotice, 3);
            EXPECT_TRUE(WaitUntil([&] { return TextOf(palette) == FromShiftJis(PaletteTitle.Bytes()); }));
            EXPECT_EQ(selection(), 3);

            // The settings button: the editor is modal over a disabled palette.
            ASSERT_TRUE(ClickCentreOf(settings));
            EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(editor) && !IsWindowEnabled(palette); }))
                << "the editor did not open modally";
            EXPECT_EQ(TextOf(editor), FromShiftJis(EditorTitle.Bytes()));
            ASSERT_TRUE(ClickCentreOf(cancel));
            EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(editor) && IsWindowEnabled(palette); }))
                << "the palette stayed disabled";
            EXPECT_EQ(ComboItems(list), entries);
            EXPECT_EQ(selection(), 3);

            // The watcher runs again after the editor closed.
            ASSERT_TRUE(folder.WriteLater(L"ATTR.dat", "2\r\n1\r\n0\r\n3\r\n4\r\n", 4));
            EXPECT_TRUE(WaitUntil([&] { return selection() == 1; })) << "no reread after the editor closed";
        },
        [&] {
            if (IsWindowVisible(editor)) PostMessageW(editor, WM_CLOSE, 0, 0);
            PostMessageW(palette, WM_CLOSE, 0, 0);
        });
    program.reset();

    // Built-in positions of both windows, the entry shown at the close, and
    // the three default presets.
    EXPECT_EQ(folder.Read(L"Orlo9.dat"), "192\r\n107\r\n212\r\n107\r\n1\r\n3\r\n" + DefaultPresetLines());
}

}  // namespace
}  // namespace win32_forms
