/*
 * Checks how the one-second watcher and the user's actions share one message loop. A tick that
 * finds a changed exchange file reads it, rebuilds the list by codes and shows a notice for half a
 * second, and the next check comes a second after the notice ends. Actions and probes are posted
 * at fixed milliseconds after the start, and RunFor then plays them in order of time. Probes sit
 * 50 ms before and after an expected event, so a change to either period means moving these times
 * too.
 */
#include "tests/palette/palette_fixture.h"

namespace {

// An empty before means that there is no exchange file at the start.
struct OutsideChange {
    const char* story;
    std::string before;  // exchange file at start
    std::string after;   // empty: the host deletes the file
    files::AttrValues read;
    int chosen;
    friend void PrintTo(const OutsideChange& c, std::ostream* out) { *out << c.story; }
};

class PaletteWatcherTest : public PaletteTest, public ::testing::WithParamInterface<OutsideChange> {};

// The change at 100 ms waits for the tick at 1000, and the notice stands until 1500. The probes at
// 950, 1050 and 1450 lie around these moments, and the run stops at 1550, when the caption must be
// back.
TEST_P(PaletteWatcherTest, NoticesTheHostWithinASecondAndShowsTheNoticeForHalfASecond) {
    const OutsideChange& c = GetParam();
    if (!c.before.empty()) {
        WriteOutside(files::AttrFileName, c.before);
    }
    Start();
    App().Post(
        [this, &c] {
            if (c.after.empty()) {
                std::filesystem::remove(PathOf(files::AttrFileName));
            } else {
                WriteOutside(files::AttrFileName, c.after);
            }
        },
        100);
    bool noticeBeforeTick = true;
    bool noticeAfterTick = false;
    bool noticeNearEnd = false;
    int chosen = -1;
    App().Post([&] { noticeBeforeTick = ShowsNotice(); }, 950);
    App().Post(
        [&] {
            noticeAfterTick = ShowsNotice();
            // Taken while the notice is still up, to show that the list is rebuilt before the half
            // second and not after it.
            chosen = Palette().ComboBox1.ItemIndex();
        },
        1050);
    App().Post([&] { noticeNearEnd = ShowsNotice(); }, 1450);
    App().RunFor(1550);

    EXPECT_FALSE(noticeBeforeTick);
    EXPECT_TRUE(noticeAfterTick);
    EXPECT_TRUE(noticeNearEnd);
    EXPECT_EQ(Palette().Window().Caption(), palette::ApplicationTitle);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(c.read));
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), c.chosen);
    // Counted from 1550, the 2100 ms reach to 3650 and so cover the checks at 2500 and 3500. A
    // stamp not remembered after the first reading would bring the notice back here.
    EXPECT_FALSE(NoticeSeenWithin(2100)) << "read once for the change";
}

// A deleted file is a change as well and reads as the defaults 1, 1, 0, 0, 0, which no default
// preset has, so entry 0 is chosen. In the created file 1, 5, 0 is the Datum preset 0,4,0, the
// third entry, and the two lines it lacks read as 0.
INSTANTIATE_TEST_SUITE_P(
    Stories, PaletteWatcherTest,
    ::testing::Values(OutsideChange{"rewritten", "2\n1\n0\n", "1\n6\n0\n3\n4\n", {1, 6, 0, 3, 4}, 2},
                      OutsideChange{"deleted", "2\n1\n0\n", "", {1, 1, 0, 0, 0}, 0},
                      OutsideChange{"created", "", "1\n5\n0\n", {1, 5, 0, 0, 0}, 3}),
    StoryName());

