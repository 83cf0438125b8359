// Editing the editor's list: loading a line, adding, updating, moving, deleting.
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_texts.h"
#include "editor_fixture.h"

namespace {

// What the four input controls hold. The positions are item indexes, with -1 for no choice, and
// the width is the raw text, which may differ from the number stored: "050" in the box becomes 50
// in the line.
struct Fields {
    core::Text name;
    int colorPosition;
    int lineTypePosition;
    core::Text widthText;
};

class ListEditingTest : public EditorTest {
protected:
    // Queues the input; nothing reaches the controls until the editor is shown. It must come after
    // a queued click on a line, since that click loads the fields again.
    void EnterFields(const Fields& fields) {
        app.UserType(editor.Edit1, fields.name);
        app.UserSelect(editor.ComboBoxEx1, fields.colorPosition);
        app.UserSelect(editor.ComboBoxEx2, fields.lineTypePosition);
        app.UserType(editor.ComboBox1, fields.widthText);
    }

    // Reads the controls directly, so it belongs after RunPass; they keep their contents once the
    // window is closed.
    void ExpectFields(const Fields& fields) {
        EXPECT_EQ(editor.Edit1.GetText(), fields.name);
        EXPECT_EQ(editor.ComboBoxEx1.ItemIndex(), fields.colorPosition);
        EXPECT_EQ(editor.ComboBoxEx2.ItemIndex(), fields.lineTypePosition);
        EXPECT_EQ(editor.ComboBox1.GetText(), fields.widthText);
    }

    // Runs the queued actions in one editing pass, closed with Cancel.
    void RunPass() {
        // Without a closing action at the end of the queue the modal display would not return.
        // Cancel leaves the shared presets alone, so the next pass of a loop starts from the same
        // stored lines.
        app.UserClick(editor.Button2);
        ShowEditor();
    }
};

// Letter and numbers agree in each line, so a line that lands in the wrong place or is mixed with
// another shows at once.
const std::vector<core::Text> FourLines = {"A,0,0,0", "B,1,1,1", "C,2,2,2", "D,3,3,3"};

TEST_F(ListEditingTest, AddAppendsTheLineTheFieldsMake) {
    // The line is the name without its half-width and full-width blanks, the two positions, and
    // the width as a plain number. Text that is empty or no number counts as 0, and leading zeros
    // and blanks go: "050" gives 50 and " 7" gives 7. 30000 is the highest width accepted.
    const struct {
        Fields fields;
        core::Text line;
    } cases[] = {
        {{Outline, 1, 0, "0"}, Outline + ",1,0,0"},
        {{SpacedOutline, 0, 5, "0"}, Outline + ",0,5,0"},
        {{"x", 24, 32, ""}, "x,24,32,0"},
        {{"x", 0, 0, "abc"}, "x,0,0,0"},
        {{"x", 0, 0, "050"}, "x,0,0,50"},
        {{"x", 0, 0, "30000"}, "x,0,0,30000"},
        {{"x", 264, 48, " 7"}, "x,264,48,7"},
        {{Outline, 25, 33, "18"}, Outline + ",25,33,18"},
        // Second bytes of pairs that a lone character could not be.
        {{"\x81\x80\xfc\xfd", 0, 0, "0"}, "\x81\x80\xfc\xfd,0,0,0"},
    };
    SetPresets({Centre + ",0,5,0", Datum + ",0,4,0"});
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.line);
        // A line other than the new one is chosen, so that the check after the pass can tell that
        // adding left the choice on it.
        app.UserClickLine(editor.ListBox1, 1);
        EnterFields(entry.fields);
        app.UserClick(editor.Button6);
        // Runs after the click on Button6 and before Cancel, while focus and balloon still show
        // the result. The captures by reference hold because RunPass runs the check before this
        // turn of the loop ends.
        Then([&] {
            EXPECT_EQ(Focused(), &editor.Button6);
            EXPECT_EQ(editor.Window().Balloon(), std::nullopt);
        });
        RunPass();
        EXPECT_EQ(Lines(), (std::vector<core::Text>{Centre + ",0,5,0", Datum + ",0,4,0", entry.line}));
        // Adding neither moves the choice nor touches the fields.
        EXPECT_EQ(editor.ListBox1.ItemIndex(), 1);
        ExpectFields(entry.fields);
    }
}

