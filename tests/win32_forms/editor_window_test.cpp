// The editor in this process over the real controls, shown modally as the
// settings button shows it and worked with the real keyboard and mouse from
// a thread of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/form2.h"
#include "harness/real_user.h"
#include "harness/test_folder.h"
#include "palette/form1.h"
#include "palette/program.h"
#include "state/shared_variables.h"
#include "tests/win32_forms/forms_texts.h"
#include "widgets/win32/win32_application.h"

namespace win32_forms {
namespace {

using namespace real_user;
using test_support::TestFolder;

using widgets::win32::NativeHandle;

// Drives the preset editor through its modal loop and checks what the user sees and what the
// shared state keeps. The fixture builds the program on the test's thread, which then blocks in
// ShowModal while a second thread sends input. That input is handled later by the blocked thread,
// so the stories wait for an effect before they build on it. The program's state is set before the
// loop starts and compared after it has returned. A new story goes through ShowEditor, which waits
// for the list to fill and sees to it that the loop ends.
const std::vector<core::Text> Defaults = {std::string(Outline.shiftJis) + ",1,0,0",
                                          std::string(CentreLine.shiftJis) + ",0,5,0",
                                          std::string(DatumLine.shiftJis) + ",0,4,0"};

class EditorWindow : public ::testing::Test {
protected:
    // Runs on the thread that later blocks in ShowModal, so the windows belong to the thread
    // recorded in uiThread_.
    void SetUp() override {
        program_ = std::make_unique<palette::Program>(*application_, folder_.AppFolder());
        // The palette's show sets the paths and the presets up; its watcher
        // stops as the settings button stops it.
        program_->Form1.Window().Show();
        program_->Form1.Timer1.SetEnabled(false);
        editor_ = NativeHandle(program_->Form2.Window());
    }

    // The program goes here, while the application it was given by reference still exists.
    void TearDown() override {
        program_->Form1.Window().Close();
        program_.reset();
    }

    // The list and its count are separate fields and must change together: ShowEditor waits for
    // PresetCount lines, so a stale count would time out before the user's part begins.
    void UsePresets(const std::vector<core::Text>& lines) {
        program_->Shared.Presets = core::PresetList(lines);
        program_->Shared.PresetCount = static_cast<std::int32_t>(lines.size());
    }

    HWND Native(const char* name) { return NativeHandle(*program_->Form2.Window().FindControl(name)); }
    // Focus belongs to a thread's input state, and the caller is the user's thread, so the thread
    // that runs the windows has to be named.
    HWND Focus() const { return FocusOf(uiThread_); }
    bool WaitForFocusIn(HWND control) const {
        return WaitUntil([&] { return FocusIsIn(Focus(), control); }, 3000);
    }

    // One modal pass, worked by `user` once the editor is up front with its
    // list; closed with its close box should the user not close it.
    void ShowEditor(const std::function<void()>& user) {
        const HWND list = Native("ListBox1");
        // Read before the loop starts. The user's part begins only when the list box holds this
        // many lines, so that a click on a line cannot meet a half-filled list.
        const LRESULT lines = program_->Shared.PresetCount;
        WhileLoopRuns(
            [this] { program_->Form2.Window().ShowModal(); },
            [&] {
                // A failed ASSERT leaves only this lambda: `user` is then skipped, but the ending
                // below still runs and closes the editor.
                ASSERT_TRUE(WaitUntil(
                    [&] { return IsWindowVisible(editor_) && Ask(list, LB_GETCOUNT) == lines; }, 10000));
                ASSERT_TRUE(BringToFront(editor_));
                user();
            },
            [&] {
                // A story normally closes the editor itself, and the three seconds let its last
                // key take effect. Otherwise the failure is recorded and WM_CLOSE is posted,
                // because ShowModal would keep the test's thread blocked.
                if (!WaitUntil([&] { return !IsWindowVisible(editor_); }, 3000)) {
                    ADD_FAILURE() << "the editor stayed open";
                    PostMessageW(editor_, WM_CLOSE, 0, 0);
                }
            });
    }

