// Holds one file open for writing, sharing only reading, until it is ended:
// another program caught in the middle of its write.
//
//   file_holder <path>                  holds the file as it is
//   file_holder <path> <v1,v2,...>      first rewrites it with these lines
//                                       (CR LF after each), dated 10 s
//                                       ahead, so that any watcher sees it
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3) return 2;
    // The palette may be reading the file at this very moment; a host would
    // try again, and so does the holder, for up to five seconds.
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 500 && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_SHARING_VIOLATION) break;
        if (file == INVALID_HANDLE_VALUE) Sleep(10);
    }
    if (file == INVALID_HANDLE_VALUE) return 1;
    if (argc == 3) {
        std::string bytes;
        for (const wchar_t* c = argv[2]; *c != L'\0'; ++c) {
            if (*c == L',') {
                bytes += "\r\n";
            } else {
                bytes += static_cast<char>(*c);
            }
        }
        bytes += "\r\n";
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            !SetEndOfFile(file))
            return 1;
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER later{};
        later.LowPart = now.dwLowDateTime;
        later.HighPart = now.dwHighDateTime;
        later.QuadPart += 10ULL * 10'000'000ULL;
        const FILETIME stamp{later.LowPart, later.HighPart};
        if (!SetFileTime(file, nullptr, nullptr, &stamp)) return 1;
    }
    Sleep(INFINITE);
    CloseHandle(file);
    return 0;
}
