#include "palette/program.h"

#include "editor/form2.h"
#include "palette/form1.h"
#include "palette/palette_texts.h"
#include "state/shared_variables.h"

namespace palette {

void CreateForms(widgets::Application& application, const platform::NativePath& appFolderOverride) {
    // The first form created is the main form: the palette.
    Form1 = new TForm1(application, appFolderOverride);
    editor::Form2 = new editor::TForm2(application);
}

void DestroyForms() {
    delete editor::Form2;
    editor::Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    state::ClearPresets();
    state::AppDir.clear();
    state::AttrPath.clear();
}

int RunProgram(widgets::Application& application, const std::function<void()>& formsMade) {
    application.SetTitle(ApplicationTitle);
    CreateForms(application);
    if (formsMade) formsMade();
    application.Run();
    DestroyForms();
    return 0;
}

}  // namespace palette
