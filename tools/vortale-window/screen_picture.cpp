/*
 * Copies a rectangle of the screen into a 24-bit bitmap in memory and writes it as a BMP file:
 * file header, info header, then the pixel rows. The same info header describes the bitmap and
 * goes into the file, so the two cannot disagree.
 */
#include "tools/vortale-window/screen_picture.h"

#include "platform/file_system.h"
#include "widgets/win32/handle.h"

namespace vortale_window {

bool SaveScreenPart(const RECT& part, const std::wstring& path) {
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const platform::WindowDc screen(nullptr);
    const widgets::win32::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    const widgets::win32::UniqueBitmap bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap) return false;
    {
        const widgets::win32::SelectGuard select(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), part.left, part.top, SRCCOPY))
            return false;
        // GDI may batch its drawing; the pixels must have arrived before bits is read directly.
        GdiFlush();
    }
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes of colour and 16
    // in the file.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + imageBytes);
    platform::File out = platform::File::CreateForWriting(path);
    const bool written = out.IsOpen() && out.Write(&file, sizeof(file)) &&
                         out.Write(&info.bmiHeader, sizeof(info.bmiHeader)) && out.Write(bits, imageBytes);
    // Close stands first so that it runs even after a failed write, and its own failure counts
    // too.
    return out.Close() && written;
}

}  // namespace vortale_window
