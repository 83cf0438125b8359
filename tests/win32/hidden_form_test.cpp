// A form other than the main one has no native windows until it is needed;
// what the program set on it meanwhile must be what the user then sees.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/font_name.h"
#include "editor/editor_texts.h"
#include "palette/palette_texts.h"
#include "tests/win32/win32_test.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32::testing {
namespace {

FormOptions Options(const core::Text& caption, int left, int top) {
    FormOptions options;
    options.caption = caption;
    options.left = left;
    options.top = top;
    options.clientWidth = 366;
    options.clientHeight = 259;
    options.fontName = core::JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

// Every pixel has a colour, none is left empty, and the size is that of the image lists the tests
// create.
Image Solid(Rgb colour) {
    return Image{32, 12, std::vector<std::optional<Rgb>>(32 * 12, colour)};
}

// Top-level windows of this thread with the caption, made or not.
bool ThreadHasWindow(const std::wstring& caption) {
    // The callback gets a single LPARAM, so the caption to look for and the answer travel in one
    // struct.
    struct Search {
        const std::wstring* caption;
        bool found;
    } search{&caption, false};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (CaptionOf(window) == *s.caption) s.found = true;
            // FALSE ends the enumeration at the first match.
            return !s.found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Counts direct children only: the windows inside a combo box belong to it and not to the form.
int ChildCount(HWND window) {
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

// One way of making a hidden form's windows necessary. Each has to give the same result, so the
// test runs its checks once for each.
struct FirstNeed {
    const char* name;
    std::function<void(Form&)> act;
};

using HiddenFormTest = Win32Test;

TEST_F(HiddenFormTest, ShowsWhatTheProgramSetBeforeItsWindowsExisted) {
    for (const FirstNeed& need : {FirstNeed{"shown", [](Form& form) { form.Show(); }},
                                  FirstNeed{"handle asked for", [](Form& form) { NativeHandle(form); }}}) {
        SCOPED_TRACE(need.name);
        // A fresh application, so that the first form made is its main one.
        application.reset();
        // The forms and images of the round before were locals of the loop body, so they are gone
        // before the application they came from is replaced.
        application = CreateWin32Application(GetModuleHandleW(nullptr));
        const auto images = application->CreateImageList(32, 12, {Solid({255, 0, 0}), Solid({0, 0, 255})});
        auto main = application->CreateForm(Options(palette::ApplicationTitle, 10, 10));
        auto hidden = application->CreateForm(Options(editor::EditorCaption, 212, 107));
        // Counts what only a user should raise. Neither the settings made below nor their transfer
        // to the new windows may add to it.
        int userEvents = 0;

        ComboBox& choice = hidden->AddComboBox(Named("choice", {0, 0, 129, 21}));
        choice.onSelect = [&] { ++userEvents; };
        choice.AddItems({"a", "b", "c"});
        choice.SetItemIndex(2);
        ComboBox& width = hidden->AddComboBox({.name = "width", .bounds = {0, 30, 73, 21}, .editable = true});
        width.AddItems({"0", "13"});
        width.SetItemIndex(1);
        width.SetText("45000");  // typed over the chosen suggestion
        // The third item, "z", uses picture 1 although its own index is 2, so the check further
        // down can tell the picture's number from the item's.
        ComboBoxEx& colours = hidden->AddComboBoxEx(Named("colours", {0, 60, 201, 22}));
        colours.SetImages(*images);
        colours.AddItem("x", 0);
        colours.AddItem("y", 1);
        colours.AddItem("z", 1);
        colours.SetItemIndex(1);
        ListBox& lines = hidden->AddListBox(Named("lines", {0, 90, 137, 100}));
        lines.onClick = [&] { ++userEvents; };
        lines.AddItems({"l0", "l1", "l2"});
        lines.AddItem("l3");
        lines.SetItemIndex(1);
        // A list that was filled, chosen from and cleared must come up empty: neither the old line
        // nor the old choice may be replayed into its window.
        ListBox& emptied = hidden->AddListBox(Named("emptied", {150, 90, 137, 100}));
        emptied.AddItems({"gone"});
        emptied.SetItemIndex(0);
        emptied.Clear();
        Panel& panel = hidden->AddPanel(Named("panel", {150, 0, 200, 80}));
        Edit& name = hidden->AddEdit(Named("name", {8, 8, 161, 21}), &panel);
        // Six bytes of Shift-JIS for three characters. The model gives back these bytes, while the
        // window holds them as UTF-16.
        name.SetText("\x8a\x4f\x8c\x60\x90\xfc");  // 外形線
        hidden->SetLeft(333);
        hidden->SetTop(44);

        EXPECT_FALSE(ThreadHasWindow(L"\u7dda\u5c5e\u6027 for Norvask"));
        // The main form's window is found, so the search works and the failure to find the hidden
        // form's means that there is none.
        EXPECT_TRUE(ThreadHasWindow(L"Vortale for Norvask"));
        EXPECT_FALSE(hidden->Visible());
        // Until the windows exist, these answers can come only from what the objects themselves
        // remember.
        EXPECT_EQ(hidden->Left(), 333);
        EXPECT_EQ(hidden->Top(), 44);
        EXPECT_EQ(choice.ItemIndex(), 2);
        EXPECT_EQ(width.GetText(), core::Text("45000"));
        EXPECT_EQ(colours.ItemIndex(), 1);
        EXPECT_EQ(lines.ItemIndex(), 1);
        EXPECT_EQ(emptied.ItemIndex(), -1);
        EXPECT_EQ(name.GetText(), core::Text("\x8a\x4f\x8c\x60\x90\xfc"));

        need.act(*hidden);
        RECT outer{};
        GetWindowRect(NativeHandle(*hidden), &outer);
        EXPECT_EQ(outer.left, 333);
        EXPECT_EQ(outer.top, 44);
        EXPECT_EQ(TextOf(NativeHandle(*hidden)), L"\u7dda\u5c5e\u6027 for Norvask");
        // From here on the native controls are asked directly, so a value that reached the object
        // but not its window is noticed.
        const HWND choiceBox = NativeHandle(choice);
        EXPECT_EQ(SendMessageW(choiceBox, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SendMessageW(choiceBox, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(TextOf(NativeHandle(width)), L"45000");
        EXPECT_EQ(width.GetText(), core::Text("45000"));
        EXPECT_EQ(width.ItemCount(), 2);

        const HWND colourBox = NativeHandle(colours);
        EXPECT_EQ(SendMessageW(colourBox, CB_GETCURSEL, 0, 0), 1);
        EXPECT_NE(SendMessageW(colourBox, CBEM_GETIMAGELIST, 0, 0), 0);
        wchar_t itemText[8] = {};
        COMBOBOXEXITEMW item{};
        // The mask says which fields to fill in. The text goes to the caller's buffer, and its 8
        // characters include the terminating zero.
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iItem = 2;
        item.pszText = itemText;
        item.cchTextMax = 8;
        ASSERT_TRUE(SendMessageW(colourBox, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(itemText, L"z");
        EXPECT_EQ(item.iImage, 1);
        EXPECT_EQ(item.iSelectedImage, 1);

        const HWND linesBox = NativeHandle(lines);
        ASSERT_EQ(SendMessageW(linesBox, LB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(ListLine(linesBox, 3), L"l3");
        EXPECT_EQ(SendMessageW(linesBox, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendMessageW(NativeHandle(emptied), LB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(GetParent(NativeHandle(name)), NativeHandle(panel));
        EXPECT_EQ(TextOf(NativeHandle(name)), L"\u5916\u5f62\u7dda");
        EXPECT_EQ(name.GetText(), core::Text("\x8a\x4f\x8c\x60\x90\xfc"));
        EXPECT_EQ(userEvents, 0);

        // Tab order follows the order of the child windows, which must still
        // be the order the controls were added in.
        std::vector<HWND> children;
        // GW_HWNDNEXT goes from the top of the Z order down. Seven controls were added but six
        // windows are expected, since the edit is a child of the panel.
        for (HWND child = GetWindow(NativeHandle(*hidden), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        EXPECT_EQ(children,
                  (std::vector<HWND>{NativeHandle(choice), NativeHandle(width), NativeHandle(colours),
                                     NativeHandle(lines), NativeHandle(emptied), NativeHandle(panel)}));
    }
}

// The loop makes a hidden form ahead of use one window at a time, at the
// moments that no message waits: a message that comes meanwhile waits for
// one control at most, and without any the form is whole soon after the
// main one has shown.
TEST_F(HiddenFormTest, LoopMakesItBetweenMessagesOneWindowAtATime) {
    constexpr int Buttons = 8;
    // Replaces the application, so the forms of the case before must be gone by then. That is why
    // each case has a block of its own.
    const auto makeForms = [this] {
        application.reset();
        application = CreateWin32Application(GetModuleHandleW(nullptr));
        std::pair forms{application->CreateForm(Options(palette::ApplicationTitle, 10, 10)),
                        application->CreateForm(Options(editor::EditorCaption, 212, 107))};
        for (int i = 0; i < Buttons; ++i)
            forms.second->AddButton(Named("button" + std::to_string(i), {0, 30 * i, 80, 25}));
        return forms;
    };
    {
        SCOPED_TRACE("a close posted as the first control is made");
        const auto [main, hidden] = makeForms();
        // The hook procedure is a lambda without captures, as a plain function pointer has to be,
        // so the target reaches it through a static.
        static HWND closeTarget;
        closeTarget = NativeHandle(*main);
        const HHOOK hook = SetWindowsHookExW(
            WH_CBT,
            [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
                // WS_CHILD tells a control from the form's own window. Clearing the target after
                // the first one makes sure that a single close is posted.
                if (code == HCBT_CREATEWND && closeTarget &&
                    (reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->style & WS_CHILD)) {
                    PostMessageW(closeTarget, WM_CLOSE, 0, 0);
                    closeTarget = nullptr;
                }
                return CallNextHookEx(nullptr, code, wParam, lParam);
            },
            nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        // Ends the loop should the close never be posted.
        Form& mainForm = *main;
        Timer& bound = mainForm.AddTimer();
        bound.onTimer = [&mainForm] { mainForm.Close(); };
        bound.SetInterval(10000);
        bound.SetEnabled(true);
        // The close is posted while the first control is being made, so it is waiting when that
        // step ends. The loop has to take it before it makes the second control.
        application->Run();
        UnhookWindowsHookEx(hook);
        // Handle() is used because NativeHandle() would make the missing windows, as the test
        // above shows, and so spoil the count.
        const auto& native = dynamic_cast<const Win32Form&>(*hidden);
        EXPECT_FALSE(native.Realized());
        // One button out of eight: the one whose making posted the close.
        EXPECT_EQ(ChildCount(native.Handle()), 1);
    }
    {
        SCOPED_TRACE("no message comes");
        const auto [main, hidden] = makeForms();
        const HWND mainWindow = NativeHandle(*main);
        // The form is looked up from outside, by class and caption, and its children are counted,
        // so the check itself cannot cause the windows to be made. It gives up after 10 s.
        bool whole = false;
        WhileLoopRuns([&] { application->Run(); },
                      [&] {
                          whole = WaitUntil(
                              [] {
                                  const HWND form =
                                      FindWindowW(Win32Form::ClassName, L"\u7dda\u5c5e\u6027 for Norvask");
                                  return form && ChildCount(form) == Buttons;
                              },
                              10000);
                      },
                      [&] { PostMessageW(mainWindow, WM_CLOSE, 0, 0); });
        EXPECT_TRUE(whole);
        // Whole does not mean shown: the form has its windows and is still hidden.
        EXPECT_TRUE(dynamic_cast<const Win32Form&>(*hidden).Realized());
        EXPECT_FALSE(hidden->Visible());
    }
}

// A drop-down of many items is made in steps of its own after its window:
// a step stays short. A change of its items half way leaves the window
// holding exactly the model's items, with the choice the program made.
TEST_F(HiddenFormTest, ALongListIsMadeInStepsAndAChangeHalfWayComesThrough) {
    struct Change {
        const char* name;
        std::function<void(ComboBoxEx&, ComboBox&)> act;
        int colours;  // items the image drop-down then holds
        int chosen;
    };
    // The numbers follow from 100 items with item 70 chosen. Adding one gives 101 and leaves the
    // choice alone; moving the choice to 99 leaves the count alone.
    const std::vector<Change> changes = {
        {"none", [](ComboBoxEx&, ComboBox&) {}, 100, 70},
        {"an item added",
         [](ComboBoxEx& box, ComboBox& width) { box.AddItem("added", 0), width.AddItem("9"); }, 101, 70},
        {"the choice moved", [](ComboBoxEx& box, ComboBox&) { box.SetItemIndex(99); }, 100, 99},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        application.reset();
        application = CreateWin32Application(GetModuleHandleW(nullptr));
        const auto images = application->CreateImageList(32, 12, {Solid({255, 0, 0})});
        auto main = application->CreateForm(Options(palette::ApplicationTitle, 10, 10));
        auto hidden = application->CreateForm(Options(editor::EditorCaption, 212, 107));
        ComboBoxEx& colours = hidden->AddComboBoxEx(Named("colours", {0, 0, 201, 22}));
        colours.SetImages(*images);
        // Built piece by piece: "c" + to_string trips a false -Wrestrict in GCC 12.
        for (int i = 0; i < 100; ++i) colours.AddItem(std::string("c").append(std::to_string(i)), 0);
        colours.SetItemIndex(70);
        ComboBox& width = hidden->AddComboBox({.name = "width", .bounds = {0, 30, 73, 21}, .editable = true});
        width.AddItems({"0", "13"});
        width.SetText("45");
        auto& native = dynamic_cast<Win32Form&>(*hidden);
        int steps = 0;
        // The limit ends the loop if the form never becomes whole; the count is then wrong in the
        // first case.
        while (!native.Realized() && steps < 1000) {
            // The change comes before the fourth step. By the list below, the drop-down then has
            // its window and font but no items yet, and the width box has no window.
            if (++steps == 4) change.act(colours, width);
            native.RealizeStep();
        }
        // The form's window, the drop-down's window, its font, its pictures,
        // its items in four steps, the width box's window, its font and its
        // items; a change makes the drop-down whole at once.
        if (std::string(change.name) == "none") {
            // 1 + 1 + 1 + 1 + 4 + 1 + 1 + 1 = 11. The other cases have no fixed count here, as
            // their change does several steps in one go.
            EXPECT_EQ(steps, 11);
        }
        const HWND colourBox = NativeHandle(colours);
        // A control made in pieces must still end up with the form's own font, whichever step the
        // change cut into.
        for (const HWND box : {colourBox, NativeHandle(width)})
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), native.Font());
        EXPECT_EQ(SendMessageW(colourBox, CB_GETCOUNT, 0, 0), change.colours);
        EXPECT_EQ(SendMessageW(colourBox, CB_GETCURSEL, 0, 0), change.chosen);
        wchar_t itemText[8] = {};
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        // Item 99 is "c99" in every case, because the added item goes behind it at index 100.
        item.iItem = 99;
        item.pszText = itemText;
        item.cchTextMax = 8;
        ASSERT_TRUE(SendMessageW(colourBox, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_STREQ(itemText, L"c99");
        // The width box holds 2 items, or 3 after "9" was added, and its typed text must outlast
        // the filling of the list.
        EXPECT_EQ(SendMessageW(NativeHandle(width), CB_GETCOUNT, 0, 0), width.ItemCount());
        EXPECT_EQ(TextOf(NativeHandle(width)), L"45");
    }
}

}  // namespace
}  // namespace widgets::win32::testing
