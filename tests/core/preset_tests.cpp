/*
 * Checks how a preset's text becomes codes, how codes become the values of the input fields, and
 * how a stored line is split. PresetToCodes is tried one field at a time with the other two held
 * at "0", so a wrong code points to one field. The last test sends the default presets through
 * SplitPreset and PresetToCodes in turn, the path a stored line takes.
 */
#include "core/preset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One field's text and the number expected for it; the width test uses code for the width.
struct PositionCase {
    std::string text;
    std::int32_t code;
};

TEST(PresetToCodes, ColorFromPosition) {
    // A negative position gives code 2, but text that is no number reads as 0 and gives code 1.
    // Past the list the sum simply goes on, 265 + 92 = 357, up to 2147483555 + 92, which is
    // exactly the 32-bit limit.
    const std::vector<PositionCase> cases = {
        {"-1", 2},
        {"-2147483648", 2},
        {"", 1},
        {"abc", 1},
        {"0", 1},
        {"8", 9},
        {"9", 101},
        {"24", 116},
        {"25", 117},
        {"264", 356},
        {"265", 357},
        // Far past the list the code stops at the 32-bit limit instead of overflowing.
        {"2147483555", 2147483647},
        {"2147483556", 2147483647},
        {"2147483647", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::PresetToCodes(c.text, "0", "0").Color, c.code) << "'" << c.text << "'";
}

TEST(PresetToCodes, LineTypeFromPosition) {
    // Here a negative position gives code 1, not 2 as for colours. 2147483633 + 14 is exactly the
    // 32-bit limit, and higher positions stay there.
    const std::vector<PositionCase> cases = {
        {"-1", 1},
        {"0", 1},
        {"8", 9},
        {"9", 11},
        {"17", 19},
        {"18", 31},
        {"32", 45},
        {"33", 47},
        {"48", 62},
        {"49", 63},
        {"2147483633", 2147483647},
        {"2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::PresetToCodes("0", c.text, "0").LineType, c.code) << "'" << c.text << "'";
    }
}

TEST(PresetToCodes, WidthClampedToItsRange) {
    // "2147483648" does not fit 32 bits, so it reads as 0 and not as the upper limit, whereas
    // 2147483647 is read and then cut to 30000. "$64" is hexadecimal for 100.
    const std::vector<PositionCase> cases = {
        {"-5", 0},
        {"", 0},
        {"0", 0},
        {"25", 25},
        {"30000", 30000},
        {"30001", 30000},
        {"1e3", 0},
        {"2147483648", 0},
        {"$64", 100},
        {"-2147483648", 0},
        {"2147483647", 30000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::PresetToCodes("0", "0", c.text).Width, c.code) << "'" << c.text << "'";
}

TEST(CodesToFieldValues, PositionsOnlyForCodesInTheListsAndTheWidthUnclamped) {
    struct Case {
        std::int32_t color, lineType, width;
        int colorPosition, lineTypePosition;
        std::string widthText;
    };
    // A code in a gap gives position -1 without affecting the other field: in {9, 63, 0} the
    // colour is found at 8 though the line type has no place. Widths such as 50000 and -3 come
    // back as they are, unlike in PresetToCodes.
    const std::vector<Case> cases = {
        {0, 0, 0, -1, -1, "0"},
        {10, 10, 50000, -1, -1, "50000"},
        {100, 20, -3, -1, -1, "-3"},
        {357, 30, 0, -1, -1, "0"},
        {-1, 46, 0, -1, -1, "0"},
        {9, 63, 0, 8, -1, "0"},
        {101, 19, 0, 9, 17, "0"},
        {116, 31, 0, 24, 18, "0"},
        {117, 45, 0, 25, 32, "0"},
        {356, 47, 0, 264, 33, "0"},
        {1, 62, -2147483647 - 1, 0, 48, "-2147483648"},
    };
    for (const auto& c : cases) {
        const core::AttrFields fields = core::CodesToFieldValues(c.color, c.lineType, c.width);
        EXPECT_EQ(fields.ColorPosition, c.colorPosition) << "colour " << c.color;
        EXPECT_EQ(fields.LineTypePosition, c.lineTypePosition) << "line type " << c.lineType;
        EXPECT_EQ(fields.WidthText, c.widthText);
    }
}

TEST(SplitPreset, FillsTheFourFieldsAndKeepsWhatTheLineLacks) {
    core::Preset preset{"old", "7", "8", "9"};
    EXPECT_EQ(core::SplitPreset("name", preset), 1);
    EXPECT_EQ(preset.Name, "name");
    EXPECT_EQ(preset.ColorPos, "7");
    EXPECT_EQ(preset.LineTypePos, "8");
    EXPECT_EQ(preset.WidthText, "9");

    // The count covers each field in the line, the fifth included, though the preset has room for
    // four.
    EXPECT_EQ(core::SplitPreset("a,1,2,3,extra", preset), 5);
    EXPECT_EQ(preset.Name, "a");
    EXPECT_EQ(preset.ColorPos, "1");
    EXPECT_EQ(preset.LineTypePos, "2");
    EXPECT_EQ(preset.WidthText, "3");
}

TEST(DefaultPresets, GiveTheOutlineCentreAndReferenceLines) {
    const std::vector<core::AttrCodes> expected = {{2, 1, 0}, {1, 6, 0}, {1, 5, 0}};
    const auto& presets = core::DefaultPresets();
    // Ends the test on a mismatch, because the loop indexes expected by the size of presets.
    ASSERT_EQ(presets.size(), expected.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        core::Preset preset;
        // Four fields each, so no default preset leans on what the preset held before.
        EXPECT_EQ(core::SplitPreset(presets[i], preset), 4);
        EXPECT_EQ(core::PresetToCodes(preset.ColorPos, preset.LineTypePos, preset.WidthText), expected[i])
            << i;
    }
}

}  // namespace
