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

namespace {

// Far ends seen from a pole (radians): ordinary places, points on the seam,
// on a start meridian and its opposite, and near either pole.
constexpr double PoleFarEnds[][2] = {{0.9, 0.2},   {0.3, -1.0}, {1e-8, 3.0}, {-0.5, 2.5},
                                     {-1.2, -2.9}, {1.4, pi},   {-1.4, -pi}, {0.2, 1e-8}};
// Start meridians, 1e-8 being what the model's conversion makes of 0.
constexpr double PoleMeridians[] = {1e-8, 0.8, -2.1, pi, -pi};

}  // namespace

TEST(PoleStart, BearingIsTheLimitOffThePoleAndPathPointFollowsIt)
{
    // At the pole itself cos(Lat1) is 6e-17, rounding noise: the bearing came
    // out as pi/2 or 3 pi/2 whatever the far end, and the path went astray.
    for (double pole : {pi / 2, -pi / 2}) {
        const double offPole = pole - std::copysign(1e-7, pole);
        for (double lon1 : PoleMeridians) {
            for (const auto& p : PoleFarEnds) {
                for (bool longPath : {false, true}) {
                    const auto where = ::testing::Message() << pole << "," << lon1 << " -> " << p[0]
                                                            << "," << p[1] << " long " << longPath;
                    double d, b, dOff, bOff, lat, lon;
                    CalcDistBearing(longPath, d, b, pole, lon1, p[0], p[1]);
                    CalcDistBearing(longPath, dOff, bOff, offPole, lon1, p[0], p[1]);
                    EXPECT_GE(b, 0.0) << where;
                    EXPECT_LE(b, 2 * pi) << where;
                    // Off the pole, on or opposite the start meridian, the
                    // quotient's own rounding moves its arccosine by 1.3e-4.
                    EXPECT_NEAR(std::remainder(b - bOff, 2 * pi), 0, 5e-4) << where;
                    EXPECT_NEAR(d, dOff, 2e-7) << where;

                    PathPoint(lat, lon, pole, lon1, b, d);
                    EXPECT_NEAR(lat, p[0], 1e-9) << where;
                    EXPECT_NEAR(std::remainder(lon - p[1], 2 * pi), 0, 1e-9) << where;
                    EXPECT_LE(std::fabs(lon), pi) << where;
                }
            }
        }
    }
}

TEST(PoleStart, OppositePoleAlongTheStartMeridianOwnPoleBesideTheStart)
{
    for (double lon1 : PoleMeridians) {
        double d, b, lat, lon;
        // Every meridian leads to the opposite pole; the limit takes the
        // start's own, so the path crosses the equator at lon1.
        CalcDistBearing(false, d, b, pi / 2, lon1, -pi / 2, 0.4);
        EXPECT_NEAR(d, pi, 1e-7) << lon1;
        EXPECT_EQ(b, pi) << lon1;
        PathPoint(lat, lon, pi / 2, lon1, b, d / 2);
        EXPECT_NEAR(lat, 0, 1e-9) << lon1;
        EXPECT_NEAR(std::remainder(lon - lon1, 2 * pi), 0, 1e-12) << lon1;
        PathPoint(lat, lon, pi / 2, lon1, b, d);
        EXPECT_GT(lat, -pi / 2) << lon1;
        EXPECT_LT(lat, -pi / 2 + 2e-6) << lon1;

        CalcDistBearing(false, d, b, -pi / 2, lon1, pi / 2, 0.4);
        EXPECT_EQ(b, 0.0) << lon1;
        PathPoint(lat, lon, -pi / 2, lon1, b, d / 2);
        EXPECT_NEAR(lat, 0, 1e-9) << lon1;
        EXPECT_NEAR(std::remainder(lon - lon1, 2 * pi), 0, 1e-12) << lon1;

        // Distance 0 stays beside the start, as anywhere else, and the pole
        // paired with itself at another longitude is a path of length 0.
        for (double pole : {pi / 2, -pi / 2}) {
            PathPoint(lat, lon, pole, lon1, 1.0, 0);
            EXPECT_NEAR(std::fabs(lat), pi / 2 - 1e-6, 1e-9) << pole << "," << lon1;
            EXPECT_NEAR(std::remainder(lon - (lon1 - 1e-6), 2 * pi), 0, 1e-12) << lon1;
            CalcDistBearing(false, d, b, pole, lon1, pole, lon1 + 1.0);
            EXPECT_EQ(d, 0.0) << pole << "," << lon1;
            EXPECT_TRUE(b >= 0.0 && b <= 2 * pi) << pole << "," << lon1;
        }
    }
}

TEST(PoleStart, OnlyTheExactPoleTakesTheMeridianRule)
{
    // 89.9999999 degrees is off the pole: the general formulas, to the bit.
    struct Case {
        double Lat1;
        bool LongPath;
        double Dist, Bearing, Lat2, Lon2;  // Lat2, Lon2: PathPoint at 1.0, 2.0
    };
    const Case cases[] = {
        {Radians(89.9999999), false, 1.3707963263280232, 1.8415926544173928, -0.42920367226186912,
         -1.8417484675429161},
        {-Radians(89.9999999), true, 4.5123889808515631, 4.4415926528147409, 0.42920367414788008,
         -0.70015573667433628},
        {0.9, false, 1.2465563648401103, 1.6572717786503817, -0.020586291505719868,
         -1.9700705208042446},
    };
    for (const Case& c : cases) {
        double d, b, lat, lon;
        CalcDistBearing(c.LongPath, d, b, c.Lat1, 0.3, 0.2, -1.0);
        EXPECT_EQ(d, c.Dist) << c.Lat1;
        EXPECT_EQ(b, c.Bearing) << c.Lat1;
        PathPoint(lat, lon, c.Lat1, 0.3, 1.0, 2.0);
        EXPECT_EQ(lat, c.Lat2) << c.Lat1;
        EXPECT_EQ(lon, c.Lon2) << c.Lat1;
    }
    // The pole itself: the far end's meridian -1.0 lies 1.3 east of the
    // start's 0.3, so the bearing is pi - 1.3 from the north pole (pi would
    // lead down 0.3 itself) and 1.3 from the south pole.
    double d, b;
    CalcDistBearing(false, d, b, Radians(90), 0.3, 0.2, -1.0);
    EXPECT_NEAR(b, pi - 1.3, 1e-15);
    CalcDistBearing(false, d, b, Radians(-90), 0.3, 0.2, -1.0);
    EXPECT_NEAR(b, 1.3, 1e-15);
}
