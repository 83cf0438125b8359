// Docked controls share their parent's area: each takes its edge of what
// the earlier ones left, a panel's docked controls stay inside the panel,
// and a strip larger than what is left gets only that.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "widgets/headless/headless.h"

namespace {

using widgets::Bounds;
using widgets::Dock;
using widgets::headless::HeadlessApplication;

// Bounds are compared as text such as "0,70 200 x 30", so a failure prints readable numbers.
std::string Shown(const Bounds& bounds) {
    return std::to_string(bounds.left) + "," + std::to_string(bounds.top) + " " +
           std::to_string(bounds.width) + " x " + std::to_string(bounds.height);
}

// Creation order decides the layout. Of the 100 units of height, bottom takes 30; top asks for 80
// and gets the remaining 70; right still gets its width of 40 but no height. The undocked panel
// keeps its bounds and takes nothing from the others.
TEST(HeadlessDocking, DockedControlsShareWhatTheEarlierOnesLeftAtEveryDensity) {
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        HeadlessApplication app;
        app.SetScreenDpi(dpi);
        widgets::FormOptions options;
        options.name = "Form1";
        options.clientWidth = 200;
        options.clientHeight = 100;
        auto form = app.CreateForm(options);
        widgets::Panel& bottom =
            form->AddPanel({.name = "bottom", .bounds = {5, 5, 10, 30}, .dock = Dock::Bottom});
        // Docked inside bottom, so its height of 1 is replaced by that panel's 30, while its width
        // of 50 stays.
        widgets::Panel& inside =
            form->AddPanel({.name = "inside", .bounds = {0, 0, 50, 1}, .dock = Dock::Left}, &bottom);
        widgets::Panel& loose = form->AddPanel({.name = "loose", .bounds = {10, 10, 20, 20}});
        widgets::Panel& top = form->AddPanel({.name = "top", .bounds = {0, 0, 0, 80}, .dock = Dock::Top});
        widgets::Panel& right =
            form->AddPanel({.name = "right", .bounds = {0, 0, 40, 0}, .dock = Dock::Right});
        const struct {
            widgets::Panel& panel;
            Bounds laidOut;
            // Window pixels at 144 DPI, 1.5 times the laid-out values: a height of 70 becomes 105.
            Bounds at144;
        } expected[] = {
            {bottom, {0, 70, 200, 30}, {0, 105, 300, 45}}, {inside, {0, 0, 50, 30}, {0, 0, 75, 45}},
            {loose, {10, 10, 20, 20}, {15, 15, 30, 30}},   {top, {0, 0, 200, 70}, {0, 0, 300, 105}},
            {right, {160, 70, 40, 0}, {240, 105, 60, 0}},
        };
        for (const auto& e : expected) {
            // The program's own view of the bounds stays the same at both densities; only the
            // window's bounds are scaled.
            EXPECT_EQ(Shown(e.panel.GetBounds()), Shown(e.laidOut)) << e.panel.Name();
            EXPECT_EQ(Shown(widgets::headless::WindowBounds(e.panel)), Shown(dpi == 96 ? e.laidOut : e.at144))
                << e.panel.Name();
        }
    }
}

}  // namespace
