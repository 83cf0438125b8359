/*
 * Writes text to the process's standard handles, with each "\n" widened to "\r\n": "a\nb" goes out
 * as "a", "\r\n" and "b".
 */
#include <windows.h>

#include "platform/text_output.h"

namespace platform {
namespace {

void WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile counts in 32 bits, so longer text goes out in pieces of at most 65536 bytes.
        const auto size = static_cast<DWORD>(bytes.size() < 0x10000 ? bytes.size() : 0x10000);
        if (!WriteFile(handle, bytes.data(), size, &written, nullptr) || written == 0) return;
        bytes.remove_prefix(written);
    }
}

}  // namespace

void StandardStream::Write(std::string_view bytes) {
    const HANDLE handle = GetStdHandle(which_ == Which::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
        WriteAll(handle, bytes.substr(0, end));
        WriteAll(handle, "\r\n");
    }
    // The text after the last line break, or all of it if there is none.
    WriteAll(handle, bytes);
}

}  // namespace platform
