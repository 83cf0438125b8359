#pragma once
// The host's colour, line type and width as the user reads them.
#include "core/shift_jis_text.h"
#include "files/exchange_file.h"

namespace palette {

// "<colour caption> / <line-type caption> / 線幅 <width>"; a code that has no
// entry in its list shows as its number.
core::Text HostValuesText(const files::AttrValues& values);

}  // namespace palette
