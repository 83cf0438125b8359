/*
 * Checks the packing of a local date and time into 32 bits, and the stamp that FileStamp takes
 * from a file's last-write time. The first tests pin PackLocalTime to fixed bit patterns; the
 * later ones use it to build the stamps they expect from real files. The value -1 means that there
 * is no file or that the date cannot be packed. The zone tests run on POSIX only, where TZ can be
 * changed within the process.
 */
#include <ctime>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <stdlib.h>
#include <utime.h>
#endif

namespace {

using platform::PackLocalTime;

struct PackCase {
    int year, month, day, hour, minute, second;
    std::uint32_t packed;  // the bit pattern; 0xFFFFFFFF for "cannot be packed"
};

// The high half holds year minus 1980, month and day in 7, 4 and 5 bits; the low half holds hour,
// minute and half the seconds in 5, 6 and 5. For 2024-05-06 07:08:09 that is 44, 5, 6, or 0x58A6,
// and 7, 8, 4, or 0x3904.
TEST(PackLocalTime, DateHighTimeLowInTwoSecondSteps) {
    const std::vector<PackCase> cases = {
        {1980, 1, 1, 0, 0, 0, 0x00210000u},
        {1980, 1, 1, 0, 0, 1, 0x00210000u},  // odd seconds round down
        {2024, 5, 6, 7, 8, 9, 0x58A63904u},
        {2024, 5, 6, 7, 8, 8, 0x58A63904u},
        {2043, 12, 31, 23, 59, 59, 0x7F9FBF7Du},
        {2044, 1, 1, 0, 0, 0, 0x80210000u},  // the sign bit is part of the date
        {2107, 12, 31, 23, 59, 59, 0xFF9FBF7Du},
        {2107, 12, 31, 23, 59, 58, 0xFF9FBF7Du},
        {1979, 12, 31, 23, 59, 59, 0xFFFFFFFFu},
        {2108, 1, 1, 0, 0, 0, 0xFFFFFFFFu},
        {1601, 1, 1, 0, 0, 0, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            static_cast<std::uint32_t>(PackLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second)),
            c.packed)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
}

// A stamp of -1 would need all bits set, so month 15 and minute 63, which no valid time has. Day
// 31 is used for each month, February too, so PackLocalTime must not answer -1 for a day past the
// month's end.
TEST(PackLocalTime, NeverMinusOneForAValidTime) {
    for (int year : {1980, 2044, 2107}) {
        for (int month = 1; month <= 12; ++month) {
            EXPECT_NE(PackLocalTime(year, month, 31, 23, 59, 59), -1);
            EXPECT_NE(PackLocalTime(year, month, 1, 0, 0, 0), -1);
        }
    }
}

using FileStampTest = TempFolderTest;

TEST_F(FileStampTest, MinusOneForMissingFilesAndFolders) {
    EXPECT_EQ(platform::FileStamp(Path("missing")), -1);
    std::filesystem::create_directory(folder_ / "ATTR.dat");
    EXPECT_EQ(platform::FileStamp(Path("ATTR.dat")), -1);
}

TEST_F(FileStampTest, AFreshFileIsStampedWithTheLocalTimeNow) {
    const std::time_t before = std::time(nullptr);
    const auto path = Path("fresh");
    WriteBytes(path, "x");
    const std::int32_t stamp = platform::FileStamp(path);
    const std::time_t after = std::time(nullptr);
    bool matches = false;
    // The stamp is one of the two-second steps between before and after.
    for (std::time_t t = before - 2; t <= after + 2; ++t) {
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &t);
#else
        localtime_r(&t, &local);
#endif
        matches = matches || stamp == PackLocalTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                    local.tm_hour, local.tm_min, local.tm_sec);
    }
    EXPECT_TRUE(matches) << "stamp " << std::hex << stamp;
}

#ifndef _WIN32
// A time zone for the length of one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // tzset makes the C library take up the changed TZ.
        tzset();
    }
    ~ScopedTimeZone() {
        // When TZ was not set before, old_ is empty and the variable is removed again.
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }
    // A copy would restore TZ a second time when it is destroyed, perhaps in the middle of another
    // zone's use.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string old_;
};

// timegm reads the fields as UTC whatever TZ says, so the cases can be built before a zone is set.
// The tm fields count years from 1900 and months from 0.
std::time_t Utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    return timegm(&utc);
}

struct ZoneCase {
    const char* zone;
    std::time_t written;  // last-write time, UTC
    std::uint32_t stamp;
};

TEST_F(FileStampTest, LocalTimeOfTheZoneInForceIncludingDaylightSaving) {
    // The rule is spelled out in the string, so no zone database is needed: one hour ahead of UTC,
    // two from the last Sunday in March to the last in October. POSIX offsets have the opposite
    // sign, so JST-9 is nine hours ahead and turns 12:34:56 into 21:34:56.
    const char* europe = "CET-1CEST,M3.5.0,M10.5.0/3";
    const std::vector<ZoneCase> cases = {
        {"UTC0", Utc(2024, 1, 15, 12, 34, 56),
         static_cast<std::uint32_t>(PackLocalTime(2024, 1, 15, 12, 34, 56))},
        {"JST-9", Utc(2024, 1, 15, 12, 34, 56),
         static_cast<std::uint32_t>(PackLocalTime(2024, 1, 15, 21, 34, 56))},
        {"JST-9", Utc(2024, 12, 31, 20, 0, 1),
         static_cast<std::uint32_t>(PackLocalTime(2025, 1, 1, 5, 0, 0))},
        {europe, Utc(2024, 1, 15, 12, 34, 56),
         static_cast<std::uint32_t>(PackLocalTime(2024, 1, 15, 13, 34, 56))},
        {europe, Utc(2024, 7, 15, 12, 34, 56),
         static_cast<std::uint32_t>(PackLocalTime(2024, 7, 15, 14, 34, 56))},
        // The year bounds, on either side depending on the zone.
        {"UTC0", Utc(1980, 1, 1, 0, 0, 0), 0x00210000u},
        {"UTC0", Utc(1979, 12, 31, 23, 0, 0), 0xFFFFFFFFu},
        {"JST-9", Utc(1979, 12, 31, 23, 0, 0),
         static_cast<std::uint32_t>(PackLocalTime(1980, 1, 1, 8, 0, 0))},
        {"UTC0", Utc(2107, 12, 31, 23, 59, 59), 0xFF9FBF7Du},
        {"JST-9", Utc(2107, 12, 31, 23, 59, 59), 0xFFFFFFFFu},
    };
    const auto path = Path("stamped");
    WriteBytes(path, "x");
    for (const auto& c : cases) {
        // The zone must be in force while FileStamp converts the time; it ends with each pass,
        // before the next one is set.
        ScopedTimeZone zone(c.zone);
        const utimbuf times{c.written, c.written};
        ASSERT_EQ(utime(path.c_str(), &times), 0);
        EXPECT_EQ(static_cast<std::uint32_t>(platform::FileStamp(path)), c.stamp)
            << c.zone << " at " << c.written;
    }
}
#endif

}  // namespace
