#include "app/core/greyline.h"

#include "app/core/hslutils.h"
#include "app/core/mapproj.h"
#include "platform/canvas.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

using platform::FromQRgb;
using platform::TColor;

namespace {

// A date and UTC time as the time picker holds it (the year does not matter
// to the base map, only the fraction of the day).
double At(int Month, int Day, int Hour, int Minute = 0)
{
    return platform::EncodeDate(2005, Month, Day) + (Hour * 60 + Minute) / 1440.0;
}

struct Moment {
    const char* Name;
    int Month;  // 1..12
    int Day;
    int Hour;
    int Minute;
    double DateTime() const { return At(Month, Day, Hour, Minute); }
};

const Moment Moments[] = {
    {"21 March 12:00", 3, 21, 12, 0},     {"21 June 12:00", 6, 21, 12, 0},
    {"21 December 12:00", 12, 21, 12, 0}, {"1 January 00:00", 1, 1, 0, 0},
    {"1 January 18:00", 1, 1, 18, 0},     {"1 January 06:07", 1, 1, 6, 7},
    {"15 August 23:59", 8, 15, 23, 59},
};

// The built-in maps, loaded once: the night map is an 8-bit palette picture,
// the day map 24-bit colour.
class GreylineMaps : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Day = new QImage(QStringLiteral(KORVEL_RESOURCES "/daymap.png"));
        Night = new QImage(QStringLiteral(KORVEL_RESOURCES "/nightmap.png"));
    }
    static void TearDownTestSuite()
    {
        delete Day;
        delete Night;
        Day = Night = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(Day->isNull());
        ASSERT_FALSE(Night->isNull());
        ASSERT_EQ(Day->size(), QSize(630, 315));
        SetMapGeometry(Day->width(), Day->height());
    }
    static QImage* Day;
    static QImage* Night;
};
QImage* GreylineMaps::Day = nullptr;
QImage* GreylineMaps::Night = nullptr;

TColor PixelOf(const QImage& Image, int X, int Y)
{
    return FromQRgb(Image.pixel(X, Y));
}

bool InSunBox(const TBaseMapInfo& Info, int X, int Y)
{
    return X >= Info.Sun.SunX - 5 && X < Info.Sun.SunX + 5 && Y >= Info.Sun.SunY - 5
        && Y < Info.Sun.SunY + 5;
}

// The rebuild's merge done the plain way, one pixel and one colour
// conversion at a time from the mask, and the sun mark drawn over it.
QImage ReferenceMerge(const TGreyline& G, const TBaseMapInfo& Info, const QImage& Day,
                      const QImage& Night)
{
    QImage Work = Day.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < Work.height(); ++y)
        for (int x = 0; x < Work.width(); ++x) {
            const TColor m = G.MaskPixel(x, y);
            if (m == platform::clGray) {
                double H, S, L;
                RGBToHSL(PixelOf(Work, x, y), H, S, L);
                Work.setPixel(x, y, platform::ToQRgb(HSLToRGB(H, S, L * 0.7)));
            } else if (m == platform::clBlack) {
                Work.setPixel(x, y, Night.pixel(x, y));
            }
        }
    platform::TCanvas Canvas(Work);
    Canvas.Brush.Color = platform::clYellow;
    Canvas.Ellipse(Info.Sun.SunX - 5, Info.Sun.SunY - 5, Info.Sun.SunX + 5, Info.Sun.SunY + 5);
    return Work;
}

// The mask with its band alone, as an image, filled from the two seeds by
// the platform's flood fill.
QImage ReferenceFill(const TGreyline& G, const TBaseMapInfo& Info)
{
    QImage Mask(G.MaskWidth(), G.MaskHeight(), QImage::Format_RGB32);
    for (int y = 0; y < Mask.height(); ++y)
        for (int x = 0; x < Mask.width(); ++x) {
            const bool band = G.MaskPixel(x, y) == platform::clGray;
            Mask.setPixel(x, y, platform::ToQRgb(band ? platform::clGray : platform::clWhite));
        }
    platform::TCanvas Canvas(Mask);
    Canvas.Brush.Color = platform::clBlack;
    for (const QPoint seed : {Info.WestSeed, Info.EastSeed})
        Canvas.FloodFill(seed.x(), seed.y(), platform::clWhite, platform::fsSurface);
    return Mask;
}

