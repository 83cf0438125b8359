#include "core/my_func.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct IntCase {
    std::string text;
    std::int32_t expected;
};

TEST(StrToIntZero, ReadsOnlyWholeIntegersAndGivesZeroForAnythingElse) {
    const std::vector<IntCase> cases = {
        {"", 0},
        {"   ", 0},
        {"  7", 7},
        {"7 ", 0},
        {"+5", 5},
        {"-", 0},
        {"+", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"--5", 0},
        {"0012", 12},
        {"0", 0},
        {"-0", 0},
        {"-17", -17},
        {"x1F", 31},
        {"0X1f", 31},
        {"$1f", 31},
        {"X10", 16},
        // As the README gives them.
        {"$10", 16},
        {"0x10", 16},
        {"x10", 16},
        {"3 ", 0},
        {"$", 0},
        {"0x", 0},
        {"$g", 0},
        {"$1g", 0},
        {"1e3", 0},
        {"12a", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", 0},
        {"99999999999", 0},
        {"000000000000002147483647", 2147483647},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$100000000", 0},
        {"$0000000001", 1},
        {"-$10", -16},
        {"-$FFFFFFFF", 1},
        {"-$80000000", -2147483647 - 1},
        {"+$10", 16},
        {"\t5", 0},
        {"5\t", 0},
        {"\xef\xbc\x95", 0},  // full-width 5 in UTF-8 bytes
        {"\x82\x54", 0},      // full-width 5 in Shift-JIS
        {"12\0"
         "34"s,
         12},  // NUL ends the text
        {"\0"
         "5"s,
         0},
        {" \0"s, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::StrToIntZero(c.text), c.expected) << "text '" << c.text << "'";
    }
}

struct BlankCase {
    std::string text;
    std::string expected;
};

TEST(RemoveBlanks, DropsSpacesControlBytesAndFullWidthSpacesOnly) {
    const std::vector<BlankCase> cases = {
        {" a b ", "ab"},
        {" \t\r\n\x81\x40 \x81\x40\x1f", ""},
        // 外　形: the full-width space goes, both characters stay.
        {"\x8a\x4f\x81\x40\x8c\x60", "\x8a\x4f\x8c\x60"},
        // Trail byte 0x40 after another lead byte is a character, not a space.
        {"\x82\x40\x83\x40", "\x82\x40\x83\x40"},
        // Trail bytes 0x20 or below belong to their lead byte and stay.
        {"\x81\x20x", "\x81\x20x"},
        // 0x80 and 0xFD take the next byte with them.
        {"\x80 \xfd\x40", "\x80 \xfd\x40"},
        // Half-width katakana, 0x7F, 0xA0, 0xFE, 0xFF, commas and quotes stay.
        {"\xb1 \x7f\xa0\xfe\xff,\"", "\xb1\x7f\xa0\xfe\xff,\""},
        // A lone start byte at the end is kept, never padded.
        {"a \x81", "a\x81"},
        {"\0x y"s,
         "x"
         "y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::RemoveBlanks(c.text), c.expected) << "text '" << c.text << "'";
    }
}

struct SplitCase {
    std::string text;
    int count;
    std::vector<std::string> slots;  // the four slots afterwards; "#" is untouched
};

TEST(SplitFields, SplitsAtCommasAndBlanksAndFillsOnlyTheFieldsFound) {
    const std::vector<SplitCase> cases = {
        {"", 0, {"#", "#", "#", "#"}},
        {"   ", 0, {"#", "#", "#", "#"}},
        {"a,b,c,d", 4, {"a", "b", "c", "d"}},
        {"a,b,c,d,e", 5, {"a", "b", "c", "d"}},
        {",", 2, {"", "", "#", "#"}},
        {",,", 3, {"", "", "", "#"}},
        {"a,", 2, {"a", "", "#", "#"}},
        {"a, ", 1, {"a", "#", "#", "#"}},
        {",a", 2, {"", "a", "#", "#"}},
        {"a b,c", 3, {"a", "b", "c", "#"}},
        {" a , b ", 2, {"a", "b", "#", "#"}},
        {"a\tb", 2, {"a", "b", "#", "#"}},
        {"a,,b", 3, {"a", "", "b", "#"}},
        {"name", 1, {"name", "#", "#", "#"}},
        // Shift-JIS bytes pass through unchanged: 外形線,1,0,0
        {"\x8a\x4f\x8c\x60\x90\xfc,1,0,0", 4, {"\x8a\x4f\x8c\x60\x90\xfc", "1", "0", "0"}},
        // Quotes.
        {"\"a,b\",c", 2, {"a,b", "c", "#", "#"}},
        {"\"a\"\"b\"", 1, {"a\"b", "#", "#", "#"}},
        {"\"\"", 1, {"", "#", "#", "#"}},
        {"\"ab\"cd", 2, {"ab", "cd", "#", "#"}},
        {"x\"y", 1, {"x\"y", "#", "#", "#"}},
        {"\"a b,c\"", 1, {"a b,c", "#", "#", "#"}},
        {"\"a\" , b", 2, {"a", "b", "#", "#"}},
        {"\"a\",", 2, {"a", "", "#", "#"}},
        // Unclosed quote: the rest of the text, its last byte included.
        {"\"abc", 1, {"abc", "#", "#", "#"}},
        {"\"a\"\"", 1, {"a\"", "#", "#", "#"}},
        {"\"", 1, {"", "#", "#", "#"}},
        // NUL ends the text.
        {"a,b\0,c,d"s, 2, {"a", "b", "#", "#"}},
    };
    for (const auto& c : cases) {
        std::array<core::Text, 4> slots = {"#", "#", "#", "#"};
        EXPECT_EQ(core::SplitFields(c.text, slots.data(), 4), c.count) << "text '" << c.text << "'";
        EXPECT_EQ(std::vector<std::string>(slots.begin(), slots.end()), c.slots) << "text '" << c.text << "'";
    }
}

TEST(SplitFields, WritesNoMoreSlotsThanGiven) {
    std::array<core::Text, 3> slots = {"#", "#", "guard"};
    EXPECT_EQ(core::SplitFields("a,b,c", slots.data(), 2), 3);
    EXPECT_EQ(slots[0], "a");
    EXPECT_EQ(slots[1], "b");
    EXPECT_EQ(slots[2], "guard");
    EXPECT_EQ(core::SplitFields("a,b", nullptr, 0), 2);
}

// Pairs are walked as code page 932 forms them, so a high byte that is the
// second of a pair is no lone byte.
TEST(HoldsLoneHighByte, FindsOnlyHighBytesThatStandAlone) {
    const struct {
        const char* bytes;
        bool lone;
    } cases[] = {
        {"plain", false},    {"\x8a\x4f\x8c\x60", false},
        {"\x81\x80", false}, {"\xfc\xfd", false},
        {"\x81\xa0", false}, {"A\x80", true},
        {"\x80 B", true},    {"\xa0", true},
        {"x\xfd", true},     {"\xfe", true},
        {"\xff", true},      {"\x8a\x4f\x80", true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(entry.bytes)));
        EXPECT_EQ(core::HoldsLoneHighByte(entry.bytes), entry.lone);
    }
}

}  // namespace
