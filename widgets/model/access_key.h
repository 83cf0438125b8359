#pragma once
// Access keys of captions: "&" marks the following letter; "&&" is a plain
// ampersand.
#include <optional>

#include "widgets/widgets.h"

namespace widgets::model {

// The marked letter, lower-cased; nullopt when the caption marks none.
std::optional<char> AccessKeyOf(const Text& caption);

}  // namespace widgets::model
