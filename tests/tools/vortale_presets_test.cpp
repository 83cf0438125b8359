// The preset tool reads the store as the palette does and writes it as the
// palette does; what it refuses never reaches the store.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/files/temp_folder.h"
#include "tools/vortale-presets/presets_tool.h"

namespace {

// Run swaps these two words for the test's own folder and CSV path, which are not known when the
// case tables are written.
constexpr char Folder[] = "<folder>";
constexpr char CsvFile[] = "<csv>";

// 外形線, 中心線, 基準線 in Shift-JIS.
#define GAIKEI "\x8a\x4f\x8c\x60\x90\xfc"
#define CHUSHIN "\x92\x86\x90\x53\x90\xfc"
#define KIJUN "\x8a\xee\x8f\x80\x90\xfc"

constexpr char Header[] =
    "name,colour position,colour caption,line-type position,line-type caption,width\r\n";

class PresetsToolTest : public TempFolderTest {
protected:
    platform::NativePath Store() const { return Path("Orlo9.dat"); }
    platform::NativePath Csv() const { return Path("presets.csv"); }

    // Runs the tool in this process as its command line would, and keeps what it printed in out_
    // and err_. Each run replaces the text of the one before, so checks on it must come before the
    // next Run.
    int Run(const std::vector<std::string>& words) {
        std::vector<platform::NativePath> arguments;
        for (const auto& word : words) {
            if (word == Folder) {
                arguments.push_back(folder_.native());
            } else if (word == CsvFile) {
                arguments.push_back(Csv());
            } else {
                arguments.emplace_back(word.begin(), word.end());
            }
        }
        std::ostringstream out, err;
        const int status = presets_tool::Run(arguments, out, err, paletteCheck_);
        out_ = out.str();
        err_ = err.str();
        return status;
    }

