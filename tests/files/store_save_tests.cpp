// A save as another process sees it, what a cut-short save leaves for the
// next start, the copy kept before an unread store is replaced, and preset
// lines that hold line breaks.
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/store_file.h"
#include "temp_folder.h"

#ifdef _WIN32
#include "tests/held_file.h"
#endif

namespace {

class StoreSave : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        path_ = Path(files::StoreFileName);
    }
    bool Write(const std::vector<core::Text>& presets) {
        return files::WriteStoreFile(path_, {5, 6, 7, 8}, 0, static_cast<std::int32_t>(presets.size()),
                                     presets);
    }
    platform::NativePath path_;
};

std::vector<core::Text> ManyPresets(const std::string& mark) {
    std::vector<core::Text> presets;
    for (int i = 0; i < 100000; ++i) presets.push_back(mark + std::to_string(i) + ",1,0,0");
    return presets;
}

// Another process looking at the folder all through the saves, as often as
// it can, sees the store at every look, at the old or the new size.
TEST_F(StoreSave, TheStoreIsThereWholeAtEveryMomentOfASave) {
    const std::vector<core::Text> shorter = ManyPresets("a");
    const std::vector<core::Text> longer = ManyPresets("bb");
    ASSERT_TRUE(Write(shorter));
    const std::int64_t shortSize = platform::LastWriteOf(path_).size;
    ASSERT_TRUE(Write(longer));
    const std::int64_t longSize = platform::LastWriteOf(path_).size;
    ASSERT_NE(shortSize, longSize);

    std::atomic<bool> saving{true};
    std::atomic<long> looks{0};
    std::atomic<long> missing{0};
    std::atomic<long> otherSize{0};
    std::thread watcher([&] {
        while (saving) {
            const platform::WriteTime seen = platform::LastWriteOf(path_);
            ++looks;
            if (!seen.present)
                ++missing;
            else if (seen.size != shortSize && seen.size != longSize)
                ++otherSize;
        }
    });
    int saved = 0;
    for (int round = 0; round < 20; ++round) saved += Write(round % 2 == 0 ? shorter : longer) ? 1 : 0;
    saving = false;
    watcher.join();

    EXPECT_EQ(saved, 20);
    EXPECT_GT(looks, 0);
    EXPECT_EQ(missing, 0) << "looks without a store, of " << looks;
    EXPECT_EQ(otherSize, 0) << "looks at a store neither old nor new, of " << looks;
    EXPECT_EQ(Names(), std::set<std::string>{files::StoreFileName});
}

#ifdef _WIN32
// A reader that lets others read and write (but not delete) keeps its file
// from being replaced: the old store stays and nothing else is left behind.
TEST_F(StoreSave, AStoreOpenBySomeoneWhoSharesWritingStaysAndNoFileIsLeft) {
    const std::string old = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold\r\n";
    WriteBytes(path_, old);
    {
        const platform::UniqueFile reader = HoldAgainstReplace(path_);
        ASSERT_TRUE(reader);
        EXPECT_FALSE(Write({"new"}));
    }
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(Names(), std::set<std::string>{files::StoreFileName});
}
#endif

TEST_F(StoreSave, APresetLineNeverCarriesALineBreakIntoTheFile) {
    ASSERT_TRUE(Write({"A\x81\nB,0,0,0", "C\r,1,1,1", "\r\n", "D,2,2,2"}));
    EXPECT_EQ(ReadBytes(path_),
              "5\r\n6\r\n7\r\n8\r\n0\r\n4\r\nA\x81"
              "B,0,0,0\r\nC,1,1,1\r\n\r\nD,2,2,2\r\n");
    EXPECT_EQ(files::ReadStoreFile(path_).presets, (std::vector<core::Text>{"A\x81"
                                                                            "B,0,0,0",
                                                                            "C,1,1,1", "", "D,2,2,2"}));
}

