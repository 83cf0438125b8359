#include <map>

#include "tests/palette/palette_fixture.h"

namespace {

TEST_F(PaletteTest, CloseWritesPositionsListPositionAndPresetsByteForByte) {
    // A Shift-JIS name, a line without commas, and a count past the lines.
    WriteBytes(files::StoreFileName,
               "300\n400\n50\n60\n0\n5\n" + Datum + ",0,4,0\r\nno commas\r\n\x83\x5c,9\r\n");
    Start();
    Palette().Window().SetLeft(310);
    Editor().Window().SetTop(70);  // moved while hidden
    App().UserSelect(Palette().ComboBox1, 3);
    App().UserCloseBox(Palette().Window(), 100);
    App().RunFor(200);

    EXPECT_EQ(ReadBytes(files::StoreFileName), "310\r\n400\r\n50\r\n70\r\n3\r\n5\r\n" + Datum +
                                                   ",0,4,0\r\nno commas\r\n\x83\x5c,9\r\n\r\n\r\n");
    EXPECT_FALSE(Palette().Timer1.Enabled());
}

TEST_F(PaletteTest, FirstRunClosedOnNoPresetStoresTheDefaultsAndPositionZero) {
    Start();
    const std::string editorPosition =
        std::to_string(Editor().Window().Left()) + "\r\n" + std::to_string(Editor().Window().Top()) + "\r\n";
    App().UserCloseBox(Palette().Window());
    App().RunPending();

    EXPECT_EQ(ReadBytes(files::StoreFileName), "192\r\n107\r\n" + editorPosition + "0\r\n3\r\n" + Outline +
                                                   ",1,0,0\r\n" + Centre + ",0,5,0\r\n" + Datum +
                                                   ",0,4,0\r\n");
}

TEST_F(PaletteTest, StoreThatCouldNotBeOpenedAtStartIsNotOverwrittenAtClose) {
    const std::string kept = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nA,0,5,0\r\n";
    ASSERT_NO_FATAL_FAILURE(StartWhileTheStoreIsHeld(kept));
    EXPECT_EQ(Entries(), std::vector<core::Text>{palette::NoPresetEntry});
    EXPECT_EQ(Palette().Window().Left(), 192);

    App().UserCloseBox(Palette().Window());
    App().RunPending();

    EXPECT_EQ(ReadBytes(files::StoreFileName), kept);
}

// No line of a store is dropped by a close: a count line that is no number
// shows every line, lines past a count stay after the presets, and a store
// that cannot be of this format (Notepad's UTF-16) is kept as a copy before
// the close replaces it.
TEST_F(PaletteTest, ACloseDropsNoLineOfAStore) {
    const std::string lines = "A,1,0,0\r\nB,0,5,0\r\nC,0,4,0\r\n";
    std::string utf16 = "\xff\xfe";
    for (const char c : "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nA,1,0,0\r\n") {
        if (c == '\0') break;
        utf16 += c;
        utf16 += '\0';
    }
    const struct {
        const char* story;
        std::string bytes;
        std::vector<core::Text> entries;  // empty: not looked at
        std::string tail;                 // of the closed store, from its count line
    } runs[] = {
        {"a blank after the count",
         "1\r\n2\r\n3\r\n4\r\n0\r\n3 \r\n" + lines,
         {palette::NoPresetEntry, "A", "B", "C"},
         "\r\n3\r\n" + lines},
        {"a count past 32 bits",
         "1\r\n2\r\n3\r\n4\r\n0\r\n4294967296\r\n" + lines,
         {palette::NoPresetEntry, "A", "B", "C"},
         "\r\n3\r\n" + lines},
        {"a count below the lines",
         "1\r\n2\r\n3\r\n4\r\n0\r\n2\r\n" + lines,
         {palette::NoPresetEntry, "A", "B"},
         "\r\n2\r\n" + lines},
        {"UTF-16", utf16, {}, ""},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.story);
        WriteBytes(files::StoreFileName, run.bytes);
        Start();
        if (!run.entries.empty()) {
            EXPECT_EQ(Entries(), run.entries);
        }
        App().UserCloseBox(Palette().Window());
        App().RunPending();
        EndRun();
        const std::string closed = ReadBytes(files::StoreFileName);
        EXPECT_TRUE(closed.ends_with(run.tail)) << closed;
        if (run.tail.empty()) {
            EXPECT_EQ(ReadBytes("Orlo9-kept-1.dat"), run.bytes);
            EXPECT_NE(closed, run.bytes);
        } else {
            EXPECT_FALSE(Exists("Orlo9-kept-1.dat"));
        }
    }
}

