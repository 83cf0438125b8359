#pragma once
#include <string>

using Text = std::string;  // Shift-JIS bytes, never converted
