#include "files/store_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "core/my_func.h"
#include "core/preset.h"
#include "files/replace_file.h"
#include "files/text_lines.h"
#include "files/whole_file.h"

namespace files {

namespace {

// A line break inside a preset would split it into two lines and shift every
// line after it; the reader drops CR anyway, so both go.
Text WithoutLineBreaks(const Text& line) {
    Text clean;
    clean.reserve(line.size());
    for (const char byte : line)
        if (byte != '\r' && byte != '\n') clean.push_back(byte);
    return clean;
}

// Whether the file is a store as the writer leaves it once done: the six
// head lines, at least as many preset lines as the count says, and a last
// line end. A writer killed part way leaves less.
bool IsWholeStore(const platform::NativePath& path) {
    std::int64_t lines = 0;
    std::int64_t expected = -1;
    Text countLine;
    char last = '\0';
    const bool read = ReadInChunks(path, [&](std::string_view chunk) {
        for (const char byte : chunk) {
            if (lines == 5 && byte != '\r' && byte != '\n') countLine.push_back(byte);
            if (byte == '\n' && ++lines == 6)
                expected = 6 + std::max(core::StrToIntChecked(countLine).value_or(0), 0);
        }
        last = chunk.back();
        return true;
    });
    return read && expected >= 0 && lines >= expected && last == '\n';
}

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

StoreContent ReadStoreFile(const platform::NativePath& path, ReadLimit limit) {
    StoreContent content;
    // Existence from the file system, whatever the file's date.
    if (!platform::IsFile(path)) {
        const auto& defaults = core::DefaultPresets();
        content.presets.assign(defaults.begin(), defaults.end());
        content.presetCount = static_cast<std::int32_t>(content.presets.size());
        content.result = StoreReadResult::Missing;
        return content;
    }
    TextLineReader reader(path, limit);
    if (!reader.IsOpen()) {
        content.result = StoreReadResult::OpenFailed;
        content.keeping = StoreKeeping::AcceptedOnly;
        return content;
    }
    content.result = StoreReadResult::ReadFailed;
    content.keeping = StoreKeeping::AcceptedOnly;
    Text line;
    std::array<std::int32_t*, 4> edges = {&content.positions.PaletteLeft, &content.positions.PaletteTop,
                                          &content.positions.EditorLeft, &content.positions.EditorTop};
    for (std::int32_t* edge : edges) {
        if (!reader.ReadLine(line)) return content;
        *edge = core::StrToIntZero(line);
        ++content.positionsRead;
    }
    if (!reader.ReadLine(line)) return content;
    content.lastIndex = core::StrToIntZero(line);
    if (!reader.ReadLine(line)) return content;
    // A count line that is no number counts every line there is.
    const std::int32_t count = core::StrToIntChecked(line).value_or(std::numeric_limits<std::int32_t>::max());
    content.presetCount = count;
    // A negative count is kept as it is, and written back so.
    if (count >= 0 && !ReadPresetLines(reader, count, content)) return content;
    // The lines past the count, kept as they are.
    if (reader.CopyLines(std::numeric_limits<std::int64_t>::max(), content.keptLines.pastCount) < 0) {
        content.keptLines.pastCount.clear();
        return content;
    }
    reader.Close();
    content.result = StoreReadResult::Read;
    // An empty store has nothing to keep.
    const bool foreign = reader.SawNul() || (reader.SawBytes() && !reader.SawCrLf());
    content.keeping = foreign ? StoreKeeping::CopyFirst : StoreKeeping::Replace;
    return content;
}

bool WriteStoreFile(const platform::NativePath& path, const StoreWindowPositions& positions,
                    std::int32_t lastIndex, std::int32_t presetCount, const std::vector<Text>& presets,
                    const KeptPresetLines& keptLines) {
    // The old store is replaced only by a complete new one.
    return ReplaceFileContent(path, [&](platform::File file) {
        TextLineWriter writer(std::move(file));
        for (const std::int32_t value : {positions.PaletteLeft, positions.PaletteTop, positions.EditorLeft,
                                         positions.EditorTop, lastIndex}) {
            writer.WriteLine(value);
        }
        const std::size_t count =
            std::min(static_cast<std::size_t>(std::max(presetCount, 0)), presets.size());
        if (keptLines.count > 0) {
            const std::int64_t total = static_cast<std::int64_t>(count) + keptLines.count;
            writer.WriteLine(static_cast<std::int32_t>(
                std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max())));
        } else {
            writer.WriteLine(presetCount);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const Text& line = presets[k];
            if (line.find_first_of("\r\n") == Text::npos)
                writer.WriteLine(line);
            else
                writer.WriteLine(WithoutLineBreaks(line));
        }
        writer.WriteLines(keptLines.bytes);
        writer.WriteLines(keptLines.pastCount);
        return writer.Finish();
    });
}

bool SaveStore(const platform::NativePath& path, StoreKeeping& keeping, bool listAccepted,
               const StoreWindowPositions& positions, std::int32_t lastIndex, std::int32_t presetCount,
               const std::vector<Text>& presets, const KeptPresetLines& keptLines) {
    // A store not read whole holds presets this run never saw.
    if (keeping == StoreKeeping::AcceptedOnly && !listAccepted) return false;
    if (keeping != StoreKeeping::Replace) {
        if (platform::IsFile(path) && !KeepStoreCopy(path)) return false;
        keeping = StoreKeeping::Replace;
    }
    return WriteStoreFile(path, positions, lastIndex, presetCount, presets, keptLines);
}

bool TakeOverLeftTemporaries(const platform::NativePath& path) {
    const platform::NativePath target = platform::LinkTargetOf(path);
    bool takenOver = false;
    for (const platform::NativePath& temporary : TemporaryNamesOf(target)) {
        if (!platform::IsFile(temporary)) continue;
        bool taken = false;
        if (!platform::IsFile(target) && IsWholeStore(temporary) &&
            platform::RenameToNewName(temporary, target, taken)) {
            static_cast<void>(platform::GiveUsualAttributes(target));
            takenOver = true;
            continue;
        }
        // Never written over, never lost: a copy that cannot be moved aside
        // (read-only where that forbids it) stays, and saves use other names.
        const platform::NativePath folder = platform::FolderOf(temporary);
        for (int number = 1; number <= MaxKeptCopies; ++number) {
            if (platform::RenameToNewName(temporary, platform::JoinPath(folder, KeptCopyName(number)),
                                          taken) ||
                !taken)
                break;
        }
    }
    return takenOver;
}

std::optional<platform::NativePath> KeepStoreCopy(const platform::NativePath& path) {
    if (!platform::IsFile(path)) return std::nullopt;
    const platform::NativePath folder = platform::FolderOf(path);
    for (int number = 1; number <= MaxKeptCopies; ++number) {
        const platform::NativePath name = platform::JoinPath(folder, KeptCopyName(number));
        bool taken = false;
        platform::File copy = platform::File::CreateNew(name, taken);
        if (taken) continue;
        if (!copy.IsOpen()) return std::nullopt;
        const bool copied = ReadInChunks(
            path, [&copy](std::string_view chunk) { return copy.Write(chunk.data(), chunk.size()); });
        if (!copy.Close() || !copied) {
            // A copy that cannot be removed is one more file, never a store.
            static_cast<void>(platform::DeleteFileAt(name));
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

std::string KeptCopyName(int number) {
    return "Orlo9-kept-" + std::to_string(number) + ".dat";
}

}  // namespace files
