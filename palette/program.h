#pragma once
// Program start and end, independent of the backend it runs on.
#include <functional>

#include "editor/form2.h"
#include "palette/form1.h"
#include "platform/file_system.h"
#include "state/shared_variables.h"
#include "widgets/widgets.h"

namespace palette {

// The shared variables and both forms, for one run. A non-empty
// `appFolderOverride` replaces the executable's folder (tests only).
class Program {
public:
    explicit Program(widgets::Application& application, const platform::NativePath& appFolderOverride = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    state::SharedVariables Shared;
    // The first form created is the main form: the palette. It holds the
    // editor, made next, by reference, and reaches it only once shown.
    TForm1 Form1;
    editor::TForm2 Form2;
};

// The whole program: title, both forms, event loop, release. Returns 0.
// `formsMade` runs once both forms exist, before the loop.
int RunProgram(widgets::Application& application, const std::function<void(Program&)>& formsMade = {});

}  // namespace palette
