// The palette follows the host at once where the folder gives notices of
// its changes, and at the tick where it does not.
#include "tests/palette/palette_fixture.h"

namespace {

// Caption and choice sampled at the start of every millisecond from the
// start: what happens during millisecond t shows in sample t + 1.
struct Samples {
    std::vector<bool> notice;
    std::vector<int> chosen;
};

class PaletteFolderWatchTest : public PaletteTest {
protected:
    static constexpr std::uint32_t WriteAt = 300;

    Samples SampleFor(std::uint32_t milliseconds) {
        Samples samples;
        for (std::uint32_t at = 0; at < milliseconds; ++at) {
            App().Post(
                [this, &samples] {
                    samples.notice.push_back(ShowsNotice());
                    samples.chosen.push_back(Palette().ComboBox1.ItemIndex());
                },
                at);
        }
        App().RunFor(milliseconds);
        return samples;
    }

    // The first sample at which the list chose `entry`; -1 for none.
    static int FirstChosen(const Samples& samples, int entry) {
        for (std::size_t at = 0; at < samples.chosen.size(); ++at)
            if (samples.chosen[at] == entry) return static_cast<int>(at);
        return -1;
    }

    // Moments at which the notice went up.
    static std::vector<int> NoticesUp(const Samples& samples) {
        std::vector<int> up;
        for (std::size_t at = 1; at < samples.notice.size(); ++at)
            if (samples.notice[at] && !samples.notice[at - 1]) up.push_back(static_cast<int>(at));
        return up;
    }
};

TEST_F(PaletteFolderWatchTest, AChangeTheFolderReportsIsReadAtOnceWithItsNotice) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    App().Post([this] { HostWrites("1\n6\n0\n3\n4\n"); }, WriteAt);
    const Samples samples = SampleFor(1000);

    // Read once the folder has been quiet for 5 ms, not at the tick at 1000.
    constexpr int ReadAt = WriteAt + 5;
    EXPECT_EQ(FirstChosen(samples, 2), ReadAt + 1);
    EXPECT_EQ(NoticesUp(samples), (std::vector<int>{ReadAt + 1}));
    // The notice keeps its half second.
    EXPECT_TRUE(samples.notice[ReadAt + 500]);
    EXPECT_FALSE(samples.notice[ReadAt + 502]);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 3, 4})));
}

TEST_F(PaletteFolderWatchTest, AStormOfWritesIsReadOncePerNoticeAndTheLastValuesWin) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    // A host writing every millisecond for two seconds, ending on the centre line.
    for (std::uint32_t at = WriteAt; at < WriteAt + 2000; ++at) {
        App().Post([this, at] { HostWrites(at % 2 ? "1\n5\n0\n" : "2\n1\n0\n"); }, at);
    }
    App().Post([this] { HostWrites("1\n6\n0\n"); }, WriteAt + 2000);
    const Samples samples = SampleFor(4000);

    const std::vector<int> reads = NoticesUp(samples);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.front(), static_cast<int>(WriteAt) + 100 + 1);  // while the storm goes on
    // Each read holds the notice for half a second; the change kept meanwhile
    // is read right after it, and never more often.
    for (std::size_t i = 1; i < reads.size(); ++i) EXPECT_GE(reads[i] - reads[i - 1], 500) << "read " << i;
    EXPECT_LE(reads.size(), 5u);
    EXPECT_EQ(samples.chosen.back(), 2);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 0, 0})));
}

TEST_F(PaletteFolderWatchTest, WithoutNoticesTheTickAloneFollowsTheHost) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    App().SetFolderNotices(false);  // a network share, say
    Start();
    App().Post([this] { HostWrites("1\n6\n0\n"); }, WriteAt);
    const Samples samples = SampleFor(1500);

    // The tick at 1000, due since before the samples were queued, runs ahead
    // of the sample of its millisecond.
    EXPECT_EQ(FirstChosen(samples, 2), 1000);
    EXPECT_EQ(NoticesUp(samples), (std::vector<int>{1000}));
}

TEST_F(PaletteFolderWatchTest, APicksOwnWriteAndAStrangersFileAreNoChange) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    App().UserSelect(Palette().ComboBox1, 3, 100);
    App().Post([this] { RaiseFolderChange(); }, 100);  // the pick's own write
    App().Post(
        [this] {
            WriteBytes("notes.txt", "another program's file");
            RaiseFolderChange();
        },
        400);
    const Samples samples = SampleFor(900);

    EXPECT_TRUE(NoticesUp(samples).empty());
    EXPECT_EQ(samples.chosen.back(), 3);
    EXPECT_EQ(ReadBytes(files::AttrFileName), "1\r\n5\r\n0\r\n0\r\n0\r\n");
}

TEST_F(PaletteFolderWatchTest, AChangeWhileTheEditorIsOpenIsReadAsItCloses) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    App().UserClick(Palette().Button1, 100);
    App().Post([this] { HostWrites("1\n6\n0\n"); }, 200);
    App().UserCloseBox(Editor().Window(), 600);
    const Samples samples = SampleFor(1000);

    // The notice the system held is taken as the watch starts again.
    EXPECT_EQ(FirstChosen(samples, 2), 605 + 1);
    EXPECT_EQ(NoticesUp(samples), (std::vector<int>{605 + 1}));
}

}  // namespace
