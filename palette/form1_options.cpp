// The palette's options: kept above other windows, the preset keys, and the
// host's values in the drop-down's tooltip.
#include "editor/form2.h"
#include "files/settings_file.h"
#include "palette/form1.h"
#include "palette/host_values_text.h"

namespace palette {

// Beside the exe, as the store: read at the show, written at each change.
platform::NativePath TForm1::SettingsPath() const {
    return platform::JoinPath(shared_.AppDir, files::SettingsFileName);
}

void TForm1::ReadOptions() {
    const files::PaletteSettings settings = files::ReadPaletteSettings(SettingsPath());
    TopMostItem.SetChecked(settings.TopMost);
    KeysItem.SetChecked(settings.Keys);
    ApplyTopMost(settings.TopMost);
    ApplyKeys(settings.Keys);
}

// A settings file that cannot be written keeps its lines; the option holds
// for this run all the same.
void TForm1::TopMostItemClick() {
    ApplyTopMost(TopMostItem.Checked());
    static_cast<void>(files::WritePaletteSwitch(SettingsPath(), files::TopMostKey, TopMostItem.Checked()));
}

void TForm1::KeysItemClick() {
    ApplyKeys(KeysItem.Checked());
    static_cast<void>(files::WritePaletteSwitch(SettingsPath(), files::KeysKey, KeysItem.Checked()));
}

void TForm1::PresetKeyPress(int number) {
    if (number >= ComboBox1.ItemCount()) {
        return;  // no such entry
    }
    ComboBox1.SetItemIndex(number);
    ComboBox1Select();
}

// The editor, shown from the palette, stays above it in either state.
void TForm1::ApplyTopMost(bool on) {
    window_->SetTopMost(on);
    editor_.Window().SetTopMost(on);
}

// A combination another program holds stays with it.
void TForm1::ApplyKeys(bool on) {
    for (widgets::GlobalKey* key : PresetKeys) {
        key->SetWanted(on);
    }
}

void TForm1::ShowHostValues(const files::AttrValues& values) {
    window_->SetToolTip(ComboBox1, HostValuesText(values));
}

}  // namespace palette
