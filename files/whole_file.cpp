/*
 * Reads a file in pieces of 64 KiB through one reused buffer. The whole-file read is the same loop
 * with a callback that gathers the pieces and stops it at the limit.
 */
#include "files/whole_file.h"

#include <cstdint>
#include <vector>

namespace files {

bool ReadInChunks(const platform::NativePath& path, const std::function<bool(std::string_view chunk)>& take) {
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return false;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const std::int64_t got = file.Read(buffer.data(), buffer.size());
        if (got < 0) return false;
        if (got == 0) return true;
        if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return false;
    }
}

std::optional<std::string> ReadWholeFile(const platform::NativePath& path, ReadLimit limit) {
    if (!platform::IsFile(path)) return std::nullopt;
    std::string bytes;
    const bool read = ReadInChunks(path, [&](std::string_view chunk) {
        // Subtracting cannot wrap, since bytes stays within the limit. With 10 allowed and 8 held,
        // a chunk of 2 fits and one of 3 ends the read.
        if (chunk.size() > limit.bytes - bytes.size()) return false;
        bytes.append(chunk);
        return true;
    });
    if (!read) return std::nullopt;
    return bytes;
}

}  // namespace files
