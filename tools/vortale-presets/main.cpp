#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "tools/vortale-presets/presets_tool.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/code_page.h"
#include "platform/single_start.h"
#include "platform/unique_handle.h"

namespace {

// The import holds the folder's mutex from before it reads the store until
// it has written it, so that no palette starts on the old list meanwhile.
class ImportFolderHold : public presets_tool::FolderHold {
public:
    explicit ImportFolderHold(const std::wstring& folder)
        : folder_(presets_tool::FullFolder(folder)), hold_(folder_) {}
    bool Held() const { return hold_.Held(); }

    // A test names two events in VORTALE_PRESETS_IMPORT_PAUSE that it made:
    // "NAME.held" is set here, and the import goes on once "NAME.go" is (a
    // minute at most), so that a palette can start at this very moment.
    void StoreRead() override {
        wchar_t name[200] = {};
        const DWORD length = GetEnvironmentVariableW(L"VORTALE_PRESETS_IMPORT_PAUSE", name, 200);
        if (length == 0 || length >= 200) return;
        const platform::UniqueKernelHandle held(
            OpenEventW(EVENT_MODIFY_STATE, FALSE, (std::wstring(name) + L".held").c_str()));
        const platform::UniqueKernelHandle go(
            OpenEventW(SYNCHRONIZE, FALSE, (std::wstring(name) + L".go").c_str()));
        if (!held || !go) return;
        SetEvent(held.get());
        WaitForSingleObject(go.get(), 60000);
    }

private:
    platform::PaletteFolder folder_;
    platform::ImportHold hold_;
};

// A console shows every character through the wide API; a pipe or a file
// gets the UTF-8 bytes as they are, each line ended by CR LF once (a text-mode
// stream would add a CR before the CR of the export's own line ends).
// False when the text could not all be written.
bool Emit(DWORD which, const std::string& utf8) {
    if (utf8.empty()) return true;
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        // The byte-order mark is for files; a console would show it.
        const std::string_view text =
            std::string_view(utf8).starts_with("\xEF\xBB\xBF") ? std::string_view(utf8).substr(3) : utf8;
        const std::wstring wide = platform::Utf8ToWide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
    }
    std::string bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r')) bytes.push_back('\r');
        bytes.push_back(utf8[i]);
    }
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 20));
        if (!WriteFile(handle, next, part, &written, nullptr) || written == 0) return false;
        next += written;
        left -= written;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<platform::NativePath> arguments(argv + 1, argv + argc);
    platform::StringOutput out, err;
    // The palette of a folder holds a mutex named after it for its whole run.
    const presets_tool::FolderLock lock =
        [](const std::wstring& folder) -> std::unique_ptr<presets_tool::FolderHold> {
        auto hold = std::make_unique<ImportFolderHold>(folder);
        if (!hold->Held()) return nullptr;
        return hold;
    };
    int status = presets_tool::Run(arguments, out, err, lock);
    if (!Emit(STD_OUTPUT_HANDLE, out.Text()) && status == presets_tool::ExitOk) {
        err << "vortale-presets: the output could not be written\n";
        status = presets_tool::ExitFileFailure;
    }
    Emit(STD_ERROR_HANDLE, err.Text());
    return status;
}
#else
int main(int argc, char** argv) {
    std::vector<platform::NativePath> arguments(argv + 1, argv + argc);
    // A Linux process cannot see a palette under Wine; the usage says so.
    platform::StandardStream out(platform::StandardStream::Which::Output);
    platform::StandardStream err(platform::StandardStream::Which::Error);
    return presets_tool::Run(arguments, out, err, {});
}
#endif
