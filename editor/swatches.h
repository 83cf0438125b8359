#pragma once
// The small pictures in front of the editor's colour and line-type items.
#include <vector>

#include "widgets/widgets.h"

namespace editor {

inline constexpr int ColorSwatchWidth = 32;
inline constexpr int ColorSwatchHeight = 12;
inline constexpr int LineTypeSwatchWidth = 32;
inline constexpr int LineTypeSwatchHeight = 11;

// Every user entry shows the last picture of its list.
inline constexpr int ColorUserEntryImage = 25;
inline constexpr int LineTypeUserEntryImage = 33;

// 26 pictures: one per fixed colour item, then the user entries' one.
const std::vector<widgets::Image>& ColorSwatches();
// 34 pictures: one per fixed line-type item, then the user entries' one.
const std::vector<widgets::Image>& LineTypeSwatches();

// The same pictures drawn for a screen of the given density (96 gives the
// ones above): bands, frames, strokes and dashes scaled, not stretched.
std::vector<widgets::Image> MakeColorSwatches(int dpi);
std::vector<widgets::Image> MakeLineTypeSwatches(int dpi);
struct SwatchSize {
    int width = 0;
    int height = 0;
};
SwatchSize ColorSwatchSize(int dpi);
SwatchSize LineTypeSwatchSize(int dpi);

}  // namespace editor
