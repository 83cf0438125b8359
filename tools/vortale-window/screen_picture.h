#pragma once
// A part of the screen as a 24-bit BMP file.
#include <windows.h>

#include <string>

namespace vortale_window {

bool SaveScreenPart(const RECT& part, const std::wstring& path);

}  // namespace vortale_window
