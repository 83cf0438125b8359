#pragma once
// Program start and end, independent of the backend it runs on.
#include <functional>

#include "platform/file_system.h"
#include "widgets/widgets.h"

namespace palette {

// Creates Form1 and Form2 (the globals) on `application`. A non-empty
// `appFolderOverride` replaces the executable's folder (tests only).
void CreateForms(widgets::Application& application, const platform::NativePath& appFolderOverride = {});
// Releases both forms and the shared variables.
void DestroyForms();
// The whole program: title, both forms, event loop, release. Returns 0.
// `formsMade` runs once both forms exist, before the loop.
int RunProgram(widgets::Application& application, const std::function<void()>& formsMade = {});

}  // namespace palette