    TestFolder folder_;
    // Declared before program_, which refers to it, so that it is also destroyed after it.
    std::unique_ptr<widgets::Application> application_ =
        widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    std::unique_ptr<palette::Program> program_;
    // Taken while the fixture is constructed, on the test's own thread; calling GetCurrentThreadId
    // inside a user lambda would give the other thread.
    DWORD uiThread_ = GetCurrentThreadId();
    HWND editor_ = nullptr;
};

TEST_F(EditorWindow, TabVisitsTheControlsInTheirOrderAndWrapsAround) {
    // The stops after ListBox1, where the story starts. ListBox1 comes last again, so the
    // thirteenth Tab proves the wrap-around.
    const char* const order[] = {"Button3",     "Button4",   "Button5", "Edit1",   "ComboBoxEx1",
                                 "ComboBoxEx2", "ComboBox1", "Button8", "Button6", "Button7",
                                 "Button1",     "Button2",   "ListBox1"};
    std::vector<std::pair<const char*, HWND>> stops;
    for (const char* name : order) stops.emplace_back(name, Native(name));
    const HWND list = Native("ListBox1");
    const HWND cancel = Native("Button2");

    ShowEditor([&] {
        // The click gives Tab a known starting point, whichever control had the focus on opening.
        ASSERT_TRUE(ClickListLine(list, 0));
        ASSERT_TRUE(WaitForFocusIn(list));
        for (const auto& [name, control] : stops) {
            PressKeys({VK_TAB});
            EXPECT_TRUE(WaitForFocusIn(control)) << "Tab did not reach " << name;
        }
        // From ListBox1 one step back is Button2, the stop before it in the order.
        PressKeys({VK_SHIFT, VK_TAB});
        EXPECT_TRUE(WaitForFocusIn(cancel)) << "Shift+Tab did not go back";
        PressKeys({VK_ESCAPE});
    });
    EXPECT_FALSE(program_->Form2.Accepted);
}

TEST_F(EditorWindow, KeysCloseWithOkOrCancel) {
    const struct {
        const char* name;
        std::initializer_list<WORD> keys;
        bool accepted;
    } cases[] = {
        {"Enter in the name box", {VK_RETURN}, true},
        {"Escape", {VK_ESCAPE}, false},
        {"Alt+N", {VK_MENU, 'N'}, false},
        {"Alt+Y", {VK_MENU, 'Y'}, true},
    };
    const HWND list = Native("ListBox1");
    const HWND remove = Native("Button5");
    const HWND name = Native("Edit1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each case: one that ends in OK leaves only two presets behind, and the next
        // case again deletes one of three.
        UsePresets(Defaults);
        ShowEditor([&] {
            // The first line deleted with the mouse, so that OK has something to carry.
            ASSERT_TRUE(ClickListLine(list, 0));
            // The deletion acts on the chosen line, so the selection must have arrived before the
            // button is clicked.
            ASSERT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCURSEL) == 0; }));
            ASSERT_TRUE(ClickCentreOf(remove));
            ASSERT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCOUNT) == 2; }));
            // Enter is tried from the name box. The click also takes the focus off the delete
            // button, which would otherwise receive the key.
            ASSERT_TRUE(ClickCentreOf(name));
            ASSERT_TRUE(WaitForFocusIn(name));
            PressKeys(c.keys);
        });
        EXPECT_EQ(program_->Form2.Accepted, c.accepted);
        // OK keeps the deletion, leaving the second and third default and a count of 2; cancelling
        // must leave all three lines and a count of 3.
        const std::vector<core::Text> expected =
            c.accepted ? std::vector<core::Text>(Defaults.begin() + 1, Defaults.end()) : Defaults;
        EXPECT_EQ(program_->Shared.Presets.Lines(), expected);
        EXPECT_EQ(program_->Shared.PresetCount, static_cast<std::int32_t>(expected.size()));
    }
}

TEST_F(EditorWindow, AClickedLineFillsTheFieldsAndATypedNameIsAdded) {
    // A preset line is name, colour position, line-type position and width: 13 and 21 are the
    // selections expected in the two image lists, 250 the text of the width box.
    const core::Text red = std::string(RedLine.shiftJis) + ",13,21,250";
    UsePresets({Defaults[0], red});
    const HWND list = Native("ListBox1");
    const HWND name = Native("Edit1");
    const HWND colours = Native("ComboBoxEx1");
    const HWND lineTypes = Native("ComboBoxEx2");
    const HWND width = Native("ComboBox1");
    const HWND add = Native("Button6");
    const core::Text dashed = std::string(DashedLine.shiftJis) + ",13,21,250";

    ShowEditor([&] {
        ASSERT_TRUE(ClickListLine(list, 1));
        // Only the name is waited for. The three checks below read at once, so they also require
        // the other fields to be filled by the time the name shows.
        EXPECT_TRUE(WaitUntil([&] { return TextOf(name) == FromShiftJis(RedLine.Bytes()); }));
        EXPECT_EQ(Ask(colours, CB_GETCURSEL), 13);
        EXPECT_EQ(Ask(lineTypes, CB_GETCURSEL), 21);
        EXPECT_EQ(TextOf(width), L"250");

        // Only the name changes, so the added line must take 13, 21 and 250 from the fields the
        // click filled.
        ASSERT_TRUE(ReplaceTextOf(name, FromShiftJis(DashedLine.Bytes())));
        ASSERT_TRUE(ClickCentreOf(add));
        EXPECT_TRUE(WaitUntil([&] { return Ask(list, LB_GETCOUNT) == 3; }));
        EXPECT_EQ(ListLine(list, 2), FromShiftJis(dashed));
        // The new line goes to the end, at index 2, while the selection stays on the line that was
        // clicked.
        EXPECT_EQ(Ask(list, LB_GETCURSEL), 1);
        PressKeys({VK_MENU, 'Y'});
    });
    EXPECT_TRUE(program_->Form2.Accepted);
    EXPECT_EQ(program_->Shared.Presets.Lines(), (std::vector<core::Text>{Defaults[0], red, dashed}));
    EXPECT_EQ(program_->Shared.PresetCount, 3);
}

