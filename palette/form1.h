#pragma once
// The palette: the main window, its preset list and the exchange-file watcher.
#include <cstdint>
#include <memory>

#include "files/exchange_file.h"
#include "files/store_file.h"
#include "widgets/widgets.h"

class TForm1 {
public:
    // `appFolderOverride`, when not empty, stands for the executable's folder
    // (ending with its separator), so that tests can run in a folder of their own.
    explicit TForm1(widgets::Application& application, platform::NativePath appFolderOverride = {});
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    widgets::Form& Window() { return *window_; }

private:
    widgets::Application& application_;
    std::unique_ptr<widgets::Form> window_;

public:
    widgets::ComboBox& ComboBox1;
    widgets::Button& Button1;
    widgets::Timer& Timer1;
    // The exchange file as last seen: presence and full-resolution write time.
    platform::WriteTime AttrAge;
    AttrValues CurAttr;
    std::int32_t LastIndex = 0;

    void FormShow();
    void FormClose();
    void RefreshPresetList();
    void ComboBox1Select();
    void Timer1Timer();
    void Button1Click();

    AttrReadResult LoadAttr(const platform::NativePath& path);
    bool SaveAttr(const platform::NativePath& path);
    void LoadStore(const platform::NativePath& path);
    void SaveStore(const platform::NativePath& path);

private:
    // Every handler that stopped the watcher starts it afresh, but never once
    // the palette has closed: a tick after the close would touch the files.
    void RestartTimer1();

    platform::NativePath appFolderOverride_;
    // Set when the store file existed at show but could not be read in full:
    // writing at close would then replace presets that are still on disk.
    bool keepStoreAsIs_ = false;
    // Preset lines of the store past what the lists show, written back at close.
    KeptPresetLines keptPresetLines_;
};

extern TForm1* Form1;
