#pragma once
// The controls of the in-memory backend: each keeps its state in memory and
// offers the user's actions that the application queues.
#include <optional>
#include <string>
#include <vector>

#include "widgets/model/control_model.h"
#include "widgets/model/control_models.h"
#include "widgets/widgets.h"

namespace widgets::headless {

class HeadlessForm;

// What every control of this backend has besides its interface.
class ControlCore {
public:
    ControlCore(HeadlessForm& owner, model::ControlModel model);
    virtual ~ControlCore() = default;
    ControlCore(const ControlCore&) = delete;
    ControlCore& operator=(const ControlCore&) = delete;

    HeadlessForm& Owner() const { return owner_; }
    const model::ControlModel& Model() const { return model_; }

    virtual Control& AsControl() = 0;
    // The Down (+1) and Up (-1) arrow keys while the control has the focus.
    virtual void UserArrow(int /*step*/) {}

protected:
    Bounds PlacedBounds() const;
    void TakeFocus();
    bool HasFocus() const;

private:
    HeadlessForm& owner_;
    model::ControlModel model_;
};

template <class Interface>
class ControlOf : public Interface, public ControlCore {
public:
    template <class Options>
    ControlOf(HeadlessForm& owner, const Options& options, const model::ControlModel* parent)
        : ControlCore(owner, model::ModelOf(options, parent)) {}

    const std::string& Name() const override { return Model().name; }
    void SetFocus() override {
        if (Model().TakesFocus()) {
            TakeFocus();
        }
    }
    bool Focused() const override { return HasFocus(); }
    Bounds GetBounds() const override { return PlacedBounds(); }
    Control& AsControl() override { return *this; }
};

class HeadlessButton final : public ControlOf<Button> {
public:
    using ControlOf::ControlOf;
    void Click();
};

class HeadlessLabel final : public ControlOf<Label> {
public:
    using ControlOf::ControlOf;
};

class HeadlessPanel final : public ControlOf<Panel> {
public:
    HeadlessPanel(HeadlessForm& owner, const PanelOptions& options, const model::ControlModel* parent)
        : ControlOf(owner, options, parent), look_(model::LookOf(options)) {}
    const model::PanelLook& Look() const { return look_; }

private:
    model::PanelLook look_;
};

class HeadlessEdit final : public model::EditOf<ControlOf<Edit>> {
public:
    using EditOf::EditOf;

    void UserType(const std::optional<Text>& text);
};

class HeadlessComboBox final : public model::ComboBoxOf<ControlOf<ComboBox>> {
public:
    HeadlessComboBox(HeadlessForm& owner, const ComboBoxOptions& options, const model::ControlModel* parent)
        : ComboBoxOf(owner, options, parent), imeOff_(options.imeOff) {}
    bool Editable() const { return model_.Editable(); }
    bool ImeOff() const { return imeOff_; }

    void UserSelect(int index);
    void UserType(const std::optional<Text>& text);
    void UserArrow(int step) override;

private:
    bool imeOff_;
};

class HeadlessComboBoxEx final : public model::ComboBoxExOf<ControlOf<ComboBoxEx>> {
public:
    using ComboBoxExOf::ComboBoxExOf;

    const ImageList* Images() const { return model_.Images(); }
    void UserSelect(int index);
    void UserArrow(int step) override;
};

class HeadlessListBox final : public model::ListBoxOf<ControlOf<ListBox>> {
public:
    using ListBoxOf::ListBoxOf;

    void UserClickLine(int index);
    void UserArrow(int step) override;
};

class HeadlessImageList final : public ImageList {
public:
    // Throws std::invalid_argument when an image is not width x height.
    HeadlessImageList(int width, int height, const std::vector<Image>& images);
    // Draws the 96-DPI pictures at once, with the same check.
    HeadlessImageList(int width, int height, ImagesForDpi draw);
    int Count() const override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const Image& At(int index) const;
    // The pictures a window of `dpi` shows: drawn for it, and checked
    // against the scaled size.
    std::vector<Image> DrawnFor(int dpi) const;

private:
    int width_;
    int height_;
    ImagesForDpi draw_;
    std::vector<Image> images_;
};

}  // namespace widgets::headless
