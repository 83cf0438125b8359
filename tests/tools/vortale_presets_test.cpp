// The preset tool reads the store as the palette does and writes it as the
// palette does; what it refuses never reaches the store.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/files/temp_folder.h"
#include "tools/vortale-presets/presets_tool.h"
#include "tools/vortale-presets/text_conversion.h"

namespace {

constexpr char Folder[] = "<folder>";
constexpr char CsvFile[] = "<csv>";

// 外形線, 中心線, 基準線 in Shift-JIS.
#define GAIKEI "\x8a\x4f\x8c\x60\x90\xfc"
// Macros rather than constants, so that the compiler joins them to the literals beside them and a
// whole store can be written as one literal.
#define CHUSHIN "\x92\x86\x90\x53\x90\xfc"
#define KIJUN "\x8a\xee\x8f\x80\x90\xfc"

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
// Six columns, closed by CR LF so that rows can be appended directly. One case below cuts those
// last two characters off to end the header with a bare LF.
constexpr char Header[] =
    "name,colour position,colour caption,line-type position,line-type caption,width\r\n";

// Runs the tool inside the test process on files in a temporary folder. Each test writes a store
// and perhaps a CSV, calls Run, then checks the status, the two outputs and the bytes of the
// store.
class PresetsToolTest : public TempFolderTest {
protected:
    platform::NativePath Store() const { return Path("Orlo9.dat"); }
    platform::NativePath Csv() const { return Path("presets.csv"); }

    // Each call replaces out_ and err_, so a test that needs an earlier run's text must copy it or
    // write it to a file before the next call.
    int Run(const std::vector<std::string>& words) {
        std::vector<platform::NativePath> arguments;
        for (const auto& word : words) {
            if (word == Folder) {
                arguments.push_back(folder_.native());
            } else if (word == CsvFile) {
                arguments.push_back(Csv());
            } else {
                // Copies char by char, which also widens where native paths are wide. That gives
                // the right path for ASCII words alone, so other text must not be passed this way.
                arguments.emplace_back(word.begin(), word.end());
            }
        }
        platform::StringOutput out, err;
        // The status is the return value and both texts are kept apart, so a test can tell what
        // went to the output from what went to the error stream.
        const int status = presets_tool::Run(arguments, out, err, lock_);
        out_ = out.Text();
        err_ = err.Text();
        return status;
    }

