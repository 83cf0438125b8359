// What a user reads in the editor under the prefix's fonts: each label and
// item drawn whole, and no character of a caption or an item without ink.
// The text is drawn apart with the control's own font and looked for, pixel
// for pixel, in what the control shows.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/attribute_lists.h"
#include "core/preset.h"
#include "editor/editor_texts.h"
#include "editor/form2.h"
#include "palette/palette_texts.h"
#include "platform/code_page.h"
#include "platform/unique_handle.h"
#include "state/shared_variables.h"
#include "widgets/win32/native_images.h"
#include "widgets/win32/win32_application.h"

namespace {

using platform::ShiftJisToWide;
using widgets::win32::SelectGuard;
using widgets::win32::UniqueBitmap;
using widgets::win32::UniqueBrush;
using widgets::win32::UniqueMemoryDc;

// An off-screen bitmap with a device context to draw into, filled with one colour and then read
// back pixel by pixel. Member order matters. bits_ comes before bitmap_, because its nullptr
// initialiser would otherwise run after CreateColorBitmap and wipe the pointer that call hands
// back. select_ comes last, so it is destroyed before the bitmap and the context it was built
// from.
class Picture {
public:
    Picture(int width, int height, COLORREF background)
        : width_(width),
          height_(height),
          dc_(CreateCompatibleDC(nullptr)),
          bitmap_(widgets::win32::CreateColorBitmap(width, height, bits_)),
          select_(dc_.get(), bitmap_.get()) {
        const RECT all{0, 0, width, height};
        const UniqueBrush brush(CreateSolidBrush(background));
        FillRect(dc_.get(), &all, brush.get());
    }
    HDC Dc() const { return dc_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const {
        // GDI may still hold drawing calls in its batch, so they are flushed before the memory is
        // read directly; without this a pixel could show its state before the last TextOutW or
        // BitBlt.
        GdiFlush();
        // The mask drops the unused top byte, which GDI doesn't keep at a fixed value. What
        // remains is 0xRRGGBB, the reverse of a COLORREF, where red is the low byte.
        return bits_[y * width_ + x] & 0xFFFFFF;
    }

private:
    int width_;
    int height_;
    std::uint32_t* bits_ = nullptr;
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    SelectGuard select_;
};

// The handle still belongs to the control, so callers select it but must not delete it. Null means
// that the control uses the system font.
HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

SIZE Extent(HFONT font, const std::wstring& text) {
    // Measuring needs a context with the font selected but draws nothing, so one pixel is enough.
    Picture scratch(1, 1, RGB(255, 255, 255));
    const SelectGuard select(scratch.Dc(), font);
    SIZE size{};
    GetTextExtentPoint32W(scratch.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// The text in black on `background`, two pixels in from each edge.
std::unique_ptr<Picture> Drawn(HFONT font, const std::wstring& text, COLORREF background) {
    const SIZE size = Extent(font, text);
    // Text measuring 60 by 12 gets a picture of 64 by 16. The margin gives strokes that reach past
    // their cell some room and keeps the corner pixel free as a sample of the background.
    auto picture = std::make_unique<Picture>(size.cx + 4, size.cy + 4, background);
    const SelectGuard select(picture->Dc(), font);
    // In the default opaque mode TextOutW would paint a white cell behind the letters, and text on
    // a grey label would never match.
    SetBkMode(picture->Dc(), TRANSPARENT);
    SetTextColor(picture->Dc(), RGB(0, 0, 0));
    TextOutW(picture->Dc(), 2, 2, text.c_str(), static_cast<int>(text.size()));
    return picture;
}

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    // Testing the width is enough, since InkBox changes all four sides together.
    bool Empty() const { return right <= left; }
};

// The box starts inside out, so the first ink pixel sets every side: in a 10 by 8 picture, ink at
// (3, 2) alone turns {10, 8, 0, 0} into {3, 2, 4, 3}. Without ink the start value remains and
// Empty() is true. The background is given as 0xRRGGBB, as At() returns it.
Box InkBox(const Picture& picture, std::uint32_t background) {
    Box box{picture.Width(), picture.Height(), 0, 0};
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.At(x, y) == background) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

// What the control shows on the screen, its client area.
std::unique_ptr<Picture> Shown(HWND control) {
    // The whole top-level window is repainted, so that whatever lies behind the control is fresh
    // too. RDW_UPDATENOW makes the painting happen before the call returns; otherwise the copy
    // below could take old pixels.
    RedrawWindow(GetAncestor(control, GA_ROOT), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    GetClientRect(control, &client);
    // Magenta marks what the copy doesn't reach, so a failed BitBlt can't pass for a white field.
    auto picture = std::make_unique<Picture>(client.right, client.bottom, RGB(255, 0, 255));
    const platform::WindowDc screen(control);
    BitBlt(picture->Dc(), 0, 0, client.right, client.bottom, screen.get(), 0, 0, SRCCOPY);
    return picture;
}

// Whether every pixel of the text's ink, with the background between, is
// somewhere in the picture exactly as drawn apart.
bool ShowsWhole(const Picture& shown, HFONT font, const std::wstring& text, std::uint32_t background) {
    // Turns 0xRRGGBB into a COLORREF: 0xF0E0D0 is split into F0, E0 and D0, and RGB() stores them
    // as 0x00D0E0F0.
    const COLORREF backgroundColour = RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF);
    const auto drawn = Drawn(font, text, backgroundColour);
    const Picture& alone = *drawn;
    const Box ink = InkBox(alone, alone.At(0, 0));
    // This must come before the search. With no ink the width and height are negative, the
    // comparing loops never run, and the first position would count as a match.
    if (ink.Empty()) return false;
    const int width = ink.right - ink.left;
    const int height = ink.bottom - ink.top;
    // Tries each position where the ink box fits. The bound is inclusive so that ink touching the
    // edge still counts: 12 rows of ink in 20 rows are tried at tops 0 to 8. A control smaller
    // than the ink gives no position and so false.
    for (int top = 0; top + height <= shown.Height(); ++top) {
        for (int left = 0; left + width <= shown.Width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < height; ++y) {
                for (int x = 0; same && x < width; ++x) {
                    // The comparison is exact, background pixels included, so a stroke cut off by
                    // one pixel is already a mismatch.
                    same = shown.At(left + x, top + y) == alone.At(ink.left + x, ink.top + y);
                }
            }
            if (same) return true;
        }
    }
    return false;
}

// Builds a real editor window for each test. The members depend on their order: application_ comes
// before the two forms made from it, and shared_ before editor_, which receives it. Destruction
// runs the other way round, so the editor goes first.
class EditorTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        paletteOptions_.name = "Form1";
        palette_ = application_->CreateForm(paletteOptions_);
        shared_.NeedUserEntries = true;
        // The two numbers after the name are the list positions that ItemsWithAHyphenShowIt
        // expects, 25 in ComboBoxEx1 and 33 in ComboBoxEx2. A change here must be made there too.
        shared_.Presets =
            core::PresetList({"\x8a\x4f\x8c\x60\x90\xfc,25,33,0"});  // 外形線 with SXF USER-17 for both
        shared_.PresetCount = 1;
        editor_.Window().Show();
        // Keeps the focus off the combo boxes, since a focused field may draw its text in
        // highlight colours instead of black on white.
        editor_.Edit1.SetFocus();
    }
    void TearDown() override { editor_.Window().Close(); }