// Pixels of the mask image that differ from the rebuild's mask.
int MaskDifferences(const TGreyline& G, const QImage& Mask)
{
    int n = 0;
    for (int y = 0; y < Mask.height(); ++y)
        for (int x = 0; x < Mask.width(); ++x)
            n += PixelOf(Mask, x, y) != G.MaskPixel(x, y);
    return n;
}

int ImageDifferences(const QImage& A, const QImage& B)
{
    if (A.size() != B.size())
        return INT_MAX;
    int n = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            n += (A.pixel(x, y) & 0xFFFFFF) != (B.pixel(x, y) & 0xFFFFFF);
    return n;
}

// The sun's height above the horizon at a pixel, in degrees, for the map's
// own sun: its declination and sub-solar longitude, the pixel's position by
// the inverse projection.
double SunHeight(const TSunPosition& Sun, int X, int Y)
{
    const double rad = std::numbers::pi / 180;
    const double lat = YToLat(Y) * rad;
    const double lon = XToLong(X) * rad;
    const double c = std::sin(lat) * std::sin(Sun.Declination)
        + std::cos(lat) * std::cos(Sun.Declination) * std::cos(lon - Sun.SubSolarLong);
    return std::asin(std::clamp(c, -1.0, 1.0)) / rad;
}

// Runs of band pixels along one mask row: (first column, length).
std::vector<std::pair<int, int>> BandRuns(const TGreyline& G, int Y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < G.MaskWidth(); ++x) {
        if (G.MaskPixel(x, Y) != platform::clGray)
            continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.emplace_back(x, 1);
    }
    return runs;
}

}  // namespace

// ---------------------------------------------------------------------------
// Sun position and staleness

TEST(Greyline, SunMarkCentres)
{
    SetMapGeometry(630, 315);
    struct Case {
        Moment When;
        int X, Y;
    } const Cases[] = {
        {{"21 March 12:00", 3, 21, 12, 0}, 315, 157},
        {{"21 June 12:00", 6, 21, 12, 0}, 315, 116},
        {{"21 December 12:00", 12, 21, 12, 0}, 315, 198},
        {{"1 January 18:00", 1, 1, 18, 0}, 158, 197},
        // The sun stands 180.08 degrees west: one column beyond the map.
        {{"1 January 00:00", 1, 1, 0, 0}, 630, 197},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.When.Name);
        const TSunPosition Sun = SunPosition(c.When.DateTime(), c.When.Day, c.When.Month - 1);
        EXPECT_EQ(Sun.SunX, c.X);
        EXPECT_EQ(Sun.SunY, c.Y);
    }
}

TEST(Greyline, SunPositionFormulas)
{
    // 21 March: d = (30.4 * 2 + 10 + 21) * 0.0172 = 1.57896, just past pi/2.
    const TSunPosition March = SunPosition(At(3, 21, 12), 21, 2);
    EXPECT_DOUBLE_EQ(March.DayAngle, 91.8 * 0.0172);
    EXPECT_NEAR(March.Declination, 0.0033, 0.00005);
    // 1 January 00:00: the correction takes the sun past the date line.
    const TSunPosition Jan = SunPosition(At(1, 1, 0), 1, 0);
    EXPECT_NEAR(Jan.SubSolarLong * 180 / std::numbers::pi, -180.08, 0.005);
    EXPECT_NEAR(Jan.Declination, -0.409 * std::cos(11 * 0.0172), 1e-15);
    // Only the fraction of the day counts, not the date it belongs to.
    const TSunPosition Later = SunPosition(At(1, 1, 0) + 3000, 1, 0);
    EXPECT_EQ(Later.SubSolarLong, Jan.SubSolarLong);
}

