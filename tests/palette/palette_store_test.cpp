#include "tests/palette/palette_fixture.h"

namespace {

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
    EXPECT_EQ(Entries(), std::vector<Text>{NoPresetEntry});
    EXPECT_EQ(Palette().Window().Left(), 192);

    App().UserCloseBox(Palette().Window());
    App().RunPending();

    EXPECT_EQ(ReadBytes(StoreFileName), kept);
}

}  // namespace