    presets_tool::PaletteCheck paletteCheck_;
    std::string out_;
    std::string err_;
};

TEST_F(PresetsToolTest, ExportThenImportGivesTheStoreBackByteForByte) {
    // Five number lines, the count of presets, then one line per preset: name, colour position,
    // line-type position, width.
    const std::string store =
        "-500\r\n30\r\n640\r\n480\r\n2\r\n5\r\n" GAIKEI ",1,0,0\r\n" CHUSHIN
        ",0,5,0\r\n"
        "SXF-user,264,48,30000\r\n"
        "\x8d\x82\x81\x60\x87\x40,9,18,25\r\n"  // 高～①: a kanji, the wave dash, an NEC extension
        "ABC,8,8,1\r\n";
    WriteBytes(Store(), store);

    ASSERT_EQ(Run({"export", Folder}), presets_tool::ExitOk) << err_;
    // The export leaves out the five leading numbers and the count, and adds a caption after each
    // position.
    EXPECT_EQ(out_, std::string(Header) +
                        "外形線,1,線色２,0,実　線,0\r\n"
                        "中心線,0,線色１,5,一点鎖線２,0\r\n"
                        "SXF-user,264,SXF USER-256,48,SXF USER-32,30000\r\n"
                        "高～①,9,SXF 1:black,18,SXF 1:実線,25\r\n"
                        "ABC,8,補助線色,8,補助線種,1\r\n");

    WriteBytes(Csv(), out_);
    // The store now has the same five numbers but another preset. The CSV cannot supply those
    // numbers, so equal bytes below show that import keeps them and replaces the presets and their
    // count.
    WriteBytes(Store(), "-500\r\n30\r\n640\r\n480\r\n2\r\n1\r\nold,0,0,0\r\n");
    ASSERT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(ReadBytes(Store()), store);
    EXPECT_FALSE(Exists(Path("Orlo9.dat.tmp")));
}

// Each row gives a store, whether to append, and the exact bytes expected afterwards; the CSV is
// the same for all.
TEST_F(PresetsToolTest, ImportKeepsPositionsAppendsOnRequestAndStartsFromTheDefaults) {
    struct Case {
        const char* store;  // nullptr: none
        bool append;
        std::string written;
    };
    const std::string csv = std::string("\xEF\xBB\xBF") + Header +  // a mark as spreadsheets write it
                            "\" 新 規 \",3,,2,,50\n"                // blanks go, as in the editor
                            "\"a\"\"b\",0,ignored,0,ignored,0\n\n";
    // What the two rows become: blanks taken out of the name, a doubled quote made single,
    // captions dropped, lines ended with CRLF. The empty last line adds no preset.
    const std::string added = "\x90\x56\x8b\x4b,3,2,50\r\na\"b,0,0,0\r\n";  // 新規
    // Replacing keeps the five numbers but drops the line after the count. Appending keeps a short
    // line as it stands, so 1 + 2 gives 3; a count of -2 is taken as none and gives 2. Without a
    // store the default numbers are written, and appending also starts from the three default
    // presets: 3 + 2 gives 5.
    const Case cases[] = {
        {"1\r\n2\r\n3\r\n4\r\n7\r\n1\r\nold,0,0,0\r\nafter the count\r\n", false,
         "1\r\n2\r\n3\r\n4\r\n7\r\n2\r\n" + added},
        {"1\r\n2\r\n3\r\n4\r\n7\r\n1\r\nold\r\n", true, "1\r\n2\r\n3\r\n4\r\n7\r\n3\r\nold\r\n" + added},
        {"1\r\n2\r\n3\r\n4\r\n7\r\n-2\r\n", true, "1\r\n2\r\n3\r\n4\r\n7\r\n2\r\n" + added},
        {nullptr, false, "192\r\n107\r\n212\r\n107\r\n0\r\n2\r\n" + added},
        {nullptr, true,
         "192\r\n107\r\n212\r\n107\r\n0\r\n5\r\n" GAIKEI ",1,0,0\r\n" CHUSHIN ",0,5,0\r\n" KIJUN
         ",0,4,0\r\n" +
             added},
    };
    WriteBytes(Csv(), csv);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Clears what the last case wrote, so that a null store really means no file; removing a
        // missing file is no error.
        std::filesystem::remove(std::filesystem::path(Store()));
        if (c.store) WriteBytes(Store(), c.store);
        std::vector<std::string> words = {"import", Folder, CsvFile};
        if (c.append) words.insert(words.begin() + 1, "--append");
        EXPECT_EQ(Run(words), presets_tool::ExitOk) << err_;
        EXPECT_EQ(ReadBytes(Store()), c.written);
    }
}

// One bad row is enough to refuse the file: good rows beside it are not written either, and faults
// on several lines are reported in a single run.
TEST_F(PresetsToolTest, AnImportThatBreaksARuleIsRefusedWholeWithItsLineNumbers) {
    struct Case {
        std::string rows;  // after the header, which is line 1
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"ok,0,,0,,0\r\n\"　 \",0,,0,,0\r\n", {"line 3: the name is empty once blanks are removed"}},
        {"\"a,b\",0,,0,,0\r\n", {"line 2: the name holds a comma"}},
        {"\"\"\"q\",0,,0,,0\r\n", {"line 2: the name begins with a double quote"}},
        {"é,0,,0,,0\r\n", {"line 2: the name holds a character that Shift-JIS cannot hold: \"é\""}},
        {"x,265,,0,,0\r\ny,-1,,49,,0\r\n",
         {"line 2: the colour position 265 is outside the list (0 to 264)",
          "line 3: the colour position -1 is outside",
          "line 3: the line-type position 49 is outside the list (0 to 48)"}},
        {"x,0,,0,,30001\r\ny,0,,0,,-1\r\nz,1.5,,0x1,,\r\n",
         {"line 2: the width 30001 is outside 0 to 30000", "line 3: the width -1 is outside",
          "line 4: the colour position is not an integer: \"1.5\"",
          "line 4: the line-type position is not an integer: \"0x1\"",
          "line 4: the width is not an integer: \"\""}},
        {"x,0,,0,0\r\n\"multi\nline\",0,,0,,0,extra\r\n",
         {"line 2: 5 fields where there must be 6", "line 3: 7 fields where there must be 6"}},
        {"x,0,,0,,0\r\n\"open,0,,0,,0\r\n", {"line 3: a quote is opened and not closed"}},
    };
    const std::string store = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept,0,0,0\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        WriteBytes(Store(), store);
        WriteBytes(Csv(), Header + c.rows);
        EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitRefused);
        for (const auto& said : c.said) EXPECT_NE(err_.find(said), std::string::npos) << err_;
        EXPECT_EQ(ReadBytes(Store()), store);
    }

    // An empty file, one with blank lines only and one with another header row; the store still
    // holds the bytes from the loop above.
    const std::string headers[] = {"", "\r\n\r\n", "name,colour\r\nx,0,,0,,0\r\n"};
    for (const auto& text : headers) {
        WriteBytes(Csv(), text);
        EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitRefused) << text;
        EXPECT_NE(err_.find("header"), std::string::npos) << err_;
        EXPECT_EQ(ReadBytes(Store()), store);
    }
}

