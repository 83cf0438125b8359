#pragma once
// The palette: the main window, its preset list and the exchange-file watcher.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/preset.h"
#include "files/exchange_file.h"
#include "files/store_file.h"
#include "state/shared_variables.h"
#include "widgets/widgets.h"

namespace editor {
class TForm2;
}

namespace palette {

class TForm1 {
public:
    // `appFolderOverride`, when not empty, stands for the executable's folder
    // (ending with its separator), so that tests can run in a folder of their own.
    TForm1(widgets::Application& application, state::SharedVariables& shared, editor::TForm2& editor,
           platform::NativePath appFolderOverride = {});
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    widgets::Form& Window() { return *window_; }

private:
    widgets::Application& application_;
    state::SharedVariables& shared_;
    editor::TForm2& editor_;
    std::unique_ptr<widgets::Form> window_;

public:
    widgets::ComboBox& ComboBox1;
    widgets::Button& Button1;
    widgets::Timer& Timer1;
    // The reading notice's half second, once for each change seen.
    widgets::Timer& Timer2;
    // A pick the host blocked, tried again.
    widgets::Timer& Timer3;
    // The exe's folder, so that a host's write is read at once; Timer1 stays
    // for folders that give no notices.
    widgets::FolderWatch& Folder1;
    // Options of the system menu, remembered in the settings file.
    widgets::MenuItem& TopMostItem;
    widgets::MenuItem& KeysItem;
    // Ctrl+Alt+1 .. Ctrl+Alt+9, held while KeysItem is checked.
    static constexpr int PresetKeyCount = 9;
    std::array<widgets::GlobalKey*, PresetKeyCount> PresetKeys{};
    // The exchange file as last seen: presence and full-resolution write time.
    platform::WriteTime AttrAge;
    files::AttrValues CurAttr;
    std::int32_t LastIndex = 0;
    // What one read of the exchange file or the store may hold; no bound
    // but the memory unless set.
    files::ReadLimit FileReadLimit;
    // Called at the start of the close, and once the store is written (or
    // left): the single-start rule lets a new start in from then on.
    std::function<void()> onClosing;
    std::function<void()> onStoreDone;

    void FormShow();
    void FormClose();
    void FormEndSession();
    void RefreshPresetList();
    void ComboBox1Select();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Folder1Change();
    void Button1Click();
    void TopMostItemClick();
    void KeysItemClick();
    // Ctrl+Alt+`number`: entry `number` of the list, picked.
    void PresetKeyPress(int number);

    [[nodiscard]] files::AttrReadResult LoadAttr(const platform::NativePath& path);
    [[nodiscard]] bool SaveAttr(const platform::NativePath& path, const files::AttrValues& values);
    void LoadStore(const platform::NativePath& path);
    // Writes those codes into the exchange file, with the host's other values as
    // they are; a write the host blocks is tried again for a second.
    void ApplyPreset(const core::AttrCodes& codes);
    // By the close's rules, with the places and the entry shown now: at the
    // close and at the editor's OK.
    void SaveStore(const platform::NativePath& path);

private:
    // Every handler that works stops the watcher, Timer1 and Folder1, and
    // starts it afresh, but not while the notice shows or the editor is open
    // over the palette, and never once the palette has closed: a check after
    // the close would touch the files.
    void StopWatcher();
    void RestartTimer1();
    // Writes the pending pick once; true when written.
    bool TryPendingPick();
    void EndNotice();
    // Options: form1_options.cpp.
    platform::NativePath SettingsPath() const;
    void ReadOptions();
    void ApplyTopMost(bool on);
    void ApplyKeys(bool on);
    void ShowHostValues(const files::AttrValues& values);

    platform::NativePath appFolderOverride_;
    // How the saves may replace the store, from its read at show: a store
    // not read in full is replaced only by an accepted list, one that is no
    // store of this format is kept as a copy first.
    files::StoreKeeping storeKeeping_ = files::StoreKeeping::Replace;
    // The user closed the editor with OK during this run.
    bool listAccepted_ = false;
    // A change of the exchange file was seen and its read failed; the ticks
    // read again until it reads.
    bool rereadPending_ = false;
    // The pick being tried, and the exchange file's write time it saw.
    core::AttrCodes pendingPick_;
    platform::WriteTime pickSaw_;
    int pickTries_ = 0;
    // Preset lines of the store past what the lists show, written back at close.
    files::KeptPresetLines keptPresetLines_;
};

}  // namespace palette
