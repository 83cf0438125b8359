// A long run of the palette on the headless backend in simulated time: a
// host rewrites the exchange file again and again, often within two seconds
// of its last write, while the user picks presets and opens the editor.
// Every change must reach the palette; the process's resident memory is
// printed at a tenth of the run and at its end.
//   watcher_soak [changes]   (exit 1 when a change was missed)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "editor/form2.h"
#include "harness/file_times.h"
#include "palette/form1.h"
#include "palette/program.h"
#include "widgets/headless/headless.h"

namespace {

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

}  // namespace

int main(int argc, char** argv) {
    const long changes = argc > 1 ? std::atol(argv[1]) : 1000;
    const auto folder =
        std::filesystem::temp_directory_path() / ("vortale-soak-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    const auto attr = folder / "ATTR.dat";

    long missed = 0;
    long picks = 0;
    long editorPasses = 0;
    long residentEarly = 0;
    {
        widgets::headless::HeadlessApplication app;
        palette::Program program(app, (folder / "").native());
        app.ShowMainForm();
        std::mt19937 random(12345);
        auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        // The host's clock: one second per simulated second, from a fixed day.
        const auto day = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1};
        std::int64_t hostMs = 0;

        for (long i = 1; i <= changes; ++i) {
            const std::int32_t tag = static_cast<std::int32_t>(i);
            {
                std::ofstream out(attr, std::ios::binary | std::ios::trunc);
                out << (1 + i % 3) << "\r\n"
                    << (1 + i % 7) << "\r\n0\r\n"
                    << tag << "\r\n"
                    << random() % 100 << "\r\n";
            }
            hostMs += 1;
            SetWriteTime(attr, day + std::chrono::milliseconds(hostMs));
            if (chance(30)) {
                app.UserSelect(program.Form1.ComboBox1, static_cast<int>(random() % 4),
                               static_cast<std::uint32_t>(random() % 900));
                ++picks;
            }
            // Noticed: the palette holds the host's values within three seconds.
            bool noticed = false;
            for (int waited = 0; waited < 3000 && !noticed; waited += 50) {
                app.RunFor(50);
                hostMs += 50;
                noticed = program.Form1.CurAttr.Value4 == tag;
            }
            if (!noticed) ++missed;
            if (i % 50 == 0) {
                app.UserClick(program.Form1.Button1);
                app.UserClick(chance(50) ? program.Form2.Button1 : program.Form2.Button2, 100);
                app.RunFor(200);
                hostMs += 200;
                ++editorPasses;
            }
            // The next write often comes within two seconds of this one.
            const auto gap = static_cast<std::uint32_t>(random() % 1900);
            app.RunFor(gap);
            hostMs += gap;
            if (i == changes / 10) residentEarly = ResidentKilobytes();
        }
        app.UserCloseBox(program.Form1.Window());
        app.RunFor(10);
    }
    const long residentEnd = ResidentKilobytes();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::printf("changes %ld, missed %ld, picks %ld, editor passes %ld\n", changes, missed, picks,
                editorPasses);
    std::printf("resident memory: %ld kB at a tenth of the run, %ld kB at its end\n", residentEarly,
                residentEnd);
    return missed == 0 ? 0 : 1;
}