TEST(Greyline, BaseMapStaleAfterMoreThanAThousandthOfADay)
{
    const double t = At(6, 1, 10, 30);
    EXPECT_FALSE(BaseMapStale(t, t));
    EXPECT_FALSE(BaseMapStale(t, t + 1 / 1440.0));  // one minute: 0.000694
    EXPECT_FALSE(BaseMapStale(t, t - 1 / 1440.0));
    EXPECT_FALSE(BaseMapStale(0, 0.001));          // exactly 0.001 is not more
    EXPECT_TRUE(BaseMapStale(t, t + 2 / 1440.0));  // two minutes
    EXPECT_TRUE(BaseMapStale(t, t - 2 / 1440.0));
    EXPECT_TRUE(BaseMapStale(t, t + 1));  // another day, same time
    // The first drawing: GreyTime still 0.
    EXPECT_TRUE(BaseMapStale(0, t));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(BaseMapStale(nan, t));
    EXPECT_TRUE(BaseMapStale(t, nan));
}

// One move to the point due north of the sun, a line for each of the 158
// bearings (the last back to the first point), and where the circle crosses
// 180 degrees a line to one edge and a move to the other on the same row.
TEST(Greyline, TerminatorIsOneClosedCircleWrappedAtTheDateLine)
{
    SetMapGeometry(630, 315);
    for (const Moment& When : Moments) {
        SCOPED_TRACE(When.Name);
        TPenSteps Steps;
        TerminatorSteps(SunPosition(When.DateTime(), When.Day, When.Month - 1), Steps);
        ASSERT_GE(Steps.size(), 159u);
        EXPECT_FALSE(Steps.front().Line);
        EXPECT_TRUE(Steps.back().Line);
        EXPECT_EQ(Steps.back().X, Steps.front().X);
        EXPECT_EQ(Steps.back().Y, Steps.front().Y);
        int wraps = 0;
        for (std::size_t k = 1; k < Steps.size(); ++k) {
            const TPenStep& s = Steps[k];
            EXPECT_GE(s.X, -1);
            EXPECT_LE(s.X, 631);
            EXPECT_GE(s.Y, 0);
            EXPECT_LE(s.Y, 314);
            if (s.Line)
                continue;
            ++wraps;
            const TPenStep& edge = Steps[k - 1];
            EXPECT_TRUE(edge.Line);
            EXPECT_EQ(edge.Y, s.Y);
            EXPECT_EQ(edge.X + s.X, 629);
            EXPECT_TRUE(s.X == 0 || s.X == 629);
        }
        EXPECT_GE(wraps, 1);
        EXPECT_EQ(Steps.size() - 1 - 2 * wraps, 158u);
    }
}

TEST(Greyline, BandColourKeepsHueAndSaturationAtSeventyPercentLightness)
{
    using platform::RGBToColor;
    EXPECT_EQ(DarkenBandColor(platform::clWhite), RGBToColor(178, 178, 178));
    EXPECT_EQ(DarkenBandColor(RGBToColor(255, 0, 0)), RGBToColor(178, 0, 0));
    EXPECT_EQ(DarkenBandColor(platform::clBlack), platform::clBlack);
    double H0, S0, L0, H1, S1, L1;
    const TColor c = RGBToColor(40, 90, 200);
    RGBToHSL(c, H0, S0, L0);
    RGBToHSL(DarkenBandColor(c), H1, S1, L1);
    EXPECT_NEAR(H1, H0, 0.01);
    EXPECT_NEAR(S1, S0, 0.01);
    EXPECT_NEAR(L1, 0.7 * L0, 0.5 / 255);
}

// ---------------------------------------------------------------------------
// The rebuild on the built-in maps

