#include "core/event_pump.h"

#include <algorithm>
#include <limits>

namespace core {

void WaitWithMessages(EventPump& pump, std::uint32_t milliseconds) {
    const std::uint32_t start = pump.TickCount();
    for (;;) {
        pump.ProcessMessages();
        const std::uint32_t elapsed = TicksSince(start, pump.TickCount());
        // The second test keeps the longest possible wait finite.
        if (elapsed > milliseconds || elapsed == std::numeric_limits<std::uint32_t>::max()) return;
        // Sleep until an event comes or the deadline has just passed.
        const std::uint64_t remaining = std::uint64_t{milliseconds} - elapsed + 1;
        pump.WaitForEvent(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(remaining, std::numeric_limits<std::uint32_t>::max())));
    }
}

}  // namespace core
