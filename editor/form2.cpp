/*
 * Builds the preset editor's window and carries data between the shared preset lines and its
 * controls. The constructor creates the controls, adds the fixed list entries and connects the
 * handlers; each showing then resets the fields and copies the usable lines of Presets into
 * ListBox1. OK writes the list box back to Presets and sets Accepted, while cancel leaves Presets
 * alone. The import button reads the exchange file into EditorAttr and turns its codes into list
 * positions and a width text. Positions serve directly as item indexes, so entries must be added
 * in position order.
 */
#include "editor/form2.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/attribute_lists.h"
#include "core/preset.h"
#include "core/texts.h"
#include "editor/editor_texts.h"
#include "editor/swatches.h"
#include "files/shared_state.h"
#include "icon/app_icon.h"
#include "widgets/dpi_scale.h"

// Null until a form is assigned from outside; the constructor does not set it.
TForm2* Form2 = nullptr;

namespace {

using widgets::Bounds;
using widgets::ButtonRole;
using widgets::ControlOptions;
using widgets::Rgb;

constexpr Rgb PanelGrey{232, 232, 232};

widgets::FormOptions WindowOptions() {
    widgets::FormOptions options;
    options.name = "Form2";
    options.caption = EditorCaption;
    options.left = 212;
    options.top = 107;
    options.clientWidth = 366;
    options.clientHeight = 259;
    // The options keep addresses, so both icon objects must outlive the creation of the window.
    options.icon = &AppIcon();
    options.iconSizes = &AppIconImages();
    options.fontName = JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

ControlOptions Plain(std::string name, Bounds bounds, Text caption = {}) {
    ControlOptions options;
    options.name = std::move(name);
    options.bounds = bounds;
    options.caption = std::move(caption);
    return options;
}

// Like WithRole, takes the options by value and returns the changed copy, so calls can be nested
// around Plain inside the initialiser list.
ControlOptions WithRows(ControlOptions options, int itemHeight, int visibleItems) {
    options.itemHeight = itemHeight;
    options.visibleItems = visibleItems;
    return options;
}

ControlOptions WithRole(ControlOptions options, ButtonRole role) {
    options.role = role;
    return options;
}

// "▲", "▼" and "削除" act on the list box named after their number.
ControlOptions ListButton(std::string name, Bounds bounds, Text caption) {
    ControlOptions options = Plain(std::move(name), bounds, std::move(caption));
    // Ties the button to ListBox1. A button for another list box would need that list's number
    // here.
    options.listNumber = 1;
    return options;
}

// Controls placed on a panel use coordinates relative to its corner: Edit1 at 48 with width 161
// ends at 209, exactly the width of Panel2.
ControlOptions RaisedPanel(std::string name, Bounds bounds, bool dockBottom) {
    ControlOptions options = Plain(std::move(name), bounds);
    options.background = PanelGrey;
    options.raisedEdge = true;
    options.dockBottom = dockBottom;
    return options;
}

// Unlike the two image lists, this box is editable, so a width that is not among the suggestions
// can be typed.
ControlOptions WidthBoxOptions() {
    ControlOptions options = WithRows(Plain("ComboBox1", {136, 88, 73, 21}), 13, 8);
    options.editable = true;
    options.imeOff = true;
    return options;
}

// Built on the first call and kept, so the returned reference stays valid between calls.
const std::vector<Text>& WidthSuggestions() {
    // The empty text and the repeated "50", "70" and "100" are meant.
    static const std::vector<Text> suggestions = {"0",   "13",  "18",  "25", "35", "50", "70",
                                                  "100", "140", "200", "",   "10", "20", "30",
                                                  "40",  "50",  "60",  "70", "80", "90", "100"};
    return suggestions;
}

}  // namespace

// Members are initialised in the order of their declaration in the class, not in the order written
// here. The image lists come first, then the window, and each panel before the controls that are
// given its address.
TForm2::TForm2(widgets::Application& application)
    : imageList1_(application.CreateScaledImageList(
          ColorSwatchWidth, ColorSwatchHeight,
          [](int dpi) { return dpi <= widgets::LayoutDpi ? ColorSwatches() : MakeColorSwatches(dpi); })),
      imageList2_(application.CreateScaledImageList(LineTypeSwatchWidth, LineTypeSwatchHeight,
                                                    [](int dpi) {
                                                        // Up to the layout dpi the base swatches are used; a
                                                        // higher dpi gets a set made for it, as with the
                                                        // colour swatches above.
                                                        return dpi <= widgets::LayoutDpi
                                                                   ? LineTypeSwatches()
                                                                   : MakeLineTypeSwatches(dpi);
                                                    })),
      window_(application.CreateForm(WindowOptions())),
      Label1(window_->AddLabel(Plain("Label1", {0, 0, 65, 13}, DataListCaption))),
      Label2(window_->AddLabel(Plain("Label2", {144, 0, 65, 13}, DataItemCaption))),
      ListBox1(window_->AddListBox(WithRows(Plain("ListBox1", {0, 16, 137, 185}), 13, 0))),
      Button3(window_->AddButton(ListButton("Button3", {0, 200, 41, 25}, MoveUpCaption))),
      Button4(window_->AddButton(ListButton("Button4", {40, 200, 41, 25}, MoveDownCaption))),
      Button5(window_->AddButton(ListButton("Button5", {80, 200, 57, 25}, DeleteCaption))),
      Panel2(window_->AddPanel(RaisedPanel("Panel2", {144, 16, 217, 209}, false))),
      Label5(window_->AddLabel(Plain("Label5", {8, 12, 39, 13}, NameLabelCaption), &Panel2)),
      Edit1(window_->AddEdit(Plain("Edit1", {48, 8, 161, 21}), &Panel2)),
      ComboBoxEx1(window_->AddComboBoxEx(WithRows(Plain("ComboBoxEx1", {8, 32, 201, 22}), 16, 8), &Panel2)),
      ComboBoxEx2(window_->AddComboBoxEx(WithRows(Plain("ComboBoxEx2", {8, 56, 201, 22}), 16, 8), &Panel2)),
      Label3(window_->AddLabel(Plain("Label3", {8, 84, 122, 13}, WidthLabelCaption), &Panel2)),
      ComboBox1(window_->AddComboBox(WidthBoxOptions(), &Panel2)),
      Label4(window_->AddLabel(Plain("Label4", {56, 100, 66, 13}, BasicWidthEntry), &Panel2)),
      Button8(window_->AddButton(Plain("Button8", {8, 148, 201, 25}, ImportButtonCaption), &Panel2)),
      Button6(window_->AddButton(Plain("Button6", {8, 184, 97, 25}, AddButtonCaption), &Panel2)),
      Button7(window_->AddButton(Plain("Button7", {112, 184, 97, 25}, ChangeButtonCaption), &Panel2)),
      Panel1(window_->AddPanel(RaisedPanel("Panel1", {0, 230, 366, 29}, true))),
      Button1(window_->AddButton(
          WithRole(Plain("Button1", {8, 2, 89, 25}, OkButtonCaption), ButtonRole::Default), &Panel1)),
      Button2(window_->AddButton(
          WithRole(Plain("Button2", {112, 2, 121, 25}, CancelButtonCaption), ButtonRole::Cancel), &Panel1)) {
    ComboBoxEx1.SetImages(*imageList1_);
    for (int position = 0; position < FixedColorCount; ++position) {
        // For the fixed entries the position is also the image index, so swatch order and caption
        // order must agree.
        ComboBoxEx1.AddItem(ColorCaption(position), position);
    }
    ComboBoxEx2.SetImages(*imageList2_);
    for (int position = 0; position < FixedLineTypeCount; ++position) {
        ComboBoxEx2.AddItem(LineTypeCaption(position), position);
    }
    ComboBox1.AddItems(WidthSuggestions());

    // The handlers capture `this`, so the form object has to stay at one address for as long as
    // the window can call them.
    window_->onShow = [this] { FormShow(); };
    window_->onClose = [this] { FormClose(); };
    ListBox1.onClick = [this] { ListBox1Click(); };
    Button3.onClick = [this](widgets::Control& sender) { Button3Click(sender); };
    Button4.onClick = [this](widgets::Control& sender) { Button4Click(sender); };
    Button5.onClick = [this](widgets::Control& sender) { Button5Click(sender); };
    Button8.onClick = [this](widgets::Control&) { Button8Click(); };
    Button6.onClick = [this](widgets::Control&) { Button6Click(); };
    Button7.onClick = [this](widgets::Control&) { Button7Click(); };
    Button1.onClick = [this](widgets::Control&) { Button1Click(); };
    Button2.onClick = [this](widgets::Control&) { Button2Click(); };
}

// Runs at each showing and brings the window to a known state, because the same controls are
// reused and still hold what the previous session left in them.
void TForm2::FormShow() {
    Accepted = false;
    if (NeedUserEntries) {
        // The user entries are the same every time: added once per run.
        for (int position = FixedColorCount; position < ColorListSize; ++position) {
            // Positions 25 to 264 follow the 25 entries from the constructor without a gap, which
            // keeps item index and list position equal. They all share one image.
            ComboBoxEx1.AddItem(ColorCaption(position), ColorUserEntryImage);
        }
        for (int position = FixedLineTypeCount; position < LineTypeListSize; ++position) {
            // Positions 33 to 48, again with one shared image.
            ComboBoxEx2.AddItem(LineTypeCaption(position), LineTypeUserEntryImage);
        }
        NeedUserEntries = false;
    }
    Edit1.SetText(Text{});
    ComboBoxEx1.SetItemIndex(0);
    ComboBoxEx2.SetItemIndex(0);
    ComboBox1.SetText("0");

    ListBox1.Clear();
    // Must not exceed the size of Presets, since it sets the end of the range copied below.
    const std::size_t count = UsablePresetLines();
    ListBox1.AddItems(
        std::vector<Text>(Presets.begin(), Presets.begin() + static_cast<std::ptrdiff_t>(count)));
    // No preset is selected at first, so the fields keep the defaults set above.
    ListBox1.SetItemIndex(-1);
}

// The window is only hidden, to be shown again with the same controls.
void TForm2::FormClose() {}

// Makes the list box contents the new presets. The resize comes first so that each index written
// exists, and it also drops old lines beyond the list's length; an empty list box leaves Presets
// empty.
void TForm2::Button1Click() {
    const int count = ListBox1.ItemCount();
    Presets.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Presets[static_cast<std::size_t>(i)] = ListBox1.Item(i);
    }
    PresetCount = count;
    // Set before closing, so the answer is already in place when the close handler or the code
    // behind the modal call runs.
    Accepted = true;
    window_->Close();
}