TEST_F(GreylineMaps, PixelsComeFromTheirMapByTheMask)
{
    const Moment& When = Moments[0];
    QImage Work;
    TGreyline G;
    const TBaseMapInfo Info
        = G.Build(Work, *Day, *Night, When.DateTime(), When.Day, When.Month - 1);
    ASSERT_EQ(Work.size(), Day->size());
    // Noon on 21 March: day from column 158 to 472, night beyond.
    EXPECT_EQ(G.MaskPixel(60, 157), platform::clBlack);
    EXPECT_EQ(G.MaskPixel(590, 157), platform::clBlack);
    EXPECT_EQ(G.MaskPixel(250, 157), platform::clWhite);
    EXPECT_EQ(PixelOf(Work, 60, 157), PixelOf(*Night, 60, 157));
    EXPECT_EQ(PixelOf(Work, 590, 200), PixelOf(*Night, 590, 200));
    EXPECT_EQ(PixelOf(Work, 250, 157), PixelOf(*Day, 250, 157));
    EXPECT_EQ(PixelOf(Work, 400, 60), PixelOf(*Day, 400, 60));
    // The band on the equator, 90 degrees east of the sun.
    EXPECT_EQ(G.MaskPixel(472, 157), platform::clGray);
    EXPECT_EQ(PixelOf(Work, 472, 157), DarkenBandColor(PixelOf(*Day, 472, 157)));
    // The sun mark: a yellow inside, a black rim.
    EXPECT_EQ(PixelOf(Work, Info.Sun.SunX, Info.Sun.SunY), platform::clYellow);
    EXPECT_EQ(PixelOf(Work, Info.Sun.SunX - 1, Info.Sun.SunY - 1), platform::clYellow);
    EXPECT_EQ(PixelOf(Work, Info.Sun.SunX - 5, Info.Sun.SunY), platform::clBlack);
    // Outside the mark's box the day map is untouched.
    EXPECT_EQ(PixelOf(Work, Info.Sun.SunX + 5, Info.Sun.SunY),
              PixelOf(*Day, Info.Sun.SunX + 5, Info.Sun.SunY));

    // Every pixel, by its mask value.
    int wrong = 0;
    for (int y = 0; y < Work.height(); ++y)
        for (int x = 0; x < Work.width(); ++x) {
            if (InSunBox(Info, x, y))
                continue;
            const TColor m = G.MaskPixel(x, y);
            const TColor want = m == platform::clBlack ? PixelOf(*Night, x, y)
                : m == platform::clGray                ? DarkenBandColor(PixelOf(*Day, x, y))
                                                       : PixelOf(*Day, x, y);
            wrong += PixelOf(Work, x, y) != want;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GreylineMaps, SeedsAtMidnightAndSixInTheEvening)
{
    struct Case {
        Moment When;
        int WestX, EastX;
        bool WestFills, EastFills;
        int NightX;  // a column on the equator deep in the night
    } const Cases[] = {
        // The sun on column 630: the west seed fills, the east one lies off
        // the mask.
        {{"1 January 00:00", 1, 1, 0, 0}, 463, 797, true, false, 315},
        // The sun on column 158: the west seed lies off the mask.
        {{"1 January 18:00", 1, 1, 18, 0}, -9, 325, false, true, 480},
        // Noon: the map edges cut the night in two, one seed for each part.
        {{"21 March 12:00", 3, 21, 12, 0}, 148, 482, true, true, 20},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.When.Name);
        QImage Work;
        TGreyline G;
        const TBaseMapInfo Info
            = G.Build(Work, *Day, *Night, c.When.DateTime(), c.When.Day, c.When.Month - 1);
        EXPECT_EQ(Info.WestSeed, QPoint(c.WestX, 157));
        EXPECT_EQ(Info.EastSeed, QPoint(c.EastX, 157));
        EXPECT_EQ(Info.WestFilled > 0, c.WestFills);
        EXPECT_EQ(Info.EastFilled > 0, c.EastFills);
        EXPECT_EQ(G.MaskPixel(c.NightX, 157), platform::clBlack);
        EXPECT_EQ(PixelOf(Work, c.NightX, 157), PixelOf(*Night, c.NightX, 157));
        // The night is a large part of the map, never all of it.
        const long long filled = Info.WestFilled + Info.EastFilled;
        EXPECT_GT(filled, 630 * 315 / 4);
        EXPECT_LT(filled, 630 * 315 * 3 / 5);
    }
}

// The band is 16 pixels wide across the near-vertical terminator on the
// equator, centred on the traced column.
TEST_F(GreylineMaps, BandIsSixteenPixelsWideAndCentred)
{
    QImage Work;
    TGreyline G;
    G.Build(Work, *Day, *Night, At(3, 21, 12), 21, 2);
    // The terminator crosses the equator 90 degrees from the sun: columns
    // 315 -/+ 157.5.
    const auto runs = BandRuns(G, 157);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(150, 16));
    EXPECT_EQ(runs[1], std::make_pair(465, 16));
}

