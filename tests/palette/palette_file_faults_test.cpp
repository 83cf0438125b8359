// What users meet in daily use: files with odd dates, quick host writes, a
// host that holds the exchange file, a protected or busy store, a huge count,
// memory running out in a read.
#include <set>
#include <stdexcept>

#include "harness/file_times.h"
#include "tests/held_file.h"
#include "tests/palette/palette_fixture.h"

#ifndef _WIN32
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#endif

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Builds a UTC time from its parts, independent of the machine's time zone.
sys_time<milliseconds> Utc(int y, unsigned m, unsigned d, int hour, int minute, int second, int ms = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute} + seconds{second} +
           milliseconds{ms};
}

// Adds what the fault tests share: files with a chosen write time, a listing of the folder to
// reveal leftovers, and a close that runs to its end.
class PaletteFaultTest : public PaletteTest {
protected:
    void WriteAt(const char* name, const std::string& bytes, system_clock::time_point when) {
        WriteBytes(name, bytes);
        // The time is set after the write, because writing would replace it with the current one.
        ASSERT_TRUE(SetWriteTime(PathOf(name), when));
    }
    std::set<std::string> FolderEntries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(PathOf(""))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    void Close() {
        App().UserCloseBox(Palette().Window());
        // The close box only takes effect while events are processed, so the checks on the stored
        // file need this run.
        App().RunPending();
    }
};

// PrintTo makes a failing case show its story instead of raw bytes.
struct DateCase {
    const char* story;
    sys_time<milliseconds> written;
    friend void PrintTo(const DateCase& c, std::ostream* out) { *out << c.story; }
};

class PaletteDatedFilesTest : public PaletteFaultTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(PaletteDatedFilesTest, AFileDatedBefore1980OrAfter2107IsReadLikeAnyOther) {
    const std::string store = Store({"A,1,0,0", "B,0,5,0"});
    WriteAt(files::StoreFileName, store, GetParam().written);
    WriteAt(files::AttrFileName, "1\n6\n0\n7\n8\n", GetParam().written);
    Start();

    EXPECT_EQ(Entries(), (std::vector<core::Text>{palette::NoPresetEntry, "A", "B"}));
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 7, 8})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);

    App().UserSelect(Palette().ComboBox1, 1, 100);
    App().RunFor(200);
    EXPECT_EQ(ReadBytes(files::AttrFileName), "2\r\n1\r\n0\r\n7\r\n8\r\n");

    Close();
    EXPECT_EQ(ReadBytes(files::StoreFileName), "192\r\n107\r\n10\r\n20\r\n1\r\n2\r\nA,1,0,0\r\nB,0,5,0\r\n");
}

// A packed DOS date covers the years 1980 to 2107, and one case lies on each side of that range.
INSTANTIATE_TEST_SUITE_P(Dates, PaletteDatedFilesTest,
                         ::testing::Values(DateCase{"before1980", Utc(1970, 1, 2, 0, 0, 0)},
                                           DateCase{"after2107", Utc(2110, 6, 1, 12, 0, 0)}),
                         StoryName());

// Every write below falls into one two-second step of the file's date.
TEST_F(PaletteFaultTest, WritesWithinTwoSecondsAreEachNoticed) {
    const auto step = Utc(2024, 1, 15, 12, 0, 0, 100);
    WriteAt(files::AttrFileName, "2\n1\n0\n", step);
    Start();
    App().Post([&] { WriteAt(files::AttrFileName, "1\n6\n0\n", step + 1s); }, 100);
    App().RunFor(1050);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 0, 0})));

    App().Post([&] { WriteAt(files::AttrFileName, "1\n5\n0\n", step + 1500ms); }, 500);
    App().RunFor(1600);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 5, 0, 0, 0})));
}