// A save killed between its temporary file and the rename, by an older build:
// the start takes the whole temporary file as the store.
TEST_F(PaletteTest, AStartWithOnlyAWholeTemporaryStoreShowsItsPresets) {
    const std::string store = Store({"A,1,0,0", "B,0,5,0"});
    WriteBytes("Orlo9.dat.tmp", store);
    Start();
    EXPECT_EQ(Entries(), (std::vector<core::Text>{palette::NoPresetEntry, "A", "B"}));
    EXPECT_EQ(ReadBytes(files::StoreFileName), store);
    EXPECT_FALSE(Exists("Orlo9.dat.tmp"));
}

// The store held by another program at the start, so never read; then the
// user builds a list and closes the editor with OK (or Cancel). An accepted
// list is what the close writes, after the old store is kept beside it; a
// copy kept in an earlier run stays as it was.
TEST_F(PaletteTest, AnAcceptedListReplacesAStoreNotReadWholeAndTheOldOneIsKeptBeside) {
    const struct {
        const char* story;
        const char* held;  // the store's bytes at the start
        bool accept;
        const char* keptAs;  // empty: nothing written, no copy
    } runs[] = {
        {"accepted", "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold,0,5,0\r\n", true, "Orlo9-kept-1.dat"},
        {"cancelled", "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nheld,0,5,0\r\n", false, ""},
        {"accepted again", "7\n7\n7\n7\n0\n1\nagain,0,4,0", true, "Orlo9-kept-2.dat"},
    };
    std::map<std::string, std::string> copies;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.story);
        ASSERT_NO_FATAL_FAILURE(StartWhileTheStoreIsHeld(run.held));
        ASSERT_EQ(Entries(), std::vector<core::Text>{palette::NoPresetEntry});
        App().UserClick(Palette().Button1);
        App().UserType(Editor().Edit1, "new", 100);
        App().UserClick(Editor().Button6, 150);
        App().UserClick(run.accept ? Editor().Button1 : Editor().Button2, 200);
        App().RunFor(300);
        App().UserCloseBox(Palette().Window());
        App().RunPending();
        EndRun();

        if (*run.keptAs != '\0') {
            const std::string store = ReadBytes(files::StoreFileName);
            EXPECT_EQ(store.substr(0, 10), "192\r\n107\r\n");
            EXPECT_TRUE(store.ends_with("\r\n1\r\n1\r\nnew,0,0,0\r\n")) << store;
            copies[run.keptAs] = run.held;
        } else {
            EXPECT_EQ(ReadBytes(files::StoreFileName), run.held);
        }
        for (const auto& [name, bytes] : copies) EXPECT_EQ(ReadBytes(name.c_str()), bytes) << name;
        EXPECT_FALSE(Exists(("Orlo9-kept-" + std::to_string(copies.size() + 1) + ".dat").c_str()));
    }
}

}  // namespace

namespace {

// One simulated monitor of 1024 x 768 with a task bar 30 pixels high.
const std::vector<widgets::Bounds> OneMonitor = {{0, 0, 1024, 738}};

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
        TearDown();
        SetUp();
        App().SetWorkAreas(OneMonitor);
        WriteBytes(files::StoreFileName, std::to_string(c.left) + "\r\n" + std::to_string(c.top) +
                                             "\r\n212\r\n107\r\n0\r\n1\r\nA,0,5,0\r\n");
        Start();
        EXPECT_EQ(Palette().Window().Left(), c.shownLeft);
        EXPECT_EQ(Palette().Window().Top(), c.shownTop);
        App().UserCloseBox(Palette().Window());
        App().RunPending();
        EXPECT_EQ(ReadBytes(files::StoreFileName), std::to_string(c.shownLeft) + "\r\n" +
                                                       std::to_string(c.shownTop) +
                                                       "\r\n212\r\n107\r\n0\r\n1\r\nA,0,5,0\r\n");
    }
}

TEST_F(PaletteTest, AnEditorStoredOffTheScreenOpensOnItAndIsStoredWhereItOpened) {
    App().SetWorkAreas(OneMonitor);
    WriteBytes(files::StoreFileName, "300\r\n200\r\n-2000\r\n5000\r\n0\r\n1\r\nA,0,5,0\r\n");
    Start();
    App().UserClick(Palette().Button1);
    App().Post([this] { EXPECT_TRUE(Editor().Window().Visible()); }, 10);
    App().UserClick(Editor().Button2, 20);
    App().RunFor(100);
    EXPECT_EQ(Editor().Window().Left(), 0);
    EXPECT_EQ(Editor().Window().Top(), 738 - 259);
    App().UserCloseBox(Palette().Window());
    App().RunPending();
    EXPECT_EQ(ReadBytes(files::StoreFileName), "300\r\n200\r\n0\r\n479\r\n0\r\n1\r\nA,0,5,0\r\n");
}

}  // namespace
