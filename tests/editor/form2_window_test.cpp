// The editor window: its layout, showing, the ways of closing and the import.
#include <functional>
#include <string>
#include <vector>

#include "core/attribute_lists.h"
#include "core/font_name.h"
#include "editor/editor_texts.h"
#include "editor/swatches.h"
#include "editor_fixture.h"
#include "icon/app_icon.h"

namespace {

using widgets::Bounds;
using widgets::ButtonRole;
using widgets::headless::Key;
using widgets::headless::ModelOf;
using widgets::headless::ParentOf;

// Reads the models behind the controls, so the figures are those of the design at 96 dpi; the
// window is not shown for it.
TEST_F(EditorTest, WindowAndControlsAreLaidOutAsDesigned) {
    const widgets::model::FormModel& window = ModelOf(editor.Window());
    EXPECT_EQ(window.Caption(), editor::EditorCaption);
    EXPECT_EQ(window.Left(), 212);
    EXPECT_EQ(window.Top(), 107);
    EXPECT_EQ(window.ClientWidth(), 366);
    EXPECT_EQ(window.ClientHeight(), 259);
    EXPECT_EQ(window.FontName(), core::JapaneseFontName);
    EXPECT_EQ(window.FontHeight(), 13);
    ASSERT_NE(window.Icon(), nullptr);
    EXPECT_EQ(window.Icon()->pixels, AppIcon().pixels);

    // Bounds count from the parent, so Button1 at {8, 2} lies near the corner of Panel1, not of
    // the window. The list number is 1 on the three buttons that work on ListBox1 and 0 elsewhere.
    // The roles say which button Enter and Escape press.
    const struct {
        const char* name;
        const char* parent;  // "" for the window itself
        Bounds bounds;
        core::Text caption;
        int listNumber;
        ButtonRole role;
    } layout[] = {
        {"Label1", "", {0, 0, 65, 13}, editor::DataListCaption, 0, ButtonRole::Normal},
        {"Label2", "", {144, 0, 65, 13}, editor::DataItemCaption, 0, ButtonRole::Normal},
        {"ListBox1", "", {0, 16, 137, 185}, "", 0, ButtonRole::Normal},
        {"Button3", "", {0, 200, 41, 25}, editor::MoveUpCaption, 1, ButtonRole::Normal},
        {"Button4", "", {40, 200, 41, 25}, editor::MoveDownCaption, 1, ButtonRole::Normal},
        {"Button5", "", {80, 200, 57, 25}, editor::DeleteCaption, 1, ButtonRole::Normal},
        {"Panel2", "", {144, 16, 217, 209}, "", 0, ButtonRole::Normal},
        {"Label5", "Panel2", {8, 12, 39, 13}, editor::NameLabelCaption, 0, ButtonRole::Normal},
        {"Edit1", "Panel2", {48, 8, 161, 21}, "", 0, ButtonRole::Normal},
        {"ComboBoxEx1", "Panel2", {8, 32, 201, 22}, "", 0, ButtonRole::Normal},
        {"ComboBoxEx2", "Panel2", {8, 56, 201, 22}, "", 0, ButtonRole::Normal},
        {"Label3", "Panel2", {8, 84, 122, 13}, editor::WidthLabelCaption, 0, ButtonRole::Normal},
        {"ComboBox1", "Panel2", {136, 88, 73, 21}, "", 0, ButtonRole::Normal},
        {"Label4", "Panel2", {56, 100, 66, 13}, editor::BasicWidthEntry, 0, ButtonRole::Normal},
        {"Button8", "Panel2", {8, 148, 201, 25}, editor::ImportButtonCaption, 0, ButtonRole::Normal},
        {"Button6", "Panel2", {8, 184, 97, 25}, editor::AddButtonCaption, 0, ButtonRole::Normal},
        {"Button7", "Panel2", {112, 184, 97, 25}, editor::ChangeButtonCaption, 0, ButtonRole::Normal},
        {"Panel1", "", {0, 230, 366, 29}, "", 0, ButtonRole::Normal},
        {"Button1", "Panel1", {8, 2, 89, 25}, editor::OkButtonCaption, 0, ButtonRole::Default},
        {"Button2", "Panel1", {112, 2, 121, 25}, editor::CancelButtonCaption, 0, ButtonRole::Cancel},
    };
    for (const auto& expected : layout) {
        SCOPED_TRACE(expected.name);
        widgets::Control* control = editor.Window().FindControl(expected.name);
        // Stops the test on a name that is not found, since the control is dereferenced next.
        ASSERT_NE(control, nullptr);
        const widgets::model::ControlModel& options = ModelOf(*control);
        EXPECT_EQ(options.bounds.left, expected.bounds.left);
        EXPECT_EQ(options.bounds.top, expected.bounds.top);
        EXPECT_EQ(options.bounds.width, expected.bounds.width);
        EXPECT_EQ(options.bounds.height, expected.bounds.height);
        EXPECT_EQ(options.caption, expected.caption);
        EXPECT_EQ(editor.ListNumber(*control), expected.listNumber);
        EXPECT_EQ(options.role, expected.role);
        const widgets::Panel* parent = ParentOf(*control);
        // No parent panel means the control sits on the window, which the table writes as an empty
        // name.
        EXPECT_EQ(parent == nullptr ? std::string{} : parent->Name(), expected.parent);
    }

    for (const widgets::Panel* panel : {&editor.Panel1, &editor.Panel2}) {
        const widgets::model::PanelLook look = widgets::headless::LookOf(*panel);
        EXPECT_EQ(look.background, (widgets::Rgb{232, 232, 232})) << panel->Name();
        EXPECT_TRUE(look.raisedEdge) << panel->Name();
        // Panel1 is docked to the bottom edge, which agrees with its bounds: 230 + 29 = 259, the
        // client height. Panel2 stays where its bounds put it.
        EXPECT_EQ(ModelOf(*panel).dock, panel == &editor.Panel1 ? widgets::Dock::Bottom : widgets::Dock::None)
            << panel->Name();
    }
    EXPECT_EQ(ModelOf(editor.ListBox1).rows.itemHeight, 13);
    // The swatch lists have rows of 16 pixels against 13 for plain text, and open with eight rows.
    for (const widgets::ComboBoxEx* box : {&editor.ComboBoxEx1, &editor.ComboBoxEx2}) {
        EXPECT_EQ(ModelOf(*box).rows.itemHeight, 16);
        EXPECT_EQ(ModelOf(*box).rows.visibleItems, 8);
    }
    EXPECT_TRUE(widgets::headless::IsEditable(editor.ComboBox1));
    EXPECT_TRUE(widgets::headless::ImeOff(editor.ComboBox1));
    EXPECT_EQ(ModelOf(editor.ComboBox1).rows.itemHeight, 13);
    EXPECT_EQ(ModelOf(editor.ComboBox1).rows.visibleItems, 8);
}

// The check is queued ahead of each Tab, so the first name noted is the starting control and the
// thirteenth is the last stop, Button2. Labels and panels take no part in the order.
TEST_F(EditorTest, TabVisitsTheControlsInTheirOrder) {
    std::vector<std::string> visited;
    app.UserFocus(editor.ListBox1);
    for (int step = 0; step < 13; ++step) {
        // The control may be missing if nothing has the focus; an empty name then makes the
        // comparison fail instead of a crash.
        Then([&] { visited.push_back(Focused() == nullptr ? "" : Focused()->Name()); });
        app.UserPressKey(editor.Window(), Key::Tab);
    }
    app.UserCloseBox(editor.Window());
    ShowEditor();
    EXPECT_EQ(visited, (std::vector<std::string>{"ListBox1", "Button3", "Button4", "Button5", "Edit1",
                                                 "ComboBoxEx1", "ComboBoxEx2", "ComboBox1", "Button8",
                                                 "Button6", "Button7", "Button1", "Button2"}));
}

// The user entries too, so that the windows take them before the first show.
TEST_F(EditorTest, ListsHoldTheirItemsAndSwatchesFromCreation) {
    // The editor is not shown in this test, so the full count here means that the user entries are
    // in place before a show. Each fixed entry has the caption and the image of its own position.
    ASSERT_EQ(editor.ComboBoxEx1.ItemCount(), core::ColorListSize);
    for (int p = 0; p < core::FixedColorCount; ++p) {
        EXPECT_EQ(editor.ComboBoxEx1.Item(p), core::ColorCaption(p));
        EXPECT_EQ(editor.ComboBoxEx1.ItemImage(p), p);
    }
    ASSERT_EQ(editor.ComboBoxEx2.ItemCount(), core::LineTypeListSize);
    for (int p = 0; p < core::FixedLineTypeCount; ++p) {
        EXPECT_EQ(editor.ComboBoxEx2.Item(p), core::LineTypeCaption(p));
        EXPECT_EQ(editor.ComboBoxEx2.ItemImage(p), p);
    }
    // Compares addresses: each box must use the editor's own image list, not a copy with equal
    // pictures.
    EXPECT_EQ(widgets::headless::ImagesOf(editor.ComboBoxEx1), &editor.ImageList1());
    EXPECT_EQ(widgets::headless::ImagesOf(editor.ComboBoxEx2), &editor.ImageList2());
    // One image for each fixed entry and one more for the user entries.
    EXPECT_EQ(editor.ImageList1().Count(), 26);
    EXPECT_EQ(editor.ImageList2().Count(), 34);
    EXPECT_EQ(widgets::headless::ImageAt(editor.ImageList2(), 14).pixels,
              editor::LineTypeSwatches()[14].pixels);

    // Two groups of ten with an empty entry between them. 50, 70 and 100 occur in both, so the
    // list must be compared in order and with its repeats.
    std::vector<core::Text> suggestions;
    for (int i = 0; i < editor.ComboBox1.ItemCount(); ++i) suggestions.push_back(editor.ComboBox1.Item(i));
    EXPECT_EQ(suggestions,
              (std::vector<core::Text>{"0",  "13", "18", "25", "35", "50", "70", "100", "140", "200", "",
                                       "10", "20", "30", "40", "50", "60", "70", "80",  "90",  "100"}));
}

// The flag starts out true from the fixture and is cleared by the first show. The counts must be
// the same after both shows, so neither may add the user entries a second time.
TEST_F(EditorTest, FirstShowOfARunAppendsTheUserEntriesOnce) {
    for (int show = 0; show < 2; ++show) {
        app.UserCloseBox(editor.Window());
        ShowEditor();
        EXPECT_FALSE(shared.NeedUserEntries);
        ASSERT_EQ(editor.ComboBoxEx1.ItemCount(), core::ColorListSize);
        ASSERT_EQ(editor.ComboBoxEx2.ItemCount(), core::LineTypeListSize);
    }
    for (int p = core::FixedColorCount; p < core::ColorListSize; ++p) {
        // User entries are numbered from 17: the first colour after the fixed ones is position 25,
        // so 25 - 8 = 17, and position 264 is number 256.
        EXPECT_EQ(editor.ComboBoxEx1.Item(p), "SXF USER-" + std::to_string(p - 8));
        EXPECT_EQ(editor.ComboBoxEx1.ItemImage(p), 25);
    }
    for (int p = core::FixedLineTypeCount; p < core::LineTypeListSize; ++p) {
        // The same numbering with another offset, as more line types are fixed: position 33 gives
        // 33 - 16 = 17.
        EXPECT_EQ(editor.ComboBoxEx2.Item(p), "SXF USER-" + std::to_string(p - 16));
        EXPECT_EQ(editor.ComboBoxEx2.ItemImage(p), 33);
    }
}

// The editor object outlives its displays, so each show has to reset what the pass before left in
// the controls: the name, both choices, the width, the lines and the chosen line.
TEST_F(EditorTest, ShowStartsAFreshPassOverTheStoredLines) {
    SetPresets({Outline + ",1,0,0", Centre + ",0,5,0", Datum + ",0,4,0"});
    // A pass that leaves everything changed, then closes without OK.
    app.UserClickLine(editor.ListBox1, 1);
    app.UserType(editor.Edit1, "name");
    app.UserSelect(editor.ComboBoxEx1, 7);
    app.UserSelect(editor.ComboBoxEx2, 3);
    app.UserType(editor.ComboBox1, "250");
    app.UserClick(editor.Button6);
    app.UserClick(editor.Button2);
    ShowEditor();
    // Cancel does not restore the controls, so the added line is still in the list here. It has to
    // be gone after the second show.
    ASSERT_EQ(editor.ListBox1.ItemCount(), 4);

    app.UserCloseBox(editor.Window());
    ShowEditor();
    EXPECT_EQ(editor.Edit1.GetText(), core::Text{});
    EXPECT_EQ(editor.ComboBoxEx1.ItemIndex(), 0);
    EXPECT_EQ(editor.ComboBoxEx2.ItemIndex(), 0);
    EXPECT_EQ(editor.ComboBox1.GetText(), core::Text{"0"});
    // The list is filled again from the shared presets, which the first pass did not touch.
    EXPECT_EQ(Lines(), shared.Presets.Lines());
    EXPECT_EQ(editor.ListBox1.ItemIndex(), -1);
}

// The count decides how many lines are listed, not the number of lines held: with three lines, a
// count of 2 shows the first two. A negative count shows none.
TEST_F(EditorTest, ShowListsOnlyTheCountedLines) {
    const struct {
        std::int32_t count;
        std::size_t shown;
    } cases[] = {{0, 0}, {-2, 0}, {2, 2}, {3, 3}};
    for (const auto& entry : cases) {
        shared.Presets = core::PresetList({"a,0,0,0", "b,0,0,0", "c,0,0,0"});
        shared.PresetCount = entry.count;
        app.UserCloseBox(editor.Window());
        ShowEditor();
        // Builds the expected list from the first entry.shown lines.
        EXPECT_EQ(Lines(), std::vector<core::Text>(
                               shared.Presets.Lines().begin(),
                               shared.Presets.Lines().begin() + static_cast<std::ptrdiff_t>(entry.shown)))
            << entry.count;
    }
}

// Each way of leaving the window, queued after the list was changed.
struct CloseWay {
    // Goes into the trace, so that a failure says which way was used.
    const char* name;
    // Queues the closing action and returns; the window closes later, during the modal display.
    std::function<void(widgets::headless::HeadlessApplication&, editor::TForm2&)> close;
    // Whether this way counts as OK, that is, whether the edited list is to be stored.
    bool accepted;
};

// The table is built on the first call and shared afterwards. Enter is tried from an edit box and
// from the list, where no push button has the focus and the default button is pressed. Alt+Y is
// sent in lower case and Alt+N in upper case, as the letter's case does not matter.
const std::vector<CloseWay>& CloseWays() {
    using App = widgets::headless::HeadlessApplication;
    static const std::vector<CloseWay> ways = {
        {"OK clicked", [](App& app, editor::TForm2& editor) { app.UserClick(editor.Button1); }, true},
        {"Alt+Y", [](App& app, editor::TForm2& editor) { app.UserPressAlt(editor.Window(), 'y'); }, true},
        {"Enter in the name box",
         [](App& app, editor::TForm2& editor) {
             app.UserFocus(editor.Edit1);
             app.UserPressKey(editor.Window(), Key::Enter);
         },
         true},
        {"Enter in the list",
         [](App& app, editor::TForm2& editor) {
             app.UserFocus(editor.ListBox1);
             app.UserPressKey(editor.Window(), Key::Enter);
         },
         true},
        {"Cancel clicked", [](App& app, editor::TForm2& editor) { app.UserClick(editor.Button2); }, false},
        {"Alt+N", [](App& app, editor::TForm2& editor) { app.UserPressAlt(editor.Window(), 'N'); }, false},
        {"Escape", [](App& app, editor::TForm2& editor) { app.UserPressKey(editor.Window(), Key::Escape); },
         false},
        {"close box", [](App& app, editor::TForm2& editor) { app.UserCloseBox(editor.Window()); }, false},
        {"Alt+F4", [](App& app, editor::TForm2& editor) { app.UserPressKey(editor.Window(), Key::AltF4); },
         false},
    };
    return ways;
}

// Makes the same edits before each way of closing. Where the way counts as OK the shared presets
// must hold the edited list, otherwise the stored one, and the accepted flag must agree.
TEST_F(EditorTest, OnlyOkHandsTheListBack) {
    // Lines that break the usual form still go back byte for byte.
    const std::vector<core::Text> stored = {Outline + ",1,0,0", "\"quoted,name\",x,,99999,extra", Centre, ""};
    for (const CloseWay& way : CloseWays()) {
        SCOPED_TRACE(way.name);
        // Stored again for each way, because the ways that accept have replaced the presets.
        SetPresets(stored);
        app.UserClickLine(editor.ListBox1, 2);
        app.UserClick(editor.Button3);  // the name-only line moves up
        // Typed after the click on the name-only line, which loads its name, positions 0 and 0 and
        // width 0. With the name replaced, adding makes Datum,0,0,0.
        app.UserType(editor.Edit1, Datum);
        app.UserClick(editor.Button6);
        // Queued last, so that the edits have happened by the time the window closes.
        way.close(app, editor);
        ShowEditor();
        EXPECT_FALSE(editor.Window().Visible());
        EXPECT_EQ(editor.Accepted, way.accepted);
        // The name-only line has changed places with the quoted one, and the new line comes after
        // the empty one, which counts as a line like the others.
        const std::vector<core::Text> edited = {Outline + ",1,0,0", Centre, "\"quoted,name\",x,,99999,extra",
                                                "", Datum + ",0,0,0"};
        EXPECT_EQ(shared.Presets.Lines(), way.accepted ? edited : stored);
        // The count must follow the list in both outcomes: five lines when accepted, four when
        // not.
        EXPECT_EQ(shared.PresetCount, static_cast<std::int32_t>(shared.Presets.Size()));
    }
}

// Enter belongs to the default button unless another push button has the focus. Here it must add a
// line and leave the window open.
TEST_F(EditorTest, EnterOnAnotherPushButtonPressesThatButton) {
    SetPresets({Outline + ",1,0,0"});
    app.UserType(editor.Edit1, Centre);
    app.UserFocus(editor.Button6);
    app.UserPressKey(editor.Window(), Key::Enter);
    // Queued before Escape, so it sees the window still open and the added line in the list.
    Then([&] {
        EXPECT_TRUE(editor.Window().Visible());
        EXPECT_EQ(editor.ListBox1.ItemCount(), 2);
    });
    app.UserPressKey(editor.Window(), Key::Escape);
    ShowEditor();
    EXPECT_FALSE(editor.Accepted);
    // The list held two lines, but leaving with Escape stores neither the new line nor any other
    // change.
    EXPECT_EQ(shared.Presets.Lines(), std::vector<core::Text>{Outline + ",1,0,0"});
}

// An empty list is a valid result: OK stores it as no presets with a count of 0 and does not keep
// the old lines.
TEST_F(EditorTest, OkOnAnEmptyListEmptiesThePresets) {
    SetPresets({Outline + ",1,0,0"});
    app.UserClickLine(editor.ListBox1, 0);
    app.UserClick(editor.Button5);
    app.UserClick(editor.Button1);
    ShowEditor();
    EXPECT_TRUE(editor.Accepted);
    EXPECT_EQ(shared.PresetCount, 0);
    EXPECT_TRUE(shared.Presets.Empty());

    // The next show resets the flag until OK is pressed again.
    Then([&] { EXPECT_FALSE(editor.Accepted); });
    app.UserClick(editor.Button2);
    ShowEditor();
    EXPECT_FALSE(editor.Accepted);
}

TEST_F(EditorTest, ImportPutsTheExchangeFileIntoTheFields) {
    // The first three lines of the file are a colour code, a line type code and a width; they may
    // end in CR LF or in LF alone. Codes are not positions and have gaps: colour 9 is position 8,
    // while 101 is position 9 and 116 is position 24. A code that falls in a gap or past the end
    // leaves the choice alone.
    const struct {
        const char* name;
        const char* file;  // nullptr: no exchange file
        int colorPosition;
        int lineTypePosition;
        core::Text widthText;
    } cases[] = {
        {"no file: the defaults", nullptr, 0, 0, "0"},
        {"first entries", "1\r\n1\r\n0\r\n0\r\n0\r\n", 0, 0, "0"},
        {"last fixed entries", "116\r\n45\r\n30000\r\n0\r\n0\r\n", 24, 32, "30000"},
        {"user entries", "356\n62\n13\n", 264, 48, "13"},
        {"other bands", "9\n11\n-3\n", 8, 9, "-3"},
        {"width outside the bounds", "101\n47\n45000\n", 9, 33, "45000"},
        {"codes without entries keep the choice", "50\n46\n7\n", 3, 4, "7"},
        {"code 0 and 10", "0\n10\n0\n", 3, 4, "0"},
        {"codes past the lists", "357\n63\n1\n", 3, 4, "1"},
    };
    // Set once before the loop, which is enough because each pass ends with Cancel.
    SetPresets({Outline + ",1,0,0", Centre + ",0,5,0"});
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        if (entry.file == nullptr) {
            UseAttrFolder();
            // The folder is kept from case to case, so the file of an earlier case would still be
            // there. Removing one that does not exist is no error.
            std::filesystem::remove(shared.AttrPath);
        } else {
            WriteAttr(entry.file);
        }
        app.UserClickLine(editor.ListBox1, 1);
        app.UserType(editor.Edit1, Datum);
        // Positions 3 and 4 differ from the defaults, so the cases can tell a choice that was kept
        // from one that was reset to 0. They are selected after the click on the line, which sets
        // both boxes itself.
        app.UserSelect(editor.ComboBoxEx1, 3);
        app.UserSelect(editor.ComboBoxEx2, 4);
        app.UserClick(editor.Button8);
        app.UserClick(editor.Button2);
        ShowEditor();
        EXPECT_EQ(editor.ComboBoxEx1.ItemIndex(), entry.colorPosition);
        EXPECT_EQ(editor.ComboBoxEx2.ItemIndex(), entry.lineTypePosition);
        EXPECT_EQ(editor.ComboBox1.GetText(), entry.widthText);
        // The name, the list and its choice are not the import's.
        EXPECT_EQ(editor.Edit1.GetText(), Datum);
        EXPECT_EQ(Lines(), shared.Presets.Lines());
        EXPECT_EQ(editor.ListBox1.ItemIndex(), 1);
    }
}

// The import puts 45000 into the box without complaint, and adding then refuses it, since it is
// above 30000. The focus moves to the width and the list stays empty.
TEST_F(EditorTest, AnImportedWidthOutsideTheBoundsIsRefusedByAdd) {
    WriteAttr("1\n1\n45000\n0\n0\n");
    app.UserClick(editor.Button8);
    app.UserType(editor.Edit1, Outline);
    app.UserClick(editor.Button6);
    Then([&] {
        EXPECT_EQ(Focused(), &editor.ComboBox1);
        EXPECT_EQ(editor.ListBox1.ItemCount(), 0);
    });
    // Correcting the width is enough: the name and the imported choices survive the refusal, so
    // codes 1 and 1 give positions 0 and 0 in the stored line.
    app.UserType(editor.ComboBox1, "45");
    app.UserClick(editor.Button6);
    app.UserClick(editor.Button1);
    ShowEditor();
    EXPECT_EQ(shared.Presets.Lines(), std::vector<core::Text>{Outline + ",0,0,45"});
}

}  // namespace
