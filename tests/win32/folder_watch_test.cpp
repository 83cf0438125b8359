// The watched folder over the system's notices, in both of the backend's
// waits: the main loop's and a handler's.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/test_folder.h"
#include "tests/win32/win32_test.h"

namespace widgets::win32::testing {
namespace {

FormOptions Small() {
    FormOptions options;
    options.clientWidth = 100;
    options.clientHeight = 20;
    return options;
}

class FolderWatchTest : public Win32Test {
protected:
    // The members are initialised in this order. The form comes from the application that the base
    // fixture already holds, and watch is a reference obtained from that form, so main has to
    // stand before it. Destruction runs the other way, so the form goes before the folder it
    // watched.
    test_support::TestFolder folder;
    std::unique_ptr<Form> main = application->CreateForm(Small());
    FolderWatch& watch = main->AddFolderWatch();
    int reports = 0;

    void SetUp() override {
        ASSERT_TRUE(watch.SetFolder(folder.AppFolder()));
        watch.onChange = [this] { ++reports; };
        watch.SetEnabled(true);
    }
};

TEST_F(FolderWatchTest, AWriteWakesTheMainLoopAndAHandlersWait) {
    // The main loop: a timer writes the file, the report closes the form.
    Timer& writer = main->AddTimer();
    writer.onTimer = [&] {
        // The timer stops itself first, so there is one write and the count of exactly one report
        // below can hold.
        writer.SetEnabled(false);
        ASSERT_TRUE(folder.Write(L"ATTR.dat", "7\r\n"));
    };
    // Bounds the wait: if no notice comes, this closes the form after 5 s, Run() returns and
    // reports is still 0.
    Timer& bound = main->AddTimer();
    bound.onTimer = [&] { main->Close(); };
    watch.onChange = [&] {
        ++reports;
        main->Close();
    };
    main->onShow = [&] {
        writer.SetInterval(50);
        writer.SetEnabled(true);
        bound.SetInterval(5000);
        bound.SetEnabled(true);
    };
    application->Run();
    EXPECT_EQ(reports, 1) << "no report within 5 s of the write";

    // A wait inside a handler (WaitForEvent): a new file, a rename and a removal.
    watch.onChange = [&] { ++reports; };
    const std::wstring temporary = (folder.Path() / L"Orlo9.dat.tmp").native();
    const std::wstring store = (folder.Path() / L"Orlo9.dat").native();
    // The order matters: the rename uses up the file that the first change made, and the removal
    // needs the name that the rename gave.
    const std::vector<std::function<bool()>> changes = {
        [&] { return folder.Write(L"Orlo9.dat.tmp", "x"); },
        [&] { return MoveFileExW(temporary.c_str(), store.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE; },
        [&] { return DeleteFileW(store.c_str()) != FALSE; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Read before the change, so that its report counts however soon it comes. The wait asks
        // for an increase and not for an exact number.
        const int before = reports;
        ASSERT_TRUE(changes[i]());
        EXPECT_TRUE(PumpUntil(
            Pump(), [&] { return reports > before; }, 5000))
            << "no report within 5 s of change " << i;
    }
}

TEST_F(FolderWatchTest, AStormOfWritesIsReportedAtMostEveryGatheringTime) {
    const ULONGLONG start = GetTickCount64();
    int writes = 0;
    while (GetTickCount64() - start < 600) {
        ASSERT_TRUE(folder.Write(L"ATTR.dat", std::to_string(++writes)));
        core::WaitWithMessages(Pump(), 1);
    }
    ASSERT_TRUE(PumpUntil(Pump(), [&] { return reports > 0; }));
    PumpFor(Pump(), 300);  // the last write's report
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_GE(reports, 1);
    // Reports are at least 100 ms apart.
    EXPECT_LE(reports, static_cast<int>(elapsed / 100) + 1) << writes << " writes in " << elapsed << " ms";
    EXPECT_GT(writes, reports * 5);
}

TEST_F(FolderWatchTest, AStoppedWatchKeepsTheChangeAndAMissingFolderIsRefused) {
    watch.SetEnabled(false);
    ASSERT_TRUE(folder.Write(L"ATTR.dat", "1"));
    // Messages are pumped for longer than the 100 ms between reports, so a report made in spite of
    // the stop would be counted.
    ASSERT_TRUE(PumpQueued(Pump()));
    PumpFor(Pump(), 150);
    EXPECT_EQ(reports, 0);
    watch.SetEnabled(true);
    EXPECT_TRUE(PumpUntil(Pump(), [&] { return reports == 1; }));

    // The empty last part gives the path a trailing separator. A refused folder also ends the
    // earlier watch, so the write below into the old folder raises nothing.
    EXPECT_FALSE(watch.SetFolder((folder.Path() / L"gone" / L"").native()));
    EXPECT_FALSE(watch.Watching());
    ASSERT_TRUE(folder.Write(L"ATTR.dat", "2"));
    PumpFor(Pump(), 150);
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace widgets::win32::testing
