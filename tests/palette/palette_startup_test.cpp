/*
 * Checks the state the palette reaches right after its windows are created: list entries, chosen
 * entry, window places and watcher. Tests lay out the store and exchange files first, because both
 * are read during the start, and then call Start. The store supplies places and presets, while the
 * exchange file's first three values decide which entry is chosen. The last test goes through
 * RunProgram instead and follows a whole run to its end.
 */
#include "tests/palette/palette_fixture.h"

namespace {

TEST_F(PaletteTest, FirstStartWithoutFilesShowsDefaultsAtBuiltInPlace) {
    Start();

    EXPECT_EQ(Entries(), (std::vector<Text>{NoPresetEntry, Outline, Centre, Datum}));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 0);
    EXPECT_EQ(Palette().Window().Left(), 192);
    EXPECT_EQ(Palette().Window().Top(), 107);
    EXPECT_EQ(Palette().Window().Caption(), ApplicationTitle);
    // A missing exchange file is recorded as an absent stamp, which lets the watcher treat the
    // file's later creation as a change.
    EXPECT_FALSE(Palette().AttrAge.present);
    EXPECT_EQ(Palette().CurAttr, AttrValues{});
    EXPECT_TRUE(NeedUserEntries);
    EXPECT_EQ(AttrPath, NativeOf(AttrFileName));
    EXPECT_TRUE(Palette().Timer1.Enabled());
    EXPECT_EQ(Palette().Timer1.Interval(), 1000u);
    EXPECT_FALSE(Form2->Window().Visible());
}

struct MatchCase {
    const char* story;
    std::string exchange;  // empty: no exchange file
    std::string store;     // empty: no store file
    std::vector<Text> entries;
    int chosen;
    friend void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.story; }
};

class PaletteMatchTest : public PaletteTest, public ::testing::WithParamInterface<MatchCase> {};

// Entry 0 stands for no preset, so preset n of the store is entry n + 1 when counting from zero.
// With equal codes the last match wins: A and C both give 2, 1, 0, and entry 3 is chosen.
TEST_P(PaletteMatchTest, ChoosesTheLastPresetWhoseCodesEqualTheFile) {
    const MatchCase& c = GetParam();
    if (!c.exchange.empty()) {
        WriteBytes(AttrFileName, c.exchange);
    }
    if (!c.store.empty()) {
        WriteBytes(StoreFileName, c.store);
    }
    Start();

    EXPECT_EQ(Entries(), c.entries);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), c.chosen);
}

// Fields missing from a line come from the line before it, so B after A,0,5,0 also means 1, 6, 0.
// An empty first line has nothing to inherit and counts as 0,0,0, which matches the 1, 1, 0
// assumed without an exchange file. The count line outranks the lines that follow: zero or a
// negative number loads none of them.
INSTANTIATE_TEST_SUITE_P(
    Stories, PaletteMatchTest,
    ::testing::Values(MatchCase{"outline codes with the defaults",
                                "2\r\n1\r\n0\r\n9\r\n9\r\n",
                                "",
                                {NoPresetEntry, Outline, Centre, Datum},
                                1},
                      MatchCase{"values four and five take no part",
                                "1\n6\n0\n4\n5\n",
                                "",
                                {NoPresetEntry, Outline, Centre, Datum},
                                2},
                      MatchCase{"two presets with equal codes",
                                "2\n1\n0\n",
                                Store({"A,1,0,0", "B,0,5,0", "C,1,0,0"}),
                                {NoPresetEntry, "A", "B", "C"},
                                3},
                      MatchCase{"a name-only line takes the fields before it",
                                "1\n6\n0\n",
                                Store({"A,0,5,0", "B"}),
                                {NoPresetEntry, "A", "B"},
                                2},
                      MatchCase{"an empty line repeats the name before it",
                                "",
                                Store({"", "A,0,5,0", ""}),
                                {NoPresetEntry, "", "A", "A"},
                                1},
                      MatchCase{"count zero", "1\n6\n0\n", Store({"A,0,5,0"}, "0"), {NoPresetEntry}, 0},
                      MatchCase{"negative count", "1\n6\n0\n", Store({"A,0,5,0"}, "-2"), {NoPresetEntry}, 0}),
    StoryName());

// No work areas are set here, so even -500 is used as it stands. The list position 2 lies past the
// single preset and is still kept.
TEST_F(PaletteTest, StoredPositionsPlaceBothWindowsUnchecked) {
    WriteBytes(StoreFileName, "-500\r\n30\r\n640\r\n480\r\n2\r\n1\r\nA,0,5,0\r\n");
    Start();

    EXPECT_EQ(Palette().Window().Left(), -500);
    EXPECT_EQ(Palette().Window().Top(), 30);
    EXPECT_EQ(Form2->Window().Left(), 640);
    EXPECT_EQ(Form2->Window().Top(), 480);
    // The stored list position is only kept, never chosen.
    EXPECT_EQ(Palette().LastIndex, 2);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 0);
}

// An empty store is not treated like a missing one: its absent numbers count as zero and no
// default presets are added.
TEST_F(PaletteTest, EmptyStoreMovesBothWindowsToTheCorner) {
    WriteBytes(StoreFileName, "");
    Start();

    EXPECT_EQ(Entries(), std::vector<Text>{NoPresetEntry});
    EXPECT_EQ(Palette().Window().Left(), 0);
    EXPECT_EQ(Palette().Window().Top(), 0);
    EXPECT_EQ(Form2->Window().Left(), 0);
    EXPECT_EQ(Form2->Window().Top(), 0);
}

TEST_F(PaletteTest, RunProgramSetsTheTitleAndReleasesEverythingAtTheEnd) {
    // RunProgram works in the executable's folder, not the test's own, and closing writes a store
    // there. Whether one existed must be found out before the run, so that the cleanup removes
    // only a file this test created.
    const std::filesystem::path store = std::filesystem::path(platform::ExecutableFolder()) / StoreFileName;
    const bool storeWasThere = std::filesystem::exists(store);
    // Posted beforehand because RunProgram returns only once the palette has closed. Form1 is
    // looked up when the call runs, by which time the window exists.
    App().Post([] { Form1->Window().Close(); }, 100);

    EXPECT_EQ(RunProgram(App()), 0);

    EXPECT_EQ(App().Title(), ApplicationTitle);
    EXPECT_TRUE(App().Terminated());
    // Both forms are already gone here, and TearDown still calls DestroyForms afterwards, so that
    // call has to cope with null forms.
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form2, nullptr);
    EXPECT_TRUE(Presets.empty());
    EXPECT_EQ(PresetCount, 0);
    EXPECT_TRUE(AppDir.empty());
    EXPECT_TRUE(AttrPath.empty());
    if (!storeWasThere) {
        std::filesystem::remove(store);
    }
}

}  // namespace