// A and B both stand for 2, 1, 0. The user's pick of A holds until the same bytes come back under
// a new stamp; the rebuild knows nothing but the codes and takes the last equal preset, B.
TEST_F(PaletteTest, SameValuesUnderANewStampRebuildTheListByCodes) {
    WriteBytes(files::StoreFileName, Store({"A,1,0,0", "B,1,0,0"}));
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    App().UserSelect(Palette().ComboBox1, 1);
    App().RunPending();
    const std::string ours = ReadBytes(files::AttrFileName);
    ASSERT_EQ(Palette().ComboBox1.ItemIndex(), 1);

    WriteOutside(files::AttrFileName, ours);

    EXPECT_TRUE(NoticeSeenWithin(1100));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
}

// The notice's half second runs in the one message loop, and the watcher
// waits for its end. Each story starts with a host change at 0.1 s, so the
// notice is up from 1.0 s to 1.5 s, and the user acts at 1.2 s.
class PaletteDuringNoticeTest : public PaletteTest {
protected:
    static constexpr std::uint32_t UserActsAt = 1200;

    // The values 8 and 9 differ from the defaults, so a later pick shows whether it carried them
    // over from the host's file.
    void StartWithHostChange() {
        WriteOutside(files::AttrFileName, "2\n1\n0\n");
        Start();
        App().Post([this] { WriteOutside(files::AttrFileName, "1\n5\n0\n8\n9\n"); }, 100);
    }
};

// The pick at 1200 ms replaces the codes 1, 5, 0 by 2, 1, 0 and carries 8 and 9. The notice ends
// at 1500, so the host's next change, made at 1300, is not seen at 2000 but at 2500, between the
// probe at 2450 and the end of the run.
TEST_F(PaletteDuringNoticeTest, PickRunsInFullAndTheNextCheckIsASecondAfterTheNotice) {
    StartWithHostChange();
    std::string written;
    bool noticeKept = false;
    core::Text shownJustBeforeNextCheck;
    App().UserSelect(Palette().ComboBox1, 1, UserActsAt);
    App().Post(
        [&] {
            written = ReadBytes(files::AttrFileName);
            noticeKept = ShowsNotice();
            // Comes after the pick's bytes were read, since it overwrites them. With three lines
            // only, the values four and five fall back to 0.
            WriteOutside(files::AttrFileName, "1\n6\n0\n");
        },
        UserActsAt + 100);
    App().Post([&] { shownJustBeforeNextCheck = HostValuesShown(); }, 2450);
    App().RunFor(2550);

    EXPECT_EQ(written, "2\r\n1\r\n0\r\n8\r\n9\r\n");
    EXPECT_TRUE(noticeKept);
    EXPECT_EQ(shownJustBeforeNextCheck, palette::HostValuesText({2, 1, 0, 8, 9})) << "the pick's";
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText({1, 6, 0, 0, 0})) << "the host's";
}

// The editor opens at 1200 ms, inside the tick that is still showing its notice. When that tick
// ends at 1500 it must take the notice down but leave the timer stopped, which the probe at 1700
// checks; closing the editor at 2000 starts the timer again.
TEST_F(PaletteDuringNoticeTest, SettingsButtonOpensTheEditorAndTheNoticeEndsOnTime) {
    StartWithHostChange();
    bool editorShown = false;
    // Starts as true so that a probe that did not run fails the test.
    bool noticeKept = true;
    bool timerStopped = false;
    App().UserClick(Palette().Button1, UserActsAt);
    App().Post(
        [&] {
            editorShown = Editor().Window().Visible();
            noticeKept = ShowsNotice();
            timerStopped = !Palette().Timer1.Enabled();
        },
        UserActsAt + 500);
    App().UserCloseBox(Editor().Window(), UserActsAt + 800);
    App().RunFor(UserActsAt + 850);

    EXPECT_TRUE(editorShown);
    EXPECT_FALSE(noticeKept);
    EXPECT_TRUE(timerStopped);
    EXPECT_FALSE(Editor().Window().Visible());
    EXPECT_EQ(Palette().Window().Caption(), palette::ApplicationTitle);
    EXPECT_TRUE(Palette().Timer1.Enabled());
}

