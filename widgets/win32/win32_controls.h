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
#include "widgets/win32/base_window.h"
#include "widgets/win32/handle.h"
#include "widgets/win32/win32_control.h"

namespace widgets::win32 {

class Win32Button final : public Win32Control<Button> {
public:
    Win32Button(Win32Form& form, const ControlOptions& options, NativeChild* parent);
    ButtonRole Role() const { return role_; }
    bool IsPushButton() const override { return true; }
    // A click by mouse, Space, Enter, Escape or access key.
    void Click();
    void OnCommand(WORD code) override;
    std::optional<LRESULT> OnControlColor(UINT message, HDC dc, HBRUSH parentBackground) override;

private:
    void CreateNative() override;

    ButtonRole role_;
    Bounds bounds_;
    Text caption_;
};

class Win32Label final : public Win32Control<Label> {
public:
    Win32Label(Win32Form& form, const ControlOptions& options, NativeChild* parent);
    std::optional<LRESULT> OnControlColor(UINT message, HDC dc, HBRUSH parentBackground) override;

private:
    void CreateNative() override;

    Bounds bounds_;
    Text caption_;
};

class Win32Panel final : public Win32Control<Panel>, public BaseWindow<Win32Panel> {
public:
    static constexpr const wchar_t* ClassName = L"VortalePanel";

    Win32Panel(Win32Form& form, const ControlOptions& options, NativeChild* parent);

private:
    friend class BaseWindow<Win32Panel>;
    bool Receiving() const;
    void CreateNative() override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window);

    Bounds bounds_;
    bool dockBottom_;
    bool raisedEdge_;
    UniqueBrush background_;
};

class Win32Edit final : public Win32Control<Edit> {
public:
    Win32Edit(Win32Form& form, const ControlOptions& options, NativeChild* parent);
    std::optional<Text> GetText() const override;
    void SetText(const Text& text) override;

private:
    void CreateNative() override;
    void ShowText(const Text& text);

    Bounds bounds_;
    Text lastSet_;
    std::wstring lastSetWide_;
};

class Win32ComboBox final : public Win32Control<ComboBox> {
public:
    Win32ComboBox(Win32Form& form, const ControlOptions& options, NativeChild* parent);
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
    void OnCommand(WORD code) override;

private:
    void CreateNative() override;
    bool Append(const Text& text);
    void ShowText(const Text& text);

    ControlOptions options_;
    bool editable_;
    std::vector<Text> items_;
    // Until the window exists: the choice, and a text set after it.
    int deferredIndex_ = -1;
    std::optional<Text> deferredText_;
    Text lastSet_;
    std::wstring lastSetWide_;
    bool programChange_ = false;
};

// Made on first use, so that a form not yet shown holds only the pictures.
class Win32ImageList final : public ImageList {
public:
    Win32ImageList(int width, int height, const std::vector<Image>& images);
    int Count() const override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    HIMAGELIST Native() const;

private:
    int width_;
    int height_;
    mutable std::vector<Image> images_;
    mutable bool made_ = false;
    mutable int count_ = 0;
    mutable UniqueImageList list_;
};

class Win32ComboBoxEx final : public Win32Control<ComboBoxEx> {
public:
    Win32ComboBoxEx(Win32Form& form, const ControlOptions& options, NativeChild* parent);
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
    void CreateNative() override;
    bool Insert(const Entry& entry);
    void FitHeights();

    Bounds bounds_;
    Win32ImageList* images_ = nullptr;
    int deferredIndex_ = -1;
    int closedHeight_;
    int itemHeight_;
    int visibleItems_;
    std::vector<Entry> items_;
};

class Win32ListBox final : public Win32Control<ListBox> {
public:
    Win32ListBox(Win32Form& form, const ControlOptions& options, NativeChild* parent);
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
    void CreateNative() override;
    bool Append(const Text& text);
    LRESULT SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void RaiseClick();

    Bounds bounds_;
    int itemHeight_;
    int deferredIndex_ = -1;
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
