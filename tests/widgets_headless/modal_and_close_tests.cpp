// Showing and closing forms: modal display, the end of Run(), forgotten forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/my_func.h"
#include "tests/widgets_headless/options.h"
#include "widgets/headless/headless.h"

namespace {

using headless_test::FormNamed;
using headless_test::Named;
using widgets::Button;
using widgets::ButtonRole;
using widgets::Control;
using widgets::Form;
using widgets::headless::HeadlessApplication;

// A main form whose button opens a second form modally, as the palette's
// settings button opens the editor.
struct TwoForms {
    HeadlessApplication app;
    std::unique_ptr<Form> main = app.CreateForm(FormNamed("Form1"));
    std::unique_ptr<Form> dialog = app.CreateForm(FormNamed("Form2"));
    // These references are bound while the members are initialised, so both forms must be declared
    // above them. Each form has its own Button1, and the references keep the two apart.
    Button& open = main->AddButton(Named("Button1"));
    widgets::ComboBox& list = main->AddComboBox(Named("ComboBox1"));
    Button& ok = dialog->AddButton(Named("Button1", "OK(&Y)", ButtonRole::Default));
    std::vector<std::string> log;

    TwoForms() {
        list.AddItems({"a", "b"});
        list.onSelect = [this] { log.push_back("select"); };
        // ShowModal does not return until the dialog is closed, so the last entry is written after
        // "dialog closed" and carries the clock time at which the modal loop ended.
        open.onClick = [this](Control&) {
            log.push_back("open");
            dialog->ShowModal();
            log.push_back("modal returned at " + std::to_string(app.TickCount()));
        };
        ok.onClick = [this](Control&) { dialog->Close(); };
        dialog->onClose = [this] { log.push_back("dialog closed"); };
    }
};

TEST(HeadlessModal, BlocksTheOtherFormsUntilClosed) {
    TwoForms forms;
    HeadlessApplication& app = forms.app;
    // The clock starts at 0 so that the delays below are also the tick counts seen in the log.
    app.SetTickCount(0);
    app.ShowMainForm();
    // The handler of this click stays inside ShowModal, and the modal loop there carries out the
    // later entries of the queue.
    app.UserClick(forms.open);
    app.Post(
        [&] {
            forms.log.push_back(std::string("during: main ") +
                                (forms.main->Enabled() ? "enabled" : "disabled") + ", dialog " +
                                (forms.dialog->Visible() ? "shown" : "hidden"));
        },
        100);
    // A user cannot reach the blocked form: these do nothing.
    app.UserClick(forms.open, 200);
    // The same choice is made at 250 and again at 400. Only the second may log "select", because
    // the dialog closes at 300 and unblocks the main form.
    app.UserSelect(forms.list, 1, 250);
    app.UserPressKey(*forms.main, widgets::headless::Key::AltF4, 260);
    // The OK handler closes the dialog at 300, which is where "modal returned at 300" comes from.
    app.UserClick(forms.ok, 300);
    app.UserSelect(forms.list, 1, 400);
    app.RunFor(1000);

    const std::vector<std::string> expected = {"open", "during: main disabled, dialog shown", "dialog closed",
                                               "modal returned at 300", "select"};
    EXPECT_EQ(forms.log, expected);
    EXPECT_TRUE(forms.main->Enabled());
    EXPECT_TRUE(forms.main->Visible());
    EXPECT_FALSE(forms.dialog->Visible());
    // Closing the main form would end the application, so this also shows that the Alt+F4 sent to
    // the blocked form at 260 was dropped.
    EXPECT_FALSE(app.Terminated());
}

TEST(HeadlessModal, ClosingTheModalFormEveryWayEndsTheLoop) {
    using widgets::headless::Key;
    // The first two ways close the form without a button. Enter reaches OK as the default button,
    // and 'y' reaches it through the access key in its caption. All four must leave the same log.
    const std::vector<std::pair<std::string, std::function<void(TwoForms&)>>> ways = {
        {"close box", [](TwoForms& f) { f.app.UserCloseBox(*f.dialog); }},
        {"Alt+F4", [](TwoForms& f) { f.app.UserPressKey(*f.dialog, Key::AltF4); }},
        {"Enter", [](TwoForms& f) { f.app.UserPressKey(*f.dialog, Key::Enter); }},
        {"access key", [](TwoForms& f) { f.app.UserPressAlt(*f.dialog, 'y'); }},
    };
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        TwoForms forms;
        forms.app.ShowMainForm();
        forms.app.UserClick(forms.open);
        // Queued behind the click that opens the dialog, so it is handled by the modal loop.
        closeIt(forms);
        forms.app.RunFor(100);
        // The entries are "open", "dialog closed" and the return from ShowModal. The assertion
        // stops the test before log[1] is read from a shorter log.
        ASSERT_EQ(forms.log.size(), 3u);
        EXPECT_EQ(forms.log[1], "dialog closed");
        EXPECT_FALSE(forms.dialog->Visible());
        EXPECT_TRUE(forms.main->Enabled());
    }
}

