#include "widgets/win32/win32_folder_watch.h"

#include <algorithm>
#include <array>

#include "platform/file_system.h"

namespace widgets::win32 {

Win32FolderWatch::Win32FolderWatch(FolderWatches& watches) : watches_(watches) {
    watches_.Add(*this);
}

Win32FolderWatch::~Win32FolderWatch() {
    watches_.Remove(*this);
}

bool Win32FolderWatch::SetFolder(const platform::NativePath& folder) {
    notice_.reset();
    // Sizes and write times for files rewritten in place, names for those
    // written beside and renamed over.
    notice_ = UniqueChangeNotice(FindFirstChangeNotificationW(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE));
    return Watching();
}

void Win32FolderWatch::SetEnabled(bool enabled) {
    model_.SetEnabled(enabled, platform::TickCount());
}

HANDLE Win32FolderWatch::Listening() const {
    return notice_ && model_.WaitsForNotice() ? notice_.get() : nullptr;
}

bool Win32FolderWatch::Rearm() {
    if (notice_ && FindNextChangeNotification(notice_.get())) return true;
    notice_.reset();
    return false;
}

void Win32FolderWatch::TakeNotice() {
    // Listening again first: a change after this point signals again.
    if (Rearm()) model_.Notice(platform::TickCount());
}

void Win32FolderWatch::CheckNotice() {
    if (notice_ && WaitForSingleObject(notice_.get(), 0) == WAIT_FAILED) notice_.reset();
}

void Win32FolderWatch::LookIfDue() {
    const std::uint32_t now = platform::TickCount();
    if (model_.LookIn(now) != std::optional<std::uint32_t>{0}) return;
    const bool more = notice_ && WaitForSingleObject(notice_.get(), 0) == WAIT_OBJECT_0 && Rearm();
    model_.Look(now, more, onChange);
}

void FolderWatches::Remove(Win32FolderWatch& watch) {
    std::erase(watches_, &watch);
}

bool FolderWatches::Idle() const {
    const std::uint32_t now = platform::TickCount();
    return std::none_of(watches_.begin(), watches_.end(), [now](const Win32FolderWatch* watch) {
        return watch->Listening() || watch->LookIn(now);
    });
}

void FolderWatches::Wait(DWORD timeoutMs, DWORD flags) {
    std::array<HANDLE, MAXIMUM_WAIT_OBJECTS - 1> notices{};
    std::array<Win32FolderWatch*, MAXIMUM_WAIT_OBJECTS - 1> owners{};
    DWORD count = 0;
    DWORD wait = timeoutMs;
    const std::uint32_t now = platform::TickCount();
    for (Win32FolderWatch* watch : watches_) {
        if (const HANDLE notice = watch->Listening(); notice && count < notices.size()) {
            notices[count] = notice;
            owners[count++] = watch;
        }
        if (const auto in = watch->LookIn(now)) wait = std::min<DWORD>(wait, *in);
    }
    const DWORD result = MsgWaitForMultipleObjectsEx(count, notices.data(), wait, QS_ALLINPUT, flags);
    if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + count) {
        owners[result - WAIT_OBJECT_0]->TakeNotice();
    } else if (result == WAIT_FAILED) {
        for (DWORD i = 0; i < count; ++i) owners[i]->CheckNotice();
    }
    // By place, not by iterator: a handler may add or remove a watch.
    for (std::size_t i = 0; i < watches_.size(); ++i) watches_[i]->LookIfDue();
}

}  // namespace widgets::win32
