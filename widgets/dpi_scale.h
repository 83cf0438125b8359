#pragma once
// The forms state their layout in pixels of a 96-DPI screen; a screen of
// another density gets every length scaled the way Win32's MulDiv(v, dpi, 96)
// does it (to the nearest pixel, halves away from zero), so that the pictures
// and the controls round alike and both backends report the same figures.
namespace widgets {

inline constexpr int LayoutDpi = 96;

constexpr int ScaleForDpi(int value, int dpi) {
    const long long product = static_cast<long long>(value) * dpi;
    constexpr long long half = LayoutDpi / 2;
    return static_cast<int>(product < 0 ? (product - half) / LayoutDpi : (product + half) / LayoutDpi);
}

}  // namespace widgets
