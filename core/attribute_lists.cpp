#include "core/attribute_lists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace core {

namespace {

// Captions of the entries before the numbered "SXF USER-" ones.
const std::array<const char*, FixedColorCount> FixedColorCaptions = {
    "\x90\xfc\x90\x46\x82\x50",          // 線色１
    "\x90\xfc\x90\x46\x82\x51",          // 線色２
    "\x90\xfc\x90\x46\x82\x52",          // 線色３
    "\x90\xfc\x90\x46\x82\x53",          // 線色４
    "\x90\xfc\x90\x46\x82\x54",          // 線色５
    "\x90\xfc\x90\x46\x82\x55",          // 線色６
    "\x90\xfc\x90\x46\x82\x56",          // 線色７
    "\x90\xfc\x90\x46\x82\x57",          // 線色８
    "\x95\xe2\x8f\x95\x90\xfc\x90\x46",  // 補助線色
    "SXF 1:black",
    "SXF 2:red",
    "SXF 3:green",
    "SXF 4:blue",
    "SXF 5:yellow",
    "SXF 6:magenta",
    "SXF 7:cyan",
    "SXF 8:white",
    "SXF 9:deeppink",
    "SXF10:brown",
    "SXF11:orange",
    "SXF12:lightgreen",
    "SXF13:lightblue",
    "SXF14:lavender",
    "SXF15:lightgray",
    "SXF16:darkgray",
};

// The index is the list position: 0 to 8 belong to codes 1 to 9, 9 to 17 to codes 11 to 19, and 18
// to 32 to codes 31 to 45. A missing entry would still compile and leave a null pointer at the
// end, which must not be turned into a Text.
const std::array<const char*, FixedLineTypeCount> FixedLineTypeCaptions = {
    "\x8e\xc0\x81\x40\x90\xfc",                                // 実　線
    "\x93\x5f\x90\xfc\x82\x50",                                // 点線１
    "\x93\x5f\x90\xfc\x82\x51",                                // 点線２
    "\x93\x5f\x90\xfc\x82\x52",                                // 点線３
    "\x88\xea\x93\x5f\x8d\xbd\x90\xfc\x82\x50",                // 一点鎖線１
    "\x88\xea\x93\x5f\x8d\xbd\x90\xfc\x82\x51",                // 一点鎖線２
    "\x93\xf1\x93\x5f\x8d\xbd\x90\xfc\x82\x50",                // 二点鎖線１
    "\x93\xf1\x93\x5f\x8d\xbd\x90\xfc\x82\x51",                // 二点鎖線２
    "\x95\xe2\x8f\x95\x90\xfc\x8e\xed",                        // 補助線種
    "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc\x82\x50",        // ランダム線１
    "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc\x82\x51",        // ランダム線２
    "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc\x82\x52",        // ランダム線３
    "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc\x82\x53",        // ランダム線４
    "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc\x82\x54",        // ランダム線５
    "\x94\x7b\x92\xb7\x90\xfc\x8e\xed\x82\x50",                // 倍長線種１
    "\x94\x7b\x92\xb7\x90\xfc\x8e\xed\x82\x51",                // 倍長線種２
    "\x94\x7b\x92\xb7\x90\xfc\x8e\xed\x82\x52",                // 倍長線種３
    "\x94\x7b\x92\xb7\x90\xfc\x8e\xed\x82\x53",                // 倍長線種４
    "SXF 1:\x8e\xc0\x90\xfc",                                  // SXF 1:実線
    "SXF 2:\x94\x6a\x90\xfc",                                  // SXF 2:破線
    "SXF 3:\x92\xb5\x82\xd1\x94\x6a\x90\xfc",                  // SXF 3:跳び破線
    "SXF 4:\x88\xea\x93\x5f\x92\xb7\x8d\xbd\x90\xfc",          // SXF 4:一点長鎖線
    "SXF 5:\x93\xf1\x93\x5f\x92\xb7\x8d\xbd\x90\xfc",          // SXF 5:二点長鎖線
    "SXF 6:\x8e\x4f\x93\x5f\x92\xb7\x8d\xbd\x90\xfc",          // SXF 6:三点長鎖線
    "SXF 7:\x93\x5f\x90\xfc",                                  // SXF 7:点線
    "SXF 8:\x88\xea\x93\x5f\x8d\xbd\x90\xfc",                  // SXF 8:一点鎖線
    "SXF 9:\x93\xf1\x93\x5f\x8d\xbd\x90\xfc",                  // SXF 9:二点鎖線
    "SXF10:\x88\xea\x93\x5f\x92\x5a\x8d\xbd\x90\xfc",          // SXF10:一点短鎖線
    "SXF11:\x88\xea\x93\x5f\x93\xf1\x92\x5a\x8d\xbd\x90\xfc",  // SXF11:一点二短鎖線
    "SXF12:\x93\xf1\x93\x5f\x92\x5a\x8d\xbd\x90\xfc",          // SXF12:二点短鎖線
    "SXF13:\x93\xf1\x93\x5f\x93\xf1\x92\x5a\x8d\xbd\x90\xfc",  // SXF13:二点二短鎖線
    "SXF14:\x8e\x4f\x93\x5f\x92\x5a\x8d\xbd\x90\xfc",          // SXF14:三点短鎖線
    "SXF15:\x8e\x4f\x93\x5f\x93\xf1\x92\x5a\x8d\xbd\x90\xfc",  // SXF15:三点二短鎖線
};

// The user entries are numbered from 17 in both lists.
Text UserCaption(int number) {
    return "SXF USER-" + std::to_string(number);
}

}  // namespace

