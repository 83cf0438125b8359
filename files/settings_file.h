#pragma once
// Vortale.ini beside the executable: switches in the Windows profile format
// ("[Section]" lines, then "Key=Value" lines). Only a value of 1, blanks
// around it trimmed as the system's profile functions trim them, turns a
// switch on; a missing file, key or any other value leaves it off. The forms
// Notepad saves are read as well: UTF-8 with its mark is written with the
// mark kept; UTF-16 (little-endian with or without its mark, big-endian with
// it) and a file too large to read are never written.
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace files {

inline constexpr char SettingsFileName[] = "Vortale.ini";
inline constexpr char PaletteSection[] = "Palette";
inline constexpr char TopMostKey[] = "TopMost";
inline constexpr char KeysKey[] = "Keys";

// Section and key names match in either case, as the system's profile
// functions match them; the first of equal names counts.
[[nodiscard]] bool SwitchIn(std::string_view bytes, std::string_view section, std::string_view key);
// The file's bytes with the key set to 0 or 1: its line replaced in place,
// or added at the end of its section, or a new section added at the end.
// Every other byte stays as it was.
[[nodiscard]] std::string WithSwitch(std::string_view bytes, std::string_view section, std::string_view key,
                                     bool on);

struct PaletteSettings {
    bool TopMost = false;
    bool Keys = false;
};

[[nodiscard]] PaletteSettings ReadPaletteSettings(const platform::NativePath& path);
// False when the file could not be read through or replaced; it is then
// left as it was.
[[nodiscard]] bool WritePaletteSwitch(const platform::NativePath& path, std::string_view key, bool on);

}  // namespace files
