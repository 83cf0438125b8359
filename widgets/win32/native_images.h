#pragma once
// Image lists and icons built from pixel tables.
#include <vector>

#include "widgets/widgets.h"
#include "widgets/win32/handle.h"

namespace widgets::win32 {

// Opaque pixels draw exactly in their colour; elsewhere the background shows.
UniqueImageList CreateNativeImageList(int width, int height, const std::vector<Image>& images);
// Every pixel of `image` must be opaque.
UniqueIcon CreateNativeIcon(const Image& image);

}  // namespace widgets::win32
