#pragma once
// The window classes the backend registers. Other programs find the forms by
// them (tools/vortale-window), so the names live here once.

namespace widgets::win32 {

inline constexpr wchar_t FormClassName[] = L"VortaleForm";
inline constexpr wchar_t PanelClassName[] = L"VortalePanel";
inline constexpr wchar_t TimersClassName[] = L"VortaleTimers";

}  // namespace widgets::win32
