#pragma once
#include <string>

namespace core {

using Text = std::string;  // Shift-JIS bytes, never converted

}  // namespace core
