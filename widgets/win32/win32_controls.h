#pragma once
// The native controls behind the widget layer's interface; one source file
// per kind.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "widgets/widgets.h"
#include "widgets/win32/handle.h"
#include "widgets/win32/win32_control.h"

namespace widgets::win32 {

class Win32Button final : public Win32Control<Button> {
public:
    Win32Button(Win32Form& form, const ControlOptions& options, HWND parent);
    ButtonRole Role() const { return role_; }
    bool IsPushButton() const override { return true; }
    // A click by mouse, Space, Enter, Escape or access key.
    void Click();
    void OnCommand(WORD code) override;
    std::optional<LRESULT> OnControlColor(UINT message, HDC dc, HBRUSH parentBackground) override;

private:
    ButtonRole role_;
};

class Win32Label final : public Win32Control<Label> {
public:
    Win32Label(Win32Form& form, const ControlOptions& options, HWND parent);
    std::optional<LRESULT> OnControlColor(UINT message, HDC dc, HBRUSH parentBackground) override;
};

class Win32Panel final : public Win32Control<Panel> {
public:
    static constexpr const wchar_t* ClassName = L"VortalePanel";
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Win32Panel(Win32Form& form, const ControlOptions& options, HWND parent);

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window);

    bool raisedEdge_;
    UniqueBrush background_;
};

class Win32Edit final : public Win32Control<Edit> {
public:
    Win32Edit(Win32Form& form, const ControlOptions& options, HWND parent);
    std::optional<Text> GetText() const override;
    void SetText(const Text& text) override;

private:
    Text lastSet_;
    std::wstring lastSetWide_;
};

class Win32ComboBox final : public Win32Control<ComboBox> {
public:
    Win32ComboBox(Win32Form& form, const ControlOptions& options, HWND parent);
    void Clear() override;
    void AddItem(const Text& text) override;
    void AddItems(const std::vector<Text>& texts) override;
    int ItemCount() const override;
    const Text& Item(int index) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    std::optional<Text> GetText() const override;
    void SetText(const Text& text) override;
    void OnCommand(WORD code) override;

private:
    void Append(const Text& text);

    bool editable_;
    std::vector<Text> items_;
    Text lastSet_;
    std::wstring lastSetWide_;
    bool programChange_ = false;
};

class Win32ImageList final : public ImageList {
public:
    Win32ImageList(int width, int height, const std::vector<Image>& images);
    int Count() const override { return count_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    HIMAGELIST Native() const { return list_.get(); }

private:
    int width_;
    int height_;
    int count_;
    UniqueImageList list_;
};

class Win32ComboBoxEx final : public Win32Control<ComboBoxEx> {
public:
    Win32ComboBoxEx(Win32Form& form, const ControlOptions& options, HWND parent);
    void SetImages(ImageList& images) override;
    void AddItem(const Text& text, int image) override;
    int ItemCount() const override;
    const Text& Item(int index) const override;
    int ItemImage(int index) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    HWND FocusTarget() const override;

private:
    struct Entry {
        Text text;
        int image;
    };
    void FitHeights();

    int closedHeight_;
    int itemHeight_;
    int visibleItems_;
    std::vector<Entry> items_;
};

class Win32ListBox final : public Win32Control<ListBox> {
public:
    Win32ListBox(Win32Form& form, const ControlOptions& options, HWND parent);
    void Clear() override;
    void AddItem(const Text& text) override;
    void AddItems(const std::vector<Text>& texts) override;
    int ItemCount() const override;
    const Text& Item(int index) const override;
    void SetItem(int index, const Text& text) override;
    void DeleteItem(int index) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    void OnCommand(WORD code) override;

private:
    LRESULT SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void RaiseClick();

    std::vector<Text> items_;
    bool programChange_ = false;
    // From a mouse press in the list to its release.
    bool pressing_ = false;
    bool pressOnLine_ = false;
    bool sawChange_ = false;
};

class Win32Timer final : public Timer {
public:
    Win32Timer(HWND window, UINT_PTR id);
    ~Win32Timer() override;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t milliseconds) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    UINT_PTR Id() const { return id_; }
    void Tick();

private:
    void Restart();

    HWND window_;
    UINT_PTR id_;
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    bool ticking_ = false;
};

}  // namespace widgets::win32
