#include <windows.h>

#include "palette/program.h"
#include "widgets/win32/win32_application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The command line is not read: the tool has no options.
    const auto application = widgets::win32::CreateWin32Application(instance);
    return RunProgram(*application);
}
