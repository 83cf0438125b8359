#include "palette/form1.h"

#include <utility>
#include <vector>

#include "core/my_func.h"
#include "core/preset.h"
#include "core/texts.h"
#include "editor/form2.h"
#include "files/shared_state.h"
#include "files/store_file.h"
#include "icon/app_icon.h"
#include "palette/palette_texts.h"

TForm1* Form1 = nullptr;

namespace {

constexpr std::uint32_t WatchIntervalMs = 1000;
constexpr std::uint32_t NoticeMs = 500;

// Runs its action however the scope is left, an exception included, so that
// no handler can leave the watcher stopped or the notice in the caption.
template <typename Action>
class OnScopeExit {
public:
    explicit OnScopeExit(Action action) : action_(std::move(action)) {}
    ~OnScopeExit() { action_(); }
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;

private:
    Action action_;
};

widgets::FormOptions PaletteOptions() {
    widgets::FormOptions options;
    options.name = "Form1";
    options.caption = ApplicationTitle;
    options.left = 192;
    options.top = 107;
    options.clientWidth = 149;
    options.clientHeight = 21;
    options.icon = &AppIcon();
    options.iconSizes = &AppIconImages();
    options.fontName = JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

widgets::ControlOptions ListOptions() {
    widgets::ControlOptions options;
    options.name = "ComboBox1";
    options.bounds = {0, 0, 129, 21};
    options.itemHeight = 13;
    return options;
}

widgets::ControlOptions SettingsButtonOptions() {
    widgets::ControlOptions options;
    options.name = "Button1";
    // Starts on the list's last column: the two overlap by one pixel.
    options.bounds = {128, 0, 21, 21};
    options.caption = SettingsButtonCaption;
    return options;
}

}  // namespace

TForm1::TForm1(widgets::Application& application, platform::NativePath appFolderOverride)
    : application_(application),
      window_(application.CreateForm(PaletteOptions())),
      ComboBox1(window_->AddComboBox(ListOptions())),
      Button1(window_->AddButton(SettingsButtonOptions())),
      Timer1(window_->AddTimer()),
      appFolderOverride_(std::move(appFolderOverride)) {
    window_->onShow = [this] { FormShow(); };
    window_->onClose = [this] { FormClose(); };
    ComboBox1.onSelect = [this] { ComboBox1Select(); };
    Button1.onClick = [this](widgets::Control&) { Button1Click(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
}

void TForm1::FormShow() {
    AppDir = appFolderOverride_.empty() ? platform::ExecutableFolder() : appFolderOverride_;
    ClearPresets();
    NeedUserEntries = true;
    AttrPath = platform::JoinPath(AppDir, AttrFileName);
    // Taken before the read, so a write between the two is seen at the next tick.
    AttrAge = platform::LastWriteOf(AttrPath);
    if (LoadAttr(AttrPath) == AttrReadResult::Failed) {
        AttrAge = {};  // the values are unknown: the first tick reads again
    }
    LoadStore(platform::JoinPath(AppDir, StoreFileName));
    RefreshPresetList();
    Timer1.SetInterval(WatchIntervalMs);
    Timer1.SetEnabled(true);
}

void TForm1::FormClose() {
    Timer1.SetEnabled(false);
    LastIndex = ComboBox1.ItemIndex();
    if (!keepStoreAsIs_) {
        SaveStore(platform::JoinPath(AppDir, StoreFileName));
    }
    ClearPresets();
}

void TForm1::RefreshPresetList() {
    const std::size_t lines = UsablePresetLines();
    std::vector<Text> entries;
    entries.reserve(lines + 1);
    entries.emplace_back(NoPresetEntry);
    int chosen = 0;
    // One buffer for every line: a line that lacks a field takes the one the
    // line before it left.
    Preset buffer;
    for (std::size_t i = 0; i < lines; ++i) {
        SplitPreset(Presets[i], buffer);
        entries.push_back(buffer.Name);
        const AttrCodes codes = PresetToCodes(buffer.ColorPos, buffer.LineTypePos, buffer.WidthText);
        if (codes == AttrCodes{CurAttr.Color, CurAttr.LineType, CurAttr.Width}) {
            chosen = static_cast<int>(i) + 1;  // no break: the last match wins
        }
    }
    ComboBox1.ReplaceItems(entries);
    ComboBox1.SetItemIndex(chosen);
}

void TForm1::ComboBox1Select() {
    const int picked = ComboBox1.ItemIndex();
    if (picked <= 0) {
        return;  // "(no preset)": the watcher keeps its period
    }
    Timer1.SetEnabled(false);
    const OnScopeExit restart([this] { RestartTimer1(); });
    const Text chosen = ComboBox1.Item(picked);
    Preset buffer;
    bool found = false;
    const std::size_t lines = UsablePresetLines();
    for (std::size_t k = 0; k < lines && !found; ++k) {
        SplitPreset(Presets[k], buffer);
        found = buffer.Name == chosen;
    }
    if (!found) {
        ComboBox1.SetItemIndex(0);
    } else {
        // Reread so that the host's two other values are carried through as
        // they are now. If the file is there but cannot be read, writing would
        // replace those values with defaults: leave the file alone then, and
        // the values as the file last gave them, since none were written.
        AttrValues reread;
        if (::LoadAttr(AttrPath, reread) != AttrReadResult::Failed) {
            CurAttr = reread;
            const AttrCodes codes = PresetToCodes(buffer.ColorPos, buffer.LineTypePos, buffer.WidthText);
            CurAttr.Color = codes.Color;
            CurAttr.LineType = codes.LineType;
            CurAttr.Width = codes.Width;
            SaveAttr(AttrPath);
        }
    }
}

void TForm1::Timer1Timer() {
    Timer1.SetEnabled(false);
    const OnScopeExit restart([this] { RestartTimer1(); });
    // The precise time, not the two-second stamp: a second write soon after
    // ours or the host's is a change too, and a new time-zone offset is none.
    if (platform::LastWriteOf(AttrPath) == AttrAge) {
        return;
    }
    const Text kept = window_->Caption();
    window_->SetCaption(ReadingNotice);
    const OnScopeExit restoreCaption([this, &kept] { window_->SetCaption(kept); });
    // A failed read keeps the old time, so the next tick reads again.
    if (LoadAttr(AttrPath) != AttrReadResult::Failed) {
        AttrAge = platform::LastWriteOf(AttrPath);
    }
    RefreshPresetList();
    // The user's picks, the settings button and a close all run in here.
    WaitWithMessages(application_, NoticeMs);
}

void TForm1::Button1Click() {
    Timer1.SetEnabled(false);
    const OnScopeExit restart([this] { RestartTimer1(); });
    if (Form2 != nullptr) {
        Form2->Window().ShowModal();
        if (Form2->Accepted) {
            RefreshPresetList();
        }
    }
}

void TForm1::RestartTimer1() {
    if (!window_->Visible() || application_.Terminated()) {
        return;
    }
    // A pick during the tick's wait has already started the timer; the tick
    // then leaves that period running instead of starting another (setting
    // the interval of a running timer would restart its period).
    if (!Timer1.Enabled()) {
        Timer1.SetInterval(WatchIntervalMs);
        Timer1.SetEnabled(true);
    }
}

AttrReadResult TForm1::LoadAttr(const platform::NativePath& path) {
    return ::LoadAttr(path, CurAttr);
}

bool TForm1::SaveAttr(const platform::NativePath& path) {
    return ::SaveAttr(path, CurAttr, AttrAge);
}

void TForm1::LoadStore(const platform::NativePath& path) {
    StoreContent content = ReadStoreFile(path);
    keepStoreAsIs_ =
        content.result == StoreReadResult::OpenFailed || content.result == StoreReadResult::ReadFailed;
    if (content.presetCount) {
        PresetCount = *content.presetCount;
        Presets = std::move(content.presets);
    }
    keptPresetLines_ = std::move(content.keptLines);
    const int read = content.positionsRead;
    if (read >= 1) {
        window_->SetLeft(content.positions.PaletteLeft);
    }
    if (read >= 2) {
        window_->SetTop(content.positions.PaletteTop);
    }
    if (Form2 != nullptr) {
        if (read >= 3) {
            Form2->Window().SetLeft(content.positions.EditorLeft);
        }
        if (read >= 4) {
            Form2->Window().SetTop(content.positions.EditorTop);
        }
    }
    LastIndex = content.lastIndex;
}

void TForm1::SaveStore(const platform::NativePath& path) {
    StoreWindowPositions positions;
    positions.PaletteLeft = window_->Left();
    positions.PaletteTop = window_->Top();
    if (Form2 != nullptr) {
        // The editor's position is kept also while it is hidden.
        positions.EditorLeft = Form2->Window().Left();
        positions.EditorTop = Form2->Window().Top();
    }
    WriteStoreFile(path, positions, LastIndex, PresetCount, Presets, keptPresetLines_);
}
