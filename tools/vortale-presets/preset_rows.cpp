/*
 * Turns stored preset lines into rows that show what the palette makes of them, and turns text
 * from outside into a line fit for the store. Reading is lenient: ResolvePresets passes the lines
 * in order through one shared buffer and takes their numbers through StrToIntZero. Writing is
 * strict: CheckPresetFields gathers the faults of the four fields and builds a line only when
 * there are none. The two range tests serve that check and also callers that report on resolved
 * rows.
 */
#include "tools/vortale-presets/preset_rows.h"

#include <charconv>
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
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail. "5x" parses as 5
    // but stops before the end, and a value too large for 32 bits comes back as an error.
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

}  // namespace

std::vector<PresetRow> ResolvePresets(const std::vector<Text>& lines) {
    std::vector<PresetRow> rows;
    rows.reserve(lines.size());
    // Must outlive one pass of the loop: a line that supplies two fields leaves the other two as
    // its predecessor set them, so the order of the lines matters.
    Preset buffer;
    std::map<Text, std::size_t> firstWithName;
    for (const Text& line : lines) {
        PresetRow row;
        row.suppliedFields = SplitPreset(line, buffer);
        row.fields = buffer;
        row.colorPosition = StrToIntZero(buffer.ColorPos);
        row.lineTypePosition = StrToIntZero(buffer.LineTypePos);
        row.width = StrToIntZero(buffer.WidthText);
        row.codes = PresetToCodes(buffer.ColorPos, buffer.LineTypePos, buffer.WidthText);
        // The row is not stored yet, so size + 1 is its own 1-based number. For names A, B, A the
        // third emplace fails and finds 1, the number of the first A.
        const auto [first, isFirst] = firstWithName.emplace(buffer.Name, rows.size() + 1);
        if (!isFirst) row.sameNameAs = first->second;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool ColorPositionInList(std::int32_t position) {
    return position >= 0 && position < ColorListSize;
}

bool LineTypePositionInList(std::int32_t position) {
    return position >= 0 && position < LineTypeListSize;
}

CheckedLine CheckPresetFields(std::string_view name, std::string_view colorPosition,
                              std::string_view lineTypePosition, std::string_view width) {
    CheckedLine checked;
    auto& faults = checked.faults;
    Text storedName;
    if (const auto bytes = Utf8ToShiftJis(name)) {
        // As the editor stores a typed name.
        storedName = RemoveBlanks(*bytes);
        if (storedName.empty()) faults.push_back("the name is empty once blanks are removed");
        // Commas separate the fields of the stored line, so one in the name would shift the
        // numbers behind it.
        if (storedName.find(',') != Text::npos) faults.push_back("the name holds a comma");
        // A leading quote would make the whole line one quoted name.
        if (!storedName.empty() && storedName.front() == '"')
            faults.push_back("the name begins with a double quote");
    } else {
        faults.push_back("the name holds a character that Shift-JIS cannot hold: " + Quoted(name));
    }
    // The numbers are checked whatever the name gave, so that one call reports the faults of every
    // field.
    const auto color = DecimalNumber(colorPosition);
    if (!color) {
        faults.push_back("the colour position is not an integer: " + Quoted(colorPosition));
    } else if (!ColorPositionInList(*color)) {
        faults.push_back("the colour position " + std::to_string(*color) + " is outside the list (0 to " +
                         std::to_string(ColorListSize - 1) + ")");
    }
    const auto lineType = DecimalNumber(lineTypePosition);
    if (!lineType) {
        faults.push_back("the line-type position is not an integer: " + Quoted(lineTypePosition));
    } else if (!LineTypePositionInList(*lineType)) {
        faults.push_back("the line-type position " + std::to_string(*lineType) +
                         " is outside the list (0 to " + std::to_string(LineTypeListSize - 1) + ")");
    }
    const auto widthValue = DecimalNumber(width);
    if (!widthValue) {
        faults.push_back("the width is not an integer: " + Quoted(width));
    } else if (*widthValue < MinWidth || *widthValue > MaxWidth) {
        faults.push_back("the width " + std::to_string(*widthValue) + " is outside " +
                         std::to_string(MinWidth) + " to " + std::to_string(MaxWidth));
    }
    // Without faults the three optionals surely hold values. The numbers are written from the
    // parsed values, so "007" is stored as 7.
    if (faults.empty()) {
        checked.line = storedName + "," + std::to_string(*color) + "," + std::to_string(*lineType) + "," +
                       std::to_string(*widthValue);
    }
    return checked;
}

}  // namespace presets_tool
