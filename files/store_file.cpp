#include "files/store_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "core/preset.h"
#include "files/shared_state.h"
#include "files/text_lines.h"

namespace {

constexpr char TemporarySuffix[] = ".tmp";

// The preset lines as they come, never sized to the count up front: a count
// of 2147483647 in a short file must not exhaust memory, nor must one over
// millions of real lines, which are kept as bytes past the editor's limit.
// Returns false when a read failed.
bool ReadPresetLines(TextLineReader& reader, std::int32_t count, StoreContent& content) {
    std::vector<Text>& presets = content.presets;
    const std::int32_t shown = std::min(count, MaxPresetLines);
    try {
        presets.reserve(static_cast<std::size_t>(shown));
        Text line;
        for (std::int32_t k = 0; k < shown && !reader.AtEnd(); ++k) {
            if (!reader.ReadLine(line)) {
                content.presetCount = static_cast<std::int32_t>(presets.size());
                return false;
            }
            presets.push_back(line);
        }
        if (presets.size() < static_cast<std::size_t>(shown)) {
            // A count the editor could have written gets empty lines for the
            // missing ones, as if read past the end; a larger one shrinks to
            // the lines that are there.
            if (count <= MaxPresetLines)
                presets.resize(static_cast<std::size_t>(count));
            else
                content.presetCount = static_cast<std::int32_t>(presets.size());
            return true;
        }
        if (count > MaxPresetLines) {
            content.presetCount = MaxPresetLines;
            const std::int64_t kept = reader.CopyLines(count - MaxPresetLines, content.keptLines.bytes);
            if (kept < 0) {
                content.keptLines = {};
                return false;
            }
            content.keptLines.count = static_cast<std::int32_t>(kept);
        }
    } catch (const std::bad_alloc&) {
        content.presetCount = static_cast<std::int32_t>(presets.size());
        content.keptLines = {};
        return false;
    }
    return true;
}

}  // namespace

StoreContent ReadStoreFile(const platform::NativePath& path) {
    StoreContent content;
    // Existence from the file system, whatever the file's date.
    if (!platform::IsFile(path)) {
        const auto& defaults = DefaultPresets();
        content.presets.assign(defaults.begin(), defaults.end());
        content.presetCount = static_cast<std::int32_t>(content.presets.size());
        content.result = StoreReadResult::Missing;
        return content;
    }
    TextLineReader reader(path);
    if (!reader.IsOpen()) {
        content.result = StoreReadResult::OpenFailed;
        return content;
    }
    content.result = StoreReadResult::ReadFailed;
    Text line;
    std::array<std::int32_t*, 4> edges = {&content.positions.PaletteLeft, &content.positions.PaletteTop,
                                          &content.positions.EditorLeft, &content.positions.EditorTop};
    for (std::int32_t* edge : edges) {
        if (!reader.ReadLine(line)) return content;
        *edge = StrToIntZero(line);
        ++content.positionsRead;
    }
    if (!reader.ReadLine(line)) return content;
    content.lastIndex = StrToIntZero(line);
    if (!reader.ReadLine(line)) return content;
    const std::int32_t count = StrToIntZero(line);
    content.presetCount = count;
    // A negative count is kept as it is, and written back so.
    if (count >= 0 && !ReadPresetLines(reader, count, content)) return content;
    reader.Close();
    content.result = StoreReadResult::Read;
    return content;
}

bool WriteStoreFile(const platform::NativePath& path, const StoreWindowPositions& positions,
                    std::int32_t lastIndex, std::int32_t presetCount, const std::vector<Text>& presets,
                    const KeptPresetLines& keptLines) {
    // Checked before anything is made, so that a refusal leaves the folder as
    // it was; the replace itself refuses as well should this change meanwhile.
    if (!platform::CanReplace(path)) return false;
    // The old store is replaced only by a complete new one.
    const platform::NativePath temporary = platform::WithSuffix(path, TemporarySuffix);
    TextLineWriter writer(temporary);
    if (!writer.IsOpen()) return false;
    for (const std::int32_t value : {positions.PaletteLeft, positions.PaletteTop, positions.EditorLeft,
                                     positions.EditorTop, lastIndex}) {
        writer.WriteLine(value);
    }
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(presetCount, 0)), presets.size());
    if (keptLines.count > 0) {
        const std::int64_t total = static_cast<std::int64_t>(count) + keptLines.count;
        writer.WriteLine(static_cast<std::int32_t>(
            std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max())));
    } else {
        writer.WriteLine(presetCount);
    }
    for (std::size_t k = 0; k < count; ++k) writer.WriteLine(presets[k]);
    writer.WriteLines(keptLines.bytes);
    if (!writer.Finish() || !platform::ReplaceWith(temporary, path)) {
        platform::DeleteFileAt(temporary);
        return false;
    }
    return true;
}
