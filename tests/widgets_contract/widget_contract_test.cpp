// What every backend of the widget layer promises alike. The cases run
// against each backend, so a difference between two of them fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/font_name.h"
#include "core/my_func.h"
#include "editor/editor_texts.h"
#include "tests/widgets_contract/contract_user.h"
#include "tests/widgets_headless/options.h"
#include "widgets/dpi_scale.h"

namespace widgets_contract {
namespace {

using widgets::Bounds;
using widgets::ButtonRole;
using widgets::Dock;
using widgets::Form;
using widgets::FormOptions;

enum class Backend { Headless, Win32 };

// Outside Windows the headless user is returned whatever is asked for, so the suite must list
// Win32 only where _WIN32 is defined; elsewhere it would run the headless cases twice under two
// names.
std::unique_ptr<ContractUser> UserOf(Backend backend) {
#ifdef _WIN32
    if (backend == Backend::Win32) return Win32User();
#endif
    (void)backend;
    return HeadlessUser();
}

// Forms differ only in caption and left edge. The 366 x 259 client area is what the docking
// numbers below are worked out from, so a change here changes those too.
FormOptions Placed(const core::Text& caption, int left) {
    FormOptions options;
    options.caption = caption;
    options.left = left;
    options.top = 100;
    options.clientWidth = 366;
    options.clientHeight = 259;
    options.fontName = core::JapaneseFontName;
    options.fontHeight = 13;
    return options;
}

headless_test::Named At(const std::string& name, Bounds bounds, const core::Text& caption = {},
                        ButtonRole role = ButtonRole::Normal) {
    return WithBounds(headless_test::Named(name, caption, role), bounds);
}

// Taken by value, so it can wrap a temporary from At and return the changed copy.
headless_test::Named Editable(headless_test::Named options) {
    options.editable = true;
    return options;
}

// The vector must hold width times height pixels, here 32 * 12 = 384, and the size must match the
// one given to CreateImageList.
widgets::Image Solid(widgets::Rgb colour) {
    return widgets::Image{32, 12, std::vector<std::optional<widgets::Rgb>>(32 * 12, colour)};
}

// The quotes keep an empty text, shown as '', apart from no text at all, shown as (none).
std::string Shown(const std::optional<core::Text>& text) {
    return text ? "'" + *text + "'" : "(none)";
}

// Bounds are compared as text so that a failure prints them readably, as in "0,230 366 x 29".
std::string Shown(const Bounds& bounds) {
    return std::to_string(bounds.left) + "," + std::to_string(bounds.top) + " " +
           std::to_string(bounds.width) + " x " + std::to_string(bounds.height);
}

// Observations in the order made, separated by blanks.
struct Seen {
    std::string text;
    Seen& operator<<(const std::string& value) {
        // The blank goes before a value rather than after it, so the expected strings need no
        // trailing blank.
        text += (text.empty() ? "" : " ") + value;
        return *this;
    }
    // A bool takes this overload too and is logged as 1 or 0.
    Seen& operator<<(int value) { return *this << std::to_string(value); }
};

// Each test gets its own user, application and main form, so no state is carried from one test to
// the next.
class WidgetContract : public ::testing::TestWithParam<Backend> {
protected:
    // The order of these three members matters: app refers into user, and main is made by app.
    // Destruction runs the other way, so the form goes before the application that made it.
    std::unique_ptr<ContractUser> user = UserOf(GetParam());
    widgets::Application& app = user->App();
    std::unique_ptr<Form> main = app.CreateForm(Placed("main", 10));
};

// Program changes, with the form's windows not made yet and with the form
// shown: what the program set is what it reads, and no user event follows.
TEST_P(WidgetContract, ProgramChangesKeepTheirStateAndRaiseNoUserEvent) {
    struct Case {
        const char* name;
        // Gets a new form, logs what it reads back into Seen and counts in events the handlers
        // that ran. The caller expects that count to stay 0.
        std::function<void(Form&, Seen&, int& events)> run;
        const char* expected;
    };
    const auto images = app.CreateImageList(32, 12, {Solid({255, 0, 0}), Solid({0, 0, 255})});
    const std::vector<Case> cases = {
        {"drop-down choice",
         [](Form& form, Seen& seen, int& events) {
             widgets::ComboBox& box = form.AddComboBox(At("box", {8, 8, 129, 21}));
             box.onSelect = [&events] { ++events; };
             box.AddItems({"a", "b", "c"});
             // With three items the valid indexes are 0 to 2. Both 3, one past the end, and -5
             // must read back as -1, and a valid index must still work after them.
             for (int index : {1, 3, -5, 2}) {
                 box.SetItemIndex(index);
                 seen << box.ItemIndex();
             }
             seen << box.Item(2) << Shown(box.GetText());
         },
         "1 -1 -1 2 c 'c'"},
        {"drop-down refill",
         [](Form& form, Seen& seen, int& events) {
             widgets::ComboBox& box = form.AddComboBox(At("box", {8, 8, 129, 21}));
             box.onSelect = [&events] { ++events; };
             box.AddItems({"a", "b"});
             box.SetItemIndex(1);
             // The chosen "b" moves from 1 to 2 here, yet the expected index is -1: replacing the
             // items drops the choice and follows neither the old index nor the old text.
             box.ReplaceItems({"a", "x", "b"});
             seen << box.ItemIndex() << box.ItemCount() << box.Item(1);
             std::vector<core::Text> many;
             for (int i = 0; i < 300; ++i) many.push_back("line" + std::to_string(i));
             box.ReplaceItems(many);
             box.SetItemIndex(299);
             seen << box.ItemIndex() << box.Item(299);
             // An empty list is a valid replacement; the choice of 299 must not outlive the lines.
             box.ReplaceItems({});
             seen << box.ItemIndex() << box.ItemCount();
         },
         "-1 3 x 299 line299 -1 0"},
        {"choice-only drop-down given a text",
         [](Form& form, Seen& seen, int& events) {
             widgets::ComboBox& box = form.AddComboBox(At("box", {8, 8, 129, 21}));
             box.onSelect = [&events] { ++events; };
             box.AddItems({"a", "b", "b"});
             // "b" stands at 1 and 2, and the first match wins, so the index is 1.
             box.SetText("b");
             seen << box.ItemIndex();
             // No item matches, so the choice is dropped and the text reads empty; neither "z" nor
             // the former "b" is kept.
             box.SetText("z");
             seen << box.ItemIndex() << Shown(box.GetText());
         },
         "1 -1 ''"},
        {"editable drop-down",
         [](Form& form, Seen& seen, int& events) {
             widgets::ComboBox& box = form.AddComboBox(Editable(At("width", {8, 8, 73, 21})));
             box.onSelect = [&events] { ++events; };
             box.AddItems({"0", "13"});
             box.SetItemIndex(1);
             seen << Shown(box.GetText());
             box.SetText("45000");
             seen << Shown(box.GetText());
             box.SetText("\xED\x40");  // comes back from UTF-16 as other bytes
             // Holds only if GetText returns the very bytes given to SetText, not a text read back
             // and converted.
             seen << (box.GetText() == core::Text("\xED\x40") ? "same" : "changed");
             // Clearing must drop the text set by the program as well as the choice.
             box.Clear();
             seen << box.ItemIndex() << Shown(box.GetText());
         },
         "'13' '45000' same -1 ''"},
        {"image drop-down",
         [&images](Form& form, Seen& seen, int&) {
             widgets::ComboBoxEx& box = form.AddComboBoxEx(At("colours", {8, 8, 201, 22}));
             box.SetImages(*images);
             box.AddItem("x", 0);
             box.AddItem("y", 1);
             box.AddItem("z", 1);
             // Same rule as for the plain drop-down: 3 and -1 both read back as -1, and 2 is then
             // accepted.
             for (int index : {1, 3, -1, 2}) {
                 box.SetItemIndex(index);
                 seen << box.ItemIndex();
             }
             // "z" was added with image 1, so the image number belongs to the item and need not
             // equal its index.
             seen << box.ItemImage(2) << box.Item(0);
         },
         "1 -1 -1 2 1 x"},
        {"list lines",
         [](Form& form, Seen& seen, int& events) {
             widgets::ListBox& list = form.AddListBox(At("lines", {8, 8, 137, 100}));
             list.onClick = [&events] { ++events; };
             list.AddItems({"a", "b", "c"});
             list.AddItem("d");
             // Starts on "c". After the first deletion the lines are b, c, d with the choice at 1;
             // after SetItem they are b, C, d; after the last deletion two lines are left and none
             // is chosen.
             list.SetItemIndex(2);
             list.DeleteItem(0);  // a line above: the choice moves up with its line
             seen << list.ItemIndex();
             list.SetItem(1, "C");  // the chosen line itself: it stays chosen
             seen << list.ItemIndex() << list.Item(1);
             list.DeleteItem(7);  // no such line
             seen << list.ItemIndex() << list.ItemCount();
             list.DeleteItem(1);  // the chosen line: none chosen
             seen << list.ItemIndex() << list.ItemCount();
             // Unlike DeleteItem, which ignores a missing line, SetItem must throw. Logging "set"
             // otherwise makes a silent success show up in the comparison.
             try {
                 list.SetItem(5, "x");
                 seen << "set";
             } catch (const std::out_of_range&) {
                 seen << "out-of-range";
             }
             list.SetItemIndex(9);
             seen << list.ItemIndex();
         },
         "1 1 C 1 3 -1 2 out-of-range -1"},
        {"edit text",
         [](Form& form, Seen& seen, int&) {
             widgets::Edit& edit = form.AddEdit(At("name", {8, 8, 161, 21}));
             seen << Shown(edit.GetText());
             // The empty text comes last, so it also has to replace a text that is already there.
             for (const core::Text& text :
                  {core::Text("\x8a\x4f\x8c\x60\x90\xfc"), core::Text("\xED\x40"), core::Text{}}) {
                 edit.SetText(text);
                 seen << (edit.GetText() == text ? "same" : "changed");
             }
         },
         "'' same same same"},
        {"docked panel",
         [](Form& form, Seen& seen, int&) {
             // Docking overrides the given place and width and keeps the height: the top becomes
             // 259 - 29 = 230 and the width 366. The button's left stays 8, as it is counted from
             // the panel.
             widgets::Panel& panel =
                 form.AddPanel({.name = "panel", .bounds = {0, 200, 300, 29}, .dock = Dock::Bottom});
             widgets::Button& button =
                 form.AddButton(At("ok", {8, 2, 89, 25}, editor::OkButtonCaption), &panel);
             const Bounds placed = panel.GetBounds();
             seen << placed.left << placed.top << placed.width << placed.height << button.GetBounds().left;
         },
         "0 230 366 29 8"},
        {"caption and place",
         [](Form& form, Seen& seen, int&) {
             // Placed gave the form left 400 and top 100, so reading 333 and 44 shows that the new
             // values took hold.
             form.SetCaption("renamed");
             form.SetLeft(333);
             form.SetTop(44);
             seen << form.Caption() << form.Left() << form.Top();
         },
         "renamed 333 44"},
    };
    // Each case runs twice, each time on a new form, since a backend may keep state differently
    // before and after its windows exist.
    for (const bool shown : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shown ? ", form shown" : ", form's windows not made yet"));
            auto form = app.CreateForm(Placed("form", 400));
            if (shown) form->Show();
            Seen seen;
            int events = 0;
            c.run(*form, seen, events);
            // An event that was queued rather than raised at once would be missed without this,
            // and the count below would pass wrongly.
            user->HandleQueued();
            EXPECT_EQ(seen.text, c.expected);
            EXPECT_EQ(events, 0);
            // Setting state must neither show a hidden form nor hide a shown one.
            EXPECT_EQ(form->Visible(), shown);
        }
    }
}

