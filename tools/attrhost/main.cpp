#include <chrono>
#include <thread>
#include <vector>

#include "tools/attrhost/attrhost.h"

namespace {

void Sleep200() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace

// Wide arguments on Windows, so that a folder name outside the ANSI code page
// arrives intact.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    std::vector<platform::NativePath> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    platform::StandardStream out(platform::StandardStream::Which::Output);
    platform::StandardStream err(platform::StandardStream::Which::Error);
    return attrhost::Run(arguments, out, err, Sleep200);
}
