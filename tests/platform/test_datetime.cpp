/*
 * Checks dates and times held as one double, where whole days count from 30 December 1899 and the
 * fraction is the time of day. Tables of known values fix the encoding, and decoding is then
 * checked against it in the other direction. Failing conversions go through a small helper that
 * turns the exception into its message, so the wording is tested along with the failure. Text
 * parsing is compared with the results of EncodeTime, so those rows rely on the encoding tests.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Runs f and returns the message of the EConvertError it throws. Another type of exception is not
// caught here and fails the test, and the fixed text returned without an exception matches none of
// the expected messages.
QString ErrorOf(auto&& f)
{
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

TEST(DateTime, EncodeDateCountsDaysFromTheEpoch)
{
    struct Case {
        int y, m, d;
        double days;
    };
    const Case cases[] = {
        {1899, 12, 30, 0},       {1899, 12, 31, 1},    {1900, 1, 1, 2},
        {1900, 3, 1, 61},  // 1900 no leap year
        {2000, 1, 1, 36526},     {2000, 2, 29, 36585}, {1995, 1, 1, 34700},
        {9999, 12, 31, 2958465}, {1, 1, 1, -693593},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y = 0, m = 0, d = 0;
        // The fraction is moved away from zero on both sides of the epoch. For 1 January of year
        // 1, -693593 becomes -693593.75, which must still decode to day -693593.
        DecodeDate(c.days < 0 ? c.days - 0.75 : c.days + 0.75, y, m,
                   d);  // the time of day counts away from 0
        // Packing the date into one decimal number compares three fields at once: 29 February 2000
        // becomes 20000229.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
}

TEST(DateTime, DecodeDateRoundTripsEveryDayOfFourCenturies)
{
    const double first = EncodeDate(1800, 1, 1);
    const double last = EncodeDate(2200, 12, 31);
    int y0 = 1800, m0 = 1, d0 = 1;
    // Whole day numbers of this size are exact in a double, so stepping by 1 and comparing with ==
    // lose nothing.
    for (double day = first; day <= last; day += 1) {
        int y = 0, m = 0, d = 0;
        DecodeDate(day, y, m, d);
        ASSERT_EQ(EncodeDate(y, m, d), day);
        if (day > first) {  // each step is the next calendar day
            const bool next = (y == y0 && m == m0 && d == d0 + 1)
                || (y == y0 && m == m0 + 1 && d == 1) || (y == y0 + 1 && m == 1 && d == 1);
            ASSERT_TRUE(next) << y << "-" << m << "-" << d;
        }
        y0 = y, m0 = m, d0 = d;
    }
}

TEST(DateTime, ImpossibleDatesRaiseTheDateEncodeError)
{
    struct Case {
        int y, m, d;
    };
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000, checked
    // below, has one. The years 0 and 10000 lie just outside the accepted range of 1 to 9999.
    const Case bad[] = {{2001, 2, 29}, {1900, 2, 29}, {2003, 4, 31}, {2003, 1, 0},  {2003, 0, 1},
                        {2003, 13, 1}, {0, 1, 1},     {10000, 1, 1}, {2003, 1, 32}, {-5, 1, 1}};
    for (const auto& c : bad) {
        EXPECT_EQ(ErrorOf([&] { EncodeDate(c.y, c.m, c.d); }),
                  QStringLiteral("Invalid argument to date encode"));
        // The odd starting value shows that a failed TryEncodeDate leaves its output untouched.
        double v = 123;
        EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, v));
        EXPECT_EQ(v, 123);
    }
    EXPECT_NO_THROW(EncodeDate(2004, 2, 29));
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
}

TEST(DateTime, EncodeAndDecodeTime)
{
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), (86400000.0 - 1) / 86400000.0);
    EXPECT_EQ(ErrorOf([] { EncodeTime(24, 0, 0, 0); }),
              QStringLiteral("Invalid argument to time encode"));
    EXPECT_EQ(ErrorOf([] { EncodeTime(1, 60, 0, 0); }),
              QStringLiteral("Invalid argument to time encode"));

    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(EncodeDate(2003, 6, 1) + EncodeTime(7, 5, 30, 250), h, m, s, ms);
    // Three digits are left for the milliseconds and two each for seconds and minutes, so
    // 7:05:30.250 packs to 70530250 without the fields overlapping.
    EXPECT_EQ(h * 10000000 + m * 100000 + s * 1000 + ms,
              7 * 10000000 + 5 * 100000 + 30 * 1000 + 250);
    // Rounded to the millisecond: just below midnight is the next day's 00:00.
    double v = EncodeDate(2003, 6, 1) + 0.9999999999;
    // The missing 1e-10 of a day is about 0.009 ms, so the time rounds up to midnight. DecodeDate
    // must make the same step to 2 June, or date and time together would be a day off.
    DecodeTime(v, h, m, s, ms);
    EXPECT_EQ(h + m + s + ms, 0);
    int y = 0, mo = 0, d = 0;
    DecodeDate(v, y, mo, d);
    EXPECT_EQ(d, 2);
    // Before the epoch the fraction is still the time of day.
    DecodeDate(-1.25, y, mo, d);
    // The value -1.25 is day -1, 29 December 1899, plus a quarter of a day taken without its sign,
    // which is 06:00.
    DecodeTime(-1.25, h, m, s, ms);
    EXPECT_EQ(y * 10000 + mo * 100 + d, 18991229);
    EXPECT_EQ(h, 6);
}

TEST(DateTime, DecodeOfNonsenseValuesStaysInRange)
{
    // The finite values lie beyond both ends of the calendar, whose day numbers run from -693593
    // to 2958465. The exact result is left open here; just the field ranges are required.
    for (double v : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), 1e300, -1e300, 4e6, -4e6}) {
        int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        DecodeDate(v, y, m, d);
        DecodeTime(v, h, mi, s, ms);
        EXPECT_GE(y, 1);
        EXPECT_LE(y, 9999);
        EXPECT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31);
        EXPECT_TRUE(h >= 0 && h < 24 && mi >= 0 && mi < 60);
    }
}

TEST(DateTime, FracKeepsTheSign)
{
    // Quarters and halves are exact in binary, so plain equality works. The whole part is cut
    // towards zero: -1.25 splits into -1 and -0.25, not into -2 and 0.75.
    EXPECT_EQ(Frac(36526.75), 0.75);
    EXPECT_EQ(Frac(-1.25), -0.25);
    EXPECT_EQ(Frac(3.0), 0.0);
    EXPECT_EQ(Int(-1.75), -1.0);
}

TEST(DateTime, StrToTimeTable)
{
    struct Case {
        const char* text;
        bool ok;
        int h, m, s;
    };
    const Case cases[] = {
        {"12:00", true, 12, 0, 0},
        {"7:5", true, 7, 5, 0},
        {"00:00", true, 0, 0, 0},
        {"23:59", true, 23, 59, 0},
        {"12:00:30", true, 12, 0, 30},
        {" 8 : 15 ", true, 8, 15, 0},
        {"12", true, 12, 0, 0},
        {"25:00", false, 0, 0, 0},
        {"24:00", false, 0, 0, 0},
        {"12:60", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"12:", false, 0, 0, 0},
        {":30", false, 0, 0, 0},
        {"12:00x", false, 0, 0, 0},
        {"12.00", false, 0, 0, 0},
        {"-1:00", false, 0, 0, 0},
        {"12:00:60", false, 0, 0, 0},
        {"99999:00", false, 0, 0, 0},
        {"abc", false, 0, 0, 0},
        // Twelve-hour forms.
        {"1:00 PM", true, 13, 0, 0},
        {"1:00 am", true, 1, 0, 0},
        {"12:00 AM", true, 0, 0, 0},
        {"12:30 pm", true, 12, 30, 0},
        {"1:00:30 PM", true, 13, 0, 30},
        {"11:59PM", true, 23, 59, 0},
        {" 7:05 aM ", true, 7, 5, 0},
        {"12 am", true, 0, 0, 0},
        {"9 Pm", true, 21, 0, 0},
        {"0:30 AM", false, 0, 0, 0},
        {"13:00 PM", false, 0, 0, 0},
        {"00:00 pm", false, 0, 0, 0},
        {"PM", false, 0, 0, 0},
        {"1:00 P", false, 0, 0, 0},
        {"1:00 PMX", false, 0, 0, 0},
        {"1:00 AM PM", false, 0, 0, 0},
        {"1:00 A.M.", false, 0, 0, 0},
        {"1: PM", false, 0, 0, 0},
    };
    // A row that parses must equal EncodeTime exactly. A row that fails is run again through
    // StrToTime, whose message must quote the text as given, with its blanks.
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        double v = -1;
        EXPECT_EQ(TryStrToTime(text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, EncodeTime(c.h, c.m, c.s, 0)) << c.text;
        } else {
            EXPECT_EQ(ErrorOf([&] { StrToTime(text); }),
                      QStringLiteral("'%1' is not a valid time").arg(text));
        }
    }
}

TEST(DateTime, StrToTimeMessageKeepsPercentSignsOfTheText)
{
    // The text looks like QString::arg placeholders. Filling it in must not start another round of
    // replacement, or the quoted input would be changed.
    EXPECT_EQ(ErrorOf([] { StrToTime(QStringLiteral("%1%2")); }),
              QStringLiteral("'%1%2' is not a valid time"));
}

TEST(DateTime, FormatTimeHHNN)
{
    EXPECT_EQ(FormatTimeHHNN(EncodeTime(7, 5, 59, 0)), QStringLiteral("07:05"));
    EXPECT_EQ(FormatTimeHHNN(36526 + EncodeTime(23, 59, 0, 0)), QStringLiteral("23:59"));
    EXPECT_EQ(FormatTimeHHNN(StrToTime(QStringLiteral("12:00"))), QStringLiteral("12:00"));
}

TEST(DateTime, NowIsTheLocalClock)
{
    const double now = Now();
    // Unix time counts seconds from 1 January 1970, which is day 25569 of this scale, so dividing
    // by 86400 and adding that number gives the same moment in UTC.
    const double expect = double(std::time(nullptr)) / 86400.0 + 25569.0;  // 1 January 1970
    // Local time differs from UTC by the zone's offset, at most 14 hours.
    EXPECT_LT(std::fabs(now - expect), 15.0 / 24.0);
}
