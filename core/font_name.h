#pragma once
// The face name both windows use, Shift-JIS bytes. Constant data: no start-up
// code, so static objects elsewhere may copy it in any order.

namespace core {

inline constexpr char JapaneseFontName[] =
    "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ ゴシック

}  // namespace core
