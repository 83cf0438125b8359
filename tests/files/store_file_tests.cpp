/*
 * Checks the preset store, a text file with four window positions, a last index, a preset count
 * and then the preset lines. Most tests put raw bytes at path_ and read them with ReadStoreFile;
 * many then hand the result to WriteStoreFile or SaveStore and compare the file byte for byte. Two
 * parts of the result matter to a later save: keptLines carries the lines that are not among the
 * presets, and keeping says whether the old store may be replaced at once, must be copied first or
 * needs an accepted list. The failure tests check that the old store stays and that no temporary
 * file is left.
 */
#include "files/store_file.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/preset.h"
#include "harness/file_times.h"
#include "temp_folder.h"
#include "tests/held_file.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

class StoreFile : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        path_ = Path(files::StoreFileName);
    }
    static bool HoldsTheDefaults(const files::StoreContent& content) {
        const auto& defaults = core::DefaultPresets();
        // With both ends given, std::equal also compares the lengths, so a list that is only the
        // beginning of the defaults does not pass.
        return std::equal(content.presets.begin(), content.presets.end(), defaults.begin(), defaults.end());
    }
    // The tests that use this expect the write to fail. Its positions 5 to 8 differ from those in
    // the old stores, so a write that went through would show in the bytes.
    bool Write(std::int32_t count, const std::vector<core::Text>& presets,
               const files::KeptPresetLines& kept = {}) {
        return files::WriteStoreFile(path_, {5, 6, 7, 8}, 0, count, presets, kept);
    }
    platform::NativePath path_;
};

// presetCount stands apart from the size of presets because the two can differ: a count of -2 is
// given back as -2 with an empty list.
struct ReadCase {
    std::string bytes;
    int positionsRead;
    files::StoreWindowPositions positions;
    std::int32_t lastIndex;
    std::int32_t presetCount;
    std::vector<std::string> presets;
};

