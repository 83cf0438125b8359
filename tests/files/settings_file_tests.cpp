/*
 * Checks how two on/off switches are looked up and set in an INI-style settings file. The first
 * tests work on byte strings alone: SwitchIn looks a switch up, and WithSwitch returns the same
 * bytes with one switch set. The SettingsFile tests then go through ReadPaletteSettings and
 * WritePaletteSwitch on a real file. They compare its bytes as well as the names in its folder, so
 * a write that should be refused must leave neither a changed byte nor a stray file.
 */
#include "files/settings_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using files::KeysKey;
using files::PaletteSection;
using files::PaletteSettings;
using files::ReadPaletteSettings;
using files::SettingsFileName;
using files::SwitchIn;
using files::TopMostKey;
using files::WithSwitch;
using files::WritePaletteSwitch;

// UTF-16LE with its byte-order mark, as Notepad saves "Unicode"; or
// without the mark, or big-endian with it.
enum class Units { LittleWithMark, LittleWithoutMark, BigWithMark };
// Each unit is split by value, not copied from memory, so the result is the same on a machine of
// either byte order. The unit 0x8A2D gives the bytes 2D 8A in little-endian form and 8A 2D in
// big-endian form.
std::string Utf16(std::u16string_view text, Units form = Units::LittleWithMark) {
    std::string bytes = form == Units::LittleWithMark ? "\xff\xfe"
                        : form == Units::BigWithMark  ? "\xfe\xff"
                                                      : "";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += form == Units::BigWithMark ? high : low;
        bytes += form == Units::BigWithMark ? low : high;
    }
    return bytes;
}

// One input is looked up once for each key. As bytes is a C string it ends at its first NUL, so
// UTF-16 text cannot be a row here and is tested after the loop.
struct SwitchCase {
    const char* bytes;
    bool topMost;
    bool keys;
};

// A value counts as on only if it is exactly 1 once the blanks around it are gone: 01, 2 and yes
// are all off. The first match decides, for sections as for keys: with two [Palette] sections, a
// TopMost=1 in the second one is not found.
TEST(SettingsSwitches, OnlyAOneTurnsASwitchOnAndNamesMatchInEitherCase) {
    const std::vector<SwitchCase> cases = {
        {"", false, false},
        {"[Palette]\r\nTopMost=1\r\nKeys=1\r\n", true, true},
        {"[palette]\nTOPMOST = 1 \nkeys=0\n", true, false},
        {"[Palette]\r\nKeys=1 \r\nTopMost=\t1\t\r\n", true, true},  // blanks around a value
        {" [ Palette ] \r\n\tKeys\t=\t1", false, true},             // no line end at the end
        {"[Palette]\r\nTopMost=2\r\nKeys=yes\r\n", false, false},
        {"[Palette]\r\nTopMost=\r\nKeys=01\r\n", false, false},
        {"[Palette]\r\n;TopMost=1\r\nKeys\r\n", false, false},
        {"TopMost=1\r\n[Other]\r\nKeys=1\r\n", false, false},       // outside the section
        {"[Palette]\r\nTopMost=0\r\nTopMost=1\r\n", false, false},  // the first one counts
        {"[Palette]\r\nKeys=1\r\n[Palette]\r\nTopMost=1\r\n", false, true},
        {"\xff\xfe[\x01P\x01\r\n\x82\xa0=1\r\n", false, false},  // no profile at all
        {"\xef\xbb\xbf[Palette]\r\nKeys=1\r\n", false, true},    // Notepad's UTF-8
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SwitchIn(c.bytes, PaletteSection, TopMostKey), c.topMost);
        EXPECT_EQ(SwitchIn(c.bytes, PaletteSection, KeysKey), c.keys);
    }
    // Notepad's "Unicode", with a Japanese comment before the section.
    const std::string utf16 = Utf16(u"; \u8a2d\u5b9a\r\n[Palette]\r\nTopMost = 1\r\nKeys=0\r\n");
    // The text is held in a std::string because half the bytes of its ASCII letters are NUL, where
    // a C string would end.
    EXPECT_TRUE(SwitchIn(utf16, PaletteSection, TopMostKey));
    EXPECT_FALSE(SwitchIn(utf16, PaletteSection, KeysKey));
}

