#include "palette/form1.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/font_name.h"
#include "core/my_func.h"
#include "core/preset.h"
#include "editor/form2.h"
#include "files/store_file.h"
#include "icon/app_icon.h"
#include "palette/palette_texts.h"
#include "platform/unique_handle.h"

namespace palette {

namespace {

constexpr std::uint32_t WatchIntervalMs = 1000;
constexpr std::uint32_t NoticeMs = 500;
// A pick the host blocks: tried every 100 ms for a second.
constexpr std::uint32_t PickRetryMs = 100;
constexpr int PickTries = 10;

widgets::FormOptions PaletteOptions() {
    widgets::FormOptions options;
    options.name = "Form1";
    options.caption = ApplicationTitle;
    options.left = files::DefaultWindowPositions.PaletteLeft;
    options.top = files::DefaultWindowPositions.PaletteTop;
    options.clientWidth = 149;
    options.clientHeight = 21;
    options.icon = &AppIcon();
    options.iconSizes = &AppIconImages();
    options.fontName = core::JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

widgets::ComboBoxOptions ListOptions() {
    return {.name = "ComboBox1", .bounds = {0, 0, 129, 21}, .itemHeight = 13};
}

widgets::ButtonOptions SettingsButtonOptions() {
    // Starts on the list's last column: the two overlap by one pixel.
    return {.name = "Button1", .bounds = {128, 0, 21, 21}, .caption = SettingsButtonCaption};
}

}  // namespace

TForm1::TForm1(widgets::Application& application, state::SharedVariables& shared, editor::TForm2& editor,
               platform::NativePath appFolderOverride)
    : application_(application),
      shared_(shared),
      editor_(editor),
      window_(application.CreateForm(PaletteOptions())),
      ComboBox1(window_->AddComboBox(ListOptions())),
      Button1(window_->AddButton(SettingsButtonOptions())),
      Timer1(window_->AddTimer()),
      Timer2(window_->AddTimer()),
      Timer3(window_->AddTimer()),
      Folder1(window_->AddFolderWatch()),
      TopMostItem(window_->AddSystemMenuItem(TopMostItemCaption)),
      KeysItem(window_->AddSystemMenuItem(KeysItemCaption)),
      appFolderOverride_(std::move(appFolderOverride)) {
    for (int number = 1; number <= PresetKeyCount; ++number) {
        widgets::GlobalKey& key =
            window_->AddGlobalKey({.control = true, .alt = true, .key = static_cast<char>('0' + number)});
        key.onPress = [this, number] { PresetKeyPress(number); };
        PresetKeys[static_cast<std::size_t>(number - 1)] = &key;
    }
    window_->onShow = [this] { FormShow(); };
    window_->onClose = [this] { FormClose(); };
    window_->onEndSession = [this] { FormEndSession(); };
    ComboBox1.onSelect = [this] { ComboBox1Select(); };
    Button1.onClick = [this](widgets::Control&) { Button1Click(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    Timer2.onTimer = [this] { Timer2Timer(); };
    Timer3.onTimer = [this] { Timer3Timer(); };
    Folder1.onChange = [this] { Folder1Change(); };
    TopMostItem.onClick = [this] { TopMostItemClick(); };
    KeysItem.onClick = [this] { KeysItemClick(); };
}

void TForm1::FormShow() {
    shared_.AppDir = appFolderOverride_.empty() ? platform::ExecutableFolder() : appFolderOverride_;
    shared_.ClearPresets();
    shared_.NeedUserEntries = true;
    shared_.AttrPath = platform::JoinPath(shared_.AppDir, files::AttrFileName);
    // Taken before the read, so a write between the two is seen at the next tick.
    AttrAge = platform::LastWriteOf(shared_.AttrPath);
    if (files::NotRead(LoadAttr(shared_.AttrPath))) {
        // The values are unknown: the first tick reads again, and shows the
        // notice only once it has read them.
        AttrAge = {};
        rereadPending_ = true;
    }
    LoadStore(platform::JoinPath(shared_.AppDir, files::StoreFileName));
    ReadOptions();
    RefreshPresetList();
    Timer1.SetInterval(WatchIntervalMs);
    Timer1.SetEnabled(true);
    // A folder without notices leaves the watch off and the tick alone.
    Folder1.SetFolder(shared_.AppDir);
    Folder1.SetEnabled(true);
}

void TForm1::FormClose() {
    StopWatcher();
    Timer3.SetEnabled(false);
    if (Timer2.Enabled()) EndNotice();
    ApplyKeys(false);
    if (onClosing) onClosing();
    SaveStore(platform::JoinPath(shared_.AppDir, files::StoreFileName));
    shared_.ClearPresets();
    if (onStoreDone) onStoreDone();
}

// The system ends the process once this returns: the close's work is done
// here. An editor open meanwhile counts as cancelled, as its list is the
// shared one only after OK.
void TForm1::FormEndSession() {
    if (window_->Visible()) FormClose();
}

void TForm1::RefreshPresetList() {
    const std::size_t lines = shared_.UsablePresetLines();
    std::vector<core::Text> entries;
    entries.reserve(lines + 1);
    entries.emplace_back(NoPresetEntry);
    for (std::size_t i = 0; i < lines; ++i) entries.push_back(shared_.Presets.Entry(i).fields.Name);
    const auto match = shared_.Presets.MatchIndex({CurAttr.Color, CurAttr.LineType, CurAttr.Width});
    ComboBox1.ReplaceItems(entries);
    ComboBox1.SetItemIndex(match && *match < lines ? static_cast<int>(*match) + 1 : 0);
    ShowHostValues(CurAttr);
}

void TForm1::ComboBox1Select() {
    // A new pick replaces one still being tried.
    Timer3.SetEnabled(false);
    const int picked = ComboBox1.ItemIndex();
    if (picked <= 0) {
        return;  // "(no preset)": the watcher keeps its period
    }
    StopWatcher();
    // However the handler ends, an exception included, the watcher runs again.
    const platform::ScopeGuard restart([this] { RestartTimer1(); });
    const auto entry = static_cast<std::size_t>(picked - 1);
    if (entry >= shared_.UsablePresetLines()) {
        ComboBox1.SetItemIndex(0);
        return;
    }
    // A name shown twice applies its first preset.
    ApplyPreset(shared_.Presets.Codes(shared_.Presets.Entry(entry).firstOfName));
}

void TForm1::ApplyPreset(const core::AttrCodes& codes) {
    pendingPick_ = codes;
    pickSaw_ = platform::LastWriteOf(shared_.AttrPath);
    pickTries_ = 0;
    // A write the host blocks is tried again for a short time, while the file
    // is the one the pick saw.
    if (!TryPendingPick()) {
        Timer3.SetInterval(PickRetryMs);
        Timer3.SetEnabled(true);
    }
}

bool TForm1::TryPendingPick() {
    // Reread so that the host's two other values are carried through as they
    // are now. A file the host holds cannot be written either. A file that
    // opens but reads only in part is written whole, which repairs it.
    files::AttrValues reread;
    if (files::LoadAttr(shared_.AttrPath, reread, FileReadLimit) == files::AttrReadResult::OpenFailed)
        return false;
    files::AttrValues picked = reread;
    picked.Color = pendingPick_.Color;
    picked.LineType = pendingPick_.LineType;
    picked.Width = pendingPick_.Width;
    const bool written = SaveAttr(shared_.AttrPath, picked);
    if (written) {
        CurAttr = picked;
        rereadPending_ = false;
    }
    // The tip tells what the host reads: the picked values only once written.
    ShowHostValues(written ? picked : reread);
    return written;
}

void TForm1::Timer3Timer() {
    // The host wrote the file meanwhile: its values win, and the list
    // follows them at once.
    if (platform::LastWriteOf(shared_.AttrPath) != pickSaw_) {
        Timer3.SetEnabled(false);
        Timer1Timer();
        return;
    }
    if (TryPendingPick()) {
        Timer3.SetEnabled(false);
        return;
    }
    if (++pickTries_ < PickTries) return;
    // Still blocked: the list shows no preset the host did not get, but the
    // entry of the values the file holds.
    Timer3.SetEnabled(false);
    files::AttrValues held;
    if (!files::NotRead(files::LoadAttr(shared_.AttrPath, held, FileReadLimit))) CurAttr = held;
    RefreshPresetList();
}

// The folder's notice runs the tick's own check at once: a notice for
// another file, or for the palette's own write, finds the same stamp.
void TForm1::Folder1Change() {
    Timer1Timer();
}

void TForm1::Timer1Timer() {
    StopWatcher();
    const platform::ScopeGuard restart([this] { RestartTimer1(); });
    // The precise time, not the two-second stamp: a second write soon after
    // ours or the host's is a change too, and a new time-zone offset is none.
    if (platform::LastWriteOf(shared_.AttrPath) == AttrAge) {
        return;
    }
    // The notice shows once for a change: a retry after a failed read shows
    // it only when it reads. Until then CurAttr and the list stay as they
    // were, since the host's values are unknown, not the defaults.
    const bool retry = rereadPending_;
    files::AttrValues read;
    // A failed read keeps the old time, so the next tick reads again.
    if (files::NotRead(files::LoadAttr(shared_.AttrPath, read, FileReadLimit))) {
        rereadPending_ = true;
        if (retry) return;
    } else {
        rereadPending_ = false;
        CurAttr = read;
        AttrAge = platform::LastWriteOf(shared_.AttrPath);
        RefreshPresetList();
    }
    // The watcher waits for the notice's end; the user's picks, the settings
    // button and a close run meanwhile in the one message loop.
    window_->SetCaption(ReadingNotice);
    Timer2.SetInterval(NoticeMs);
    Timer2.SetEnabled(true);
}

void TForm1::Timer2Timer() {
    EndNotice();
    RestartTimer1();
}

void TForm1::EndNotice() {
    Timer2.SetEnabled(false);
    window_->SetCaption(ApplicationTitle);
}

void TForm1::Button1Click() {
    StopWatcher();
    const platform::ScopeGuard restart([this] { RestartTimer1(); });
    editor_.Window().ShowModal();
    if (editor_.Accepted) {
        listAccepted_ = true;
        RefreshPresetList();
        // What the user accepted is on disk at once: a crash, a kill or a
        // power cut before the close loses none of it.
        SaveStore(platform::JoinPath(shared_.AppDir, files::StoreFileName));
    }
}

void TForm1::StopWatcher() {
    Timer1.SetEnabled(false);
    Folder1.SetEnabled(false);
}

void TForm1::RestartTimer1() {
    // The notice's end starts the watcher, as the editor's close does; a
    // closed palette leaves it stopped.
    if (!window_->Visible() || !window_->Enabled() || Timer2.Enabled() || application_.Terminated()) {
        return;
    }
    Folder1.SetEnabled(true);
    Timer1.SetInterval(WatchIntervalMs);
    Timer1.SetEnabled(true);
}

files::AttrReadResult TForm1::LoadAttr(const platform::NativePath& path) {
    return files::LoadAttr(path, CurAttr, FileReadLimit);
}

bool TForm1::SaveAttr(const platform::NativePath& path, const files::AttrValues& values) {
    return files::SaveAttr(path, values, AttrAge);
}

void TForm1::LoadStore(const platform::NativePath& path) {
    files::TakeOverLeftTemporaries(path);
    files::StoreContent content = files::ReadStoreFile(path, FileReadLimit);
    storeKeeping_ = content.keeping;
    if (content.presetCount) {
        shared_.PresetCount = *content.presetCount;
        // Only the lines the count covers: the rest is never shown nor written.
        const auto count = static_cast<std::size_t>(std::max(shared_.PresetCount, 0));
        if (content.presets.size() > count) content.presets.resize(count);
        shared_.Presets = core::PresetList(std::move(content.presets));
    }
    keptPresetLines_ = std::move(content.keptLines);
    const int read = content.positionsRead;
    if (read >= 1) {
        window_->SetLeft(content.positions.PaletteLeft);
    }
    if (read >= 2) {
        window_->SetTop(content.positions.PaletteTop);
    }
    if (read >= 3) {
        editor_.Window().SetLeft(content.positions.EditorLeft);
    }
    if (read >= 4) {
        editor_.Window().SetTop(content.positions.EditorTop);
    }
    LastIndex = content.lastIndex;
}

void TForm1::SaveStore(const platform::NativePath& path) {
    LastIndex = ComboBox1.ItemIndex();
    files::StoreWindowPositions positions;
    positions.PaletteLeft = window_->Left();
    positions.PaletteTop = window_->Top();
    // The editor's position is kept also while it is hidden.
    positions.EditorLeft = editor_.Window().Left();
    positions.EditorTop = editor_.Window().Top();
    // A store that cannot be written stays as it was, and the tool shows no messages.
    static_cast<void>(files::SaveStore(path, storeKeeping_, listAccepted_, positions, LastIndex,
                                       shared_.PresetCount, shared_.Presets.Lines(), keptPresetLines_));
}

}  // namespace palette