// Missing or unreadable numbers are read as 0, so even an empty file gives four positions. A count
// above the lines there are is padded with empty presets, 5 over three lines giving two empty
// ones, unless it is past the editor's limit: then it shrinks to the lines present.
TEST_F(StoreFile, ReadTakesPositionsIndexCountAndThatManyLines) {
    const std::vector<ReadCase> cases = {
        {"", 4, {0, 0, 0, 0}, 0, 0, {}},
        {"10\r\n20\r\n30\r\n40\r\n", 4, {10, 20, 30, 40}, 0, 0, {}},
        {"-500\n20\n30\n40\n2\n2\na,1,0,0\nb,2,3,4\n", 4, {-500, 20, 30, 40}, 2, 2, {"a,1,0,0", "b,2,3,4"}},
        {"1\n2\n3\n4\n0\nabc\nx\ny\n", 4, {1, 2, 3, 4}, 0, 2, {"x", "y"}},
        {"1\n2\n3\n4\n0\n-2\nx\n", 4, {1, 2, 3, 4}, 0, -2, {}},
        {"1\n2\n3\n4\n0\n5\na\nb\nc\n", 4, {1, 2, 3, 4}, 0, 5, {"a", "b", "c", "", ""}},
        {"1\n2\n3\n4\n0\n5\na\nb\nc", 4, {1, 2, 3, 4}, 0, 5, {"a", "b", "c", "", ""}},
        {"1\n2\n3\n4\n0\n2\na\nb\nc\nd\n", 4, {1, 2, 3, 4}, 0, 2, {"a", "b"}},  // c and d kept
        {"1\n2\n3\n4\n0\n1\n no comma \xe0\n", 4, {1, 2, 3, 4}, 0, 1, {" no comma \xe0"}},
        {"1\n2\n3\n4\n0\n3\n\r\n\r\n\n", 4, {1, 2, 3, 4}, 0, 3, {"", "", ""}},
        // Counts past the editor's limit shrink to the lines that are there.
        {"1\n2\n3\n4\n0\n2147483647\na\nb\n", 4, {1, 2, 3, 4}, 0, 2, {"a", "b"}},
        {"1\n2\n3\n4\n0\n32767\na\n", 4, {1, 2, 3, 4}, 0, 1, {"a"}},
        {"1\n2\n3\n4\n0\n32767\n", 4, {1, 2, 3, 4}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        WriteBytes(path_, c.bytes);
        const files::StoreContent content = files::ReadStoreFile(path_);
        SCOPED_TRACE("store '" + c.bytes + "'");
        EXPECT_EQ(content.result, files::StoreReadResult::Read);
        EXPECT_EQ(content.positionsRead, c.positionsRead);
        EXPECT_EQ(content.positions.PaletteLeft, c.positions.PaletteLeft);
        EXPECT_EQ(content.positions.PaletteTop, c.positions.PaletteTop);
        EXPECT_EQ(content.positions.EditorLeft, c.positions.EditorLeft);
        EXPECT_EQ(content.positions.EditorTop, c.positions.EditorTop);
        EXPECT_EQ(content.lastIndex, c.lastIndex);
        EXPECT_EQ(content.presetCount, c.presetCount);
        EXPECT_EQ(content.presets, c.presets);
        // This counts only the lines that the written count has to include. The row with c and d
        // past its count of 2 still gives 0, as such lines go back uncounted.
        EXPECT_EQ(content.keptLines.count, 0);
    }
}

// No line of a store is ever dropped: a count line that is no number counts
// the lines there are, and lines past a count go back after the presets.
struct CountCase {
    const char* story;
    std::string count;
    std::int32_t presetCount;
    std::vector<std::string> presets;
    std::string written;  // from the count line on
};

// A count line that is no number in range is replaced by the number of lines found, so "3 " is
// written back as 3. A valid count stays even if it is too low: 2 over three lines shows a and b,
// and c is written after them while the count remains 2.
TEST_F(StoreFile, ACountLineThatDoesNotGiveTheNumberOfPresetsDropsNoLine) {
    const std::vector<CountCase> cases = {
        {"a blank after it", "3 ", 3, {"a", "b", "c"}, "3\r\na\r\nb\r\nc\r\n"},
        {"past 32 bits", "4294967296", 3, {"a", "b", "c"}, "3\r\na\r\nb\r\nc\r\n"},
        {"past 31 bits", "2147483648", 3, {"a", "b", "c"}, "3\r\na\r\nb\r\nc\r\n"},
        {"a full-width digit", "\x82\x52", 3, {"a", "b", "c"}, "3\r\na\r\nb\r\nc\r\n"},
        {"empty", "", 3, {"a", "b", "c"}, "3\r\na\r\nb\r\nc\r\n"},
        {"lower than the lines", "2", 2, {"a", "b"}, "2\r\na\r\nb\r\nc\r\n"},
        {"none", "0", 0, {}, "0\r\na\r\nb\r\nc\r\n"},
        {"negative", "-2", -2, {}, "-2\r\na\r\nb\r\nc\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        WriteBytes(path_, "1\r\n2\r\n3\r\n4\r\n0\r\n" + c.count + "\r\na\r\nb\r\nc\r\n");
        const files::StoreContent content = files::ReadStoreFile(path_);
        // The count is an optional that is empty after a failed open, so the test has to stop here
        // before the count is dereferenced below.
        ASSERT_EQ(content.result, files::StoreReadResult::Read);
        EXPECT_EQ(content.presetCount, c.presetCount);
        EXPECT_EQ(content.presets, c.presets);
        ASSERT_TRUE(files::WriteStoreFile(path_, {1, 2, 3, 4}, 0, *content.presetCount, content.presets,
                                          content.keptLines));
        EXPECT_EQ(ReadBytes(path_), "1\r\n2\r\n3\r\n4\r\n0\r\n" + c.written);
    }
    // An edited list keeps the lines past the count after its own presets.
    WriteBytes(path_, "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\na\r\nnote\r\n");
    const files::StoreContent content = files::ReadStoreFile(path_);
    // The count of 2 covers x and y only; note follows them uncounted, just as it stood past the
    // count of 1 before.
    ASSERT_TRUE(files::WriteStoreFile(path_, {1, 2, 3, 4}, 0, 2, {"x", "y"}, content.keptLines));
    EXPECT_EQ(ReadBytes(path_), "1\r\n2\r\n3\r\n4\r\n0\r\n2\r\nx\r\ny\r\nnote\r\n");
}

// A store whose bytes cannot be of this format (CR-only line ends, UTF-16
// as Notepad saves it) is kept as a copy before the first save replaces it;
// a store of this format, or an empty one, is replaced as it is.
TEST_F(StoreFile, AStoreThatCannotBeOfThisFormatIsKeptAsACopyBeforeItIsReplaced) {
    // The rows with NUL bytes give a length, because a std::string made from the literal alone
    // would end at the first NUL. LF-only lines can be read, yet such a store is copied first,
    // since the writer itself ends lines with CR LF.
    const struct {
        const char* story;
        std::string bytes;
        files::StoreKeeping keeping;
    } cases[] = {
        {"CR LF", "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\na\r\n", files::StoreKeeping::Replace},
        {"empty", "", files::StoreKeeping::Replace},
        {"CR only", "1\r2\r3\r4\r0\r1\ra\r", files::StoreKeeping::CopyFirst},
        {"LF only", "1\n2\n3\n4\n0\n1\na\n", files::StoreKeeping::CopyFirst},
        {"UTF-16",
         std::string("\xff\xfe"
                     "1\0\r\0\n\0"
                     "2\0\r\0\n\0",
                     14),
         files::StoreKeeping::CopyFirst},
        {"a NUL in a line", std::string("1\r\n2\r\n3\r\n4\r\n0\r\n1\r\na\0b\r\n", 24),
         files::StoreKeeping::CopyFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // A copy left by the row before would still hold the first copy name, and this row's copy
        // would not be found under it.
        for (const auto& name : Names())
            if (name != files::StoreFileName) std::filesystem::remove(folder_ / name);
        WriteBytes(path_, c.bytes);
        // Not const, as SaveStore changes the keeping it is given.
        files::StoreContent content = files::ReadStoreFile(path_);
        ASSERT_EQ(content.result, files::StoreReadResult::Read);
        EXPECT_EQ(content.keeping, c.keeping);
        // The first save makes the copy and sets keeping to Replace; the second must then replace
        // the store without another copy. A single save could not show that.
        for (int save = 0; save < 2; ++save)
            ASSERT_TRUE(files::SaveStore(path_, content.keeping, false, {1, 2, 3, 4}, 0, 1, {"new"}, {}));
        EXPECT_EQ(content.keeping, files::StoreKeeping::Replace);
        EXPECT_EQ(ReadBytes(path_), "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nnew\r\n");
        if (c.keeping == files::StoreKeeping::CopyFirst) {
            EXPECT_EQ(ReadBytes(Path(files::KeptCopyName(1))), c.bytes);
            EXPECT_EQ(Names(), (std::set<std::string>{files::StoreFileName, files::KeptCopyName(1)}))
                << "one copy";
        } else {
            EXPECT_EQ(Names(), std::set<std::string>{files::StoreFileName});
        }
    }
}

// A store not read whole is replaced only by a list the user accepted, and
// kept as a copy first.
TEST_F(StoreFile, AStoreNotReadWholeIsReplacedOnlyByAnAcceptedList) {
    const std::string old = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold\r\n";
    WriteBytes(path_, old);
    files::StoreKeeping keeping = files::StoreKeeping::AcceptedOnly;
    // The refused save must leave keeping as it is too. Had it become Replace here, the accepted
    // save below would make no copy of the old store.
    EXPECT_FALSE(files::SaveStore(path_, keeping, false, {1, 2, 3, 4}, 0, 1, {"new"}, {}));
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(Names(), std::set<std::string>{files::StoreFileName});
    EXPECT_TRUE(files::SaveStore(path_, keeping, true, {1, 2, 3, 4}, 0, 1, {"new"}, {}));
    EXPECT_EQ(ReadBytes(path_), "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nnew\r\n");
    EXPECT_EQ(ReadBytes(Path(files::KeptCopyName(1))), old);
    EXPECT_EQ(keeping, files::StoreKeeping::Replace);
}

TEST_F(StoreFile, ACountTheEditorCouldHaveWrittenIsPaddedWithEmptyLines) {
    // 32766 is the limit itself and is still padded: one line is read and 32765 empty ones follow.
    // One more, 32767, is past the limit and shrinks to the lines that are there, as in the table
    // above.
    WriteBytes(path_, "0\n0\n0\n0\n0\n32766\nonly\n");
    const files::StoreContent content = files::ReadStoreFile(path_);
    ASSERT_EQ(content.result, files::StoreReadResult::Read);
    EXPECT_EQ(content.presetCount, files::MaxPresetLines);
    ASSERT_EQ(content.presets.size(), static_cast<std::size_t>(files::MaxPresetLines));
    EXPECT_EQ(content.presets.front(), "only");
    EXPECT_EQ(content.presets.back(), "");
}

TEST_F(StoreFile, ANegativeCountReadsNoLinesAndIsWrittenBack) {
    WriteBytes(path_, "1\n2\n3\n4\n0\n-2\nx\n");
    const files::StoreContent content = files::ReadStoreFile(path_);
    ASSERT_EQ(content.result, files::StoreReadResult::Read);
    EXPECT_EQ(content.presetCount, -2);
    EXPECT_TRUE(content.presets.empty());
    // With a negative count none of the given presets is written. The line x goes as well, because
    // this call does not pass the kept lines on.
    ASSERT_TRUE(files::WriteStoreFile(path_, {1, 2, 3, 4}, 0, -2, {"not written"}));
    EXPECT_EQ(ReadBytes(path_), "1\r\n2\r\n3\r\n4\r\n0\r\n-2\r\n");
}

TEST_F(StoreFile, MissingStoreOrAFolderOfThatNameGivesTheDefaultPresets) {
    // The order matters: the first round needs the name free, and the folder made in the second
    // stays until the end of the test.
    for (const bool folder : {false, true}) {
        if (folder) std::filesystem::create_directory(path_);
        const files::StoreContent content = files::ReadStoreFile(path_);
        EXPECT_EQ(content.result, files::StoreReadResult::Missing);
        EXPECT_EQ(content.positionsRead, 0);
        EXPECT_EQ(content.lastIndex, 0);
        // A missing store gives three presets, unlike an empty one, which is read as having none.
        EXPECT_EQ(content.presetCount, 3);
        EXPECT_TRUE(HoldsTheDefaults(content));
    }
}

TEST_F(StoreFile, AStoreThatCannotBeOpenedLoadsNothing) {
    WriteBytes(path_, "1\n2\n3\n4\n5\n1\na\n");
    // The handle stays open until the test ends, so the read below meets a store that exists but
    // is held by a writer.
    platform::File otherWriter = platform::File::CreateForWriting(path_);
    ASSERT_TRUE(otherWriter.IsOpen());
    const files::StoreContent content = files::ReadStoreFile(path_);
    EXPECT_EQ(content.result, files::StoreReadResult::OpenFailed);
    EXPECT_EQ(content.positionsRead, 0);
    EXPECT_EQ(content.lastIndex, 0);
    // No value, not 0: a store that could not be opened must not look like one without presets,
    // nor like a missing one, which gives the defaults.
    EXPECT_FALSE(content.presetCount);
    EXPECT_TRUE(content.presets.empty());
}

TEST_F(StoreFile, AReadThatFailsAfterTheOpenIsReported) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a file that opens for reading but refuses reads (/proc/self/mem)";
#else
    // Opening the link succeeds, but a read from its start asks for the memory at address 0, which
    // is not mapped, and so fails.
    ASSERT_EQ(symlink("/proc/self/mem", path_.c_str()), 0);
    const files::StoreContent content = files::ReadStoreFile(path_);
    EXPECT_EQ(content.result, files::StoreReadResult::ReadFailed);
    EXPECT_EQ(content.positionsRead, 0);
    EXPECT_FALSE(content.presetCount);
    EXPECT_TRUE(content.presets.empty());
#endif
}

TEST_F(StoreFile, WriteGivesTheLinesBackByteForByte) {
    // The count decides how many presets are written: with 3, the fourth entry is left out. Bytes
    // above 0x7F and an empty preset have to come through unchanged.
    ASSERT_TRUE(files::WriteStoreFile(path_, {-500, 20, 30, 40}, 2, 3,
                                      {"\x8a\x4f\x8c\x60\x90\xfc,1,0,0", "", "no comma", "unused"}));
    EXPECT_EQ(ReadBytes(path_),
              "-500\r\n20\r\n30\r\n40\r\n2\r\n3\r\n\x8a\x4f\x8c\x60\x90\xfc,1,0,0\r\n\r\nno comma\r\n");
    EXPECT_FALSE(Exists(platform::WithSuffix(path_, ".tmp")));

    // Reading the file again shows that the negative position and the empty line in the middle
    // survive the round trip.
    const files::StoreContent content = files::ReadStoreFile(path_);
    EXPECT_EQ(content.positions.PaletteLeft, -500);
    EXPECT_EQ(content.lastIndex, 2);
    EXPECT_EQ(content.presetCount, 3);
    EXPECT_EQ(content.presets, (std::vector<std::string>{"\x8a\x4f\x8c\x60\x90\xfc,1,0,0", "", "no comma"}));
}

#ifdef _WIN32
// The temporary file is written, then the store cannot be replaced: another
// program holds it and lets it be written but not removed. (A write that
// fails part way: ReplaceFile's tests.)
TEST_F(StoreFile, AFailedReplaceKeepsTheOldStore) {
    const std::string old = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold\r\n";
    WriteBytes(path_, old);
    const platform::UniqueFile other = HoldAgainstReplace(path_);
    ASSERT_TRUE(other);
    EXPECT_FALSE(Write(1, {"new"}));
    // The store is read while the other handle is still open, so that handle has to let others
    // read.
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_FALSE(Exists(platform::WithSuffix(path_, ".tmp")));
}
#endif

TEST_F(StoreFile, AStoreThatCannotBeReplacedStaysAndTheTemporaryFileGoes) {
    std::filesystem::create_directory(path_);
    // With something inside, the folder can be taken away neither by a rename over it nor by a
    // plain remove, so the write has to give up and clear its temporary file.
    std::filesystem::create_directory(std::filesystem::path(path_) / "inside");
    EXPECT_FALSE(Write(1, {"new"}));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path_) / "inside"));
    EXPECT_FALSE(Exists(platform::WithSuffix(path_, ".tmp")));
}

