// The one way a file of the user's is replaced: what stays of a link, of a
// second name, of a folder where no file may be made, of names already taken.
#include "files/replace_file.h"

#include <cstdlib>
#include <string>

#include "temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

class ReplaceFile : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        path_ = Path("Orlo9.dat");
    }
    static files::ContentWriter Writing(std::string bytes) {
        return [bytes = std::move(bytes)](platform::File file) {
            const bool written = file.Write(bytes.data(), bytes.size());
            return file.Close() && written;
        };
    }
    platform::NativePath path_;
};

// Every name of the save's own is free again afterwards.
TEST_F(ReplaceFile, ReplacesTheFileAndLeavesNothingElse) {
    ASSERT_TRUE(files::ReplaceFileContent(path_, Writing("first")));
    ASSERT_TRUE(files::ReplaceFileContent(path_, Writing("second")));
    EXPECT_EQ(ReadBytes(path_), "second");
    EXPECT_EQ(Names(), std::set<std::string>{"Orlo9.dat"});
}

// A folder, a read-only file, a file held by another program: each keeps
// its name and its bytes, and the save takes the next free name.
TEST_F(ReplaceFile, ATemporaryNameThatIsTakenGetsAnotherAndWhatHasItStays) {
    WriteBytes(path_, "old");
    const auto names = files::TemporaryNamesOf(path_);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[0], Path("Orlo9.dat.tmp"));
    EXPECT_EQ(names[1], Path("Orlo9.dat.tmp2"));
    std::filesystem::create_directory(std::filesystem::path(names[0]));
    WriteBytes(names[1], "read-only");
    std::filesystem::permissions(std::filesystem::path(names[1]), std::filesystem::perms::owner_read);
    WriteBytes(names[2], "held");
    {
        platform::File other = platform::File::OpenForReading(names[2]);
        ASSERT_TRUE(other.IsOpen());
        ASSERT_TRUE(files::ReplaceFileContent(path_, Writing("new")));
    }
    EXPECT_EQ(ReadBytes(path_), "new");
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(names[0])));
    EXPECT_EQ(ReadBytes(names[1]), "read-only");
    EXPECT_EQ(ReadBytes(names[2]), "held");
    EXPECT_EQ(Names(),
              (std::set<std::string>{"Orlo9.dat", "Orlo9.dat.tmp", "Orlo9.dat.tmp2", "Orlo9.dat.tmp3"}));
    std::filesystem::permissions(std::filesystem::path(names[1]), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(ReplaceFile, AFailedWriteLeavesTheFileAsItWasAndRemovesTheTemporaryFile) {
    WriteBytes(path_, "old");
    EXPECT_FALSE(files::ReplaceFileContent(path_, [](platform::File file) {
        static_cast<void>(file.Write("partial", 7));
        static_cast<void>(file.Close());
        return false;
    }));
    EXPECT_EQ(ReadBytes(path_), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"Orlo9.dat"});
}

// Another name of the same file (a hard link) sees the new bytes: the file
// is written in place, not cut from its other names by a rename.
TEST_F(ReplaceFile, AFileOfSeveralNamesIsWrittenInPlace) {
    WriteBytes(path_, "old");
    const platform::NativePath other = Path("shared.dat");
    std::filesystem::create_hard_link(std::filesystem::path(path_), std::filesystem::path(other));
    ASSERT_TRUE(files::ReplaceFileContent(path_, Writing("new")));
    EXPECT_EQ(ReadBytes(path_), "new");
    EXPECT_EQ(ReadBytes(other), "new");
    EXPECT_EQ(platform::LinkCountOf(path_), 2u);
    EXPECT_EQ(Names(), (std::set<std::string>{"Orlo9.dat", "shared.dat"}));
}

#ifndef _WIN32
// Under Wine the links are made from the Linux side: tests/e2e's
// store_links_run does it for the real program.
TEST_F(ReplaceFile, ThroughASymbolicLinkTheFileItLeadsToIsReplacedAndTheLinkStays) {
    std::filesystem::create_directory(folder_ / "shared");
    const platform::NativePath target = (folder_ / "shared" / "team.dat").native();
    WriteBytes(target, "old");
    // A chain of two links, the second relative.
    std::filesystem::create_symlink("shared/team.dat", folder_ / "hop.dat");
    std::filesystem::create_symlink(folder_ / "hop.dat", std::filesystem::path(path_));
    EXPECT_EQ(platform::LinkTargetOf(path_), target);
    ASSERT_TRUE(files::ReplaceFileContent(path_, Writing("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::path(path_)));
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"Orlo9.dat", "hop.dat", "shared"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "shared"),
                            std::filesystem::directory_iterator()),
              1);
}

// A folder whose files may be written but where no file may be made: root
// is kept out by the immutable flag, anyone else by the folder's mode.
class FolderWithoutNewFiles {
public:
    explicit FolderWithoutNewFiles(const std::filesystem::path& folder) : folder_(folder) {
        const std::string quoted = "'" + folder.string() + "'";
        locked_ = ::geteuid() == 0 ? std::system(("chattr +i " + quoted + " 2>/dev/null").c_str()) == 0
                                   : ::chmod(folder.c_str(), 0555) == 0;
    }
    ~FolderWithoutNewFiles() {
        if (!locked_) return;
        if (::geteuid() == 0)
            static_cast<void>(std::system(("chattr -i '" + folder_.string() + "'").c_str()));
        else
            ::chmod(folder_.c_str(), 0755);
    }
    bool Locked() const { return locked_; }

private:
    std::filesystem::path folder_;
    bool locked_ = false;
};

TEST_F(ReplaceFile, AFolderWhereNoFileCanBeMadeIsWrittenInPlace) {
    WriteBytes(path_, "old");
    const FolderWithoutNewFiles locked(folder_);
    ASSERT_TRUE(locked.Locked()) << "the folder could not be locked (chattr needs an ext file system)";
    bool taken = true;
    ASSERT_FALSE(platform::File::CreateNew(Path("probe"), taken).IsOpen()) << "a file could be made";
    EXPECT_FALSE(taken);
    ASSERT_TRUE(files::ReplaceFileContent(path_, Writing("new")));
    EXPECT_EQ(ReadBytes(path_), "new");
    EXPECT_EQ(Names(), std::set<std::string>{"Orlo9.dat"});
}
#endif

}  // namespace
