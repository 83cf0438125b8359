#pragma once

namespace palette {

// The palette's own texts, Shift-JIS bytes, as constant data.

inline constexpr char ApplicationTitle[] = "Vortale for Norvask";
inline constexpr char NoPresetEntry[] = "(\x96\xb3\x8e\x77\x92\xe8)";  // (無指定)
inline constexpr char ReadingNotice[] =
    "\x81\x96\x90\xfc\x91\xae\x90\xab\x93\xc7\x8d\x9e\x81\x96";  // ＊線属性読込＊
inline constexpr char SettingsButtonCaption[] = "\x90\xdd";      // 設
// The system menu's options.
inline constexpr char TopMostItemCaption[] =
    "\x8f\xed\x82\xc9\x8e\xe8\x91\x4f\x82\xc9\x95\x5c\x8e\xa6(&T)";  // 常に手前に表示(&T)
inline constexpr char KeysItemCaption[] =
    "\x83\x56\x83\x87\x81\x5b\x83\x67\x83\x4a\x83\x62\x83\x67\x83\x4c\x81\x5b(&K)";  // ショートカットキー(&K)
// Before the width in the drop-down's tooltip.
inline constexpr char WidthCaption[] = "\x90\xfc\x95\x9d";  // 線幅

}  // namespace palette