TEST_F(PaletteFaultTest, AHostWriteRightAfterOurPickIsNoticed) {
    Start();
    App().UserSelect(Palette().ComboBox1, 1, 100);
    App().Post(
        [&] {
            // The host's write 1 ms after ours; the file's clock may be coarser than
            // that, so the time is set rather than waited for.
            const auto ours =
                file_clock::to_sys(std::filesystem::last_write_time(PathOf(files::AttrFileName)));
            WriteAt(files::AttrFileName, "1\n6\n0\n3\n4\n", ours + 1ms);
        },
        200);
    App().RunFor(1150);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 3, 4})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
}

#ifndef _WIN32
TEST_F(PaletteFaultTest, AChangeOfTheTimeZoneOffsetIsNoChange) {
    const char* old = getenv("TZ");
    const std::string kept = old != nullptr ? old : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    App().Post(
        [] {
            setenv("TZ", "CEST-2", 1);
            tzset();
        },
        100);
    const bool noticed = NoticeSeenWithin(2100);
    if (old != nullptr)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_FALSE(noticed);
}
#endif

TEST_F(PaletteFaultTest, ATickWhoseRereadFailedReadsAgainAtTheNextTick) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    platform::File host;
    App().Post(
        [&] {
            host = platform::File::CreateForWriting(NativeOf(files::AttrFileName));
            const std::string bytes = "1\n6\n0\n";
            EXPECT_TRUE(host.Write(bytes.data(), bytes.size()));
        },
        100);
    App().Post([&] { EXPECT_TRUE(host.Close()); }, 1200);
    const bool noticeAtFailedTry = NoticeSeenWithin(1100);
    App().RunFor(1500);

    EXPECT_TRUE(noticeAtFailedTry);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 0, 0})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
}

// A file that stays unreadable (a line too long for memory): the host's
// values are unknown, so the list keeps its entry, and the caption shows the
// notice for the change once, not at every try; the read that works shows it.
TEST_F(PaletteFaultTest, AChangeThatCannotBeReadKeepsTheListAndShowsTheNoticeOnce) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n7\n8\n");
    Start({1000});
    ASSERT_EQ(Palette().ComboBox1.ItemIndex(), 1);
    WriteOutside(files::AttrFileName, "1\n6\n" + std::string(5000, '0') + "\n");
    EXPECT_TRUE(NoticeSeenWithin(1600)) << "the change is noticed";
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{2, 1, 0, 7, 8})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 1);
    EXPECT_FALSE(NoticeSeenWithin(6000)) << "the tries that fail show nothing";
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 1);

    WriteOutside(files::AttrFileName, "1\n6\n0\n");
    EXPECT_TRUE(NoticeSeenWithin(1600)) << "the try that reads";
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 6, 0, 0, 0})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
    EXPECT_FALSE(NoticeSeenWithin(2100)) << "read once";
}

TEST_F(PaletteFaultTest, APickWhoseRereadFailedLeavesTheValuesAsTheFileGaveThem) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n7\n8\n");
    Start();
    {
        platform::File host = platform::File::CreateForWriting(NativeOf(files::AttrFileName));
        ASSERT_TRUE(host.IsOpen());
        App().UserSelect(Palette().ComboBox1, 2);
        App().RunPending();
        EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{2, 1, 0, 7, 8})));
        EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 2);
    }
    EXPECT_EQ(ReadBytes(files::AttrFileName), "");
}

