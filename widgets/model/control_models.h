#pragma once
// One model per control kind, and each kind's interface implemented once on
// top of its model. A backend derives its control from the mixin (ComboBoxOf,
// ListBoxOf, ...) and adds only what it alone has: simulated input in the
// headless backend, the native view in the Win32 backend.
#include <optional>
#include <utility>
#include <vector>

#include "widgets/model/list_model.h"
#include "widgets/widgets.h"

namespace widgets::model {

class TextObserver {
public:
    virtual void TextChanged() = 0;

protected:
    ~TextObserver() = default;
};

// The text of an edit box or an editable drop-down, as Shift-JIS; nullopt
// when the user typed a character that code page 932 cannot hold.
class TextModel {
public:
    const std::optional<Text>& Get() const { return text_; }
    void Observe(TextObserver* observer) { observer_ = observer; }
    void Set(const Text& text) {
        text_ = text;
        if (observer_) observer_->TextChanged();
    }
    // The user's text, or one the view shows already.
    void Take(std::optional<Text> text) { text_ = std::move(text); }

private:
    std::optional<Text> text_ = Text{};
    TextObserver* observer_ = nullptr;
};

// A drop-down's items, its choice and, when editable, the text in its box.
class ComboBoxModel {
public:
    explicit ComboBoxModel(bool editable) : editable_(editable) {}

    bool Editable() const { return editable_; }
    ItemList<Text>& List() { return list_; }
    const ItemList<Text>& List() const { return list_; }
    TextModel& Box() { return text_; }

    void Clear() {
        list_.Clear();
        text_.Take(Text{});  // emptying the list empties the box too
    }
    void Replace(const std::vector<Text>& texts) {
        list_.Replace(texts);
        text_.Take(Text{});
    }
    // The box shows the chosen item's text, or nothing.
    void Choose(int index) {
        list_.Choose(index);
        ShowChoice();
    }
    void TakeChoice(int index) {
        list_.TakeChoice(index);
        ShowChoice();
    }
    std::optional<Text> GetText() const {
        if (editable_) return text_.Get();
        return list_.Choice() < 0 ? Text{} : list_.At(list_.Choice());
    }
    // A choice-only box can show only its items: the first equal one is chosen.
    void SetText(const Text& text) {
        if (editable_) {
            text_.Set(text);
            return;
        }
        int found = -1;
        for (int i = 0; i < list_.Count() && found < 0; ++i)
            if (list_.At(i) == text) found = i;
        Choose(found);
    }

private:
    void ShowChoice() {
        if (editable_) text_.Take(list_.Choice() < 0 ? Text{} : list_.At(list_.Choice()));
    }

    bool editable_;
    ItemList<Text> list_;
    TextModel text_;
};

struct ImageItem {
    Text text;
    int image = 0;
    bool operator==(const ImageItem&) const = default;
};

// A drop-down with a picture before each item.
class ImageComboModel {
public:
    ItemList<ImageItem>& List() { return list_; }
    const ItemList<ImageItem>& List() const { return list_; }
    ImageList* Images() const { return images_; }
    // The view draws every item afresh with the new pictures.
    void SetImages(ImageList& images) {
        images_ = &images;
        if (list_.Observer()) list_.Observer()->ItemsReset();
    }

private:
    ItemList<ImageItem> list_;
    ImageList* images_ = nullptr;
};

// The mixins take the arguments every backend's control takes: the form
// that owns it, its kind's options and its parent panel's model.
template <class Base>
class ComboBoxOf : public Base {
public:
    template <class Owner, class Parent>
    ComboBoxOf(Owner& owner, const ComboBoxOptions& options, Parent* parent)
        : Base(owner, options, parent), model_(options.editable) {}

    void Clear() override { model_.Clear(); }
    void AddItem(const Text& text) override { model_.List().Add(text); }
    void AddItems(const std::vector<Text>& texts) override { model_.List().AddMany(texts); }
    void ReplaceItems(const std::vector<Text>& texts) override { model_.Replace(texts); }
    int ItemCount() const override { return model_.List().Count(); }
    const Text& Item(int index) const override { return model_.List().At(index); }
    int ItemIndex() const override { return model_.List().Choice(); }
    void SetItemIndex(int index) override { model_.Choose(index); }
    std::optional<Text> GetText() const override { return model_.GetText(); }
    void SetText(const Text& text) override { model_.SetText(text); }

protected:
    ComboBoxModel model_;
};

template <class Base>
class ComboBoxExOf : public Base {
public:
    using Base::Base;

    void SetImages(ImageList& images) override { model_.SetImages(images); }
    void AddItem(const Text& text, int image) override { model_.List().Add(ImageItem{text, image}); }
    int ItemCount() const override { return model_.List().Count(); }
    const Text& Item(int index) const override { return model_.List().At(index).text; }
    int ItemImage(int index) const override { return model_.List().At(index).image; }
    int ItemIndex() const override { return model_.List().Choice(); }
    void SetItemIndex(int index) override { model_.List().Choose(index); }

protected:
    ImageComboModel model_;
};

template <class Base>
class ListBoxOf : public Base {
public:
    using Base::Base;

    void Clear() override { model_.Clear(); }
    void AddItem(const Text& text) override { model_.Add(text); }
    void AddItems(const std::vector<Text>& texts) override { model_.AddMany(texts); }
    int ItemCount() const override { return model_.Count(); }
    const Text& Item(int index) const override { return model_.At(index); }
    void SetItem(int index, const Text& text) override { model_.Set(index, text); }
    void DeleteItem(int index) override { model_.Remove(index); }
    int ItemIndex() const override { return model_.Choice(); }
    void SetItemIndex(int index) override { model_.Choose(index); }

protected:
    ItemList<Text> model_;
};

template <class Base>
class EditOf : public Base {
public:
    using Base::Base;

    std::optional<Text> GetText() const override { return model_.Get(); }
    void SetText(const Text& text) override { model_.Set(text); }

protected:
    TextModel model_;
};

}  // namespace widgets::model
