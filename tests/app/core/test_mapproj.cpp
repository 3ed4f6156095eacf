/*
 * Checks the conversion between degrees and map pixels, and the paths built on it as lists of pen
 * steps. West longitudes are positive, so x falls as longitude rises: 180 lands on column 0 and
 * -180 on column 630. The map size lives in globals that the conversions, the wrap rule and the
 * path code share, so each test sets it through a GeometryGuard before calling them. The later
 * tests follow a path from its steps, where Line tells a drawn line from a bare move, to the
 * pixels on a canvas.
 */
#include "app/core/mapproj.h"
#include "model/prop.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Sets the 630 by 315 map on entry and again on exit. The geometry is global, so a test that
// changes it, as the 631 by 316 case does, would otherwise pass its size on to the next test.
struct GeometryGuard {
    GeometryGuard() { SetMapGeometry(630, 315); }
    ~GeometryGuard() { SetMapGeometry(630, 315); }
};

// Counts only the drawn steps; the opening move and the jump between map edges have Line false and
// are left out.
int LineCount(const TPenSteps& steps)
{
    int n = 0;
    for (const TPenStep& s : steps)
        n += s.Line ? 1 : 0;
    return n;
}

}  // namespace

TEST(MapProj, GeometryFromBitmapSize)
{
    GeometryGuard g;
    EXPECT_EQ(MapWidth, 630);
    EXPECT_EQ(CenterX, 315);
    EXPECT_EQ(CenterY, 157);
    // 630 / 360 gives 1.75. The vertical scale is 157 / 90, built on the whole-numbered centre
    // row, so that latitude 90 lands exactly on row 0.
    EXPECT_EQ(PixPerDegX, 1.75);
    EXPECT_EQ(PixPerDegY, 1.7444444444444445);
    SetMapGeometry(631, 316);
    EXPECT_EQ(CenterX, 315);
    EXPECT_EQ(CenterY, 158);
}

TEST(MapProj, ConversionsRoundHalfToEvenInExtendedPrecision)
{
    GeometryGuard g;
    struct Case {
        double deg;
        int pixel;
    };
    // The offset is rounded first and then taken from the centre: 2.0 * 1.75 = 3.5 rounds to 4,
    // giving 315 - 4 = 311, while 6.0 gives 10.5, which rounds to 10 and so 305. Rounding 311.5
    // itself to even would give 312.
    const Case lon[]
        = {{2.0, 311}, {6.0, 305}, {-2.0, 319}, {90.0, 157}, {180.0, 0}, {-180.0, 630}, {0.0, 315}};
    for (const Case& c : lon)
        EXPECT_EQ(LonToX(c.deg), c.pixel) << c.deg;
    // 45 * PixPerDegY lies just above 78.5 only in extended precision.
    const Case lat[] = {{0.0, 157}, {90.0, 0}, {-90.0, 314}, {10.0, 140}, {45.0, 78}};
    for (const Case& c : lat)
        EXPECT_EQ(LatToY(c.deg), c.pixel) << c.deg;
}

TEST(MapProj, ConversionsSaturateOffTheGlobe)
{
    GeometryGuard g;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(LatToY(1e300), INT_MIN);
    EXPECT_EQ(LatToY(-1e300), INT_MAX);
    EXPECT_EQ(LonToX(inf), INT_MIN);
    EXPECT_EQ(LonToX(-inf), INT_MAX);
    // NaN counts as no offset, so it lands on the centre row or column.
    EXPECT_EQ(LatToY(nan), 157);
    EXPECT_EQ(LonToX(nan), 315);
    // Just inside the int range on the far side of the centre.
    EXPECT_EQ(LonToX(-1.2e9), 315 + 2100000000);
    // 1.3e9 * 1.75 is 2.275e9, beyond INT_MAX, so the result is held at the limit instead of
    // wrapping to a negative column.
    EXPECT_EQ(LonToX(-1.3e9), INT_MAX);
}

TEST(MapProj, PixelToPosition)
{
    GeometryGuard g;
    EXPECT_DOUBLE_EQ(YToLat(0), 90.0);
    EXPECT_DOUBLE_EQ(XToLong(0), 180.0);
    EXPECT_EQ(YToLat(157), 0.0);
    EXPECT_EQ(XToLong(315), 0.0);
    EXPECT_DOUBLE_EQ(YToLat(314), -90.0);
    EXPECT_NEAR(XToLong(629), -179.428571428571, 1e-11);
    // Subtracting INT_MIN from the centre in int would overflow; the result must still be a finite
    // number.
    EXPECT_TRUE(std::isfinite(XToLong(INT_MIN)));
}

TEST(MapProj, DateLineWrapRule)
{
    GeometryGuard g;
    struct Case {
        int prev, x;
        TPenSteps expected;
    };
    // A jump wider than CenterX is taken as crossing the date line: 5 to 620 is 615 columns, so
    // the line runs to column 0, the pen moves to 629 and a second line goes on to 620. A jump of
    // 315 is still drawn straight, one of 316 wraps.
    const Case cases[] = {
        {5, 620, {{true, 0, 40}, {false, 629, 40}, {true, 620, 40}}},
        {620, 5, {{true, 629, 40}, {false, 0, 40}, {true, 5, 40}}},
        {0, 315, {{true, 315, 40}}},  // exactly CenterX: straight across
        {315, 0, {{true, 0, 40}}},
        {0, 316, {{true, 0, 40}, {false, 629, 40}, {true, 316, 40}}},
        {100, 101, {{true, 101, 40}}},
        // Saturated pixels must not overflow the jump test.
        {INT_MIN, INT_MAX, {{true, 0, 40}, {false, 629, 40}, {true, INT_MAX, 40}}},
        {INT_MAX, INT_MIN, {{true, 629, 40}, {false, 0, 40}, {true, INT_MIN, 40}}},
    };
    for (const Case& c : cases) {
        TPenSteps steps;
        AddWrappedLine(steps, c.prev, c.x, 40);
        EXPECT_EQ(steps, c.expected) << c.prev << " -> " << c.x;
    }
}