// The host holds the file while the user picks 中心線: the pick is tried
// again every 100 ms for a second, while the file is the one the pick saw.
// The list never shows, for longer, a preset the host did not get.
TEST_F(PaletteFaultTest, APickTheHostBlocksIsTriedAgainForASecond) {
    const std::string hosts = "2\n1\n0\n7\n8\n";
    const struct {
        const char* story;
        std::uint32_t releaseAt;
        const char* hostWrites;  // after it lets go, or null
        std::uint32_t lookAt;
        int entry;
        std::string bytes;
    } stories[] = {
        {"let go within the second: the pick is written", 500, nullptr, 700, 2, "1\r\n6\r\n0\r\n7\r\n8\r\n"},
        {"written by the host meanwhile: its values win", 500, "1\n5\n0\n3\n4\n", 700, 3, "1\n5\n0\n3\n4\n"},
        {"held past the second: the list comes back", 1500, nullptr, 1100, 1, hosts},
    };
    for (const auto& story : stories) {
        SCOPED_TRACE(story.story);
        WriteOutside(files::AttrFileName, hosts);
        Start();
        ASSERT_EQ(Palette().ComboBox1.ItemIndex(), 1);
        platform::File host = platform::File::CreateForWriting(NativeOf(files::AttrFileName));
        ASSERT_TRUE(host.IsOpen());
        ASSERT_TRUE(host.Write(hosts.data(), hosts.size()));
        App().UserSelect(Palette().ComboBox1, 2);
        App().Post(
            [&] {
                EXPECT_TRUE(host.Close());
                if (story.hostWrites) WriteOutside(files::AttrFileName, story.hostWrites);
            },
            story.releaseAt);
        App().RunFor(story.lookAt);
        EXPECT_EQ(Palette().ComboBox1.ItemIndex(), story.entry);
        EXPECT_EQ(ReadBytes(files::AttrFileName), story.bytes);
        App().RunFor(2000);
        EXPECT_EQ(Palette().ComboBox1.ItemIndex(), story.entry) << "later";
        EXPECT_EQ(ReadBytes(files::AttrFileName), story.bytes) << "later";
        Close();
        EndRun();
    }
}

TEST_F(PaletteFaultTest, AReadOnlyStoreStaysByteForByteModeIncluded) {
    const std::string store = Store({"A,1,0,0"});
    WriteBytes(files::StoreFileName, store);
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    std::filesystem::permissions(PathOf(files::StoreFileName), readOnly);
    const auto before = FolderEntries();
    Start();
    Palette().Window().SetLeft(300);
    Close();

    EXPECT_EQ(ReadBytes(files::StoreFileName), store);
    EXPECT_EQ(std::filesystem::status(PathOf(files::StoreFileName)).permissions(), readOnly);
    EXPECT_EQ(FolderEntries(), before);
    std::filesystem::permissions(PathOf(files::StoreFileName), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(PaletteFaultTest, AStoreHeldByAnotherProgramAtCloseStaysAndNoFileIsLeft) {
    const std::string store = Store({"A,1,0,0"});
    WriteBytes(files::StoreFileName, store);
    Start();
    const auto before = FolderEntries();
    platform::File other = platform::File::OpenForReading(NativeOf(files::StoreFileName));
    ASSERT_TRUE(other.IsOpen());
    Palette().Window().SetLeft(300);
    Close();

    EXPECT_EQ(ReadBytes(files::StoreFileName), store);
    EXPECT_EQ(FolderEntries(), before);
}

TEST_F(PaletteFaultTest, AHugeCountShowsTheEditorsLimitAndKeepsEveryLine) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40000; ++i) {
        std::string line(1, 'p');
        line += std::to_string(i);
        line += ",1,0,0";
        lines.push_back(line);
    }
    WriteBytes(files::StoreFileName, Store(lines, "2147483647"));
    Start();
    ASSERT_EQ(Palette().ComboBox1.ItemCount(), files::MaxPresetLines + 1);
    EXPECT_EQ(Palette().ComboBox1.Item(files::MaxPresetLines), "p32765");
    Close();

    EXPECT_EQ(ReadBytes(files::StoreFileName), Store(lines));
}