// Presets is not written here. What the list box held is discarded at the next showing, when
// FormShow fills it again from Presets.
void TForm2::Button2Click() {
    Accepted = false;
    window_->Close();
}

// The read must come first: CodesToFields takes its values from EditorAttr, not from the file.
void TForm2::Button8Click() {
    LoadAttr(AttrPath);
    CodesToFields();
}

AttrReadResult TForm2::LoadAttr(const platform::NativePath& path) {
    // The leading :: is needed because the member of the same name hides the free function, and
    // the call would not compile without it.
    return ::LoadAttr(path, EditorAttr);
}

// Codes become positions through the core lists: colour 101 selects position 9, "SXF 1:black", and
// line type 31 selects position 18, "SXF 1" in its own list.
void TForm2::CodesToFields() {
    const AttrFields fields = CodesToFieldValues(EditorAttr.Color, EditorAttr.LineType, EditorAttr.Width);
    // The width has no list lookup; it is shown as decimal text even when it is not among the
    // suggestions.
    ComboBox1.SetText(fields.WidthText);
    // A code without a list entry leaves that list as the user set it.
    if (fields.ColorPosition >= 0) ComboBoxEx1.SetItemIndex(fields.ColorPosition);
    // Tested apart from the colour, so one unknown code does not keep the other from being shown.
    // Line type 10, for example, gives -1 and changes nothing.
    if (fields.LineTypePosition >= 0) ComboBoxEx2.SetItemIndex(fields.LineTypePosition);
}