TEST(MapProj, PathStepsEndAtFirstStepBeyondTheDXPoint)
{
    GeometryGuard g;
    // Along the equator eastward from (0, 0): x grows by 0.04 rad a step.
    const double rad = RadDeg;
    struct Case {
        double dist;
        int lines;
        double endRad;
    };
    const Case cases[] = {{0.01, 1, 0.04}, {0.10, 3, 0.12}, {0.039, 1, 0.04}};
    for (const Case& c : cases) {
        // RadDeg turns the distance into degrees, and the minus sign points it east. For 0.10 rad
        // the steps reach 0.04, 0.08 and 0.12, so three lines are drawn and the path ends past its
        // target.
        const TPenSteps steps = PathSteps(0.0, 0.0, 0.0, -c.dist * rad, false);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), (TPenStep{false, 315, 157}));
        EXPECT_EQ(LineCount(steps), c.lines) << c.dist;
        EXPECT_EQ(steps.back().X, LonToX(-c.endRad * rad)) << c.dist;
        EXPECT_EQ(steps.back().Y, 157);
    }
}

TEST(MapProj, LongPathLeavesTheOtherWayAndWraps)
{
    GeometryGuard g;
    const TPenSteps shortPath = PathSteps(0.0, 0.0, 0.0, -30.0, false);
    const TPenSteps longPath = PathSteps(0.0, 0.0, 0.0, -30.0, true);
    EXPECT_EQ(LineCount(shortPath), 14);  // ceil(30 deg / 0.04 rad)
    EXPECT_GT(shortPath[1].X, 315);       // eastward
    EXPECT_LT(longPath[1].X, 315);        // westward
    // 330 degrees of arc: 144 steps, plus the line to the left edge.
    EXPECT_EQ(LineCount(longPath), 145);
    int moves = 0;
    // Starts at 1 because step 0 is the opening move, which has no line before it.
    for (std::size_t i = 1; i < longPath.size(); ++i) {
        if (!longPath[i].Line) {
            ++moves;
            EXPECT_EQ(longPath[i].X, 629);
            EXPECT_EQ(longPath[i - 1], (TPenStep{true, 0, longPath[i].Y}));
        }
    }
    EXPECT_EQ(moves, 1);
    // The last step may overshoot the target, so the end column is compared with a tolerance.
    EXPECT_NEAR(longPath.back().X, LonToX(-30.0), 3);
}

TEST(MapProj, ShortPathAcrossTheDateLine)
{
    GeometryGuard g;
    // 170 W to 170 E: westward over the 180th meridian.
    const TPenSteps steps = PathSteps(0.0, 170.0, 0.0, -170.0, false);
    EXPECT_EQ(steps.front().X, 17);
    bool wrapped = false;
    // Stops one short of the end so that steps[i + 1] can be read.
    for (std::size_t i = 1; i + 1 < steps.size(); ++i) {
        if (!steps[i].Line) {
            wrapped = true;
            EXPECT_EQ(steps[i - 1].X, 0);
            EXPECT_EQ(steps[i].X, 629);
            EXPECT_GT(steps[i + 1].X, 600);
        }
    }
    EXPECT_TRUE(wrapped);
}

TEST(MapProj, PathStepsEndForPositionsOffTheGlobe)
{
    GeometryGuard g;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double cases[][4] = {{nan, nan, nan, nan},
                               {1e300, 0, 10, 10},
                               {0, 0, -1e300, 1e300},
                               {10, 10, std::numeric_limits<double>::infinity(), 5}};
    for (const auto& c : cases) {
        const TPenSteps steps = PathSteps(c[0], c[1], c[2], c[3], false);
        // A full circle takes 158 steps of 0.04 rad, and each step can add one extra line at a map
        // edge. This bound shows that the stepping ends even when the distance is not a number.
        EXPECT_LE(LineCount(steps), 2 * 158);
        EXPECT_GE(LineCount(steps), 1);
    }
}

TEST(MapProj, DrawPathDrawsYellowAndKeepsThePenWidth)
{
    GeometryGuard g;
    QImage image(630, 315, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::TCanvas canvas(image);
    canvas.Pen.Color = platform::clRed;
    canvas.Pen.Width = 1;
    // The canvas starts with a red pen, so yellow afterwards shows that DrawPath sets the colour
    // and leaves it set.
    DrawPath(canvas, 0.0, 0.0, 0.0, -30.0, false);
    EXPECT_EQ(canvas.Pen.Color, platform::clYellow);
    EXPECT_EQ(canvas.Pen.Width, 1);
    EXPECT_EQ(canvas.Pixel(315, 157), platform::clYellow);  // home
    EXPECT_EQ(canvas.Pixel(340, 157), platform::clYellow);  // along the equator
    EXPECT_EQ(canvas.Pixel(300, 157), platform::clBlack);   // not west of home
    EXPECT_EQ(canvas.Pixel(340, 150), platform::clBlack);

    // A home far off the globe starts from a saturated pixel.
    DrawPath(canvas, 1e300, -1e300, 10.0, 10.0, false);
    DrawPath(canvas, std::numeric_limits<double>::quiet_NaN(), 0.0, 10.0, 10.0, true);
}
