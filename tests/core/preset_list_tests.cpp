// The preset list as the palette reads it, and the one rule for a name.
#include "core/preset_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/preset_name.h"

namespace {

TEST(PresetList, ResolvesEachLineAfterTheOneBeforeIt) {
    // A short line takes the fields the line before left; an empty one its name too.
    const core::PresetList list({"a,1,5,25", "b", "c,300,,", "", "d,-1,-1,40000"});
    // An assertion that ends the test, because the loop below indexes the five expected rows by
    // the list's own size.
    ASSERT_EQ(list.Size(), 5u);
    const struct {
        const char* name;
        int supplied;
        core::AttrCodes codes;
        std::size_t firstOfName;
    } expected[] = {
        {"a", 4, {2, 6, 25}, 0},  {"b", 1, {2, 6, 25}, 1},    {"c", 4, {392, 1, 0}, 2},
        {"c", 0, {392, 1, 0}, 2}, {"d", 4, {2, 1, 30000}, 4},
    };
    for (std::size_t i = 0; i < list.Size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.Entry(i).fields.Name, expected[i].name);
        EXPECT_EQ(list.Entry(i).suppliedFields, expected[i].supplied);
        EXPECT_EQ(list.Codes(i), expected[i].codes);
        EXPECT_EQ(list.Entry(i).firstOfName, expected[i].firstOfName);
    }
    // The line "c,300,," is stored as it was: its bytes are the store's.
    EXPECT_EQ(list.Line(2), "c,300,,");
    // The entry keeps the numbers as read, while Codes brings them into range: width 40000 becomes
    // 30000, and colour position -1 becomes code 2.
    EXPECT_EQ(list.Entry(4).width, 40000);
    EXPECT_EQ(list.Entry(4).colorPosition, -1);
}

TEST(PresetList, AppendedLinesResolveAsIfReadTogether) {
    // "y" depends on the line before it for its fields, and the second "x" on the first for
    // firstOfName, so Append has to carry both across calls.
    const std::vector<core::Text> lines = {"x,3,4,5", "y", "x,0,0,0"};
    core::PresetList appended;
    for (const auto& line : lines) appended.Append(line);
    const core::PresetList whole(lines);
    ASSERT_EQ(appended.Size(), whole.Size());
    for (std::size_t i = 0; i < whole.Size(); ++i) {
        EXPECT_EQ(appended.Codes(i), whole.Codes(i)) << i;
        EXPECT_EQ(appended.Entry(i).firstOfName, whole.Entry(i).firstOfName) << i;
    }
    EXPECT_EQ(appended.Lines(), lines);
}

TEST(PresetList, TheHostsValuesMatchTheLastEntryAndANameItsFirst) {
    // Entries 0 and 2 both resolve to codes {2, 1, 0}, so the match must be the later one, 2;
    // entry 3 resolves to {1, 5, 0}. The two entries named "a" are 0 and 3.
    const core::PresetList list({"a,1,0,0", "b,0,5,0", "c,1,0,0", "a,0,4,0"});
    EXPECT_EQ(list.MatchIndex({2, 1, 0}), 2u);
    EXPECT_EQ(list.MatchIndex({1, 6, 0}), 1u);
    EXPECT_EQ(list.MatchIndex({1, 6, 1}), std::nullopt);
    EXPECT_EQ(list.FirstNamed("a"), 0u);
    EXPECT_EQ(list.FirstNamed("c"), 2u);
    EXPECT_EQ(list.FirstNamed("A"), std::nullopt);
    EXPECT_EQ(list.Entry(3).firstOfName, 0u);
    // The second argument is the entry to pass over, so each "a" finds the other one, and the only
    // "b" finds nothing.
    EXPECT_EQ(list.OtherNamed("a", 0), 3u);
    EXPECT_EQ(list.OtherNamed("a", 3), 0u);
    EXPECT_EQ(list.OtherNamed("b", 1), std::nullopt);
    EXPECT_EQ(core::PresetList().MatchIndex({1, 1, 0}), std::nullopt);
}

// In a list the missing fields would come from the line before; LineFields has no such line, so
// they must be "0", not empty.
TEST(PresetList, ALineAloneFillsWhatItLacksWithZeros) {
    const core::Preset fields = core::LineFields("name,7");
    EXPECT_EQ(fields.Name, "name");
    EXPECT_EQ(fields.ColorPos, "7");
    EXPECT_EQ(fields.LineTypePos, "0");
    EXPECT_EQ(fields.WidthText, "0");
}

// The fault and the stored name are checked apart, because they can come from different texts:
// "x\ny" is stored as "xy", yet the dropped line break is still reported. After the lead byte 0x81
// the line break is part of a pair, so it stays in the stored name and is reported all the same.
TEST(CheckPresetName, NamesTheRuleANameBreaksAndTheNameAsStored) {
    const core::PresetList list({"a,0,0,0", "\x8a\x4f,0,0,0", "b,0,0,0"});
    const struct {
        const char* why;
        core::Text typed;
        // The index of the entry being changed, or nullopt for a new preset. That entry's own name
        // does not count as taken, so "a" passes when entry 0 is changed, while "b" is refused.
        std::optional<std::size_t> replacing;
        core::NameFault fault;
        core::Text stored;
    } cases[] = {
        {"a new name", "new", std::nullopt, core::NameFault::None, "new"},
        {"blanks dropped", " n \x81\x40w", std::nullopt, core::NameFault::None, "nw"},
        {"a quote inside", "a\"b", std::nullopt, core::NameFault::None, "a\"b"},
        {"empty", "", std::nullopt, core::NameFault::Empty, ""},
        {"blanks only", " \x81\x40 ", std::nullopt, core::NameFault::Empty, ""},
        {"a comma", "x,y", std::nullopt, core::NameFault::Comma, "x,y"},
        {"a line break", "x\ny", std::nullopt, core::NameFault::ControlCharacter, "xy"},
        {"a line break as a second byte", "\x81\n", std::nullopt, core::NameFault::ControlCharacter,
         "\x81\n"},
        {"a delete", "x\x7f", std::nullopt, core::NameFault::ControlCharacter, "x\x7f"},
        {"U+0080", "x\x80", std::nullopt, core::NameFault::LoneHighByte, "x\x80"},
        {"a lone 0xA0", "\xa0", std::nullopt, core::NameFault::LoneHighByte, "\xa0"},
        {"a leading quote", "\"abc", std::nullopt, core::NameFault::LeadingQuote, "\"abc"},
        {"a quote after blanks", "  \"abc", std::nullopt, core::NameFault::LeadingQuote, "\"abc"},
        {"a name the list has", "a", std::nullopt, core::NameFault::Taken, "a"},
        {"the same once blanks are gone", "\x8a\x4f ", std::nullopt, core::NameFault::Taken, "\x8a\x4f"},
        {"another preset's, for a change", "b", 0, core::NameFault::Taken, "b"},
        {"its own name, for a change", "a", 0, core::NameFault::None, "a"},
        {"case counts", "A", std::nullopt, core::NameFault::None, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const core::NameCheck check = core::CheckPresetName(c.typed, list, c.replacing);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.stored, c.stored);
    }
    // takenBy is the index of the entry that holds the name. Changing entry 0 does not alter the
    // answer, since "b" belongs to entry 2.
    EXPECT_EQ(core::CheckPresetName("b", list).takenBy, 2u);
    EXPECT_EQ(core::CheckPresetName("b", list, 0).takenBy, 2u);
}

}  // namespace
