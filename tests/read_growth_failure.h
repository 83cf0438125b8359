#pragma once
// Memory running out inside a read, through the file layer's test seam: for
// the life of the object, a line (or a block of kept lines) that would pass
// `Limit` bytes throws `Failure` instead of growing.
#include <cstddef>
#include <new>
#include <stdexcept>

#include "files/text_lines.h"

template <typename Failure, std::size_t Limit = 1000>
struct GrowthFailure {
    GrowthFailure() {
        ReadGrowthHookForTests = [](std::size_t size) {
            if (size > Limit) throw Failure();
        };
    }
    ~GrowthFailure() { ReadGrowthHookForTests = nullptr; }
    GrowthFailure(const GrowthFailure&) = delete;
    GrowthFailure& operator=(const GrowthFailure&) = delete;
};

// Not an allocation failure: it must pass through the readers untouched.
struct NotAnAllocation : std::runtime_error {
    NotAnAllocation() : std::runtime_error("thrown inside a read") {}
};
