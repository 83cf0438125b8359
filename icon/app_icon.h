#pragma once
// The application icon, shared by the program, the palette and the editor.
#include "widgets/widgets.h"

// 16 x 16, every pixel opaque. scripts/make_icon.py builds vortale.ico from
// the same table, so the exe's icon resource and the windows' icon agree.
const widgets::Image& AppIcon();
