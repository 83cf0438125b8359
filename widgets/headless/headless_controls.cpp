/*
 * Carries out what a simulated user does to a control, and keeps image lists that can be drawn per
 * DPI. A pick follows a fixed order: the index is checked, the focus moves to the control, the
 * model takes the choice, and the handler, where there is one, comes last and so sees the new
 * state. Arrow keys share StepChoice and change nothing unless the choice moves. The focus itself
 * is kept by the owning form.
 */
#include "widgets/headless/headless_controls.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "widgets/dpi_scale.h"
#include "widgets/headless/headless_form.h"
#include "widgets/model/window_scale.h"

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
    // With 3 items, no choice (-1) and step -1 give 0, which counts as a move; choice 2 and step 1
    // give 3, which is out of range, so the index stays at 2 and the result is false.
    const int next = itemIndex < 0 ? 0 : itemIndex + step;
    if (!InRange(next, count) || next == itemIndex) {
        return false;
    }
    itemIndex = next;
    return true;
}

}  // namespace

ControlCore::ControlCore(HeadlessForm& owner, model::ControlModel model)
    : owner_(owner), model_(std::move(model)) {}

Bounds ControlCore::PlacedBounds() const {
    // Worked out from the form's model on each call and not stored, so it follows later changes to
    // the layout.
    return model::LayoutPlaceOf(owner_.Model(), model_);
}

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

void HeadlessEdit::UserType(const std::optional<Text>& text) {
    TakeFocus();
    model_.Take(text);
}

void HeadlessComboBox::UserSelect(int index) {
    // Checked before anything changes: a bad index leaves both focus and choice as they were.
    RequireUserPick(index, model_.List().Items().size(), Name());
    TakeFocus();
    model_.TakeChoice(index);
    // Raised on every pick, the item already chosen included.
    if (onSelect) {
        onSelect();
    }
}

void HeadlessComboBox::UserType(const std::optional<Text>& text) {
    TakeFocus();
    model_.Box().Take(text);
}

void HeadlessComboBox::UserArrow(int step) {
    // StepChoice edits this copy, and the model takes it only after a real move. Pressing Down on
    // the last line therefore raises no onSelect, while picking the chosen item again does.
    int next = model_.List().Choice();
    if (StepChoice(next, step, model_.List().Items().size())) {
        model_.TakeChoice(next);
        if (onSelect) {
            onSelect();
        }
    }
}

void HeadlessComboBoxEx::UserSelect(int index) {
    RequireUserPick(index, model_.List().Items().size(), Name());
    TakeFocus();
    model_.List().TakeChoice(index);
}

void HeadlessComboBoxEx::UserArrow(int step) {
    int next = model_.List().Choice();
    if (StepChoice(next, step, model_.List().Items().size())) {
        model_.List().TakeChoice(next);
    }
}

void HeadlessListBox::UserClickLine(int index) {
    RequireUserPick(index, model_.Items().size(), Name());
    TakeFocus();
    model_.TakeChoice(index);
    // Raised also when the line clicked was already chosen.
    if (onClick) {
        onClick();
    }
}

void HeadlessListBox::UserArrow(int step) {
    int next = model_.Choice();
    if (StepChoice(next, step, model_.Items().size())) {
        model_.TakeChoice(next);
        if (onClick) {
            onClick();
        }
    }
}

namespace {

void CheckSizes(const std::vector<Image>& images, int width, int height) {
    for (const Image& image : images) {
        // Multiplied as size_t because the product of two large ints could overflow. The pixel
        // count is checked besides the stated size: a 16 x 16 image must carry exactly 256 pixels.
        const auto pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (image.width != width || image.height != height || image.pixels.size() != pixelCount) {
            throw std::invalid_argument("an image does not have the image list's size");
        }
    }
}

}  // namespace

HeadlessImageList::HeadlessImageList(int width, int height, const std::vector<Image>& images)
    : width_(width), height_(height), images_(images) {
    CheckSizes(images_, width_, height_);
}

HeadlessImageList::HeadlessImageList(int width, int height, ImagesForDpi draw)
    : width_(width), height_(height), draw_(std::move(draw)), images_(draw_(LayoutDpi)) {
    CheckSizes(images_, width_, height_);
}

std::vector<Image> HeadlessImageList::DrawnFor(int dpi) const {
    // A list made from fixed pictures has no draw_ and returns them at any DPI; at or below the
    // layout's DPI the stored ones serve too. Above it the pictures are drawn anew and must have
    // the scaled size: 16 pixels at 96 DPI become 24 at 144.
    if (!draw_ || dpi <= LayoutDpi) return images_;
    std::vector<Image> images = draw_(dpi);
    CheckSizes(images, ScaleForDpi(width_, dpi), ScaleForDpi(height_, dpi));
    return images;
}

int HeadlessImageList::Count() const {
    return static_cast<int>(images_.size());
}

const Image& HeadlessImageList::At(int index) const {
    return ItemAt(images_, index);
}

}  // namespace widgets::headless
