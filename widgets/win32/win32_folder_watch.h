#pragma once
// Watched folders over the system's change notices, and the one wait that
// listens to them and to the messages together.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/unique_handle.h"
#include "widgets/model/folder_watch_model.h"
#include "widgets/widgets.h"

namespace widgets::win32 {

inline void CloseChangeNotice(HANDLE notice) {
    ::FindCloseChangeNotification(notice);
}
inline HANDLE NoChangeNotice() {
    return INVALID_HANDLE_VALUE;
}
using UniqueChangeNotice = platform::UniqueHandle<HANDLE, &CloseChangeNotice, &NoChangeNotice>;

class FolderWatches;

class Win32FolderWatch final : public FolderWatch {
public:
    explicit Win32FolderWatch(FolderWatches& watches);
    ~Win32FolderWatch() override;
    Win32FolderWatch(const Win32FolderWatch&) = delete;
    Win32FolderWatch& operator=(const Win32FolderWatch&) = delete;

    bool SetFolder(const platform::NativePath& folder) override;
    bool Watching() const override { return static_cast<bool>(notice_); }
    bool Enabled() const override { return model_.Enabled(); }
    void SetEnabled(bool enabled) override;

    // The notice to wait on now, if the watch listens.
    HANDLE Listening() const;
    std::optional<std::uint32_t> LookIn(std::uint32_t now) const { return model_.LookIn(now); }
    // Its notice was signalled.
    void TakeNotice();
    // A wait on the notice failed: a handle that cannot be waited on is let go.
    void CheckNotice();
    void LookIfDue();

private:
    // Listens again; a handle that will not is let go, and the timer the
    // program keeps beside the watch follows the folder alone.
    bool Rearm();

    FolderWatches& watches_;
    model::FolderWatchModel model_;
    UniqueChangeNotice notice_;
};

// Every watch of one application.
class FolderWatches {
public:
    void Add(Win32FolderWatch& watch) { watches_.push_back(&watch); }
    void Remove(Win32FolderWatch& watch);
    // Neither listens nor looks: a plain wait for a message will do.
    bool Idle() const;
    // Blocks until a message comes, a watch's notice or look is due, or the
    // time is up, then serves the watches (their handlers run here).
    // `flags` as for MsgWaitForMultipleObjectsEx: MWMO_INPUTAVAILABLE wakes
    // also for input an earlier peek saw.
    void Wait(DWORD timeoutMs, DWORD flags);

private:
    std::vector<Win32FolderWatch*> watches_;
};

}  // namespace widgets::win32
