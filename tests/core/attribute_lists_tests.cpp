/*
 * Checks the mapping between positions in the colour and line-type lists and their codes, and the
 * captions shown at those positions. Positions go in as preset text through PresetToCodes, and the
 * codes it gives are turned back by ColorPosition and LineTypePosition. Tables pin the edges of
 * each run of codes and the gaps between them, then a sweep over both lists shows that the two
 * directions agree.
 */
#include "core/attribute_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/preset.h"

namespace {

struct CodeCase {
    int position;
    std::int32_t code;
};

TEST(AttributeLists, ColorCodesAtTheBoundsOfEachBlock) {
    // Up to position 8 the code is the position plus 1; from 9 on it is the position plus 92, so 9
    // gives 101 and 264 gives 356.
    const std::vector<CodeCase> cases = {{0, 1}, {7, 8}, {8, 9}, {9, 101}, {24, 116}, {25, 117}, {264, 356}};
    for (const auto& c : cases) {
        EXPECT_EQ(core::PresetToCodes(std::to_string(c.position), "0", "0").Color, c.code)
            << "position " << c.position;
        EXPECT_EQ(core::ColorPosition(c.code), c.position) << "code " << c.code;
    }
}

TEST(AttributeLists, LineTypeCodesAtTheBoundsOfEachBlock) {
    // The step grows at each block: plus 1 up to position 8, plus 2 from 9, plus 13 from 18 and
    // plus 14 from 33, so 33 gives 47 and 48 gives 62.
    const std::vector<CodeCase> cases = {{0, 1},   {8, 9},   {9, 11},  {17, 19},
                                         {18, 31}, {32, 45}, {33, 47}, {48, 62}};
    for (const auto& c : cases) {
        EXPECT_EQ(core::PresetToCodes("0", std::to_string(c.position), "0").LineType, c.code)
            << "position " << c.position;
        EXPECT_EQ(core::LineTypePosition(c.code), c.position) << "code " << c.code;
    }
}

TEST(AttributeLists, CodesOutsideTheListsHaveNoPosition) {
    // 10 and 100 are the ends of the gap between the two colour blocks, and 357 is one past the
    // last code. The lowest value is written as a subtraction because 2147483648 does not fit an
    // int.
    for (const std::int32_t code : {0, -1, 10, 50, 100, 357, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(core::ColorPosition(code), -1) << "colour code " << code;
    }
    for (const std::int32_t code : {0, -1, 10, 20, 25, 30, 46, 63, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(core::LineTypePosition(code), -1) << "line-type code " << code;
    }
    for (const int position : {-1, core::ColorListSize}) EXPECT_EQ(core::ColorCaption(position), "");
    for (const int position : {-1, core::LineTypeListSize}) EXPECT_EQ(core::LineTypeCaption(position), "");
}

// Every position survives the trip through the preset's text and back from
// the code, and each code belongs to exactly one position.
TEST(AttributeLists, PresetCodesAndPositionsAreInverseOverBothLists) {
    // Indexed by code: 400 counters reach past the highest colour code, 356. A code outside them
    // makes at() throw, which fails the test.
    std::vector<int> colorSeen(400, 0);
    for (int p = 0; p < core::ColorListSize; ++p) {
        const auto codes = core::PresetToCodes(std::to_string(p), "0", "0");
        EXPECT_EQ(core::ColorPosition(codes.Color), p) << "position " << p;
        // Only the colour is under test here, so the line type is held at the valid code 1.
        EXPECT_EQ(core::CodesToFieldValues(codes.Color, 1, 0).ColorPosition, p);
        ++colorSeen.at(static_cast<std::size_t>(codes.Color));
    }
    // At most one, not exactly one: codes in the gaps are never counted.
    for (const int seen : colorSeen) EXPECT_LE(seen, 1);
    std::vector<int> lineTypeSeen(100, 0);
    for (int q = 0; q < core::LineTypeListSize; ++q) {
        const auto codes = core::PresetToCodes("0", std::to_string(q), "0");
        EXPECT_EQ(core::LineTypePosition(codes.LineType), q) << "position " << q;
        EXPECT_EQ(core::CodesToFieldValues(1, codes.LineType, 0).LineTypePosition, q);
        ++lineTypeSeen.at(static_cast<std::size_t>(codes.LineType));
    }
    for (const int seen : lineTypeSeen) EXPECT_LE(seen, 1);
}

TEST(AttributeLists, UserEntriesAreNumberedFromSeventeen) {
    // The number in a colour caption is the position less 8, so 25 reads 17; for line types it is
    // the position less 16, so 33 reads 17.
    const std::vector<std::pair<int, std::string>> colors = {
        {25, "SXF USER-17"}, {26, "SXF USER-18"}, {264, "SXF USER-256"}};
    for (const auto& [position, caption] : colors) EXPECT_EQ(core::ColorCaption(position), caption);
    const std::vector<std::pair<int, std::string>> lineTypes = {{33, "SXF USER-17"}, {48, "SXF USER-32"}};
    for (const auto& [position, caption] : lineTypes) EXPECT_EQ(core::LineTypeCaption(position), caption);
    EXPECT_EQ(core::ColorCaption(9), "SXF 1:black");
    EXPECT_EQ(core::ColorCaption(18), "SXF10:brown");
    EXPECT_EQ(core::ColorCaption(24), "SXF16:darkgray");
}

}  // namespace
