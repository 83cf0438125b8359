#pragma once
// Where a window goes so that the user can reach it: a window that lies
// wholly outside every monitor's work area (a monitor that is gone, a damaged
// store) moves onto the work area nearest to it, as the system's own window
// placement does; a window that is even partly visible stays.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "widgets/widgets.h"

namespace widgets {

// `window` and `workAreas` in screen pixels; no work areas keep the window
// where it is.
inline Bounds KeepOnWorkArea(const Bounds& window, const std::vector<Bounds>& workAreas) {
    // 64 bits: a stored edge may be anything a 32-bit integer holds.
    using Wide = std::int64_t;
    const Wide left = window.left;
    const Wide top = window.top;
    const Wide right = left + window.width;
    const Wide bottom = top + window.height;
    const Bounds* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const Bounds& area : workAreas) {
        const Wide areaRight = Wide{area.left} + area.width;
        const Wide areaBottom = Wide{area.top} + area.height;
        if (left < areaRight && area.left < right && top < areaBottom && area.top < bottom) return window;
        // The gap between the two rectangles along each axis, 0 where they overlap.
        const Wide dx = std::max({Wide{0}, area.left - right, left - areaRight});
        const Wide dy = std::max({Wide{0}, area.top - bottom, top - areaBottom});
        // In floating point: the squares of 33-bit gaps overflow 64 bits.
        const double distance = static_cast<double>(dx) * static_cast<double>(dx) +
                                static_cast<double>(dy) * static_cast<double>(dy);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &area;
        }
    }
    if (nearest == nullptr) return window;
    // Inside the area; a window larger than the area keeps its left and top
    // edges in it, where the caption and the system menu are.
    const auto inside = [](Wide start, Wide length, int areaStart, int areaLength) {
        const Wide placed = std::min(start, Wide{areaStart} + areaLength - length);
        return static_cast<int>(std::max(placed, Wide{areaStart}));
    };
    Bounds placed = window;
    placed.left = inside(left, window.width, nearest->left, nearest->width);
    placed.top = inside(top, window.height, nearest->top, nearest->height);
    return placed;
}

}  // namespace widgets
