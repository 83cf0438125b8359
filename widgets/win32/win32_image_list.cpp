#include "widgets/win32/win32_controls.h"

#if VORTALE_NATIVE_IMAGES
#include "widgets/win32/native_images.h"
#endif

namespace widgets::win32 {

Win32ImageList::Win32ImageList(int width, int height, const std::vector<Image>& images)
    : width_(width), height_(height), images_(images) {}

HIMAGELIST Win32ImageList::Native() const {
    if (!made_) {
        made_ = true;
#if VORTALE_NATIVE_IMAGES
        list_ = CreateNativeImageList(width_, height_, images_);
        if (list_) count_ = ImageList_GetImageCount(list_.get());
#endif
        // The native list holds its own copies now.
        std::vector<Image>().swap(images_);
    }
    return list_.get();
}

int Win32ImageList::Count() const {
    Native();
    return count_;
}

}  // namespace widgets::win32
