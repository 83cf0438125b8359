#pragma once
// The exchange form of the presets: UTF-8 comma-separated values with a
// header, fields quoted where they hold a comma, a quote or a line end.
#include <string>
#include <string_view>
#include <vector>

namespace presets_tool {

inline constexpr char CsvHeader[] =
    "name,colour position,colour caption,line-type position,line-type caption,width";
inline constexpr std::size_t CsvColumns = 6;

std::string CsvRecord(const std::vector<std::string>& fields);

struct CsvRow {
    std::size_t line = 0;  // 1-based line of the file where the record starts
    std::vector<std::string> fields;
};

struct CsvContent {
    std::vector<CsvRow> rows;  // blank lines left out
    // Set when a quoted field is not closed: the line where it opens.
    std::size_t unclosedQuoteLine = 0;
};

// A file as spreadsheets save it, as UTF-8: UTF-8 with or without a
// byte-order mark, else Shift-JIS (code page 932), as a Japanese system's
// plain CSV is. `refusal` says why when it is neither.
struct DecodedCsv {
    std::string utf8;
    std::string refusal;
};
DecodedCsv DecodeCsv(std::string_view bytes);

// A UTF-8 byte-order mark at the start is skipped; CR LF and LF both end a
// record.
CsvContent ParseCsv(std::string_view text);

}  // namespace presets_tool
