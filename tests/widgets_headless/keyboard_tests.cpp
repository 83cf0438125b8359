// Keys a user presses on a form: default and cancel buttons, access keys,
// the tab order and the arrow keys.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/widgets_headless/options.h"
#include "widgets/headless/headless.h"

namespace {

using headless_test::FormNamed;
using headless_test::Named;
using widgets::ButtonRole;
using widgets::Control;
using widgets::Form;
using widgets::headless::HeadlessApplication;
using widgets::headless::Key;

// Laid out like the editor: lists and buttons on the form, fields on one
// panel, OK and Cancel on another; one field is added to the first panel
// only after the second panel, and labels sit in between.
struct EditorLike {
    // The application is declared before the form because the form's initialiser calls it. Members
    // are destroyed in reverse order, so the form goes first and the application last.
    HeadlessApplication app;
    std::unique_ptr<Form> form = app.CreateForm(FormNamed("Form2"));
    std::vector<std::string> clicks;

    EditorLike() {
        form->AddLabel(Named("Label1", "list"));
        form->AddListBox(Named("ListBox1"));
        AddButton(Named("Button3", "up"));
        auto& fields = form->AddPanel(Named("Panel2"));
        form->AddLabel(Named("Label5", "name"), &fields);
        form->AddEdit(Named("Edit1"), &fields);
        AddButton(Named("Button8", "import(&G)"), &fields);
        auto& bottom = form->AddPanel(Named("Panel1"));
        AddButton(Named("Button1", "OK(&Y)", ButtonRole::Default), &bottom);
        AddButton(Named("Button2", "Cancel(&N)", ButtonRole::Cancel), &bottom);
        // Added to Panel2 when Panel1 already has its buttons, so creation order and tab order
        // differ here: the tab test expects Button7 right after Button8 and before Button1.
        AddButton(Named("Button7", "a && b"), &fields);
        // Closing is logged in the same vector as the button names, so one comparison checks what
        // happened and in which order.
        form->onClose = [this] { clicks.push_back("closed"); };
        // Shown last, when every tab stop exists. The tab test relies on ListBox1 having the focus
        // straight after this, before any key is pressed.
        form->Show();
    }

    // Logs a click under the name of the control that raised it. The handler keeps a pointer to
    // this object, so the fixture must stay where it was built for as long as the form can raise
    // events.
    void AddButton(const widgets::ButtonOptions& options, widgets::Panel* parent = nullptr) {
        form->AddButton(options, parent).onClick = [this](Control& sender) {
            clicks.push_back(sender.Name());
        };
    }

