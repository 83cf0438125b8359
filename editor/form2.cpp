/*
 * Builds the preset editor window and carries data between its controls and the shared state. The
 * constructor creates the window and its controls, fills the drop-downs and connects the handlers.
 * Each show copies the usable preset lines into the list box, and editing then works on that copy.
 * The OK handler writes the lines back to the shared presets, while the cancel handler leaves
 * those presets alone; Accepted tells which of the two closed the window. Importing takes another
 * path: a file is read into EditorAttr, and its codes are then turned into list positions and a
 * width text for the fields.
 */
#include "editor/form2.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/attribute_lists.h"
#include "core/font_name.h"
#include "core/preset.h"
#include "editor/editor_texts.h"
#include "editor/swatches.h"
#include "files/store_file.h"
#include "icon/app_icon.h"
#include "widgets/dpi_scale.h"

namespace editor {

namespace {

using widgets::Bounds;
using widgets::ButtonRole;
using widgets::Rgb;

constexpr Rgb PanelGrey{232, 232, 232};

widgets::FormOptions WindowOptions() {
    widgets::FormOptions options;
    options.name = "Form2";
    options.caption = EditorCaption;
    options.left = files::DefaultWindowPositions.EditorLeft;
    options.top = files::DefaultWindowPositions.EditorTop;
    // Panel1 is docked at the bottom with bounds 0, 230, 366, 29. Its lower edge, 230 + 29 = 259,
    // and its width match this client size, so change them together.
    options.clientWidth = 366;
    options.clientHeight = 259;
    // The options hold addresses, not copies, so both icon objects must live as long as the form
    // reads them.
    options.icon = &AppIcon();
    options.iconSizes = &AppIconImages();
    options.fontName = core::JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

widgets::PanelOptions RaisedPanel(std::string name, Bounds bounds, widgets::Dock dock) {
    return {
        .name = std::move(name), .bounds = bounds, .dock = dock, .background = PanelGrey, .raisedEdge = true};
}

// These are only texts to pick from: the width is read back from the box's text, not from the
// chosen position, so a repeated entry gives the same width wherever it is picked.
const std::vector<core::Text>& WidthSuggestions() {
    // The empty text and the repeated "50", "70" and "100" are meant.
    static const std::vector<core::Text> suggestions = {"0",   "13",  "18",  "25", "35", "50", "70",
                                                        "100", "140", "200", "",   "10", "20", "30",
                                                        "40",  "50",  "60",  "70", "80", "90", "100"};
    return suggestions;
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order written here:
// image lists, window, then the control references. Controls placed on a panel take its address,
// so the panel has to be declared before them.
TForm2::TForm2(widgets::Application& application, state::SharedVariables& shared)
    : shared_(shared),
      imageList1_(application.CreateScaledImageList(
          ColorSwatchWidth, ColorSwatchHeight,
          [](int dpi) { return dpi <= widgets::LayoutDpi ? ColorSwatches() : MakeColorSwatches(dpi); })),
      imageList2_(application.CreateScaledImageList(LineTypeSwatchWidth, LineTypeSwatchHeight,
                                                    [](int dpi) {
                                                        // At the layout's density or below, the pictures
                                                        // built once are copied; a denser screen gets a set
                                                        // drawn for it.
                                                        return dpi <= widgets::LayoutDpi
                                                                   ? LineTypeSwatches()
                                                                   : MakeLineTypeSwatches(dpi);
                                                    })),
      window_(application.CreateForm(WindowOptions())),
      Label1(window_->AddLabel({.name = "Label1", .bounds = {0, 0, 65, 13}, .caption = DataListCaption})),
      Label2(window_->AddLabel({.name = "Label2", .bounds = {144, 0, 65, 13}, .caption = DataItemCaption})),
      ListBox1(window_->AddListBox({.name = "ListBox1", .bounds = {0, 16, 137, 185}, .itemHeight = 13})),
      Button3(window_->AddButton({.name = "Button3", .bounds = {0, 200, 41, 25}, .caption = MoveUpCaption})),
      Button4(
          window_->AddButton({.name = "Button4", .bounds = {40, 200, 41, 25}, .caption = MoveDownCaption})),
      Button5(window_->AddButton({.name = "Button5", .bounds = {80, 200, 57, 25}, .caption = DeleteCaption})),
      Panel2(window_->AddPanel(RaisedPanel("Panel2", {144, 16, 217, 209}, widgets::Dock::None))),
      Label5(window_->AddLabel({.name = "Label5", .bounds = {8, 12, 39, 13}, .caption = NameLabelCaption},
                               &Panel2)),
      Edit1(window_->AddEdit({.name = "Edit1", .bounds = {48, 8, 161, 21}}, &Panel2)),
      ComboBoxEx1(window_->AddComboBoxEx(
          {.name = "ComboBoxEx1", .bounds = {8, 32, 201, 22}, .itemHeight = 16, .visibleItems = 8}, &Panel2)),
      ComboBoxEx2(window_->AddComboBoxEx(
          {.name = "ComboBoxEx2", .bounds = {8, 56, 201, 22}, .itemHeight = 16, .visibleItems = 8}, &Panel2)),
      Label3(window_->AddLabel({.name = "Label3", .bounds = {8, 84, 122, 13}, .caption = WidthLabelCaption},
                               &Panel2)),
      ComboBox1(window_->AddComboBox({.name = "ComboBox1",
                                      .bounds = {136, 88, 73, 21},
                                      .itemHeight = 13,
                                      .visibleItems = 8,
                                      .editable = true,
                                      .imeOff = true},
                                     &Panel2)),
      Label4(window_->AddLabel({.name = "Label4", .bounds = {56, 100, 66, 13}, .caption = BasicWidthEntry},
                               &Panel2)),
      Button8(window_->AddButton(
          {.name = "Button8", .bounds = {8, 148, 201, 25}, .caption = ImportButtonCaption}, &Panel2)),
      Button6(window_->AddButton({.name = "Button6", .bounds = {8, 184, 97, 25}, .caption = AddButtonCaption},
                                 &Panel2)),
      Button7(window_->AddButton(
          {.name = "Button7", .bounds = {112, 184, 97, 25}, .caption = ChangeButtonCaption}, &Panel2)),
      Panel1(window_->AddPanel(RaisedPanel("Panel1", {0, 230, 366, 29}, widgets::Dock::Bottom))),
      Button1(window_->AddButton({.name = "Button1",
                                  .bounds = {8, 2, 89, 25},
                                  .caption = OkButtonCaption,
                                  .role = ButtonRole::Default},
                                 &Panel1)),
      Button2(window_->AddButton({.name = "Button2",
                                  .bounds = {112, 2, 121, 25},
                                  .caption = CancelButtonCaption,
                                  .role = ButtonRole::Cancel},
                                 &Panel1)) {
    ComboBoxEx1.SetImages(*imageList1_);
    // For the fixed colours the list position is also the picture number. Preset lines store this
    // position, so inserting or reordering entries would change the colour that existing lines
    // select.
    for (int position = 0; position < core::FixedColorCount; ++position) {
        ComboBoxEx1.AddItem(core::ColorCaption(position), position);
    }
    ComboBoxEx2.SetImages(*imageList2_);
    for (int position = 0; position < core::FixedLineTypeCount; ++position) {
        ComboBoxEx2.AddItem(core::LineTypeCaption(position), position);
    }
    // The user entries are the same every time: added with the editor, so
    // that the windows take them in idle steps before the first show instead
    // of the first show paying for them.
    for (int position = core::FixedColorCount; position < core::ColorListSize; ++position) {
        // Positions run on from the fixed colours, so a stored number still finds its entry,
        // though these entries share one picture.
        ComboBoxEx1.AddItem(core::ColorCaption(position), ColorUserEntryImage);
    }
    for (int position = core::FixedLineTypeCount; position < core::LineTypeListSize; ++position) {
        ComboBoxEx2.AddItem(core::LineTypeCaption(position), LineTypeUserEntryImage);
    }
    ComboBox1.AddItems(WidthSuggestions());
    // "▲", "▼" and "削除" act on the list box named after their number.
    for (const widgets::Control* button : {&Button3, &Button4, &Button5}) SetListNumber(*button, 1);

    // The handlers hold this object's address, so it must stay in place while the window can call
    // them; the deleted copy operations rule out copying and moving it.
    window_->onShow = [this] { FormShow(); };
    ListBox1.onClick = [this] { ListBox1Click(); };
    // The three list buttons need the sender, because their list number is looked up by the
    // button's address.
    Button3.onClick = [this](widgets::Control& sender) { Button3Click(sender); };
    Button4.onClick = [this](widgets::Control& sender) { Button4Click(sender); };
    Button5.onClick = [this](widgets::Control& sender) { Button5Click(sender); };
    Button8.onClick = [this](widgets::Control&) { Button8Click(); };
    Button6.onClick = [this](widgets::Control&) { Button6Click(); };
    Button7.onClick = [this](widgets::Control&) { Button7Click(); };
    Button1.onClick = [this](widgets::Control&) { Button1Click(); };
    Button2.onClick = [this](widgets::Control&) { Button2Click(); };
}

// Starts afresh on each show: the fields return to their defaults and the list is refilled from
// the shared presets, so edits from a cancelled session are gone.
void TForm2::FormShow() {
    // Cleared first, so that an earlier OK does not count for a show that ends without one.
    Accepted = false;
    // The user entries came with the editor: the first show of a run only
    // marks them taken.
    shared_.NeedUserEntries = false;
    Edit1.SetText(core::Text{});
    ComboBoxEx1.SetItemIndex(0);
    ComboBoxEx2.SetItemIndex(0);
    ComboBox1.SetText("0");

    ListBox1.Clear();
    // Only this many lines from the front are copied, and the count must not exceed the stored
    // lines. With 10 stored and 7 usable, the list box gets 7, and OK then stores just those 7.
    const std::size_t count = shared_.UsablePresetLines();
    const std::vector<core::Text>& lines = shared_.Presets.Lines();
    ListBox1.AddItems(
        std::vector<core::Text>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count)));
    // With no line selected, the change, move and delete buttons do nothing until the user picks
    // one.
    ListBox1.SetItemIndex(-1);
}

void TForm2::Button1Click() {
    const int count = ListBox1.ItemCount();
    std::vector<core::Text> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lines.push_back(ListBox1.Item(i));
    shared_.Presets = core::PresetList(std::move(lines));
    // Taken from the same count as the lines above, so the number and the list agree.
    shared_.PresetCount = count;
    // Set before closing, so that code waiting for the window finds the presets and the flag
    // ready.
    Accepted = true;
    window_->Close();
}

// The edited lines stay in the list box until the next FormShow clears them.
void TForm2::Button2Click() {
    Accepted = false;
    window_->Close();
}

void TForm2::Button8Click() {
    // The fields show what the read gave, the defaults where it gave nothing.
    static_cast<void>(LoadAttr(shared_.AttrPath));
    // Runs whatever the read returned. The name field and the list box are not touched.
    CodesToFields();
}

files::AttrReadResult TForm2::LoadAttr(const platform::NativePath& path) {
    return files::LoadAttr(path, EditorAttr, FileReadLimit);
}

void TForm2::CodesToFields() {
    // The file's codes are not list positions; this turns them into positions, with a negative one
    // meaning that the list has no such entry.
    const core::AttrFields fields =
        core::CodesToFieldValues(EditorAttr.Color, EditorAttr.LineType, EditorAttr.Width);
    ComboBox1.SetText(fields.WidthText);
    // A code without a list entry leaves that list as the user set it.
    if (fields.ColorPosition >= 0) ComboBoxEx1.SetItemIndex(fields.ColorPosition);
    // With a colour position of -1 and a line-type position of 2, the colour list keeps its choice
    // and this list moves to its third entry.
    if (fields.LineTypePosition >= 0) ComboBoxEx2.SetItemIndex(fields.LineTypePosition);
}

}  // namespace editor
