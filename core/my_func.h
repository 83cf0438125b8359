#pragma once
// Text routines shared by every part of the tool. Texts are Shift-JIS bytes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/shift_jis_text.h"

namespace core {

std::int32_t StrToIntZero(std::string_view text);
// The number StrToIntZero reads, or nullopt where it gives 0 for a text that
// is no number ("3 ", "4294967296", a full-width digit).
std::optional<std::int32_t> StrToIntChecked(std::string_view text);
Text RemoveBlanks(std::string_view text);
// Writes the first fields into slots[0..slotCount-1]; returns the field count
// or -1 when memory ran out.
int SplitFields(std::string_view text, Text* slots, int slotCount);

// The first byte of a pair in code page 932 (narrower than the blank rule's).
bool IsCodePage932LeadByte(unsigned char byte);
// A byte that code page 932 holds alone but maps only on some systems (0x80
// as U+0080, 0xA0 and 0xFD to 0xFF as private characters). None may reach
// the store: the blank rule takes 0x80 and 0xFD as the first byte of a pair
// and would keep the blank after it.
bool HoldsLoneHighByte(std::string_view bytes);

}  // namespace core
