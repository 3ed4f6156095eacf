/*
 * Checks the UTC bias in several time zones, and which addresses ShellExec hands to the installed
 * opener. The bias test sets TZ through a scoped guard, then asks for the bias at fixed instants
 * that do not depend on TZ. The address test installs an opener that records each URL and launches
 * nothing, so both the result and the hand-over can be compared. TZ and the opener are
 * process-wide state, so each is put back after use.
 */
#include "platform/oshelp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace platform;

namespace {

// Sets TZ for one test and puts the old one back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* tz)
    {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer from getenv. had_ keeps an unset
        // TZ apart from an empty one.
        if (had_)
            old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// Takes the calendar year and a month from 1, so 2003, 7 becomes tm_year 103, tm_mon 6. timegm
// reads the fields as UTC whatever TZ says.
std::time_t Utc(int y, int m, int d, int h)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    return timegm(&t);
}

}  // namespace

TEST(OsHelp, UtcBiasFollowsTheZoneAndDaylightSaving)
{
    {
        ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");  // one hour east, daylight saving in summer
        EXPECT_EQ(UtcBiasMinutesAt(Utc(2003, 7, 1, 12)), -120);
        EXPECT_DOUBLE_EQ(UtcBiasAt(Utc(2003, 7, 1, 12)), -120.0 / 1440.0);
        EXPECT_EQ(UtcBiasMinutesAt(Utc(2003, 1, 15, 12)), -60);
    }
    {
        // POSIX offsets count west as positive: 5 * 60 = 300, less 60 in summer.
        ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(UtcBiasMinutesAt(Utc(2003, 1, 15, 12)), 300);
        EXPECT_EQ(UtcBiasMinutesAt(Utc(2003, 7, 1, 12)), 240);
    }
    {
        ZoneGuard zone("IST-5:30");
        EXPECT_EQ(UtcBiasMinutesAt(Utc(2003, 7, 1, 12)), -330);
    }
    {
        ZoneGuard zone("UTC0");
        EXPECT_EQ(UtcBiasMinutes(), 0);
        EXPECT_EQ(UtcBias(), 0.0);
    }
}

TEST(OsHelp, OnlyWebAddressesAreOpened)
{
    QList<QUrl> opened;
    // The lambda holds a reference to the local list, so it must not stay installed after this
    // test.
    const UrlOpener old = SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"http://www.example.org/", true},
        {"https://example.org/Beacon/BeaconSchedule.html", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"http://example.org/a;b&c$(id)", true},  // handed over as one address, no shell
        {"http://example.org/`touch x`", false},  // not a valid address as it stands
        {"http://example.org/a|b", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"mailto:someone@example.org", false},
        {"/usr/bin/xterm", false},
        {"xterm -e sh", false},
        {"www.example.org", false},
        {"http://", false},
        {"http:///path", false},
        {"", false},
        {" http://example.org/", false},
        {"http://example.org/\nrm -rf ~", false},
        {"http://exa mple.org/", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(ShellExec(QString::fromLatin1(c.address)), c.opens) << c.address;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.address;
    }
    // The metacharacters reach the URL handler unchanged, as part of the path.
    opened.clear();
    ShellExec(QStringLiteral("http://example.org/a;b&c$(id)"));
    // Stops the test here if nothing was recorded, since opened[0] needs an element.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].host(), QStringLiteral("example.org"));
    EXPECT_EQ(opened[0].path(), QStringLiteral("/a;b&c$(id)"));
    // A refusing handler is reported.
    SetUrlOpener([](const QUrl&) { return false; });
    EXPECT_FALSE(ShellExec(QStringLiteral("http://example.org/")));
    SetUrlOpener(old);
}
