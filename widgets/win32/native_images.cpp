#include "widgets/win32/native_images.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace widgets::win32 {
namespace {

std::uint32_t Pack(Rgb color) {
    return (std::uint32_t{color.red} << 16) | (std::uint32_t{color.green} << 8) | std::uint32_t{color.blue};
}

// The mask is made from a key colour, so the key must be one that no opaque
// pixel of any image has, or that pixel would turn transparent.
Rgb UnusedKeyColor(const std::vector<Image>& images) {
    std::unordered_set<std::uint32_t> used;
    for (const Image& image : images) {
        for (const std::optional<Rgb>& pixel : image.pixels) {
            if (pixel) used.insert(Pack(*pixel));
        }
    }
    std::uint32_t candidate = 0xFE01FDu;
    while (used.count(candidate) != 0) candidate = (candidate + 1) & 0xFFFFFFu;
    return {static_cast<std::uint8_t>(candidate >> 16), static_cast<std::uint8_t>(candidate >> 8),
            static_cast<std::uint8_t>(candidate)};
}

bool HasSize(const Image& image, int width, int height) {
    return image.width == width && image.height == height &&
           image.pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

UniqueBitmap CreateColorBitmap(int width, int height, std::uint32_t*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
    bits = bitmap ? static_cast<std::uint32_t*>(memory) : nullptr;
    return bitmap;
}

UniqueImageList CreateNativeImageList(int width, int height, const std::vector<Image>& images) {
    if (width <= 0 || height <= 0) return {};
    const int count = static_cast<int>(images.size());
    // Colour plus mask: opaque pixels keep their exact colour, and the mask
    // lets the background through elsewhere. Fully transparent 32-bit pixels
    // without a mask draw black on some systems.
    UniqueImageList list(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, count, 0));
    if (!list) return {};
    if (count == 0) return list;
    for (const Image& image : images)
        if (!HasSize(image, width, height)) return {};
    const Rgb key = UnusedKeyColor(images);
    const std::uint32_t keyPixel = Pack(key);
    // All images side by side in one strip, which the list cuts up in one
    // call: several times faster than a bitmap for each.
    std::uint32_t* bits = nullptr;
    UniqueBitmap strip = CreateColorBitmap(width * count, height, bits);
    if (!strip) return {};
    const auto stripWidth = static_cast<std::size_t>(width) * static_cast<std::size_t>(count);
    for (std::size_t n = 0; n < images.size(); ++n) {
        const Image& image = images[n];
        // Alpha stays 0 throughout, so the mask alone decides transparency.
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const std::size_t row = i / static_cast<std::size_t>(width);
            const std::size_t column = i % static_cast<std::size_t>(width);
            bits[row * stripWidth + n * static_cast<std::size_t>(width) + column] =
                image.pixels[i] ? Pack(*image.pixels[i]) : keyPixel;
        }
    }
    GdiFlush();
    if (ImageList_AddMasked(list.get(), strip.get(), RGB(key.red, key.green, key.blue)) < 0) return {};
    return list;
}

UniqueIcon CreateNativeIcon(const Image& image) {
    if (image.width <= 0 || image.height <= 0 || !HasSize(image, image.width, image.height)) return {};
    std::uint32_t* bits = nullptr;
    UniqueBitmap color = CreateColorBitmap(image.width, image.height, bits);
    if (!color) return {};
    // Monochrome rows are padded to 16 bits; a set bit lets the screen through.
    const int maskStride = (image.width + 15) / 16 * 2;
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(maskStride * image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t index = static_cast<std::size_t>(y * image.width + x);
            const std::optional<Rgb>& pixel = image.pixels[index];
            if (pixel) {
                bits[index] = 0xFF000000u | Pack(*pixel);
            } else {
                bits[index] = 0;
                maskBits[static_cast<std::size_t>(y * maskStride + x / 8)] |=
                    static_cast<std::uint8_t>(0x80u >> static_cast<unsigned>(x % 8));
            }
        }
    }
    GdiFlush();
    UniqueBitmap mask(CreateBitmap(image.width, image.height, 1, 1, maskBits.data()));
    if (!mask) return {};
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = color.get();
    // The icon keeps copies of both bitmaps; ours are released on return.
    return UniqueIcon(CreateIconIndirect(&info));
}

}  // namespace widgets::win32
