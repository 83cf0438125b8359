// The watched folder: the system's notices gathered into reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/event_pump.h"
#include "widgets/headless/headless.h"

namespace {

using widgets::FolderWatch;
using widgets::headless::HeadlessApplication;

#ifdef _WIN32
const platform::NativePath Folder = L"C:\\cad\\";
const platform::NativePath OtherFolder = L"C:\\other\\";
#else
const platform::NativePath Folder = "/cad/";
const platform::NativePath OtherFolder = "/other/";
#endif

// A watch on Folder, started, whose reports are the times from the start.
struct WatchedFolder {
    HeadlessApplication app;
    std::unique_ptr<widgets::Form> form = app.CreateForm({});
    FolderWatch& watch = form->AddFolderWatch();
    std::uint32_t start = app.TickCount();
    std::vector<std::uint32_t> reports;

    WatchedFolder() {
        watch.onChange = [this] { reports.push_back(Now()); };
        EXPECT_TRUE(watch.SetFolder(Folder));
        watch.SetEnabled(true);
    }
    std::uint32_t Now() { return core::TicksSince(start, app.TickCount()); }
    void ChangeAt(std::uint32_t at, const platform::NativePath& folder = Folder) {
        app.Post([this, folder] { app.RaiseFolderChange(folder); }, at - Now());
    }
    void At(std::uint32_t at, std::function<void()> step) { app.Post(std::move(step), at - Now()); }
};

struct WatchScript {
    std::string name;
    std::vector<std::uint32_t> changes;                  // times from the start
    std::vector<std::pair<std::uint32_t, bool>> starts;  // (time, started or stopped)
    std::vector<std::uint32_t> expectedReports;
};

TEST(HeadlessFolderWatch, ReportsOnceTheFolderIsQuietAndNotTooOften) {
    const std::vector<WatchScript> scripts = {
        {"one change, read once quiet", {100}, {}, {105}},
        // Notices that come between looks are seen at the next one.
        {"a write in steps is one change", {100, 102, 104, 108}, {}, {115}},
        {"a second change soon after waits for the gathering time", {100, 135}, {}, {105, 205}},
        {"a change long after is read at once", {100, 400}, {}, {105, 405}},
        {"a change while stopped is read once started", {100}, {{50, false}, {300, true}}, {305}},
        {"stopped before its look, read at once when started", {100}, {{103, false}, {300, true}}, {300}},
        {"stopped for good, nothing", {100}, {{50, false}}, {}},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        WatchedFolder folder;
        for (const std::uint32_t at : script.changes) folder.ChangeAt(at);
        for (const auto& [at, started] : script.starts)
            folder.At(at, [&folder, on = started] { folder.watch.SetEnabled(on); });
        folder.app.RunFor(1000);
        EXPECT_EQ(folder.reports, script.expectedReports);
    }
}

TEST(HeadlessFolderWatch, AStormOfWritesIsReadAtMostEveryGatheringTime) {
    WatchedFolder folder;
    // A write every millisecond for 900 ms, as a host in a loop writes.
    for (std::uint32_t at = 100; at < 1000; ++at) folder.ChangeAt(at);
    folder.app.RunFor(2000);
    ASSERT_FALSE(folder.reports.empty());
    EXPECT_EQ(folder.reports.front(), 200u);  // one comes while the storm goes on
    for (std::size_t i = 1; i < folder.reports.size(); ++i) {
        EXPECT_GE(folder.reports[i] - folder.reports[i - 1], 100u) << "report " << i;
        EXPECT_LE(folder.reports[i] - folder.reports[i - 1], 105u) << "report " << i;
    }
    EXPECT_GE(folder.reports.back(), 1004u);  // the last write is read too
    EXPECT_LE(folder.reports.back(), 1100u);
    EXPECT_LE(folder.reports.size(), 10u);
}

TEST(HeadlessFolderWatch, OtherFoldersAndFoldersWithoutNoticesGiveNoReports) {
    WatchedFolder folder;
    folder.ChangeAt(100, OtherFolder);
    folder.app.RunFor(500);
    EXPECT_TRUE(folder.reports.empty());

    // A folder the system gives no notices for is refused; the watch stays quiet.
    folder.app.SetFolderNotices(false);
    EXPECT_FALSE(folder.watch.SetFolder(Folder));
    EXPECT_FALSE(folder.watch.Watching());
    folder.ChangeAt(600);
    folder.app.RunFor(500);
    EXPECT_TRUE(folder.reports.empty());
}

TEST(HeadlessFolderWatch, NeverReportsIntoItsOwnHandlerAndKeepsWhatCameMeanwhile) {
    WatchedFolder folder;
    int depth = 0;
    int deepest = 0;
    folder.watch.onChange = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        folder.reports.push_back(folder.Now());
        if (folder.reports.size() == 1) core::WaitWithMessages(folder.app, 300);
        --depth;
    };
    folder.ChangeAt(100);
    folder.ChangeAt(200);  // inside the first report's wait
    folder.app.RunFor(1000);
    EXPECT_EQ(deepest, 1);
    // The handler ended at 406; the change it kept is read once quiet.
    EXPECT_EQ(folder.reports, (std::vector<std::uint32_t>{105, 411}));
}

TEST(HeadlessFolderWatch, GathersAcrossTheTickCountersWrap) {
    WatchedFolder folder;
    folder.app.SetTickCount(0xFFFFFFF0u);
    folder.start = folder.app.TickCount();
    folder.ChangeAt(10);
    folder.ChangeAt(14);
    folder.ChangeAt(18);  // the counter wraps at 16
    folder.ChangeAt(30);
    folder.app.RunFor(500);
    EXPECT_EQ(folder.reports, (std::vector<std::uint32_t>{25, 125}));
}

}  // namespace
