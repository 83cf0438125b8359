/*
 * Checks that a list box keeps its own lines and choice in step with the native control, and that
 * only the user's actions raise onClick. The fixture makes one form; each test adds the list to
 * it, changes it through the widget interface or by real input, and compares both sides. The
 * vector clicks collects the chosen line at each onClick, so it shows how many came and that the
 * choice was already up to date.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_name.h"
#include "tests/win32/win32_test.h"

namespace widgets::win32::testing {
namespace {

class ListBoxTest : public Win32Test {
protected:
    FormOptions Options() const {
        FormOptions options;
        options.caption = "list";
        options.left = 100;
        options.top = 100;
        options.clientWidth = 366;
        options.clientHeight = 259;
        options.fontName = core::JapaneseFontName;
        return options;
    }
    ListBox& AddList() {
        ListBox& list = form->AddListBox({.name = "ListBox1", .bounds = {0, 16, 137, 185}, .itemHeight = 13});
        list.onClick = [this, &list] { clicks.push_back(list.ItemIndex()); };
        return list;
    }
    // As the application's first form this one is the main form.
    std::unique_ptr<Form> form = application->CreateForm(Options());
    std::vector<int> clicks;  // the chosen line seen by each onClick
};

TEST_F(ListBoxTest, HoldsThirtyTwoThousandLinesWithTheirBytes) {
    ListBox& list = AddList();
    std::vector<core::Text> lines;
    // Each line differs by its number, so a lost or shifted line shows in the comparison at the
    // start, near it and at the very end.
    for (int i = 0; i < 32766; ++i) lines.push_back("\x8a\x4f\x8c\x60\x90\xfc," + std::to_string(i) + ",0,0");
    list.AddItems(lines);
    const HWND native = NativeHandle(list);
    ASSERT_EQ(SendMessageW(native, LB_GETCOUNT, 0, 0), 32766);
    ASSERT_EQ(list.ItemCount(), 32766);
    for (int index : {0, 16, 32765}) {
        EXPECT_EQ(ListLine(native, index), L"\u5916\u5f62\u7dda," + std::to_wstring(index) + L",0,0");
        EXPECT_EQ(list.Item(index), lines[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(SendMessageW(native, LB_GETITEMHEIGHT, 0, 0), 13);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListBoxTest, ProgramChangesKeepTheChoiceRulesAndRaiseNothing) {
    ListBox& list = AddList();
    list.AddItems({"a", "b", "c", "d"});
    const HWND native = NativeHandle(list);

    list.SetItemIndex(2);
    // Replacing the text of the chosen line must not lose the choice.
    list.SetItem(2, "\xED\x40");  // 纊
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(ListLine(native, 2), L"\u7e8a");
    // Code page 932 has a second code for this character, and converting back from Unicode yields
    // that other one. The bytes must therefore come from the list's own copy and not from the
    // window.
    EXPECT_EQ(list.Item(2), "\xED\x40");

    list.SetItem(1, "c");
    list.SetItem(2, "b");  // a move down exchanges two lines and chooses the lower
    list.SetItemIndex(2);
    EXPECT_EQ(ListLine(native, 1), L"c");
    EXPECT_EQ(ListLine(native, 2), L"b");

    // The lines are now a, c, b, d. Deleting the chosen b leaves no choice and moves d up to index
    // 2.
    list.DeleteItem(2);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(SendMessageW(native, LB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(ListLine(native, 2), L"d");

    // Only three lines are left, so 7 is out of range and means no choice.
    list.SetItemIndex(7);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.Clear();
    EXPECT_EQ(SendMessageW(native, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListBoxTest, UsersClickRaisesOnClickAlsoOnTheChosenLine) {
    ListBox& list = AddList();
    list.AddItems({"a", "b", "c"});
    const HWND native = NativeHandle(list);
    form->Show();
    ASSERT_TRUE(BringToFront(NativeHandle(*form), &Pump()));
    list.SetItemIndex(0);
    ASSERT_TRUE(PumpQueued(Pump()));
    EXPECT_TRUE(clicks.empty());

    auto clickLine = [&](int index) {
        RECT line{};
        SendMessageW(native, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&line));
        // Taken before the click, so that the wait ends at the first new entry. The queue is then
        // emptied, and a second onClick from the same click would show in the list compared
        // afterwards.
        const std::size_t before = clicks.size();
        ASSERT_TRUE(ClickIn(Pump(), native, line));
        PumpUntil(
            Pump(), [&] { return clicks.size() > before; }, 1500);
        ASSERT_TRUE(PumpQueued(Pump()));
    };
    clickLine(1);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    // The choice does not change here, yet onClick must come again.
    clickLine(1);
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));

    PressKeys(Pump(), {VK_DOWN});
    ASSERT_TRUE(PumpUntil(Pump(), [&] { return clicks.size() == 3; }));
    EXPECT_EQ(clicks.back(), 2);
    EXPECT_EQ(list.ItemIndex(), 2);
}

}  // namespace
}  // namespace widgets::win32::testing