struct WriteCase {
    const char* story;
    std::string before;
    const char* key;
    bool on;
    std::string after;
};

// A replaced line takes the key's spelling from the caller and loses its blanks, but keeps its own
// line end: "  topmost = 1 \n" becomes "TopMost=0\n" in a file of CR LF lines. A new line takes
// the line end the file uses, and an empty file gets CR LF.
TEST(SettingsSwitches, SettingOneKeepsEveryOtherByte) {
    const std::vector<WriteCase> cases = {
        {"empty file", "", "TopMost", true, "[Palette]\r\nTopMost=1\r\n"},
        {"line replaced in place, its spacing and line end too",
         "; mine\r\n[palette]\r\n  topmost = 1 \nKeys=1\r\n", "TopMost", false,
         "; mine\r\n[palette]\r\nTopMost=0\nKeys=1\r\n"},
        {"key added after the section's last line, before the blank one",
         "[Palette]\r\nKeys=1\r\n\r\n[Other]\r\nA=\x82\xa0\r\n", "TopMost", true,
         "[Palette]\r\nKeys=1\r\nTopMost=1\r\n\r\n[Other]\r\nA=\x82\xa0\r\n"},
        {"section added after a last line without its end", "[Other]\nA=1", "Keys", true,
         "[Other]\nA=1\n[Palette]\nKeys=1\n"},
        {"key added to a last section without a line end", "[Palette]\r\nKeys=0", "TopMost", true,
         "[Palette]\r\nKeys=0\r\nTopMost=1\r\n"},
        {"empty section", "[Palette]\r\n", "Keys", false, "[Palette]\r\nKeys=0\r\n"},
        {"Notepad's UTF-8 keeps its mark", "\xef\xbb\xbf[Palette]\r\nKeys=1\r\n", "TopMost", true,
         "\xef\xbb\xbf[Palette]\r\nKeys=1\r\nTopMost=1\r\n"},
        {"a mark alone", "\xef\xbb\xbf", "Keys", true, "\xef\xbb\xbf[Palette]\r\nKeys=1\r\n"},
        {"only the first of two equal keys", "[Palette]\r\nKeys=1\r\nKeys=1\r\n", "Keys", false,
         "[Palette]\r\nKeys=0\r\nKeys=1\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.story);
        const std::string after = WithSwitch(c.before, PaletteSection, c.key, c.on);
        EXPECT_EQ(after, c.after);
        // Reader and writer must agree on which line counts. With two equal keys the reader stops
        // at the first, so a writer that changed the second would leave the switch as it was.
        EXPECT_EQ(SwitchIn(after, PaletteSection, c.key), c.on);
    }
}

class SettingsFile : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Only the path is set here. No file is made, so a test starts without settings unless it
        // writes them.
        path_ = Path(SettingsFileName);
    }
    platform::NativePath path_;
};

