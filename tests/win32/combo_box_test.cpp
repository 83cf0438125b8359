/*
 * Checks combo boxes and text boxes from both sides: what the native window holds, asked with
 * window messages, and what the widget object returns. A shared table pairs code page 932 bytes
 * with the UTF-16 text they must appear as, and the tests feed it through lists, text fields and
 * the image combo box. The fixture gives every test a fresh form. Where focus or keys matter, the
 * form must first be shown, brought to the front and its messages pumped, or the input would not
 * arrive.
 */
#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_name.h"
#include "palette/palette_texts.h"
#include "platform/code_page.h"
#include "tests/win32/win32_test.h"

namespace widgets::win32::testing {
namespace {

// The bytes go into the widget and must come back unchanged; shown is the text the native control
// must hold for them.
struct Sample {
    core::Text bytes;
    std::wstring shown;
};

// 纊 (0xED 0x40) comes back from UTF-16 as 0xFA 0x5C; the others round-trip.
const std::vector<Sample> samples = {
    {palette::NoPresetEntry, L"(\u7121\u6307\u5b9a)"},
    {"\x8a\x4f\x8c\x60\x90\xfc", L"\u5916\u5f62\u7dda"},  // 外形線
    {"\xED\x40", L"\u7e8a"},                              // 纊
    {"\xB1\xB2", L"\uff71\uff72"},                        // ｱｲ half-width
    {"", L""},
    {"100", L"100"},
};

class ComboBoxTest : public Win32Test {
protected:
    FormOptions Options() const {
        FormOptions options;
        options.caption = "combo";
        options.left = 100;
        options.top = 100;
        options.clientWidth = 300;
        options.clientHeight = 200;
        options.fontName = core::JapaneseFontName;
        return options;
    }
    // The application comes from the base class, which is constructed before this initialiser
    // runs. GoogleTest builds a new fixture for each test, so no items or choices are shared
    // between tests.
    std::unique_ptr<Form> form = application->CreateForm(Options());
};

// Measures the outer window with its borders. For a combo box this is the closed height, without
// the list that drops down.
int WindowHeight(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

TEST_F(ComboBoxTest, ListShowsEachItemInCodePage932AndKeepsItsBytes) {
    ComboBox& box = form->AddComboBox({.name = "ComboBox1", .bounds = {0, 0, 129, 21}, .itemHeight = 13});
    std::vector<core::Text> texts;
    for (const Sample& sample : samples) texts.push_back(sample.bytes);
    box.AddItems(texts);
    // Repeats a text already in the list. Equal items must not be merged, so the count is 7 and
    // the copy sits at index 6.
    box.AddItem(samples[1].bytes);

    const HWND native = NativeHandle(box);
    ASSERT_EQ(SendMessageW(native, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(samples.size() + 1));
    ASSERT_EQ(box.ItemCount(), static_cast<int>(samples.size() + 1));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ComboItem(native, static_cast<int>(i)), samples[i].shown);
        // The widget must return the bytes it was given. Reading them back from the native text
        // would fail for 0xED 0x40, which would return as 0xFA 0x5C.
        EXPECT_EQ(box.Item(static_cast<int>(i)), samples[i].bytes);
    }
    EXPECT_EQ(ComboItem(native, static_cast<int>(samples.size())), samples[1].shown);

    box.Clear();
    EXPECT_EQ(SendMessageW(native, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(box.ItemCount(), 0);
}

// Builds distinct texts: Numbered(3) gives line0, line1 and line2. Being all different, an item in
// the wrong place cannot go unnoticed.
std::vector<core::Text> Numbered(int count) {
    std::vector<core::Text> texts;
    for (int i = 0; i < count; ++i) texts.push_back("line" + std::to_string(i));
    return texts;
}

// Replacing keeps unchanged items in place; whatever path it takes, the
// native list must end up holding exactly the new items, none chosen.
TEST_F(ComboBoxTest, ReplacingItemsLeavesExactlyTheNewOnesAndNoChoice) {
    const std::vector<core::Text> before = Numbered(600);
    std::vector<core::Text> middleRemoved = before;
    // Every later item moves up by one, so index 300 now holds line301 and the list has 599 items.
    middleRemoved.erase(middleRemoved.begin() + 300);
    std::vector<core::Text> edited = before;
    // The first and the last item change while the 598 between them stay, which covers both ends
    // of the comparison.
    edited[0] = samples[2].bytes;
    edited[599] = "changed";
    std::vector<core::Text> appended = before;
    appended.push_back(samples[1].bytes);
    // In turn: the same list, one item fewer in the middle, both ends changed, one item more at
    // the end, a cut down to three items, and an empty list.
    const std::vector<std::vector<core::Text>> afters = {before,   middleRemoved, edited,
                                                         appended, Numbered(3),   {}};

    ComboBox& box = form->AddComboBox(Named("ComboBox1", {0, 0, 129, 21}));
    int selections = 0;
    box.onSelect = [&] { ++selections; };
    const HWND native = NativeHandle(box);
    for (std::size_t c = 0; c < afters.size(); ++c) {
        SCOPED_TRACE(c);
        box.ReplaceItems(before);
        // A valid choice is made first, so that the -1 expected afterwards shows the replacement
        // cleared it, even when the new list equals the old one.
        box.SetItemIndex(42);
        box.ReplaceItems(afters[c]);
        EXPECT_EQ(box.ItemIndex(), -1);
        EXPECT_EQ(SendMessageW(native, CB_GETCURSEL, 0, 0), CB_ERR);
        // The counts are asserted rather than expected, because the loop below uses them as the
        // range of valid indexes.
        ASSERT_EQ(SendMessageW(native, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(afters[c].size()));
        ASSERT_EQ(box.ItemCount(), static_cast<int>(afters[c].size()));
        for (std::size_t i = 0; i < afters[c].size(); ++i) {
            ASSERT_EQ(ComboItem(native, static_cast<int>(i)), platform::ShiftJisToWide(afters[c][i])) << i;
            ASSERT_EQ(box.Item(static_cast<int>(i)), afters[c][i]) << i;
        }
    }
    // Neither replacing items nor setting the index from the program may count as a choice by the
    // user.
    EXPECT_EQ(selections, 0);
}

TEST_F(ComboBoxTest, OnlyTheUsersPickRaisesOnSelect) {
    ComboBox& box = form->AddComboBox(
        {.name = "ComboBox1", .bounds = {0, 0, 129, 21}, .itemHeight = 13, .visibleItems = 4});
    int selections = 0;
    int indexSeen = -2;
    box.onSelect = [&] {
        ++selections;
        indexSeen = box.ItemIndex();
    };
    box.AddItems({"a", "b", "c", "d", "e", "f"});
    const HWND native = NativeHandle(box);
    // The height in the bounds is that of the closed box; the list's own height is checked
    // separately once it is open.
    EXPECT_EQ(WindowHeight(native), 21);

    // Six items make 0 to 5 valid. Index 6 is one past the end and must give -1, the same as
    // asking for no choice.
    for (int index : {2, 0, 5, -1, 6}) {
        box.SetItemIndex(index);
        const int expected = index < 6 ? index : -1;
        EXPECT_EQ(box.ItemIndex(), expected);
        EXPECT_EQ(SendMessageW(native, CB_GETCURSEL, 0, 0), expected);
    }
    // The starting point for the arrow keys at the end: two steps down from 1 must reach 3.
    box.SetItemIndex(1);
    form->Show();
    ASSERT_TRUE(BringToFront(NativeHandle(*form), &Pump()));
    ASSERT_TRUE(PumpQueued(Pump()));
    EXPECT_EQ(selections, 0);

    // Opening and closing the list by message, without picking a row, must not raise onSelect.
    SendMessageW(native, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(native, &info));
    EXPECT_EQ(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0), 13);
    RECT listClient{};
    GetClientRect(info.hwndList, &listClient);
    EXPECT_EQ(listClient.bottom, 4 * 13);  // the rows asked for, open
    SendMessageW(native, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(PumpQueued(Pump()));
    EXPECT_EQ(selections, 0);

    // Each step of the arrow keys is the user's choice.
    box.SetFocus();
    // Focus has to have arrived before keys are sent, otherwise they would go to another control.
    ASSERT_TRUE(PumpUntil(Pump(), [&] { return box.Focused(); }));
    PressKeys(Pump(), {VK_DOWN});
    PressKeys(Pump(), {VK_DOWN});
    EXPECT_EQ(selections, 2);
    // The handler read the index itself, so 3 here shows that the new choice is already in place
    // when onSelect is raised.
    EXPECT_EQ(indexSeen, 3);
    EXPECT_EQ(box.ItemIndex(), 3);
}

TEST_F(ComboBoxTest, TextBoxesReturnWhatTheProgramSetAndWhatTheUserTyped) {
    ComboBox& box =
        form->AddComboBox({.name = "ComboBox1", .bounds = {0, 0, 73, 21}, .editable = true, .imeOff = true});
    Edit& edit = form->AddEdit(Named("Edit1", {0, 40, 161, 21}));
    box.AddItems({"0", "\xED\x40"});

    // Lets the same steps run on an editable combo box and a plain edit. textWindow is the window
    // that holds the text, which for the combo box is the edit field inside it and not the box
    // itself.
    struct Box {
        const char* name;
        std::function<void(const core::Text&)> set;
        std::function<std::optional<core::Text>()> get;
        Control& control;
        HWND textWindow;
    };
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(NativeHandle(box), &info));
    EXPECT_EQ(ImmGetContext(info.hwndItem), nullptr);  // input method off
    const std::vector<Box> boxes = {
        {"width box", [&](const core::Text& t) { box.SetText(t); }, [&] { return box.GetText(); }, box,
         info.hwndItem},
        {"edit", [&](const core::Text& t) { edit.SetText(t); }, [&] { return edit.GetText(); }, edit,
         NativeHandle(edit)},
    };
    form->Show();
    ASSERT_TRUE(BringToFront(NativeHandle(*form), &Pump()));
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        for (const Sample& sample : samples) {
            b.set(sample.bytes);
            EXPECT_EQ(TextOf(b.textWindow), sample.shown);
            // Text set by the program must come back byte for byte, including 0xED 0x40, which a
            // conversion from the window's text would change.
            EXPECT_EQ(b.get(), std::optional<core::Text>(sample.bytes));
        }
        b.control.SetFocus();
        ASSERT_TRUE(PumpUntil(Pump(), [&] { return b.control.Focused(); }));
        // Selects the whole text, so the typing replaces the "100" left by the last sample instead
        // of adding to it.
        SendMessageW(b.textWindow, EM_SETSEL, 0, -1);
        TypeText(Pump(), L"4\u5916");
        ASSERT_TRUE(PumpUntil(Pump(), [&] { return TextOf(b.textWindow) == L"4\u5916"; }));
        // Typed text has no stored bytes and must be converted: one byte for the digit and two for
        // the kanji.
        EXPECT_EQ(b.get(), std::optional<core::Text>("4\x8a\x4f"));
        TypeText(Pump(), L"\U0001F600");  // no code page 932 form
        // The emoji takes two UTF-16 units, so the two characters already there make a length of
        // 4.
        ASSERT_TRUE(PumpUntil(Pump(), [&] { return TextOf(b.textWindow).size() == 4; }));
        // Text that cannot be written in the code page gives no value at all, not a text with
        // replacement characters.
        EXPECT_EQ(b.get(), std::nullopt);
    }
    // A picked suggestion keeps its bytes too.
    box.SetItemIndex(1);
    // The choice also replaces the emoji typed before, so GetText has a value again.
    EXPECT_EQ(box.GetText(), std::optional<core::Text>("\xED\x40"));
}

TEST_F(ComboBoxTest, ImageBoxChoosesNoneForAnIndexOutsideItsItems) {
    ComboBoxEx& box = form->AddComboBoxEx(
        {.name = "ComboBoxEx1", .bounds = {8, 32, 201, 22}, .itemHeight = 16, .visibleItems = 8});
    // Three plain images are enough, as only their number and indexes are checked. Each needs 32 *
    // 12 = 384 pixels.
    auto images = application->CreateImageList(
        32, 12, std::vector<Image>(3, Image{32, 12, std::vector<std::optional<Rgb>>(32 * 12, Rgb{1, 2, 3})}));
    EXPECT_EQ(images->Count(), 3);
    box.SetImages(*images);
    // The remainder keeps the image index between 0 and 2; the sixth item, for example, gets image
    // 2.
    for (std::size_t i = 0; i < samples.size(); ++i) box.AddItem(samples[i].bytes, static_cast<int>(i % 3));
    const HWND native = NativeHandle(box);
    EXPECT_EQ(WindowHeight(native), 22);
    EXPECT_EQ(SendMessageW(native, CB_GETITEMHEIGHT, 0, 0), 16);

    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        std::wstring text(64, L'\0');
        COMBOBOXEXITEMW item{};
        // The control fills in only the fields named in the mask, so each value checked below
        // needs its flag here.
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
        item.iItem = static_cast<INT_PTR>(i);
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        ASSERT_TRUE(SendMessageW(native, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        // The buffer is 64 characters long and padded with nulls; going through c_str() cuts it at
        // the first null before comparing.
        EXPECT_EQ(std::wstring(text.c_str()), samples[i].shown);
        EXPECT_EQ(item.iImage, static_cast<int>(i % 3));
        // Both indexes must match, or the picture would change when the item is selected.
        EXPECT_EQ(item.iSelectedImage, item.iImage);
        EXPECT_EQ(item.iIndent, 0);
        EXPECT_EQ(box.Item(static_cast<int>(i)), samples[i].bytes);
        EXPECT_EQ(box.ItemImage(static_cast<int>(i)), item.iImage);
    }
    // Brings the list to 12 items, more than the 8 visible rows, so the open list must stop at 8 *
    // 16 = 128 pixels.
    for (int extra = 0; extra < 6; ++extra) box.AddItem("x", 0);
    form->Show();
    // A ComboBoxEx wraps an ordinary combo box, and it is that inner window which owns the
    // drop-down list.
    const auto inner = reinterpret_cast<HWND>(SendMessageW(native, CBEM_GETCOMBOCONTROL, 0, 0));
    SendMessageW(inner, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(inner, &info));
    RECT listClient{};
    GetClientRect(info.hwndList, &listClient);
    EXPECT_EQ(listClient.bottom, 8 * 16);
    SendMessageW(inner, CB_SHOWDROPDOWN, FALSE, 0);

    const int count = box.ItemCount();
    for (int index : {count, count + 300, -1, -5, 0, count - 1}) {
        SCOPED_TRACE(index);
        // Choosing a valid item before each step makes sure an index out of range clears the
        // choice instead of leaving the old one.
        box.SetItemIndex(2);
        box.SetItemIndex(index);
        const int expected = index >= 0 && index < count ? index : -1;
        EXPECT_EQ(box.ItemIndex(), expected);
        EXPECT_EQ(SendMessageW(native, CB_GETCURSEL, 0, 0), expected);
    }
}

}  // namespace
}  // namespace widgets::win32::testing