TEST_P(WidgetContract, TheUsersChangesReachTheProgram) {
    widgets::ComboBox& box = main->AddComboBox(At("box", {8, 8, 129, 21}));
    widgets::ComboBoxEx& colours = main->AddComboBoxEx(
        {.name = "colours", .bounds = {8, 40, 201, 22}, .itemHeight = 16, .visibleItems = 8});
    widgets::ListBox& list = main->AddListBox(At("lines", {8, 72, 137, 100}));
    widgets::Edit& edit = main->AddEdit(At("name", {160, 72, 161, 21}));
    widgets::ComboBox& width = main->AddComboBox(Editable(At("width", {160, 104, 73, 21})));
    const auto images = app.CreateImageList(32, 12, {Solid({255, 0, 0}), Solid({0, 0, 255})});
    colours.SetImages(*images);
    for (const char* text : {"x", "y", "z"}) colours.AddItem(text, 1);
    box.AddItems({"a", "b", "c"});
    list.AddItems({"l0", "l1", "l2"});
    width.AddItems({"0", "13"});
    Seen seen;
    // The handlers read the index themselves, so the control must have taken the new choice before
    // it raises the event.
    box.onSelect = [&] { seen << "select" << box.ItemIndex(); };
    list.onClick = [&] { seen << "click" << list.ItemIndex(); };
    width.onSelect = [&] { seen << "width" << width.ItemIndex(); };
    user->ShowAndActivate(*main);

    user->Pick(box, 2);
    user->Pick(colours, 1);
    // This box has no handler, so its choice is read directly and logs a bare 1.
    seen << colours.ItemIndex();
    user->ClickLine(list, 2);
    user->ClickLine(list, 2);  // the line already chosen: still the user's click
    // The same text twice, as wide characters and as bytes, so that each backend can type the form
    // it takes. The program must read the bytes in either case.
    user->Type(edit, L"4\u5916", "4\x8a\x4f");
    seen << Shown(edit.GetText());
    user->Pick(width, 1);
    seen << Shown(width.GetText());
    // Typing over the chosen "13" changes the text but raises no onSelect and leaves the index at
    // 1, which is why the expected log ends in '250' 1 with no further "width".
    user->Type(width, L"250", "250");
    seen << Shown(width.GetText()) << width.ItemIndex();
    EXPECT_EQ(seen.text, "select 2 1 click 2 click 2 '4\x8a\x4f' width 1 '13' '250' 1");
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(list.ItemIndex(), 2);
}

