#include "widgets/win32/code_page.h"
#include "widgets/win32/win32_combo_height.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32ComboBoxEx::Win32ComboBoxEx(Win32Form& form, const ControlOptions& options, NativeChild* parent)
    : Win32Control(form, options, parent),
      bounds_(options.bounds),
      closedHeight_(options.bounds.height),
      itemHeight_(options.itemHeight > 0 ? options.itemHeight : DefaultItemHeight),
      visibleItems_(options.visibleItems) {}

void Win32ComboBoxEx::CreateNative() {
    if (!Create({.className = WC_COMBOBOXEXW, .style = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, .bounds = bounds_,
                 .createHeight = ComboCreateHeight(closedHeight_, itemHeight_, visibleItems_)}))
        return;
    FitHeights();
    if (images_) SetImages(*images_);
    std::vector<Entry> kept;
    kept.swap(items_);
    for (const Entry& entry : kept) Insert(entry);
    if (deferredIndex_ >= 0) SetItemIndex(deferredIndex_);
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
    images_ = native;
    if (Deferred()) return;
    SendMessageW(Handle(), CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(native->Native()));
    // A new image list makes the box work out its heights afresh.
    FitHeights();
}

bool Win32ComboBoxEx::Insert(const Entry& entry) {
    if (!Deferred()) {
        std::wstring wide = ToWide(entry.text);
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
        item.iItem = -1;  // at the end
        item.pszText = wide.data();
        item.iImage = entry.image;
        item.iSelectedImage = entry.image;
        item.iIndent = 0;
        if (SendMessageW(Handle(), CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) return false;
    }
    items_.push_back(entry);
    return true;
}

void Win32ComboBoxEx::AddItem(const Text& text, int image) { Insert(Entry{text, image}); }

int Win32ComboBoxEx::ItemCount() const { return static_cast<int>(items_.size()); }

const Text& Win32ComboBoxEx::Item(int index) const { return items_.at(static_cast<std::size_t>(index)).text; }

int Win32ComboBoxEx::ItemImage(int index) const { return items_.at(static_cast<std::size_t>(index)).image; }

int Win32ComboBoxEx::ItemIndex() const {
    if (Deferred()) return deferredIndex_;
    return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void Win32ComboBoxEx::SetItemIndex(int index) {
    // Some systems keep the old item for an index past the end; -1 clears
    // the choice everywhere.
    const int chosen = index >= 0 && index < ItemCount() ? index : -1;
    if (Deferred()) {
        deferredIndex_ = chosen;
        return;
    }
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

HWND Win32ComboBoxEx::FocusTarget() const {
    if (Deferred()) return nullptr;
    const auto inner = reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0));
    return inner ? inner : Handle();
}

}  // namespace widgets::win32
