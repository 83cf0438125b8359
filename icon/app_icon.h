#pragma once
// The application icon, shared by the program, the palette and the editor.
#include <vector>

#include "widgets/widgets.h"

// Every pixel opaque. scripts/make_icon.py builds vortale.ico from the same
// tables, so the exe's icon resource and the windows' icon agree.
inline constexpr int AppIconSizes[] = {16, 20, 24, 32};

// 16 x 16.
const widgets::Image& AppIcon();
// One image per size in AppIconSizes, in that order, drawn from the same
// pattern; the first is AppIcon().
const std::vector<widgets::Image>& AppIconImages();