// A form shown modally, and the ways of closing it; and Show, ShowModal and
// Close on a form in each other state.
TEST_P(WidgetContract, ModalShowAndCloseFromEveryState) {
    // A form with its controls and counters. The handlers hold a reference to this struct, so it
    // lives on the heap and must not be moved or copied once they are set.
    struct Dialog {
        std::unique_ptr<Form> form;
        widgets::ComboBox& box;
        widgets::Button& other;
        widgets::Button& ok;
        widgets::Button& cancel;
        int shows = 0;
        int closes = 0;
        Seen log;
    };
    auto make = [this] {
        auto form = app.CreateForm(Placed("dialog", 400));
        widgets::ComboBox& box = form->AddComboBox(At("box", {8, 8, 129, 21}));
        widgets::Button& other = form->AddButton(At("other", {8, 40, 89, 25}, "&Other"));
        widgets::Button& ok =
            form->AddButton(At("ok", {8, 200, 89, 25}, editor::OkButtonCaption, ButtonRole::Default));
        widgets::Button& cancel = form->AddButton(
            At("cancel", {112, 200, 121, 25}, editor::CancelButtonCaption, ButtonRole::Cancel));
        // Moving the unique_ptr leaves the form itself where it is, so the references to its
        // controls stay valid.
        auto dialog = std::make_unique<Dialog>(Dialog{std::move(form), box, other, ok, cancel, 0, 0, Seen{}});
        Dialog& d = *dialog;
        d.box.AddItems({"a", "b"});
        d.form->onShow = [&d] { ++d.shows; };
        d.form->onClose = [&d] {
            ++d.closes;
            // Closing again from inside onClose must not raise onClose a second time; closes would
            // otherwise pass 1 and the handler would keep calling itself.
            d.form->Close();  // the same close
        };
        d.ok.onClick = [&d](widgets::Control&) {
            d.log << "ok";
            d.form->Close();
        };
        d.cancel.onClick = [&d](widgets::Control&) {
            d.log << "cancel";
            d.form->Close();
        };
        d.other.onClick = [&d](widgets::Control&) { d.log << "other"; };
        return dialog;
    };
    // The main form has to be shown before any dialog, as the cases check that a modal dialog
    // disables it and that closing the dialog enables it again.
    user->ShowAndActivate(*main);

    struct ModalCase {
        const char* name;
        // Runs inside the modal loop and is expected to close the dialog, by itself or through the
        // user's action.
        std::function<void(ContractUser&, Dialog&)> script;
        // The buttons that were clicked, in order. It is empty where the form closes without a
        // button, so the close box and Alt+F4 must not act as a click on Cancel.
        const char* log;
    };
    const std::vector<ModalCase> modal = {
        {"the program closes it", [](ContractUser&, Dialog& d) { d.form->Close(); }, ""},
        {"close box", [](ContractUser& u, Dialog& d) { u.CloseBox(*d.form); }, ""},
        {"Alt+F4 from the drop-down",
         [](ContractUser& u, Dialog& d) {
             d.box.SetFocus();
             u.Press(*d.form, Key::AltF4);
         },
         ""},
        {"Alt+F4 from a button",
         [](ContractUser& u, Dialog& d) {
             d.other.SetFocus();
             u.Press(*d.form, Key::AltF4);
         },
         ""},
        {"Enter, no push button focused: the default button",
         [](ContractUser& u, Dialog& d) {
             d.box.SetFocus();
             u.Press(*d.form, Key::Enter);
         },
         "ok"},
        {"Enter on another push button: that one",
         [](ContractUser& u, Dialog& d) {
             d.other.SetFocus();
             u.Press(*d.form, Key::Enter);
             // The handler of "other" does not close the form, so the script does; the check that
             // the script closed it would fail otherwise.
             d.form->Close();
         },
         "other"},
        {"Escape: the cancel button",
         [](ContractUser& u, Dialog& d) {
             d.box.SetFocus();
             u.Press(*d.form, Key::Escape);
         },
         "cancel"},
        {"access key of OK", [](ContractUser& u, Dialog& d) { u.PressAlt(*d.form, 'y'); }, "ok"},
        {"access key of Cancel, upper case", [](ContractUser& u, Dialog& d) { u.PressAlt(*d.form, 'N'); },
         "cancel"},
        {"a click on OK", [](ContractUser& u, Dialog& d) { u.Click(d.ok); }, "ok"},
        {"shown modally again from inside, then closed",
         [](ContractUser&, Dialog& d) {
             // A second modal loop here would wait for a close that only the lines after it make.
             d.form->ShowModal();  // already shown: returns at once
             d.log << "returned";
             d.form->Close();
         },
         "returned"},
    };
    for (const ModalCase& c : modal) {
        SCOPED_TRACE(c.name);
        auto d = make();
        bool blocked = false;
        bool closedByScript = false;
        bool returned = false;
        // The first function enters the modal loop and the second runs from inside it, so the
        // script can act while ShowModal has not yet returned.
        user->While(
            [&] {
                d->form->ShowModal();
                returned = true;
            },
            [&] {
                // Has to be sampled inside the loop: by the time ShowModal returns, the main form
                // is enabled and the dialog hidden again.
                blocked = !main->Enabled() && d->form->Visible();
                c.script(*user, *d);
                // Exactly one close counts; none or two both make the case fail.
                closedByScript = d->closes == 1;
                // Not closed: end the loop anyway, so the next case runs.
                if (!closedByScript) d->form->Close();
            });
        EXPECT_TRUE(closedByScript);
        // Shows that the close ended the modal loop, not just hid the form.
        EXPECT_TRUE(returned);
        EXPECT_TRUE(blocked);
        EXPECT_EQ(d->log.text, c.log);
        EXPECT_EQ(d->shows, 1);
        EXPECT_EQ(d->closes, 1);
        EXPECT_FALSE(d->form->Visible());
        EXPECT_TRUE(main->Enabled());
        // Closing a dialog must leave the application running; only closing the main form, at the
        // end of this test, ends it.
        EXPECT_FALSE(app.Terminated());
    }

    struct StateCase {
        const char* name;
        // Runs directly, with no script to close the form, so nothing in it may block.
        std::function<void(Dialog&)> act;
        int shows;
        int closes;
        bool visible;
    };
    const std::vector<StateCase> states = {
        {"Close on a form never shown", [](Dialog& d) { d.form->Close(); }, 0, 0, false},
        {"Close on a form shown and closed",
         [](Dialog& d) {
             d.form->Show();
             d.form->Close();
             d.form->Close();
         },
         1, 1, false},
        {"Show on a form shown", [](Dialog& d) { d.form->Show(), d.form->Show(); }, 1, 0, true},
        {"ShowModal on a form shown", [](Dialog& d) { d.form->Show(), d.form->ShowModal(); }, 1, 0, true},
        {"shown again after a close",
         [](Dialog& d) {
             d.form->Show();
             d.form->Close();
             d.form->Show();
         },
         2, 1, true},
    };
    for (const StateCase& c : states) {
        SCOPED_TRACE(c.name);
        auto d = make();
        c.act(*d);
        EXPECT_EQ(d->shows, c.shows);
        EXPECT_EQ(d->closes, c.closes);
        EXPECT_EQ(d->form->Visible(), c.visible);
        EXPECT_TRUE(main->Enabled());
        EXPECT_FALSE(app.Terminated());
    }

    // Kept for last, since closing the main form terminates the application and the cases above
    // expect it to be running.
    int mainCloses = 0;
    main->onClose = [&] { ++mainCloses; };
    user->CloseBox(*main);
    EXPECT_EQ(mainCloses, 1);
    EXPECT_TRUE(app.Terminated());
}

