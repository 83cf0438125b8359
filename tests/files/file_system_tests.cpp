/*
 * Checks the file layer that the loads and saves rest on: opening with locks, reading and writing,
 * replacing, stamps, deleting, and the path and tick helpers. A lock lasts as long as its File is
 * open, so inner scopes, Close() and short-lived File objects mark the moment when it ends.
 * Refusals show as a File that isn't open or as false, and the tests then look at the disk to see
 * that nothing was changed. That look goes through the fixture's ReadBytes, which gets at the
 * content even while a File holds the lock.
 */
#include "core/event_pump.h"
#include "platform/file_system.h"

#include <chrono>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "harness/file_times.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using FileSystem = TempFolderTest;

TEST_F(FileSystem, AReaderKeepsWritersOutAndLeavesTheContent) {
    const auto path = Path("shared.dat");
    WriteBytes(path, "old");
    {
        platform::File reader = platform::File::OpenForReading(path);
        ASSERT_TRUE(reader.IsOpen());
        // Opening for writing empties a file, so the refusal has to come before that; the next
        // line checks that the old bytes are still there.
        EXPECT_FALSE(platform::File::CreateForWriting(path).IsOpen());
        EXPECT_EQ(ReadBytes(path), "old");
        platform::File second = platform::File::OpenForReading(path);
        EXPECT_TRUE(second.IsOpen()) << "two readers coexist";
    }
    // This File lives just for the one statement. It opens, empties the file and closes again,
    // which is why the content is then empty.
    EXPECT_TRUE(platform::File::CreateForWriting(path).IsOpen()) << "the lock ends with the file";
    EXPECT_EQ(ReadBytes(path), "");
}

#ifndef _WIN32
// Opening a FIFO for reading would wait for a writer that never comes.
TEST_F(FileSystem, AFifoIsNoFileToReadAndOpeningItDoesNotWait) {
    const auto path = Path("fifo.dat");
    // Both ways of reading must refuse the pipe at once; a blocking open would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(platform::File::OpenForReading(path).IsOpen());
    EXPECT_FALSE(files::ReadWholeFile(path).has_value());
}
#endif

TEST_F(FileSystem, AWriterKeepsReadersAndOtherWritersOut) {
    const auto path = Path("shared.dat");
    platform::File writer = platform::File::CreateForWriting(path);
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_TRUE(writer.Write("abc", 3));
    EXPECT_FALSE(platform::File::OpenForReading(path).IsOpen());
    EXPECT_FALSE(platform::File::CreateForWriting(path).IsOpen());
    // The bytes are in the file after Write, before the writer is closed.
    EXPECT_EQ(ReadBytes(path), "abc");
    // Close() ends the lock while the object still exists, as the open on the next line shows.
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(platform::File::OpenForReading(path).IsOpen());
}

TEST_F(FileSystem, FoldersAndMissingFilesDoNotOpenForReading) {
    std::filesystem::create_directory(folder_ / "sub");
    EXPECT_FALSE(platform::File::OpenForReading(Path("sub")).IsOpen());
    EXPECT_FALSE(platform::File::CreateForWriting(Path("sub")).IsOpen());
    EXPECT_FALSE(platform::File::OpenForReading(Path("missing")).IsOpen());
    // The failed open for reading must not have created the file.
    EXPECT_FALSE(Exists(Path("missing")));
}

TEST_F(FileSystem, ReadGivesTheBytesThenZeroAtTheEnd) {
    const auto path = Path("data");
    WriteBytes(path, "12345");
    platform::File file = platform::File::OpenForReading(path);
    // Four bytes for a file of five, so the reads return 4, then 1, then 0. The second read starts
    // again at the front of the buffer, which is why '5' is in buffer[0].
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 1);
    EXPECT_EQ(buffer[0], '5');
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0);
    platform::File closed;
    // A File that isn't open gives -1, which keeps an error apart from the 0 at the end of a file.
    EXPECT_EQ(closed.Read(buffer, sizeof buffer), -1);
    EXPECT_FALSE(closed.Write("x", 1));
}

TEST_F(FileSystem, MovingAFileHandsOverTheOpenHandle) {
    const auto path = Path("data");
    platform::File first = platform::File::CreateForWriting(path);
    platform::File second = std::move(first);
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    EXPECT_TRUE(second.Write("z", 1));
    // Assigning an empty File has to close the one held before. If that handle were merely
    // dropped, the lock would stay and the next open would fail.
    second = platform::File();
    EXPECT_TRUE(platform::File::OpenForReading(path).IsOpen()) << "assignment closed the old file";
    EXPECT_EQ(ReadBytes(path), "z");
}

TEST_F(FileSystem, ReplaceWithSwapsInTheNewFileOrLeavesTheTarget) {
    const auto source = Path("new");
    const auto target = Path("store");
    WriteBytes(source, "fresh");
    ASSERT_TRUE(platform::ReplaceWith(source, target)) << "no target yet";
    EXPECT_EQ(ReadBytes(target), "fresh");
    // The source is moved, not copied, so its name is free again.
    EXPECT_FALSE(Exists(source));

    WriteBytes(source, "newer");
    ASSERT_TRUE(platform::ReplaceWith(source, target));
    EXPECT_EQ(ReadBytes(target), "newer");
    EXPECT_FALSE(Exists(source));

    EXPECT_FALSE(platform::ReplaceWith(Path("missing"), target));
    EXPECT_EQ(ReadBytes(target), "newer");

    std::filesystem::create_directory(folder_ / "folder");
    std::filesystem::create_directory(folder_ / "folder" / "child");
    WriteBytes(source, "blocked");
    // A file must not take the place of a folder, and the child that is still there shows that
    // nothing inside was cleared.
    EXPECT_FALSE(platform::ReplaceWith(source, Path("folder")));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "folder" / "child"));
}

