/*
 * Checks how the five integers of the exchange file are loaded and saved, and how both that file
 * and the store behave in a folder with a foreign name. The tests put raw bytes on disk, call
 * LoadAttr or SaveAttr, and compare the result code, the values and what is left on disk. Values
 * are mostly preset to nines and stamps to made-up numbers, so that a call which wrongly leaves or
 * changes them shows. A load that can't open the file or read its first line gives the defaults,
 * while a failed save leaves the caller's stamp alone.
 */
#include "files/exchange_file.h"

#include <chrono>
#include <string>
#include <vector>

#include "files/store_file.h"
#include "harness/file_times.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using ExchangeFile = TempFolderTest;

struct LoadCase {
    std::string bytes;
    files::AttrValues expected;
};

TEST_F(ExchangeFile, LoadReadsFiveLinesAndZeroForWhatIsNotAnInteger) {
    // The last case holds the number rules: a leading space is accepted, $10 is hexadecimal and
    // gives 16, 2147483648 is one too large for 32 bits and gives 0, and a trailing space makes
    // the line no number. The smallest value is written as -2147483647 - 1 because the literal
    // 2147483648 doesn't fit an int.
    const std::vector<LoadCase> cases = {
        {"", {0, 0, 0, 0, 0}},
        {"5\r\n2\r\n25\r\n", {5, 2, 25, 0, 0}},
        {"5\n2\n25", {5, 2, 25, 0, 0}},
        {"-5\r\n2\r\n13\r\n0\r\n1\r\n", {-5, 2, 13, 0, 1}},
        {"abc\n\n3\n007\nnone\n", {0, 0, 3, 7, 0}},
        {"1\n2\n3\n4\n5\n6\n7\n", {1, 2, 3, 4, 5}},
        {" 9\n$10\n2147483648\n-2147483648\n12 \n", {9, 16, 0, -2147483647 - 1, 0}},
    };
    const auto path = Path("ATTR.dat");
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        // Filled in advance to show that the load itself writes the zeros for absent lines.
        files::AttrValues values{9, 9, 9, 9, 9};
        EXPECT_EQ(files::LoadAttr(path, values), files::AttrReadResult::Read);
        EXPECT_EQ(values, c.expected) << "file '" << c.bytes << "'";
    }
}

TEST_F(ExchangeFile, LoadGivesTheDefaultsWithoutAFile) {
    files::AttrValues values{9, 9, 9, 9, 9};
    EXPECT_EQ(files::LoadAttr(Path("ATTR.dat"), values), files::AttrReadResult::Missing);
    EXPECT_EQ(values, (files::AttrValues{1, 1, 0, 0, 0}));
}

TEST_F(ExchangeFile, AFolderOfThatNameIsNeitherReadNorReplaced) {
    const auto path = Path("ATTR.dat");
    std::filesystem::create_directory(path);
    files::AttrValues values{9, 9, 9, 9, 9};
    // A folder counts as Missing, not as OpenFailed.
    EXPECT_EQ(files::LoadAttr(path, values), files::AttrReadResult::Missing);
    EXPECT_EQ(values, files::AttrValues{});
    const platform::WriteTime earlier{true, 1234, 5};
    platform::WriteTime age = earlier;
    EXPECT_FALSE(files::SaveAttr(path, {5, 2, 25, 0, 0}, age));
    EXPECT_EQ(age, earlier);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(ExchangeFile, LoadWhileAnotherProgramWritesKeepsTheDefaults) {
    const auto path = Path("ATTR.dat");
    WriteBytes(path, "5\n2\n25\n");
    // Held open during the load, because the lock ends with this object.
    platform::File otherWriter = platform::File::CreateForWriting(path);
    ASSERT_TRUE(otherWriter.IsOpen());
    files::AttrValues values{9, 9, 9, 9, 9};
    EXPECT_EQ(files::LoadAttr(path, values), files::AttrReadResult::OpenFailed);
    EXPECT_EQ(values, files::AttrValues{});
}

TEST_F(ExchangeFile, SaveWritesFiveCrLfLinesAndRecordsTheNewStamp) {
    const auto path = Path("ATTR.dat");
    // Longer than the new content, so any tail left from the old file would show in the
    // comparison.
    WriteBytes(path, "old content that is longer than the new one\n1\n2\n3\n4\n5\n6\n");
    platform::WriteTime age;
    ASSERT_TRUE(files::SaveAttr(path, {-5, 2, 13, 0, 1}, age));
    EXPECT_EQ(ReadBytes(path), "-5\r\n2\r\n13\r\n0\r\n1\r\n");
    // The stamp handed back is that of the finished file, so a caller who compares it with the
    // disk later sees no change from its own save.
    EXPECT_EQ(age, platform::LastWriteOf(path));
    EXPECT_TRUE(age.present);
}

TEST_F(ExchangeFile, ValuesPassThroughInTheToolsOwnForm) {
    const auto path = Path("ATTR.dat");
    WriteBytes(path, "1\n1\n0\n007\nnone\n");
    files::AttrValues values;
    ASSERT_EQ(files::LoadAttr(path, values), files::AttrReadResult::Read);
    platform::WriteTime age;
    ASSERT_TRUE(files::SaveAttr(path, values, age));
    // The numbers survive, not their spelling: 007 comes back as 7 and none as 0.
    EXPECT_EQ(ReadBytes(path), "1\r\n1\r\n0\r\n7\r\n0\r\n");
}

TEST_F(ExchangeFile, SaveWhileAnotherProgramReadsChangesNothing) {
    const auto path = Path("ATTR.dat");
    WriteBytes(path, "5\n2\n25\n");
    const platform::WriteTime before = platform::LastWriteOf(path);
    platform::File otherReader = platform::File::OpenForReading(path);
    ASSERT_TRUE(otherReader.IsOpen());
    platform::WriteTime age = before;
    EXPECT_FALSE(files::SaveAttr(path, {1, 1, 0, 0, 0}, age));
    EXPECT_EQ(age, before);
    // An open that emptied the file before noticing the reader would be caught here, although the
    // save reports failure.
    EXPECT_EQ(ReadBytes(path), "5\n2\n25\n");
    EXPECT_EQ(platform::LastWriteOf(path), before);
}

TEST_F(ExchangeFile, SaveThatFailsAfterTheOpenLeavesNoFile) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a file that opens for writing but refuses the bytes (/dev/full)";
#else
    const auto path = Path("ATTR.dat");
    // Writes to /dev/full fail for lack of space while opening it works, which brings the save to
    // the point after the open.
    ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
    const platform::WriteTime earlier{true, 77, 5};
    platform::WriteTime age = earlier;
    EXPECT_FALSE(files::SaveAttr(path, {5, 2, 25, 0, 0}, age));
    EXPECT_EQ(age, earlier);
    // symlink_status looks at the link itself. Following it would find /dev/full, which exists
    // whether or not the save removed its file.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
#endif
}

