/*
 * Writes single CSV records and parses whole CSV texts, quoting fields so that commas, quotes and
 * line ends inside them survive the way out and back. ParseCsv moves one index through the text
 * beside a line counter, filling a field, then a record, then the list of rows. An unclosed quote
 * ends the parse early and is reported by its line.
 */
#include "tools/vortale-presets/presets_csv.h"

namespace presets_tool {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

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
            // A quote inside a quoted field is doubled: a"b becomes "a""b".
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
            if (i < text.size() && text[i] == '"') {
                const std::size_t openedOn = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        // The record in progress is dropped; rows finished before it stay in the
                        // result.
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
                    // Counted inside quotes too, so that later rows still report their true line.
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
            field.clear();
            if (i < text.size() && text[i] == ',') {
                // Another field follows even at the end of the text: "a," gives two fields, the
                // second empty.
                ++i;
                continue;
            }
            if (i < text.size()) {
                ++i;  // the line feed
                ++line;
            }
            recordEnded = true;
        }
        // A line holding just a pair of quotes counts as blank too; a lone comma makes two empty
        // fields and is kept.
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) content.rows.push_back(std::move(row));
    }
    return content;
}

}  // namespace presets_tool
