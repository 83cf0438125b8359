#pragma once
#include <cstddef>
#include <limits>

namespace files {

// The most bytes one read may hold at once: a line, or a block of kept
// lines. A read that would pass it fails as one that runs out of memory
// does, so that a caller may keep a damaged file from taking what memory
// there is. Without one, only the memory sets the bound.
struct ReadLimit {
    std::size_t bytes = std::numeric_limits<std::size_t>::max();
};

}  // namespace files
