#include <windows.h>

#include <cstdlib>
#include <exception>

#include "palette/program.h"
#include "platform/running_palette.h"
#include "platform/single_start.h"
#include "widgets/win32/stopped_exception.h"
#include "widgets/win32/win32_application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        // The command line is not read: the tool has no options.
        // A second start in this folder gives way to the palette running there,
        // before anything reads or writes the folder's files.
        const platform::PaletteFolder folder(platform::ExecutableFolder());
        platform::PaletteMutex single(folder);
        // A palette that is closing lets the folder go once its store is
        // written, an import once it has written the store; this start then
        // takes its place rather than ending unseen, and reads that store.
        for (int tries = 0; single.OtherFirst(); ++tries) {
            if (tries == 3 ||
                platform::BringRunningPaletteToFront(folder, 5000, 20000) != platform::RunningPalette::LetGo)
                return 0;
            single.TryAgain();
        }
        // After an update's restart the system starts the palette again, which
        // then reads the store its end of the session wrote. Not after a crash
        // or a hang: a start that fails would only fail again.
        static_cast<void>(RegisterApplicationRestart(L"", RESTART_NO_CRASH | RESTART_NO_HANG));
        const auto application = widgets::win32::CreateWin32Application(instance);
        return palette::RunProgram(*application, [&folder, &single](palette::Program& program) {
            const HWND window = widgets::win32::NativeHandle(program.Form1.Window());
            platform::MarkRunningPalette(window, folder);
            program.Form1.onClosing = [window, &folder] { platform::MarkPaletteClosing(window, folder); };
            program.Form1.onStoreDone = [window, &folder, &single] {
                single.Release();
                platform::UnmarkPalette(window, folder);
            };
        });
    } catch (...) {
        // The tool shows no messages: it ends with a failure status and a
        // line for a debugger.
        widgets::win32::TraceStoppedException(L"the program's start or end");
        return EXIT_FAILURE;
    }
}

// What std::terminate does in the palette. libstdc++'s own handler writes the
// exception's demangled type to stderr, which a windowed program has not;
// its demangler and the C library's formatter behind it were an eighth of
// the exe. The tool's own way instead: a line for a debugger, then the same
// abort.
#if defined(__GLIBCXX__)
namespace __gnu_cxx {

void __verbose_terminate_handler() {
    if (std::current_exception()) {
        try {
            throw;
        } catch (...) {
            widgets::win32::TraceStoppedException(L"the program's end by std::terminate");
        }
    }
    std::abort();
}

}  // namespace __gnu_cxx
#endif