TEST_F(ListEditingTest, AFieldThatFailsItsTestGetsTheFocusAndNothingChanges) {
    // Each case breaks one rule, except the one that breaks two to fix the order: the name is
    // tested before the width. A tab shows how the name rules differ by place: among blanks alone
    // it counts as a blank and the name is empty, while in "a\tb" it is refused as a control
    // character.
    const struct {
        const char* name;
        Fields fields;
        const char* focused;
        const char* balloon;  // what it says: why
    } cases[] = {
        {"empty name", {"", 0, 0, "0"}, "Edit1", editor::EmptyNameRefusal},
        {"blanks only", {" " + FullWidthBlank + "\t ", 0, 0, "0"}, "Edit1", editor::EmptyNameRefusal},
        {"comma in the name", {"a,b", 0, 0, "0"}, "Edit1", editor::CommaRefusal},
        {"comma only", {",", 0, 0, "0"}, "Edit1", editor::CommaRefusal},
        {"a tab in the name", {"a\tb", 0, 0, "0"}, "Edit1", editor::ControlCharacterRefusal},
        {"a line break after a first byte", {"\x81\nB", 0, 0, "0"}, "Edit1", editor::ControlCharacterRefusal},
        {"a carriage return after a first byte",
         {"A\x9f\r", 0, 0, "0"},
         "Edit1",
         editor::ControlCharacterRefusal},
        {"a delete in the name", {"a\x7f", 0, 0, "0"}, "Edit1", editor::ControlCharacterRefusal},
        {"U+0080 before a blank", {"A\x80 B", 0, 0, "0"}, "Edit1", editor::UnheldCharacterRefusal},
        {"U+0080 at the end", {"A\x80", 0, 0, "0"}, "Edit1", editor::UnheldCharacterRefusal},
        {"a lone 0xFD", {"\xfd B", 0, 0, "0"}, "Edit1", editor::UnheldCharacterRefusal},
        {"a lone 0xA0, as the preset tool refuses it",
         {"\xa0", 0, 0, "0"},
         "Edit1",
         editor::UnheldCharacterRefusal},
        {"a leading double quote", {"\"abc", 0, 0, "0"}, "Edit1", editor::LeadingQuoteRefusal},
        {"a double quote after blanks", {" \"abc", 0, 0, "0"}, "Edit1", editor::LeadingQuoteRefusal},
        {"the name of another preset", {Datum, 0, 0, "0"}, "Edit1", editor::TakenNameRefusal},
        {"the name of another preset once blanks are gone",
         {" " + Datum, 0, 0, "0"},
         "Edit1",
         editor::TakenNameRefusal},
        {"name tested before width", {"a,b", 0, 0, "30001"}, "Edit1", editor::CommaRefusal},
        {"width above the bounds", {"ok", 0, 0, "30001"}, "ComboBox1", editor::WidthRefusal},
        {"width below the bounds", {"ok", 0, 0, "-1"}, "ComboBox1", editor::WidthRefusal},
        {"large width", {"ok", 0, 0, "2147483647"}, "ComboBox1", editor::WidthRefusal},
    };
    const std::vector<core::Text> stored = {Centre + ",0,5,0", Datum + ",0,4,0"};
    SetPresets(stored);
    for (const auto& entry : cases) {
        // Adding and changing must refuse the same input in the same way, so each case runs with
        // both buttons.
        for (widgets::Button* button : {&editor.Button6, &editor.Button7}) {
            SCOPED_TRACE(std::string(entry.name) + " with " + button->Name());
            // Button7 does nothing without a chosen line, so one is chosen first. It is the Centre
            // line, which makes Datum the name of another preset for both buttons.
            app.UserClickLine(editor.ListBox1, 0);
            EnterFields(entry.fields);
            app.UserClick(*button);
            Then([&] {
                // Looked up by name, since the table holds names; the same control must have the
                // focus and carry the balloon.
                widgets::Control* field = editor.Window().FindControl(entry.focused);
                EXPECT_EQ(Focused(), field);
                EXPECT_EQ(editor.Window().Balloon(),
                          (widgets::BalloonTip{field, editor::RefusalTitle, entry.balloon}));
            });
            RunPass();
            // A refusal leaves the list and its choice as they were.
            EXPECT_EQ(Lines(), stored);
            EXPECT_EQ(editor.ListBox1.ItemIndex(), 0);
        }
    }
}

