#pragma once
// The editor on its own over the in-memory backend, with the shared
// variables set as the palette would set them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/form2.h"
#include "state/shared_variables.h"
#include "widgets/headless/headless.h"

// Shift-JIS texts of the stories (editor_texts_test.cpp checks them).
inline const core::Text Outline = "\x8a\x4f\x8c\x60\x90\xfc";                          // 外形線
inline const core::Text Centre = "\x92\x86\x90\x53\x90\xfc";                           // 中心線
inline const core::Text Datum = "\x8a\xee\x8f\x80\x90\xfc";                            // 基準線
inline const core::Text FullWidthBlank = "\x81\x40";                                   // 　 (U+3000)
inline const core::Text SpacedOutline = " \x8a\x4f \x8c\x60\x81\x40\x90\xfc\x81\x40";  // " 外 形　線　"

class EditorTest : public ::testing::Test {
protected:
    EditorTest() : palette_(app.CreateForm(PaletteOptions())), editor(app, shared) {
        shared.NeedUserEntries = true;
    }

    ~EditorTest() override {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    void SetPresets(const std::vector<core::Text>& lines) {
        shared.Presets = core::PresetList(lines);
        shared.PresetCount = static_cast<std::int32_t>(lines.size());
    }

    // Shows the editor modally; the actions queued before must close it.
    void ShowEditor() { editor.Window().ShowModal(); }

    // Queues a check to run inside the modal display, after what is queued.
    void Then(std::function<void()> check) { app.Post(std::move(check)); }

    std::vector<core::Text> Lines() const {
        std::vector<core::Text> lines;
        for (int i = 0; i < editor.ListBox1.ItemCount(); ++i) lines.push_back(editor.ListBox1.Item(i));
        return lines;
    }

    widgets::Control* Focused() { return editor.Window().FocusedControl(); }

    // ATTR.dat with `bytes` in a folder of its own, as AttrPath.
    void WriteAttr(const std::string& bytes) {
        UseAttrFolder();
        std::ofstream(folder_ / files::AttrFileName, std::ios::binary) << bytes;
    }
    // AttrPath in an empty folder: no exchange file.
    void UseAttrFolder() {
        if (folder_.empty()) {
            std::random_device random;
            folder_ = std::filesystem::temp_directory_path() /
                      ("vortale-editor-" + std::to_string(random()) + std::to_string(random()));
            std::filesystem::create_directories(folder_);
        }
        shared.AttrPath = (folder_ / files::AttrFileName).native();
    }

    widgets::headless::HeadlessApplication app;
    // As the palette's show sets them up.
    state::SharedVariables shared;

private:
    static widgets::FormOptions PaletteOptions() {
        widgets::FormOptions options;
        options.name = "Form1";
        return options;
    }
    std::unique_ptr<widgets::Form> palette_;  // the main form, so closing the editor ends nothing
    std::filesystem::path folder_;

protected:
    editor::TForm2 editor;
};
