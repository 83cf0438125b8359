// What the controls keep in memory, and which changes raise the user's events.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/widgets_headless/options.h"
#include "widgets/headless/headless.h"

namespace {

using headless_test::Editable;
using headless_test::FormNamed;
using headless_test::Named;
using headless_test::WithBounds;
using widgets::Image;
using widgets::Rgb;
using widgets::headless::HeadlessApplication;

// The application is declared first because creating the form needs it, and members are destroyed
// in reverse order, so the form goes before it. The form is shown at once because users' actions
// on a hidden form do nothing.
struct OneForm {
    HeadlessApplication app;
    std::unique_ptr<widgets::Form> form = app.CreateForm(FormNamed("Form1"));
    OneForm() { form->Show(); }
};

// Program changes come first and must leave the list of events empty. The user's picks follow,
// queued in order and carried out by RunPending.
TEST(HeadlessComboBox, ProgramChangesStayQuietAndUserPicksAlwaysReport) {
    OneForm f;
    auto& box = f.form->AddComboBox(Named("ComboBox1"));
    std::vector<int> selected;
    box.onSelect = [&] { selected.push_back(box.ItemIndex()); };

    box.AddItems({"\x82\xa0", "b"});  // あ
    box.AddItem("c");
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Item(0), "\x82\xa0");  // the bytes as given
    box.SetItemIndex(2);
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.GetText(), "c");
    // With three entries, 3 is one past the end and -2 lies below the value that stands for no
    // choice. Both end as -1 and neither throws.
    for (int outside : {3, -2}) {
        // A valid choice is made first, so the -1 that follows has to come from the outside index
        // and not from the round before.
        box.SetItemIndex(1);
        box.SetItemIndex(outside);
        EXPECT_EQ(box.ItemIndex(), -1) << outside;
    }
    box.SetItemIndex(1);
    box.Clear();
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.ItemCount(), 0);
    EXPECT_TRUE(selected.empty());

    box.AddItems({"a", "b"});
    f.app.UserSelect(box, 1);
    f.app.UserSelect(box, 1);  // the same entry again still reports
    // With two entries there is no index 5. The call itself only queues the pick, and the
    // exception comes out of RunPending when its turn comes.
    f.app.UserSelect(box, 5);
    f.app.UserSelect(box, 0);  // never reached: the bad pick above throws
    EXPECT_THROW(f.app.RunPending(), std::out_of_range);
    EXPECT_EQ(selected, (std::vector<int>{1, 1}));
    // A user's pick also moves the focus to the box.
    EXPECT_TRUE(box.Focused());
}

TEST(HeadlessComboBox, EditableBoxKeepsTypedTextAndTakesChosenItemsText) {
    OneForm f;
    auto& box = f.form->AddComboBox(Editable("ComboBox1"));
    auto& choiceOnly = f.form->AddComboBox(Named("ComboBox2"));
    // The empty third entry is there to be chosen later, to tell an empty text from one that
    // cannot be read.
    box.AddItems({"0", "13", ""});
    box.SetText("0");
    EXPECT_EQ(box.GetText(), "0");
    f.app.UserSelect(box, 1);
    f.app.RunPending();
    EXPECT_EQ(box.GetText(), "13");
    f.app.UserType(box, "050");
    f.app.RunPending();
    EXPECT_EQ(box.GetText(), "050");
    f.app.UserTypeUnencodable(box);
    f.app.RunPending();
    // No value means that the box holds text without a form in the program's encoding, which
    // differs from an empty box.
    EXPECT_EQ(box.GetText(), std::nullopt);
    // Choosing an entry replaces the unreadable text, so the box has a value again, here the empty
    // one.
    box.SetItemIndex(2);
    EXPECT_EQ(box.GetText(), "");
    box.SetText("45000");
    EXPECT_EQ(box.GetText(), "45000");
    box.Clear();
    EXPECT_EQ(box.GetText(), "");
    // Typing into a box that is not editable is refused by the call itself, before anything is
    // queued.
    EXPECT_THROW(f.app.UserType(choiceOnly, "x"), std::invalid_argument);
}

// A new edit reads as empty text. After unencodable typing it has no value, and setting even an
// empty text gives it one again.
TEST(HeadlessEdit, UnencodableTypingReadsAsNothingUntilTextIsSetAgain) {
    OneForm f;
    auto& edit = f.form->AddEdit(Named("Edit1"));
    EXPECT_EQ(edit.GetText(), "");
    f.app.UserType(edit, "\x8a\x4f\x8c\x60\x90\xfc");  // 外形線
    f.app.RunPending();
    EXPECT_EQ(edit.GetText(), "\x8a\x4f\x8c\x60\x90\xfc");
    f.app.UserTypeUnencodable(edit);
    f.app.RunPending();
    EXPECT_EQ(edit.GetText(), std::nullopt);
    edit.SetText("");
    EXPECT_EQ(edit.GetText(), "");
}