    // Left as constructed, imports go ahead. A test that wants to refuse the folder, or to watch
    // how long it is held, assigns a function before it calls Run.
    presets_tool::FolderLock lock_;
    std::string out_;
    std::string err_;
};

TEST_F(PresetsToolTest, ExportThenImportGivesTheStoreBackByteForByte) {
    // Five lines that an import carries over, then the number of presets, then one preset a line:
    // name, colour position, line-type position, width. The SXF-user line sits at the upper
    // limits, since 265, 49 and 30001 are refused further down.
    const std::string store =
        "-500\r\n30\r\n640\r\n480\r\n2\r\n5\r\n" GAIKEI ",1,0,0\r\n" CHUSHIN
        ",0,5,0\r\n"
        "SXF-user,264,48,30000\r\n"
        "\x8d\x82\x81\x60\x87\x40,9,18,25\r\n"  // 高～①: a kanji, the wave dash, an NEC extension
        "ABC,8,8,1\r\n";
    WriteBytes(Store(), store);

    // ASSERT, because the exported text is the input of the second half; after a failed export the
    // import would only report a follow-on error.
    ASSERT_EQ(Run({"export", Folder}), presets_tool::ExitOk) << err_;
    // The mark, or Excel on a Japanese system reads the file as Shift-JIS.
    EXPECT_EQ(out_, ByteOrderMark + std::string(Header) +
                        "外形線,1,線色２,0,実　線,0\r\n"
                        "中心線,0,線色１,5,一点鎖線２,0\r\n"
                        "SXF-user,264,SXF USER-256,48,SXF USER-32,30000\r\n"
                        "高～①,9,SXF 1:black,18,SXF 1:実線,25\r\n"
                        "ABC,8,補助線色,8,補助線種,1\r\n");

    WriteBytes(Csv(), out_);
    // The same first five lines but another list, so an import that wrote nothing could not pass.
    // The five lines must come from this store, and the count must go from 1 to 5 with the new
    // presets.
    WriteBytes(Store(), "-500\r\n30\r\n640\r\n480\r\n2\r\n1\r\nold,0,0,0\r\n");
    ASSERT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(ReadBytes(Store()), store);
    // The temporary file beside the store must be gone once the import has succeeded.
    EXPECT_FALSE(Exists(Path("Orlo9.dat.tmp")));
}

TEST_F(PresetsToolTest, ImportKeepsPositionsAppendsOnRequestAndStartsFromTheDefaults) {
    // One CSV is imported into different stores, with and without --append, and the written store
    // is compared as a whole.
    struct Case {
        const char* store;  // nullptr: none
        bool append;
        std::string written;
    };
    // Covers what a CSV may vary: quoted fields, a doubled quote, bare LF, a blank last line, and
    // captions that are empty or wrong. The second row is read as the name a"b with 0, 0, 0; its
    // two captions play no part.
    const std::string csv = std::string(ByteOrderMark) + Header +  // a mark as spreadsheets write it
                            "\"新規\",3,,2,,50\n"
                            "\"a\"\"b\",0,ignored,0,ignored,0\n\n";
    // What the two rows become in the store: the captions dropped, the name in Shift-JIS, the line
    // ends CR LF.
    const std::string added = "\x90\x56\x8b\x4b,3,2,50\r\na\"b,0,0,0\r\n";  // 新規
    // Without --append the new presets replace the counted ones; with it the counts add up. One
    // old and two new give 3, and the short line "old" is kept as it stands, not filled out to
    // four fields. With no store, the first five lines are the defaults, and --append also keeps
    // the three default presets: 3 + 2 = 5.
    const Case cases[] = {
        // A line past the count is no preset, and stays after them.
        {"1\r\n2\r\n3\r\n4\r\n7\r\n1\r\nold,0,0,0\r\nafter the count\r\n", false,
         "1\r\n2\r\n3\r\n4\r\n7\r\n2\r\n" + added + "after the count\r\n"},
        {"1\r\n2\r\n3\r\n4\r\n7\r\n1\r\nold\r\nafter the count\r\n", true,
         "1\r\n2\r\n3\r\n4\r\n7\r\n3\r\nold\r\n" + added + "after the count\r\n"},
        // A count line that is no number counts the lines there are.
        {"1\r\n2\r\n3\r\n4\r\n7\r\n1 \r\nold\r\nolder\r\n", true,
         "1\r\n2\r\n3\r\n4\r\n7\r\n4\r\nold\r\nolder\r\n" + added},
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
        // Takes away the store of the case before, or a case without one would start from it.
        // Removing a file that is not there is no error, so the first pass needs no check.
        std::filesystem::remove(std::filesystem::path(Store()));
        if (c.store) WriteBytes(Store(), c.store);
        std::vector<std::string> words = {"import", Folder, CsvFile};
        // Puts the option straight after the command; the refusals below put it last, so both
        // places are covered.
        if (c.append) words.insert(words.begin() + 1, "--append");
        EXPECT_EQ(Run(words), presets_tool::ExitOk) << err_;
        EXPECT_EQ(ReadBytes(Store()), c.written);
    }
}

TEST_F(PresetsToolTest, AnImportThatBreaksARuleIsRefusedWholeWithItsLineNumbers) {
    struct Case {
        std::string rows;  // after the header, which is line 1
        // Each text must occur somewhere in the error output. Several in one case show that a
        // single run reports more than the first fault it meets.
        std::vector<std::string> said;
        bool append = false;
    };
    const Case cases[] = {
        {"ok,0,,0,,0\r\n\"　 \",0,,0,,0\r\n", {"line 3: the name is empty once blanks are removed"}},
        // The palette ends a name at a blank; the editor drops them.
        {"\"a b\",0,,0,,0\r\n\"新　規\",0,,0,,0\r\n",
         {"line 2: the name holds a blank, which the palette would not read as written (without blanks: "
          "\"ab\")",
          "line 3: the name holds a blank"}},
        {"ab,0,,0,,0\r\nx,1,,0,,99999\r\nab,1,,1,,1\r\n",
         {"line 3: the width 99999 is outside",
          "line 4: the name reads the same as line 2's, so this preset could never be picked"}},
        {"kept,1,,1,,1\r\n",
         {"line 2: the name reads the same as preset 1 already in Orlo9.dat, so this preset could never be "
          "picked"},
         true},
        // A line end or a byte the palette pairs with the next one would
        // break the store's lines; one system maps U+0080 to such a byte.
        {"\"A\xC2\x80\nB\",0,,0,,0\r\nnext,0,,0,,0\r\n",
         {"line 2: the name holds a control character (U+0080)"}},
        {"\"x\ny\",0,,0,,0\r\n\"a\tb\",0,,0,,0\r\nz\x7F,0,,0,,0\r\nc\xC2\x9F,0,,0,,0\r\n",
         {"line 2: the name holds a control character (U+000A)",
          "line 4: the name holds a control character (U+0009)",
          "line 5: the name holds a control character (U+007F)",
          "line 6: the name holds a control character (U+009F)"}},
        // Private characters that one system gives a lone lead byte.
        {"\"x\xEF\xA3\xB1\",0,,0,,0\r\n", {"line 2: the name holds a character that Shift-JIS cannot hold"}},
        // It would empty the store.
        {"", {"there are no presets after the header"}},
        {"\r\n\r\n", {"there are no presets after the header"}},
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
    // Holds the one preset that the --append case clashes with. Every case gets it afresh, and it
    // must come through unchanged.
    const std::string store = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept,0,0,0\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        WriteBytes(Store(), store);
        WriteBytes(Csv(), Header + c.rows);
        std::vector<std::string> words = {"import", Folder, CsvFile};
        if (c.append) words.push_back("--append");
        EXPECT_EQ(Run(words), presets_tool::ExitRefused);
        for (const auto& said : c.said) EXPECT_NE(err_.find(said), std::string::npos) << err_;
        EXPECT_EQ(ReadBytes(Store()), store);
    }

    // An empty file, blank lines alone, and a header with too few columns. The last has a row that
    // would pass under the right header, so the header itself must be what stops the import.
    const std::string headers[] = {"", "\r\n\r\n", "name,colour\r\nx,0,,0,,0\r\n"};
    for (const auto& text : headers) {
        WriteBytes(Csv(), text);
        EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitRefused) << text;
        EXPECT_NE(err_.find("header"), std::string::npos) << err_;
        EXPECT_EQ(ReadBytes(Store()), store);
    }
}

