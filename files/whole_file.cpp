#include "files/whole_file.h"

#include <cstdint>

namespace files {

std::optional<std::string> ReadWholeFile(const platform::NativePath& path, ReadLimit limit) {
    if (!platform::IsFile(path)) return std::nullopt;
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) return std::nullopt;
    std::string bytes;
    char buffer[1 << 14];
    for (;;) {
        const std::int64_t got = file.Read(buffer, sizeof buffer);
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        if (static_cast<std::size_t>(got) > limit.bytes - bytes.size()) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace files