// A save cut short between writing the temporary file and renaming it (an
// older build's replace had such a moment) left no store: the next start
// takes a whole temporary file, and only a whole one. Any other is kept as a
// copy, never left for a save to write over.
TEST_F(StoreSave, AStartWithoutAStoreTakesAWholeTemporaryFileAndKeepsAnyOther) {
    const std::string whole = "1\r\n2\r\n3\r\n4\r\n1\r\n2\r\nA,1,0,0\r\nB,0,5,0\r\n";
    const struct {
        const char* story;
        std::string temporary;
        bool taken;
    } cases[] = {
        {"whole", whole, true},
        {"whole, no presets", "1\r\n2\r\n3\r\n4\r\n0\r\n0\r\n", true},
        {"whole, negative count", "1\r\n2\r\n3\r\n4\r\n0\r\n-3\r\n", true},
        {"whole, lines past the count", "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nA\r\nB\r\n", true},
        {"whole, a count that is no number", "1\r\n2\r\n3\r\n4\r\n0\r\n2 \r\nA\r\nB\r\n", true},
        {"cut in its last line", whole.substr(0, whole.size() - 3), false},
        {"without its last line end", whole.substr(0, whole.size() - 2), false},
        {"a preset line short", "1\r\n2\r\n3\r\n4\r\n1\r\n3\r\nA,1,0,0\r\nB,0,5,0\r\n", false},
        {"cut in its head", "1\r\n2\r\n3\r\n", false},
        {"empty", "", false},
    };
    const platform::NativePath temporary = Path(std::string(files::StoreFileName) + ".tmp");
    const platform::NativePath kept = Path(files::KeptCopyName(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        std::filesystem::remove(std::filesystem::path(path_));
        std::filesystem::remove(std::filesystem::path(kept));
        WriteBytes(temporary, c.temporary);
        EXPECT_EQ(files::TakeOverLeftTemporaries(path_), c.taken);
        EXPECT_FALSE(Exists(temporary));
        if (c.taken) {
            EXPECT_EQ(ReadBytes(path_), c.temporary);
            EXPECT_FALSE(Exists(kept));
        } else {
            EXPECT_FALSE(Exists(path_));
            EXPECT_EQ(ReadBytes(kept), c.temporary);
        }
    }
    // A store that is there is never replaced by a temporary file; the
    // temporary files of every name are kept, each under a name of its own.
    std::filesystem::remove(std::filesystem::path(kept));
    WriteBytes(path_, "mine");
    WriteBytes(temporary, whole);
    WriteBytes(Path(std::string(files::StoreFileName) + ".tmp3"), "third");
    EXPECT_FALSE(files::TakeOverLeftTemporaries(path_));
    EXPECT_EQ(ReadBytes(path_), "mine");
    EXPECT_EQ(ReadBytes(kept), whole);
    EXPECT_EQ(ReadBytes(Path(files::KeptCopyName(2))), "third");
    EXPECT_EQ(Names(),
              (std::set<std::string>{files::StoreFileName, files::KeptCopyName(1), files::KeptCopyName(2)}));
}

// Left read-only (by a copy from a CD, or a user), it becomes a store the
// next close can write, as every store the tool makes; a folder of that name
// is nothing of the tool's and stays.
TEST_F(StoreSave, ATakenOverTemporaryFileGetsAStoresUsualAttributes) {
    const platform::NativePath temporary = Path(std::string(files::StoreFileName) + ".tmp");
    WriteBytes(temporary, "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nA,1,0,0\r\n");
    std::filesystem::permissions(std::filesystem::path(temporary),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::filesystem::create_directory(
        std::filesystem::path(Path(std::string(files::StoreFileName) + ".tmp2")));
    EXPECT_TRUE(files::TakeOverLeftTemporaries(path_));
    EXPECT_TRUE(platform::CanReplace(path_));
    EXPECT_NE(std::filesystem::status(std::filesystem::path(path_)).permissions() &
                  std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_TRUE(Write({"B,0,0,0"}));
    EXPECT_TRUE(std::filesystem::is_directory(
        std::filesystem::path(Path(std::string(files::StoreFileName) + ".tmp2"))));
}

TEST_F(StoreSave, AKeptCopyIsTheStoreByteForByteAndNeverReplacesAnEarlierOne) {
    const std::string first = "1\r\n2\r\n3\r\n4\r\n0\r\n1\r\n\x8a\x4f,1,0,0\r\n";
    WriteBytes(path_, first);
    const auto one = files::KeepStoreCopy(path_);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(*one, Path(files::KeptCopyName(1)));
    EXPECT_EQ(ReadBytes(*one), first);

    const std::string second = "9\n9\n9\n9\n0\n1\nlf only";
    WriteBytes(path_, second);
    std::filesystem::create_directory(std::filesystem::path(Path(files::KeptCopyName(2))));
    const auto three = files::KeepStoreCopy(path_);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(*three, Path(files::KeptCopyName(3)));
    EXPECT_EQ(ReadBytes(*three), second);
    EXPECT_EQ(ReadBytes(*one), first);
    EXPECT_EQ(ReadBytes(path_), second);

    std::filesystem::remove(std::filesystem::path(path_));
    EXPECT_FALSE(files::KeepStoreCopy(path_).has_value()) << "no store, no copy";
    EXPECT_FALSE(Exists(Path(files::KeptCopyName(4))));
}

TEST_F(StoreSave, AStoreHeldByAWriterGivesNoCopy) {
    WriteBytes(path_, "old");
    platform::File other = platform::File::CreateForWriting(path_);
    ASSERT_TRUE(other.IsOpen());
    EXPECT_FALSE(files::KeepStoreCopy(path_).has_value());
    ASSERT_TRUE(other.Close());
    EXPECT_EQ(Names(), std::set<std::string>{files::StoreFileName});
}

}  // namespace
