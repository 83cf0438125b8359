// The session ends (a logoff, a shutdown) with the palette open: no close
// comes, and the system may end the process as soon as the palette has heard
// it. What the close does is done by then.
#include "files/settings_file.h"
#include "tests/palette/palette_fixture.h"

namespace {

bool AnyKeyHeld(palette::TForm1& palette) {
    for (widgets::GlobalKey* key : palette.PresetKeys)
        if (key->Held()) return true;
    return false;
}

TEST_F(PaletteTest, TheEndOfTheSessionWritesTheStoreAndGivesTheKeysBack) {
    WriteBytes(files::StoreFileName, Store({"A,1,0,0", "B,0,5,0"}));
    WriteBytes(files::SettingsFileName, "[Palette]\r\nKeys=1\r\n");
    Start();
    ASSERT_TRUE(AnyKeyHeld(Palette()));
    Palette().Window().SetLeft(310);
    App().UserSelect(Palette().ComboBox1, 2);
    App().EndSession(100);
    App().RunFor(200);

    EXPECT_TRUE(App().Terminated());
    EXPECT_EQ(ReadBytes(files::StoreFileName), "310\r\n107\r\n10\r\n20\r\n2\r\n2\r\nA,1,0,0\r\nB,0,5,0\r\n");
    EXPECT_FALSE(AnyKeyHeld(Palette()));
}

TEST_F(PaletteTest, AnEditorOpenAtTheEndOfTheSessionCountsAsCancelled) {
    WriteBytes(files::StoreFileName, Store({"A,1,0,0"}));
    Start();
    App().UserClick(Palette().Button1);
    App().UserType(Editor().Edit1, "new", 100);
    App().UserClick(Editor().Button6, 150);
    App().EndSession(200);
    App().RunFor(300);

    EXPECT_TRUE(App().Terminated());
    EXPECT_EQ(ReadBytes(files::StoreFileName), Store({"A,1,0,0"}));
}

// The close's rules hold: a store that was held at the start, so never read,
// is not written over.
TEST_F(PaletteTest, TheEndOfTheSessionLeavesAStoreNotReadWholeAsItIs) {
    const std::string kept = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nA,0,5,0\r\n";
    ASSERT_NO_FATAL_FAILURE(StartWhileTheStoreIsHeld(kept));
    App().EndSession(100);
    App().RunFor(200);

    EXPECT_TRUE(App().Terminated());
    EXPECT_EQ(ReadBytes(files::StoreFileName), kept);
}

}  // namespace

namespace {

// What the user accepts with OK is on disk at once: the program ended right
// after it (a crash, a kill, a power cut: no close) still finds it. The close
// then writes the places and the entry shown, by the same rules.
TEST_F(PaletteTest, OkWritesTheStoreAndTheCloseStillWritesThePlacesAndTheEntry) {
    WriteBytes(files::StoreFileName, Store({"A,1,0,0"}));
    Start();
    App().UserClick(Palette().Button1);
    App().UserType(Editor().Edit1, "new", 100);
    App().UserClick(Editor().Button6, 150);
    App().UserClick(Editor().Button1, 200);
    App().RunFor(300);
    // "new" has the codes of the host's values (none, all 0): the entry shown.
    EXPECT_EQ(ReadBytes(files::StoreFileName),
              "192\r\n107\r\n10\r\n20\r\n2\r\n2\r\nA,1,0,0\r\nnew,0,0,0\r\n");

    Palette().Window().SetLeft(310);
    App().UserSelect(Palette().ComboBox1, 1);
    App().UserCloseBox(Palette().Window(), 100);
    App().RunFor(200);
    EXPECT_EQ(ReadBytes(files::StoreFileName),
              "310\r\n107\r\n10\r\n20\r\n1\r\n2\r\nA,1,0,0\r\nnew,0,0,0\r\n");
}

// OK writes by the close's rules: a store that was not read whole is kept
// beside it once, at the OK, and not again at the close.
TEST_F(PaletteTest, OkWritesByTheClosesRules) {
    const std::string held = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nheld,0,5,0\r\n";
    ASSERT_NO_FATAL_FAILURE(StartWhileTheStoreIsHeld(held));
    App().UserClick(Palette().Button1);
    App().UserType(Editor().Edit1, "new", 100);
    App().UserClick(Editor().Button6, 150);
    App().UserClick(Editor().Button1, 200);
    App().RunFor(300);
    EXPECT_TRUE(ReadBytes(files::StoreFileName).ends_with("\r\n1\r\n1\r\nnew,0,0,0\r\n"));
    EXPECT_EQ(ReadBytes("Orlo9-kept-1.dat"), held);

    App().UserCloseBox(Palette().Window());
    App().RunPending();
    EXPECT_FALSE(Exists("Orlo9-kept-2.dat"));
    EXPECT_EQ(ReadBytes("Orlo9-kept-1.dat"), held);
}

}  // namespace