TEST_F(PresetsToolTest, NoMoreThanThePaletteCanHold) {
    std::string rows = Header;
    // 32765 new rows and the one already in the store make 32766, exactly the limit.
    for (int i = 0; i < 32765; ++i) rows.append("p").append(std::to_string(i)).append(",0,,0,,0\r\n");
    WriteBytes(Csv(), rows);
    WriteBytes(Store(), "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nfirst,0,0,0\r\n");
    EXPECT_EQ(Run({"import", "--append", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    EXPECT_NE(ReadBytes(Store()).find("\r\n32766\r\nfirst,0,0,0\r\np0,"), std::string::npos);

    const std::string full = ReadBytes(Store());
    WriteBytes(Csv(), std::string(Header) + "one more,0,,0,,0\r\n");
    EXPECT_EQ(Run({"import", "--append", Folder, CsvFile}), presets_tool::ExitRefused);
    EXPECT_NE(err_.find("32766 + 1 presets are more than the 32766"), std::string::npos) << err_;
    EXPECT_EQ(ReadBytes(Store()), full);

    // A hand-made store past the limit: the palette keeps the lines it cannot
    // show, and they count.
    std::string beyond = "1\r\n2\r\n3\r\n4\r\n0\r\n32768\r\n";
    // 32768 lines are 2 past the 32766 shown, which is the number the list must name.
    for (int i = 0; i < 32768; ++i) beyond.append("q").append(std::to_string(i)).append(",0,0,0\r\n");
    WriteBytes(Store(), beyond);
    EXPECT_EQ(Run({"list", Folder}), presets_tool::ExitOk) << err_;
    EXPECT_NE(out_.find("\n2 more preset lines past the 32766 the palette shows are kept"),
              std::string::npos);
    WriteBytes(Csv(), std::string(Header) + "one more,0,,0,,0\r\n");
    // Appending counts all 32768 stored lines, the ones not shown included.
    EXPECT_EQ(Run({"import", "--append", Folder, CsvFile}), presets_tool::ExitRefused);
    EXPECT_NE(err_.find("32768 + 1 presets"), std::string::npos) << err_;
    EXPECT_EQ(ReadBytes(Store()), beyond);
    // Replacing discards the old lines, so they do not count towards the limit and the one new
    // preset fits.
    EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(ReadBytes(Store()), "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nonemore,0,0,0\r\n");
}

TEST_F(PresetsToolTest, ListShowsWhatThePaletteMakesOfEachLine) {
    // The count of 7 includes the empty line, which is a preset line like the rest. A missing
    // field is taken from the line before, or read as 0 on the first line: "short" gets 1, 5 and
    // 20 from "full", and the empty line takes even its name from "short".
    WriteBytes(Store(),
               "0\r\n0\r\n0\r\n0\r\n0\r\n7\r\n"
               "solo\r\n"
               "full,1,5,20\r\n"
               "short\r\n"
               "\r\n"
               "full,2,2,2\r\n"
               "wide,-1,49,50000\r\n"
               "far,300,-3,0\r\n");
    ASSERT_EQ(Run({"list", Folder}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(
        out_,
        "1: solo  colour 0 線色１, line type 0 実　線, width 0\n"
        "   short line: colour position, line-type position, width empty, read as 0\n"
        "2: full  colour 1 線色２, line type 5 一点鎖線２, width 20\n"
        "3: short  colour 1 線色２, line type 5 一点鎖線２, width 20\n"
        "   short line: colour position, line-type position, width taken from the line before\n"
        "4: short  colour 1 線色２, line type 5 一点鎖線２, width 20\n"
        "   short line: name, colour position, line-type position, width taken from the line before\n"
        "   never picked: line 3 has the same name and is applied instead\n"
        "5: full  colour 2 線色３, line type 2 点線２, width 2\n"
        "   never picked: line 2 has the same name and is applied instead\n"
        "6: wide  colour -1 -, line type 49 -, width 30000\n"
        "   colour position -1 is outside the list: the palette writes colour code 2 (線色２)\n"
        "   line-type position 49 is outside the list: the palette writes line-type code 63, which no entry "
        "has\n"
        "   width 50000 is outside 0 to 30000: the palette writes 30000\n"
        "7: far  colour 300 -, line type -3 -, width 0\n"
        "   colour position 300 is outside the list: the palette writes colour code 392, which no entry has\n"
        "   line-type position -3 is outside the list: the palette writes line-type code 1 (実　線)\n");

    // With no store the list shows the same three presets that an appending import starts from.
    std::filesystem::remove(std::filesystem::path(Store()));
    ASSERT_EQ(Run({"list", Folder}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(out_,
              "There is no Orlo9.dat: the palette starts with these presets.\n"
              "1: 外形線  colour 1 線色２, line type 0 実　線, width 0\n"
              "2: 中心線  colour 0 線色１, line type 5 一点鎖線２, width 0\n"
              "3: 基準線  colour 0 線色１, line type 4 一点鎖線１, width 0\n");
}

TEST_F(PresetsToolTest, UsageHelpAndFolders) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string said;  // in err, or in out for help
    };
    // The folder may be left out, which decides how a lone word is read: after import it is the
    // CSV file, after export the folder, even when it looks like an option. In the last row the
    // CSV is missing as well, yet the folder is what gets reported.
    const Case cases[] = {
        {{"--help"}, presets_tool::ExitOk, "usage: vortale-presets list [folder]"},
        {{}, presets_tool::ExitUsage, "usage:"},
        {{"list", Folder, "more"}, presets_tool::ExitUsage, "usage:"},
        {{"import", Folder},
         presets_tool::ExitFileFailure,
         "could not be read"},  // the folder taken as the file
        {{"import"}, presets_tool::ExitUsage, "usage:"},
        {{"export", "--append"}, presets_tool::ExitFileFailure, "there is no folder \"--append\""},
        {{"list", "/no/such/folder"},
         presets_tool::ExitFileFailure,
         "there is no folder \"/no/such/folder\""},
        {{"import", "/no/such/folder", CsvFile}, presets_tool::ExitFileFailure, "there is no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(Run(c.words), c.status);
        // Help is expected in out_ with ExitOk; the other cases here report in err_.
        EXPECT_NE((c.status == presets_tool::ExitOk ? out_ : err_).find(c.said), std::string::npos)
            << out_ << err_;
    }
}

TEST_F(PresetsToolTest, ARunningPaletteIsNotWrittenUnder) {
    const std::string store = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept,0,0,0\r\n";
    WriteBytes(Store(), store);
    WriteBytes(Csv(), std::string(Header) + "new,0,,0,,0\r\n");
    // Records which folder the tool asks about; it must be the one the import would write to.
    platform::NativePath asked;
    paletteCheck_ = [&](const platform::NativePath& folder) -> std::optional<bool> {
        asked = folder;
        return true;
    };
    // The refusal has the status of a file failure, not of broken rules, and the store keeps its
    // bytes.
    EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitFileFailure);
    EXPECT_EQ(asked, folder_.native());
    EXPECT_NE(err_.find("close it first"), std::string::npos) << err_;
    EXPECT_EQ(ReadBytes(Store()), store);
}

}  // namespace