TEST(HeadlessModal, AFormNobodyClosesThrowsInsteadOfHanging) {
    TwoForms forms;
    forms.app.ShowMainForm();
    // Nothing is queued that could close the dialog, so waiting would never end. The loop reports
    // this as an exception.
    EXPECT_THROW(forms.dialog->ShowModal(), std::logic_error);
    EXPECT_TRUE(forms.main->Enabled());  // unblocked on the way out

    // A separate application, because this half checks Run itself: with nothing left to do it
    // throws, and that does not count as termination.
    HeadlessApplication app;
    auto main = app.CreateForm({});
    EXPECT_THROW(app.Run(), std::logic_error);
    EXPECT_FALSE(app.Terminated());
}

TEST(HeadlessModal, ShowRaisesOnShowBeforeTheFormAppears) {
    HeadlessApplication app;
    widgets::FormOptions placed = FormNamed("Form1");
    placed.left = 192;
    placed.top = 107;
    auto main = app.CreateForm(placed);
    // Starts as true, so the false expected below can only have been written by the handler.
    bool visibleDuringOnShow = true;
    int shows = 0;
    main->onShow = [&] {
        ++shows;
        visibleDuringOnShow = main->Visible();
        // The position set here must win over the 192 and 107 given in the options.
        main->SetLeft(10);
        main->SetTop(20);
    };
    app.ShowMainForm();
    main->Show();  // already shown: no second onShow
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(visibleDuringOnShow);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(main->Left(), 10);
    EXPECT_EQ(main->Top(), 20);
}

TEST(HeadlessRun, ClosingTheMainFormDuringAWaitEndsRun) {
    HeadlessApplication app;
    auto main = app.CreateForm(FormNamed("Form1", "palette"));
    widgets::Timer& timer = main->AddTimer();
    std::vector<std::string> log;
    timer.onTimer = [&] {
        // The wait below dispatches messages, so the timer is switched off first and cannot enter
        // this handler again while it is still running.
        timer.SetEnabled(false);
        main->SetCaption("notice");
        log.push_back("tick at " + std::to_string(app.TickCount()));
        // Entered at 1000 and due to last until 1500, so both the close at 1200 and the step at
        // 1300 fall inside it.
        core::WaitWithMessages(app, 500);
        main->SetCaption("palette");
        timer.SetInterval(1000);
        timer.SetEnabled(true);
        log.push_back("tick done");
    };
    main->onClose = [&] {
        timer.SetEnabled(false);
        // The caption is still "notice" here, which proves that the close was handled in the
        // middle of the tick and not after it.
        log.push_back("close with caption " + main->Caption());
    };
    app.SetTickCount(0);
    timer.SetInterval(1000);
    timer.SetEnabled(true);
    app.UserCloseBox(*main, 1200);
    app.Post([&] { log.push_back("late step"); }, 1300);
    app.Run();

    // The tick finishes its steps after the close; nothing else is
    // dispatched, not even the tick it restarted.
    const std::vector<std::string> expected = {"tick at 1000", "close with caption notice", "tick done"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(main->Visible());
    // Running on after termination must add nothing to the log, although the restarted timer would
    // have been due within these 5000 ms.
    app.RunFor(5000);
    EXPECT_EQ(log.size(), expected.size());
}

}  // namespace
