#pragma once
// The store's preset lines, as stored, and as the palette reads them: each
// line resolved once, in order, through one buffer, so that a line that lacks
// a field takes the one the line before it left.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/preset.h"
#include "core/shift_jis_text.h"

namespace core {

struct PresetEntry {
    Preset fields;
    // How many fields the line itself supplies (more than four when a blank
    // or a comma splits its name).
    int suppliedFields = 0;
    std::int32_t colorPosition = 0;
    std::int32_t lineTypePosition = 0;
    std::int32_t width = 0;  // as written, not clamped
    AttrCodes codes{};
    // The first entry of this name: the one a pick of the name applies.
    std::size_t firstOfName = 0;
};

class PresetList {
public:
    PresetList() = default;
    explicit PresetList(std::vector<Text> lines);

    // Resolves one more line after the others.
    void Append(Text line);

    std::size_t Size() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    const std::vector<Text>& Lines() const { return lines_; }
    const Text& Line(std::size_t index) const { return lines_[index]; }
    const PresetEntry& Entry(std::size_t index) const { return entries_[index]; }
    const AttrCodes& Codes(std::size_t index) const { return entries_[index].codes; }

    // The entry that stands for the host's values: the last one whose codes
    // they are, or none.
    std::optional<std::size_t> MatchIndex(const AttrCodes& host) const;
    // The first entry of that name, or none.
    std::optional<std::size_t> FirstNamed(std::string_view name) const;
    // Another entry than `except` with that name (the first one), or none.
    std::optional<std::size_t> OtherNamed(std::string_view name, std::size_t except) const;

private:
    std::vector<Text> lines_;
    std::vector<PresetEntry> entries_;
    std::unordered_map<Text, std::size_t> firstOfName_;
    // What the next line finds in the fields it lacks.
    Preset buffer_;
};

// One line alone, as the editor loads it into its fields: a field the line
// lacks is "0", the name empty.
Preset LineFields(std::string_view line);

}  // namespace core
