// attrhost plays the host in the end-to-end test, so its reading, writing and
// watching must be right on their own first.
#include "tools/attrhost/attrhost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>
#endif

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Runs attrhost inside the test process against a scratch folder and compares exit status,
// captured output and the bytes of ATTR.dat. The command tables name the folder by a marker word,
// which the fixture's Run swaps for the real path. Run leaves both output texts in the fixture, so
// a test must check or copy them before its next Run replaces them. Watch gets its pause as a
// callback: tests use it to change the file between two looks, or to throw when a watch goes on
// longer than it should.
constexpr char Folder[] = "<folder>";  // stands for the test's folder in a command line

class AttrHostTest : public ::testing::Test {
protected:
    // The random number keeps simultaneous or repeated runs apart, and the test's name shows which
    // test a leftover folder belongs to.
    void SetUp() override {
        std::random_device random;
        folder_ =
            fs::temp_directory_path() / ("attrhost_test_" + std::to_string(random()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    // The error-code overload keeps a folder that cannot be removed from throwing here, so
    // cleaning up does not change a test's result.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path AttrFile() const { return folder_ / "ATTR.dat"; }

    // Replaces the whole file. Binary mode keeps "\n" and "\r\n" as given on Windows too, and the
    // temporary stream closes at the end of the statement, so the bytes are in the file before the
    // tool looks at it.
    void WriteAttr(const std::string& bytes) const { std::ofstream(AttrFile(), std::ios::binary) << bytes; }
    std::string ReadAttr() const {
        // Not istreambuf_iterator: GCC's optimiser then warns of a null
        // dereference inside the library.
        std::error_code missing;
        // With an error code a missing file is a result to compare, not an exception.
        const auto size = fs::file_size(AttrFile(), missing);
        if (missing) {
            return "(missing)";
        }
        // An empty file gives an empty string here, which a comparison can tell from "(missing)".
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::ifstream(AttrFile(), std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    // Converts the words to native paths, runs the tool and keeps both texts for the checks that
    // follow. The tool's own exceptions pass through, which is how a throwing pause fails a test.
    int Run(const std::vector<std::string>& words, const attrhost::Pause& pause) {
        std::vector<platform::NativePath> arguments;
        for (const auto& word : words) {
            // Only a word equal to the marker is swapped; "<folder>/nowhere" would pass as it
            // stands, so a test that uses it expands it first. The other words are converted
            // character by character, which is right for plain ASCII.
            arguments.push_back(word == Folder ? folder_.native()
                                               : platform::NativePath(word.begin(), word.end()));
        }
        platform::StringOutput out, err;
        const int status = attrhost::Run(arguments, out, err, pause);
        out_ = out.Text();
        err_ = err.Text();
        return status;
    }
    // For commands that should end without waiting: a pause throws, so the test fails at once and
    // does not hang.
    int Run(const std::vector<std::string>& words) {
        return Run(words, [] { throw std::runtime_error("only watch pauses"); });
    }

    fs::path folder_;
    std::string out_;
    std::string err_;
};

// The cases cover both line ends, a last line without an end, and a short file: "007" prints as 7,
// and "3\n4\n" gives 3 and 4, then 0 for the three values it lacks.
TEST_F(AttrHostTest, ShowPrintsTheFiveValues) {
    struct Case {
        std::string bytes;
        std::string printed;
    };
    const Case cases[] = {
        {"5\r\n2\r\n25\r\n0\r\n0\r\n", "colour=5 linetype=2 width=25 value4=0 value5=0\n"},
        {"-5\n2\n13\n007\n1", "colour=-5 linetype=2 width=13 value4=7 value5=1\n"},
        {"3\n4\n", "colour=3 linetype=4 width=0 value4=0 value5=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteAttr(c.bytes);
        EXPECT_EQ(Run({"show", Folder}), attrhost::ExitOk) << err_;
        EXPECT_EQ(out_, c.printed);
    }
}

TEST_F(AttrHostTest, ShowWithoutAFileFails) {
    EXPECT_EQ(Run({"show", Folder}), attrhost::ExitFileFailure);
    EXPECT_EQ(out_, "");
    EXPECT_NE(err_, "");
}

// With three numbers, values 4 and 5 come from the old file, rewritten as plain numbers: 007 and
// -3 become 7 and -3, and the sixth line, 8, is dropped. Zeros that are given replace 4 and 5, so
// a given 0 is not the same as none. 265, 49 and 30000 are written unchanged: set does not limit
// them to a range.
TEST_F(AttrHostTest, SetWritesFiveLinesAndKeepsValuesFourAndFiveUnlessGiven) {
    struct Case {
        const char* initial;  // nullptr: no file
        std::vector<std::string> words;
        std::string written;
    };
    const Case cases[] = {
        {nullptr, {"set", Folder, "2", "1", "0"}, "2\r\n1\r\n0\r\n0\r\n0\r\n"},
        {"1\n1\n0\n007\n-3\n8\n", {"set", Folder, "5", "2", "25"}, "5\r\n2\r\n25\r\n7\r\n-3\r\n"},
        {"1\n1\n0\n007\n-3\n", {"set", Folder, "-5", "2", "13", "9", "-1"}, "-5\r\n2\r\n13\r\n9\r\n-1\r\n"},
        {"1\n1\n0\n4\n5\n",
         {"set", Folder, "265", "49", "30000", "0", "0"},
         "265\r\n49\r\n30000\r\n0\r\n0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Each case starts without the file of the case before, which the nullptr case depends on.
        // Removing a file that is not there is no error.
        fs::remove(AttrFile());
        if (c.initial) {
            WriteAttr(c.initial);
        }
        EXPECT_EQ(Run(c.words), attrhost::ExitOk) << err_;
        EXPECT_EQ(ReadAttr(), c.written);
    }
}

TEST_F(AttrHostTest, TheFolderDefaultsToTheCurrentDirectory) {
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process, so it is put back before the checks.
    // Windows would also refuse to remove the folder while it is current.
    fs::current_path(folder_);
    const int setStatus = Run({"set", "6", "3", "50"});
    const int showStatus = Run({"show"});
    // Copied because the next Run replaces out_.
    const std::string shown = out_;
    // An empty folder word is refused, not taken for the current folder.
    const int emptyStatus = Run({"set", "", "1", "2", "3"});
    fs::current_path(before);
    EXPECT_EQ(emptyStatus, attrhost::ExitUsage);
    EXPECT_EQ(setStatus, attrhost::ExitOk);
    EXPECT_EQ(showStatus, attrhost::ExitOk);
    EXPECT_EQ(shown, "colour=6 linetype=3 width=50 value4=0 value5=0\n");
    // Still 6, 3 and 50: the refused set did not write its 1, 2 and 3.
    EXPECT_EQ(ReadAttr(), "6\r\n3\r\n50\r\n0\r\n0\r\n");
}

TEST_F(AttrHostTest, UsageErrorsTouchNothing) {
    const std::string original = "1\r\n1\r\n0\r\n4\r\n5\r\n";
    const std::vector<std::string> commands[] = {
        {},
        {"frobnicate"},
        {"set", Folder, "1", "2"},
        {"set", Folder, "1", "x", "3"},
        {"set", Folder, "1", "2", "3", "4"},  // with a folder, values 4 and 5 come together
        {"set", "1", "2", "3", "4", "5", "6", "7"},
        {"set", Folder, "1", "2", "99999999999"},
        {"show", Folder, "extra"},
        {"watch", Folder, "--count"},
        {"watch", Folder, "--count", "0"},
        {"watch", Folder, "other", "--count", "1"},
    };
    // Written once for all the commands, and compared after each, so the first one that touches
    // the file shows up under its own trace.
    WriteAttr(original);
    for (const auto& words : commands) {
        // back() on an empty vector is undefined, so the command without words needs a label of
        // its own.
        SCOPED_TRACE(words.empty() ? std::string("(nothing)") : words.back());
        EXPECT_EQ(Run(words), attrhost::ExitUsage);
        EXPECT_NE(err_.find("usage:"), std::string::npos);
        EXPECT_EQ(ReadAttr(), original);
    }
}

TEST_F(AttrHostTest, HelpGoesToStandardOutput) {
    EXPECT_EQ(Run({"--help"}), attrhost::ExitOk);
    EXPECT_EQ(err_, "");
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // the usage line.
    EXPECT_EQ(out_.rfind("usage: attrhost show", 0), 0u) << out_;
    EXPECT_NE(out_.find("attrhost watch"), std::string::npos);
}

TEST_F(AttrHostTest, AMistakeIsNamedInItsOwnWords) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {{"set", Folder, "1", "1.5", "0"}, attrhost::ExitUsage, "not an integer: \"1.5\"\n"},
        {{"set", Folder, "1", "2", ""}, attrhost::ExitUsage, "not an integer: \"\"\n"},
        {{"set", Folder, "99999999999", "2", "3"}, attrhost::ExitUsage, "number too large"},
        {{"set", Folder, "1", "2", "-2147483649"}, attrhost::ExitUsage, ": \"-2147483649\"\n"},
        {{"watch", Folder, "--count", "x"}, attrhost::ExitUsage, "not an integer: \"x\"\n"},
        {{"watch", Folder, "--count", "0"}, attrhost::ExitUsage, "1 or more: \"0\"\n"},
        {{"set", "<folder>/nowhere", "1", "2", "3"}, attrhost::ExitFileFailure, "there is no folder \""},
        {{"frob"}, attrhost::ExitUsage, "unknown command \"frob\"\n"},
        {{"set", "3", "1"}, attrhost::ExitUsage, "set needs three or five numbers, got 2\n"},
        // A first word that is no number and no folder, where it would make
        // the values count right, is the value mistyped.
        {{"set", "1.5", "1", "1"}, attrhost::ExitUsage, "not an integer, nor a folder: \"1.5\"\n"},
        {{"set", "1e3", "1", "2"}, attrhost::ExitUsage, "not an integer, nor a folder: \"1e3\"\n"},
        {{"set", "0x10", "1", "2"}, attrhost::ExitUsage, "not an integer, nor a folder: \"0x10\"\n"},
        {{"set", " 3", "1", "2"}, attrhost::ExitUsage, "not an integer, nor a folder: \" 3\"\n"},
        {{"set", "x", "1", "2", "3", "4"}, attrhost::ExitUsage, "not an integer, nor a folder: \"x\"\n"},
        // An empty folder word is a slip, never the current folder.
        {{"set", "", "1", "2", "3"}, attrhost::ExitUsage, "the folder name is empty"},
        {{"show", ""}, attrhost::ExitUsage, "the folder name is empty"},
        {{"watch", "", "--count", "1"}, attrhost::ExitUsage, "the folder name is empty"},
        // A number where the folder may stand is a value, unless that folder is there.
        {{"set", "3", "1", "13", "5"}, attrhost::ExitUsage, "set needs three or five numbers, got 4\n"},
        {{"set", Folder, "1", "2", "3", "4"}, attrhost::ExitUsage, "got 4\n"},
        {{"set", Folder, "1", "2", "3", "4", "5", "6"}, attrhost::ExitUsage, "got 6\n"},
        {{"show", "<folder>/nowhere"}, attrhost::ExitFileFailure, "there is no folder \""},
        {{"watch", "<folder>/nowhere"}, attrhost::ExitFileFailure, "there is no folder \""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = c.words;
        for (auto& word : words) {
            // "<folder>/" is nine characters. The slash must go too: joining "/nowhere", an
            // absolute path on POSIX, would discard folder_.
            if (word.starts_with("<folder>/")) word = (folder_ / word.substr(9)).string();
        }
        SCOPED_TRACE(words.back());
        EXPECT_EQ(Run(words), c.status);
        // In "set 3 1" the 3 stands where a folder may, but counts as a value, so the message must
        // be about the two numbers and not about a folder named 3.
        EXPECT_EQ(err_.find("there is no folder \"3\""), std::string::npos) << err_;
        EXPECT_NE(err_.find(c.said), std::string::npos) << err_;
        // A missing folder must be reported as such, not as a write that failed.
        EXPECT_EQ(err_.find("could not be written"), std::string::npos) << err_;
        // Neither set nor watch may create the folder it was given.
        EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
    }
}

TEST_F(AttrHostTest, SomethingOtherThanAPlainFileIsRefused) {
    fs::create_directory(AttrFile());
    const std::vector<std::string> commands[] = {
        {"show", Folder}, {"set", Folder, "1", "2", "3"}, {"watch", Folder, "--count", "1"}};
    for (const auto& words : commands) {
        SCOPED_TRACE(words[0]);
        // A watch that took the folder for a file not yet written would wait for it; the throwing
        // pause turns that into a failure.
        EXPECT_EQ(Run(words, [] { throw std::runtime_error("watch did not stop at a folder"); }),
                  attrhost::ExitFileFailure);
        EXPECT_NE(err_.find("ATTR.dat in that folder is not a plain file"), std::string::npos) << err_;
        // The refused set must leave the folder in place, not replace it with a file.
        EXPECT_TRUE(fs::is_directory(AttrFile()));
    }
#ifndef _WIN32
    // Opening a FIFO waits for a writer. Should the tool open it, the guard
    // plays that writer, so the test ends either way.
    fs::remove(AttrFile());
    ASSERT_EQ(mkfifo(AttrFile().c_str(), 0600), 0);
    std::atomic<bool> done = false;
    std::thread guard([&] {
        while (!done) {
            // Without O_NONBLOCK the guard itself would wait here for a reader, and join would
            // never return. With it, open fails at once while nobody reads; once somebody does, it
            // succeeds, and the close gives that reader an end of file.
            const int writer = open(AttrFile().c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) close(writer);
            std::this_thread::sleep_for(20ms);
        }
    });
    for (const auto* command : {"show", "watch"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Run({command, Folder}, [] { throw std::runtime_error("watch read the FIFO"); }),
                  attrhost::ExitFileFailure);
        EXPECT_NE(err_.find("not a plain file"), std::string::npos) << err_;
    }
    // Must come before join, since the guard loops until it sees this.
    done = true;
    guard.join();

    // A device reads as empty and takes every write: neither is an ATTR.dat.
    fs::remove(AttrFile());
    // The name is a link to the device, so the tool has to judge what the link leads to. This time
    // set is run as well.
    fs::create_symlink("/dev/null", AttrFile());
    for (const auto& words : commands) {
        SCOPED_TRACE(words[0] + " on a device");
        EXPECT_EQ(Run(words, [] { throw std::runtime_error("watch did not stop at a device"); }),
                  attrhost::ExitFileFailure);
        EXPECT_NE(err_.find("not a plain file"), std::string::npos) << err_;
    }
#endif
}

#ifdef _WIN32
// Under Wine a FIFO has no attributes, and opening it for reading would wait
// for a writer. A Windows program cannot make one: tests/e2e/fifo_folder_run
// makes the folder with a FIFO named ATTR.dat and names it here.
TEST(AttrHostUnderWine, AFifoIsNotAPlainFile) {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"VORTALE_FIFO_FOLDER", folder, MAX_PATH);
    // The result is 0 when the variable is unset or empty. When the buffer is too small it is the
    // size needed, not a length, and the buffer then holds no usable path.
    if (length == 0 || length >= MAX_PATH) GTEST_SKIP() << "run through tests/e2e/fifo_folder_run";
    // Set is tried with three numbers, where values 4 and 5 have to come from the file, and with
    // five, where nothing has to be read.
    const std::vector<std::vector<platform::NativePath>> commands = {
        {L"show", folder},
        {L"set", folder, L"1", L"2", L"3"},
        {L"set", folder, L"1", L"2", L"3", L"4", L"5"},
        {L"watch", folder, L"--count", L"1"}};
    for (const auto& words : commands) {
        // The word counts 2, 5, 7 and 4 differ, so the number alone tells which command failed.
        SCOPED_TRACE(words.size());
        platform::StringOutput out, err;
        EXPECT_EQ(attrhost::Run(words, out, err, [] { throw std::runtime_error("watch read the FIFO"); }),
                  attrhost::ExitFileFailure);
        EXPECT_NE(err.Text().find("ATTR.dat in that folder is not a plain file"), std::string::npos)
            << err.Text();
        EXPECT_EQ(out.Text(), "");
    }
}
#endif

TEST_F(AttrHostTest, WatchSaysWhatItWaitsFor) {
    // The file first appears during a pause, so the watch has to start without it. That start goes
    // to err_ only and is not counted: the one line in out_ uses up the count of 1.
    const auto pause = [&] { WriteAttr("2\n1\n0\n"); };
    EXPECT_EQ(Run({"watch", Folder, "--count", "1"}, pause), attrhost::ExitOk);
    EXPECT_NE(err_.find("no ATTR.dat yet; waiting"), std::string::npos) << err_;
    EXPECT_EQ(out_, "colour=2 linetype=1 width=0 value4=0 value5=0\n");
}

TEST_F(AttrHostTest, AFileThatAnotherProgramHasOpenIsAFailure) {
    const std::string original = "1\r\n1\r\n0\r\n4\r\n5\r\n";
    WriteAttr(original);
    {
        // A reader lets others read but not write.
        auto reader = platform::File::OpenForReading(AttrFile().native());
        ASSERT_TRUE(reader.IsOpen());
        // All five values are given, so nothing needs to be read and the failure can only concern
        // the writing. The show after it proves that the reader does not shut out other readers.
        EXPECT_EQ(Run({"set", Folder, "2", "1", "0", "0", "0"}), attrhost::ExitFileFailure);
        EXPECT_EQ(Run({"show", Folder}), attrhost::ExitOk);
    }
    EXPECT_EQ(ReadAttr(), original);
    {
        // While the host's write is under way nothing can be read, and values
        // 4 and 5 would be lost if set went ahead.
        auto writer = platform::File::CreateForWriting(AttrFile().native());
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_EQ(Run({"show", Folder}), attrhost::ExitFileFailure);
        EXPECT_EQ(Run({"set", Folder, "2", "1", "0"}), attrhost::ExitFileFailure);
        // The writer puts the same text back, so the comparison after the block again expects the
        // original bytes.
        ASSERT_TRUE(writer.Write(original.data(), original.size()));
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(ReadAttr(), original);
}

TEST_F(AttrHostTest, WatchPrintsEachChangeOfTheStamp) {
    const auto now = fs::file_time_type::clock::now();
    WriteAttr("1\n1\n0\n");
    // A stamp well in the past, so that the write in the first step gets a different one even
    // where file times are coarse.
    fs::last_write_time(AttrFile(), now - 1000s);

    // Declared outside the steps because one step opens it and the next closes it.
    platform::File writer;
    // One step runs per pause. After the first line, the open write prints nothing, its close
    // prints 3 4 5, the empty step nothing, the removal "missing", and the last step 3 4 5 again.
    // That makes three changes for a count of 3; the line printed at the start is not counted.
    const std::vector<std::function<void()>> steps = {
        // A write in progress is not read; the change is taken up once it ends.
        [&] {
            writer = platform::File::CreateForWriting(AttrFile().native());
            ASSERT_TRUE(writer.IsOpen());
            ASSERT_TRUE(writer.Write("3\n4\n5\n", 6));
        },
        [&] { ASSERT_TRUE(writer.Close()); },
        [] {},
        [&] { fs::remove(AttrFile()); },
        // The same contents under a new stamp still count as a change.
        [&] {
            WriteAttr("3\n4\n5\n");
            // Set by hand so that it cannot equal either earlier stamp. It is also older than
            // both, so a change need not mean a newer time.
            fs::last_write_time(AttrFile(), now - 2000s);
        },
    };
    std::size_t pauses = 0;
    const auto pause = [&] {
        // A sixth pause means that the watch missed a change or ignored its count. Throwing ends
        // it and keeps the index below within the steps.
        if (pauses == steps.size()) {
            throw std::runtime_error("watch did not stop after its count");
        }
        // A failed ASSERT inside a step leaves only that step; the watch goes on and the failure
        // stays recorded.
        steps[pauses++]();
    };

    EXPECT_EQ(Run({"watch", Folder, "--count", "3"}, pause), attrhost::ExitOk) << err_;
    // Exactly five pauses: the watch needed every step, and returned after the third change
    // without pausing again.
    EXPECT_EQ(pauses, steps.size());
    EXPECT_EQ(out_,
              "colour=1 linetype=1 width=0 value4=0 value5=0\n"  // as it is at the start
              "colour=3 linetype=4 width=5 value4=0 value5=0\n"
              "missing\n"
              "colour=3 linetype=4 width=5 value4=0 value5=0\n");
}

}  // namespace