TEST_F(FileSystem, LastWriteOfTellsPresenceAndEveryWriteApart) {
    // A missing file and a folder both give the empty stamp, so a caller can't tell them apart by
    // it.
    EXPECT_EQ(platform::LastWriteOf(Path("missing")), platform::WriteTime{});
    std::filesystem::create_directory(folder_ / "sub");
    EXPECT_EQ(platform::LastWriteOf(Path("sub")), platform::WriteTime{});

    const auto path = Path("ATTR.dat");
    WriteBytes(path, "1\n");
    // Noon falls on an even second, so offsets from 100 to 1999 ms lie within a single two-second
    // step. A stamp rounded to such steps would treat them as equal.
    const auto setTime = [&](std::chrono::milliseconds sinceStep) {
        const auto step = std::chrono::sys_days{std::chrono::year{2024} / 1 / 15} + std::chrono::hours{12};
        ASSERT_TRUE(SetWriteTime(std::filesystem::path(path), step + sinceStep));
    };
    setTime(std::chrono::milliseconds{100});
    const platform::WriteTime first = platform::LastWriteOf(path);
    EXPECT_TRUE(first.present);
    EXPECT_EQ(first.size, 2);
    // Within one two-second step of the old packed stamps, the times differ.
    for (const int ms : {101, 1100, 1999}) {
        setTime(std::chrono::milliseconds{ms});
        EXPECT_NE(platform::LastWriteOf(path), first) << ms;
    }
    setTime(std::chrono::milliseconds{100});
    EXPECT_EQ(platform::LastWriteOf(path), first);
    // Writing also moves the time, so it is set back to 100 ms below; then the size alone, 3 bytes
    // instead of 2, tells the stamps apart.
    WriteBytes(path, "12\n");
    setTime(std::chrono::milliseconds{100});
    EXPECT_NE(platform::LastWriteOf(path), first) << "same time, other size";
}

TEST_F(FileSystem, ReplaceWithLeavesAReadOnlyOrBusyTargetAsItIs) {
    const auto source = Path("new");
    const auto target = Path("store");
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    WriteBytes(target, "protected");
    // On POSIX systems a rename asks for rights on the folder, not on the file it replaces, so a
    // read-only target would be overwritten unless ReplaceWith looked at its mode.
    std::filesystem::permissions(std::filesystem::path(target), readOnly);
    WriteBytes(source, "fresh");
    EXPECT_FALSE(platform::ReplaceWith(source, target));
    EXPECT_EQ(ReadBytes(target), "protected");
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(target)).permissions(), readOnly);
    // Write permission comes back first, so that the open reader is the one remaining reason for
    // the next refusal.
    std::filesystem::permissions(std::filesystem::path(target), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    {
        platform::File other = platform::File::OpenForReading(target);
        ASSERT_TRUE(other.IsOpen());
        EXPECT_FALSE(platform::ReplaceWith(source, target));
        EXPECT_EQ(ReadBytes(target), "protected");
    }
    // Uses the source written before both refusals, which shows that a refused replace leaves the
    // source in place as well.
    EXPECT_TRUE(platform::ReplaceWith(source, target));
    EXPECT_EQ(ReadBytes(target), "fresh");
}

TEST_F(FileSystem, DeleteFileAtRemovesOnlyFiles) {
    const auto path = Path("gone");
    WriteBytes(path, "x");
    EXPECT_TRUE(platform::DeleteFileAt(path));
    EXPECT_FALSE(Exists(path));
    // Deleting a name that is already gone reports false.
    EXPECT_FALSE(platform::DeleteFileAt(path));
}

TEST(Paths, FolderOfKeepsEverythingUpToTheLastSeparator) {
#ifdef _WIN32
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"C:\\Tools\\Vortale.exe", L"C:\\Tools\\"},
        {L"C:Vortale.exe", L"C:"},
        {L"\\\\server\\share\\a.exe", L"\\\\server\\share\\"},
        // A name whose Shift-JIS form would end in byte 0x5C (表 is 0x95 0x5C).
        {L"C:\\\u8868\\a.exe", L"C:\\\u8868\\"},
        {L"a.exe", L""},
    };
#else
    // Without a separator the folder is empty, and a path that already ends with one comes back
    // unchanged, so applying FolderOf twice gives the same result as once.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/vortale/Vortale", "/opt/vortale/"}, {"/Vortale", "/"}, {"Vortale", ""}, {"a/b/", "a/b/"}};
#endif
    for (const auto& [path, folder] : cases) EXPECT_EQ(platform::FolderOf(path), folder);
}

TEST(Paths, ExecutableFolderHoldsTheRunningTest) {
    const platform::NativePath folder = platform::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // FolderOf returns its argument unchanged when that ends with a separator, so equality here
    // proves the ending that JoinPath is given below.
    EXPECT_EQ(platform::FolderOf(folder), folder) << "ends with its separator";
#ifdef _WIN32
    // The name of the test program is fixed here; renaming the build target means changing both
    // branches.
    const auto self = platform::JoinPath(folder, "files_tests.exe");
#else
    const auto self = platform::JoinPath(folder, "files_tests");
#endif
    EXPECT_TRUE(platform::IsFile(self));
}

TEST(TickCount, MovesForward) {
    const std::uint32_t start = platform::TickCount();
    std::uint32_t now = start;
    // Busy-wait for the counter to move at all: no time limit is asserted.
    for (int i = 0; i < 100000000 && now == start; ++i) now = platform::TickCount();
    // The difference is tested instead of now > start because a 32-bit counter wraps: from
    // 0xFFFFFFFF to 0 it has moved on by 1, although the new value is smaller.
    EXPECT_GT(core::TicksSince(start, now), 0u);
}

}  // namespace