TEST_F(SettingsFile, MissingOrUnreadableMeansOffAndAWriteMakesIt) {
    const PaletteSettings missing = ReadPaletteSettings(path_);
    EXPECT_FALSE(missing.TopMost);
    EXPECT_FALSE(missing.Keys);
    // Reading must not create the file it did not find.
    EXPECT_TRUE(Names().empty());

    // A folder of that name: nothing to read, and nothing written over it.
    std::filesystem::create_directory(std::filesystem::path(path_));
    EXPECT_FALSE(ReadPaletteSettings(path_).Keys);
    EXPECT_FALSE(WritePaletteSwitch(path_, KeysKey, true));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path_)));
    // The folder has to go first, since the writes below need its name for a file.
    std::filesystem::remove(std::filesystem::path(path_));

    ASSERT_TRUE(WritePaletteSwitch(path_, KeysKey, true));
    // This write starts from the bytes the first one left, so the keys stand in the order they
    // were set, Keys before TopMost.
    ASSERT_TRUE(WritePaletteSwitch(path_, TopMostKey, true));
    EXPECT_EQ(ReadBytes(path_), "[Palette]\r\nKeys=1\r\nTopMost=1\r\n");
    const PaletteSettings written = ReadPaletteSettings(path_);
    EXPECT_TRUE(written.TopMost);
    EXPECT_TRUE(written.Keys);
    EXPECT_EQ(Names(), std::set<std::string>{SettingsFileName});
}

TEST_F(SettingsFile, AReadOnlyOrHeldFileStaysAsItIs) {
    const std::string old = "[Palette]\r\nTopMost=0\r\n";
    WriteBytes(path_, old);
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    std::filesystem::permissions(std::filesystem::path(path_), readOnly);
    EXPECT_FALSE(WritePaletteSwitch(path_, TopMostKey, true));
    EXPECT_EQ(ReadBytes(path_), old);
    // A refused write must not have loosened the permissions on its way either.
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(path_)).permissions(), readOnly);
    EXPECT_EQ(Names(), std::set<std::string>{SettingsFileName});
    // Writing is allowed again so that the next refusal can come only from the open handle, and so
    // that the handle itself can be opened.
    std::filesystem::permissions(std::filesystem::path(path_), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);

    platform::File other = platform::File::CreateForWriting(path_);
    ASSERT_TRUE(other.IsOpen());
    // The holder writes the old bytes itself, so the file has its old content again once it is
    // closed.
    ASSERT_TRUE(other.Write(old.data(), old.size()));
    EXPECT_FALSE(WritePaletteSwitch(path_, TopMostKey, true));
    ASSERT_TRUE(other.Close());
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(Names(), std::set<std::string>{SettingsFileName});
}

TEST_F(SettingsFile, NotepadsUnicodeIsReadButNeverWrittenOver) {
    for (const Units form : {Units::LittleWithMark, Units::LittleWithoutMark, Units::BigWithMark}) {
        // The trace shows the form as a number in the order of the enum: 0 and 1 are little-endian
        // with and without the mark, 2 is big-endian.
        SCOPED_TRACE(static_cast<int>(form));
        const std::string unicode = Utf16(u"[Palette]\r\nKeys=1\r\n; \u8a2d\u5b9a\r\n", form);
        WriteBytes(path_, unicode);
        EXPECT_TRUE(ReadPaletteSettings(path_).Keys);
        EXPECT_FALSE(ReadPaletteSettings(path_).TopMost);
        EXPECT_FALSE(WritePaletteSwitch(path_, TopMostKey, true));
        EXPECT_EQ(ReadBytes(path_), unicode);
        EXPECT_EQ(Names(), std::set<std::string>{SettingsFileName});
    }
}

// Past a megabyte it is no settings file of ours: read as all off, and left
// byte for byte as it is.
TEST_F(SettingsFile, AFileTooLargeToReadIsLeftAsItIs) {
    // 19 bytes of settings, 1048576 semicolons and a line end make 1048597 bytes, just past the
    // megabyte. Keys=1 stands at the very front, so a reader that took only the first part of the
    // file would find it on and fail the test.
    const std::string large = "[Palette]\r\nKeys=1\r\n" + std::string(1 << 20, ';') + "\r\n";
    WriteBytes(path_, large);
    EXPECT_FALSE(ReadPaletteSettings(path_).Keys);
    EXPECT_FALSE(WritePaletteSwitch(path_, TopMostKey, true));
    EXPECT_EQ(ReadBytes(path_), large);
    EXPECT_EQ(Names(), std::set<std::string>{SettingsFileName});
}

}  // namespace