// The seeds lie only 8.5 to 10 pixels beyond the band's middle line: a band
// drawn half a pixel toward the upper left (as a 16-pixel pen does when it
// takes pixel corners for its coordinates) covers a seed on about one
// rebuild in five, and the night part that seed serves stays day.
TEST_F(GreylineMaps, NightSideIsFilledAllYearRound)
{
    QImage Work;
    TGreyline G;
    for (int m = 0; m < 12; ++m)
        for (const int day : {1, 11, 21})
            for (int k = 0; k < 24; k += 2) {
                SCOPED_TRACE(testing::Message()
                             << "month " << m + 1 << " day " << day << " hour " << k);
                const TBaseMapInfo Info = G.Build(Work, *Day, *Night, At(m + 1, day, k), day, m);
                for (const QPoint seed : {Info.WestSeed, Info.EastSeed})
                    ASSERT_NE(G.MaskPixel(seed.x(), seed.y()), platform::clGray);
                // The night and the day each take a good half of the map less
                // the band; a seed left in the band would leave its part white.
                long long white = 0;
                for (const std::uint8_t v : G.Mask())
                    white += v == mvDay;
                ASSERT_GT(Info.WestFilled + Info.EastFilled, 85000);
                ASSERT_GT(white, 85000);
            }
}

// Outside the band the mask follows the sun: no day where it is more than 2
// degrees below the horizon, no night where it is more than 2 degrees above.
// Near the equinoxes, when the band runs close to the date line, the band and
// the map edges cut a corner of the night off from both seeds.
TEST_F(GreylineMaps, NightAndDayFollowTheSunOutsideTheBand)
{
    const Moment Cases[] = {
        {"1 January 18:00", 1, 1, 18, 0},      {"14 February 04:10", 2, 14, 4, 10},
        {"18 March 06:23", 3, 18, 6, 23},      {"20 March 06:23", 3, 20, 6, 23},
        {"21 March 06:23", 3, 21, 6, 23},      {"21 March 17:40", 3, 21, 17, 40},
        {"22 March 06:23", 3, 22, 6, 23},      {"5 May 09:30", 5, 5, 9, 30},
        {"21 June 12:00", 6, 21, 12, 0},       {"15 August 23:59", 8, 15, 23, 59},
        {"22 September 06:22", 9, 22, 6, 22},  {"23 September 06:22", 9, 23, 6, 22},
        {"26 September 06:22", 9, 26, 6, 22},  {"30 September 06:22", 9, 30, 6, 22},
        {"30 September 12:00", 9, 30, 12, 0},  {"30 September 17:39", 9, 30, 17, 39},
        {"11 November 20:15", 11, 11, 20, 15}, {"21 December 03:00", 12, 21, 3, 0},
    };
    QImage Work;
    TGreyline G;
    for (const Moment& When : Cases) {
        SCOPED_TRACE(When.Name);
        const TBaseMapInfo Info
            = G.Build(Work, *Day, *Night, When.DateTime(), When.Day, When.Month - 1);
        int dayInNight = 0;
        int nightInDay = 0;
        for (int y = 0; y < G.MaskHeight(); ++y)
            for (int x = 0; x < G.MaskWidth(); ++x) {
                const TColor m = G.MaskPixel(x, y);
                const double height = SunHeight(Info.Sun, x, y);
                dayInNight += m == platform::clWhite && height < -2;
                nightInDay += m == platform::clBlack && height > 2;
            }
        EXPECT_EQ(dayInNight, 0);
        EXPECT_EQ(nightInDay, 0);
    }
}

