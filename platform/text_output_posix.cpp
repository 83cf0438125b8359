/*
 * Hands bytes unchanged to the descriptor for standard output or standard error, going round until
 * none are left or a write fails.
 */
#include <unistd.h>

#include <cerrno>

#include "platform/text_output.h"

namespace platform {

void StandardStream::Write(std::string_view bytes) {
    const int descriptor = which_ == Which::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        // write may take only part of the bytes; the rest goes out next time round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace platform