// The order in which controls are added here is the expected Tab order, so moving an Add call
// changes the result.
TEST_P(WidgetContract, TabOrderDefaultCancelAndArrowKeys) {
    // Labels take no focus: neither this one nor Label5 appears in the expected order.
    main->AddLabel(At("Label1", {8, 0, 65, 13}, "&Label"));
    widgets::ListBox& list = main->AddListBox(At("ListBox1", {8, 16, 137, 120}));
    widgets::Button& up = main->AddButton(At("Button3", {8, 140, 41, 25}, "up"));
    // The panels are no stops themselves, but Tab passes through the controls inside them, here
    // Edit1 and ComboBox1, before it goes on to the next panel.
    widgets::Panel& fields =
        main->AddPanel({.name = "Panel2", .bounds = {150, 16, 210, 150}, .raisedEdge = true});
    main->AddLabel(At("Label5", {8, 12, 39, 13}, "name"), &fields);
    widgets::Edit& edit = main->AddEdit(At("Edit1", {48, 8, 150, 21}), &fields);
    main->AddComboBox(Editable(At("ComboBox1", {48, 40, 73, 21})), &fields);
    widgets::Panel& buttons =
        main->AddPanel({.name = "Panel1", .bounds = {0, 230, 366, 29}, .dock = Dock::Bottom});
    widgets::Button& ok = main->AddButton(
        At("Button1", {8, 2, 89, 25}, editor::OkButtonCaption, ButtonRole::Default), &buttons);
    widgets::Button& cancel = main->AddButton(
        At("Button2", {112, 2, 121, 25}, editor::CancelButtonCaption, ButtonRole::Cancel), &buttons);
    list.AddItems({"a", "b", "c"});
    Seen seen;
    // One handler serves all three buttons and logs the sender's name, so the log tells which one
    // was clicked.
    for (widgets::Button* button : {&up, &ok, &cancel})
        button->onClick = [&seen](widgets::Control& sender) { seen << sender.Name(); };
    list.onClick = [&] { seen << "line" << list.ItemIndex(); };
    user->ShowAndActivate(*main);
    auto focused = [&]() -> std::string {
        widgets::Control* control = main->FocusedControl();
        return control ? control->Name() : "(none)";
    };
    // Lets the messages that follow activation run before the first focus is read.
    core::WaitWithMessages(user->Pump(), 50);
    seen << focused();
    // There are six stops, so the sixth Tab comes round from Button2 to ListBox1.
    for (int step = 0; step < 6; ++step) {
        user->Press(*main, Key::Tab);
        seen << focused();
    }
    // Goes back over the same seam, from the first stop to the last.
    user->Press(*main, Key::ShiftTab);
    seen << focused();
    EXPECT_EQ(seen.text, "ListBox1 Button3 Edit1 ComboBox1 Button1 Button2 ListBox1 Button2");

    seen.text.clear();
    up.SetFocus();
    // A focused push button takes Enter ahead of the default button, so this logs Button3 and not
    // Button1.
    user->Press(*main, Key::Enter);  // the focused push button
    edit.SetFocus();
    user->Press(*main, Key::Enter);  // the default one
    user->Press(*main, Key::Escape);
    user->PressAlt(*main, 'n');
    list.SetItemIndex(0);
    list.SetFocus();
    user->Press(*main, Key::Down);
    EXPECT_EQ(seen.text, "Button3 Button1 Button2 Button2 line 1");
    EXPECT_EQ(list.ItemIndex(), 1);
}

