#pragma once
// Texts the stories expect, as the Shift-JIS bytes the program keeps, with
// the Unicode spelling a user reads; a test proves each pair matches.
#include <string>

#include "core/shift_jis_text.h"

namespace win32_forms {

struct JapaneseText {
    const char* shiftJis;
    const wchar_t* unicode;
    core::Text Bytes() const { return shiftJis; }
};

inline constexpr JapaneseText NoPreset{"(\x96\xb3\x8e\x77\x92\xe8)", L"(無指定)"};  // (無指定)
inline constexpr JapaneseText Outline{"\x8a\x4f\x8c\x60\x90\xfc", L"外形線"};       // 外形線
inline constexpr JapaneseText CentreLine{"\x92\x86\x90\x53\x90\xfc", L"中心線"};    // 中心線
inline constexpr JapaneseText DatumLine{"\x8a\xee\x8f\x80\x90\xfc", L"基準線"};     // 基準線
inline constexpr JapaneseText DashedLine{"\x94\x6a\x90\xfc", L"破線"};              // 破線
inline constexpr JapaneseText RedLine{"\x90\xd4\x90\xfc", L"赤線"};                 // 赤線
inline constexpr JapaneseText Notice{"\x81\x96\x90\xfc\x91\xae\x90\xab\x93\xc7\x8d\x9e\x81\x96",
                                     L"＊線属性読込＊"};  // ＊線属性読込＊
inline constexpr JapaneseText EditorTitle{"\x90\xfc\x91\xae\x90\xab for Norvask",
                                          L"線属性 for Norvask"};  // 線属性 for Norvask
inline constexpr JapaneseText SettingsCaption{"\x90\xdd", L"設"};  // 設
inline constexpr JapaneseText AddCaption{"\x92\xc7\x89\xc1\x93\x6f\x98\x5e", L"追加登録"};  // 追加登録
inline constexpr JapaneseText OkCaption{"\x82\x6e\x82\x6a(&Y)", L"ＯＫ(&Y)"};               // ＯＫ(&Y)
inline constexpr JapaneseText PaletteTitle{"Vortale for Norvask", L"Vortale for Norvask"};

inline constexpr JapaneseText AllTexts[] = {NoPreset,   Outline,   CentreLine,      DatumLine,
                                            DashedLine, RedLine,   Notice,          EditorTitle,
                                            AddCaption, OkCaption, SettingsCaption, PaletteTitle};

// The three presets a first run starts with, as store-file lines.
inline std::string DefaultPresetLines() {
    return std::string(Outline.shiftJis) + ",1,0,0\r\n" + CentreLine.shiftJis + ",0,5,0\r\n" +
           DatumLine.shiftJis + ",0,4,0\r\n";
}

}  // namespace win32_forms
