/*
 * Runs the palette on the headless backend and checks its two menu options, staying on top and
 * global preset keys, along with the tooltip of the preset list. A chosen option goes from the
 * menu item to the windows or keys and to the settings file, and comes back from that file at the
 * next start. A picked preset goes to the exchange file, which the tests compare byte for byte.
 * Files that the first read should see are written before Start, and queued user actions are run
 * with RunPending or RunFor before their results are checked.
 */
#include "files/settings_file.h"
#include "tests/palette/palette_fixture.h"

namespace {

using core::Text;
using files::AttrFileName;
using files::SettingsFileName;
using palette::KeysItemCaption;
using palette::TopMostItemCaption;

using widgets::KeyChord;

// Designated initialisers must follow the order in which KeyChord declares its fields. The digit
// is passed as a character, so CtrlAlt('2') stands for the key of list entry 2.
constexpr KeyChord CtrlAlt(char key) {
    return {.control = true, .alt = true, .key = key};
}

// Entry 2 of the default presets, 中心線, as the exchange file gets it.
const std::string CentreWritten = "1\r\n6\r\n0\r\n0\r\n0\r\n";

// 線色２ / 実　線 / 線幅 0 and the like.
Text HostValues(const Text& colour, const Text& lineType, int width) {
    // The space after \x9d also ends the escape: a hex digit placed directly behind it would be
    // read as part of the same character code.
    return colour + " / " + lineType + " / \x90\xfc\x95\x9d " + std::to_string(width);
}
const Text Colour1 = "\x90\xfc\x90\x46\x82\x50";  // 線色１
const Text Colour2 = "\x90\xfc\x90\x46\x82\x51";  // 線色２
const Text Solid = "\x8e\xc0\x81\x40\x90\xfc";    // 実　線
const Text Dotted1 = "\x93\x5f\x90\xfc\x82\x50";  // 点線１

class PaletteOptionsTest : public PaletteTest {
protected:
    widgets::Form& EditorWindow() { return PaletteTest::Editor().Window(); }
    void Choose(widgets::MenuItem& item) {
        App().UserChoose(Palette().Window(), item);
        App().RunPending();
    }
    void Press(char key) {
        App().UserPressGlobalKey(CtrlAlt(key));
        App().RunPending();
    }
    // Not the opposite of NoKeyHeld: when one key is refused and the others are held, both return
    // false. With no keys in the list both return true.
    bool AllKeysHeld() {
        for (widgets::GlobalKey* key : Palette().PresetKeys) {
            if (!key->Held()) {
                return false;
            }
        }
        return true;
    }
    bool NoKeyHeld() {
        for (widgets::GlobalKey* key : Palette().PresetKeys) {
            if (key->Held()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(PaletteOptionsTest, WithoutASettingsFileEveryOptionIsOffAndNoFileIsMade) {
    Start();
    EXPECT_EQ(Palette().TopMostItem.Caption(), TopMostItemCaption);
    EXPECT_EQ(Palette().KeysItem.Caption(), KeysItemCaption);
    EXPECT_FALSE(Palette().TopMostItem.Checked());
    EXPECT_FALSE(Palette().KeysItem.Checked());
    EXPECT_FALSE(Palette().Window().TopMost());
    EXPECT_FALSE(EditorWindow().TopMost());
    EXPECT_TRUE(NoKeyHeld());
    // A pick creates the exchange file, so its absence shows that the press picked nothing.
    Press('1');
    EXPECT_FALSE(Exists(AttrFileName));

    CloseAndStartAgain();
    EXPECT_FALSE(Exists(SettingsFileName));
}

TEST_F(PaletteOptionsTest, StayingInViewIsTurnedOnAndOffForBothWindowsAndRemembered) {
    Start();
    Choose(Palette().TopMostItem);
    EXPECT_TRUE(Palette().TopMostItem.Checked());
    EXPECT_TRUE(Palette().Window().TopMost());
    EXPECT_TRUE(EditorWindow().TopMost());
    // Only the option that was changed gets a line; Keys is not written along with it.
    EXPECT_EQ(ReadBytes(SettingsFileName), "[Palette]\r\nTopMost=1\r\n");

    CloseAndStartAgain();
    EXPECT_TRUE(Palette().TopMostItem.Checked());
    EXPECT_TRUE(Palette().Window().TopMost());
    EXPECT_TRUE(EditorWindow().TopMost());
    EXPECT_FALSE(Palette().KeysItem.Checked());

    // The editor, shown from the palette, comes out of it with the palette.
    App().UserClick(Palette().Button1);
    // Looked at while the editor is open, between the click and the close at 100. RunFor(150)
    // reaches past both, so the editor is closed again before the next menu choice.
    App().Post([this] { EXPECT_TRUE(EditorWindow().TopMost()); }, 50);
    App().UserCloseBox(EditorWindow(), 100);
    App().RunFor(150);
    Choose(Palette().TopMostItem);
    EXPECT_FALSE(Palette().Window().TopMost());
    EXPECT_FALSE(EditorWindow().TopMost());
    EXPECT_EQ(ReadBytes(SettingsFileName), "[Palette]\r\nTopMost=0\r\n");

    CloseAndStartAgain();
    EXPECT_FALSE(Palette().TopMostItem.Checked());
    EXPECT_FALSE(Palette().Window().TopMost());
}

TEST_F(PaletteOptionsTest, PresetKeysPickAsTheListDoesAndAreGivenUpWhenOffAndAtClose) {
    Start();
    Press('2');
    EXPECT_FALSE(Exists(AttrFileName));  // the option is off

    Choose(Palette().KeysItem);
    EXPECT_TRUE(AllKeysHeld());
    EXPECT_EQ(ReadBytes(SettingsFileName), "[Palette]\r\nKeys=1\r\n");
    Press('2');
    EXPECT_EQ(ReadBytes(AttrFileName), CentreWritten);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
    // This check rewrites the exchange file with its own bytes under a new stamp, so the
    // comparisons with CentreWritten below still hold.
    EXPECT_TRUE(WatchesOnAfterItsOwnWrite());

    // Past the list's three presets, and a key while the editor is open.
    Press('4');
    Press('9');
    EXPECT_EQ(ReadBytes(AttrFileName), CentreWritten);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
    App().UserClick(Palette().Button1);
    App().UserPressGlobalKey(CtrlAlt('1'), 50);
    App().UserCloseBox(EditorWindow(), 100);
    App().RunFor(150);
    EXPECT_EQ(ReadBytes(AttrFileName), CentreWritten);

    // The same key that was passed over while the editor was open now writes entry 1, so the
    // unchanged file above was due to the open editor and not to the key.
    Press('1');
    EXPECT_EQ(ReadBytes(AttrFileName), "2\r\n1\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 1);

    Choose(Palette().KeysItem);
    EXPECT_TRUE(NoKeyHeld());
    EXPECT_EQ(ReadBytes(SettingsFileName), "[Palette]\r\nKeys=0\r\n");
    Press('2');
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 1);

    Choose(Palette().KeysItem);
    CloseAndStartAgain();
    EXPECT_TRUE(Palette().KeysItem.Checked());
    EXPECT_TRUE(AllKeysHeld());
    // The program object still exists when the keys are checked, so it is the closing of the
    // window that gives them up, not the destruction of the key objects.
    App().UserCloseBox(Palette().Window());
    App().RunPending();
    EXPECT_TRUE(NoKeyHeld());
}

TEST_F(PaletteOptionsTest, AKeyAnotherProgramHoldsIsSkippedQuietly) {
    WriteBytes(SettingsFileName, "[Palette]\r\nKeys=1\r\n");
    // The chord has to be taken before Start, because the settings file makes the program claim
    // its keys there.
    App().HoldGlobalKeyElsewhere(CtrlAlt('2'));
    Start();
    EXPECT_TRUE(Palette().KeysItem.Checked());
    // PresetKeys counts from 0 and the digits from 1: key '2' is PresetKeys[1], and key '3',
    // PresetKeys[2], picks list entry 3.
    EXPECT_FALSE(Palette().PresetKeys[1]->Held());
    EXPECT_TRUE(Palette().PresetKeys[2]->Held());
    Press('2');
    EXPECT_FALSE(Exists(AttrFileName));
    Press('3');
    EXPECT_EQ(ReadBytes(AttrFileName), "1\r\n5\r\n0\r\n0\r\n0\r\n");
}

TEST_F(PaletteOptionsTest, TheSettingsFilesOtherLinesStay) {
    const std::string mine = "; \x82\xa0 my notes\r\n[Palette]\r\nKeys=1\r\n\r\n[Other]\r\nTopMost=1\r\n";
    WriteBytes(SettingsFileName, mine);
    Start();
    // TopMost=1 stands under [Other], so it does not count for the palette. The choice below adds
    // a TopMost line at the end of [Palette], ahead of the blank line, and leaves the one in
    // [Other] alone.
    EXPECT_FALSE(Palette().TopMostItem.Checked());
    EXPECT_TRUE(Palette().KeysItem.Checked());
    EXPECT_EQ(ReadBytes(SettingsFileName), mine);  // reading writes nothing
    Choose(Palette().TopMostItem);
    EXPECT_EQ(ReadBytes(SettingsFileName),
              "; \x82\xa0 my notes\r\n[Palette]\r\nKeys=1\r\nTopMost=1\r\n\r\n[Other]\r\nTopMost=1\r\n");
    App().UserCloseBox(Palette().Window());
    App().RunPending();
    EXPECT_EQ(ReadBytes(SettingsFileName),
              "; \x82\xa0 my notes\r\n[Palette]\r\nKeys=1\r\nTopMost=1\r\n\r\n[Other]\r\nTopMost=1\r\n");
}

TEST_F(PaletteOptionsTest, ADamagedSettingsFileMeansOffAndStaysAsItIs) {
    bool started = false;
    // The second text begins with a zero byte, so its length is given; without it the string would
    // end there and be empty.
    for (const std::string& damaged : {std::string("[Palette]\r\nTopMost=yes\r\nKeys=2\r\n"),
                                       std::string("\x00\xff[Palette\r\nKeys=1", 17)}) {
        SCOPED_TRACE(damaged);
        WriteBytes(SettingsFileName, damaged);
        // CloseAndStartAgain closes the running palette first and so needs a program, which the
        // first round does not have yet.
        if (started) {
            CloseAndStartAgain();
        } else {
            Start();
            started = true;
        }
        EXPECT_FALSE(Palette().Window().TopMost());
        EXPECT_FALSE(Palette().KeysItem.Checked());
        EXPECT_TRUE(NoKeyHeld());
        // Four entries are entry 0 and the three default presets: the damaged settings do not keep
        // the list from being filled.
        EXPECT_EQ(Entries().size(), 4u);
        App().UserCloseBox(Palette().Window());
        App().RunPending();
        EXPECT_EQ(ReadBytes(SettingsFileName), damaged);
    }
}

TEST_F(PaletteOptionsTest, AReadOnlySettingsFileStaysAndTheChangeHoldsForThisRun) {
    const std::string old = "[Palette]\r\nTopMost=0\r\nKeys=0\r\n";
    WriteBytes(SettingsFileName, old);
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    std::filesystem::permissions(PathOf(SettingsFileName), readOnly);
    Start();
    Choose(Palette().TopMostItem);
    Choose(Palette().KeysItem);
    EXPECT_TRUE(Palette().Window().TopMost());
    EXPECT_TRUE(EditorWindow().TopMost());
    EXPECT_TRUE(AllKeysHeld());
    Press('2');
    EXPECT_EQ(ReadBytes(AttrFileName), CentreWritten);
    EXPECT_EQ(ReadBytes(SettingsFileName), old);
    EXPECT_EQ(std::filesystem::status(PathOf(SettingsFileName)).permissions(), readOnly);

    // The new run reads the old zeros again, so both choices are gone with the run they were made
    // in.
    CloseAndStartAgain();
    EXPECT_FALSE(Palette().Window().TopMost());
    EXPECT_FALSE(Palette().KeysItem.Checked());
    // Write permission is given back so that TearDown can remove the folder; it ignores errors,
    // and a file left behind would go unnoticed. With add the read bits stay, while the default
    // would replace them.
    std::filesystem::permissions(PathOf(SettingsFileName), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(PaletteOptionsTest, TheToolTipShowsTheHostsValuesAfterEveryReadAndPick) {
    WriteOutside(AttrFileName, "2\n1\n0\n");
    Start();
    const widgets::Form& window = Palette().Window();
    EXPECT_EQ(window.ToolTip(Palette().ComboBox1), HostValues(Colour2, Solid, 0));

    // No preset matches: the values all the same, a code without a caption
    // as its number.
    WriteOutside(AttrFileName, "5\n2\n25\n");
    // WriteOutside raises no folder notice, so the change waits for the one-second tick. 1600 ms
    // covers a full wait of 1000 and the half second for which the reading notice stays up.
    App().RunFor(1600);
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 0);
    EXPECT_EQ(window.ToolTip(Palette().ComboBox1),
              HostValues("\x90\xfc\x90\x46\x82\x54", Dotted1, 25));  // 線色５
    WriteOutside(AttrFileName, "77\n99\n-3\n");
    App().RunFor(1600);
    EXPECT_EQ(window.ToolTip(Palette().ComboBox1), "77 / 99 / \x90\xfc\x95\x9d -3");

    // A reader that keeps the file open lets the pick's reread through but
    // not its write: the tip keeps what the file holds.
    {
        platform::File reader = platform::File::OpenForReading(NativeOf(AttrFileName));
        ASSERT_TRUE(reader.IsOpen());
        // Entry 3 would write 1, 5, 0; the file and the tip both staying at 77, 99, -3 shows that
        // the tip does not run ahead of a failed write.
        App().UserSelect(Palette().ComboBox1, 3);
        App().RunPending();
        EXPECT_EQ(ReadBytes(AttrFileName), "77\n99\n-3\n");
        EXPECT_EQ(window.ToolTip(Palette().ComboBox1), "77 / 99 / \x90\xfc\x95\x9d -3");
        ASSERT_TRUE(reader.Close());
    }

    // With the reader closed the write succeeds, and the tip shows entry 2's values 1, 6, 0 after
    // RunPending alone, without a RunFor to reach the next tick.
    App().UserSelect(Palette().ComboBox1, 2);
    App().RunPending();
    EXPECT_EQ(window.ToolTip(Palette().ComboBox1),
              HostValues(Colour1, "\x88\xea\x93\x5f\x8d\xbd\x90\xfc\x82\x51", 0));
}

}  // namespace