Text ColorCaption(int position) {
    // Checked before the cast below, which would turn a negative position into a huge index.
    if (position < 0 || position >= ColorListSize) return {};
    if (position < FixedColorCount) return FixedColorCaptions[static_cast<std::size_t>(position)];
    // The first user entry, position 25, becomes "SXF USER-17" and the last, 264, "SXF USER-256".
    return UserCaption(position - 8);
}

Text LineTypeCaption(int position) {
    if (position < 0 || position >= LineTypeListSize) return {};
    if (position < FixedLineTypeCount) return FixedLineTypeCaptions[static_cast<std::size_t>(position)];
    // Position 33 gives number 17, and the last position, 48, gives 32.
    return UserCaption(position - 16);
}

namespace {

// Runs of list positions whose codes count up from a first code. The last run
// goes on past the list: a hand-edited store may hold any position there.
struct CodeRun {
    int firstPosition;
    std::int32_t firstCode;
};
constexpr std::array<CodeRun, 2> ColorRuns = {{{0, 1}, {9, 101}}};
constexpr std::array<CodeRun, 4> LineTypeRuns = {{{0, 1}, {9, 11}, {18, 31}, {33, 47}}};

template <std::size_t N>
std::int32_t CodeAt(const std::array<CodeRun, N>& runs, std::int32_t position) {
    std::size_t k = 0;
    while (k + 1 < N && position >= runs[k + 1].firstPosition) ++k;
    // Far past the list a code stops at the 32-bit limit instead of overflowing.
    const std::int64_t code = std::int64_t{position} - runs[k].firstPosition + runs[k].firstCode;
    return static_cast<std::int32_t>(std::min<std::int64_t>(code, std::numeric_limits<std::int32_t>::max()));
}

template <std::size_t N>
int PositionOf(const std::array<CodeRun, N>& runs, int listSize, std::int32_t code) {
    for (std::size_t k = 0; k < N; ++k) {
        const int end = k + 1 < N ? runs[k + 1].firstPosition : listSize;
        const std::int64_t offset = std::int64_t{code} - runs[k].firstCode;
        if (offset >= 0 && offset < end - runs[k].firstPosition)
            return runs[k].firstPosition + static_cast<int>(offset);
    }
    return -1;
}

}  // namespace

std::int32_t ColorCode(std::int32_t position) {
    return CodeAt(ColorRuns, position);
}

std::int32_t LineTypeCode(std::int32_t position) {
    return CodeAt(LineTypeRuns, position);
}

int ColorPosition(std::int32_t code) {
    return PositionOf(ColorRuns, ColorListSize, code);
}

int LineTypePosition(std::int32_t code) {
    return PositionOf(LineTypeRuns, LineTypeListSize, code);
}

}  // namespace core
