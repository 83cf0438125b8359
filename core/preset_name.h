#pragma once
// The one rule for a preset's name, for every way a name reaches the store:
// the name must come back from the store as the palette reads it, and must
// be one a pick can reach.
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/preset_list.h"
#include "core/shift_jis_text.h"

namespace core {

enum class NameFault {
    None,
    Empty,             // nothing once blanks are removed
    Comma,             // would split the line
    ControlCharacter,  // a line end would split the store's lines
    LoneHighByte,      // see HoldsLoneHighByte
    LeadingQuote,      // would make the whole line one quoted name
    Taken,             // another preset has the name: only the first is ever picked
};

struct NameCheck {
    NameFault fault = NameFault::None;
    // The name as it is stored: the typed one without blanks.
    Text stored;
    // With Taken: the entry that has the name.
    std::size_t takenBy = 0;
};

// `typed` (Shift-JIS) as the name of a preset added after the entries of
// `list`, or, with `replacing`, put in the place of that entry.
NameCheck CheckPresetName(std::string_view typed, const PresetList& list,
                          std::optional<std::size_t> replacing = std::nullopt);

}  // namespace core
