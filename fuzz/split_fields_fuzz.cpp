// SplitFields reads nothing past the text (the sanitizer sees to that, the
// text being a heap block of its exact size) and keeps the slot rules.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/my_func.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<char> bytes(data, data + size);
    const std::string_view text(bytes.data(), bytes.size());
    // No field can hold a NUL, since a text ends at its first one.
    const std::string untouched("\0untouched", 10);
    for (const int slotCount : {0, 1, 4}) {
        std::vector<core::Text> slots(static_cast<std::size_t>(slotCount), untouched);
        const int fields = core::SplitFields(text, slots.data(), slotCount);
        if (fields < 0) Broken("SplitFields failed without running out of memory");
        for (int k = 0; k < slotCount; ++k) {
            const core::Text& slot = slots[static_cast<std::size_t>(k)];
            if (k >= fields && slot != untouched) Broken("a slot past the last field changed");
            if (k < fields && slot.find('\0') != core::Text::npos) Broken("a field holds a NUL");
            if (k < fields && slot.size() > size) Broken("a field is longer than the text");
        }
        // More slots give the same leading fields.
        std::vector<core::Text> more(static_cast<std::size_t>(fields) + 2, untouched);
        if (core::SplitFields(text, more.data(), static_cast<int>(more.size())) != fields) {
            Broken("the field count depends on the slots");
        }
        for (int k = 0; k < std::min(fields, slotCount); ++k) {
            if (more[static_cast<std::size_t>(k)] != slots[static_cast<std::size_t>(k)]) {
                Broken("a field depends on the slots");
            }
        }
    }
    // Blanks alone make no field.
    const auto end = std::find(text.begin(), text.end(), '\0');
    const bool onlyBlanks = std::all_of(text.begin(), end, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x01 && byte <= 0x20;
    });
    core::Text slot = untouched;
    if (onlyBlanks && core::SplitFields(text, &slot, 1) != 0) Broken("blanks alone gave a field");
    return 0;
}
