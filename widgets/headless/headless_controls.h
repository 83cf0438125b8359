#pragma once
// The controls of the in-memory backend: each keeps its state in memory and
// offers the user's actions that the application queues.
#include <optional>
#include <string>
#include <vector>

#include "widgets/widgets.h"

namespace widgets::headless {

class HeadlessForm;

// What every control of this backend has besides its interface.
class ControlCore {
public:
    ControlCore(HeadlessForm& owner, const ControlOptions& options, Panel* parent);
    virtual ~ControlCore() = default;
    ControlCore(const ControlCore&) = delete;
    ControlCore& operator=(const ControlCore&) = delete;

    HeadlessForm& Owner() const { return owner_; }
    const ControlOptions& Options() const { return options_; }
    Panel* Parent() const { return parent_; }

    virtual Control& AsControl() = 0;
    // Labels and panels never take the keyboard focus.
    virtual bool TakesFocus() const = 0;
    // The Down (+1) and Up (-1) arrow keys while the control has the focus.
    virtual void UserArrow(int /*step*/) {}

protected:
    void TakeFocus();
    bool HasFocus() const;

private:
    HeadlessForm& owner_;
    ControlOptions options_;
    Panel* parent_;
};

template <class Interface>
class ControlOf : public Interface, public ControlCore {
public:
    ControlOf(HeadlessForm& owner, const ControlOptions& options, Panel* parent)
        : ControlCore(owner, options, parent) {}

    const std::string& Name() const override { return Options().name; }
    int ListNumber() const override { return Options().listNumber; }
    void SetFocus() override {
        if (TakesFocus()) {
            TakeFocus();
        }
    }
    bool Focused() const override { return HasFocus(); }
    Bounds GetBounds() const override { return Options().bounds; }
    Control& AsControl() override { return *this; }
};

class HeadlessButton final : public ControlOf<Button> {
public:
    using ControlOf::ControlOf;
    bool TakesFocus() const override { return true; }
    void Click();
};

class HeadlessLabel final : public ControlOf<Label> {
public:
    using ControlOf::ControlOf;
    bool TakesFocus() const override { return false; }
};

class HeadlessPanel final : public ControlOf<Panel> {
public:
    using ControlOf::ControlOf;
    bool TakesFocus() const override { return false; }
};

class HeadlessEdit final : public ControlOf<Edit> {
public:
    using ControlOf::ControlOf;
    bool TakesFocus() const override { return true; }

    std::optional<Text> GetText() const override;
    void SetText(const Text& text) override;

    void UserType(const std::optional<Text>& text);

private:
    std::optional<Text> text_ = Text{};
};

class HeadlessComboBox final : public ControlOf<ComboBox> {
public:
    using ControlOf::ControlOf;
    bool TakesFocus() const override { return true; }

    void Clear() override;
    void AddItem(const Text& text) override;
    void AddItems(const std::vector<Text>& texts) override;
    void ReplaceItems(const std::vector<Text>& texts) override;
    int ItemCount() const override;
    const Text& Item(int index) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    std::optional<Text> GetText() const override;
    void SetText(const Text& text) override;

    void UserSelect(int index);
    void UserType(const std::optional<Text>& text);
    void UserArrow(int step) override;

private:
    void Choose(int index);

    std::vector<Text> items_;
    int itemIndex_ = -1;
    std::optional<Text> text_ = Text{};  // editable boxes only
};

class HeadlessComboBoxEx final : public ControlOf<ComboBoxEx> {
public:
    using ControlOf::ControlOf;
    bool TakesFocus() const override { return true; }

    void SetImages(ImageList& images) override;
    void AddItem(const Text& text, int image) override;
    int ItemCount() const override;
    const Text& Item(int index) const override;
    int ItemImage(int index) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;

    const ImageList* Images() const { return images_; }
    void UserSelect(int index);
    void UserArrow(int step) override;

private:
    struct Entry {
        Text text;
        int image = 0;
    };
    std::vector<Entry> items_;
    int itemIndex_ = -1;
    const ImageList* images_ = nullptr;
};

class HeadlessListBox final : public ControlOf<ListBox> {
public:
    using ControlOf::ControlOf;
    bool TakesFocus() const override { return true; }

    void Clear() override;
    void AddItem(const Text& text) override;
    void AddItems(const std::vector<Text>& texts) override;
    int ItemCount() const override;
    const Text& Item(int index) const override;
    void SetItem(int index, const Text& text) override;
    void DeleteItem(int index) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;

    void UserClickLine(int index);
    void UserArrow(int step) override;

private:
    std::vector<Text> items_;
    int itemIndex_ = -1;
};

class HeadlessImageList final : public ImageList {
public:
    // Throws std::invalid_argument when an image is not width x height.
    HeadlessImageList(int width, int height, const std::vector<Image>& images);
    int Count() const override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const Image& At(int index) const;

private:
    int width_;
    int height_;
    std::vector<Image> images_;
};

}  // namespace widgets::headless
