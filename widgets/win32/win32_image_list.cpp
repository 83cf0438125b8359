#include "widgets/win32/win32_controls.h"

#if VORTALE_NATIVE_IMAGES
#include "widgets/win32/native_images.h"
#endif

namespace widgets::win32 {

Win32ImageList::Win32ImageList(int width, int height, const std::vector<Image>& images)
    : width_(width), height_(height), count_(0) {
#if VORTALE_NATIVE_IMAGES
    list_ = CreateNativeImageList(width, height, images);
    if (list_) count_ = ImageList_GetImageCount(list_.get());
#else
    (void)images;
#endif
}

}  // namespace widgets::win32
