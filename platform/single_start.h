#pragma once
// One palette per folder (Windows only). The palette of a folder holds a
// mutex in the session's namespace, named after the folder, for its whole
// life; a second start in that folder finds it and gives way. An import of
// presets holds the same mutex while it reads and writes the store, so that
// no palette starts on the old list meanwhile.
//
// The name is "Local\Vortale.Palette." and 16 hex digits: the 64-bit FNV-1a
// hash of the folder's identity, its volume's serial and its file ID, so that
// every spelling of one folder (a link, another drive letter, a short name)
// gives one name. A folder that cannot be opened is hashed by its UTF-16 code
// units after upper-casing them with the invariant locale's rules (as the
// file system ignores case), '/' read as '\' and a separator added when the
// folder lacks one.
#include <string>

#include "platform/unique_handle.h"

namespace platform {

// A folder as the single start knows it. The identity costs a file system
// query, so it is worked out once, here, and every name is taken from it.
class PaletteFolder {
public:
    explicit PaletteFolder(const std::wstring& exeFolder);  // folder ends with its separator

    std::wstring MutexName() const;
    // The window property by which a start finds the folder's palette.
    std::wstring WindowMark() const;
    // Held by an import while it holds the folder, so that a start waits for
    // it as it waits for a closing palette.
    std::wstring ImportName() const;
    // Made by a start while it waits for the folder to be let go.
    std::wstring WaitingName() const;

    // The mutex exists: a palette runs there, or an import holds the folder.
    bool Held() const;
    bool ImportUnderWay() const;

private:
    std::wstring hash_;
};

// Holds the folder's mutex from construction to destruction, or to Release.
class PaletteMutex {
public:
    explicit PaletteMutex(const PaletteFolder& folder);
    PaletteMutex(const PaletteMutex&) = delete;
    PaletteMutex& operator=(const PaletteMutex&) = delete;

    // Another palette (or an import) made the mutex first. False also when
    // the mutex could not be made at all: the palette then runs as if alone.
    bool OtherFirst() const { return otherFirst_; }
    // Makes the mutex afresh, for a start that waited for the other holder
    // to let go; OtherFirst tells the outcome again.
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

// Holds the folder for an import, from construction to destruction: its
// mutex, and the mark that tells a start to wait.
class ImportHold {
public:
    explicit ImportHold(const PaletteFolder& folder);
    ImportHold(const ImportHold&) = delete;
    ImportHold& operator=(const ImportHold&) = delete;

    // False when a palette runs there or another import holds it: then
    // nothing is held.
    bool Held() const { return held_; }

private:
    // Before the mutex: a start that finds the folder held then sees at once
    // that it is an import.
    UniqueKernelHandle mark_;
    PaletteMutex mutex_;
    bool held_ = false;
};

}  // namespace platform
