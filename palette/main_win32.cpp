#include <windows.h>

#include "palette/form1.h"
#include "palette/program.h"
#include "palette/running_palette.h"
#include "platform/single_start.h"
#include "widgets/win32/win32_application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The command line is not read: the tool has no options.
    // A second start in this folder gives way to the palette running there,
    // before anything reads or writes the folder's files.
    const std::wstring folder = platform::ExecutableFolder();
    const platform::PaletteMutex single(folder);
    if (single.OtherFirst()) {
        BringRunningPaletteToFront(folder, 5000);
        return 0;
    }
    const auto application = widgets::win32::CreateWin32Application(instance);
    return RunProgram(*application, [&folder] {
        MarkRunningPalette(widgets::win32::NativeHandle(Form1->Window()), folder);
    });
}
