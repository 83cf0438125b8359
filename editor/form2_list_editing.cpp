// Loading a line into the fields, adding, updating, moving and deleting.
#include <cstdint>
#include <optional>
#include <string>

#include "core/attribute_lists.h"
#include "core/my_func.h"
#include "core/preset.h"
#include "editor/form2.h"
#include "files/shared_state.h"

namespace {

// The line the fields stand for, or nullopt after moving the focus to the
// first field at fault.
std::optional<Text> LineFromFields(widgets::Edit& nameBox, const widgets::ComboBoxEx& colorBox,
                                   const widgets::ComboBoxEx& lineTypeBox, widgets::ComboBox& widthBox) {
    // A name that code page 932 cannot hold could never be stored as typed.
    const std::optional<Text> typed = nameBox.GetText();
    if (!typed) {
        nameBox.SetFocus();
        return std::nullopt;
    }
    const Text name = RemoveBlanks(*typed);
    if (name.empty() || typed->find(',') != Text::npos) {
        nameBox.SetFocus();
        return std::nullopt;
    }
    // An unencodable width text is no integer either, so it counts as 0.
    const std::int32_t width = StrToIntZero(widthBox.GetText().value_or(Text{}));
    if (width < MinWidth || width > MaxWidth) {
        widthBox.SetFocus();
        return std::nullopt;
    }
    return name + "," + std::to_string(colorBox.ItemIndex()) + "," + std::to_string(lineTypeBox.ItemIndex()) +
           "," + std::to_string(width);
}

widgets::ListBox* ListOfButton(widgets::Form& window, const widgets::Control& button) {
    return dynamic_cast<widgets::ListBox*>(
        window.FindControl("ListBox" + std::to_string(button.ListNumber())));
}

void ExchangeLines(widgets::ListBox& list, int first, int second) {
    // Copies: a backend may move its storage while it replaces a line.
    const Text firstLine = list.Item(first);
    const Text secondLine = list.Item(second);
    list.SetItem(first, secondLine);
    list.SetItem(second, firstLine);
}

}  // namespace

void TForm2::ListBox1Click() {
    const int index = ListBox1.ItemIndex();
    if (ListBox1.ItemCount() == 0 || index < 0) return;
    // A line without some fields fills them from these.
    Preset fields{Text{}, "0", "0", "0"};
    SplitPreset(ListBox1.Item(index), fields);
    Edit1.SetText(fields.Name);
    ComboBoxEx1.SetItemIndex(StrToIntZero(fields.ColorPos));
    ComboBoxEx2.SetItemIndex(StrToIntZero(fields.LineTypePos));
    ComboBox1.SetText(fields.WidthText);
}

void TForm2::Button6Click() {
    if (ListBox1.ItemCount() >= MaxPresetLines) return;
    const std::optional<Text> line = LineFromFields(Edit1, ComboBoxEx1, ComboBoxEx2, ComboBox1);
    if (line) ListBox1.AddItem(*line);
}

void TForm2::Button7Click() {
    const int index = ListBox1.ItemIndex();
    if (ListBox1.ItemCount() == 0 || index < 0) return;
    const std::optional<Text> line = LineFromFields(Edit1, ComboBoxEx1, ComboBoxEx2, ComboBox1);
    if (!line) return;
    ListBox1.SetItem(index, *line);
    ListBox1.SetItemIndex(index);
}

void TForm2::Button3Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, sender);
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    if (list->ItemCount() < 2 || index <= 0) return;
    ExchangeLines(*list, index, index - 1);
    list->SetItemIndex(index - 1);
}

void TForm2::Button4Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, sender);
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    if (list->ItemCount() < 2 || index < 0 || index >= list->ItemCount() - 1) return;
    ExchangeLines(*list, index, index + 1);
    list->SetItemIndex(index + 1);
}

void TForm2::Button5Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, sender);
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    if (list->ItemCount() == 0 || index < 0) return;
    list->DeleteItem(index);
    list->SetItemIndex(-1);
}
