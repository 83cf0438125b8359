#include "widgets/win32/win32_font.h"

#include <algorithm>
#include <string>

#include "platform/code_page.h"

namespace widgets::win32 {

UniqueFont CreateFormFont(const Text& faceName, int height) {
    LOGFONTW font{};
    // A negative height asks for the character height, not the cell height.
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = platform::ShiftJisToWide(faceName);
    const std::size_t length = std::min(face.size(), std::size(font.lfFaceName) - 1);
    std::copy_n(face.begin(), length, font.lfFaceName);
    return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace widgets::win32