// Docked panels keep to their edges at every density the window moves to,
// each taking its edge of what the ones before it left, with the controls
// they hold in their places inside them.
TEST_P(WidgetContract, DockedPanelsKeepToTheirEdgesAcrossDensityChanges) {
    struct Edge {
        Dock dock;
        // Mostly overridden by docking. Top and Bottom keep just the height given here, Left and
        // Right just the width.
        Bounds given;
        // Left and Right lie between the other two: 259 - 29 - 29 = 201 high, starting at 29.
        // Right starts at 366 - 80 = 286.
        Bounds laidOut;  // in the forms' pixels, in the 366 x 259 client area
        // In the window's pixels, from its client area and the scale.
        std::function<Bounds(const Bounds& client, const std::function<int(int)>& scaled)> shown;
    };
    const std::vector<Edge> edges = {
        {Dock::Top,
         {5, 5, 100, 29},
         {0, 0, 366, 29},
         [](const Bounds& c, const auto& s) {
             return Bounds{0, 0, c.width, s(29)};
         }},
        {Dock::Bottom,
         {0, 200, 300, 29},
         {0, 230, 366, 29},
         [](const Bounds& c, const auto& s) {
             return Bounds{0, c.height - s(29), c.width, s(29)};
         }},
        {Dock::Left,
         {9, 9, 60, 10},
         {0, 29, 60, 201},
         [](const Bounds& c, const auto& s) {
             // Twice the scaled 29 and not the scaled 58, because each of the two panels is
             // rounded on its own.
             return Bounds{0, s(29), s(60), c.height - 2 * s(29)};
         }},
        {Dock::Right,
         {0, 0, 80, 300},
         {286, 29, 80, 201},
         [](const Bounds& c, const auto& s) {
             return Bounds{c.width - s(80), s(29), s(80), c.height - 2 * s(29)};
         }},
    };
    std::vector<widgets::Panel*> panels;
    std::vector<widgets::Button*> buttons;
    for (const Edge& edge : edges) {
        const std::string name = "panel" + std::to_string(panels.size());
        // Panels are docked in the order added. Top and Bottom come first and take the full width;
        // Left and Right share what remains.
        panels.push_back(&main->AddPanel({.name = name, .bounds = edge.given, .dock = edge.dock}));
        buttons.push_back(&main->AddButton(At(name + "ok", {8, 2, 41, 25}, "ok"), panels.back()));
    }
    user->ShowAndActivate(*main);
    // Taken as the density the form opens at, so a move to the same value is skipped.
    int current = widgets::LayoutDpi;
    // Goes up, part of the way down and back to 96, so an error that builds up by scaling already
    // scaled numbers would show.
    for (const int dpi : {96, 144, 120, 96}) {
        if (dpi != current) user->MoveToDensity(*main, dpi);
        current = dpi;
        const Bounds client = user->WindowClientArea(*main);
        const auto scaled = [dpi](int pixels) { return widgets::ScaleForDpi(pixels, dpi); };
        for (std::size_t i = 0; i < edges.size(); ++i) {
            SCOPED_TRACE(std::to_string(dpi) + " DPI, panel " + std::to_string(i));
            EXPECT_EQ(Shown(user->WindowPlace(*panels[i])), Shown(edges[i].shown(client, scaled)));
            // The button's place is counted from its panel, so it scales alike in all four,
            // wherever the panel lies.
            EXPECT_EQ(Shown(user->WindowPlace(*buttons[i])),
                      Shown(Bounds{scaled(8), scaled(2), scaled(41), scaled(25)}));
            // What the program reads stays in the forms' own pixels and must be the same at every
            // density.
            EXPECT_EQ(Shown(panels[i]->GetBounds()), Shown(edges[i].laidOut));
        }
    }
}