// 30 September 17:39: the band, the top edge and the left edge enclose the
// night of the north-west corner, which neither seed reaches. That region
// alone is added to what the two seeds fill.
TEST_F(GreylineMaps, NightCutOffFromBothSeedsIsFilled)
{
    QImage Work;
    TGreyline G;
    const TBaseMapInfo Info = G.Build(Work, *Day, *Night, At(9, 30, 17, 39), 30, 8);
    EXPECT_EQ(G.MaskPixel(0, 0), platform::clBlack);
    EXPECT_EQ(PixelOf(Work, 0, 0), PixelOf(*Night, 0, 0));
    EXPECT_LT(SunHeight(Info.Sun, 0, 0), -2);
    const QImage Seeded = ReferenceFill(G, Info);
    EXPECT_EQ(PixelOf(Seeded, 0, 0), platform::clWhite);
    long long added = 0;
    int other = 0;
    for (int y = 0; y < Seeded.height(); ++y)
        for (int x = 0; x < Seeded.width(); ++x) {
            const TColor was = PixelOf(Seeded, x, y);
            const TColor now = G.MaskPixel(x, y);
            if (was == platform::clWhite && now == platform::clBlack)
                ++added;
            else
                other += was != now;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(added, 2000);
    EXPECT_EQ(Info.CutOffFilled, added);
    EXPECT_EQ(ImageDifferences(Work, ReferenceMerge(G, Info, *Day, *Night)), 0);
}

// The fast fill on the mask bytes against the platform's flood fill.
TEST_F(GreylineMaps, NightFillMatchesThePlatformFloodFill)
{
    QImage Work;
    TGreyline G;
    for (const Moment& When : Moments) {
        SCOPED_TRACE(When.Name);
        const TBaseMapInfo Info
            = G.Build(Work, *Day, *Night, When.DateTime(), When.Day, When.Month - 1);
        EXPECT_EQ(MaskDifferences(G, ReferenceFill(G, Info)), 0);
        EXPECT_EQ(Info.CutOffFilled, 0);
    }
}

// The remembered band colours against the plain per-pixel conversion, over
// a day of two-minute rebuilds with one object, then on a changed day map.
TEST_F(GreylineMaps, RebuildIsIdenticalToThePlainPerPixelMerge)
{
    QImage Work;
    TGreyline G;
    const double start = At(9, 2, 0);
    int checked = 0;
    for (int step = 0; step < 720; step += 7) {
        const double t = start + step * 2 / 1440.0;
        const TBaseMapInfo Info = G.Build(Work, *Day, *Night, t, 2, 8);
        // Checking every rebuild would take long: every seventh two-minute
        // step still reuses most band colours from the step before.
        ASSERT_EQ(ImageDifferences(Work, ReferenceMerge(G, Info, *Day, *Night)), 0)
            << "step " << step;
        ++checked;
    }
    EXPECT_GT(checked, 100);
    for (const Moment& When : Moments) {
        SCOPED_TRACE(When.Name);
        const TBaseMapInfo Info
            = G.Build(Work, *Day, *Night, When.DateTime(), When.Day, When.Month - 1);
        EXPECT_EQ(ImageDifferences(Work, ReferenceMerge(G, Info, *Day, *Night)), 0);
    }
    // A changed day map: no band colour of the old one may stay.
    QImage Other = Day->mirrored(true, false);
    const TBaseMapInfo Info = G.Build(Work, Other, *Night, Moments[0].DateTime(), 21, 2);
    EXPECT_EQ(ImageDifferences(Work, ReferenceMerge(G, Info, Other, *Night)), 0);
    // The same picture changed in place.
    Other.setPixel(472, 157, qRgb(255, 255, 255));
    const TBaseMapInfo Again = G.Build(Work, Other, *Night, Moments[0].DateTime(), 21, 2);
    EXPECT_EQ(PixelOf(Work, 472, 157), platform::RGBToColor(178, 178, 178));
    EXPECT_EQ(ImageDifferences(Work, ReferenceMerge(G, Again, Other, *Night)), 0);
}

// A day map of all different colours fills the table of known band colours;
// past its limit the colours are worked out each time, and still the same.
TEST_F(GreylineMaps, ManyColoursBeyondTheColourTable)
{
    QImage Many(630, 315, QImage::Format_RGB32);
    for (int y = 0; y < Many.height(); ++y)
        for (int x = 0; x < Many.width(); ++x)
            Many.setPixel(x, y, 0xFF000000u | ((std::uint32_t(y * 630 + x) * 2654435761u) >> 8));
    QImage Work;
    TGreyline G;
    TBaseMapInfo Info;
    // A band every 17 minutes of a day takes it over most of the map.
    for (int k = 0; k < 85; ++k)
        Info = G.Build(Work, Many, *Night, At(4, 10, 0) + k * 17 / 1440.0, 10, 3);
    EXPECT_EQ(ImageDifferences(Work, ReferenceMerge(G, Info, Many, *Night)), 0);
    // A new picture: the band in new places, every colour unknown.
    QImage Other = Many.mirrored(true, true);
    Info = G.Build(Work, Other, *Night, At(4, 10, 5), 10, 3);
    EXPECT_EQ(ImageDifferences(Work, ReferenceMerge(G, Info, Other, *Night)), 0);
}

// A rebuild replaces the whole picture: a reused work image and object give
// what a fresh one gives, whatever they held.
TEST_F(GreylineMaps, RebuildLeavesNothingOfThePreviousPicture)
{
    TGreyline G;
    QImage Work;
    G.Build(Work, *Day, *Night, At(12, 21, 12), 21, 11);
    G.Build(Work, *Day, *Night, At(6, 21, 3), 21, 5);
    QImage Fresh;
    BuildBaseMap(Fresh, *Day, *Night, At(6, 21, 3), 21, 5);
    EXPECT_EQ(ImageDifferences(Work, Fresh), 0);
    // A work image of another size and format is replaced by the day map's.
    QImage Small(10, 10, QImage::Format_Indexed8);
    BuildBaseMap(Small, *Day, *Night, At(6, 21, 3), 21, 5);
    EXPECT_EQ(Small.format(), QImage::Format_RGB32);
    EXPECT_EQ(ImageDifferences(Small, Fresh), 0);
}

// Wild inputs: the picture keeps the map's size and holds only day, band,
// night and sun-mark pixels, however far the sun lands.
TEST_F(GreylineMaps, WildDateAndTimeDrawInsideTheImage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* Name;
        double DateTime;
        int Day, MonthIndex;
    } const Cases[] = {
        {"NaN time", nan, 1, 0},
        {"1e300", 1e300, 1, 0},
        {"-1e300", -1e300, 1, 0},
        {"infinity", inf, 1, 0},
        {"negative time", -0.25, 1, 0},
        {"day 0", At(2, 1, 12), 0, 1},
        {"day 99", At(2, 1, 12), 99, 1},
        {"no month chosen", At(2, 1, 12), 15, -1},
        {"month 12", At(2, 1, 12), 15, 12},
        {"largest day", At(2, 1, 12), INT_MAX, INT_MIN},
    };
    TGreyline G;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Name);
        QImage Work;
        const TBaseMapInfo Info = G.Build(Work, *Day, *Night, c.DateTime, c.Day, c.MonthIndex);
        ASSERT_EQ(Work.size(), Day->size());
        ASSERT_EQ(G.MaskWidth(), 630);
        ASSERT_EQ(G.MaskHeight(), 315);
        int wrong = 0;
        for (int y = 0; y < Work.height(); ++y)
            for (int x = 0; x < Work.width(); ++x) {
                const TColor m = G.MaskPixel(x, y);
                if (m != platform::clWhite && m != platform::clGray && m != platform::clBlack)
                    ++wrong;
                if (InSunBox(Info, x, y))
                    continue;
                const TColor want = m == platform::clBlack ? PixelOf(*Night, x, y)
                    : m == platform::clGray                ? DarkenBandColor(PixelOf(*Day, x, y))
                                                           : PixelOf(*Day, x, y);
                wrong += PixelOf(Work, x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(GreylineMaps, MissingOrSmallMapsDoNotFault)
{
    QImage Work(5, 5, QImage::Format_RGB32);
    // No day map: no picture.
    BuildBaseMap(Work, QImage(), *Night, At(3, 21, 12), 21, 2);
    EXPECT_TRUE(Work.isNull());
    // No night map, or one smaller than the day map: the night is black
    // where the night map has no pixel.
    QImage Corner = Night->copy(0, 0, 100, 100);
    for (const QImage& NightMap : {QImage(), Corner}) {
        TGreyline G;
        G.Build(Work, *Day, NightMap, At(3, 21, 12), 21, 2);
        ASSERT_EQ(Work.size(), Day->size());
        ASSERT_EQ(G.MaskPixel(20, 157), platform::clBlack);
        ASSERT_EQ(G.MaskPixel(590, 157), platform::clBlack);
        ASSERT_EQ(G.MaskPixel(20, 50), platform::clBlack);
        EXPECT_EQ(PixelOf(Work, 20, 50),
                  NightMap.isNull() ? platform::clBlack : PixelOf(Corner, 20, 50));
        EXPECT_EQ(PixelOf(Work, 590, 157), platform::clBlack);
    }
}
