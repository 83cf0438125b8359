#pragma once
// The items of a list control and its choice, kept once for both backends.
// A view (the native window) that observes the model is told of every
// program change after it happened; the user's changes come back from the
// view through Take* and are not told to it again.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace widgets::model {

class ListObserver {
public:
    // Every item and the choice anew.
    virtual void ItemsReset() = 0;
    virtual void ItemsInserted(int first, int count) = 0;
    virtual void ItemsRemoved(int first, int count) = 0;
    virtual void ItemChanged(int index) = 0;
    virtual void ChoiceChanged() = 0;

protected:
    ~ListObserver() = default;
};

template <class Item>
class ItemList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    const Item& At(int index) const {
        if (!Has(index)) throw std::out_of_range("list item " + std::to_string(index) + " does not exist");
        return items_[static_cast<std::size_t>(index)];
    }
    const std::vector<Item>& Items() const { return items_; }
    // -1 when nothing is chosen.
    int Choice() const { return choice_; }

    void Observe(ListObserver* observer) { observer_ = observer; }
    ListObserver* Observer() const { return observer_; }

    void Clear() {
        items_.clear();
        choice_ = -1;
        if (observer_) observer_->ItemsReset();
    }
    void Add(const Item& item) { AddMany(std::vector<Item>{item}); }
    void AddMany(const std::vector<Item>& items) {
        if (items.empty()) return;
        const int first = Count();
        items_.insert(items_.end(), items.begin(), items.end());
        if (observer_) observer_->ItemsInserted(first, static_cast<int>(items.size()));
    }
    // Clear and AddMany in one step, nothing chosen afterwards. The palette
    // refills its whole list on every change of the exchange file: with
    // thousands of presets, telling the view only of the lines that differ
    // keeps that quick.
    void Replace(const std::vector<Item>& items) {
        std::size_t same = 0;
        while (same < items_.size() && same < items.size() && items_[same] == items[same]) ++same;
        std::size_t sameAtEnd = 0;
        while (sameAtEnd < items_.size() - same && sameAtEnd < items.size() - same &&
               items_[items_.size() - 1 - sameAtEnd] == items[items.size() - 1 - sameAtEnd])
            ++sameAtEnd;
        const std::size_t removed = items_.size() - same - sameAtEnd;
        const std::size_t added = items.size() - same - sameAtEnd;
        // Each removal moves the lines behind it: past a few, a refill is cheaper.
        constexpr std::size_t MostChangesInPlace = 256;
        if (removed + added > MostChangesInPlace) {
            items_ = items;
            choice_ = -1;
            if (observer_) observer_->ItemsReset();
            return;
        }
        Choose(-1);
        const auto at = static_cast<std::ptrdiff_t>(same);
        items_.erase(items_.begin() + at, items_.begin() + at + static_cast<std::ptrdiff_t>(removed));
        if (observer_ && removed > 0)
            observer_->ItemsRemoved(static_cast<int>(same), static_cast<int>(removed));
        items_.insert(items_.begin() + at, items.begin() + at,
                      items.begin() + at + static_cast<std::ptrdiff_t>(added));
        if (observer_ && added > 0) observer_->ItemsInserted(static_cast<int>(same), static_cast<int>(added));
    }
    // Throws std::out_of_range outside the items; the choice stays.
    void Set(int index, const Item& item) {
        if (!Has(index)) throw std::out_of_range("list line " + std::to_string(index) + " does not exist");
        items_[static_cast<std::size_t>(index)] = item;
        if (observer_) observer_->ItemChanged(index);
    }
    // Outside the items nothing happens. The choice stays with its item;
    // removing the chosen one chooses none.
    void Remove(int index) {
        if (!Has(index)) return;
        items_.erase(items_.begin() + index);
        if (index == choice_) {
            choice_ = -1;
        } else if (index < choice_) {
            --choice_;
        }
        if (observer_) {
            observer_->ItemsRemoved(index, 1);
            observer_->ChoiceChanged();
        }
    }
    // Outside the items chooses none.
    void Choose(int index) {
        choice_ = Has(index) ? index : -1;
        if (observer_) observer_->ChoiceChanged();
    }
    // The user's choice, which the view shows already.
    void TakeChoice(int index) { choice_ = Has(index) ? index : -1; }

private:
    std::vector<Item> items_;
    int choice_ = -1;
    ListObserver* observer_ = nullptr;
};

}  // namespace widgets::model
