// Loading a line into the fields, adding, updating, moving and deleting.
#include <cstdint>
#include <optional>
#include <string>

#include "core/attribute_lists.h"
#include "core/my_func.h"
#include "core/preset.h"
#include "editor/form2.h"
#include "files/store_file.h"
#include "state/shared_variables.h"

namespace editor {

namespace {

// Any byte below the blank, or DEL, wherever it stands: a line break would
// split the stored line. A lone high byte (U+0080 among them) is refused as
// vortale-presets refuses it.
bool HoldsControlCharacter(const core::Text& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return core::HoldsLoneHighByte(text);
}

// The line the fields stand for, or nullopt after moving the focus to the
// first field at fault.
std::optional<core::Text> LineFromFields(widgets::Edit& nameBox, const widgets::ComboBoxEx& colorBox,
                                         const widgets::ComboBoxEx& lineTypeBox,
                                         widgets::ComboBox& widthBox) {
    // A name that code page 932 cannot hold could never be stored as typed.
    const std::optional<core::Text> typed = nameBox.GetText();
    if (!typed) {
        nameBox.SetFocus();
        return std::nullopt;
    }
    const core::Text name = core::RemoveBlanks(*typed);
    if (name.empty() || typed->find(',') != core::Text::npos || HoldsControlCharacter(*typed)) {
        nameBox.SetFocus();
        return std::nullopt;
    }
    // An unencodable width text is no integer either, so it counts as 0.
    const std::int32_t width = core::StrToIntZero(widthBox.GetText().value_or(core::Text{}));
    if (width < core::MinWidth || width > core::MaxWidth) {
        widthBox.SetFocus();
        return std::nullopt;
    }
    return name + "," + std::to_string(colorBox.ItemIndex()) + "," + std::to_string(lineTypeBox.ItemIndex()) +
           "," + std::to_string(width);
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
    // A line without some fields fills them from these.
    core::Preset fields{core::Text{}, "0", "0", "0"};
    core::SplitPreset(ListBox1.Item(index), fields);
    Edit1.SetText(fields.Name);
    ComboBoxEx1.SetItemIndex(core::StrToIntZero(fields.ColorPos));
    ComboBoxEx2.SetItemIndex(core::StrToIntZero(fields.LineTypePos));
    ComboBox1.SetText(fields.WidthText);
}

void TForm2::Button6Click() {
    if (ListBox1.ItemCount() >= files::MaxPresetLines) return;
    const std::optional<core::Text> line = LineFromFields(Edit1, ComboBoxEx1, ComboBoxEx2, ComboBox1);
    if (line) ListBox1.AddItem(*line);
}

void TForm2::Button7Click() {
    const int index = ListBox1.ItemIndex();
    if (ListBox1.ItemCount() == 0 || index < 0) return;
    const std::optional<core::Text> line = LineFromFields(Edit1, ComboBoxEx1, ComboBoxEx2, ComboBox1);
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
