#pragma once
// Our small windowing layer: the application object, top-level forms and the
// controls the two windows use. The forms speak only to these classes; the
// Win32 backend (widgets/win32) and the in-memory backend (widgets/headless)
// implement them.
//
// Texts are Shift-JIS bytes. Every list item keeps the bytes it was given and
// Item() returns exactly those; nothing is read back from the display.
// Program-made changes (SetItemIndex, Clear, AddItem, SetText, ...) never
// raise the user's events (onSelect, onClick).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/shift_jis_text.h"
#include "platform/file_system.h"

namespace widgets {

using core::Text;

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A picture whose pixels are each either opaque in a colour or transparent.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Rgb>> pixels;  // row 0 first, nullopt = transparent
    std::optional<Rgb> At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

enum class ButtonRole { Normal, Default, Cancel };

// The edge of its parent a control keeps to. It spans that edge and keeps
// its own height (top, bottom) or width (left, right); docked controls take
// their edges in creation order, each from what the earlier ones left.
enum class Dock { None, Top, Bottom, Left, Right };

// Named, defaulted arguments for creating each kind of control. `name` is
// what FindControl finds it by, `bounds` its place in the parent's client
// area; a caption's "&" marks the access key.
struct ButtonOptions {
    std::string name{};
    Bounds bounds{};
    Text caption{};
    ButtonRole role = ButtonRole::Normal;
};

struct LabelOptions {
    std::string name{};
    Bounds bounds{};
    Text caption{};
};

struct PanelOptions {
    std::string name{};
    Bounds bounds{};
    Dock dock = Dock::None;
    std::optional<Rgb> background{};  // white without
    bool raisedEdge = false;
};

struct EditOptions {
    std::string name{};
    Bounds bounds{};
};

struct ComboBoxOptions {
    std::string name{};
    Bounds bounds{};
    int itemHeight = 0;     // list rows in pixels; 0 keeps the system's
    int visibleItems = 0;   // rows of the open list; 0 keeps the system's
    bool editable = false;  // a text box with suggestions
    bool imeOff = false;    // the input method stays off while focused
};

struct ComboBoxExOptions {
    std::string name{};
    Bounds bounds{};
    int itemHeight = 0;  // 0 for the usual 16
    int visibleItems = 0;
};

struct ListBoxOptions {
    std::string name{};
    Bounds bounds{};
    int itemHeight = 0;  // 0 keeps the system's
};

class ImageList {
public:
    virtual ~ImageList() = default;
    virtual int Count() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

class Control {
public:
    virtual ~Control() = default;
    virtual const std::string& Name() const = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    virtual Bounds GetBounds() const = 0;
};

class Button : public Control {
public:
    std::function<void(Control& sender)> onClick;
};

class Label : public Control {};

// A container for other controls; pass it as `parent` when adding controls.
class Panel : public Control {};

class Edit : public Control {
public:
    // The text as Shift-JIS; nullopt when the user typed a character that
    // code page 932 cannot hold.
    virtual std::optional<Text> GetText() const = 0;
    virtual void SetText(const Text& text) = 0;
};

// Drop-down list; with ComboBoxOptions::editable a text box with suggestions.
class ComboBox : public Control {
public:
    virtual void Clear() = 0;
    virtual void AddItem(const Text& text) = 0;
    virtual void AddItems(const std::vector<Text>& texts) = 0;
    // Clear, then AddItems, in one step; nothing is chosen afterwards. The
    // backend may keep the items that stay the same.
    virtual void ReplaceItems(const std::vector<Text>& texts) = 0;
    virtual int ItemCount() const = 0;
    virtual const Text& Item(int index) const = 0;
    virtual int ItemIndex() const = 0;
    // Outside 0..ItemCount()-1 chooses nothing (ItemIndex() then reads -1).
    virtual void SetItemIndex(int index) = 0;
    // Editable boxes: the text in the box (nullopt as for Edit::GetText).
    virtual std::optional<Text> GetText() const = 0;
    virtual void SetText(const Text& text) = 0;

