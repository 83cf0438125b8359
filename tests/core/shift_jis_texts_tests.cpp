/*
 * Checks that the program's Shift-JIS texts, from captions to refusals, read as the intended
 * Japanese. Each test pairs a text with its UTF-8 form in a TextCase, and ExpectConvertsTo turns
 * the bytes into UTF-8 and compares. The conversion goes through Windows calls or iconv, depending
 * on the platform. A failed conversion comes back as a marker in angle brackets, so it shows up as
 * an ordinary mismatch beside the text's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include "core/attribute_lists.h"
#include "core/font_name.h"
#include "core/preset.h"
#include "editor/editor_texts.h"
#include "palette/palette_texts.h"

namespace {

// Shift-JIS bytes to UTF-8 through the system's own code page 932 tables, so
// the program's escaped bytes are checked by something other than themselves.
// "<invalid>" when the bytes are not valid code page 932.
std::string ShiftJisToUtf8(const core::Text& bytes) {
    // MultiByteToWideChar treats a length of 0 as an error, so an empty text would otherwise come
    // back as "<invalid>".
    if (bytes.empty()) return {};
#ifdef _WIN32
    // With no output buffer the call only returns the length needed. MB_ERR_INVALID_CHARS makes it
    // fail on bad bytes; without it they would be replaced or dropped and the fault could pass
    // unseen.
    const int wideLength = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                               static_cast<int>(bytes.size()), nullptr, 0);
    if (wideLength <= 0) return "<invalid>";
    // The byte count is passed explicitly, so the length includes no terminator and the string
    // needs no trimming.
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                        wideLength);
    // The same two steps, measure and then convert. For CP_UTF8 the last two arguments have to be
    // null, or the call fails.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
#else
    const iconv_t converter = iconv_open("UTF-8", "CP932");
    // A marker of its own, so that a system without the converter is not mistaken for wrong bytes
    // in the program.
    if (converter == reinterpret_cast<iconv_t>(-1)) return "<no CP932 converter>";
    // iconv takes its input through a pointer to non-const char, hence the copy.
    std::string input = bytes;
    // Three bytes of output for each byte of input is the worst case: a half-width katakana is one
    // byte in code page 932 and three in UTF-8.
    std::string output(bytes.size() * 3 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    // iconv moves both pointers on and lowers both counts, so what is left in them afterwards
    // tells how far it came.
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    // Closed before the result is looked at, so that neither return below leaks the converter.
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0) return "<invalid>";
    // Cuts off the unused tail: two kanji are 4 bytes, the buffer is 4 * 3 + 4 = 16, 6 are written
    // and 10 are left, so the size becomes 6.
    output.resize(output.size() - outLeft);
    return output;
#endif
}

// The name appears only in the failure message; the comparison is between the converted shiftJis
// and utf8.
struct TextCase {
    const char* name;
    core::Text shiftJis;
    // Filled from literals in this source, so the compiler has to read and keep them as UTF-8 for
    // the comparison to hold.
    std::string utf8;
};

// EXPECT_EQ does not stop at a mismatch, so one run reports all the wrong texts.
void ExpectConvertsTo(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(ShiftJisToUtf8(c.shiftJis), c.utf8) << c.name;
}

TEST(ShiftJisTexts, ColorCaptions) {
    // In list order, since the index is the position: "SXF 1:black" is at 9. The loop indexes
    // without a bounds check, so this table must grow with FixedColorCount.
    const std::vector<std::string> fixed = {
        "線色１",           "線色２",          "線色３",         "線色４",          "線色５",
        "線色６",           "線色７",          "線色８",         "補助線色",        "SXF 1:black",
        "SXF 2:red",        "SXF 3:green",     "SXF 4:blue",     "SXF 5:yellow",    "SXF 6:magenta",
        "SXF 7:cyan",       "SXF 8:white",     "SXF 9:deeppink", "SXF10:brown",     "SXF11:orange",
        "SXF12:lightgreen", "SXF13:lightblue", "SXF14:lavender", "SXF15:lightgray", "SXF16:darkgray"};
    std::vector<TextCase> cases;
    // The user entries are plain ASCII; their numbering has a test of its own.
    for (int p = 0; p < core::FixedColorCount; ++p) {
        cases.push_back({"colour", core::ColorCaption(p), fixed[static_cast<std::size_t>(p)]});
    }
    ExpectConvertsTo(cases);
}

TEST(ShiftJisTexts, LineTypeCaptions) {
    // Position 0 is the solid line and position 18 is "SXF 1:実線". As with the colours, the order
    // is the list's and the table must not be shorter than FixedLineTypeCount.
    const std::vector<std::string> fixed = {"実　線",
                                            "点線１",
                                            "点線２",
                                            "点線３",
                                            "一点鎖線１",
                                            "一点鎖線２",
                                            "二点鎖線１",
                                            "二点鎖線２",
                                            "補助線種",
                                            "ランダム線１",
                                            "ランダム線２",
                                            "ランダム線３",
                                            "ランダム線４",
                                            "ランダム線５",
                                            "倍長線種１",
                                            "倍長線種２",
                                            "倍長線種３",
                                            "倍長線種４",
                                            "SXF 1:実線",
                                            "SXF 2:破線",
                                            "SXF 3:跳び破線",
                                            "SXF 4:一点長鎖線",
                                            "SXF 5:二点長鎖線",
                                            "SXF 6:三点長鎖線",
                                            "SXF 7:点線",
                                            "SXF 8:一点鎖線",
                                            "SXF 9:二点鎖線",
                                            "SXF10:一点短鎖線",
                                            "SXF11:一点二短鎖線",
                                            "SXF12:二点短鎖線",
                                            "SXF13:二点二短鎖線",
                                            "SXF14:三点短鎖線",
                                            "SXF15:三点二短鎖線"};
    std::vector<TextCase> cases;
    // Stops before the user entries, which start at position 33 with "SXF USER-17".
    for (int p = 0; p < core::FixedLineTypeCount; ++p) {
        cases.push_back({"line type", core::LineTypeCaption(p), fixed[static_cast<std::size_t>(p)]});
    }
    ExpectConvertsTo(cases);
}

TEST(ShiftJisTexts, DefaultPresetsAndFixedTexts) {
    const auto& presets = core::DefaultPresets();
    // Compared character for character, so the full-width forms count: "ＯＫ" is not "OK", and the
    // trailing space of WidthLabelCaption has to be there. The ampersands belong to the texts too;
    // in a Windows button's caption one marks the access key. The presets are compared as whole
    // lines, so a change to a default number has to be made here as well as in the preset tests.
    ExpectConvertsTo({
        {"preset 0", presets[0], "外形線,1,0,0"},
        {"preset 1", presets[1], "中心線,0,5,0"},
        {"preset 2", presets[2], "基準線,0,4,0"},
        {"ApplicationTitle", palette::ApplicationTitle, "Vortale for Norvask"},
        {"NoPresetEntry", palette::NoPresetEntry, "(無指定)"},
        {"ReadingNotice", palette::ReadingNotice, "＊線属性読込＊"},
        {"EditorCaption", editor::EditorCaption, "線属性 for Norvask"},
        {"JapaneseFontName", core::JapaneseFontName, "ＭＳ ゴシック"},
        {"SettingsButtonCaption", palette::SettingsButtonCaption, "設"},
        {"DataListCaption", editor::DataListCaption, "データ一覧"},
        {"DataItemCaption", editor::DataItemCaption, "データ項目"},
        {"MoveUpCaption", editor::MoveUpCaption, "▲"},
        {"MoveDownCaption", editor::MoveDownCaption, "▼"},
        {"DeleteCaption", editor::DeleteCaption, "削除"},
        {"NameLabelCaption", editor::NameLabelCaption, "名称："},
        {"WidthLabelCaption", editor::WidthLabelCaption, "線幅(1/100mm単位) "},
        {"BasicWidthEntry", editor::BasicWidthEntry, "0:基本線幅"},
        {"ImportButtonCaption", editor::ImportButtonCaption, "現在の線属性設定を取込(&G)"},
        {"AddButtonCaption", editor::AddButtonCaption, "追加登録"},
        {"ChangeButtonCaption", editor::ChangeButtonCaption, "編集登録"},
        {"OkButtonCaption", editor::OkButtonCaption, "ＯＫ(&Y)"},
        {"CancelButtonCaption", editor::CancelButtonCaption, "キャンセル(&N)"},
        {"RefusalTitle", editor::RefusalTitle, "登録できません"},
        {"EmptyNameRefusal", editor::EmptyNameRefusal,
         "名称を入力してください（空白だけの名称は登録できません）。"},
        {"CommaRefusal", editor::CommaRefusal, "名称にカンマ（,）は使えません。"},
        {"ControlCharacterRefusal", editor::ControlCharacterRefusal,
         "名称に制御文字（タブや改行など）は使えません。"},
        {"UnheldCharacterRefusal", editor::UnheldCharacterRefusal,
         "名称にこのシステムでは保存できない文字があります。"},
        {"LeadingQuoteRefusal", editor::LeadingQuoteRefusal, "名称の先頭に二重引用符（\"）は使えません。"},
        {"TakenNameRefusal", editor::TakenNameRefusal, "同じ名称のデータがすでにあります。"},
        {"WidthRefusal", editor::WidthRefusal, "線幅は 0 から 30000 までの数で入力してください。"},
    });
}

}  // namespace