    std::string FocusedName() {
        Control* focused = form->FocusedControl();
        return focused == nullptr ? "none" : focused->Name();
    }
};

TEST(HeadlessKeys, EnterEscapeAltAndAltF4ActLikeADialog) {
    // One key press and the clicks it must cause. If key is set it is pressed alone and accessKey
    // stays 0; if key is empty, accessKey is pressed together with Alt.
    struct Case {
        std::string focus;
        std::optional<Key> key;
        char accessKey;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Edit1", Key::Enter, 0, {"Button1"}},     {"ListBox1", Key::Enter, 0, {"Button1"}},
        {"Button3", Key::Enter, 0, {"Button3"}},  // a focused push button wins
        {"Button2", Key::Enter, 0, {"Button2"}},   {"Edit1", Key::Escape, 0, {"Button2"}},
        {"Button1", Key::Escape, 0, {"Button2"}},  {"Edit1", Key::AltF4, 0, {"closed"}},
        {"Edit1", std::nullopt, 'y', {"Button1"}}, {"Edit1", std::nullopt, 'Y', {"Button1"}},
        {"Edit1", std::nullopt, 'n', {"Button2"}}, {"Edit1", std::nullopt, 'g', {"Button8"}},
        {"Edit1", std::nullopt, 'b', {}},  // "&&" is a plain ampersand
        {"Edit1", std::nullopt, 'q', {}},
    };
    for (const auto& c : cases) {
        // A new form for each case, so neither the log nor the focus carries over from the case
        // before.
        EditorLike editor;
        SCOPED_TRACE(c.focus + " / " +
                     (c.key ? std::to_string(static_cast<int>(*c.key)) : std::string(1, c.accessKey)));
        editor.form->FindControl(c.focus)->SetFocus();
        if (c.key) {
            editor.app.UserPressKey(*editor.form, *c.key);
        } else {
            editor.app.UserPressAlt(*editor.form, c.accessKey);
        }
        // The key press is only carried out when the queue runs, so the checks must come after
        // this call.
        editor.app.RunPending();
        EXPECT_EQ(editor.clicks, c.expected);
        // Keys click without moving the focus.
        EXPECT_EQ(editor.FocusedName(), c.focus);
    }
}

TEST(HeadlessKeys, TabVisitsPanelControlsWherePanelsStandAndSkipsLabels) {
    EditorLike editor;
    // The labels are missing because they are no tab stops, and neither panel appears by its own
    // name, only through the controls on it.
    const std::vector<std::string> order = {"ListBox1", "Button3", "Edit1",  "Button8",
                                            "Button7",  "Button1", "Button2"};
    EXPECT_EQ(editor.FocusedName(), order.front());  // the first stop takes the focus on show

    std::vector<std::string> forward;
    std::vector<std::string> backward;
    // Seven presses for seven stops: the first lands on Button3 and the last wraps from Button2 to
    // ListBox1, so the backward loop starts where this one started.
    for (std::size_t i = 0; i < order.size(); ++i) {
        editor.app.UserPressKey(*editor.form, Key::Tab);
        editor.app.RunPending();
        forward.push_back(editor.FocusedName());
    }
    // From ListBox1 the first step back wraps to Button2, which makes the visited names exactly
    // the reversed order, ending on ListBox1 again.
    for (std::size_t i = 0; i < order.size(); ++i) {
        editor.app.UserPressKey(*editor.form, Key::ShiftTab);
        editor.app.RunPending();
        backward.push_back(editor.FocusedName());
    }
    std::vector<std::string> expectedForward(order.begin() + 1, order.end());
    expectedForward.push_back(order.front());
    std::vector<std::string> expectedBackward(order.rbegin(), order.rend());
    EXPECT_EQ(forward, expectedForward);
    EXPECT_EQ(backward, expectedBackward);
}

TEST(HeadlessKeys, FocusFollowsClicksAndTypingButNotLabelsOrPanels) {
    EditorLike editor;
    // The cast to a reference throws std::bad_cast if the name belongs to another kind of control,
    // so a changed layout fails here and not later.
    auto& edit = dynamic_cast<widgets::Edit&>(*editor.form->FindControl("Edit1"));
    auto& ok = dynamic_cast<widgets::Button&>(*editor.form->FindControl("Button1"));
    editor.app.UserType(edit, "x");
    // Posted rather than checked at once: it runs in its turn between the user's actions when
    // RunPending works through the queue. The captured locals are still alive then.
    editor.app.Post([&] { EXPECT_EQ(editor.FocusedName(), "Edit1"); });
    editor.app.UserFocus(*editor.form->FindControl("Label5"));
    editor.app.UserFocus(*editor.form->FindControl("Panel2"));
    editor.app.Post([&] { EXPECT_EQ(editor.FocusedName(), "Edit1"); });
    editor.app.UserClick(ok);
    editor.app.RunPending();
    EXPECT_EQ(editor.FocusedName(), "Button1");
    EXPECT_TRUE(ok.Focused());
    EXPECT_FALSE(edit.Focused());
    EXPECT_EQ(editor.clicks, std::vector<std::string>{"Button1"});
}

TEST(HeadlessKeys, ArrowsMoveTheFocusedListAndRaiseItsEvent) {
    EditorLike editor;
    auto& list = dynamic_cast<widgets::ListBox&>(*editor.form->FindControl("ListBox1"));
    list.AddItems({"a", "b"});
    std::vector<int> clicked;
    list.onClick = [&] { clicked.push_back(list.ItemIndex()); };
    list.SetFocus();
    // The index goes from -1 to 0, to 1, stays at 1, then goes to 0 and stays at 0. The third Down
    // and the second Up change nothing and raise no event, so five keys give three entries.
    for (Key key : {Key::Down, Key::Down, Key::Down, Key::Up, Key::Up}) {
        editor.app.UserPressKey(*editor.form, key);
    }
    editor.app.RunPending();
    // From no line to the first, then down to the end, where it stops.
    EXPECT_EQ(clicked, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(list.ItemIndex(), 0);
}

}  // namespace
