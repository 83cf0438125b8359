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
#include "editor/editor_texts.h"
#include "editor/form2.h"
#include "files/store_file.h"

namespace editor {

namespace {

// The editor's lines as the palette will read them.
core::PresetList PresetsOf(const widgets::ListBox& list) {
    // Rebuilt for each check, so a new name is compared with the lines as edited so far, not with
    // the presets last accepted.
    std::vector<core::Text> lines;
    lines.reserve(static_cast<std::size_t>(list.ItemCount()));
    for (int i = 0; i < list.ItemCount(); ++i) lines.push_back(list.Item(i));
    return core::PresetList(std::move(lines));
}

const char* NameRefusal(core::NameFault fault) {
    switch (fault) {
        case core::NameFault::Empty:
            return EmptyNameRefusal;
        case core::NameFault::Comma:
            return CommaRefusal;
        case core::NameFault::ControlCharacter:
            return ControlCharacterRefusal;
        case core::NameFault::LoneHighByte:
            return UnheldCharacterRefusal;
        case core::NameFault::LeadingQuote:
            return LeadingQuoteRefusal;
        case core::NameFault::Taken:
            return TakenNameRefusal;
        case core::NameFault::None:
            break;
    }
    // Reached for None. LineFromFields asks for a text only after finding a fault, so it does not
    // pass this null on to Refuse.
    return nullptr;
}

// Number 1 gives "ListBox1". The cast gives null for a null pointer or a control of another type,
// so callers test the result before using it.
widgets::ListBox* ListOfButton(widgets::Form& window, int listNumber) {
    return dynamic_cast<widgets::ListBox*>(window.FindControl("ListBox" + std::to_string(listNumber)));
}

// Both positions must be valid: the move handlers check the ends of the list first, and select the
// moved line afterwards.
void ExchangeLines(widgets::ListBox& list, int first, int second) {
    // Copies: a backend may move its storage while it replaces a line.
    const core::Text firstLine = list.Item(first);
    const core::Text secondLine = list.Item(second);
    list.SetItem(first, secondLine);
    list.SetItem(second, firstLine);
}

}  // namespace

// Tests the name first and the width last, stopping at the first failure, so one refusal is shown
// at a time. The list itself is not changed here; the callers do that with the result.
std::optional<core::Text> TForm2::LineFromFields(std::optional<std::size_t> replacing) {
    // Removes the balloon of an earlier refusal, which would otherwise remain after the fields
    // pass.
    window_->HideBalloon();
    // A name that code page 932 cannot hold could never be stored as typed.
    const std::optional<core::Text> typed = Edit1.GetText();
    if (!typed) return Refuse(Edit1, UnheldCharacterRefusal);
    const core::NameCheck name = core::CheckPresetName(*typed, PresetsOf(ListBox1), replacing);
    if (name.fault != core::NameFault::None) return Refuse(Edit1, NameRefusal(name.fault));
    // An unencodable width text is no integer either, so it counts as 0.
    const std::int32_t width = core::StrToIntZero(ComboBox1.GetText().value_or(core::Text{}));
    // Both limits are themselves allowed. Text that is no number is tested as 0, just like a typed
    // 0.
    if (width < core::MinWidth || width > core::MaxWidth) return Refuse(ComboBox1, WidthRefusal);
    // Name "A", third colour, first line type and width 13 give "A,2,0,13", as positions count
    // from 0. The comma separates the fields, which is why a name containing one is refused.
    return name.stored + "," + std::to_string(ComboBoxEx1.ItemIndex()) + "," +
           std::to_string(ComboBoxEx2.ItemIndex()) + "," + std::to_string(width);
}

// Returns nullopt so that a failed test can report the fault and leave LineFromFields in one
// statement.
std::nullopt_t TForm2::Refuse(widgets::Control& field, const char* why) {
    field.SetFocus();
    window_->ShowBalloon(field, RefusalTitle, why);
    return std::nullopt;
}

// The reverse of LineFromFields: "A,2,0,13" selects the third colour and the first line type. The
// width goes in as text and is not tested until the line is added or changed.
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
    // A full list ends the click before the fields are tested, so no balloon appears.
    if (ListBox1.ItemCount() >= files::MaxPresetLines) return;
    const std::optional<core::Text> line = LineFromFields(std::nullopt);
    if (line) ListBox1.AddItem(*line);
}

void TForm2::Button7Click() {
    const int index = ListBox1.ItemIndex();
    if (ListBox1.ItemCount() == 0 || index < 0) return;
    // The index goes along so that the name check knows which line is about to be replaced.
    const std::optional<core::Text> line = LineFromFields(static_cast<std::size_t>(index));
    if (!line) return;
    ListBox1.SetItem(index, *line);
    ListBox1.SetItemIndex(index);
}

void TForm2::Button3Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, ListNumber(sender));
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    // An index of 0 is already at the top, and a negative one means no selection.
    if (list->ItemCount() < 2 || index <= 0) return;
    ExchangeLines(*list, index, index - 1);
    list->SetItemIndex(index - 1);
}

void TForm2::Button4Click(widgets::Control& sender) {
    widgets::ListBox* list = ListOfButton(*window_, ListNumber(sender));
    if (list == nullptr) return;
    const int index = list->ItemIndex();
    // With 4 lines, index 3 is the last and stops here; index 2 changes places with 3.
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
    // Dropping the selection means a second press deletes nothing until another line is picked.
    // The fields keep their contents.
    list->SetItemIndex(-1);
}

int TForm2::ListNumber(const widgets::Control& button) const {
    // Uses find because operator[] would insert an entry for an unknown button and cannot be
    // called on a const map.
    const auto found = listNumbers_.find(&button);
    return found == listNumbers_.end() ? 0 : found->second;
}

void TForm2::SetListNumber(const widgets::Control& button, int number) {
    listNumbers_[&button] = number;
}

}  // namespace editor
