#include "core/preset_name.h"

#include "core/my_func.h"

namespace core {

namespace {

// Any byte below the blank, or DEL, wherever it stands: the blank rule
// would drop most of them silently, a line break among them.
bool HoldsControlByte(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

}  // namespace

NameCheck CheckPresetName(std::string_view typed, const PresetList& list,
                          std::optional<std::size_t> replacing) {
    NameCheck check;
    check.stored = RemoveBlanks(typed);
    if (check.stored.empty()) {
        check.fault = NameFault::Empty;
    } else if (typed.find(',') != std::string_view::npos) {
        check.fault = NameFault::Comma;
    } else if (HoldsControlByte(typed)) {
        check.fault = NameFault::ControlCharacter;
    } else if (HoldsLoneHighByte(typed)) {
        check.fault = NameFault::LoneHighByte;
    } else if (check.stored.front() == '"') {
        check.fault = NameFault::LeadingQuote;
    } else if (const auto other =
                   replacing ? list.OtherNamed(check.stored, *replacing) : list.FirstNamed(check.stored)) {
        check.fault = NameFault::Taken;
        check.takenBy = *other;
    }
    return check;
}

}  // namespace core