TEST(HeadlessListBox, ChoiceFollowsItsLineAndClicksAlwaysReport) {
    OneForm f;
    auto& list = f.form->AddListBox(Named("ListBox1"));
    std::vector<int> clicked;
    list.onClick = [&] { clicked.push_back(list.ItemIndex()); };
    list.AddItems({"a", "b", "c", "d"});

    list.SetItemIndex(2);
    // Replacing the text of the chosen line keeps it chosen.
    list.SetItem(2, "C");
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.Item(2), "C");
    list.DeleteItem(0);  // a line above: the choice moves up with its line
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(list.Item(1), "C");
    list.DeleteItem(2);  // a line below: unchanged
    EXPECT_EQ(list.ItemIndex(), 1);
    list.DeleteItem(7);  // no such line: nothing happens
    // The lines are now b and C: a was deleted from above the choice and d from below it.
    EXPECT_EQ(list.ItemCount(), 2);
    list.DeleteItem(1);  // the chosen line: none chosen
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Item(0), "b");
    // Only b is left, so index 1 is outside the list and leaves nothing chosen.
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), -1);
    // Writing to a line that does not exist throws, while deleting one is ignored.
    EXPECT_THROW(list.SetItem(1, "x"), std::out_of_range);
    EXPECT_TRUE(clicked.empty());

    list.AddItem("e");
    // The list holds b and e again. Clicking the same line twice gives two events, although the
    // second changes nothing.
    f.app.UserClickLine(list, 1);
    f.app.UserClickLine(list, 1);
    f.app.RunPending();
    EXPECT_EQ(clicked, (std::vector<int>{1, 1}));
    list.Clear();
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(HeadlessComboBoxEx, KeepsItemImagesAndItsImageList) {
    OneForm f;
    auto& box = f.form->AddComboBoxEx(Named("ComboBoxEx1"));
    const Image red{1, 1, {Rgb{255, 0, 0}}};
    // A pixel without a value has no colour, and it must come back from the image list in the same
    // way.
    const Image clear{1, 1, {std::nullopt}};
    auto images = f.app.CreateImageList(1, 1, {red, clear});
    EXPECT_EQ(widgets::headless::ImagesOf(box), nullptr);
    box.SetImages(*images);
    box.AddItem("one", 0);
    box.AddItem("two", 1);
    // The box refers to the caller's list itself and not to a copy, so the addresses are equal.
    EXPECT_EQ(widgets::headless::ImagesOf(box), images.get());
    EXPECT_EQ(box.ItemImage(1), 1);
    EXPECT_EQ(box.Item(1), "two");
    box.SetItemIndex(2);
    EXPECT_EQ(box.ItemIndex(), -1);
    f.app.UserSelect(box, 1);
    f.app.RunPending();
    EXPECT_EQ(box.ItemIndex(), 1);

    EXPECT_EQ(images->Count(), 2);
    EXPECT_EQ(widgets::headless::ImageAt(*images, 0).At(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(widgets::headless::ImageAt(*images, 1).At(0, 0), std::nullopt);
    // The list is asked for images 2 pixels wide, and the image given is 1 pixel wide.
    EXPECT_THROW(f.app.CreateImageList(2, 1, {red}), std::invalid_argument);
}

TEST(HeadlessForm, FindsControlsOnPanelsAndIgnoresUsersWhileHidden) {
    HeadlessApplication app;
    auto form = app.CreateForm(FormNamed("Form2"));
    auto& panel = form->AddPanel(Named("Panel1"));
    auto& ok = form->AddButton(WithBounds(Named("Button1"), {8, 2, 89, 25}), &panel);
    int clicks = 0;
    ok.onClick = [&](widgets::Control& sender) {
        EXPECT_EQ(&sender, &ok);
        ++clicks;
    };
    EXPECT_EQ(form->FindControl("Button1"), &ok);
    EXPECT_EQ(form->FindControl("Button9"), nullptr);
    EXPECT_EQ(widgets::headless::ParentOf(ok), &panel);
    EXPECT_EQ(ok.GetBounds().width, 89);

    app.UserClick(ok);  // the form is not shown yet
    // The queue is emptied while the form is still hidden, so this click is dropped and does not
    // arrive once the form is shown. That is why one click is counted in the end and not two.
    app.RunPending();
    form->Show();
    app.UserClick(ok);
    app.RunPending();
    EXPECT_EQ(clicks, 1);

    // A panel of another form cannot hold this form's controls.
    auto other = app.CreateForm({});
    EXPECT_THROW(other->AddButton({}, &panel), std::invalid_argument);
}

}  // namespace
