#pragma once
// What a form holds beyond its caption and place, for both backends: whether
// it is kept above other windows, its system-menu items, the system-wide
// keys it asked for, its controls' tooltips and the balloon of a refusal. A
// backend with native
// windows follows the changes through the hooks.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "widgets/widgets.h"

namespace widgets::model {

class SystemMenuItem final : public MenuItem {
public:
    SystemMenuItem(Text caption, int index, std::function<void(const SystemMenuItem&)> changed)
        : caption_(std::move(caption)), index_(index), changed_(std::move(changed)) {}

    const Text& Caption() const override { return caption_; }
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override {
        if (checked_ == checked) return;
        checked_ = checked;
        changed_(*this);
    }
    // In the order added, from 0.
    int Index() const { return index_; }
    // The user chose the item.
    void Choose() {
        SetChecked(!checked_);
        if (onClick) onClick();
    }

private:
    Text caption_;
    int index_;
    std::function<void(const SystemMenuItem&)> changed_;
    bool checked_ = false;
};

class GlobalKeyModel final : public GlobalKey {
public:
    // Asks the system for the combination (take) or gives it back; true when
    // the system gave it.
    using Asker = std::function<bool(const GlobalKeyModel&, bool take)>;

    GlobalKeyModel(const KeyChord& chord, int index, Asker claim)
        : chord_(chord), index_(index), claim_(std::move(claim)) {}

    const KeyChord& Chord() const override { return chord_; }
    int Index() const { return index_; }
    bool Wanted() const override { return wanted_; }
    bool Held() const override { return held_; }
    void SetWanted(bool wanted) override {
        wanted_ = wanted;
        if (wanted) {
            Claim();
        } else {
            GiveUp();
        }
    }
    // Also when the native side is made after the program asked.
    void Claim() {
        if (wanted_ && !held_) held_ = claim_(*this, true);
    }
    void GiveUp() {
        if (held_) claim_(*this, false);
        held_ = false;
    }
    void Press(bool formTakesInput) {
        if (held_ && formTakesInput && onPress) onPress();
    }

private:
    KeyChord chord_;
    int index_;
    Asker claim_;
    bool wanted_ = false;
    bool held_ = false;
};

template <class Base>
class FormExtrasOf : public Base {
public:
    using Base::Base;

    bool TopMost() const override { return topMost_; }
    void SetTopMost(bool topMost) override {
        if (topMost_ == topMost) return;
        topMost_ = topMost;
        TopMostChanged();
    }
    MenuItem& AddSystemMenuItem(const Text& caption) override {
        menuItems_.push_back(
            std::make_unique<SystemMenuItem>(caption, static_cast<int>(menuItems_.size()),
                                             [this](const SystemMenuItem& item) { MenuItemChanged(item); }));
        MenuItemAdded(*menuItems_.back());
        return *menuItems_.back();
    }
    GlobalKey& AddGlobalKey(const KeyChord& chord) override {
        keys_.push_back(std::make_unique<GlobalKeyModel>(
            chord, static_cast<int>(keys_.size()),
            [this](const GlobalKeyModel& key, bool take) { return ClaimKey(key, take); }));
        return *keys_.back();
    }
    void SetToolTip(Control& control, const Text& text) override {
        for (auto& [owner, tip] : toolTips_) {
            if (owner == &control) {
                if (tip == text) return;
                tip = text;
                ToolTipChanged(control, ShownToolTip(control));
                return;
            }
        }
        toolTips_.emplace_back(&control, text);
        ToolTipChanged(control, ShownToolTip(control));
    }
    // A control's tooltip gives way while its list is open, so that it
    // covers none of the rows, and comes back once the list has closed.
    void ListOpened(const Control& control, bool open) {
        const auto found = std::find(openLists_.begin(), openLists_.end(), &control);
        if (open == (found != openLists_.end())) return;
        if (open) {
            openLists_.push_back(&control);
        } else {
            openLists_.erase(found);
        }
        if (!ToolTip(control).empty()) ToolTipChanged(control, ShownToolTip(control));
    }
    // What the tooltip shows now: empty while the control's list is open.
    Text ShownToolTip(const Control& control) const {
        if (std::find(openLists_.begin(), openLists_.end(), &control) != openLists_.end()) return {};
        return ToolTip(control);
    }
    Text ToolTip(const Control& control) const override {
        for (const auto& [owner, tip] : toolTips_)
            if (owner == &control) return tip;
        return {};
    }
    void ShowBalloon(Control& control, const Text& title, const Text& text) override {
        if (!this->Visible()) return;
        balloon_ = BalloonTip{&control, title, text};
        BalloonChanged();
    }
    void HideBalloon() override {
        if (!balloon_) return;
        balloon_.reset();
        BalloonChanged();
    }
    std::optional<BalloonTip> Balloon() const override { return balloon_; }

protected:
    virtual void TopMostChanged() {}
    virtual void MenuItemAdded(const SystemMenuItem&) {}
    virtual void MenuItemChanged(const SystemMenuItem&) {}
    virtual bool ClaimKey(const GlobalKeyModel& key, bool take) = 0;
    virtual void ToolTipChanged(const Control&, const Text&) {}
    virtual void BalloonChanged() {}

    // From the backend's destructor, while its hooks still run.
    void GiveUpKeys() {
        for (const auto& key : keys_) key->GiveUp();
    }
    SystemMenuItem* MenuItemAt(int index) const {
        return index >= 0 && index < static_cast<int>(menuItems_.size())
                   ? menuItems_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    GlobalKeyModel* KeyAt(int index) const {
        return index >= 0 && index < static_cast<int>(keys_.size())
                   ? keys_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }

    std::vector<std::unique_ptr<SystemMenuItem>> menuItems_;
    std::vector<std::unique_ptr<GlobalKeyModel>> keys_;
    std::vector<std::pair<const Control*, Text>> toolTips_;
    std::vector<const Control*> openLists_;
    std::optional<BalloonTip> balloon_;
    bool topMost_ = false;
};

}  // namespace widgets::model
