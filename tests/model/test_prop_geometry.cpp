// Great-circle distance, bearing and path points.
#include "model/prop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
constexpr double pi = std::numbers::pi;
constexpr double eps = 1e-12;
}  // namespace

TEST(CalcDistBearing, EquatorEastAndWest)
{
    double d, b;
    CalcDistBearing(false, d, b, 0, 0, 0, -pi / 2);  // 90 degrees east
    EXPECT_NEAR(d, pi / 2, eps);
    EXPECT_NEAR(b, pi / 2, eps);

    CalcDistBearing(true, d, b, 0, 0, 0, -pi / 2);
    EXPECT_NEAR(d, 3 * pi / 2, eps);
    EXPECT_NEAR(b, 3 * pi / 2, eps);

    CalcDistBearing(false, d, b, 0, 0, 0, pi / 2);  // 90 degrees west
    EXPECT_NEAR(d, pi / 2, eps);
    EXPECT_NEAR(b, 3 * pi / 2, eps);

    // 3 pi/2 + pi exceeds 2 pi and loses a turn.
    CalcDistBearing(true, d, b, 0, 0, 0, pi / 2);
    EXPECT_NEAR(d, 3 * pi / 2, eps);
    EXPECT_NEAR(b, pi / 2, eps);
}

TEST(CalcDistBearing, DueNorthAndSouth)
{
    double d, b;
    CalcDistBearing(false, d, b, 0.3, 0.5, 0.8, 0.5);
    EXPECT_NEAR(d, 0.5, 1e-12);
    EXPECT_NEAR(b, 0, 1e-7);
    CalcDistBearing(false, d, b, 0.8, 0.5, 0.3, 0.5);
    EXPECT_NEAR(b, pi, 1e-7);
}

TEST(CalcDistBearing, KnownPath)
{
    // London (51.5 N, 0.1 W) to New York (40.7 N, 74.0 W): about 5570 km
    // at 288 degrees.
    double d, b;
    CalcDistBearing(false, d, b, Radians(51.5), Radians(0.1), Radians(40.7), Radians(74.0));
    EXPECT_NEAR(d * EarthRadius, 5565, 15);
    EXPECT_NEAR(Degrees(b), 288.3, 0.5);
}

TEST(CalcDistBearing, CoincidentAndOppositePointsAreFinite)
{
    double d, b;
    CalcDistBearing(false, d, b, 0.7, -1.2, 0.7, -1.2);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(b, 0.0);
    // At these latitudes sin^2 + cos^2 rounds just below 1: a point paired
    // with itself came out 1.5e-8 rad away at a bearing of pi/2.
    for (double lat : {-37.8, -89.7, -53.4}) {
        CalcDistBearing(false, d, b, Radians(lat), 0.3, Radians(lat), 0.3);
        EXPECT_EQ(d, 0.0) << lat;
        EXPECT_EQ(b, 0.0) << lat;
    }
    CalcDistBearing(true, d, b, 0.7, -1.2, 0.7, -1.2);
    EXPECT_NEAR(d, 2 * pi, eps);
    EXPECT_NEAR(b, pi, eps);

    // Antipodes: the sine of pi is not zero in double, the bearing is defined.
    CalcDistBearing(false, d, b, 0.7, -1.2, -0.7, -1.2 + pi);
    EXPECT_NEAR(d, pi, 1e-7);
    EXPECT_TRUE(std::isfinite(b));
    EXPECT_GE(b, 0.0);
    EXPECT_LE(b, 2 * pi);

    // Poles, as PredictPath passes them.
    CalcDistBearing(false, d, b, Radians(90), Radians(0), Radians(-90), Radians(0));
    EXPECT_TRUE(std::isfinite(d) && std::isfinite(b));
}

TEST(PathPoint, AlongTheEquatorShortAndLong)
{
    double lat, lon;
    PathPoint(lat, lon, 0, 0, pi / 2, pi / 2);
    EXPECT_NEAR(lat, 0, 1e-9);
    EXPECT_NEAR(lon, -pi / 2, 1e-5);  // the arccosine guard costs 1e-6

    PathPoint(lat, lon, 0, 0, pi / 2, 3 * pi / 2);  // folds to 3 pi/2, pi/2
    EXPECT_NEAR(lat, 0, 1e-9);
    EXPECT_NEAR(lon, pi / 2, 1e-5);
}

TEST(PathPoint, WrapsAtTheDateLine)
{
    double lat, lon;
    PathPoint(lat, lon, 0, 3.0, 3 * pi / 2, 0.5);
    EXPECT_NEAR(lat, 0, 1e-9);
    EXPECT_NEAR(lon, 3.5 - 2 * pi, 1e-5);
}

TEST(PathPoint, ZeroDistanceMovesOneMicroradian)
{
    double lat, lon;
    PathPoint(lat, lon, 0.6, 1.0, 1.0, 0);
    EXPECT_NEAR(lat, 0.6, 1e-11);
    EXPECT_NEAR(lon, 1.0 - 1e-6, 1e-9);  // east for a bearing below pi
    PathPoint(lat, lon, 0.6, 1.0, 4.0, 0);
    EXPECT_NEAR(lon, 1.0 + 1e-6, 1e-9);
}

TEST(PathPoint, NeverReachesAPole)
{
    double lat, lon;
    PathPoint(lat, lon, 0.2, 0.3, 1e-8, pi / 2 - 0.2);  // aims at the north pole
    EXPECT_LE(lat, pi / 2 - 1e-6 + 1e-12);
    EXPECT_GT(lat, pi / 2 - 2e-6);
    PathPoint(lat, lon, -0.2, 0.3, pi, pi / 2 - 0.2);
    EXPECT_GE(lat, -pi / 2 + 1e-6 - 1e-12);
    EXPECT_TRUE(std::isfinite(lon));
}

TEST(PathPoint, RetracesCalcDistBearing)
{
    // Going Dist along Bearing from point 1 lands on point 2.
    const double pts[][4] = {{0.9, 0.0, 0.7, 1.29}, {-0.5, 2.0, 0.6, -2.5}, {0.1, -3.0, -0.2, 3.0}};
    for (const auto& p : pts) {
        for (bool longPath : {false, true}) {
            double d, b, lat, lon;
            CalcDistBearing(longPath, d, b, p[0], p[1], p[2], p[3]);
            PathPoint(lat, lon, p[0], p[1], b, d);
            EXPECT_NEAR(lat, p[2], 1e-5);
            EXPECT_NEAR(std::remainder(lon - p[3], 2 * pi), 0, 1e-5);
        }
    }
}
