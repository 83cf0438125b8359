/*
 * Owns the program's run: the shared variables and both forms live inside RunProgram's call and
 * are released when the event loop returns.
 */
#include "palette/program.h"

#include "palette/palette_texts.h"

namespace palette {

// Form2 is bound here before its own constructor has run, so Form1's constructor may keep the
// reference but not use it.
Program::Program(widgets::Application& application, const platform::NativePath& appFolderOverride)
    : Form1(application, Shared, Form2, appFolderOverride), Form2(application, Shared) {}

int RunProgram(widgets::Application& application, const std::function<void(Program&)>& formsMade) {
    application.SetTitle(ApplicationTitle);
    Program program(application);
    if (formsMade) formsMade(program);
    application.Run();
    return 0;
}

}  // namespace palette
