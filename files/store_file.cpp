#include "files/store_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "core/my_func.h"
#include "core/preset.h"
#include "files/text_lines.h"

namespace files {

namespace {

constexpr char TemporarySuffix[] = ".tmp";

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
// head lines, as many preset lines as the count says, and a last line end.
// A writer killed part way leaves less.
bool IsWholeStore(const platform::NativePath& path) {
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return false;
    std::vector<char> buffer(1 << 16);
    std::int64_t lines = 0;
    std::int64_t expected = -1;
    Text countLine;
    char last = '\0';
    for (;;) {
        const std::int64_t read = file.Read(buffer.data(), buffer.size());
        if (read < 0) return false;
        if (read == 0) break;
        for (std::int64_t k = 0; k < read; ++k) {
            const char byte = buffer[static_cast<std::size_t>(k)];
            if (lines == 5 && byte != '\r' && byte != '\n') countLine.push_back(byte);
            if (byte == '\n' && ++lines == 6) expected = 6 + std::max(core::StrToIntZero(countLine), 0);
            last = byte;
        }
    }
    return expected >= 0 && lines == expected && last == '\n';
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
        return content;
    }
    content.result = StoreReadResult::ReadFailed;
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
    const std::int32_t count = core::StrToIntZero(line);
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
    for (std::size_t k = 0; k < count; ++k) {
        const Text& line = presets[k];
        if (line.find_first_of("\r\n") == Text::npos)
            writer.WriteLine(line);
        else
            writer.WriteLine(WithoutLineBreaks(line));
    }
    writer.WriteLines(keptLines.bytes);
    if (!writer.Finish() || !platform::ReplaceWith(temporary, path)) {
        // A temporary file left behind harms no store: the next close replaces it.
        static_cast<void>(platform::DeleteFileAt(temporary));
        return false;
    }
    return true;
}

bool TakeOverLeftTemporary(const platform::NativePath& path) {
    const platform::NativePath temporary = platform::WithSuffix(path, TemporarySuffix);
    if (platform::IsFile(path) || !platform::IsFile(temporary) || !IsWholeStore(temporary)) return false;
    return platform::ReplaceWith(temporary, path);
}

std::optional<platform::NativePath> KeepStoreCopy(const platform::NativePath& path) {
    platform::File source = platform::File::OpenForReading(path);
    if (!source.IsOpen()) return std::nullopt;
    const platform::NativePath folder = platform::FolderOf(path);
    for (int number = 1; number <= MaxKeptCopies; ++number) {
        const platform::NativePath name = platform::JoinPath(folder, KeptCopyName(number));
        bool taken = false;
        platform::File copy = platform::File::CreateNew(name, taken);
        if (taken) continue;
        if (!copy.IsOpen()) return std::nullopt;
        std::vector<char> buffer(1 << 16);
        bool copied = true;
        for (;;) {
            const std::int64_t read = source.Read(buffer.data(), buffer.size());
            if (read <= 0) {
                copied = read == 0;
                break;
            }
            if (!copy.Write(buffer.data(), static_cast<std::size_t>(read))) {
                copied = false;
                break;
            }
        }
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
