#pragma once
// What a form holds for both backends: its caption, place, size, font and
// icons, and its controls in creation order with the rules that place them
// and move the keyboard among them. Positions and sizes are in 96-DPI
// pixels; WindowScale turns them into a window's own.
#include <optional>
#include <string>
#include <vector>

#include "widgets/model/control_model.h"
#include "widgets/widgets.h"

namespace widgets::model {

// Docking: the control spans `dock`'s edge of `free`, keeping its own
// height (top, bottom) or width (left, right), and that strip leaves `free`.
Bounds TakeEdge(Bounds& free, Dock dock, const Bounds& own);

class FormModel {
public:
    // Keeps its own copies of the icons, so that the caller's may go away.
    explicit FormModel(const FormOptions& options);
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;

    const std::string& Name() const { return name_; }
    const Text& Caption() const { return caption_; }
    void SetCaption(const Text& caption) { caption_ = caption; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    void SetLeft(int left) { left_ = left; }
    void SetTop(int top) { top_ = top; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    const Text& FontName() const { return fontName_; }
    int FontHeight() const { return fontHeight_; }
    const Image* Icon() const { return icon_ ? &*icon_ : nullptr; }
    const std::vector<Image>& IconSizes() const { return iconSizes_; }

    // The control stays where it is until the form is gone.
    void Add(const ControlModel& control) { controls_.push_back(&control); }
    const std::vector<const ControlModel*>& Controls() const { return controls_; }
    const ControlModel* Find(const std::string& name) const;
    // Creation order, a panel's controls where the panel stands; only the
    // controls that take the focus.
    std::vector<const ControlModel*> TabOrder() const;
    // The first button of the role, or marking the access key with "&" in
    // either case, in tab order.
    const ControlModel* WithRole(ButtonRole role) const;
    const ControlModel* WithAccessKey(char accessKey) const;

private:
    void AppendTabStops(const ControlModel* parent, std::vector<const ControlModel*>& stops) const;

    std::string name_;
    Text caption_;
    int left_;
    int top_;
    int clientWidth_;
    int clientHeight_;
    Text fontName_;
    int fontHeight_;
    std::optional<Image> icon_;
    std::vector<Image> iconSizes_;
    std::vector<const ControlModel*> controls_;
};

// The form's caption and place written once for every backend; a backend
// with a native window follows the changes through the hooks.
template <class Base>
class FormOf : public Base {
public:
    explicit FormOf(const FormOptions& options) : model_(options) {}

    Text Caption() const override { return model_.Caption(); }
    void SetCaption(const Text& caption) override {
        model_.SetCaption(caption);
        CaptionChanged();
    }
    int Left() const override { return model_.Left(); }
    int Top() const override { return model_.Top(); }
    void SetLeft(int left) override {
        model_.SetLeft(left);
        PlaceChanged();
    }
    void SetTop(int top) override {
        model_.SetTop(top);
        PlaceChanged();
    }
    const FormModel& Model() const { return model_; }

protected:
    virtual void CaptionChanged() {}
    virtual void PlaceChanged() {}

    FormModel model_;
};

}  // namespace widgets::model
