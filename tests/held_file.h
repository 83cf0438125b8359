#pragma once
// A file held by another program, for the failures that only such a hold
// can make on Windows.
#ifdef _WIN32
#include <windows.h>

#include "platform/file_system.h"
#include "platform/unique_handle.h"

// The file open in another program that lets others read and write it but
// not replace or remove it (no FILE_SHARE_DELETE), as a viewer may hold it.
// Sharing is checked per open handle, so a handle of this process stands for
// that program.
inline platform::UniqueFile HoldAgainstReplace(const platform::NativePath& path) {
    return platform::UniqueFile(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}
#endif