TEST_F(EditorWindow, AltGImportsTheExchangeFileAndAddingThenRefusesItsWidth) {
    // SXF 5:yellow, SXF 4: one-dot long chain, and a width past the bounds.
    ASSERT_TRUE(folder_.Write(L"ATTR.dat", "105\r\n34\r\n45000\r\n0\r\n0\r\n"));
    const HWND list = Native("ListBox1");
    const HWND name = Native("Edit1");
    const HWND width = Native("ComboBox1");

    ShowEditor([&] {
        // Typed before the import, to show below that the import leaves the name alone.
        ASSERT_TRUE(ReplaceTextOf(name, FromShiftJis(DashedLine.Bytes())));
        PressKeys({VK_MENU, 'G'});
        EXPECT_TRUE(WaitUntil([&] { return TextOf(width) == L"45000"; })) << "no import";
        EXPECT_EQ(Ask(Native("ComboBoxEx1"), CB_GETCURSEL), 13);
        EXPECT_EQ(Ask(Native("ComboBoxEx2"), CB_GETCURSEL), 21);
        EXPECT_EQ(TextOf(name), FromShiftJis(DashedLine.Bytes()));
        EXPECT_EQ(Ask(list, LB_GETCURSEL), LB_ERR);

        ASSERT_TRUE(ClickCentreOf(Native("Button6")));
        // The focus move shows that the click was handled, so the count of 3 read next means a
        // refusal and not an addition still to come.
        EXPECT_TRUE(WaitForFocusIn(width)) << "the focus did not go to the width box";
        EXPECT_EQ(Ask(list, LB_GETCOUNT), 3);
        PressKeys({VK_ESCAPE});
    });
    EXPECT_FALSE(program_->Form2.Accepted);
    EXPECT_EQ(program_->Shared.Presets.Lines(), Defaults);
}

// Eight whole rows in every open drop-down of the editor, opened by a click
// on its arrow as a user opens it.
TEST_F(EditorWindow, OpenDropDownsShowEightWholeRows) {
    const struct {
        const char* name;
        int rowHeight;
    } boxes[] = {{"ComboBoxEx1", 16}, {"ComboBoxEx2", 16}, {"ComboBox1", 13}};
    ShowEditor([&] {
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.name);
            RECT rect{};
            GetWindowRect(Native(box.name), &rect);
            // Six pixels in from the right edge, at half height, lies on the arrow.
            ASSERT_TRUE(ClickAt({rect.right - 6, (rect.top + rect.bottom) / 2}));
            HWND list = nullptr;
            const auto openList = [] {
                // An open drop-down list is a top-level window of its own and not a child of the
                // editor, so it is searched for by process and class.
                return FindTopLevel(GetCurrentProcessId(), [](HWND window) {
                    return IsWindowVisible(window) && ClassOf(window) == L"ComboLBox";
                });
            };
            ASSERT_TRUE(WaitUntil([&] { return (list = openList()) != nullptr; }));
            RECT client{};
            GetClientRect(list, &client);
            EXPECT_EQ(Ask(list, LB_GETITEMHEIGHT), box.rowHeight);
            // A client area starts at 0, so its bottom is its height: 8 * 16 = 128 for the image
            // lists and 8 * 13 = 104 for the width box.
            EXPECT_EQ(client.bottom, 8 * box.rowHeight);
            PressKeys({VK_ESCAPE});  // closes the list only
            // The list must be gone before the next box opens, or openList could return the old
            // one, and the last Escape would close a list instead of the editor.
            ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }));
        }
        PressKeys({VK_ESCAPE});
    });
    EXPECT_FALSE(program_->Form2.Accepted);
}

}  // namespace
}  // namespace win32_forms
