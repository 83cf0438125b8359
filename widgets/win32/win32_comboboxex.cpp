#include <algorithm>

#include "platform/code_page.h"
#include "widgets/win32/win32_combo_height.h"
#include "widgets/win32/win32_controls.h"
#include "widgets/win32/win32_form.h"

namespace widgets::win32 {

Win32ComboBoxEx::Win32ComboBoxEx(Win32Form& form, const ComboBoxExOptions& options,
                                 const model::ControlModel* parent)
    : ComboBoxExOf(form, options, parent) {}

namespace {

// About 0.2 ms an item on a slow start under Wine: a step stays within a frame.
constexpr int ItemsPerStep = 32;

}  // namespace

void Win32ComboBoxEx::CreateNative() {
    if (!Create({.className = WC_COMBOBOXEXW,
                 .style = WS_VSCROLL | CBS_DROPDOWNLIST,
                 .dropDown = true,
                 .fontInOwnStep = true}))
        return;
    madeItems_ = -1;
    model_.List().Observe(this);
}

void Win32ComboBoxEx::RealizeMore() {
    if (!madeItems_) return;
    if (*madeItems_ < 0) {
        ResetNative();
        madeItems_ = 0;
        return;
    }
    const int count = std::min(ItemsPerStep, model_.List().Count() - *madeItems_);
    InsertNative(*madeItems_, count);
    *madeItems_ += count;
    if (*madeItems_ < model_.List().Count()) return;
    madeItems_.reset();
    ChoiceChanged();
}

void Win32ComboBoxEx::FitHeights() {
    FitComboHeights(Handle(), nullptr, WindowPlace().height, form_.Scale().RowHeight(Model()),
                    Model().rows.visibleItems);
    // The inner drop-down's open list does not follow the box's own height
    // exactly; size it directly.
    if (const auto inner = reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0)))
        FitOpenList(inner, Model().rows.visibleItems);
}

void Win32ComboBoxEx::Rescale() {
    if (!Handle()) return;
    const Bounds place = WindowPlace();
    PlaceCombo(Handle(), form_.Font(), place.left, place.top, place.width,
               form_.Scale().DropDownCreateHeight(Model()));
    // The pictures for the new density, and the heights with them.
    ItemsReset();
}

// Also after new pictures: a new image list makes the box work out its
// heights afresh.
void Win32ComboBoxEx::ItemsReset() {
    // Whole from here, also when a change of the model comes half way.
    madeItems_.reset();
    ResetNative();
    InsertNative(0, model_.List().Count());
    ChoiceChanged();
}

void Win32ComboBoxEx::ResetNative() {
    ProgramChange change(programChange_);
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    if (const auto* images = dynamic_cast<const Win32ImageList*>(model_.Images()))
        SendMessageW(Handle(), CBEM_SETIMAGELIST, 0,
                     reinterpret_cast<LPARAM>(images->Native(form_.Scale().Dpi())));
    FitHeights();
}

void Win32ComboBoxEx::ItemsInserted(int first, int count) {
    if (madeItems_) return ItemsReset();
    InsertNative(first, count);
}

void Win32ComboBoxEx::InsertNative(int first, int count) {
    ProgramChange change(programChange_);
    for (int i = first; i < first + count; ++i) {
        const model::ImageItem& entry = model_.List().At(i);
        std::wstring wide = platform::ShiftJisToWide(entry.text);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
        item.iItem = i;
        item.pszText = wide.data();
        item.iImage = entry.image;
        item.iSelectedImage = entry.image;
        item.iIndent = 0;
        SendMessageW(Handle(), CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void Win32ComboBoxEx::ItemsRemoved(int first, int count) {
    if (madeItems_) return ItemsReset();
    ProgramChange change(programChange_);
    for (int i = 0; i < count; ++i) SendMessageW(Handle(), CBEM_DELETEITEM, static_cast<WPARAM>(first), 0);
}

void Win32ComboBoxEx::ItemChanged(int index) {
    if (madeItems_) return ItemsReset();
    ItemsRemoved(index, 1);
    ItemsInserted(index, 1);
    ChoiceChanged();
}

// Some systems keep the old item for an index past the end; the model's -1
// clears the choice everywhere.
void Win32ComboBoxEx::ChoiceChanged() {
    if (madeItems_) return;  // chosen once whole
    ProgramChange change(programChange_);
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(model_.List().Choice()), 0);
}

void Win32ComboBoxEx::OnCommand(WORD code) {
    // The image drop-down passes on its inner drop-down's notices.
    if (const auto inner = reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0)))
        wholeRows_.Follow(inner, code, Model().rows.visibleItems);
    if (code == CBN_SELCHANGE && !programChange_)
        model_.List().TakeChoice(static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)));
}

// The inner drop-down is the part that handles the keyboard. Before the window exists this gives
// null, and FocusWindow then only notes the wish with the form.
HWND Win32ComboBoxEx::FocusTarget() const {
    if (!Handle()) return nullptr;
    const auto inner = reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0));
    return inner ? inner : Handle();
}

}  // namespace widgets::win32