// The exchange file held by the host at start, at a pick, at a tick and at an
// import, then deleted, replaced by a folder and restored: each failure has
// the effect the exchange file's rules give it, and the palette runs on.
TEST_F(PaletteFaultTest, TheExchangeFileHeldDeletedAndReplacedByAFolder) {
    const std::string hosts = "2\n1\n0\n7\n8\n";
    const files::AttrValues hostsValues{2, 1, 0, 7, 8};
    auto hold = [&] {
        platform::File file = platform::File::CreateForWriting(NativeOf(files::AttrFileName));
        EXPECT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write(hosts.data(), hosts.size()));
        return file;
    };
    platform::File host = hold();
    Start();
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(files::AttrValues{}))
        << "held at start: the defaults";
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 0);
    EXPECT_TRUE(host.Close());
    App().RunFor(1600);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(hostsValues)) << "read at the first tick once free";

    host = hold();
    App().UserSelect(Palette().ComboBox1, 2);
    App().RunPending();
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(hostsValues))
        << "held at a pick: nothing written, nothing changed";
    files::AttrValues imported{9, 9, 9, 9, 9};
    App().UserClick(Palette().Button1);
    App().UserClick(Editor().Button8, 100);
    App().Post([&] { imported = Editor().EditorAttr; }, 150);
    App().UserClick(Editor().Button2, 200);
    App().RunFor(300);
    EXPECT_EQ(imported, files::AttrValues{}) << "held at an import: the defaults";
    EXPECT_TRUE(NoticeSeenWithin(1600)) << "held at a tick: a change, read in vain";
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(hostsValues)) << "held at a tick: the values it had";
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 1) << "and the entry of those values, the pick given up";
    EXPECT_TRUE(host.Close());
    EXPECT_EQ(ReadBytes(files::AttrFileName), hosts);
    EXPECT_TRUE(NoticeSeenWithin(1600)) << "read again once free";
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(hostsValues));

    std::filesystem::remove(PathOf(files::AttrFileName));
    EXPECT_TRUE(NoticeSeenWithin(1600)) << "deleted";
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText(files::AttrValues{}));
    std::filesystem::create_directory(PathOf(files::AttrFileName));
    EXPECT_FALSE(NoticeSeenWithin(1600)) << "a folder is as missing as no file";
    App().UserSelect(Palette().ComboBox1, 2);
    App().RunPending();
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(files::AttrFileName)))
        << "a pick cannot write over a folder";
    std::filesystem::remove(PathOf(files::AttrFileName));
    WriteBytes(files::AttrFileName, "1\n5\n0\n3\n4\n");
    EXPECT_TRUE(NoticeSeenWithin(1600)) << "restored";
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 5, 0, 3, 4})));
    EXPECT_EQ(Palette().ComboBox1.ItemIndex(), 3);
}

#ifndef _WIN32
// A full disk, made real: a small file system of this process's own over the
// palette's folder (root only; elsewhere the write failure after the open is
// shown with /dev/full by the store tests).
TEST_F(PaletteFaultTest, AFullDiskAtCloseKeepsTheOldStoreAndLeavesNoFile) {
    const std::string folder = PathOf("").string();
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "no file system of our own can be mounted here";
    }
    const std::string store = Store({"A,1,0,0"});
    WriteBytes(files::StoreFileName, store);
    Start();
    {
        std::ofstream filler(PathOf("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    std::vector<std::string> lines(200, std::string(1000, 'n'));
    Shared().Presets = core::PresetList(std::vector<core::Text>(lines.begin(), lines.end()));
    Shared().PresetCount = static_cast<std::int32_t>(Shared().Presets.Size());
    Close();

    EXPECT_EQ(ReadBytes(files::StoreFileName), store);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{files::StoreFileName, "filler"}));
    ::umount2(folder.c_str(), MNT_DETACH);
}
#else
// The new store is written in full, then the old one cannot be replaced:
// another program holds it, letting it be written but not removed.
TEST_F(PaletteFaultTest, AStoreThatCannotBeReplacedAtCloseStaysAndItsTemporaryFileGoes) {
    const std::string store = Store({"A,1,0,0"});
    WriteBytes(files::StoreFileName, store);
    Start();
    const platform::UniqueFile other = HoldAgainstReplace(NativeOf(files::StoreFileName));
    ASSERT_TRUE(other);
    Palette().Window().SetLeft(300);
    Close();

    EXPECT_EQ(ReadBytes(files::StoreFileName), store);
    EXPECT_EQ(FolderEntries().count(std::string(files::StoreFileName) + ".tmp"), 0u);
}
#endif