// Export, save again as Excel saves (Shift-JIS on a Japanese system, or
// UTF-8 with the mark; CR LF; quotes), import: the store comes back byte for
// byte, also where code page 932 gives a character two forms (0x87 0x90 and
// 0xED 0x40 come back from such a save as 0x81 0xE0 and 0xFA 0x5C).
TEST_F(PresetsToolTest, ExcelsSavesOfAnExportGiveTheSameStore) {
    // Two names use the byte forms that a conversion from Unicode does not give back, so they
    // survive a round trip only if the import takes them from the store.
    const std::string store =
        "-500\r\n30\r\n640\r\n480\r\n2\r\n3\r\n" GAIKEI ",1,0,0\r\n\x87\x90x,3,0,50\r\n\xED\x40,9,18,25\r\n";
    WriteBytes(Store(), store);
    ASSERT_EQ(Run({"export", Folder}), presets_tool::ExitOk) << err_;
    const std::string exported = ByteOrderMark + std::string(Header) +
                                 "外形線,1,線色２,0,実　線,0\r\n"
                                 "≒x,3,線色４,0,実　線,50\r\n"
                                 "纊,9,SXF 1:black,18,SXF 1:実線,25\r\n";
    // The first case imports this same text, so it stands for a real export only if the two agree
    // here.
    ASSERT_EQ(out_, exported);

    struct Case {
        const char* saved;
        std::string csv;
    };
    // The cases differ in encoding, quoting, line ends and captions but mean the same three
    // presets. In the Shift-JIS one the names carry the other byte forms, so they match the
    // store's names as text and not as bytes.
    const Case cases[] = {
        {"as exported", exported},
        {"CSV UTF-8, every field quoted",
         ByteOrderMark + std::string("\"name\",\"colour position\",\"colour caption\",\"line-type position\","
                                     "\"line-type caption\",\"width\"\r\n"
                                     "\"外形線\",\"1\",\"線色２\",\"0\",\"実　線\",\"0\"\r\n"
                                     "\"≒x\",\"3\",\"線色４\",\"0\",\"実　線\",\"50\"\r\n"
                                     "\"纊\",\"9\",\"SXF 1:black\",\"18\",\"SXF 1:実線\",\"25\"\r\n")},
        {"CSV on a Japanese system: Shift-JIS",
         std::string(Header) +
             "\"\x8a\x4f\x8c\x60\x90\xfc\",1,\"\x90\xfc\x90\x46\x82\x51\",0,\"\x8e\xc0\x81\x40\x90\xfc\","
             "0\r\n"
             "\"\x81\xe0x\",3,\"\x90\xfc\x90\x46\x82\x53\",0,\"\x8e\xc0\x81\x40\x90\xfc\",50\r\n"
             "\"\xfa\x5c\",9,\"SXF 1:black\",18,\"SXF 1:\x8e\xc0\x90\xfc\",25\r\n"},
        {"UTF-8 without the mark, LF", std::string(Header).substr(0, std::string(Header).size() - 2) +
                                           "\n外形線,1,,0,,0\n≒x,3,,0,,50\n纊,9,,18,,25\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // The same names with their numbers set to 0: the import has to write the right numbers,
        // while the old byte forms can come from nowhere but these lines.
        WriteBytes(Store(), "-500\r\n30\r\n640\r\n480\r\n2\r\n3\r\n" GAIKEI
                            ",1,0,0\r\n\x87\x90x,0,0,0\r\n\xED\x40,0,0,0\r\n");
        WriteBytes(Csv(), c.csv);
        EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitOk) << err_;
        EXPECT_EQ(ReadBytes(Store()), store);
    }

    // Without those presets in the store, the names take the forms the
    // conversion gives.
    WriteBytes(Store(), "-500\r\n30\r\n640\r\n480\r\n2\r\n1\r\nold,0,0,0\r\n");
    // The same CSV against a store that knows none of the names: now ≒x is written as 0x81 0xE0
    // and x, where the store above kept 0x87 0x90 and x.
    WriteBytes(Csv(), exported);
    EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(ReadBytes(Store()), "-500\r\n30\r\n640\r\n480\r\n2\r\n3\r\n" GAIKEI
                                  ",1,0,0\r\n\x81\xe0x,3,0,50\r\n\xfa\x5c,9,18,25\r\n");
}

