// The editor's add button, pressed until the list is full: each press must
// stay cheap however long the list already is.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/form2.h"
#include "files/store_file.h"
#include "state/shared_variables.h"
#include "widgets/headless/headless.h"

namespace {

void AddUntilTheListIsFull(benchmark::State& state) {
    widgets::headless::HeadlessApplication application;
    widgets::FormOptions paletteOptions;
    paletteOptions.name = "Form1";
    const std::unique_ptr<widgets::Form> palette = application.CreateForm(paletteOptions);
    state::SharedVariables shared;
    shared.NeedUserEntries = true;
    editor::TForm2 editor(application, shared);
    for (auto _ : state) {
        state.PauseTiming();
        editor.FormShow();
        editor.Edit1.SetText("\x8a\x4f\x8c\x60\x90\xfc");  // 外形線
        state.ResumeTiming();
        while (editor.ListBox1.ItemCount() < files::MaxPresetLines) editor.Button6Click();
        benchmark::DoNotOptimize(editor.ListBox1.ItemCount());
    }
    state.SetItemsProcessed(state.iterations() * files::MaxPresetLines);
}
BENCHMARK(AddUntilTheListIsFull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
