/*
 * Builds the two forms in global pointers, runs the event loop between their creation and release,
 * and clears the shared presets and paths at the end.
 */
#include "palette/program.h"

#include "editor/form2.h"
#include "files/shared_state.h"
#include "palette/form1.h"
#include "palette/palette_texts.h"

void CreateForms(widgets::Application& application, const platform::NativePath& appFolderOverride) {
    // The first form created is the main form: the palette.
    Form1 = new TForm1(application, appFolderOverride);
    Form2 = new TForm2(application);
}

void DestroyForms() {
    // Form2 goes first, the reverse of the creation order, and each global is null once its form
    // is gone.
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    ClearPresets();
    AppDir.clear();
    AttrPath.clear();
}

int RunProgram(widgets::Application& application, const std::function<void()>& formsMade) {
    application.SetTitle(ApplicationTitle);
    CreateForms(application);
    if (formsMade) formsMade();
    application.Run();
    DestroyForms();
    return 0;
}