TEST_F(PresetsToolTest, AFileInNeitherEncodingIsRefusedOnceNamingTheLine) {
    const std::string sjisRow = GAIKEI ",1,,0,,0\r\n";     // no UTF-8
    const std::string utf8Row = "外形線,1,,0,,0\r\n";      // no Shift-JIS
    // 0x81 opens a two-byte character in Shift-JIS, but a blank cannot be its second byte; in
    // UTF-8 0x81 cannot begin a character.
    const std::string brokenRow = "\x81 bad,0,,0,,0\r\n";  // neither
    struct Case {
        std::string csv;
        std::string said;
    };
    const Case cases[] = {
        {Header + sjisRow + brokenRow, "it is neither UTF-8 nor Shift-JIS text: line 3 is neither\n"},
        {Header + utf8Row + sjisRow,
         "it is neither UTF-8 nor Shift-JIS text: line 3 is not UTF-8 and line 2 is not Shift-JIS\n"},
        {ByteOrderMark + std::string(Header) + utf8Row + sjisRow,
         "it begins with the UTF-8 byte-order mark, but line 3 is not UTF-8\n"},
    };
    const std::string store = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept,0,0,0\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        WriteBytes(Store(), store);
        WriteBytes(Csv(), c.csv);
        EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitRefused);
        // Compared as a whole, not searched, which shows that the refusal is said once and that
        // nothing follows it.
        EXPECT_EQ(err_, "vortale-presets: \"" + std::filesystem::path(Csv()).string() +
                            "\" was refused, nothing was changed: " + c.said);
        EXPECT_EQ(ReadBytes(Store()), store);
    }
}

