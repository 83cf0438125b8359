// A call the Windows programs must not make, planted in a copy of the palette
// so that the size check shows it catches one.
#include <filesystem>

namespace {

[[maybe_unused]] const bool planted = std::filesystem::is_regular_file(L"planted");

}  // namespace