TEST_P(WidgetContract, TimersTickBetweenEventsOnlyWhileRunning) {
    widgets::Timer& timer = main->AddTimer();
    // A new timer has no interval and is off; both must be set before it ticks.
    EXPECT_EQ(timer.Interval(), 0u);
    EXPECT_FALSE(timer.Enabled());
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    timer.onTimer = [&] {
        ++ticks;
        // Counts how many calls of the handler are open at once. A tick raised inside another
        // would make it 2.
        deepest = std::max(deepest, ++depth);
        // Only the first tick waits, and it processes messages meanwhile, which gives a nested
        // tick its chance.
        if (ticks == 1) core::WaitWithMessages(user->Pump(), 60);  // three periods pass inside
        --depth;
    };
    // A second timer of a longer period: by its second tick, one that runs
    // would have ticked (a zero interval would run at the system's shortest).
    widgets::Timer& witness = main->AddTimer();
    int witnessTicks = 0;
    witness.onTimer = [&] { ++witnessTicks; };
    // Waits until the witness has ticked twice, for about 3000 ms at most, and reports whether it
    // did. It resets the count first and stops the witness afterwards, so it can be called again.
    const auto witnessTicksTwice = [&] {
        witnessTicks = 0;
        witness.SetInterval(50);
        witness.SetEnabled(true);
        for (int waited = 0; witnessTicks < 2 && waited < 3000; waited += 20)
            core::WaitWithMessages(user->Pump(), 20);
        witness.SetEnabled(false);
        return witnessTicks >= 2;
    };
    user->ShowAndActivate(*main);
    timer.SetEnabled(true);  // interval 0: no ticks
    // An assertion that ends the test, because zero ticks prove nothing unless time is known to
    // have passed.
    ASSERT_TRUE(witnessTicksTwice()) << "the second timer did not tick";
    EXPECT_EQ(ticks, 0);

    // The timer is already enabled, so giving it an interval is enough to start it.
    timer.SetInterval(20);
    // Ends as soon as three ticks are seen; the limit of about 3000 ms only matters when they do
    // not come.
    for (int waited = 0; ticks < 3 && waited < 3000; waited += 20) core::WaitWithMessages(user->Pump(), 20);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(deepest, 1);
    timer.SetEnabled(false);
    // Read after the timer is stopped, so a tick still delivered later would count as a failure.
    const int stoppedAt = ticks;
    ASSERT_TRUE(witnessTicksTwice()) << "the second timer did not tick";
    EXPECT_EQ(ticks, stoppedAt);
    EXPECT_FALSE(timer.Enabled());
    // Stopping a timer keeps its interval.
    EXPECT_EQ(timer.Interval(), 20u);

    // A form that has not made its windows yet: its timer ticks all the same.
    auto hidden = app.CreateForm(Placed("hidden", 400));
    widgets::Timer& hiddenTimer = hidden->AddTimer();
    int hiddenTicks = 0;
    hiddenTimer.onTimer = [&] { ++hiddenTicks; };
    hiddenTimer.SetInterval(20);
    hiddenTimer.SetEnabled(true);
    for (int waited = 0; hiddenTicks < 2 && waited < 3000; waited += 20)
        core::WaitWithMessages(user->Pump(), 20);
    EXPECT_GE(hiddenTicks, 2);
    // A running timer must not cause the form to be shown.
    EXPECT_FALSE(hidden->Visible());
}