// The forms the README shows, the folder left out: the current one, where a
// relative path must still reach the store's replace as a full one.
TEST_F(PresetsToolTest, TheFolderLeftOutIsTheCurrentOne) {
    const std::string store = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept,2,0,0\r\n";
    WriteBytes(Store(), store);
    // The current folder belongs to the whole process. It is put back before the first
    // expectation, and no ASSERT may stand in between, or a failure would leave later tests
    // running in this folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    const int listed = Run({"list"});
    const std::string list = out_;
    const int exported = Run({"export"});
    // The export is still in out_ here; the next Run replaces it.
    WriteBytes(Csv(), out_);
    WriteBytes(Path("more.csv"), std::string(Header) + "more,0,,0,,0\r\n");
    // A single word after import that is not a folder is taken as the CSV file, and the store is
    // looked for in the current folder.
    const int imported = Run({"import", "presets.csv"});
    const std::string importError = err_;
    const std::string afterImport = ReadBytes(Store());
    const int appended = Run({"import", "more.csv", "--append"});
    std::filesystem::current_path(before);

    EXPECT_EQ(listed, presets_tool::ExitOk);
    EXPECT_EQ(list, "1: kept  colour 2 線色３, line type 0 実　線, width 0\n");
    EXPECT_EQ(exported, presets_tool::ExitOk);
    EXPECT_EQ(imported, presets_tool::ExitOk) << importError;
    // Importing an unchanged export must give the same bytes, also when both files are reached by
    // relative paths.
    EXPECT_EQ(afterImport, store);
    EXPECT_EQ(appended, presets_tool::ExitOk) << err_;
    EXPECT_EQ(ReadBytes(Store()), "1\r\n2\r\n3\r\n4\r\n0\r\n2\r\nkept,2,0,0\r\nmore,0,0,0\r\n");
}

