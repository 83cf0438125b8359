/*
 * Reads numbers, removes blanks, splits lines into fields and screens bytes, all byte by byte on
 * Shift-JIS text and with no state kept between calls. Number reading and field splitting end at
 * the first NUL, while blank removal and the byte screen go through the whole view. Blank removal
 * pairs bytes by a wider lead-byte range than the screen does; the two differ at 0x80 and 0xFD.
 */
#include "core/my_func.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace core {

namespace {

// A text ends at its first NUL byte, as it would in the host's C strings.
std::string_view UpToNul(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x01 && byte <= 0x20;
}

bool IsTwoByteStart(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFD);
}

// Two's-complement negation done in unsigned arithmetic, so that the pattern
// 80000000 negates to itself instead of overflowing.
std::int32_t ToSigned(std::uint32_t pattern, bool negative) {
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

}  // namespace

bool IsCodePage932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool HoldsLoneHighByte(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsCodePage932LeadByte(byte)) {
            // The second byte is skipped untested, since it may itself be 0x80 or 0xA0. A lead
            // byte at the very end just ends the loop.
            ++i;
        } else if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD) {
            return true;
        }
    }
    return false;
}

std::optional<std::int32_t> StrToIntChecked(std::string_view text) {
    text = UpToNul(text);
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    // One sign at most, directly before the number: "- 5" and "+-5" fail.
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= n) return std::nullopt;

    bool hex = false;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hex = true;
        i += 1;
    } else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n) return std::nullopt;

    std::uint32_t value = 0;
    if (hex) {
        // "-" negates a hexadecimal value too: "-$10" is -16, "-$FFFFFFFF" is 1.
        for (; i < n; ++i) {
            const int digit = HexDigit(text[i]);
            // Tested before the multiplication, so no bits are lost: leading zeros are free,
            // "$FFFFFFFF" gives -1 and a ninth significant digit fails.
            if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return ToSigned(value, negative);
    }
    for (; i < n; ++i) {
        // A value of 214748364 may take one more digit, giving at most 2147483649, which still
        // fits in 32 unsigned bits; the range test after the loop then sees the true number.
        if (text[i] < '0' || text[i] > '9' || value > 214748364u) return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
    if (value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
    return ToSigned(value, negative);
}

std::int32_t StrToIntZero(std::string_view text) {
    return StrToIntChecked(text).value_or(0);
}

Text RemoveBlanks(std::string_view text) {
    Text result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsTwoByteStart(byte)) {
            // A start byte at the very end stays, alone: it may be the
            // single-byte character 0x80 or 0xFD.
            if (i + 1 >= text.size()) {
                result.push_back(text[i]);
                break;
            }
            const bool fullWidthSpace = byte == 0x81 && text[i + 1] == '\x40';
            if (!fullWidthSpace) result.append(text.substr(i, 2));
            i += 2;
        } else {
            if (byte > 0x20) result.push_back(text[i]);
            i += 1;
        }
    }
    return result;
}

// Blanks and commas both separate: "a b,c" gives three fields, "a,,b" gives a, an empty one and b.
// Bytes can be tested singly because the second byte of a Shift-JIS pair is 0x40 or above, so it
// can't pass for a blank, comma or quote.
int SplitFields(std::string_view text, Text* slots, int slotCount) {
    text = UpToNul(text);
    const std::size_t n = text.size();
    std::vector<Text> fields;
    try {
        std::size_t i = 0;
        auto skipBlanks = [&] {
            while (i < n && IsBlank(text[i])) ++i;
        };
        skipBlanks();
        while (i < n) {
            Text field;
            if (text[i] == '"') {
                std::size_t j = i + 1;
                for (;;) {
                    if (j >= n) {
                        // Unclosed: the field runs to the end, last byte included.
                        i = n;
                        break;
                    }
                    if (text[j] == '"') {
                        // Two quotes in a row inside a quoted field stand for one, so "a""b" reads
                        // as a"b.
                        if (j + 1 < n && text[j + 1] == '"') {
                            field.push_back('"');
                            j += 2;
                            continue;
                        }
                        i = j + 1;
                        break;
                    }
                    field.push_back(text[j]);
                    ++j;
                }
            } else {
                std::size_t j = i;
                while (j < n && !IsBlank(text[j]) && text[j] != ',') ++j;
                field.assign(text.substr(i, j - i));
                i = j;
            }
            fields.push_back(std::move(field));
            skipBlanks();
            if (i < n && text[i] == ',') {
                // A comma as the last byte opens one more, empty field: "a," gives two.
                if (i == n - 1) fields.emplace_back();
                ++i;
                skipBlanks();
            }
        }
        // Slots past the fields found are left alone, which SplitPreset relies on. Nothing is
        // written before the whole line is split, so running out of memory leaves the slots as
        // they were.
        const std::size_t copied = std::min(fields.size(), static_cast<std::size_t>(std::max(slotCount, 0)));
        for (std::size_t k = 0; k < copied; ++k) slots[k] = std::move(fields[k]);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(std::min<std::size_t>(fields.size(), std::numeric_limits<int>::max()));
}

}  // namespace core
