#pragma once
// One palette per folder (Windows only). The palette of a folder holds a
// mutex in the session's namespace, named after the folder, for its whole
// life; a second start in that folder finds it and gives way.
//
// The name is "Local\Vortale.Palette." and 16 hex digits: the 64-bit FNV-1a
// hash of the folder's identity, its volume's serial and its file index, so
// that every spelling of one folder (a link, another drive letter, a short
// name) gives one name. A folder that cannot be opened is hashed by its
// UTF-16 code units after upper-casing them with the invariant locale's rules
// (as the file system ignores case), '/' read as '\' and a separator added
// when the folder lacks one.
#include <string>

#include "platform/unique_handle.h"

namespace platform {

std::wstring PaletteMutexName(const std::wstring& exeFolder);  // folder ends with its separator
bool PaletteRunningIn(const std::wstring& exeFolder);          // the mutex exists

// The window property by which a second start finds the running palette:
// the mutex name's hash under a name of its own.
std::wstring PaletteWindowMark(const std::wstring& exeFolder);

// Holds the folder's mutex from construction to destruction, or to Release.
class PaletteMutex {
public:
    explicit PaletteMutex(const std::wstring& exeFolder);
    PaletteMutex(const PaletteMutex&) = delete;
    PaletteMutex& operator=(const PaletteMutex&) = delete;

    // Another palette made the mutex first. False also when the mutex could
    // not be made at all: the palette then runs as if alone.
    bool OtherFirst() const { return otherFirst_; }
    // Makes the mutex afresh, for a start that waited for the other palette
    // to end; OtherFirst tells the outcome again.
    void TryAgain();
    // Lets the folder go: a palette whose store is written has nothing left
    // that a new start could lose.
    void Release();

private:
    void Create();

    std::wstring name_;
    UniqueKernelHandle handle_;
    bool otherFirst_ = false;
};

}  // namespace platform
