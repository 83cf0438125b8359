#pragma once
// Image lists and icons built from pixel tables.
#include <cstdint>
#include <vector>

#include "widgets/widgets.h"
#include "widgets/win32/handle.h"

namespace widgets::win32 {

// A top-down 32-bit bitmap whose pixels the caller writes as 0xAARRGGBB;
// `bits` is null when it could not be made.
UniqueBitmap CreateColorBitmap(int width, int height, std::uint32_t*& bits);

// Opaque pixels draw exactly in their colour; elsewhere the background shows.
UniqueImageList CreateNativeImageList(int width, int height, const std::vector<Image>& images);
// Every pixel of `image` must be opaque.
UniqueIcon CreateNativeIcon(const Image& image);

}  // namespace widgets::win32
