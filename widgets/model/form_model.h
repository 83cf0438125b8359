#pragma once
// What a form holds for both backends: its caption and place, and where its
// panels docked to the bottom edge sit. Positions and sizes are in 96-DPI
// pixels; only a native view turns them into the window's own pixels.
#include "widgets/widgets.h"

namespace widgets::model {

class FormModel {
public:
    explicit FormModel(const FormOptions& options)
        : caption_(options.caption),
          left_(options.left),
          top_(options.top),
          clientWidth_(options.clientWidth),
          clientHeight_(options.clientHeight) {}

    const Text& Caption() const { return caption_; }
    void SetCaption(const Text& caption) { caption_ = caption; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    void SetLeft(int left) { left_ = left; }
    void SetTop(int top) { top_ = top; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }

    // A panel docked to the bottom edge spans the parent's full width there.
    static Bounds DockedBottom(const Bounds& bounds, int parentWidth, int parentHeight) {
        return Bounds{0, parentHeight - bounds.height, parentWidth, bounds.height};
    }

private:
    Text caption_;
    int left_;
    int top_;
    int clientWidth_;
    int clientHeight_;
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

protected:
    virtual void CaptionChanged() {}
    virtual void PlaceChanged() {}

    FormModel model_;
};

}  // namespace widgets::model