// Only the first of two presets of a name could ever be picked.
TEST_F(ListEditingTest, AChangeKeepsItsOwnNameButAnAddMayNotTakeIt) {
    // The click loads the Centre line, and just the width is altered. Adding would make a second
    // preset of that name and is refused; changing replaces the line that owns the name, so 0,5,0
    // becomes 0,5,35.
    SetPresets({Centre + ",0,5,0", Datum + ",0,4,0"});
    app.UserClickLine(editor.ListBox1, 0);
    app.UserType(editor.ComboBox1, "35");
    app.UserClick(editor.Button6);
    // Queued between the two clicks, so it sees the refusal before the second click clears it.
    Then([&] {
        EXPECT_EQ(Focused(), &editor.Edit1);
        EXPECT_EQ(editor.Window().Balloon(),
                  (widgets::BalloonTip{&editor.Edit1, editor::RefusalTitle, editor::TakenNameRefusal}));
    });
    // The next click that stores a line takes the balloon away.
    app.UserClick(editor.Button7);
    Then([&] {
        EXPECT_EQ(Focused(), &editor.Button7);
        EXPECT_EQ(editor.Window().Balloon(), std::nullopt);
    });
    RunPass();
    EXPECT_EQ(Lines(), (std::vector<core::Text>{Centre + ",0,5,35", Datum + ",0,4,0"}));
}

TEST_F(ListEditingTest, ANameCodePage932CannotHoldIsRefusedLikeABadName) {
    SetPresets({Centre + ",0,5,0"});
    for (widgets::Button* button : {&editor.Button6, &editor.Button7}) {
        SCOPED_TRACE(button->Name());
        app.UserClickLine(editor.ListBox1, 0);
        // Enters text that has no form in the code page, which a core::Text in the tables above
        // could not express. The refusal must be the one a lone 0xFD gets.
        app.UserTypeUnencodable(editor.Edit1);
        app.UserClick(*button);
        Then([&] {
            EXPECT_EQ(Focused(), &editor.Edit1);
            EXPECT_EQ(editor.Window().Balloon(), (widgets::BalloonTip{&editor.Edit1, editor::RefusalTitle,
                                                                      editor::UnheldCharacterRefusal}));
        });
        RunPass();
        EXPECT_EQ(Lines(), std::vector<core::Text>{Centre + ",0,5,0"});
    }
}

// Unlike the name, such a width is not refused: it is read as no number, which gives 0, as "abc"
// does.
TEST_F(ListEditingTest, AWidthCodePage932CannotHoldCountsAsZero) {
    app.UserType(editor.Edit1, Outline);
    app.UserTypeUnencodable(editor.ComboBox1);
    app.UserClick(editor.Button6);
    RunPass();
    EXPECT_EQ(Lines(), std::vector<core::Text>{Outline + ",0,0,0"});
}

// The line keeps its place and stays chosen. Its width is stored as 35, while the box still shows
// the "035" that was typed, so a change does not load the line back into the fields.
TEST_F(ListEditingTest, UpdateReplacesTheChosenLineInPlace) {
    SetPresets(FourLines);
    app.UserClickLine(editor.ListBox1, 2);
    EnterFields({Outline, 1, 0, "035"});
    app.UserClick(editor.Button7);
    RunPass();
    EXPECT_EQ(Lines(), (std::vector<core::Text>{"A,0,0,0", "B,1,1,1", Outline + ",1,0,35", "D,3,3,3"}));
    EXPECT_EQ(editor.ListBox1.ItemIndex(), 2);
    ExpectFields({Outline, 1, 0, "035"});
}

// Both an empty list and a full one with no choice are tried. The fields would fail the name and
// the width tests, so the focus staying on Button7 shows that the choice is looked at before the
// fields.
TEST_F(ListEditingTest, UpdateWithoutAChosenLineDoesNothingEvenWithBadFields) {
    for (const std::vector<core::Text>& stored : {std::vector<core::Text>{}, FourLines}) {
        SetPresets(stored);
        EnterFields({"a,b", 0, 0, "-5"});
        app.UserClick(editor.Button7);
        Then([&] { EXPECT_EQ(Focused(), &editor.Button7); });
        RunPass();
        EXPECT_EQ(Lines(), stored);
    }
}

