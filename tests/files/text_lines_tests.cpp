#include "files/text_lines.h"

#include <string>
#include <vector>

#include "temp_folder.h"

using namespace std::string_literals;

namespace {

using TextLines = TempFolderTest;

// One file's content and the lines it must yield; an unfinished last line counts as a line.
struct ReadCase {
    std::string bytes;
    std::vector<std::string> lines;  // then two more reads, past the end
};

TEST_F(TextLines, ReadingEndsLinesAtLfDropsEveryCrAndYieldsEmptyLinesPastTheEnd) {
    const std::string longLine(200000, 'x');
    const std::vector<ReadCase> cases = {
        {"", {}},
        {"5\r\n2\r\n25\r\n", {"5", "2", "25"}},
        {"5\n2\n25", {"5", "2", "25"}},
        {"1\r2\r\n", {"12"}},
        {"\r\r\n\r", {"", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\x1a"
         "b\nc",
         {"a\x1a"
          "b",
          "c"}},
        {"\xef\xbb\xbf"
         "1\n",
         {"\xef\xbb\xbf"
          "1"}},  // a BOM is no BOM here, just bytes
        {"\x8a\x4f\x8c\x60\x90\xfc,1,0,0\r\n", {"\x8a\x4f\x8c\x60\x90\xfc,1,0,0"}},
        {"a\0b\n"s, {"a\0b"s}},
        {longLine + "\r\n" + longLine, {longLine, longLine}},
        // A CR LF split across the 64 KiB read boundary.
        {std::string(65535, 'y') + "\r\nz", {std::string(65535, 'y'), "z"}},
    };
    const auto path = Path("lines.txt");
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        files::TextLineReader reader(path);
        ASSERT_TRUE(reader.IsOpen());
        std::vector<std::string> lines;
        core::Text line;
        while (lines.size() < c.lines.size()) {
            ASSERT_TRUE(reader.ReadLine(line));
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines) << "bytes of size " << c.bytes.size();
        EXPECT_TRUE(reader.AtEnd() || c.lines.empty());
        for (int extra = 0; extra < 2; ++extra) {
            line = "not empty";
            EXPECT_TRUE(reader.ReadLine(line));
            EXPECT_EQ(line, "");
            EXPECT_TRUE(reader.AtEnd());
        }
    }
}

TEST_F(TextLines, AtEndTellsWhetherAnotherLineFollows) {
    const auto path = Path("lines.txt");
    WriteBytes(path, "a\nb\n");
    files::TextLineReader reader(path);
    core::Text line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_FALSE(reader.AtEnd());
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(TextLines, WritingEndsEachLineWithCrLfAndNothingElse) {
    const auto path = Path("out.txt");
    files::TextLineWriter writer(path);
    ASSERT_TRUE(writer.IsOpen());
    writer.WriteLine("\x8a\x4f\x8c\x60\x90\xfc,1,0,0");
    writer.WriteLine("");
    writer.WriteLine(-5);
    writer.WriteLine(std::string(100000, 'w'));
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(ReadBytes(path),
              "\x8a\x4f\x8c\x60\x90\xfc,1,0,0\r\n\r\n-5\r\n" + std::string(100000, 'w') + "\r\n");
}

TEST_F(TextLines, WritingEmptiesALongerFile) {
    const auto path = Path("out.txt");
    WriteBytes(path, std::string(1000, 'o'));
    files::TextLineWriter writer(path);
    writer.WriteLine("x");
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(ReadBytes(path), "x\r\n");
}

TEST(IntToText, PlainDecimal) {
    const std::vector<std::pair<std::int32_t, std::string>> cases = {{0, "0"},
                                                                     {7, "7"},
                                                                     {-5, "-5"},
                                                                     {30000, "30000"},
                                                                     {2147483647, "2147483647"},
                                                                     {-2147483647 - 1, "-2147483648"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(files::IntToText(value), text);
}

}  // namespace

namespace {

using TextLinesMemory = TempFolderTest;

TEST_F(TextLinesMemory, ALineThatOutgrowsMemoryIsAFailedRead) {
    const auto path = Path("lines.txt");
    WriteBytes(path, "short\n" + std::string(5000, 'x') + "\nafter\n");
    files::TextLineReader reader(path, {1000});
    core::Text line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "short");
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(reader.ReadLine(line)) << "the reader stays failed";
    core::Text kept;
    EXPECT_EQ(reader.CopyLines(10, kept), -1);
}

TEST_F(TextLinesMemory, TheLimitHoldsALineOfItsSizeAndNoLonger) {
    const auto path = Path("lines.txt");
    WriteBytes(path, std::string(1000, 'x') + "\r\n" + std::string(1001, 'y') + "\n");
    files::TextLineReader reader(path, {1000});
    core::Text line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, std::string(1000, 'x'));
    EXPECT_FALSE(reader.ReadLine(line));
    files::TextLineReader copier(path, {1003});
    core::Text kept;
    EXPECT_EQ(copier.CopyLines(2, kept), -1) << "the two lines with their ends pass the limit";
}

struct CopyCase {
    std::string bytes;
    std::int64_t maxLines;
};

// Copying lines in one pass gives what reading them one by one gives.
TEST_F(TextLines, CopyLinesEqualsReadingLineByLine) {
    const std::vector<CopyCase> cases = {
        {"", 5},
        {"a\nb\nc\n", 5},
        {"a\nb\nc\n", 2},
        {"a\nb\nc", 5},
        {"a\r\nb\rc\r", 5},
        {"\r", 1},
        {"\n\n\n\n", 3},
        {"\n\n\n\n", 0},
        {std::string(200000, '\n'), 150000},
        {std::string(70000, 'y') + "\r\n" + std::string(70000, '\r') + "z", 10},
        {"\x8a\x4f\x8c\x60\x90\xfc,1,0,0\r\n\x83\x5c\n", 2},
    };
    const auto path = Path("lines.txt");
    for (const auto& c : cases) {
        WriteBytes(path, "first\n" + c.bytes + (c.maxLines > 0 ? "" : "x"));
        std::string expected;
        std::int64_t expectedLines = 0;
        {
            files::TextLineReader model(path);
            core::Text line;
            ASSERT_TRUE(model.ReadLine(line));
            while (expectedLines < c.maxLines && !model.AtEnd()) {
                ASSERT_TRUE(model.ReadLine(line));
                expected += line + "\n";
                ++expectedLines;
            }
        }
        files::TextLineReader reader(path);
        core::Text line;
        ASSERT_TRUE(reader.ReadLine(line));
        core::Text copied = "before";
        EXPECT_EQ(reader.CopyLines(c.maxLines, copied), expectedLines) << "bytes of size " << c.bytes.size();
        EXPECT_EQ(copied, "before" + expected) << "bytes of size " << c.bytes.size();
    }
}

}  // namespace
