#include "files/settings_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "files/replace_file.h"
#include "files/whole_file.h"

namespace files {

namespace {

// Far beyond a settings file: anything larger is not ours to rewrite.
constexpr std::size_t MaxSettingsBytes = 1 << 20;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One line of the file: where its text starts and ends, and where the next
// line starts (after its CR LF or LF).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// The forms of two-byte units Notepad saves: little-endian with its mark or
// without one (then its first character, an ASCII one, has a NUL as its high
// byte, which no text of bytes holds), and big-endian with its mark. Where
// each unit's low byte is: 0 or 1; nullopt for a file of bytes.
std::optional<std::size_t> Utf16LowByteOf(std::string_view bytes) {
    if (StartsWith(bytes, Utf16LeMark)) return 0;
    if (StartsWith(bytes, Utf16BeMark)) return 1;
    if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') return 0;
    return std::nullopt;
}

// The ASCII of each unit, and a byte no name or value of ours holds for the
// rest, so that the switches read as the system reads them.
std::string NarrowedUtf16(std::string_view bytes, std::size_t low) {
    std::string narrow;
    const std::size_t start = StartsWith(bytes, Utf16LeMark) || StartsWith(bytes, Utf16BeMark) ? 2 : 0;
    for (std::size_t at = start; at + 1 < bytes.size(); at += 2) {
        const auto lowByte = static_cast<unsigned char>(bytes[at + low]);
        narrow += bytes[at + 1 - low] == 0 && lowByte < 0x80 ? static_cast<char>(lowByte) : '\x80';
    }
    return narrow;
}

std::vector<Line> LinesOf(std::string_view bytes) {
    std::vector<Line> lines;
    // A byte-order mark that Notepad puts before the first line is not part of it.
    std::size_t begin = StartsWith(bytes, Utf8Mark) ? Utf8Mark.size() : 0;
    while (begin < bytes.size()) {
        const std::size_t feed = bytes.find('\n', begin);
        const std::size_t next = feed == std::string_view::npos ? bytes.size() : feed + 1;
        std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        if (end > begin && bytes[end - 1] == '\r') --end;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trimmed(line.substr(1, close - 1));
}

// The key's name and value on a "Key=Value" line.
std::optional<std::pair<std::string_view, std::string_view>> Entry(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return std::pair{Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))};
}

// Where the section's own lines are: from its header's next line up to the
// next header. Lines of a later header of the same name do not count.
struct SectionSpan {
    std::size_t first = 0;  // index of the first line after the header
    std::size_t last = 0;   // one past its last line
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view bytes,
                                       std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(bytes.substr(lines[i].begin, lines[i].end - lines[i].begin));
        if (!name || !SameName(*name, section)) continue;
        std::size_t last = i + 1;
        while (last < lines.size() &&
               !SectionName(bytes.substr(lines[last].begin, lines[last].end - lines[last].begin)))
            ++last;
        return SectionSpan{i + 1, last};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, std::string_view bytes, SectionSpan span,
                                   std::string_view key) {
    for (std::size_t i = span.first; i < span.last; ++i) {
        const auto entry = Entry(bytes.substr(lines[i].begin, lines[i].end - lines[i].begin));
        if (entry && SameName(entry->first, key)) return i;
    }
    return std::nullopt;
}

// The file's own line end, for the lines we add: LF where it uses only LF.
std::string_view LineEndOf(std::string_view bytes) {
    const std::size_t feed = bytes.find('\n');
    return feed != std::string_view::npos && (feed == 0 || bytes[feed - 1] != '\r') ? "\n" : "\r\n";
}

}  // namespace

bool SwitchIn(std::string_view bytes, std::string_view section, std::string_view key) {
    if (const auto low = Utf16LowByteOf(bytes)) return SwitchIn(NarrowedUtf16(bytes, *low), section, key);
    const std::vector<Line> lines = LinesOf(bytes);
    const auto span = FindSection(lines, bytes, section);
    if (!span) return false;
    const auto at = FindKey(lines, bytes, *span, key);
    if (!at) return false;
    const Line& line = lines[*at];
    return Entry(bytes.substr(line.begin, line.end - line.begin))->second == "1";
}

std::string WithSwitch(std::string_view bytes, std::string_view section, std::string_view key, bool on) {
    const std::vector<Line> lines = LinesOf(bytes);
    const std::string_view lineEnd = LineEndOf(bytes);
    std::string entry(key);
    entry += on ? "=1" : "=0";
    std::string result;
    const auto span = FindSection(lines, bytes, section);
    if (!span) {
        result = bytes;
        if (result != "" && result != Utf8Mark && result.back() != '\n') result += lineEnd;
        result += '[';
        result.append(section);
        result += ']';
        result.append(lineEnd);
        result += entry;
        result.append(lineEnd);
        return result;
    }
    if (const auto at = FindKey(lines, bytes, *span, key)) {
        const Line& line = lines[*at];
        result.append(bytes.substr(0, line.begin));
        result += entry;
        result.append(bytes.substr(line.end));
        return result;
    }
    // After the section's last line that is not blank, so that a blank line
    // before the next section stays where it is.
    std::size_t after = span->first;
    for (std::size_t i = span->first; i < span->last; ++i)
        if (!Trimmed(bytes.substr(lines[i].begin, lines[i].end - lines[i].begin)).empty()) after = i + 1;
    const std::size_t insertAt = lines[after - 1].next;
    result.append(bytes.substr(0, insertAt));
    if (insertAt == bytes.size() && !result.empty() && result.back() != '\n') result += lineEnd;
    result += entry;
    result.append(lineEnd);
    result.append(bytes.substr(insertAt));
    return result;
}

PaletteSettings ReadPaletteSettings(const platform::NativePath& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path, ReadLimit{MaxSettingsBytes});
    if (!bytes) return {};
    return {SwitchIn(*bytes, PaletteSection, TopMostKey), SwitchIn(*bytes, PaletteSection, KeysKey)};
}

bool WritePaletteSwitch(const platform::NativePath& path, std::string_view key, bool on) {
    if (!platform::CanReplace(path)) return false;
    std::string old;
    if (platform::IsFile(path)) {
        std::optional<std::string> read = ReadWholeFile(path, ReadLimit{MaxSettingsBytes});
        if (!read) return false;  // lines we could not read would be lost
        old = std::move(*read);
    }
    // Our lines would break a file of two-byte units (or of other bytes with
    // NULs in them); it stays as the user saved it.
    if (old.find('\0') != std::string::npos) return false;
    const std::string bytes = WithSwitch(old, PaletteSection, key, on);
    return ReplaceFileContent(path, [&bytes](platform::File file) {
        const bool written = file.Write(bytes.data(), bytes.size());
        return file.Close() && written;
    });
}

}  // namespace files