// Stacking, the system menu, system-wide keys and tooltips, set by the
// program before and after the form's windows are made.
TEST_P(WidgetContract, StackingMenuItemsGlobalKeysAndToolTips) {
    const core::Text first = "\x8f\xed\x82\xc9\x8e\xe8\x91\x4f(&T)";  // 常に手前(&T)
    // The item and its check mark are set before the form is shown, and must be there once the
    // menu exists.
    widgets::MenuItem& early = main->AddSystemMenuItem(first);
    early.SetChecked(true);
    widgets::ComboBox& box = main->AddComboBox(At("box", {8, 8, 129, 21}));
    main->SetToolTip(box, "\x90\xfc\x90\x46\x82\x51 / 1");  // 線色２ / 1
    const widgets::KeyChord two{.control = true, .alt = true, .key = '2'};
    const widgets::KeyChord three{.control = true, .alt = true, .key = '3'};
    widgets::GlobalKey& keyTwo = main->AddGlobalKey(two);
    widgets::GlobalKey& keyThree = main->AddGlobalKey(three);
    Seen seen;
    // A choice by the user flips the check mark before onClick runs, so the handler reads the new
    // state: early goes from 1 to 0 and late from 0 to 1.
    early.onClick = [&] { seen << "early" << early.Checked(); };
    keyTwo.onPress = [&] { seen << "two"; };
    keyThree.onPress = [&] { seen << "three"; };
    // Stands for another holder of the chord, so keyThree cannot be had even when the program
    // wants it.
    user->HoldElsewhere(three);
    user->ShowAndActivate(*main);
    // Added once the form is shown, so it has to join a menu that is already there.
    widgets::MenuItem& late = main->AddSystemMenuItem("Keys(&K)");
    late.onClick = [&] { seen << "late" << late.Checked(); };

    EXPECT_EQ(user->SystemMenu(*main), first + "[x] Keys(&K)[ ] Close");
    // Chosen in the reverse of the menu's order, so the log follows the choices and not the menu.
    user->Choose(*main, late);
    user->Choose(*main, early);
    EXPECT_EQ(user->SystemMenu(*main), first + "[ ] Keys(&K)[x] Close");
    late.SetChecked(false);  // the program's change: no event
    EXPECT_EQ(user->SystemMenu(*main), first + "[ ] Keys(&K)[ ] Close");

    EXPECT_FALSE(user->StaysAbove(*main));
    main->SetTopMost(true);
    EXPECT_TRUE(user->StaysAbove(*main));
    auto later = app.CreateForm(Placed("later", 400));
    // Set before the form is shown and expected to hold once it is, while the main form had it set
    // when already shown.
    later->SetTopMost(true);
    user->ShowAndActivate(*later);
    EXPECT_TRUE(user->StaysAbove(*later));
    later->SetTopMost(false);
    main->SetTopMost(false);
    EXPECT_FALSE(user->StaysAbove(*main));
    later->Close();

    // Adding a key does not claim it; until SetWanted(true) a press goes unnoticed and nothing is
    // logged.
    user->PressGlobal(two);  // not asked for yet
    keyTwo.SetWanted(true);
    keyThree.SetWanted(true);
    // Logs 1 0: the first chord is held, the second is wanted but taken elsewhere.
    seen << keyTwo.Held() << keyThree.Held();
    user->PressGlobal(two);
    // Logs nothing, since a key that is wanted but not held gets no presses.
    user->PressGlobal(three);
    // Gives the chord up: Held reads 0 and the next press is not logged. Wanting it again brings
    // it back, which logs the second "two".
    keyTwo.SetWanted(false);
    seen << keyTwo.Held();
    user->PressGlobal(two);
    keyTwo.SetWanted(true);
    user->PressGlobal(two);
    // Asked for on a form whose windows are not made yet: held at once, and
    // pressed only once the form is shown.
    const widgets::KeyChord four{.control = true, .alt = true, .key = '4'};
    auto hidden = app.CreateForm(Placed("hidden", 400));
    widgets::GlobalKey& keyFour = hidden->AddGlobalKey(four);
    keyFour.onPress = [&] { seen << "four"; };
    keyFour.SetWanted(true);
    seen << keyFour.Held();
    // Not logged, as the form is still hidden; the same press after showing it logs the only
    // "four".
    user->PressGlobal(four);
    user->ShowAndActivate(*hidden);
    user->PressGlobal(four);
    // Destroys the form and its keys, so keyFour must not be used from here on.
    hidden.reset();  // gives the key up
    auto again = app.CreateForm(Placed("again", 400));
    widgets::GlobalKey& fourAgain = again->AddGlobalKey(four);
    fourAgain.SetWanted(true);
    // Reads 1 only if destroying the earlier form released the chord.
    seen << fourAgain.Held();
    EXPECT_EQ(seen.text, "late 1 early 0 1 0 two 0 two 1 four 1");

    EXPECT_EQ(user->ToolTipOf(*main, box), "\x90\xfc\x90\x46\x82\x51 / 1");
    // Replaces the text on a form already shown, where the first one was set before showing.
    main->SetToolTip(box, "\x8e\xc0\x81\x40\x90\xfc");  // 実　線
    EXPECT_EQ(user->ToolTipOf(*main, box), "\x8e\xc0\x81\x40\x90\xfc");
    // It gives way while the list is open, also to a text set meanwhile, and
    // comes back once the list has closed.
    box.AddItems({"a", "b"});
    user->OpenList(box);
    EXPECT_EQ(user->ToolTipOf(*main, box), "");
    // The new text is kept but must not appear over the open list; it is read once the list has
    // closed.
    main->SetToolTip(box, "\x90\xfc\x90\x46\x82\x50 / 1");  // 線色１ / 1
    EXPECT_EQ(user->ToolTipOf(*main, box), "");
    user->CloseList(box);
    EXPECT_EQ(user->ToolTipOf(*main, box), "\x90\xfc\x90\x46\x82\x50 / 1");
    EXPECT_EQ(box.ItemIndex(), -1) << "closed with no choice";
    // An empty text takes the tooltip away.
    main->SetToolTip(box, "");
    EXPECT_EQ(user->ToolTipOf(*main, box), "");
}

