/*
 * Checks the conversion between six-character locators and positions in both directions, first
 * against fixed values and then by round trips over the grid. Longitudes count positive to the
 * west throughout. The two helpers carry the round trips: one builds a locator from six indexes,
 * the other turns it into a position and back and expects the same text. Wrong lengths, odd
 * characters and values off the globe have tests of their own, because the conversions must give a
 * defined result for them too.
 */
#include "app/core/locator.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The indexes come in pairs, longitude before latitude: fields 0 to 17, squares 0 to 9,
// sub-squares 0 to 23. Locator(8, 14, 8, 4, 13, 8) gives "IO84ni". Nothing is checked, so a larger
// index yields a character outside the alphabet.
QString Locator(int f1, int f2, int s1, int s2, int u1, int u2)
{
    QString loc;
    loc += QChar(u'A' + f1);
    loc += QChar(u'A' + f2);
    loc += QChar(u'0' + s1);
    loc += QChar(u'0' + s2);
    loc += QChar(u'a' + u1);
    loc += QChar(u'a' + u2);
    return loc;
}

// An ASSERT leaves only this function, so the loops of the calling test go on after a failure.
void ExpectRoundTrip(const QString& loc)
{
    double lon = 0.0;
    double lat = 0.0;
    LocatorToLatLon(loc, lon, lat);
    ASSERT_EQ(LatLonToLocator(lon, lat), loc) << lon << " " << lat;
    double lon2 = 1.0;
    double lat2 = 1.0;
    LocatorToLatLon(loc.toLower(), lon2, lat2);
    // Case must not change the result by even one bit, hence the exact comparison.
    ASSERT_EQ(lon2, lon);
    ASSERT_EQ(lat2, lat);
}

}  // namespace

// For "IO84ni" the latitude is 50 + 4 + 8 * 0.0416667 + 0.00208333 = 54.33541693, where the last
// term moves the point to the middle of the sub-square. The longitude is counted down from 180.
TEST(Locator, ToPosition)
{
    struct Case {
        const char* loc;
        double lon, lat;
    };
    const Case cases[] = {
        {"io84NI", 2.91250043, 54.33541693},
        {"IO84ni", 2.91250043, 54.33541693},
        {"JO01aa", -0.00416667, 51.00208333},
        {"AA00aa", 179.99583333, -89.99791667},
        {"RR99xx", -179.92083257, 89.96041743},
        {"ZA00aa", -320.00416667, -89.99791667},  // Z counts 25 fields
    };
    for (const Case& c : cases) {
        double lon = 1.0;
        double lat = 1.0;
        LocatorToLatLon(QString::fromLatin1(c.loc), lon, lat);
        EXPECT_NEAR(lon, c.lon, 1e-9) << c.loc;
        EXPECT_NEAR(lat, c.lat, 1e-9) << c.loc;
    }
}

// The starting value 7 shows that both results are really set to zero. A trailing blank counts as
// a seventh character and is not trimmed.
TEST(Locator, WrongLengthGivesZero)
{
    for (const char* loc : {"", "IO84n", "IO84nia", "IO84ni "}) {
        double lon = 7.0;
        double lat = 7.0;
        LocatorToLatLon(QString::fromLatin1(loc), lon, lat);
        EXPECT_EQ(lon, 0.0) << loc;
        EXPECT_EQ(lat, 0.0) << loc;
    }
}

TEST(Locator, EightBitCodesOfAnyCharacter)
{
    // A NUL and a code-page letter (0x80, the euro sign) are still six
    // characters and take their byte values.
    double lon = 0.0;
    double lat = 0.0;
    // The NUL is appended as a QChar because a plain C string would end at it. The sixth character
    // affects the latitude alone, so only that is checked.
    LocatorToLatLon(QStringLiteral("IO84n") + QChar(u'\0'), lon, lat);
    EXPECT_NEAR(lat, 54.0 + (0 - 65) * 0.0416667 + 0.00208333, 1e-9);
    LocatorToLatLon(QStringLiteral("IO84n") + QChar(0x20AC), lon, lat);
    EXPECT_NEAR(lat, 54.0 + (0x80 - 65) * 0.0416667 + 0.00208333, 1e-9);
}

// The north pole is the upper edge of the last field: (90 + 90) / 10 = 18 gives "S", one past "R".
// Likewise -100 gives field -1, the "@" just before "A".
TEST(Locator, FromPosition)
{
    struct Case {
        double lon, lat;
        QString loc;
    };
    const Case cases[] = {
        {0.0, 0.0, QStringLiteral("JJ00aa")},
        {180.0, -90.0, QStringLiteral("AA00aa")},
        {0.0, 90.0, QStringLiteral("JS00aa")},
        {-180.0, 0.0, QStringLiteral("SJ00aa")},
        {2.91250043, 54.33541693, QStringLiteral("IO84ni")},
        // Off the globe the uncorrected characters show.
        {185.0, 0.0, QStringLiteral("AJ70Ua")},
        {0.0, -100.0, QStringLiteral("J@00aa")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LatLonToLocator(c.lon, c.lat), c.loc) << c.lon << " " << c.lat;
}

TEST(Locator, FromPositionNeverFailsOnGarbage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {nan, inf, -inf, 1e300, -1e300, 1e10, -5e9};
    for (double lon : values) {
        for (double lat : values)
            EXPECT_EQ(LatLonToLocator(lon, lat).size(), 6);
    }
}

TEST(Locator, RoundTripEverySquareAndSomeSubSquares)
{
    // Every field and square with the four corner sub-squares and one that
    // moves with the square; all sub-squares of a few squares below.
    for (int f1 = 0; f1 < 18; ++f1)
        for (int f2 = 0; f2 < 18; ++f2)
            for (int s1 = 0; s1 < 10; ++s1)
                for (int s2 = 0; s2 < 10; ++s2) {
                    ExpectRoundTrip(Locator(f1, f2, s1, s2, 0, 0));
                    ExpectRoundTrip(Locator(f1, f2, s1, s2, 23, 23));
                    ExpectRoundTrip(Locator(f1, f2, s1, s2, 0, 23));
                    ExpectRoundTrip(Locator(f1, f2, s1, s2, 23, 0));
                    // For the square IO84 the moving pair is (8 + 56) % 24 = 16 and (14 + 20) % 24
                    // = 10, which is "qk".
                    ExpectRoundTrip(
                        Locator(f1, f2, s1, s2, (f1 + s1 * 7) % 24, (f2 + s2 * 5) % 24));
                }
}

TEST(Locator, RoundTripEverySubSquareOfSomeSquares)
{
    const int squares[][4]
        = {{0, 0, 0, 0}, {17, 17, 9, 9}, {9, 9, 0, 0}, {8, 14, 8, 4}, {0, 17, 9, 9}, {17, 0, 0, 0}};
    for (const auto& sq : squares)
        for (int u1 = 0; u1 < 24; ++u1)
            for (int u2 = 0; u2 < 24; ++u2)
                ExpectRoundTrip(Locator(sq[0], sq[1], sq[2], sq[3], u1, u2));
}
