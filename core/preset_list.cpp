/*
 * Resolves preset lines in order into entries and answers lookups by codes or by name. Line, entry
 * and name index grow together in Append, so one index serves all three; buffer_ carries field
 * texts from each line to the next.
 */
#include "core/preset_list.h"

#include <utility>

#include "core/my_func.h"

namespace core {

PresetList::PresetList(std::vector<Text> lines) {
    entries_.reserve(lines.size());
    lines_.reserve(lines.size());
    for (Text& line : lines) Append(std::move(line));
}

void PresetList::Append(Text line) {
    PresetEntry entry;
    entry.suppliedFields = SplitPreset(line, buffer_);
    // Copied, not moved, as the next line may need these texts: after "A,3,4,5" the line "B,7"
    // gets 4 and 5.
    entry.fields = buffer_;
    entry.colorPosition = StrToIntZero(buffer_.ColorPos);
    entry.lineTypePosition = StrToIntZero(buffer_.LineTypePos);
    entry.width = StrToIntZero(buffer_.WidthText);
    entry.codes = PresetToCodes(buffer_.ColorPos, buffer_.LineTypePos, buffer_.WidthText);
    // A repeated name keeps the index already held; a new one gets the size before the push, which
    // is this entry's own index.
    entry.firstOfName = firstOfName_.try_emplace(buffer_.Name, entries_.size()).first->second;
    entries_.push_back(std::move(entry));
    lines_.push_back(std::move(line));
}

std::optional<std::size_t> PresetList::MatchIndex(const AttrCodes& host) const {
    for (std::size_t k = entries_.size(); k-- > 0;) {
        if (entries_[k].codes == host) return k;
    }
    return std::nullopt;
}

std::optional<std::size_t> PresetList::FirstNamed(std::string_view name) const {
    const auto found = firstOfName_.find(Text(name));
    if (found == firstOfName_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::size_t> PresetList::OtherNamed(std::string_view name, std::size_t except) const {
    const auto first = FirstNamed(name);
    if (!first || *first != except) return first;
    // Here `except` is the first of its name, so another holder can only come later.
    for (std::size_t k = except + 1; k < entries_.size(); ++k) {
        if (entries_[k].firstOfName == except) return k;
    }
    return std::nullopt;
}

Preset LineFields(std::string_view line) {
    Preset fields{Text{}, "0", "0", "0"};
    SplitPreset(line, fields);
    return fields;
}

}  // namespace core
