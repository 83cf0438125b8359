/*
 * Sends real key presses to native forms and checks which button they click, how the form closes
 * and where the focus goes. ShowModal blocks its caller, so the modal test does its work from
 * timers that run inside the modal loop: one presses the keys, the other closes the form if they
 * have no effect. The tab test shows its form normally and pumps messages itself after each key.
 * In both, the form has to be in the foreground before keys are sent.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_name.h"
#include "editor/editor_texts.h"
#include "palette/palette_texts.h"
#include "tests/win32/win32_test.h"

namespace widgets::win32::testing {
namespace {

// Only the caption and the left edge vary, so that two forms can stand side by side at 20 and 420.
FormOptions Options(const core::Text& caption, int left) {
    FormOptions options;
    options.caption = caption;
    options.left = left;
    options.top = 100;
    options.clientWidth = 366;
    options.clientHeight = 259;
    options.fontName = core::JapaneseFontName;
    return options;
}

using DialogKeysTest = Win32Test;

TEST_F(DialogKeysTest, ModalFormDisablesTheOwnerAndAnswersEnterEscapeAndAccessKeys) {
    auto main = application->CreateForm(Options(palette::ApplicationTitle, 20));
    auto modal = application->CreateForm(Options(editor::EditorCaption, 420));
    Edit& edit = modal->AddEdit(Named("Edit1", {48, 8, 161, 21}));
    Panel& panel = modal->AddPanel({.name = "Panel1",
                                    .bounds = {0, 230, 366, 29},
                                    .dock = Dock::Bottom,
                                    .background = Rgb{232, 232, 232},
                                    .raisedEdge = true});
    Button& okButton = modal->AddButton({.name = "Button1",
                                         .bounds = {8, 2, 89, 25},
                                         .caption = editor::OkButtonCaption,
                                         .role = ButtonRole::Default},
                                        &panel);
    Button& cancelButton = modal->AddButton({.name = "Button2",
                                             .bounds = {112, 2, 121, 25},
                                             .caption = editor::CancelButtonCaption,
                                             .role = ButtonRole::Cancel},
                                            &panel);
    // Both timers belong to the modal form and are started from its onShow, so they tick while
    // ShowModal is waiting.
    Timer& act = modal->AddTimer();
    Timer& giveUp = modal->AddTimer();

    std::string pressed;
    int closes = 0;
    okButton.onClick = [&](Control&) {
        pressed += "ok";
        modal->Close();
    };
    cancelButton.onClick = [&](Control&) {
        pressed += "cancel";
        modal->Close();
    };
    // Counts closes separately from button clicks, because Alt+F4 must close the form while
    // pressed stays empty.
    modal->onClose = [&] { ++closes; };

    // The control that has the focus, the keys held down together, and the button text expected in
    // pressed.
    struct Case {
        const char* name;
        Control* start;
        std::vector<WORD> keys;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Alt+N", &edit, {VK_MENU, 'N'}, "cancel"},
        {"Enter on the cancel button", &cancelButton, {VK_RETURN}, "cancel"},
        {"Enter in the text box", &edit, {VK_RETURN}, "ok"},
        {"Escape", &edit, {VK_ESCAPE}, "cancel"},
        {"Alt+Y", &edit, {VK_MENU, 'Y'}, "ok"},
        {"Alt+F4", &edit, {VK_MENU, VK_F4}, ""},
    };
    main->Show();
    ASSERT_TRUE(BringToFront(NativeHandle(*main), &Pump()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two forms are reused for all six cases, so the results are reset and the handlers
        // assigned anew each time. Those handlers refer to locals of this loop pass and must not
        // run after it.
        pressed.clear();
        closes = 0;
        bool ownerDisabled = false;
        bool gaveUp = false;
        act.onTimer = [&] {
            // The owner must be disabled both as a native window and in the widget's own state.
            ownerDisabled = !IsWindowEnabled(NativeHandle(*main)) && !main->Enabled();
            SetForegroundWindow(NativeHandle(*modal));
            c.start->SetFocus();
            // Keys go to the foreground window: wait for the next tick until
            // the modal form is there.
            if (GetForegroundWindow() != NativeHandle(*modal) || !c.start->Focused()) return;
            // Stopped before the keys are sent, so that a further tick cannot press them a second
            // time.
            act.SetEnabled(false);
            PressKeys(c.keys);
        };
        // A safety net: if the keys do not close the form within 3000 ms, this ends the modal loop
        // and the case fails instead of hanging.
        giveUp.onTimer = [&] {
            gaveUp = true;
            modal->Close();
        };
        modal->onShow = [&] {
            act.SetInterval(100);
            act.SetEnabled(true);
            giveUp.SetInterval(3000);
            giveUp.SetEnabled(true);
        };
        modal->ShowModal();
        // After a normal close this timer is still running. It is stopped here so that it cannot
        // close the form in the next case.
        giveUp.SetEnabled(false);

        EXPECT_FALSE(gaveUp);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_EQ(pressed, c.expected);
        // Exactly one close: the click handler's call to Close must not raise onClose twice.
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(modal->Visible());
        EXPECT_TRUE(main->Enabled());
        // Once the dialog is gone, activation must return to the owner and not to some other
        // window.
        EXPECT_EQ(GetActiveWindow(), NativeHandle(*main));
        EXPECT_FALSE(application->Terminated());
    }
}

TEST_F(DialogKeysTest, TabVisitsControlsInCreationOrderIntoPanels) {
    auto form = application->CreateForm(Options(editor::EditorCaption, 20));
    form->AddLabel(Named("Label1", {0, 0, 65, 13}, editor::DataListCaption));
    form->AddListBox({.name = "ListBox1", .bounds = {0, 16, 137, 185}, .itemHeight = 13});
    form->AddButton(Named("Button3", {0, 200, 41, 25}, editor::MoveUpCaption));
    Panel& panel2 = form->AddPanel({.name = "Panel2", .bounds = {144, 16, 217, 209}, .raisedEdge = true});
    form->AddLabel(Named("Label5", {8, 12, 39, 13}, editor::NameLabelCaption), &panel2);
    form->AddEdit(Named("Edit1", {48, 8, 161, 21}), &panel2);
    form->AddComboBoxEx({.name = "ComboBoxEx1", .bounds = {8, 32, 201, 22}, .itemHeight = 16}, &panel2);
    form->AddComboBox({.name = "ComboBox1", .bounds = {136, 88, 73, 21}, .editable = true}, &panel2);
    Panel& panel1 = form->AddPanel({.name = "Panel1", .bounds = {0, 230, 366, 29}, .dock = Dock::Bottom});
    form->AddButton({.name = "Button1",
                     .bounds = {8, 2, 89, 25},
                     .caption = editor::OkButtonCaption,
                     .role = ButtonRole::Default},
                    &panel1);
    form->AddButton(Named("Button2", {112, 2, 121, 25}, editor::CancelButtonCaption), &panel1);

    form->Show();
    ASSERT_TRUE(BringToFront(NativeHandle(*form), &Pump()));
    // Gives a readable name even when nothing has the focus, so comparisons never touch a null
    // pointer.
    auto focusedName = [&]() -> std::string {
        Control* focused = form->FocusedControl();
        return focused ? focused->Name() : std::string("(none)");
    };
    // The first focus may arrive only while messages are pumped, so the test waits for it before
    // checking where it is.
    ASSERT_TRUE(PumpUntil(Pump(), [&] { return form->FocusedControl() != nullptr; }));
    EXPECT_EQ(focusedName(), "ListBox1");
    // The walk starts on ListBox1, goes through the controls of Panel2, then those of Panel1, and
    // wraps. The two labels are not visited.
    for (const char* expected :
         {"Button3", "Edit1", "ComboBoxEx1", "ComboBox1", "Button1", "Button2", "ListBox1"}) {
        const std::string before = focusedName();
        PressKeys(Pump(), {VK_TAB});
        // Waits for any change, up to 1500 ms. The result is not checked here, because the
        // comparison below then reports the name that actually has the focus.
        PumpUntil(
            Pump(), [&] { return focusedName() != before; }, 1500);
        EXPECT_EQ(focusedName(), expected);
        EXPECT_TRUE(form->FindControl(expected)->Focused());
    }
    // The focus is back on ListBox1, the first stop, so one step backwards must wrap to Button2,
    // the last one.
    PressKeys(Pump(), {VK_SHIFT, VK_TAB});
    PumpUntil(
        Pump(), [&] { return focusedName() != "ListBox1"; }, 1500);
    EXPECT_EQ(focusedName(), "Button2");
}

}  // namespace
}  // namespace widgets::win32::testing
