#pragma once
// What the window procedures do with an exception they stop at the system's
// boundary: the tool shows no messages, so it leaves a line for a debugger.

namespace widgets::win32 {

// Call only inside a catch block. `where` names the boundary.
void TraceStoppedException(const wchar_t* where) noexcept;

}  // namespace widgets::win32