// The end number is not included: Lines(0, 2) gives "p0\r\np1\r\n", and Lines(1, 2, "") gives just
// "p1". As each line carries its number, a lost, doubled or moved line shows in a comparison.
std::string Lines(int from, int to, const char* end = "\r\n") {
    std::string bytes;
    for (int i = from; i < to; ++i) {
        bytes += 'p';
        bytes += std::to_string(i);
        bytes += end;
    }
    return bytes;
}

struct KeptCase {
    const char* story;
    std::string count;
    std::string lines;    // after the count line
    std::int32_t shown;   // presetCount
    std::int32_t kept;    // lines kept past the shown ones
    std::string written;  // count and lines as the next save writes them
};

// Up to the limit, lines become presets; counted lines beyond it are kept and added to the count
// again on writing. A count of max + 2 over max + 5 lines shows max, keeps 2 as counted and writes
// max + 2, with the last 3 following uncounted. If the lines end before a count past the limit
// does, the count shrinks to them. A CR inside a line is dropped, so "a\rb" is written as "ab".
TEST_F(StoreFile, PastTheEditorsLimitLinesAreKeptAsBytesAndWrittenBack) {
    const int max = files::MaxPresetLines;
    const std::vector<KeptCase> cases = {
        {"huge count over a few more", "2147483647", Lines(0, max + 3, "\n"), max, 3,
         std::to_string(max + 3) + "\r\n" + Lines(0, max + 3)},
        {"cr-only ends and an unended last line", "2147483647", Lines(0, max) + "a\rb\r\nc\r", max, 2,
         std::to_string(max + 2) + "\r\n" + Lines(0, max) + "ab\r\nc\r\n"},
        // The lines past the count go back after the presets, uncounted.
        {"count below the lines", std::to_string(max + 2), Lines(0, max + 5), max, 2,
         std::to_string(max + 2) + "\r\n" + Lines(0, max + 5)},
        {"exactly the limit", std::to_string(max), Lines(0, max + 1), max, 0,
         std::to_string(max) + "\r\n" + Lines(0, max + 1)},
        {"one past the limit, ending early", std::to_string(max + 1), Lines(0, max - 1), max - 1, 0,
         std::to_string(max - 1) + "\r\n" + Lines(0, max - 1)},
        {"one past the limit, ending at it", std::to_string(max + 1), Lines(0, max), max, 0,
         std::to_string(max) + "\r\n" + Lines(0, max)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        WriteBytes(path_, "1\n2\n3\n4\n0\n" + c.count + "\n" + c.lines);
        const files::StoreContent content = files::ReadStoreFile(path_);
        ASSERT_EQ(content.result, files::StoreReadResult::Read);
        EXPECT_EQ(content.presetCount, c.shown);
        // The size has to be right before back() is called, which must not be used on an empty
        // list.
        ASSERT_EQ(content.presets.size(), static_cast<std::size_t>(c.shown));
        // The last preset shown carries the number shown - 1, so the cut between presets and kept
        // lines falls in the right place.
        EXPECT_EQ(content.presets.back(), Lines(c.shown - 1, c.shown, ""));
        EXPECT_EQ(content.keptLines.count, c.kept);
        ASSERT_TRUE(files::WriteStoreFile(path_, {1, 2, 3, 4}, 0, *content.presetCount, content.presets,
                                          content.keptLines));
        EXPECT_EQ(ReadBytes(path_), "1\r\n2\r\n3\r\n4\r\n0\r\n" + c.written);
    }
}

TEST_F(StoreFile, KeptLinesFollowAnEditedListAndTheCountCoversBoth) {
    WriteBytes(path_, "1\n2\n3\n4\n0\n2147483647\n" + Lines(0, files::MaxPresetLines + 2));
    const files::StoreContent content = files::ReadStoreFile(path_);
    // The list is cut down to one preset, and the two kept lines still count, so 1 + 2 gives the 3
    // in the file.
    ASSERT_TRUE(files::WriteStoreFile(path_, {1, 2, 3, 4}, 0, 1, {"edited"}, content.keptLines));
    EXPECT_EQ(ReadBytes(path_), "1\r\n2\r\n3\r\n4\r\n0\r\n3\r\nedited\r\n" +
                                    Lines(files::MaxPresetLines, files::MaxPresetLines + 2));
}

TEST_F(StoreFile, MemoryRunningOutInAReadKeepsWhatWasRead) {
    WriteBytes(path_, "1\n2\n3\n4\n0\n3\na,1,0,0\n" + std::string(5000, 'x') + "\nc\n");
    // With a limit of 1000 the first preset still fits, but the line of 5000 characters does not,
    // and the read stops there.
    const files::StoreContent content = files::ReadStoreFile(path_, {1000});
    EXPECT_EQ(content.result, files::StoreReadResult::ReadFailed);
    EXPECT_EQ(content.positionsRead, 4);
    // The count drops from 3 to the one preset read before the failure, so that it still matches
    // the list.
    EXPECT_EQ(content.presetCount, 1);
    EXPECT_EQ(content.presets, std::vector<core::Text>{"a,1,0,0"});
}

TEST_F(StoreFile, AStoreDatedBefore1980OrAfter2107IsRead) {
    // A FAT date holds its year as seven bits counted from 1980, which ends at 1980 + 127 = 2107.
    // The years lie on both sides of that range, two of them right next to it.
    for (const int year : {1970, 1979, 2108, 2110}) {
        // Written anew in each round and before the date is set, since a write would change the
        // date again.
        WriteBytes(path_, "1\n2\n3\n4\n0\n1\nmine\n");
        const auto when = std::chrono::sys_days{std::chrono::year{year} / 6 / 1};
        ASSERT_TRUE(SetWriteTime(std::filesystem::path(path_), when));
        const files::StoreContent content = files::ReadStoreFile(path_);
        EXPECT_EQ(content.result, files::StoreReadResult::Read) << year;
        EXPECT_EQ(content.presets, std::vector<core::Text>{"mine"}) << year;
    }
}

// What the save leaves: the old store as it was and no other file.
TEST_F(StoreFile, AStoreThatCannotBeOpenedForWritingIsLeftAsItIs) {
    const std::string old = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold\r\n";
    const auto onlyTheStore = [this] { return Names() == std::set<std::string>{files::StoreFileName}; };
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    WriteBytes(path_, old);
    std::filesystem::permissions(std::filesystem::path(path_), readOnly);
    // CanReplace has to give the same answer as the write that follows it, here and in the loop
    // below.
    EXPECT_FALSE(platform::CanReplace(path_));
    EXPECT_FALSE(Write(1, {"new"}));
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(path_)).permissions(), readOnly);
    EXPECT_TRUE(onlyTheStore());
    // The file can be written again from here on, so the refusals below come from the open handles
    // alone.
    std::filesystem::permissions(std::filesystem::path(path_), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);

    // Even a handle that only reads blocks the save.
    for (const bool reading : {true, false}) {
        platform::File other =
            reading ? platform::File::OpenForReading(path_) : platform::File::CreateForWriting(path_);
        if (!reading) {
            // The writer puts the old bytes in itself, so that both rounds can expect the same
            // content.
            ASSERT_TRUE(other.Write(old.data(), old.size()));
        }
        EXPECT_FALSE(platform::CanReplace(path_)) << "held for " << (reading ? "reading" : "writing");
        EXPECT_FALSE(Write(1, {"new"}));
        // The handle stays open through both refusals and is closed before the bytes are compared.
        ASSERT_TRUE(other.Close());
        EXPECT_EQ(ReadBytes(path_), old);
        EXPECT_TRUE(onlyTheStore());
    }
    // With the handles closed the store can be replaced again, so nothing the refused writes did
    // still blocks it.
    EXPECT_TRUE(platform::CanReplace(path_));
    // A missing file counts as replaceable, as a save would simply create it.
    EXPECT_TRUE(platform::CanReplace(Path("missing")));
}

}  // namespace
