// Stores far past anything the tool writes itself: they load, and a save
// keeps every byte the line rules keep.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "files/store_file.h"
#include "temp_folder.h"

namespace {

// One store to load and save again: shown is the number of presets the load must return, kept the
// number of lines beyond that limit which it holds in keptLines for the next save.
struct BigCase {
    const char* story;
    std::string bytes;
    std::size_t shown;
    std::int32_t kept;
    std::string saved;  // what a save writes; empty: not compared
};

std::string Repeated(const std::string& piece, std::size_t times) {
    // Builds the text by doubling, which takes few steps even for 50 MB: "ab" five times grows to
    // 2, 4 and 8 bytes, and the last append adds the missing 2. An empty piece or zero times gives
    // an empty string.
    const std::size_t size = piece.size() * times;
    std::string out = times > 0 ? piece : std::string();
    out.reserve(size);
    while (!out.empty() && out.size() * 2 <= size) out += out;
    out.append(out.data(), size - out.size());
    return out;
}

class BigStore : public TempFolderTest {};

// The lines of random bytes past the six head lines, as many as the lists show.
std::size_t RandomPresetLines(const std::string& bytes) {
    std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (!bytes.empty() && bytes.back() != '\n') ++lines;
    // The subtraction is unsigned and needs at least six lines. Two megabytes of random bytes hold
    // about 8192 line feeds, far more than that.
    return std::min<std::size_t>(lines - 6, files::MaxPresetLines);
}

TEST_F(BigStore, LoadsAndASaveKeepsTheBytes) {
    const std::string head = "1\n2\n3\n4\n0\n";
    const std::string savedHead = "1\r\n2\r\n3\r\n4\r\n0\r\n";
    const std::size_t max = static_cast<std::size_t>(files::MaxPresetLines);
    const std::string wideLines = Repeated(std::string(3200, 'w') + "\r\n", max);
    const std::string longLine(50 << 20, 'x');
    const std::size_t lineEnds = 50 << 20;

    std::string random(2 << 20, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(7);
    for (char& c : random) c = static_cast<char>(generator());

    // In the huge count case the file claims 2147483647 presets but holds 52428800 empty lines;
    // the first max become presets, the rest kept lines, and the save writes the real total.
    // Without a line feed the CR-only file is a single line that is no number, hence six zeros.
    const std::vector<BigCase> cases = {
        {"100 MB of presets", head + std::to_string(max) + "\n" + wideLines, max, 0,
         savedHead + std::to_string(max) + "\r\n" + wideLines},
        {"one line of 50 MB", head + "1\n" + longLine + "\n", 1, 0, savedHead + "1\r\n" + longLine + "\r\n"},
        {"CR-only line ends make one line", std::string(20 << 20, '\r') + "1\r2\r3\r4\r0\r1\rp\r", 0, 0,
         Repeated("0\r\n", 6)},
        {"huge count over 50 MB of line ends", head + "2147483647\n" + std::string(lineEnds, '\n'), max,
         static_cast<std::int32_t>(lineEnds - max),
         savedHead + std::to_string(lineEnds) + "\r\n" + Repeated("\r\n", lineEnds)},
        // Its count line is no number: every line past the head is a preset.
        {"random bytes", random, RandomPresetLines(random), 0, ""},
    };
    const auto path = Path(files::StoreFileName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        WriteBytes(path, c.bytes);
        const files::StoreContent first = files::ReadStoreFile(path);
        ASSERT_EQ(first.result, files::StoreReadResult::Read);
        EXPECT_EQ(first.presets.size(), c.shown);
        EXPECT_EQ(first.keptLines.count, c.kept);
        ASSERT_TRUE(files::WriteStoreFile(path, first.positions, first.lastIndex, *first.presetCount,
                                          first.presets, first.keptLines));
        if (!c.saved.empty()) {
            // Compared with == inside EXPECT_TRUE so that a failure doesn't print many megabytes.
            EXPECT_TRUE(ReadBytes(path) == c.saved) << "the saved store differs";
        }
        // Reading the saved file again must give the same content. For the random bytes this is
        // the one check of what was saved.
        const files::StoreContent second = files::ReadStoreFile(path);
        EXPECT_EQ(second.presetCount, first.presetCount);
        EXPECT_TRUE(second.presets == first.presets);
        EXPECT_TRUE(second.keptLines.bytes == first.keptLines.bytes);
    }
}

}  // namespace
