#pragma once
// Text routines shared by every part of the tool. Texts are Shift-JIS bytes.
#include <cstdint>
#include <string>
#include <string_view>

using Text = std::string;  // Shift-JIS bytes, never converted

// What WaitWithMessages needs from the event loop; the widget layer's
// application object provides it.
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

void WaitWithMessages(EventPump& pump, std::uint32_t milliseconds);

std::int32_t StrToIntZero(std::string_view text);
Text RemoveBlanks(std::string_view text);
// Writes the first fields into slots[0..slotCount-1]; returns the field count
// or -1 when memory ran out.
int SplitFields(std::string_view text, Text* slots, int slotCount);