    std::unique_ptr<widgets::Application> application_ =
        widgets::win32::CreateWin32Application(GetModuleHandleW(nullptr));
    widgets::FormOptions paletteOptions_;
    std::unique_ptr<widgets::Form> palette_;
    state::SharedVariables shared_;
    editor::TForm2 editor_{*application_, shared_};
};

TEST_F(EditorTextTest, EveryLabelShowsItsTextWhole) {
    const struct {
        widgets::Label& label;
        core::Text caption;
    } labels[] = {
        {editor_.Label1, editor::DataListCaption},  {editor_.Label2, editor::DataItemCaption},
        {editor_.Label5, editor::NameLabelCaption}, {editor_.Label3, editor::WidthLabelCaption},
        {editor_.Label4, editor::BasicWidthEntry},
    };
    for (const auto& entry : labels) {
        const HWND label = widgets::win32::NativeHandle(entry.label);
        // Trailing spaces are cut next: they have no ink but would add to the width measured
        // below.
        std::wstring text = ShiftJisToWide(entry.caption);
        while (!text.empty() && text.back() == L' ') text.pop_back();
        SCOPED_TRACE(entry.label.Name());
        RECT client{};
        GetClientRect(label, &client);
        EXPECT_LE(Extent(FontOf(label), text).cx, client.right);
        const auto shown = Shown(label);
        // The label's bottom right pixel serves as its background colour, which holds as long as
        // no text reaches that corner.
        EXPECT_TRUE(ShowsWhole(*shown, FontOf(label), text, shown->At(client.right - 1, client.bottom - 1)));
    }
}

