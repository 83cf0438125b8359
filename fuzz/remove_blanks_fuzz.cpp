// RemoveBlanks never adds a byte, and its own output comes back unchanged.
#include <cstdint>
#include <vector>

#include "core/my_func.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<char> bytes(data, data + size);
    const std::string_view text(bytes.data(), bytes.size());
    const core::Text once = core::RemoveBlanks(text);
    // Never adds a byte: the result is the input with some bytes left out.
    std::size_t at = 0;
    for (const char c : once) {
        while (at < text.size() && text[at] != c) ++at;
        if (at == text.size()) Broken("RemoveBlanks added a byte");
        ++at;
    }
    if (core::RemoveBlanks(once) != once) Broken("RemoveBlanks changed its own output");
    return 0;
}
