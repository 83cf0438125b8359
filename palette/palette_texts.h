#pragma once
// The palette's own texts, Shift-JIS bytes, as constant data.

inline constexpr char ApplicationTitle[] = "Vortale for Norvask";
inline constexpr char NoPresetEntry[] = "(\x96\xb3\x8e\x77\x92\xe8)";  // (無指定)
inline constexpr char ReadingNotice[] =
    "\x81\x96\x90\xfc\x91\xae\x90\xab\x93\xc7\x8d\x9e\x81\x96";  // ＊線属性読込＊
inline constexpr char SettingsButtonCaption[] = "\x90\xdd";      // 設
