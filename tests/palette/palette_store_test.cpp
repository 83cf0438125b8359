/*
 * Follows the store file through a full run: read at the start, written back when the palette
 * closes. The file holds the places of palette and editor, the list position, the preset count and
 * then the preset lines. Closing writes the places as they are at that moment and empties the
 * presets afterwards. A store that could not be opened at the start is left alone, and places
 * outside the work area are corrected before they are stored.
 */
#include "tests/palette/palette_fixture.h"

namespace {

// Preset lines go back as they were read, without filling in inherited fields, while line ends
// become CR LF. The count 5 is kept too, so the two lines it promises beyond the three present are
// written empty. The second byte of the last name equals a backslash and must pass through
// unchanged.
TEST_F(PaletteTest, CloseWritesPositionsListPositionAndPresetsByteForByte) {
    // A Shift-JIS name, a line without commas, and a count past the lines.
    WriteBytes(StoreFileName, "300\n400\n50\n60\n0\n5\n" + Datum + ",0,4,0\r\nno commas\r\n\x83\x5c,9\r\n");
    Start();
    Palette().Window().SetLeft(310);
    Form2->Window().SetTop(70);  // moved while hidden
    App().UserSelect(Palette().ComboBox1, 3);
    App().UserCloseBox(Palette().Window(), 100);
    App().RunFor(200);

    EXPECT_EQ(ReadBytes(StoreFileName), "310\r\n400\r\n50\r\n70\r\n3\r\n5\r\n" + Datum +
                                            ",0,4,0\r\nno commas\r\n\x83\x5c,9\r\n\r\n\r\n");
    EXPECT_EQ(PresetCount, 0);
    EXPECT_TRUE(Presets.empty());
    EXPECT_FALSE(Palette().Timer1.Enabled());
}

TEST_F(PaletteTest, FirstRunClosedOnNoPresetStoresTheDefaultsAndPositionZero) {
    Start();
    // The editor's built-in place is read from the window, so this test does not depend on its
    // numbers.
    const std::string editorPosition =
        std::to_string(Form2->Window().Left()) + "\r\n" + std::to_string(Form2->Window().Top()) + "\r\n";
    App().UserCloseBox(Palette().Window());
    App().RunPending();

    EXPECT_EQ(ReadBytes(StoreFileName), "192\r\n107\r\n" + editorPosition + "0\r\n3\r\n" + Outline +
                                            ",1,0,0\r\n" + Centre + ",0,5,0\r\n" + Datum + ",0,4,0\r\n");
}

TEST_F(PaletteTest, StoreThatCouldNotBeOpenedAtStartIsNotOverwrittenAtClose) {
    const std::string kept = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nA,0,5,0\r\n";
    {
        // Another program is writing the store while the palette starts.
        platform::File other = platform::File::CreateForWriting(NativeOf(StoreFileName));
        ASSERT_TRUE(other.IsOpen());
        ASSERT_TRUE(other.Write(kept.data(), kept.size()));
        Start();
        ASSERT_TRUE(other.Close());
    }
    // A locked store differs from a missing one: no default presets appear. The left edge 192 is
    // the built-in one, not the 1 in the file, which shows that nothing was read.
    EXPECT_EQ(Entries(), std::vector<Text>{NoPresetEntry});
    EXPECT_EQ(Palette().Window().Left(), 192);

    App().UserCloseBox(Palette().Window());
    App().RunPending();

    EXPECT_EQ(ReadBytes(StoreFileName), kept);
}

}  // namespace

namespace {

// One simulated monitor of 1024 x 768 with a task bar 30 pixels high.
const std::vector<widgets::Bounds> OneMonitor = {{0, 0, 1024, 738}};

// A window that is partly visible stays put; one wholly outside moves just far enough to fit. Top
// 744 lies below the work area's end at 738 and becomes 717, leaving 21 pixels; left 3000 becomes
// 875, leaving 149 up to 1024.
TEST_F(PaletteTest, AStoredPlaceNoScreenShowsMovesOntoTheScreenAndIsStoredAsShown) {
    struct Case {
        int left;
        int top;
        int shownLeft;
        int shownTop;
    };
    const Case cases[] = {
        {300, 200, 300, 200},    // on the screen
        {-100, 50, -100, 50},    // partly visible: stays
        {-32000, -32000, 0, 0},  // closed while minimised, by an older build
        {0, 744, 0, 717},        // Wine's icon place: below the work area
        {3000, 400, 875, 400},   // a second monitor that is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        // Replaces the folder, application and forms for each case. The work area has to be set
        // after SetUp, which makes a new application, and before Start, which places the palette.
        TearDown();
        SetUp();
        App().SetWorkAreas(OneMonitor);
        WriteBytes(StoreFileName, std::to_string(c.left) + "\r\n" + std::to_string(c.top) +
                                      "\r\n212\r\n107\r\n0\r\n1\r\nA,0,5,0\r\n");
        Start();
        EXPECT_EQ(Palette().Window().Left(), c.shownLeft);
        EXPECT_EQ(Palette().Window().Top(), c.shownTop);
        App().UserCloseBox(Palette().Window());
        App().RunPending();
        EXPECT_EQ(ReadBytes(StoreFileName), std::to_string(c.shownLeft) + "\r\n" +
                                                std::to_string(c.shownTop) +
                                                "\r\n212\r\n107\r\n0\r\n1\r\nA,0,5,0\r\n");
    }
}

// The editor is moved when it opens, and the new place is stored even though it is left through
// Button2, the cancel button. Its height of 259 puts the top at 738 - 259 = 479.
TEST_F(PaletteTest, AnEditorStoredOffTheScreenOpensOnItAndIsStoredWhereItOpened) {
    App().SetWorkAreas(OneMonitor);
    WriteBytes(StoreFileName, "300\r\n200\r\n-2000\r\n5000\r\n0\r\n1\r\nA,0,5,0\r\n");
    Start();
    App().UserClick(Palette().Button1);
    App().Post([] { EXPECT_TRUE(Form2->Window().Visible()); }, 10);
    App().UserClick(Form2->Button2, 20);
    App().RunFor(100);
    EXPECT_EQ(Form2->Window().Left(), 0);
    EXPECT_EQ(Form2->Window().Top(), 738 - 259);
    App().UserCloseBox(Palette().Window());
    App().RunPending();
    EXPECT_EQ(ReadBytes(StoreFileName), "300\r\n200\r\n0\r\n479\r\n0\r\n1\r\nA,0,5,0\r\n");
}

}  // namespace