TEST_F(ListEditingTest, ClickingALineLoadsItIntoTheFields) {
    // Parts missing at the end of a line count as 0, and parts after the fourth are ignored. A
    // position that is empty or no number gives 0, but a number outside the list gives -1, no
    // choice. The width is copied as text without a test, so "050", "99999" and an empty one all
    // appear as stored.
    const struct {
        core::Text line;
        Fields fields;
    } cases[] = {
        {Outline + ",1,0,0", {Outline, 1, 0, "0"}},
        {Outline, {Outline, 0, 0, "0"}},
        {"x,300,-5,12", {"x", -1, -1, "12"}},
        {"x,264,48,050,extra", {"x", 264, 48, "050"}},
        {"x,7", {"x", 7, 0, "0"}},
        {"x,,,", {"x", 0, 0, ""}},
        {"x,abc,3,99999", {"x", 0, 3, "99999"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.line);
        SetPresets({"first,1,1,1", entry.line});
        // Fills the fields from another line first, so that a 0 or an empty width has to come from
        // the line under test and cannot be left from the start of the pass.
        app.UserClickLine(editor.ListBox1, 0);
        app.UserClickLine(editor.ListBox1, 1);
        RunPass();
        ExpectFields(entry.fields);
    }
}

// The positions go through the drop-downs: 300 and -5 load as no choice, and no choice is written
// back as -1, so the original numbers are lost on a change.
TEST_F(ListEditingTest, APositionOutsideTheListIsStoredAsMinusOne) {
    SetPresets({"x,300,-5,12"});
    app.UserClickLine(editor.ListBox1, 0);
    app.UserClick(editor.Button7);
    app.UserType(editor.Edit1, "y");
    app.UserClick(editor.Button6);
    RunPass();
    // The chosen first line updated, then one of another name added at the end.
    EXPECT_EQ(Lines(), (std::vector<core::Text>{"x,-1,-1,12", "y,-1,-1,12"}));
}

// The choice itself does not change on the second click, yet the line must be loaded again;
// reacting to changes of the choice alone would keep the edits.
TEST_F(ListEditingTest, ClickingTheChosenLineAgainDropsTheEdits) {
    SetPresets({Outline + ",1,0,0"});
    app.UserClickLine(editor.ListBox1, 0);
    EnterFields({Centre, 4, 5, "70"});
    app.UserClickLine(editor.ListBox1, 0);
    RunPass();
    ExpectFields({Outline, 1, 0, "0"});
}

TEST_F(ListEditingTest, KeyboardMovesInTheListLoadTheFields) {
    SetPresets(FourLines);
    app.UserClickLine(editor.ListBox1, 1);
    // The key is given to the window and goes to the list because the click before left the focus
    // there.
    app.UserPressKey(editor.Window(), widgets::headless::Key::Down);
    RunPass();
    ExpectFields({"C", 2, 2, "2"});
}

// A moved line stays chosen at its new place, so pressing again moves it on. At either end, or
// with no choice, a move does nothing. Deleting leaves no line chosen, wherever the line was.
TEST_F(ListEditingTest, MoveAndDeleteActOnTheChosenLine) {
    const struct {
        const char* name;
        std::vector<core::Text> lines;
        int chosen;  // -1: none clicked
        const char* button;
        std::vector<core::Text> after;
        int chosenAfter;
    } cases[] = {
        {"up from line 3", FourLines, 3, "Button3", {"A,0,0,0", "B,1,1,1", "D,3,3,3", "C,2,2,2"}, 2},
        {"up from line 1", FourLines, 1, "Button3", {"B,1,1,1", "A,0,0,0", "C,2,2,2", "D,3,3,3"}, 0},
        {"up from the first", FourLines, 0, "Button3", FourLines, 0},
        {"up with none chosen", FourLines, -1, "Button3", FourLines, -1},
        {"up with one line", {"A,0,0,0"}, 0, "Button3", {"A,0,0,0"}, 0},
        {"down from line 1", FourLines, 1, "Button4", {"A,0,0,0", "C,2,2,2", "B,1,1,1", "D,3,3,3"}, 2},
        {"down from line 2", FourLines, 2, "Button4", {"A,0,0,0", "B,1,1,1", "D,3,3,3", "C,2,2,2"}, 3},
        {"down from the last", FourLines, 3, "Button4", FourLines, 3},
        {"down with none chosen", FourLines, -1, "Button4", FourLines, -1},
        {"down with one line", {"A,0,0,0"}, 0, "Button4", {"A,0,0,0"}, 0},
        {"delete line 1", FourLines, 1, "Button5", {"A,0,0,0", "C,2,2,2", "D,3,3,3"}, -1},
        {"delete the last", FourLines, 3, "Button5", {"A,0,0,0", "B,1,1,1", "C,2,2,2"}, -1},
        {"delete the only line", {"A,0,0,0"}, 0, "Button5", {}, -1},
        {"delete with none chosen", FourLines, -1, "Button5", FourLines, -1},
        {"delete on an empty list", {}, -1, "Button5", {}, -1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        SetPresets(entry.lines);
        // A pass starts with no line chosen, so leaving out the click is enough for the -1 cases.
        if (entry.chosen >= 0) app.UserClickLine(editor.ListBox1, entry.chosen);
        // Typed after the click on the line, which would otherwise overwrite it with the line's
        // name.
        app.UserType(editor.Edit1, "typed");
        // The table names the button; casting to a reference throws if the control found is of
        // another type.
        app.UserClick(dynamic_cast<widgets::Button&>(*editor.Window().FindControl(entry.button)));
        RunPass();
        EXPECT_EQ(Lines(), entry.after);
        EXPECT_EQ(editor.ListBox1.ItemIndex(), entry.chosenAfter);
        // The fields are never reloaded by these buttons.
        EXPECT_EQ(editor.Edit1.GetText(), core::Text{"typed"});
    }
}

// The first click leaves no line chosen, so the second has nothing to delete, and the line that
// moved up into the first place survives.
TEST_F(ListEditingTest, DeleteTwiceRemovesOneLine) {
    SetPresets(FourLines);
    app.UserClickLine(editor.ListBox1, 0);
    app.UserClick(editor.Button5);
    app.UserClick(editor.Button5);
    RunPass();
    EXPECT_EQ(Lines(), (std::vector<core::Text>{"B,1,1,1", "C,2,2,2", "D,3,3,3"}));
}

// The handlers take their list from the number set on the button that calls them. ListBox1 belongs
// to number 1, so a button of list 2 must leave it alone.
TEST_F(ListEditingTest, ListButtonsFindTheirListByNumber) {
    SetPresets(FourLines);
    widgets::Button& otherList = editor.Window().AddButton({.name = "OtherButton"});
    editor.SetListNumber(otherList, 2);
    app.UserClickLine(editor.ListBox1, 2);
    app.Post([&] {
        editor.Button3Click(otherList);
        editor.Button4Click(otherList);
        editor.Button5Click(otherList);
    });
    RunPass();
    EXPECT_EQ(Lines(), FourLines);
    EXPECT_EQ(editor.ListBox1.ItemIndex(), 2);
}

TEST_F(ListEditingTest, AddStopsAt32766Lines) {
    // One line short of the limit: the first add reaches 32766 and the second must be ignored. The
    // stored lines share one name, as the rule against taken names applies to what is added or
    // changed, not to what is loaded.
    std::vector<core::Text> stored(32765, core::Text{"p,0,0,0"});
    SetPresets(stored);
    EnterFields({"last", 0, 0, "0"});
    app.UserClick(editor.Button6);
    Then([&] { EXPECT_EQ(editor.ListBox1.ItemCount(), 32766); });
    // Full: not even the field test runs, so the focus stays.
    EnterFields({"a,b", 0, 0, "0"});
    app.UserClick(editor.Button6);
    Then([&] {
        EXPECT_EQ(editor.ListBox1.ItemCount(), 32766);
        EXPECT_EQ(Focused(), &editor.Button6);
    });
    // Updating knows no limit.
    app.UserClickLine(editor.ListBox1, 0);
    EnterFields({"first", 0, 0, "0"});
    app.UserClick(editor.Button7);
    // Closes with OK instead of Cancel, so that the full list can be checked in the shared presets
    // as well.
    app.UserClick(editor.Button1);
    ShowEditor();
    ASSERT_EQ(shared.PresetCount, 32766);
    EXPECT_EQ(shared.Presets.Lines().front(), "first,0,0,0");
    EXPECT_EQ(shared.Presets.Lines().back(), "last,0,0,0");
}

}  // namespace
