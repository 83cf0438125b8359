#pragma once
// What a wait that keeps the windows alive needs from the event loop; the
// widget layer's application object provides it.
#include <cstdint>

namespace core {

class EventPump {
public:
    virtual ~EventPump() = default;
    // Millisecond counter that wraps at 2^32, like the system's tick count.
    virtual std::uint32_t TickCount() = 0;
    // Dispatch every pending event, then return.
    virtual void ProcessMessages() = 0;
    // Block until an event is pending or the time is up.
    virtual void WaitForEvent(std::uint32_t timeoutMs) = 0;
};

// Milliseconds from `start` to `now`, right across the counter's wrap.
inline std::uint32_t TicksSince(std::uint32_t start, std::uint32_t now) {
    return now - start;
}

// Dispatches events until `milliseconds` have passed on the pump's clock,
// sleeping between them: the windows stay alive while the caller waits.
void WaitWithMessages(EventPump& pump, std::uint32_t milliseconds);

}  // namespace core