// The close at 1200 ms comes before the tick has ended. The five seconds after it leave time for a
// wrongly restarted timer to show itself. The stored list position is 3 because the tick had
// already chosen Datum for the host's 1, 5, 0.
TEST_F(PaletteDuringNoticeTest, CloseWritesTheStoreOnceAndLeavesTheWatcherStopped) {
    StartWithHostChange();
    const std::string editorPosition =
        std::to_string(Editor().Window().Left()) + "\r\n" + std::to_string(Editor().Window().Top()) + "\r\n";
    App().UserCloseBox(Palette().Window(), UserActsAt);
    App().RunFor(UserActsAt + 5000);

    EXPECT_TRUE(App().Terminated());
    // The tick finished after the close but did not start another one.
    EXPECT_FALSE(Palette().Timer1.Enabled());
    EXPECT_EQ(Palette().Window().Caption(), palette::ApplicationTitle);
    // Written with the whole list, at the close: not again once it was emptied.
    EXPECT_EQ(ReadBytes(files::StoreFileName), "192\r\n107\r\n" + editorPosition + "3\r\n3\r\n" + Outline +
                                                   ",1,0,0\r\n" + Centre + ",0,5,0\r\n" + Datum +
                                                   ",0,4,0\r\n");
}

// The ticks due at 1000 and 2000 ms do not come while the editor is open, so the change made at
// 200 is still unread at 2900. Closing at 3000 begins a full new second: nothing at 3950, the new
// values at 4050.
TEST_F(PaletteTest, NoCheckWhileTheEditorIsOpenAndTheFirstASecondAfterItCloses) {
    Start();
    bool timerStoppedInEditor = false;
    core::Text inEditor;
    core::Text justBeforeCheck;
    App().UserClick(Palette().Button1, 100);
    App().Post([this] { WriteOutside(files::AttrFileName, "1\n6\n0\n"); }, 200);
    App().Post(
        [&] {
            timerStoppedInEditor = Editor().Window().Visible() && !Palette().Timer1.Enabled();
            inEditor = HostValuesShown();
        },
        2900);
    App().UserCloseBox(Editor().Window(), 3000);
    App().Post([&] { justBeforeCheck = HostValuesShown(); }, 3950);
    App().RunFor(4050);

    EXPECT_TRUE(timerStoppedInEditor);
    EXPECT_EQ(inEditor, palette::HostValuesText({}));
    EXPECT_EQ(justBeforeCheck, palette::HostValuesText({}));
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 0, 0})));
}

struct EditorEnd {
    const char* story;
    bool ok;
    int chosen;  // after two presets of equal codes, the first picked
    friend void PrintTo(const EditorEnd& c, std::ostream* out) { *out << c.story; }
};

class PaletteEditorEndTest : public PaletteTest, public ::testing::WithParamInterface<EditorEnd> {};

// Everything ends by 300 ms, before a first tick could rebuild the list. The pick of A writes 2,
// 1, 0, which B has too: Ok rebuilds by codes and moves to the last equal entry, 2, while Cancel
// leaves the user's entry 1.
TEST_P(PaletteEditorEndTest, OnlyOkRebuildsTheList) {
    WriteBytes(files::StoreFileName, Store({"A,1,0,0", "B,1,0,0"}));
    Start();
    App().UserSelect(Palette().ComboBox1, 1);
    App().UserClick(Palette().Button1, 100);
    App().UserClick(GetParam().ok ? Editor().Button1 : Editor().Button2, 200);
    App().RunFor(300);

    EXPECT_FALSE(Editor().Window().Visible());
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), GetParam().chosen);
    EXPECT_EQ(Entries(), (std::vector<core::Text>{palette::NoPresetEntry, "A", "B"}));
}

INSTANTIATE_TEST_SUITE_P(Stories, PaletteEditorEndTest,
                         ::testing::Values(EditorEnd{"Ok", true, 2}, EditorEnd{"Cancel", false, 1}),
                         StoryName());

}  // namespace
