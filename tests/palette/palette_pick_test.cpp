#include "tests/palette/palette_fixture.h"

namespace {

struct PickCase {
    const char* story;
    std::string store;          // empty: the default presets
    std::string hostWritesNow;  // after start, before the pick; empty: no exchange file
    int pick;
    std::string written;  // the exchange file afterwards
    friend void PrintTo(const PickCase& c, std::ostream* out) { *out << c.story; }
};

class PalettePickTest : public PaletteTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PalettePickTest, WritesThePresetsCodesAndCarriesTheHostsValues) {
    const PickCase& c = GetParam();
    if (!c.store.empty()) {
        WriteBytes(files::StoreFileName, c.store);
    }
    Start();
    if (!c.hostWritesNow.empty()) {
        WriteOutside(files::AttrFileName, c.hostWritesNow);
    }

    App().UserSelect(Palette().ComboBox1, c.pick, 100);
    App().RunFor(200);

    EXPECT_EQ(ReadBytes(files::AttrFileName), c.written);
    // The list keeps the user's entry even when an earlier one gave the codes.
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), c.pick);
    EXPECT_TRUE(WatchesOnAfterItsOwnWrite());
}

// In the equal-name case entry 2 is X,0,5,0, yet 2, 1, 0 is written: codes are looked up by name,
// and the first X supplies them.
INSTANTIATE_TEST_SUITE_P(
    Stories, PalettePickTest,
    ::testing::Values(PickCase{"missing file is created", "", "", 2, "1\r\n6\r\n0\r\n0\r\n0\r\n"},
                      PickCase{"host values carried, its codes replaced unseen", "",
                               "5\n2\n25\n007\n-3\n8\n9\n", 1, "2\r\n1\r\n0\r\n7\r\n-3\r\n"},
                      PickCase{"first equal name wins", Store({"X,1,0,0", "X,0,5,0"}), "", 2,
                               "2\r\n1\r\n0\r\n0\r\n0\r\n"},
                      PickCase{"name-only line writes the fields before it", Store({"A,0,5,120", "B"}), "", 2,
                               "1\r\n6\r\n120\r\n0\r\n0\r\n"}),
    StoryName());

TEST_F(PaletteTest, PickingNoPresetWritesNothingAndKeepsTheWatchersPeriod) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    ASSERT_EQ(Palette().ComboBox1.ItemIndex(), 1);

    App().Post([this] { WriteOutside(files::AttrFileName, "1\n6\n0\n"); }, 500);
    App().UserSelect(Palette().ComboBox1, 0, 600);
    App().RunFor(650);
    EXPECT_EQ(ReadBytes(files::AttrFileName), "1\n6\n0\n");
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 0);

    // The tick still comes one second after the start, not after the pick.
    App().RunFor(450);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 0, 0})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
}

TEST_F(PaletteTest, PickWhileTheHostHoldsTheFileLeavesItUntouched) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    const platform::WriteTime stampBefore = Palette().AttrAge;
    {
        platform::File hostsWrite = platform::File::CreateForWriting(NativeOf(files::AttrFileName));
        ASSERT_TRUE(hostsWrite.IsOpen());
        const std::string half = "5\r\n2\r\n";
        ASSERT_TRUE(hostsWrite.Write(half.data(), half.size()));

        App().UserSelect(Palette().ComboBox1, 2);
        App().RunPending();

        EXPECT_EQ(Palette().AttrAge, stampBefore);
        EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
        EXPECT_TRUE(Palette().Timer1.Enabled());
        ASSERT_TRUE(hostsWrite.Close());
    }
    EXPECT_EQ(ReadBytes(files::AttrFileName), "5\r\n2\r\n");
}

// A file that opens but reads only in part (a line too long for memory): the
// pick writes five clean lines, the values read before the failure, the
// defaults after it and the picked codes, and so repairs the file. Only a
// failed open (the host holds the file) leaves it alone.
TEST_F(PaletteTest, PickAfterAReadThatFailedPartWayWritesFiveCleanLines) {
    Start({1000});
    WriteOutside(files::AttrFileName, "5\n2\n25\n7\n" + std::string(5000, '8') + "\n");
    App().UserSelect(Palette().ComboBox1, 2);
    App().RunPending();
    EXPECT_EQ(ReadBytes(files::AttrFileName), "1\r\n6\r\n0\r\n7\r\n0\r\n");
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 7, 0})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
    EXPECT_TRUE(WatchesOnAfterItsOwnWrite());
}

TEST_F(PaletteTest, NoNoticeAfterTheWatchersOwnWrite) {
    Start();
    App().UserSelect(Palette().ComboBox1, 1);

    EXPECT_FALSE(NoticeSeenWithin(3500));
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{2, 1, 0, 0, 0})));
}

}  // namespace