TEST_F(PresetsToolTest, NoMoreThanThePaletteCanHold) {
    std::string rows = Header;
    // With the preset already in the store this makes 32765 + 1 = 32766, exactly the limit. The
    // number in each name keeps them distinct, as a repeated name would be refused.
    for (int i = 0; i < 32765; ++i) rows.append("p").append(std::to_string(i)).append(",0,,0,,0\r\n");
    WriteBytes(Csv(), rows);
    WriteBytes(Store(), "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nfirst,0,0,0\r\n");
    EXPECT_EQ(Run({"import", "--append", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    // Looks for the new count and for the seam between the old preset and the first new one, which
    // shows that the old one stays in front.
    EXPECT_NE(ReadBytes(Store()).find("\r\n32766\r\nfirst,0,0,0\r\np0,"), std::string::npos);

    // Kept so that the refused import can be shown to leave the full store as it was.
    const std::string full = ReadBytes(Store());
    WriteBytes(Csv(), std::string(Header) + "onemore,0,,0,,0\r\n");
    EXPECT_EQ(Run({"import", "--append", Folder, CsvFile}), presets_tool::ExitRefused);
    EXPECT_NE(err_.find("32766 + 1 presets are more than the 32766"), std::string::npos) << err_;
    EXPECT_EQ(ReadBytes(Store()), full);

    // A hand-made store past the limit: the palette keeps the lines it cannot
    // show, and they count.
    std::string beyond = "1\r\n2\r\n3\r\n4\r\n0\r\n32768\r\n";
    // Two past the limit: 32768 - 32766 = 2, the number the list must give.
    for (int i = 0; i < 32768; ++i) beyond.append("q").append(std::to_string(i)).append(",0,0,0\r\n");
    WriteBytes(Store(), beyond);
    EXPECT_EQ(Run({"list", Folder}), presets_tool::ExitOk) << err_;
    EXPECT_NE(out_.find("\n2 more preset lines past the 32766 the palette shows are kept"),
              std::string::npos);
    WriteBytes(Csv(), std::string(Header) + "onemore,0,,0,,0\r\n");
    EXPECT_EQ(Run({"import", "--append", Folder, CsvFile}), presets_tool::ExitRefused);
    // The sum starts from 32768, the lines in the store, and not from the 32766 that are shown.
    EXPECT_NE(err_.find("32768 + 1 presets"), std::string::npos) << err_;
    EXPECT_EQ(ReadBytes(Store()), beyond);
    // Without --append the old lines do not count towards the limit, so one preset fits and the
    // store is brought back to a count of 1.
    EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(ReadBytes(Store()), "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nonemore,0,0,0\r\n");
}

TEST_F(PresetsToolTest, ListShowsWhatThePaletteMakesOfEachLine) {
    // Each line but the second has something to report. A field that is missing takes its value
    // from the line before: "short" gets 1, 5, 20 from "full", and the empty line after it gets
    // the name as well. The first line has none before it, so its fields are 0.
    WriteBytes(Store(),
               "0\r\n0\r\n0\r\n0\r\n0\r\n8\r\n"
               "solo\r\n"
               "full,1,5,20\r\n"
               "short\r\n"
               "\r\n"
               "full,2,2,2\r\n"
               "wide,-1,49,50000\r\n"
               "far,300,-3,0\r\n"
               "a b,1,0,0\r\n");
    ASSERT_EQ(Run({"list", Folder}), presets_tool::ExitOk) << err_;
    // Of two equal names the earlier line wins, hence the notes at 4 and 5. The last line splits
    // at the blank into a, b, 1, 0, 0: b stands where the colour position belongs and reads as 0,
    // 1 becomes the line type and 0 the width, and the fifth field is left over.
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
        "   line-type position -3 is outside the list: the palette writes line-type code 1 (実　線)\n"
        "8: a  colour 0 線色１, line type 1 点線１, width 0\n"
        "   read otherwise: 5 fields, of which the palette takes four (a blank or a comma splits a name)\n");

    // With no store the list shows the three presets that an import with --append starts from in
    // that case.
    std::filesystem::remove(std::filesystem::path(Store()));
    ASSERT_EQ(Run({"list", Folder}), presets_tool::ExitOk) << err_;
    EXPECT_EQ(out_,
              "There is no Orlo9.dat: the palette starts with these presets.\n"
              "1: 外形線  colour 1 線色２, line type 0 実　線, width 0\n"
              "2: 中心線  colour 0 線色１, line type 5 一点鎖線２, width 0\n"
              "3: 基準線  colour 0 線色１, line type 4 一点鎖線１, width 0\n");
}

// The system's conversions decide what is UTF-8: every malformed form is
// refused on both systems alike, so such a CSV is read as Shift-JIS there too.
TEST(TextConversion, WellFormedUtf8AndItsControlCharacters) {
    struct Case {
        const char* bytes;
        bool utf8;
        // The first control character of the text, or none; malformed text gives none as well.
        std::optional<char32_t> control;
    };
    // The two-byte cases stand on either side of a limit: 0xC2 0x85 is 2 * 64 + 5 = 0x85, still a
    // control character, and 0xC2 0xA0 is 2 * 64 + 32 = 0xA0, which is not. The literal with
    // U+0085 is split because a b right after \x85 would be read as one more hex digit.
    const Case cases[] = {
        {"plain", true, std::nullopt},
        {"\xE5\xA4\x96\xF0\x9F\x98\x80", true, std::nullopt},  // 外 and a character past the first plane
        {"a\x01", true, U'\x01'},
        {"\xF0\x9F\x98\x80\x7F", true, U'\x7F'},
        {"a\xC2\x85"
         "b",
         true, U'\x85'},                        // U+0085, a control character of two bytes
        {"\xC2\xA0", true, std::nullopt},       // U+00A0, just past them
        {"\xED\xA0\x80", false, std::nullopt},  // a surrogate
        {"\xC0\xAF", false, std::nullopt},      // overlong
        {"\xE0\x80\xAF", false, std::nullopt},
        {"\xF4\x90\x80\x80", false, std::nullopt},  // past U+10FFFF
        {"\x8a\x4f", false, std::nullopt},          // Shift-JIS
        {"\xE5\xA4", false, std::nullopt},          // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(presets_tool::IsUtf8(c.bytes), c.utf8);
        EXPECT_EQ(presets_tool::FirstControlCharacter(c.bytes), c.control);
    }
}

TEST_F(PresetsToolTest, UsageHelpAndFolders) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string said;  // in err, or in out for help
    };
    // ExitUsage is for words that do not fit a command, ExitFileFailure for a folder or file that
    // cannot be found or read. --append belongs to import; after export it is taken as the name of
    // a folder. An unknown command is reported as such whether or not a folder follows it.
    const Case cases[] = {
        {{"--help"}, presets_tool::ExitOk, "usage: vortale-presets list [folder]"},
        {{}, presets_tool::ExitUsage, "usage:"},
        {{"list", Folder, "more"}, presets_tool::ExitUsage, "usage:"},
        // A folder and no file: the file is what is missing, not unreadable.
        {{"import", Folder}, presets_tool::ExitUsage, "the CSV file to import is missing: \""},
        {{"import", "."}, presets_tool::ExitUsage, "the CSV file to import is missing: \".\" is a folder"},
        {{"import", "none.csv"}, presets_tool::ExitFileFailure, "\"none.csv\" could not be read"},
        {{"import"}, presets_tool::ExitUsage, "usage:"},
        {{"frob"}, presets_tool::ExitUsage, "vortale-presets: unknown command \"frob\"\nusage:"},
        {{"frob", Folder}, presets_tool::ExitUsage, "unknown command \"frob\""},
        {{"export", "--append"}, presets_tool::ExitFileFailure, "there is no folder \"--append\""},
        {{"list", "/no/such/folder"},
         presets_tool::ExitFileFailure,
         "there is no folder \"/no/such/folder\""},
        {{"import", "/no/such/folder", CsvFile}, presets_tool::ExitFileFailure, "there is no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(Run(c.words), c.status);
        // Help that was asked for goes to the normal output, a complaint to the error output; the
        // status tells which one to search.
        EXPECT_NE((c.status == presets_tool::ExitOk ? out_ : err_).find(c.said), std::string::npos)
            << out_ << err_;
    }
}

TEST_F(PresetsToolTest, ARunningPaletteIsNotWrittenUnder) {
    const std::string store = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept,0,0,0\r\n";
    WriteBytes(Store(), store);
    WriteBytes(Csv(), std::string(Header) + "new,0,,0,,0\r\n");
    platform::NativePath asked;
    // An empty hold means that the folder is in use, and the import must stop there. The function
    // writes to a local of this test, so it must not be called after the test body ends.
    lock_ = [&](const platform::NativePath& folder) -> std::unique_ptr<presets_tool::FolderHold> {
        asked = folder;
        return nullptr;
    };
    EXPECT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitFileFailure);
    // The lock is asked for the very folder given on the command line, in its native form.
    EXPECT_EQ(asked, folder_.native());
    EXPECT_NE(err_.find("close it first"), std::string::npos) << err_;
    EXPECT_EQ(ReadBytes(Store()), store);
}

