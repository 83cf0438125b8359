#include "platform/file_system.h"

#include <utility>

namespace platform {

namespace {

NativePath Widen(std::string_view ascii) {
    NativePath result;
    result.reserve(ascii.size());
    for (const char c : ascii)
        result.push_back(static_cast<NativePath::value_type>(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

bool IsSeparator(NativePath::value_type c) {
#ifdef _WIN32
    return c == L'\\' || c == L'/' || c == L':';
#else
    return c == '/';
#endif
}

NativePath JoinPath(const NativePath& folder, std::string_view name) {
    return folder + Widen(name);
}

NativePath WithSuffix(const NativePath& path, std::string_view suffix) {
    return path + Widen(suffix);
}

// UTF-16 (or a byte path) cannot split a separator the way a Shift-JIS trail
// byte could, so a plain search for the last one is safe here.
NativePath FolderOf(const NativePath& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) return path.substr(0, i);
    }
    return {};
}

File::File(File&& other) noexcept {
#ifdef _WIN32
    handle_ = std::move(other.handle_);
#else
    fd_ = std::exchange(other.fd_, -1);
#endif
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        // A caller that cares closes first and asks; here the file just goes.
        static_cast<void>(Close());
#ifdef _WIN32
        handle_ = std::move(other.handle_);
#else
        fd_ = std::exchange(other.fd_, -1);
#endif
    }
    return *this;
}

File::~File() {
    // Writers call Close() themselves to learn whether it worked.
    static_cast<void>(Close());
}

}  // namespace platform
