#include "tools/vortale-presets/preset_rows.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "core/attribute_lists.h"
#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

// Stricter than the store's own reading: a cell that is not a plain
// decimal number is a mistake to be shown, not a 0 to be written.
std::optional<std::int32_t> DecimalNumber(std::string_view text) {
    std::int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 warns of an overlap in "\"" + text.
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string CodePointName(char32_t point) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
    return text;
}

}  // namespace

std::vector<PresetRow> ResolvePresets(const std::vector<core::Text>& lines) {
    std::vector<PresetRow> rows;
    rows.reserve(lines.size());
    core::Preset buffer;
    std::map<core::Text, std::size_t> firstWithName;
    for (const core::Text& line : lines) {
        PresetRow row;
        row.suppliedFields = core::SplitPreset(line, buffer);
        row.fields = buffer;
        row.colorPosition = core::StrToIntZero(buffer.ColorPos);
        row.lineTypePosition = core::StrToIntZero(buffer.LineTypePos);
        row.width = core::StrToIntZero(buffer.WidthText);
        row.codes = core::PresetToCodes(buffer.ColorPos, buffer.LineTypePos, buffer.WidthText);
        const auto [first, isFirst] = firstWithName.emplace(buffer.Name, rows.size() + 1);
        if (!isFirst) row.sameNameAs = first->second;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool ColorPositionInList(std::int32_t position) {
    return position >= 0 && position < core::ColorListSize;
}

bool LineTypePositionInList(std::int32_t position) {
    return position >= 0 && position < core::LineTypeListSize;
}

CheckedLine CheckPresetFields(std::string_view name, std::string_view colorPosition,
                              std::string_view lineTypePosition, std::string_view width,
                              const PresentNames& present) {
    CheckedLine checked;
    auto& faults = checked.faults;
    core::Text storedName;
    std::optional<core::Text> bytes;
    if (const auto known = present.find(std::string(name)); known != present.end()) {
        // Code page 932 gives some characters two forms; a name that comes
        // back as the text it left keeps the form the store had.
        bytes = known->second;
    } else {
        bytes = Utf8ToShiftJis(name);
    }
    if (const auto control = FirstControlCharacter(name)) {
        // A line end or a byte the palette pairs with the next one would
        // break the store's lines.
        faults.push_back("the name holds a control character (" + CodePointName(*control) + ")");
    } else if (bytes) {
        storedName = *bytes;
        const core::Text withoutBlanks = core::RemoveBlanks(storedName);
        if (withoutBlanks.empty()) {
            faults.push_back("the name is empty once blanks are removed");
        } else if (withoutBlanks != storedName) {
            // The palette ends a name at a blank; the editor would drop them.
            faults.push_back(
                "the name holds a blank, which the palette would not read as written "
                "(without blanks: " +
                Quoted(ShiftJisToUtf8(withoutBlanks)) + ")");
        }
        if (storedName.find(',') != core::Text::npos) faults.push_back("the name holds a comma");
        // A leading quote would make the whole line one quoted name.
        if (!storedName.empty() && storedName.front() == '"')
            faults.push_back("the name begins with a double quote");
    } else {
        faults.push_back("the name holds a character that Shift-JIS cannot hold: " + Quoted(name));
    }
    const auto color = DecimalNumber(colorPosition);
    if (!color) {
        faults.push_back("the colour position is not an integer: " + Quoted(colorPosition));
    } else if (!ColorPositionInList(*color)) {
        faults.push_back("the colour position " + std::to_string(*color) + " is outside the list (0 to " +
                         std::to_string(core::ColorListSize - 1) + ")");
    }
    const auto lineType = DecimalNumber(lineTypePosition);
    if (!lineType) {
        faults.push_back("the line-type position is not an integer: " + Quoted(lineTypePosition));
    } else if (!LineTypePositionInList(*lineType)) {
        faults.push_back("the line-type position " + std::to_string(*lineType) +
                         " is outside the list (0 to " + std::to_string(core::LineTypeListSize - 1) + ")");
    }
    const auto widthValue = DecimalNumber(width);
    if (!widthValue) {
        faults.push_back("the width is not an integer: " + Quoted(width));
    } else if (*widthValue < core::MinWidth || *widthValue > core::MaxWidth) {
        faults.push_back("the width " + std::to_string(*widthValue) + " is outside " +
                         std::to_string(core::MinWidth) + " to " + std::to_string(core::MaxWidth));
    }
    if (faults.empty()) {
        checked.line = storedName + "," + std::to_string(*color) + "," + std::to_string(*lineType) + "," +
                       std::to_string(*widthValue);
    }
    return checked;
}

}  // namespace presets_tool
