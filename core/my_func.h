#pragma once
// Text routines shared by every part of the tool. Texts are Shift-JIS bytes.
#include <cstdint>
#include <string_view>

#include "core/shift_jis_text.h"

namespace core {

std::int32_t StrToIntZero(std::string_view text);
Text RemoveBlanks(std::string_view text);
// Writes the first fields into slots[0..slotCount-1]; returns the field count
// or -1 when memory ran out.
int SplitFields(std::string_view text, Text* slots, int slotCount);

}  // namespace core