TEST_F(ExchangeFile, ReadThatFailsAfterTheOpenKeepsTheDefaults) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a file that opens for reading but refuses reads (/proc/self/mem)";
#else
    const auto path = Path("ATTR.dat");
    // This file opens normally, but a read at its start fails because no memory is mapped at
    // address 0. That separates ReadFailed from OpenFailed.
    ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
    files::AttrValues values{9, 9, 9, 9, 9};
    EXPECT_EQ(files::LoadAttr(path, values), files::AttrReadResult::ReadFailed);
    EXPECT_EQ(values, files::AttrValues{});
#endif
}

TEST_F(ExchangeFile, AFileDatedBefore1980OrAfter2107IsRead) {
    const auto path = Path("ATTR.dat");
    // One year on either side of the range that a packed DOS date can hold, 1980 to 2107.
    for (const int year : {1970, 2110}) {
        WriteBytes(path, "5\n2\n25\n7\n8\n");
        const auto when = std::chrono::sys_days{std::chrono::year{year} / 1 / 2};
        ASSERT_TRUE(SetWriteTime(std::filesystem::path(path), when));
        files::AttrValues values;
        EXPECT_EQ(files::LoadAttr(path, values), files::AttrReadResult::Read) << year;
        EXPECT_EQ(values, (files::AttrValues{5, 2, 25, 7, 8})) << year;
    }
}

TEST_F(ExchangeFile, MemoryRunningOutInALineIsAFailedRead) {
    const auto path = Path("ATTR.dat");
    WriteBytes(path, "5\n2\n" + std::string(5000, '1') + "\n7\n8\n");
    files::AttrValues values{9, 9, 9, 9, 9};
    // The limit of 1000 is less than the 5000 digits of the third line. The two values read before
    // it stay, and the rest are zero, not 7 and 8, since reading stops there.
    EXPECT_EQ(files::LoadAttr(path, values, {1000}), files::AttrReadResult::ReadFailed);
    EXPECT_EQ(values, (files::AttrValues{5, 2, 0, 0, 0}));
}

// A folder name that code page 932 cannot hold must not matter to the files.
TEST(ForeignFolder, ExchangeAndStoreFilesWorkThere) {
#ifdef _WIN32
    const std::filesystem::path name = L"\u30c6\u30b9\u30c8\u00e9\U0001F600";
#else
    // The same name as in the Windows branch, as UTF-8 bytes.
    const std::filesystem::path name = "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88\xc3\xa9\xf0\x9f\x98\x80";
#endif
    const std::filesystem::path folder = MakeOwnFolder(name);
    // Joining an empty name adds the trailing separator, so base has the form of a folder path
    // that file names are appended to.
    const platform::NativePath base = (folder / "").native();

    const auto attrPath = platform::JoinPath(base, files::AttrFileName);
    platform::WriteTime age;
    ASSERT_TRUE(files::SaveAttr(attrPath, {3, 4, 5, 6, 7}, age));
    EXPECT_TRUE(age.present);
    files::AttrValues values;
    EXPECT_EQ(files::LoadAttr(attrPath, values), files::AttrReadResult::Read);
    EXPECT_EQ(values, (files::AttrValues{3, 4, 5, 6, 7}));

    const auto storePath = platform::JoinPath(base, files::StoreFileName);
    const files::StoreContent missing = files::ReadStoreFile(storePath);
    ASSERT_EQ(missing.result, files::StoreReadResult::Missing);
    // A missing store still yields a preset count and presets, and these are what gets written.
    // The positions are four different numbers, so a mix-up shows: EditorTop must come back as the
    // fourth.
    ASSERT_TRUE(files::WriteStoreFile(storePath, {1, 2, 3, 4}, 0, *missing.presetCount, missing.presets));
    const files::StoreContent content = files::ReadStoreFile(storePath);
    EXPECT_EQ(content.result, files::StoreReadResult::Read);
    EXPECT_EQ(content.positions.EditorTop, 4);
    EXPECT_EQ(content.presetCount, 3);
    EXPECT_EQ(content.presets, missing.presets);
    std::filesystem::remove_all(folder);
}

}  // namespace
