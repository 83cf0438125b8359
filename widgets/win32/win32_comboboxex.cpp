#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_combo_height.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

namespace {

constexpr int DefaultItemHeight = 16;

}  // namespace

Win32ComboBoxEx::Win32ComboBoxEx(Win32Form& form, const ControlOptions& options, HWND parent)
    : Win32Control(form, options, parent),
      closedHeight_(options.bounds.height),
      itemHeight_(options.itemHeight > 0 ? options.itemHeight : DefaultItemHeight),
      visibleItems_(options.visibleItems) {
    Create({.className = WC_COMBOBOXEXW, .style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, .bounds = options.bounds,
            .createHeight = ComboCreateHeight(closedHeight_, itemHeight_, visibleItems_)});
    FitHeights();
}

void Win32ComboBoxEx::FitHeights() {
    if (!Handle()) return;
    FitComboHeights(Handle(), nullptr, closedHeight_, itemHeight_, visibleItems_);
    // The inner drop-down's open list does not follow the box's own height
    // exactly; size it directly.
    if (const auto inner = reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0)))
        FitOpenList(inner, visibleItems_);
}

void Win32ComboBoxEx::SetImages(ImageList& images) {
    auto* native = dynamic_cast<Win32ImageList*>(&images);
    if (!native) return;
    SendMessageW(Handle(), CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(native->Native()));
    // A new image list makes the box work out its heights afresh.
    FitHeights();
}

void Win32ComboBoxEx::AddItem(const Text& text, int image) {
    std::wstring wide = ToWide(text);
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
    item.iItem = -1;  // at the end
    item.pszText = wide.data();
    item.iImage = image;
    item.iSelectedImage = image;
    item.iIndent = 0;
    if (SendMessageW(Handle(), CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) return;
    items_.push_back(Entry{text, image});
}

int Win32ComboBoxEx::ItemCount() const { return static_cast<int>(items_.size()); }

const Text& Win32ComboBoxEx::Item(int index) const { return items_.at(static_cast<std::size_t>(index)).text; }

int Win32ComboBoxEx::ItemImage(int index) const { return items_.at(static_cast<std::size_t>(index)).image; }

int Win32ComboBoxEx::ItemIndex() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }

void Win32ComboBoxEx::SetItemIndex(int index) {
    // Some systems keep the old item for an index past the end; -1 clears
    // the choice everywhere.
    const WPARAM chosen = index >= 0 && index < ItemCount() ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1);
    SendMessageW(Handle(), CB_SETCURSEL, chosen, 0);
}

HWND Win32ComboBoxEx::FocusTarget() const {
    const auto inner = reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0));
    return inner ? inner : Handle();
}

}  // namespace widgets::win32
