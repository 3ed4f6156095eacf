#include "app/core/mousepos.h"

#include "app/core/mapproj.h"
#include "test_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The degree sign as the texts write it.
QString D(const char* Text)
{
    return QString::fromUtf8(Text).replace(QLatin1Char('#'), QChar(0x00BA));
}

class MousePos : public ::testing::Test {
protected:
    void SetUp() override { SetMapGeometry(630, 315); }

    void Add(const char* Call, double Lat, double Long, const char* Name)
    {
        Table[Count++] = {QString::fromUtf8(Call), Lat, Long, QString::fromUtf8(Name)};
    }

    TLocationTable Table;
    int Count = 0;
};

}  // namespace

TEST_F(MousePos, PixelToPosition)
{
    struct Case {
        int x, y;
        double lat, moveLong, clickLong;
    };
    const Case cases[] = {
        {315, 157, 0.0, 0.0, 0.0},
        {0, 0, 90.0, 180.0, 180.0},
        {629, 314, -90.0, -179.428571, -179.428571},
        {-50, 400, -139.299363, 208.571429, 208.571429},
        // Right of the map the read-out wraps once; the click keeps the point.
        {640, 157, 0.0, 174.285714, -185.714286},
        {1000, -100, 147.324841, -31.428571, -391.428571},
    };
    for (const Case& c : cases) {
        double lat = 1.0;
        double lon = 1.0;
        MousePosition(c.x, c.y, lat, lon);
        EXPECT_NEAR(lat, c.lat, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(lon, c.moveLong, 1e-6) << c.x << "," << c.y;
        ClickPosition(c.x, c.y, lat, lon);
        EXPECT_NEAR(lat, c.lat, 1e-6);
        EXPECT_NEAR(lon, c.clickLong, 1e-6);
        EXPECT_EQ(lat, YToLat(c.y));
        EXPECT_EQ(lon, XToLong(c.x));
    }
}

TEST_F(MousePos, ReadoutText)
{
    Add("G", 51.5, 0.1, "England");
    struct Case {
        int x, y;
        const char* text;
    };
    const Case cases[] = {
        {315, 157, "Position:  0.00#W  0.00#N  Locator: JJ00aa    "},
        {0, 0, "Position: 180.00#W 90.00#N  Locator: AS00aa    "},
        {629, 314, "Position: -179.43#W -90.00#N  Locator: RA90ra    "},
        // Beyond the map the locator's characters leave the alphabet.
        {-50, 400, "Position: 208.57#W -139.30#N  Locator: @=61[r    "},
        {640, 157, "Position: 174.29#W  0.00#N  Locator: AJ20ua    "},
        // Row 67 is 51.59 N, near London.
        {315, 67, "Position:  0.00#W 51.59#N  Locator: JO01ao    Call area: England (G)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MouseReadout(c.x, c.y, Table, Count), D(c.text))
            << MouseReadout(c.x, c.y, Table, Count).toStdString();
}

TEST_F(MousePos, NearestPlaceWithinTheLimit)
{
    Add("A", 1.0, 1.0, "First");       // sum 2 from (0, 0)
    Add("B", -2.0, 0.0, "Second");     // sum 2: a tie, the first wins
    Add("C", 0.0, -1.5, "Third");      // sum 1.5: nearer still, found later
    Add("D", 10.0, 10.0, "Far away");  // never near (0, 0)
    Add("E", 0.0, -179.5, "Date line");
    struct Case {
        double lat, lon;
        int count, nearest;
    };
    const Case cases[] = {
        {0.0, 0.0, 2, 0},     // tie between A and B
        {0.0, 0.0, 4, 2},     // C is nearer than both
        {0.0, 0.0, 0, -1},    // empty table
        {0.0, 0.0, -3, -1},   // a count below 0 is an empty table
        {13.0, 11.0, 4, -1},  // sum 4.0 exactly is not taken...
        {12.99, 11.0, 4, 3},  // ...3.99 is
        {14.0, 10.0, 4, -1},  // exactly 4.0 away
        {10.0, 13.99, 4, 3},  // 3.99 in longitude alone
        // No wrap at 180 degrees: 179.5 W and 179.5 E are 359 apart.
        {0.0, 179.5, 5, -1},
        {0.0, -178.0, 5, 4},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 4, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestPlace(c.lat, c.lon, Table, c.count), c.nearest)
            << c.lat << "," << c.lon << " of " << c.count;

    // The order of the table decides a tie.
    std::swap(Table[0], Table[1]);
    EXPECT_EQ(CallAreaText(0.0, 0.0, Table, 2), QStringLiteral("Call area: Second (B)"));
    EXPECT_EQ(DXPointName(0.0, 0.0, Table, 2), QStringLiteral("B (Second)"));

    // A count beyond the table reads no further than its end.
    EXPECT_EQ(NearestPlace(10.0, 10.0, Table, MaxLocations + 100), 3);
    EXPECT_EQ(NearestPlace(50.0, 50.0, Table, MaxLocations + 100), -1);
}

TEST_F(MousePos, NamesInBothOrders)
{
    Add("VK6", -32.0, -116.0, "Western Australia");
    Add("", 0.0, 0.0, "");
    EXPECT_EQ(CallAreaText(-31.0, -115.0, Table, Count),
              QStringLiteral("Call area: Western Australia (VK6)"));
    EXPECT_EQ(DXPointName(-31.0, -115.0, Table, Count), QStringLiteral("VK6 (Western Australia)"));
    // A place with empty fields is still a place.
    EXPECT_EQ(DXPointName(0.5, 0.5, Table, Count), QStringLiteral(" ()"));
    EXPECT_EQ(CallAreaText(0.5, 0.5, Table, Count), QStringLiteral("Call area:  ()"));

    // Fields cut at a NUL, as the place file's fixed fields are read.
    Table[0].Call = QStringLiteral("VK6") + QChar(0) + QStringLiteral("zz");
    Table[0].Name = QStringLiteral("WA") + QChar(0) + QStringLiteral("junk");
    EXPECT_EQ(DXPointName(-32.0, -116.0, Table, Count), QStringLiteral("VK6 (WA)"));
    EXPECT_EQ(CallAreaText(-32.0, -116.0, Table, Count), QStringLiteral("Call area: WA (VK6)"));
}

TEST_F(MousePos, DXPointByItsCoordinates)
{
    Add("G", 51.5, 0.5, "England");
    struct Case {
        double lat, lon;
        const char* name;
    };
    const Case cases[] = {
        {0.0, 0.0, " 0.00#W  0.00#N"},
        {-33.868, -151.21, "-151.21#W -33.87#N"},
        {-139.299363, 208.571429, "208.57#W -139.30#N"},
        {49.5, 2.5, " 2.50#W 49.50#N"},  // 4.0 from the place: not near
        {49.5, 2.25, "G (England)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DXPointName(c.lat, c.lon, Table, Count), D(c.name))
            << DXPointName(c.lat, c.lon, Table, Count).toStdString();
    EXPECT_EQ(DXPointName(51.5, 0.5, Table, 0), D(" 0.50#W 51.50#N"));
}

TEST_F(MousePos, ReadsThePlaceTableInForceByDefault)
{
    const TLocationTable saved = Locations;
    const int savedCount = LocationCount;
    Locations = {};
    Locations[0] = {QStringLiteral("JA"), 35.7, -139.7, QStringLiteral("Japan")};
    LocationCount = 1;
    EXPECT_EQ(DXPointName(36.0, -140.0), QStringLiteral("JA (Japan)"));
    EXPECT_TRUE(MouseReadout(560, 95).endsWith(QStringLiteral("  Call area: Japan (JA)")))
        << MouseReadout(560, 95).toStdString();
    LocationCount = 0;
    EXPECT_TRUE(MouseReadout(560, 95).endsWith(QStringLiteral("    ")));
    Locations = saved;
    LocationCount = savedCount;
}