TEST_F(EditorTextTest, ItemsWithAHyphenShowIt) {
    // Each list's "SXF USER-17", chosen by the preset, in its closed field.
    for (widgets::ComboBoxEx* box : {&editor_.ComboBoxEx1, &editor_.ComboBoxEx2}) {
        // The click handler is called directly, so the test doesn't depend on a selection made
        // from code raising a click.
        editor_.ListBox1.SetItemIndex(0);
        editor_.ListBox1Click();
        ASSERT_EQ(box->ItemIndex(), box == &editor_.ComboBoxEx1 ? 25 : 33);
        const HWND field = widgets::win32::NativeHandle(*box);
        const auto shown = Shown(field);
        SCOPED_TRACE(box->Name());
        EXPECT_TRUE(ShowsWhole(*shown, FontOf(field), L"SXF USER-17", 0xFFFFFF));
        // The counter-check: if the hyphen came out blank, this text with a space in its place
        // could match as well. Finding the first and not the second ties the result to the
        // hyphen's own pixels.
        EXPECT_FALSE(ShowsWhole(*shown, FontOf(field), L"SXF USER 17", 0xFFFFFF));
    }
}

// Gathers the texts, then tests each distinct character twice: the font must have a glyph for it,
// and drawing it must leave ink. Neither check covers the other, because a glyph can be blank, and
// Windows may draw a missing character from another font.
TEST_F(EditorTextTest, EveryCharacterOfTheCaptionsAndItemsHasInk) {
    std::vector<core::Text> texts = {
        editor::DataListCaption,     editor::DataItemCaption,        editor::MoveUpCaption,
        editor::MoveDownCaption,     editor::DeleteCaption,          editor::NameLabelCaption,
        editor::WidthLabelCaption,   editor::BasicWidthEntry,        editor::ImportButtonCaption,
        editor::AddButtonCaption,    editor::ChangeButtonCaption,    editor::OkButtonCaption,
        editor::CancelButtonCaption, palette::SettingsButtonCaption, palette::NoPresetEntry,
        palette::ReadingNotice,      editor::EditorCaption,          palette::ApplicationTitle};
    // Of a preset line just the name goes into the check.
    for (const core::Text& line : core::DefaultPresets()) {
        core::Preset preset;
        core::SplitPreset(line, preset);
        texts.push_back(preset.Name);
    }
    for (int p = 0; p < core::ColorListSize; ++p) texts.push_back(core::ColorCaption(p));
    for (int p = 0; p < core::LineTypeListSize; ++p) texts.push_back(core::LineTypeCaption(p));

    const HFONT font = FontOf(widgets::win32::NativeHandle(editor_.ComboBoxEx1));
    Picture scratch(1, 1, RGB(255, 255, 255));
    const SelectGuard select(scratch.Dc(), font);
    std::wstring seen;
    for (const core::Text& text : texts) {
        for (const wchar_t character : ShiftJisToWide(text)) {
            // Both kinds of space have no ink by nature, and an ampersand in a caption marks the
            // access key instead of being drawn. Characters already seen are skipped.
            if (character == L' ' || character == L'\x3000' || character == L'&' ||
                seen.find(character) != std::wstring::npos) {
                continue;
            }
            seen.push_back(character);
            WORD glyph = 0;
            // The flag makes a missing character come back as 0xFFFF; without it the font's
            // default glyph would be returned and hide the gap.
            GetGlyphIndicesW(scratch.Dc(), &character, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
            EXPECT_NE(glyph, 0xFFFF) << "U+" << std::hex << int{character} << " has no glyph";
            const auto alone = Drawn(font, std::wstring(1, character), RGB(255, 255, 255));
            EXPECT_FALSE(InkBox(*alone, 0xFFFFFF).Empty())
                << "U+" << std::hex << int{character} << " has no ink";
        }
    }
    // Makes sure that the hyphen was among the characters checked, so the test can't pass because
    // the texts no longer contain one.
    EXPECT_NE(seen.find(L'-'), std::wstring::npos);
}

}  // namespace
