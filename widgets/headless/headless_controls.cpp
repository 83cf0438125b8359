#include "widgets/headless/headless_controls.h"

#include <cstddef>
#include <stdexcept>

#include "widgets/headless/headless_form.h"

namespace widgets::headless {
namespace {

bool InRange(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

template <class Items>
const auto& ItemAt(const Items& items, int index) {
    if (!InRange(index, items.size())) {
        throw std::out_of_range("list item " + std::to_string(index) + " does not exist");
    }
    return items[static_cast<std::size_t>(index)];
}

// A pick the user cannot make points at a mistake in the test.
void RequireUserPick(int index, std::size_t count, const std::string& name) {
    if (!InRange(index, count)) {
        throw std::out_of_range("the user cannot pick item " + std::to_string(index) + " of " + name);
    }
}

// An arrow key moves the choice by one line and stops at the ends; with no
// line chosen, either arrow chooses the first. Returns whether it moved.
bool StepChoice(int& itemIndex, int step, std::size_t count) {
    if (count == 0) {
        return false;
    }
    const int next = itemIndex < 0 ? 0 : itemIndex + step;
    if (!InRange(next, count) || next == itemIndex) {
        return false;
    }
    itemIndex = next;
    return true;
}

}  // namespace

ControlCore::ControlCore(HeadlessForm& owner, const ControlOptions& options, Panel* parent)
    : owner_(owner), options_(options), parent_(parent) {}

void ControlCore::TakeFocus() {
    owner_.MoveFocus(*this);
}

bool ControlCore::HasFocus() const {
    return owner_.FocusedCore() == this;
}

void HeadlessButton::Click() {
    if (onClick) {
        onClick(*this);
    }
}

std::optional<Text> HeadlessEdit::GetText() const {
    return text_;
}

void HeadlessEdit::SetText(const Text& text) {
    text_ = text;
}

void HeadlessEdit::UserType(const std::optional<Text>& text) {
    TakeFocus();
    text_ = text;
}

void HeadlessComboBox::Clear() {
    items_.clear();
    Choose(-1);
}

void HeadlessComboBox::AddItem(const Text& text) {
    items_.push_back(text);
}

void HeadlessComboBox::ReplaceItems(const std::vector<Text>& texts) {
    Clear();
    AddItems(texts);
}

void HeadlessComboBox::AddItems(const std::vector<Text>& texts) {
    items_.insert(items_.end(), texts.begin(), texts.end());
}

int HeadlessComboBox::ItemCount() const {
    return static_cast<int>(items_.size());
}

const Text& HeadlessComboBox::Item(int index) const {
    return ItemAt(items_, index);
}

int HeadlessComboBox::ItemIndex() const {
    return itemIndex_;
}

void HeadlessComboBox::SetItemIndex(int index) {
    Choose(index);
}

void HeadlessComboBox::Choose(int index) {
    itemIndex_ = InRange(index, items_.size()) ? index : -1;
    // An editable box shows the chosen item's text, and empties when none is.
    if (Options().editable) {
        text_ = itemIndex_ < 0 ? Text{} : items_[static_cast<std::size_t>(itemIndex_)];
    }
}

std::optional<Text> HeadlessComboBox::GetText() const {
    if (Options().editable) {
        return text_;
    }
    return itemIndex_ < 0 ? Text{} : items_[static_cast<std::size_t>(itemIndex_)];
}

void HeadlessComboBox::SetText(const Text& text) {
    if (Options().editable) {
        text_ = text;
        return;
    }
    // A choice-only box can show only its items: choose the first equal one.
    int found = -1;
    for (std::size_t i = 0; i < items_.size() && found < 0; ++i) {
        if (items_[i] == text) {
            found = static_cast<int>(i);
        }
    }
    Choose(found);
}

void HeadlessComboBox::UserSelect(int index) {
    RequireUserPick(index, items_.size(), Name());
    TakeFocus();
    Choose(index);
    // Raised on every pick, the item already chosen included.
    if (onSelect) {
        onSelect();
    }
}

void HeadlessComboBox::UserType(const std::optional<Text>& text) {
    TakeFocus();
    text_ = text;
}

void HeadlessComboBox::UserArrow(int step) {
    int next = itemIndex_;
    if (StepChoice(next, step, items_.size())) {
        Choose(next);
        if (onSelect) {
            onSelect();
        }
    }
}

void HeadlessComboBoxEx::SetImages(ImageList& images) {
    images_ = &images;
}

void HeadlessComboBoxEx::AddItem(const Text& text, int image) {
    items_.push_back(Entry{text, image});
}

int HeadlessComboBoxEx::ItemCount() const {
    return static_cast<int>(items_.size());
}

const Text& HeadlessComboBoxEx::Item(int index) const {
    return ItemAt(items_, index).text;
}

int HeadlessComboBoxEx::ItemImage(int index) const {
    return ItemAt(items_, index).image;
}

int HeadlessComboBoxEx::ItemIndex() const {
    return itemIndex_;
}

void HeadlessComboBoxEx::SetItemIndex(int index) {
    itemIndex_ = InRange(index, items_.size()) ? index : -1;
}

void HeadlessComboBoxEx::UserSelect(int index) {
    RequireUserPick(index, items_.size(), Name());
    TakeFocus();
    itemIndex_ = index;
}

void HeadlessComboBoxEx::UserArrow(int step) {
    StepChoice(itemIndex_, step, items_.size());
}

void HeadlessListBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
}

void HeadlessListBox::AddItem(const Text& text) {
    items_.push_back(text);
}

void HeadlessListBox::AddItems(const std::vector<Text>& texts) {
    items_.insert(items_.end(), texts.begin(), texts.end());
}

int HeadlessListBox::ItemCount() const {
    return static_cast<int>(items_.size());
}

const Text& HeadlessListBox::Item(int index) const {
    return ItemAt(items_, index);
}

void HeadlessListBox::SetItem(int index, const Text& text) {
    if (!InRange(index, items_.size())) {
        throw std::out_of_range("list line " + std::to_string(index) + " does not exist");
    }
    items_[static_cast<std::size_t>(index)] = text;
}

void HeadlessListBox::DeleteItem(int index) {
    if (!InRange(index, items_.size())) {
        return;  // the native list box refuses such a delete and changes nothing
    }
    items_.erase(items_.begin() + index);
    // The choice stays with its line; deleting the chosen line chooses none.
    if (index == itemIndex_) {
        itemIndex_ = -1;
    } else if (index < itemIndex_) {
        --itemIndex_;
    }
}

int HeadlessListBox::ItemIndex() const {
    return itemIndex_;
}

void HeadlessListBox::SetItemIndex(int index) {
    itemIndex_ = InRange(index, items_.size()) ? index : -1;
}

void HeadlessListBox::UserClickLine(int index) {
    RequireUserPick(index, items_.size(), Name());
    TakeFocus();
    itemIndex_ = index;
    // Raised also when the line clicked was already chosen.
    if (onClick) {
        onClick();
    }
}

void HeadlessListBox::UserArrow(int step) {
    if (StepChoice(itemIndex_, step, items_.size()) && onClick) {
        onClick();
    }
}

HeadlessImageList::HeadlessImageList(int width, int height, const std::vector<Image>& images)
    : width_(width), height_(height), images_(images) {
    for (const Image& image : images_) {
        const auto pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (image.width != width || image.height != height || image.pixels.size() != pixelCount) {
            throw std::invalid_argument("an image does not have the image list's size");
        }
    }
}

int HeadlessImageList::Count() const {
    return static_cast<int>(images_.size());
}

const Image& HeadlessImageList::At(int index) const {
    return ItemAt(images_, index);
}

}  // namespace widgets::headless
