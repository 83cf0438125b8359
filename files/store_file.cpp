#include "files/store_file.h"

#include <algorithm>
#include <array>
#include <new>

#include "core/preset.h"
#include "files/shared_state.h"
#include "files/text_lines.h"

namespace {

constexpr char TemporarySuffix[] = ".tmp";

// The preset lines as they come, never sized to the count up front: a count
// of 2147483647 in a short file must not exhaust memory. Returns false when a
// read failed.
bool ReadPresetLines(TextLineReader& reader, std::int32_t count) {
    Presets.clear();
    Text line;
    bool readFailed = false;
    try {
        Presets.reserve(static_cast<std::size_t>(std::min(count, MaxPresetLines)));
        for (std::int32_t k = 0; k < count && !reader.AtEnd(); ++k) {
            if (!reader.ReadLine(line)) {
                readFailed = true;
                break;
            }
            Presets.push_back(line);
        }
        // A count the editor could have written gets empty lines for the
        // missing ones, as if read past the end; a larger one shrinks to the
        // lines that are there, so that PresetCount and Presets agree.
        if (Presets.size() < static_cast<std::size_t>(count)) {
            if (count <= MaxPresetLines)
                Presets.resize(static_cast<std::size_t>(count));
            else
                PresetCount = static_cast<std::int32_t>(Presets.size());
        }
    } catch (const std::bad_alloc&) {
        PresetCount = static_cast<std::int32_t>(Presets.size());
        readFailed = true;
    }
    return !readFailed;
}

}  // namespace

StoreContent ReadStoreFile(const platform::NativePath& path) {
    StoreContent content;
    if (platform::FileStamp(path) == -1) {
        const auto& defaults = DefaultPresets();
        Presets.assign(defaults.begin(), defaults.end());
        PresetCount = static_cast<std::int32_t>(Presets.size());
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
    PresetCount = StrToIntZero(line);
    // A negative count is kept as it is, and written back so.
    if (PresetCount >= 0 && !ReadPresetLines(reader, PresetCount)) return content;
    reader.Close();
    content.result = StoreReadResult::Read;
    return content;
}

bool WriteStoreFile(const platform::NativePath& path, const StoreWindowPositions& positions,
                    std::int32_t lastIndex) {
    // The old store is replaced only by a complete new one.
    const platform::NativePath temporary = platform::WithSuffix(path, TemporarySuffix);
    TextLineWriter writer(temporary);
    if (!writer.IsOpen()) return false;
    for (const std::int32_t value :
         {positions.PaletteLeft, positions.PaletteTop, positions.EditorLeft, positions.EditorTop, lastIndex}) {
        writer.WriteLine(value);
    }
    writer.WriteLine(PresetCount);
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(PresetCount, 0)), Presets.size());
    for (std::size_t k = 0; k < count; ++k) writer.WriteLine(Presets[k]);
    if (!writer.Finish() || !platform::ReplaceWith(temporary, path)) {
        platform::DeleteFileAt(temporary);
        return false;
    }
    return true;
}
