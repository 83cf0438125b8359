#pragma once
// Owners of the kernel's handles.
#include <windows.h>

#include "platform/unique_handle.h"

namespace platform {

inline void CloseKernelHandle(HANDLE handle) {
    ::CloseHandle(handle);
}
// Not a constant expression, so it cannot be a template argument itself.
inline HANDLE InvalidFileHandle() {
    return INVALID_HANDLE_VALUE;
}

// CreateFileW fails with INVALID_HANDLE_VALUE; processes, threads, events
// and mutexes with null.
using UniqueFile = UniqueHandle<HANDLE, CloseKernelHandle, &InvalidFileHandle>;
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;

}  // namespace platform