    std::function<void()> onSelect;  // the user's choice only
};

// Drop-down list with an image before each item; choice only.
class ComboBoxEx : public Control {
public:
    virtual void SetImages(ImageList& images) = 0;
    // `image` is shown both when the item is listed and when it is chosen.
    virtual void AddItem(const Text& text, int image) = 0;
    virtual int ItemCount() const = 0;
    virtual const Text& Item(int index) const = 0;
    virtual int ItemImage(int index) const = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;  // outside the items: none chosen
};

class ListBox : public Control {
public:
    virtual void Clear() = 0;
    virtual void AddItem(const Text& text) = 0;
    // Many lines at once, without redrawing for each.
    virtual void AddItems(const std::vector<Text>& texts) = 0;
    virtual int ItemCount() const = 0;
    virtual const Text& Item(int index) const = 0;
    virtual void SetItem(int index, const Text& text) = 0;
    virtual void DeleteItem(int index) = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;  // outside the lines: none chosen

    std::function<void()> onClick;  // the user's click or keyboard move only
};

// A message-loop timer: ticks are events delivered between other events.
class Timer {
public:
    virtual ~Timer() = default;
    virtual std::uint32_t Interval() const = 0;
    virtual void SetInterval(std::uint32_t milliseconds) = 0;  // restarts a running timer
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    std::function<void()> onTimer;
};

// The system's word that something in a folder changed: a file written,
// resized, made, removed or renamed. Notices are gathered: onChange runs once
// the folder has been quiet for a few milliseconds, and at most every 100 ms
// or so while it is not (the rule: model::FolderWatchModel). A notice may
// come for a file the program does not care about, so the handler checks
// what it needs; and some folders (network shares) give none, so a program
// that must follow a file keeps a timer as well.
class FolderWatch {
public:
    virtual ~FolderWatch() = default;
    // Listens to `folder` from now on, the one before given up; false when
    // the system gives no notices for it (Watching() then reads false).
    virtual bool SetFolder(const platform::NativePath& folder) = 0;
    virtual bool Watching() const = 0;
    virtual bool Enabled() const = 0;
    // Stopped, it keeps a change seen or still to come, and reports it
    // once started again.
    virtual void SetEnabled(bool enabled) = 0;

    std::function<void()> onChange;
};

// A checkable command in a form's system menu (its caption's icon, or
// Alt+Space), placed before the menu's own Close.
class MenuItem {
public:
    virtual ~MenuItem() = default;
    virtual const Text& Caption() const = 0;  // "&" marks the access key
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;

    // The user's choice only; the check has turned over when it runs.
    std::function<void()> onClick;
};

// A combination the whole desktop hands to the program, whichever window
// has the focus. `key` is a digit or a capital letter.
struct KeyChord {
    bool control = false;
    bool alt = false;
    bool shift = false;
    char key = 0;
    bool operator==(const KeyChord&) const = default;
};

class GlobalKey {
public:
    virtual ~GlobalKey() = default;
    virtual const KeyChord& Chord() const = 0;
    // Asks the system for the combination, or gives it up. A combination
    // another program holds is not taken: Held() stays false.
    virtual void SetWanted(bool wanted) = 0;
    virtual bool Wanted() const = 0;
    virtual bool Held() const = 0;

    // Only while held, and while its form could take the user's input (shown,
    // not under a modal form).
    std::function<void()> onPress;
};

struct FormOptions {
    std::string name;
    Text caption;
    int left = 0;  // outer top-left corner on the screen
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    const Image* icon = nullptr;  // 16 x 16
    // The same icon at more sizes; the caption takes the one of its size.
    const std::vector<Image>* iconSizes = nullptr;
    Text fontName;        // Shift-JIS face name, Shift-JIS character set
    int fontHeight = 13;  // character height in pixels
};

// A balloon that points at a control and says why its entry was refused.
struct BalloonTip {
    const Control* control = nullptr;
    Text title;
    Text text;
    bool operator==(const BalloonTip&) const = default;
};

// A top-level window: fixed single border, system menu and minimise box,
// white background. Closing hides it; it lives until the program ends.
class Form {
public:
    virtual ~Form() = default;

