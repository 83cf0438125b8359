#include <utility>

#include "widgets/win32/native_images.h"
#include "widgets/win32/win32_controls.h"

namespace widgets::win32 {

Win32ImageList::Win32ImageList(int width, int height, const std::vector<Image>& images)
    : width_(width), height_(height), images_(images) {}

Win32ImageList::Win32ImageList(int width, int height, ImagesForDpi draw)
    : width_(width), height_(height), draw_(std::move(draw)) {}

HIMAGELIST Win32ImageList::Native(int dpi) const {
    // Pictures of one size serve every density.
    if (!draw_) dpi = LayoutDpi;
    for (const Made& made : made_)
        if (made.dpi == dpi) return made.list.get();
    std::vector<Image> images = draw_ ? draw_(dpi) : std::exchange(images_, {});
    Made made{dpi, {}};
    const int width = images.empty() ? ScaleForDpi(width_, dpi) : images.front().width;
    const int height = images.empty() ? ScaleForDpi(height_, dpi) : images.front().height;
    made.list = CreateNativeImageList(width, height, images);
    if (made.list) count_ = ImageList_GetImageCount(made.list.get());
    made_.push_back(std::move(made));
    return made_.back().list.get();
}

int Win32ImageList::Count() const {
    Native();
    return count_;
}

}  // namespace widgets::win32
