#pragma once
// The one font a form and all its controls use.
#include "core/shift_jis_text.h"
#include "widgets/win32/handle.h"

namespace widgets::win32 {

using core::Text;

// `faceName` is Shift-JIS; `height` is the character height in pixels.
UniqueFont CreateFormFont(const Text& faceName, int height);

}  // namespace widgets::win32