    virtual Text Caption() const = 0;
    virtual void SetCaption(const Text& caption) = 0;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual bool Visible() const = 0;
    // False while another form is shown modally over it.
    virtual bool Enabled() const = 0;

    // Raises onShow first, so that it can place the form before it appears.
    virtual void Show() = 0;
    // Shows the form over the others, disabled, until it closes; then the
    // owner is enabled and activated again.
    virtual void ShowModal() = 0;
    // Raises onClose and hides the form; closing the main form ends Run().
    virtual void Close() = 0;

    virtual Control* FindControl(const std::string& name) = 0;
    // The control that has the keyboard focus, if it belongs to this form.
    virtual Control* FocusedControl() = 0;

    // Controls are owned by the form and created in their tab order.
    virtual Button& AddButton(const ButtonOptions& options, Panel* parent = nullptr) = 0;
    virtual Label& AddLabel(const LabelOptions& options, Panel* parent = nullptr) = 0;
    virtual Panel& AddPanel(const PanelOptions& options, Panel* parent = nullptr) = 0;
    virtual Edit& AddEdit(const EditOptions& options, Panel* parent = nullptr) = 0;
    virtual ComboBox& AddComboBox(const ComboBoxOptions& options, Panel* parent = nullptr) = 0;
    virtual ComboBoxEx& AddComboBoxEx(const ComboBoxExOptions& options, Panel* parent = nullptr) = 0;
    virtual ListBox& AddListBox(const ListBoxOptions& options, Panel* parent = nullptr) = 0;
    virtual Timer& AddTimer() = 0;              // stopped, interval 0
    virtual FolderWatch& AddFolderWatch() = 0;  // stopped, on no folder

    // Above every window that is not kept above others. Forms made later by
    // this form's application stay above it, kept so or not.
    virtual bool TopMost() const = 0;
    virtual void SetTopMost(bool topMost) = 0;
    virtual MenuItem& AddSystemMenuItem(const Text& caption) = 0;
    // Given up, if held, when the form goes.
    virtual GlobalKey& AddGlobalKey(const KeyChord& chord) = 0;
    // Shown while the mouse rests on the control; empty shows none.
    virtual void SetToolTip(Control& control, const Text& text) = 0;
    virtual Text ToolTip(const Control& control) const = 0;
    // A balloon at the control, in place of any other; it takes no focus,
    // makes no sound, and goes by itself after a while, or with the form.
    // None shows on a hidden form.
    virtual void ShowBalloon(Control& control, const Text& title, const Text& text) = 0;
    virtual void HideBalloon() = 0;
    // The balloon last shown and not hidden since, by the program or by the
    // form's hiding; the native one may have gone by itself already.
    virtual std::optional<BalloonTip> Balloon() const = 0;

    std::function<void()> onShow;   // when the form is shown
    std::function<void()> onClose;  // every close, whatever the way
    // The session ends (a logoff, a shutdown): the last moment to save. The
    // system asks no leave (it is given at once), raises no onClose, and may
    // end the process as soon as this returns; the main form's ends Run().
    std::function<void()> onEndSession;
};

// The pictures of an image list drawn for a density: each image
// ScaleForDpi(width, dpi) x ScaleForDpi(height, dpi), or width x height at
// and below 96 DPI.
using ImagesForDpi = std::function<std::vector<Image>(int dpi)>;

// No way to run the loop from inside a handler: every event runs in Run()
// or in a modal form's loop.
class Application {
public:
    virtual ~Application() = default;
    virtual void SetTitle(const Text& title) = 0;
    // The first form created is the main form.
    virtual std::unique_ptr<Form> CreateForm(const FormOptions& options) = 0;
    virtual std::unique_ptr<ImageList> CreateImageList(int width, int height,
                                                       const std::vector<Image>& images) = 0;
    // `width` and `height` in the forms' 96-DPI pixels; each window draws
    // the pictures for its own density.
    virtual std::unique_ptr<ImageList> CreateScaledImageList(int width, int height, ImagesForDpi draw) = 0;
    // Shows the main form, then dispatches events until it is closed.
    virtual void Run() = 0;
    virtual bool Terminated() const = 0;
};

}  // namespace widgets