// The folder is held from before the store is read until it is written, so
// that a palette cannot start on the old list in between.
TEST_F(PresetsToolTest, AnImportHoldsTheFolderFromItsReadToItsWrite) {
    const std::string store = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nkept,0,0,0\r\n";
    const std::string imported = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nnew,0,0,0\r\n";
    WriteBytes(Store(), store);
    WriteBytes(Csv(), std::string(Header) + "new,0,,0,,0\r\n");
    // Logs the moments of a hold together with what the store contains at each, so one list shows
    // both the order of the steps and whether the write lies inside the hold.
    struct Hold : presets_tool::FolderHold {
        Hold(std::vector<std::string>& seenSoFar, platform::NativePath storePath)
            : seen(seenSoFar), store(std::move(storePath)) {
            seen.push_back("held over " + ReadBytes(store));
        }
        // Reads the store as the hold ends: finding the new list here proves that the write came
        // before the folder was let go.
        ~Hold() override { seen.push_back("let go over " + ReadBytes(store)); }
        void StoreRead() override { seen.push_back("read"); }
        // A reference, because the hold is destroyed before Run returns and the log has to outlive
        // it.
        std::vector<std::string>& seen;
        platform::NativePath store;
    };
    std::vector<std::string> seen;
    lock_ = [&](const platform::NativePath&) -> std::unique_ptr<presets_tool::FolderHold> {
        return std::make_unique<Hold>(seen, Store());
    };
    ASSERT_EQ(Run({"import", Folder, CsvFile}), presets_tool::ExitOk) << err_;
    // Old contents when the hold begins, then the read, then the new contents when it ends.
    // Reading before the hold, or writing after it, would change this list.
    EXPECT_EQ(seen, (std::vector<std::string>{"held over " + store, "read", "let go over " + imported}));
    // Nothing to hold for a list or an export.
    seen.clear();
    // The log was emptied just before, so any entry after these two runs would come from a hold
    // that list or export had taken.
    ASSERT_EQ(Run({"list", Folder}), presets_tool::ExitOk);
    ASSERT_EQ(Run({"export", Folder}), presets_tool::ExitOk);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
