/*
 * Starts the palette over different files in its folder and checks the preset list, the chosen
 * entry, the window places and the host's values that result. Files written before Start() are
 * read by the start itself; one written afterwards is noticed at a later tick of the watcher. The
 * first two fields of a preset are one below the codes in the exchange file and the third is the
 * same in both, so A,0,5,0 matches 1, 6, 0. The last test goes through RunProgram instead of
 * Start().
 */
#include "tests/palette/palette_fixture.h"

namespace {

TEST_F(PaletteTest, FirstStartWithoutFilesShowsDefaultsAtBuiltInPlace) {
    Start();

    EXPECT_EQ(Entries(), (std::vector<core::Text>{palette::NoPresetEntry, Outline, Centre, Datum}));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 0);
    EXPECT_EQ(Palette().Window().Left(), 192);
    EXPECT_EQ(Palette().Window().Top(), 107);
    EXPECT_EQ(Palette().Window().Caption(), palette::ApplicationTitle);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(files::AttrValues{}));
    EXPECT_TRUE(Shared().NeedUserEntries);
    EXPECT_FALSE(Editor().Window().Visible());
    // The watcher looks at the folder's ATTR.dat every second.
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    // The first tick comes 1000 ms after the start, so 1100 ms takes in that one and no second.
    EXPECT_TRUE(NoticeSeenWithin(1100));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 1);
}

struct MatchCase {
    const char* story;
    std::string exchange;  // empty: no exchange file
    std::string store;     // empty: no store file
    std::vector<core::Text> entries;
    int chosen;
    friend void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.story; }
};

class PaletteMatchTest : public PaletteTest, public ::testing::WithParamInterface<MatchCase> {};

// No time is run after Start(), so the choice comes from the start's own reading and not from a
// tick.
TEST_P(PaletteMatchTest, ChoosesTheLastPresetWhoseCodesEqualTheFile) {
    const MatchCase& c = GetParam();
    if (!c.exchange.empty()) {
        WriteBytes(files::AttrFileName, c.exchange);
    }
    if (!c.store.empty()) {
        WriteBytes(files::StoreFileName, c.store);
    }
    Start();

    EXPECT_EQ(Entries(), c.entries);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), c.chosen);
}

// Without an exchange file the codes are the defaults 1, 1, 0. In the empty-line story the first
// line has no name or fields before it to take over, so it stands for 0,0,0 and matches them:
// entry 1. In the name-only story B takes over 0,5,0, both presets equal 1, 6, 0, and the later
// one wins: entry 2.
INSTANTIATE_TEST_SUITE_P(
    Stories, PaletteMatchTest,
    ::testing::Values(
        MatchCase{"outline codes with the defaults",
                  "2\r\n1\r\n0\r\n9\r\n9\r\n",
                  "",
                  {palette::NoPresetEntry, Outline, Centre, Datum},
                  1},
        MatchCase{"values four and five take no part",
                  "1\n6\n0\n4\n5\n",
                  "",
                  {palette::NoPresetEntry, Outline, Centre, Datum},
                  2},
        MatchCase{"two presets with equal codes",
                  "2\n1\n0\n",
                  Store({"A,1,0,0", "B,0,5,0", "C,1,0,0"}),
                  {palette::NoPresetEntry, "A", "B", "C"},
                  3},
        MatchCase{"a name-only line takes the fields before it",
                  "1\n6\n0\n",
                  Store({"A,0,5,0", "B"}),
                  {palette::NoPresetEntry, "A", "B"},
                  2},
        MatchCase{"an empty line repeats the name before it",
                  "",
                  Store({"", "A,0,5,0", ""}),
                  {palette::NoPresetEntry, "", "A", "A"},
                  1},
        MatchCase{"count zero", "1\n6\n0\n", Store({"A,0,5,0"}, "0"), {palette::NoPresetEntry}, 0},
        MatchCase{"negative count", "1\n6\n0\n", Store({"A,0,5,0"}, "-2"), {palette::NoPresetEntry}, 0}),
    StoryName());

// The store's lines are the palette's left and top, the editor's left and top, the list position,
// the count and then the presets. Here 2 is the list position and 1 the count.
TEST_F(PaletteTest, StoredPositionsPlaceBothWindowsUnchecked) {
    WriteBytes(files::StoreFileName, "-500\r\n30\r\n640\r\n480\r\n2\r\n1\r\nA,0,5,0\r\n");
    Start();

    EXPECT_EQ(Palette().Window().Left(), -500);
    EXPECT_EQ(Palette().Window().Top(), 30);
    EXPECT_EQ(Editor().Window().Left(), 640);
    EXPECT_EQ(Editor().Window().Top(), 480);
    // The stored list position is only kept, never chosen.
    EXPECT_EQ(Palette().LastIndex, 2);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 0);
}

// An empty store is not a missing one: its absent lines count as zero, for the places and the
// count alike, and the built-in place and default presets are not used.
TEST_F(PaletteTest, EmptyStoreMovesBothWindowsToTheCorner) {
    WriteBytes(files::StoreFileName, "");
    Start();

    EXPECT_EQ(Entries(), std::vector<core::Text>{palette::NoPresetEntry});
    EXPECT_EQ(Palette().Window().Left(), 0);
    EXPECT_EQ(Palette().Window().Top(), 0);
    EXPECT_EQ(Editor().Window().Left(), 0);
    EXPECT_EQ(Editor().Window().Top(), 0);
}

TEST_F(PaletteTest, RunProgramSetsTheTitleShowsThePaletteAndEndsWithItsClose) {
    const std::filesystem::path store =
        std::filesystem::path(platform::ExecutableFolder()) / files::StoreFileName;
    // Looked up before the run, because closing the palette writes a store beside the test's own
    // executable.
    const bool storeWasThere = std::filesystem::exists(store);
    bool shownInTheLoop = false;

    EXPECT_EQ(palette::RunProgram(App(),
                                  [&](palette::Program& program) {
                                      // RunProgram returns after its message loop has ended, so
                                      // the close has to be posted from the callback; without it
                                      // the call would not come back.
                                      App().Post(
                                          [&] {
                                              shownInTheLoop = program.Form1.Window().Visible();
                                              program.Form1.Window().Close();
                                          },
                                          100);
                                  }),
              0);

    EXPECT_EQ(App().Title(), palette::ApplicationTitle);
    EXPECT_TRUE(App().Terminated());
    EXPECT_TRUE(shownInTheLoop);
    if (!storeWasThere) {
        std::filesystem::remove(store);
    }
}

}  // namespace
