// The store reader over any bytes, then a save and a second load: the second
// load gives what the first gave.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/my_func.h"
#include "files/store_file.h"
#include "fuzz/fuzz_files.h"

namespace {

// Compares what the loads gave and not the files' bytes, so a save may lay a file out differently
// as long as it reads back the same.
bool SameContent(const files::StoreContent& a, const files::StoreContent& b) {
    return a.result == b.result && a.positionsRead == b.positionsRead &&
           a.positions.PaletteLeft == b.positions.PaletteLeft &&
           a.positions.PaletteTop == b.positions.PaletteTop &&
           a.positions.EditorLeft == b.positions.EditorLeft &&
           a.positions.EditorTop == b.positions.EditorTop && a.lastIndex == b.lastIndex &&
           a.presetCount == b.presetCount && a.presets == b.presets &&
           a.keptLines.count == b.keptLines.count && a.keptLines.bytes == b.keptLines.bytes &&
           a.keptLines.pastCount == b.keptLines.pastCount;
}

// The file's lines by the reading rules, each without its line end.
std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        // Without a final LF the line runs to the end, and start then passes the size and ends the
        // loop. So "a\nb" and "a\nb\n" both give two lines.
        const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::string line(bytes.substr(start, end - start));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// How many lines the first load shows and keeps, from the count and the
// lines after it alone. A count line that is no number counts every line.
void CheckCounts(std::string_view bytes, const files::StoreContent& content) {
    const std::vector<std::string> lines = Lines(bytes);
    // The count is the sixth line and the presets start at index 6. A file too short to have a
    // count line is treated as if that line were empty.
    const std::int64_t count = core::StrToIntChecked(lines.size() > 5 ? lines[5] : std::string())
                                   .value_or(std::numeric_limits<std::int32_t>::max());
    // A file of 3 lines would give -3 here, hence the floor of 0.
    const std::int64_t after = std::max<std::int64_t>(static_cast<std::int64_t>(lines.size()) - 6, 0);
    std::int64_t shown = 0;
    std::int64_t kept = 0;
    if (count >= 0 && count <= files::MaxPresetLines) {
        // A count within the limit holds even when the file ends sooner: a count of 5 over 2 lines
        // shows 5 presets, the last 3 of them empty.
        shown = count;
    } else if (count > files::MaxPresetLines) {
        shown = std::min<std::int64_t>(after, files::MaxPresetLines);
        // With 10 lines more than the limit and a count 4 above it, 4 lines are kept here and the
        // other 6 belong past the count.
        kept = after > files::MaxPresetLines ? std::min(after, count) - files::MaxPresetLines : 0;
    }
    // A negative count is expected back as it was read, with no preset shown.
    if (content.presetCount != (count < 0 ? count : shown))
        Broken("the count read is not the count the rules give");
    if (static_cast<std::int64_t>(content.presets.size()) != shown) Broken("not the lines the rules show");
    if (content.keptLines.count != kept) Broken("not the lines the rules keep");
    // Every line the count does not cover is kept past it.
    const std::int64_t covered = count < 0 ? 0 : std::min(count, after);
    // The lines past the count are one text with an LF for each line, so counting the LFs counts
    // the lines.
    if (std::count(content.keptLines.pastCount.begin(), content.keptLines.pastCount.end(), '\n') !=
        after - covered)
        Broken("not every line past the count is kept");
    for (std::int64_t k = 0; k < shown; ++k) {
        const std::size_t line = static_cast<std::size_t>(6 + k);
        const std::string expected = line < lines.size() ? lines[line] : std::string();
        if (content.presets[static_cast<std::size_t>(k)] != expected)
            Broken("a preset line is not the file's");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = WriteFuzzFile(files::StoreFileName, AsText(data, size));
    const files::StoreContent first = files::ReadStoreFile(path);
    if (first.result != files::StoreReadResult::Read || !first.presetCount)
        Broken("a plain store did not read");
    CheckCounts(AsText(data, size), first);
    const std::int32_t count = *first.presetCount;
    // The save goes over the input's own path. The first load must therefore be made and checked
    // before this, and the second load sees the saved file alone.
    if (!files::WriteStoreFile(path, first.positions, first.lastIndex, count, first.presets,
                               first.keptLines)) {
        Broken("a plain store could not be saved");
    }
    if (!SameContent(first, files::ReadStoreFile(path))) Broken("the second load differs from the first");
    return 0;
}