TEST_F(PaletteFaultTest, MemoryRunningOutInAReadIsAFailedRead) {
    const std::string longLine(5000, '7');
    WriteBytes(files::StoreFileName, Store({"A,1,0,0", longLine}));
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    ASSERT_NO_THROW(Start({1000}));
    EXPECT_EQ(Entries(), (std::vector<core::Text>{palette::NoPresetEntry, "A"}));

    App().Post([&] { WriteOutside(files::AttrFileName, "1\n6\n" + longLine + "\n"); }, 100);
    ASSERT_NO_THROW(App().RunFor(1600));
    EXPECT_EQ(Palette().Window().Caption(), palette::ApplicationTitle);
    EXPECT_TRUE(Palette().Timer1.Enabled());
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{2, 1, 0, 0, 0})))
        << "the values it had";

    Close();
    EXPECT_EQ(ReadBytes(files::StoreFileName), Store({"A,1,0,0", longLine}))
        << "a store read in part is kept";
}

struct HandlerFailure : std::runtime_error {
    HandlerFailure() : std::runtime_error("thrown inside a handler") {}
};

struct HandlerCase {
    const char* story;
    void (*act)(widgets::headless::HeadlessApplication&, palette::TForm1&, editor::TForm2&);
    friend void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.story; }
};

class PaletteHandlerFailureTest : public PaletteFaultTest,
                                  public ::testing::WithParamInterface<HandlerCase> {};

// Whatever leaves a handler early, the watcher runs on and the caption is the
// palette's own. The failure comes from a step that runs while the notice
// shows or the editor is open, as anything the loop dispatches may fail.
TEST_P(PaletteHandlerFailureTest, TheWatcherAndTheCaptionSurviveAnExceptionInAHandler) {
    WriteOutside(files::AttrFileName, "2\n1\n0\n");
    Start();
    WriteOutside(files::AttrFileName, "1\n6\n0\n");
    EXPECT_THROW(GetParam().act(App(), Palette(), Editor()), HandlerFailure);
    // The notice, up from 1000 ms, ends on time.
    App().RunFor(400);
    EXPECT_EQ(Palette().Window().Caption(), palette::ApplicationTitle);
    EXPECT_TRUE(Palette().Timer1.Enabled());
    EXPECT_EQ(Palette().Timer1.Interval(), 1000u);
    if (Editor().Window().Visible()) App().UserCloseBox(Editor().Window());
    App().Post([this] { WriteOutside(files::AttrFileName, "1\n5\n0\n"); }, 100);
    App().RunFor(2100);
    EXPECT_EQ(HostValuesShown(), palette::HostValuesText((files::AttrValues{1, 5, 0, 0, 0})));
}

INSTANTIATE_TEST_SUITE_P(Handlers, PaletteHandlerFailureTest,
                         ::testing::Values(HandlerCase{"in the notice of a tick",
                                                       [](widgets::headless::HeadlessApplication& app,
                                                          palette::TForm1&, editor::TForm2&) {
                                                           // The tick at 1000 ms waits half a second.
                                                           app.Post([] { throw HandlerFailure(); }, 1200);
                                                           app.RunFor(1600);
                                                       }},
                                           HandlerCase{"after a pick in the notice of a tick",
                                                       [](widgets::headless::HeadlessApplication& app,
                                                          palette::TForm1& form1, editor::TForm2&) {
                                                           app.UserSelect(form1.ComboBox1, 2, 1100);
                                                           app.Post([] { throw HandlerFailure(); }, 1200);
                                                           app.RunFor(1600);
                                                       }},
                                           HandlerCase{"in the editor opened by the settings button",
                                                       [](widgets::headless::HeadlessApplication& app,
                                                          palette::TForm1& form1, editor::TForm2& form2) {
                                                           app.UserClick(form1.Button1);
                                                           app.UserClick(form2.Button8, 100);
                                                           app.Post([] { throw HandlerFailure(); }, 150);
                                                           app.RunFor(200);
                                                       }}),
                         StoryName());

}  // namespace
