/*
 * Converts between CSV text and rows of fields. For reading, DecodeCsv first settles the encoding
 * and gives UTF-8 or a refusal, then ParseCsv splits that text into rows; CsvRecord goes the other
 * way, one record at a time and without a line end. Both reading steps count lines by line feeds,
 * so the numbers in their messages refer to the same lines of the file.
 */
#include "tools/vortale-presets/presets_csv.h"

#include <algorithm>

#include "platform/code_page.h"
#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A lone carriage return also asks for quotes, because ParseCsv drops that character outside them.
bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

// 1-based number of the first line that `valid` rejects, 0 when none does.
template <typename Valid>
std::size_t FirstFailingLine(std::string_view text, Valid valid) {
    std::size_t line = 1;
    // The `<=` lets the last line be tested when no line feed ends it, and an empty text once as
    // an empty line. For "ab\nc" the starts are 0 and 3; the next, 5, is past the size of 4 and
    // ends the loop.
    for (std::size_t start = 0; start <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (!valid(text.substr(start, end - start))) return line;
        start = end + 1;
    }
    return 0;
}

bool IsShiftJis(std::string_view text) {
    return platform::ShiftJisToUtf8(text).has_value();
}

}  // namespace

DecodedCsv DecodeCsv(std::string_view bytes) {
    // The mark settles the encoding, so Shift-JIS is not tried after it. It stays in the returned
    // text, and ParseCsv removes it.
    if (bytes.starts_with(ByteOrderMark)) {
        if (IsUtf8(bytes)) return {std::string(bytes), {}};
        return {{},
                "it begins with the UTF-8 byte-order mark, but line " +
                    std::to_string(FirstFailingLine(bytes, IsUtf8)) + " is not UTF-8"};
    }
    // UTF-8 comes first, so bytes that are valid in both encodings are taken as UTF-8.
    if (IsUtf8(bytes)) return {std::string(bytes), {}};
    if (auto converted = platform::ShiftJisToUtf8(bytes)) return {std::move(*converted), {}};
    const std::size_t notUtf8 = FirstFailingLine(bytes, IsUtf8);
    const std::size_t notShiftJis = FirstFailingLine(bytes, IsShiftJis);
    const std::size_t neither =
        FirstFailingLine(bytes, [](std::string_view line) { return IsUtf8(line) || IsShiftJis(line); });
    if (neither != 0) {
        return {{},
                "it is neither UTF-8 nor Shift-JIS text: line " + std::to_string(neither) + " is neither"};
    }
    return {{},
            "it is neither UTF-8 nor Shift-JIS text: line " + std::to_string(notUtf8) +
                " is not UTF-8 and line " + std::to_string(notShiftJis) + " is not Shift-JIS"};
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        if (!NeedsQuotes(fields[i])) {
            record += fields[i];
            continue;
        }
        record += '"';
        for (const char c : fields[i]) {
            // A quote inside a quoted field is doubled: a"b is written as "a""b".
            if (c == '"') record += '"';
            record += c;
        }
        record += '"';
    }
    return record;
}

CsvContent ParseCsv(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    CsvContent content;
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRow row;
        row.line = line;
        std::string field;
        bool recordEnded = false;
        while (!recordEnded) {
            // A quote opens a quoted field only as the field's first character; in ab"c it is
            // ordinary text.
            if (i < text.size() && text[i] == '"') {
                const std::size_t openedOn = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        // The rows finished so far are returned with the line number; the record
                        // left open is dropped.
                        content.unclosedQuoteLine = openedOn;
                        return content;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Line feeds inside quotes are counted too, or the line numbers of all later
                    // records would be too low.
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
            }
            // Unquoted text, or what follows a closing quote, up to the next
            // separator.
            while (i < text.size() && text[i] != ',' && text[i] != '\n') {
                if (text[i] != '\r') field += text[i];
                ++i;
            }
            row.fields.push_back(std::move(field));
            // A moved-from string has no specified content, so it is cleared before the next field
            // is gathered.
            field.clear();
            if (i < text.size() && text[i] == ',') {
                // The record goes on after a comma even at the end of the text, so "a," gives two
                // fields, the second empty.
                ++i;
                continue;
            }
            if (i < text.size()) {
                ++i;  // the line feed
                ++line;
            }
            recordEnded = true;
        }
        // A line holding nothing but "" counts as blank as well; one of bare commas does not,
        // having several fields.
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) content.rows.push_back(std::move(row));
    }
    return content;
}

}  // namespace presets_tool
