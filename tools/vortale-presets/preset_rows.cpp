/*
 * Turns a UTF-8 name and three number texts into one stored preset line, or into the list of
 * reasons against it. CheckPresetFields tests the name and each number in turn and does not stop
 * at the first fault, so one pass shows what is wrong with a whole row. The line is put together
 * at the end, from the values parsed on the way, and only when there is neither a fault nor an
 * earlier preset of the same name. The two position checks are also used by the listing and export
 * code, to decide whether a position has a caption.
 */
#include "tools/vortale-presets/preset_rows.h"

#include <charconv>
#include <cstdio>

#include "core/attribute_lists.h"
#include "core/preset_name.h"
#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

// Stricter than the store's own reading: a cell that is not a plain
// decimal number is a mistake to be shown, not a 0 to be written.
std::optional<std::int32_t> DecimalNumber(std::string_view text) {
    // from_chars skips no blanks and takes no plus sign, and a value that does not fit 32 bits
    // comes back as an error. Comparing `end` with `last` refuses leftovers: "3.5" stops at the
    // point and "12x" at the x. A minus sign is accepted, so "-1" passes here and is left to the
    // range checks.
    std::int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Quotes inside the text are not doubled; the result goes into messages, not into CSV.
std::string Quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 warns of an overlap in "\"" + text.
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string CodePointName(char32_t point) {
    // The longest result, "U+" with eight hex digits and the ending zero, takes 11 of the 16
    // bytes. Short values are padded to four digits: 9 becomes U+0009.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
    return text;
}

}  // namespace

bool ColorPositionInList(std::int32_t position) {
    return position >= 0 && position < core::ColorListSize;
}

bool LineTypePositionInList(std::int32_t position) {
    return position >= 0 && position < core::LineTypeListSize;
}

CheckedLine CheckPresetFields(std::string_view name, std::string_view colorPosition,
                              std::string_view lineTypePosition, std::string_view width,
                              const PresentNames& present, const core::PresetList& before) {
    CheckedLine checked;
    auto& faults = checked.faults;
    std::optional<core::Text> bytes;
    if (const auto known = present.find(std::string(name)); known != present.end()) {
        // Code page 932 gives some characters two forms; a name that comes
        // back as the text it left keeps the form the store had.
        bytes = known->second;
    } else {
        bytes = Utf8ToShiftJis(name);
    }
    // When the name could not be converted, `named` is only a placeholder. The first two branches
    // below test `bytes` before anything else, so the switch and `*bytes` are reached with a
    // converted name only.
    const core::NameCheck named = bytes ? core::CheckPresetName(*bytes, before) : core::NameCheck{};
    // Named by its code point: U+0080 to U+009F reach no byte of their own.
    const auto control = FirstControlCharacter(name);
    if (control && (!bytes || named.fault == core::NameFault::ControlCharacter ||
                    named.fault == core::NameFault::LoneHighByte)) {
        faults.push_back("the name holds a control character (" + CodePointName(*control) + ")");
    } else if (!bytes || named.fault == core::NameFault::LoneHighByte) {
        faults.push_back("the name holds a character that Shift-JIS cannot hold: " + Quoted(name));
    } else {
        switch (named.fault) {
            case core::NameFault::Empty:
                faults.push_back("the name is empty once blanks are removed");
                break;
            case core::NameFault::Comma:
                faults.push_back("the name holds a comma");
                break;
            case core::NameFault::LeadingQuote:
                faults.push_back("the name begins with a double quote");
                break;
            case core::NameFault::Taken:
                // Kept out of `faults` because the caller knows how to name the other entry, as a
                // CSV line or as a stored preset. It still keeps the line from being built below.
                checked.sameNameAs = named.takenBy;
                break;
            default:
                break;
        }
        // The palette ends a name at a blank; the editor would drop them.
        if (named.fault != core::NameFault::Empty && named.stored != *bytes) {
            faults.push_back(
                "the name holds a blank, which the palette would not read as written "
                "(without blanks: " +
                Quoted(ShiftJisToUtf8(named.stored)) + ")");
        }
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
    // With no faults each optional holds a value, since a missing one has added its fault above.
    // The numbers are printed anew rather than copied: the name A with "007", "0" and "2" gives
    // "A,7,0,2".
    if (faults.empty() && !checked.sameNameAs) {
        checked.line = *bytes + "," + std::to_string(*color) + "," + std::to_string(*lineType) + "," +
                       std::to_string(*widthValue);
    }
    return checked;
}

}  // namespace presets_tool