// A refusal's balloon: at a control of a shown form, in place of the one
// before, until the program hides it or the form closes; it takes no focus,
// and a hidden form shows none.
TEST_P(WidgetContract, ABalloonShowsAtItsControlUntilHiddenOrClosed) {
    const core::Text title = "\x93\x6f\x98\x5e\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";  // 登録できません
    const core::Text comma = "\x83\x4a\x83\x93\x83\x7d (,)";                              // カンマ (,)
    const core::Text width = "0 - 30000";
    widgets::Edit& name = main->AddEdit(At("name", {8, 8, 161, 21}));
    widgets::ComboBox& box = main->AddComboBox(Editable(At("width", {8, 40, 73, 21})));
    auto hidden = app.CreateForm(Placed("hidden", 400));
    widgets::Edit& hiddenName = hidden->AddEdit(At("name", {8, 8, 161, 21}));
    // Ignored rather than kept for later, so the form reports no balloon.
    hidden->ShowBalloon(hiddenName, title, comma);
    EXPECT_EQ(hidden->Balloon(), std::nullopt);

    user->ShowAndActivate(*main);
    // Puts the focus on a known control, so the check below can tell that a balloon at the other
    // one did not move it.
    name.SetFocus();
    main->ShowBalloon(name, title, comma);
    // The tip holds the address of its control, so this compares which control it points at as
    // well as the two texts.
    EXPECT_EQ(main->Balloon(), (widgets::BalloonTip{&name, title, comma}));
    EXPECT_EQ(user->BalloonOf(*main), comma);
    // A form has one balloon: this one, at another control, takes the place of the first without a
    // HideBalloon between them.
    main->ShowBalloon(box, title, width);
    EXPECT_EQ(user->BalloonOf(*main), width);
    EXPECT_EQ(main->FocusedControl(), &name);
    main->HideBalloon();
    // Both views are checked here: what the form reports to the program and what the user sees.
    EXPECT_EQ(main->Balloon(), std::nullopt);
    EXPECT_EQ(user->BalloonOf(*main), "");

    auto later = app.CreateForm(Placed("later", 400));
    widgets::Edit& laterName = later->AddEdit(At("name", {8, 8, 161, 21}));
    user->ShowAndActivate(*later);
    later->ShowBalloon(laterName, title, comma);
    EXPECT_EQ(user->BalloonOf(*later), comma);
    // The form object lives on after Close, so its record of the balloon must be cleared as well
    // as the balloon on screen.
    later->Close();
    EXPECT_EQ(later->Balloon(), std::nullopt);
    EXPECT_EQ(user->BalloonOf(*later), "");
}

// Becomes the last part of each test's name. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
std::string NameOf(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Headless ? "Headless" : "Win32";
}

#ifdef _WIN32
// Win32 is listed only under the same condition that lets UserOf return its user.
INSTANTIATE_TEST_SUITE_P(Backends, WidgetContract, ::testing::Values(Backend::Headless, Backend::Win32),
                         NameOf);
#else
INSTANTIATE_TEST_SUITE_P(Backends, WidgetContract, ::testing::Values(Backend::Headless), NameOf);
#endif

}  // namespace
}  // namespace widgets_contract
