// Loading a line into the fields, adding, updating, moving and deleting.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/attribute_lists.h"
#include "core/my_func.h"
#include "core/preset.h"
#include "core/preset_list.h"
#include "core/preset_name.h"
#include "editor/form2.h"
#include "files/store_file.h"

namespace editor {

namespace {

// The editor's lines as the palette will read them.
core::PresetList PresetsOf(const widgets::ListBox& list) {
    std::vector<core::Text> lines;
    lines.reserve(static_cast<std::size_t>(list.ItemCount()));
    for (int i = 0; i < list.ItemCount(); ++i) lines.push_back(list.Item(i));
    return core::PresetList(std::move(lines));
}

// The line the fields stand for, as added after the list's lines or put in
// the place of line `replacing`; nullopt after moving the focus to the first
// field at fault.
std::optional<core::Text> LineFromFields(widgets::Edit& nameBox, const widgets::ComboBoxEx& colorBox,
                                         const widgets::ComboBoxEx& lineTypeBox, widgets::ComboBox& widthBox,
                                         const widgets::ListBox& list,
                                         std::optional<std::size_t> replacing = std::nullopt) {
    // A name that code page 932 cannot hold could never be stored as typed.
    const std::optional<core::Text> typed = nameBox.GetText();
    if (!typed) {
        nameBox.SetFocus();
        return std::nullopt;
    }
    const core::NameCheck name = core::CheckPresetName(*typed, PresetsOf(list), replacing);
    if (name.fault != core::NameFault::None) {
        nameBox.SetFocus();
        return std::nullopt;
    }
    // An unencodable width text is no integer either, so it counts as 0.
    const std::int32_t width = core::StrToIntZero(widthBox.GetText().value_or(core::Text{}));
    if (width < core::MinWidth || width > core::MaxWidth) {
        widthBox.SetFocus();
        return std::nullopt;
    }
    return name.stored + "," + std::to_string(colorBox.ItemIndex()) + "," +
           std::to_string(lineTypeBox.ItemIndex()) + "," + std::to_string(width);
}

widgets::ListBox* ListOfButton(widgets::Form& window, int listNumber) {
    return dynamic_cast<widgets::ListBox*>(window.FindControl("ListBox" + std::to_string(listNumber)));
}

void ExchangeLines(widgets::ListBox& list, int first, int second) {
    // Copies: a backend may move its storage while it replaces a line.
    const core::Text firstLine = list.Item(first);
    const core::Text secondLine = list.Item(second);
    list.SetItem(first, secondLine);
    list.SetItem(second, firstLine);
}

}  // namespace

void TForm2::ListBox1Click() {
    const int index = ListBox1.ItemIndex();
    if (ListBox1.ItemCount() == 0 || index < 0) return;
    const core::Preset fields = core::LineFields(ListBox1.Item(index));
    Edit1.SetText(fields.Name);
    ComboBoxEx1.SetItemIndex(core::StrToIntZero(fields.ColorPos));
    ComboBoxEx2.SetItemIndex(core::StrToIntZero(fields.LineTypePos));
    ComboBox1.SetText(fields.WidthText);
}

void TForm2::Button6Click() {
    if (ListBox1.ItemCount() >= files::MaxPresetLines) return;
    const std::optional<core::Text> line =
        LineFromFields(Edit1, ComboBoxEx1, ComboBoxEx2, ComboBox1, ListBox1);
    if (line) ListBox1.AddItem(*line);
}

void TForm2::Button7Click() {
    const int index = ListBox1.ItemIndex();
    if (ListBox1.ItemCount() == 0 || index < 0) return;
    const std::optional<core::Text> line =
        LineFromFields(Edit1, ComboBoxEx1, ComboBoxEx2, ComboBox1, ListBox1, static_cast<std::size_t>(index));
    if (!line) return;
    ListBox1.SetItem(index, *line);
    ListBox1.SetItemIndex(index);
}

void TForm2::Button3Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, ListNumber(sender));
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    if (list->ItemCount() < 2 || index <= 0) return;
    ExchangeLines(*list, index, index - 1);
    list->SetItemIndex(index - 1);
}

void TForm2::Button4Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, ListNumber(sender));
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    if (list->ItemCount() < 2 || index < 0 || index >= list->ItemCount() - 1) return;
    ExchangeLines(*list, index, index + 1);
    list->SetItemIndex(index + 1);
}

void TForm2::Button5Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, ListNumber(sender));
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    if (list->ItemCount() == 0 || index < 0) return;
    list->DeleteItem(index);
    list->SetItemIndex(-1);
}

int TForm2::ListNumber(const widgets::Control& button) const {
    const auto found = listNumbers_.find(&button);
    return found == listNumbers_.end() ? 0 : found->second;
}

void TForm2::SetListNumber(const widgets::Control& button, int number) {
    listNumbers_[&button] = number;
}

}  // namespace editor
