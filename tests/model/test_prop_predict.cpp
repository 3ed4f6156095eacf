// Path prediction: hop counts, MUF factors, fade, candidate choice, outputs.
#include "model/prop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;

struct Result {
    double Dist = -1, Bearing = -1, MUF = -1, LUF = -1, Signal = -1;
    int Hops = -1;
    bool ELayer = true;
};

Result Predict(double lat1, double lon1, double lat2, double lon2, double freq, double signal,
               bool longPath = false, int day = 15, int month = 6, int ssn = 100, double time = 0.5,
               int k = 2)
{
    Result r;
    r.Signal = signal;
    PredictPath(day, month, ssn, lat1, lon1, lat2, lon2, time, freq, k, longPath, r.Dist, r.Bearing,
                r.MUF, r.LUF, r.Signal, r.Hops, r.ELayer);
    return r;
}

// The station rating is process state: every test starts and ends at 10.
class PredictPathTest : public ::testing::Test {
protected:
    void SetUp() override { SetStationRating(10); }
    void TearDown() override { SetStationRating(10); }
};

// Transmitted level of the status line at rating r.
double Level(int r)
{
    return std::pow(3.163, 18 - r);
}

}  // namespace

TEST(HopCountRange, ListsTried)
{
    struct Case {
        int Rating;
        double Dist;
        int nMin, nMax;
    };
    // nMin > nMax: nothing fits.
    const Case cases[] = {
        {10, 1500, 1, 1},   {10, 2000, 1, 2},   {10, 3000, 2, 2},    {10, 9000, 4, 5},
        {10, 19999, 7, 10}, {10, 25000, 9, 10}, {10, 30000, 11, 10}, {1, 30000, 7, 10},
        {1, 40000, 10, 10}, {4, 38999, 10, 10}, {4, 39000, 11, 10},  {10, 0, 1, 1},
    };
    for (const Case& c : cases) {
        int nMin = 0, nMax = 0;
        const bool fits = HopCountRange(c.Dist, c.Rating, nMin, nMax);
        EXPECT_EQ(nMin, c.nMin) << c.Dist << " km at rating " << c.Rating;
        EXPECT_EQ(nMax, c.nMax) << c.Dist << " km at rating " << c.Rating;
        EXPECT_EQ(fits, c.nMin <= c.nMax) << c.Dist << " km at rating " << c.Rating;
    }
    EXPECT_EQ(HopMax(1), 4350);
    EXPECT_EQ(HopMax(4), 3900);
    EXPECT_EQ(HopMax(10), 3000);
}

TEST(HopFactors, FAndELayer)
{
    // Up to 6367 pi/5 km (just over 4000 km) the F factor is exactly 3.139875.
    for (double km : {0.0, 100.0, 1000.0, 3000.0, 6367 * pi / 5})
        EXPECT_EQ(FLayerMufFactor(km / EarthRadius), 3.139875) << km;
    EXPECT_NEAR(FLayerMufFactor(4349.999 / EarthRadius), 3.1098, 5e-5);
    EXPECT_LT(FLayerMufFactor(4100 / EarthRadius), 3.139875);

    EXPECT_NEAR(ELayerMufFactor(1000 / EarthRadius, true), 2.5223, 5e-5);
    EXPECT_NEAR(ELayerMufFactor(2249.9 / EarthRadius, true), 4.3164, 5e-5);
    EXPECT_EQ(ELayerMufFactor(2250 / EarthRadius, false), 4.37875);
    EXPECT_EQ(ELayerMufFactor(0, true), 1.0);  // a zero-length hop
}

TEST(FadeFactor, Thresholds)
{
    EXPECT_EQ(FadeFactor(0.5), 1.0);
    EXPECT_EQ(FadeFactor(1.0), 1.0);  // exactly 0.9 of the layer's MUF
    const double q = 0.945 / 0.9;     // signal quartered at 0.945 of the MUF
    EXPECT_NEAR(FadeFactor(q) * FadeFactor(q), 0.25, 1e-12);
    EXPECT_NEAR(FadeFactor(0.99 / 0.9), 0.0, 1e-14);  // 0 but for rounding
    EXPECT_EQ(FadeFactor(1.1), 0.0);
    EXPECT_EQ(FadeFactor(3.0), 0.0);
}

TEST_F(PredictPathTest, StationRatingIsClampedAndRead)
{
    EXPECT_EQ(StationRating(), 10);
    SetStationRating(0);
    EXPECT_EQ(StationRating(), 1);
    SetStationRating(11);
    EXPECT_EQ(StationRating(), 10);
    SetStationRating(4);
    EXPECT_EQ(StationRating(), 4);

    // 0 N 0 to 0 N 31.5 E is about 3500 km: one hop only from rating 5 down
    // (HopMax 3750 and more); at rating 10 it needs two.
    SetStationRating(10);
    EXPECT_EQ(Predict(0, 0, 0, -31.5, 0, 0).Hops, 2);
    SetStationRating(1);
    const Result r = Predict(0, 0, 0, -31.5, 0, 0);
    EXPECT_GE(r.Hops, 1);
    EXPECT_LE(r.Hops, 2);
}

TEST_F(PredictPathTest, DistanceAndBearing)
{
    const Result s = Predict(51.5, 0.1, 40.7, 74.0, 14, Level(10));
    const Result l = Predict(51.5, 0.1, 40.7, 74.0, 14, Level(10), true);
    EXPECT_NEAR(s.Dist, 5565, 15);
    EXPECT_NEAR(s.Bearing, 288.3, 0.5);
    EXPECT_NEAR(s.Dist + l.Dist, 2 * pi * EarthRadius, 1e-6);
    EXPECT_NEAR(std::fabs(s.Bearing - l.Bearing), 180, 1e-9);
}

TEST_F(PredictPathTest, NoHopCountFits)
{
    // 60 degrees along the equator: the long path is 33,338 km, too long for
    // ten hops of 3000 km at rating 10.
    const Result r = Predict(0, 0, 0, -60, 14, Level(10), true);
    EXPECT_NEAR(r.Dist, EarthRadius * 5 * pi / 3, 1e-3);  // the 1e-8 guard moves 0 N 0
    EXPECT_NEAR(r.Bearing, 270, 1e-6);
    EXPECT_EQ(r.MUF, 0.0);
    EXPECT_EQ(r.LUF, 0.2);
    EXPECT_EQ(r.Signal, 0.0);
    EXPECT_EQ(r.Hops, 0);
    EXPECT_FALSE(r.ELayer);

    // At rating 1 (HopMax 4350) the same path fits.
    SetStationRating(1);
    EXPECT_GE(Predict(0, 0, 0, -60, 14, Level(1), true).Hops, 8);
}

TEST_F(PredictPathTest, WithoutFrequencyNoSignalAndNoELayer)
{
    // 1000 km in summer daylight: the E layer could carry it, but without a
    // frequency no signal step runs.
    const Result r = Predict(51.5, 0, 51.5, -14.4, 0, 1e6);
    EXPECT_EQ(r.Signal, 0.0);
    EXPECT_FALSE(r.ELayer);
    EXPECT_EQ(r.Hops, 1);
    EXPECT_GT(r.MUF, r.LUF);
}

TEST_F(PredictPathTest, OneHopMufAndLufAtTheMidpoint)
{
    // 1500 km tries one hop only: MUF and LUF are the midpoint's.
    const double lat1 = 51.5, lon1 = 0.1, lat2 = 40.0, lon2 = -3.0;
    const Result r = Predict(lat1, lon1, lat2, lon2, 0, 0);
    ASSERT_EQ(r.Hops, 1);
    ASSERT_LT(r.Dist, 2250);

    double a, b, mLat, mLon;
    CalcDistBearing(false, a, b, Radians(lat1), Radians(lon1), Radians(lat2), Radians(lon2));
    PathPoint(mLat, mLon, Radians(lat1), Radians(lon1), b, a / 2);
    const double FM = 3.139875 * CalcFoF2(15, 6, 100, mLat, mLon, 0.5, 2);
    const double EM = ELayerMufFactor(a, true) * CalcFoE(15, 6, 100, mLat, mLon, 0.5);
    EXPECT_DOUBLE_EQ(r.MUF, std::max(FM, EM));
    EXPECT_DOUBLE_EQ(r.LUF, std::max(0.2, CalcLUF(15, 6, 100, mLat, mLon, 0.5, 2)));
}

TEST_F(PredictPathTest, PropagationMode)
{
    // London eastward 1925 km, summer noon: 14 MHz lies under the E layer's
    // MUF (4.2 x foE), 18 MHz only under the F layer's.
    const Result e = Predict(51.5, 0, 51.5, -28, 14, Level(10));
    EXPECT_TRUE(e.ELayer);
    EXPECT_GT(e.Signal, 0.0);
    const Result f = Predict(51.5, 0, 51.5, -28, 18, Level(10));
    EXPECT_FALSE(f.ELayer);
    EXPECT_GT(f.Signal, 0.0);

    // 1000 km at 7 MHz: under the E layer's MUF but below the LUF, so the
    // signal dies in its one signal step; the flag of that step remains.
    const Result dead = Predict(51.5, 0, 51.5, -14.4, 7, Level(10));
    EXPECT_EQ(dead.Signal, 0.0);
    EXPECT_TRUE(dead.ELayer);
}

TEST_F(PredictPathTest, DeadBandReportsTheFewestHops)
{
    // 100 MHz is far above every MUF: every candidate ends at signal 0, and
    // of equal signals the first (nMin) stays chosen.
    const Result r = Predict(51.5, 0.1, 40.7, 74.0, 100, Level(10));
    int nMin, nMax;
    HopCountRange(r.Dist, 10, nMin, nMax);
    ASSERT_LT(nMin, nMax);
    EXPECT_EQ(r.Hops, nMin);
    EXPECT_EQ(r.Signal, 0.0);
    EXPECT_FALSE(r.ELayer);
    EXPECT_GT(r.MUF, 0.0);
}

TEST_F(PredictPathTest, NoTransmittedLevelTakesTheFirstCandidate)
{
    for (double level : {0.0, -5.0}) {
        const Result r = Predict(51.5, 0.1, 40.7, 74.0, 14, level);
        int nMin, nMax;
        HopCountRange(r.Dist, 10, nMin, nMax);
        EXPECT_EQ(r.Hops, nMin) << level;
        EXPECT_EQ(r.Signal, 0.0) << level;
        EXPECT_FALSE(r.ELayer) << level;
    }
}

TEST_F(PredictPathTest, SignalFallsWithDistanceAndRating)
{
    const Result nearer = Predict(51.5, 0, 48.0, -11.0, 14, Level(10));
    const Result farther = Predict(51.5, 0, 45.0, -20.0, 14, Level(10));
    ASSERT_EQ(nearer.Hops, 1);
    ASSERT_EQ(farther.Hops, 1);
    EXPECT_GT(nearer.Signal, farther.Signal);
    EXPECT_GT(farther.Signal, 0.0);
    // The level scales the received signal linearly.
    EXPECT_NEAR(Predict(51.5, 0, 45.0, -20.0, 14, 2 * Level(10)).Signal / farther.Signal, 2, 1e-12);
}

TEST_F(PredictPathTest, ZeroLengthPath)
{
    // -37.8 and -89.7: sin^2 + cos^2 rounds just below 1 there, which gave a
    // distance of 1e-4 km and a bearing of 90 degrees instead of 0 and 0.
    for (double lat : {0.0, 51.5, -33.9, 90.0, -37.8, -89.7}) {
        const Result r = Predict(lat, 0, lat, 0, 7, Level(10));
        EXPECT_EQ(r.Dist, 0.0) << lat;
        EXPECT_EQ(r.Bearing, 0.0) << lat;
        EXPECT_EQ(r.Hops, 1) << lat;
        EXPECT_GT(r.MUF, 0.0) << lat;
        EXPECT_TRUE(std::isfinite(r.Signal)) << lat;
        EXPECT_GE(r.Signal, 0.0) << lat;
        EXPECT_LE(r.Signal, Level(10)) << lat;
    }
    // By day above the LUF it hears itself.
    EXPECT_GT(Predict(51.5, 0, 51.5, 0, 14, Level(10)).Signal, 0.0);
    // 180 W and 180 E are one meridian: the same point, not 1e-4 km apart.
    const Result seam = Predict(40, 180, 40, -180, 14, Level(10));
    EXPECT_EQ(seam.Dist, 0.0);
    EXPECT_EQ(seam.Bearing, 0.0);
}

TEST_F(PredictPathTest, EveryOutputFiniteOverASweep)
{
    // Places including poles, antipodes, the seam and coincident points.
    std::vector<std::array<double, 2>> places
        = {{0, 0},   {51.5, 0.1}, {-33.9, -151.2}, {90, 0},      {-90, 45},   {64.1, 21.9},
           {0, 180}, {0, -180},   {1e-9, 0},       {77.5, -100}, {-77.5, 100}};
    for (int i = 0; i < 14; ++i)  // a spread of ordinary places
        places.push_back({-85.0 + (i * 47) % 171, -179.0 + (i * 131) % 359});
    const std::vector<std::pair<int, int>> dates
        = {{1, 1}, {15, 4}, {21, 6}, {30, 9}, {31, 12}, {1, 5}};
    int call = 0;
    for (const auto& home : places) {
        std::vector<std::array<double, 2>> ends = places;
        ends.push_back({-home[0], home[1] + 180});  // antipode
        ends.push_back({home[0] + 1e-7, home[1]});  // next door
        for (const auto& end : ends) {
            for (bool longPath : {false, true}) {
                for (double freq : {0.0, 1.8, 14.0, 28.0}) {
                    ++call;
                    const int rating = 1 + call % 10;
                    const int k = call % 10;
                    const auto& date = dates[call % dates.size()];
                    const double time = (call % 24) / 24.0;
                    SetStationRating(rating);
                    const Result r
                        = Predict(home[0], home[1], end[0], end[1], freq, Level(rating), longPath,
                                  date.first, date.second, (call * 37) % 251, time, k);
                    const auto where = ::testing::Message()
                        << home[0] << "," << home[1] << " -> " << end[0] << "," << end[1]
                        << " long " << longPath << " f " << freq << " rating " << rating;
                    ASSERT_TRUE(std::isfinite(r.Dist) && std::isfinite(r.Bearing)
                                && std::isfinite(r.MUF) && std::isfinite(r.LUF)
                                && std::isfinite(r.Signal))
                        << where;
                    ASSERT_GE(r.Dist, 0.0) << where;
                    ASSERT_LE(r.Dist, 2 * pi * EarthRadius + 1e-6) << where;
                    ASSERT_GE(r.Bearing, 0.0) << where;
                    ASSERT_LE(r.Bearing, 360.0) << where;
                    ASSERT_GE(r.Signal, 0.0) << where;
                    ASSERT_GE(r.LUF, 0.2) << where;
                    ASSERT_GE(r.Hops, 0) << where;
                    ASSERT_LE(r.Hops, 10) << where;
                    if (freq <= 0) {
                        ASSERT_FALSE(r.ELayer) << where;
                        ASSERT_EQ(r.Signal, 0.0) << where;
                    }
                }
            }
        }
    }
}

TEST_F(PredictPathTest, FromAPoleAsFromJustOffItOnTheStartMeridian)
{
    // From 90 or -90 degrees the bearing and the control points were driven
    // by rounding noise; 1e-5 degree (about a metre) off the pole on the same
    // meridian the path is well defined, and the pole must give the same.
    struct Case {
        double Lat1, Lon1, Lat2, Lon2;
        int Month;
        double Time, Freq;
        bool LongPath;
        int Rating;
    };
    const Case cases[] = {
        {90, 0, -77.8, -166.7, 3, 0.6, 14, false, 10},
        {90, 0, -77.8, -166.7, 3, 0.6, 14, true, 10},
        {90, 0, 51.5, 0.1, 6, 0.5, 14, false, 10},
        {90, -120, -33.9, -151.2, 12, 0.1, 21, false, 10},
        {90, 75, 40.7, 74.0, 9, 0.7, 7, true, 1},
        {90, -180, 10, 179.9, 6, 0.25, 0, false, 10},
        {-90, 0, -77.8, -166.7, 3, 0.6, 14, false, 10},
        {-90, -139.3, 35.7, -139.7, 6, 0.3, 14, false, 5},
        {-90, 60, 64.1, 21.9, 12, 0.5, 18.1, true, 1},
        {-90, 170, -34.6, 58.4, 9, 0.9, 10.1, false, 10},
    };
    for (const Case& c : cases) {
        SetStationRating(c.Rating);
        const double level = Level(c.Rating);
        const Result pole = Predict(c.Lat1, c.Lon1, c.Lat2, c.Lon2, c.Freq, level, c.LongPath, 15,
                                    c.Month, 90, c.Time, 2);
        const Result off = Predict(c.Lat1 - std::copysign(1e-5, c.Lat1), c.Lon1, c.Lat2, c.Lon2,
                                   c.Freq, level, c.LongPath, 15, c.Month, 90, c.Time, 2);
        const auto where = ::testing::Message() << c.Lat1 << "," << c.Lon1 << " -> " << c.Lat2
                                                << "," << c.Lon2 << " long " << c.LongPath;
        EXPECT_NEAR(pole.Dist, off.Dist, 2e-3) << where;
        EXPECT_NEAR(std::remainder(pole.Bearing - off.Bearing, 360), 0, 1e-3) << where;
        EXPECT_NEAR(pole.MUF, off.MUF, 1e-3 * off.MUF) << where;
        EXPECT_NEAR(pole.LUF, off.LUF, 1e-3 * off.LUF) << where;
        EXPECT_NEAR(pole.Signal, off.Signal, 1e-3 * off.Signal) << where;
        EXPECT_EQ(pole.Hops, off.Hops) << where;
        EXPECT_EQ(pole.ELayer, off.ELayer) << where;
    }

    // 15 March, 14:24 UTC, 14 MHz: from the north pole on the meridian 0 the
    // path to 77.8 S 166.7 E sets out at 13.3 degrees and is open, where the
    // noise gave 90 degrees, MUF 20.49 and LUF 21.19 MHz.
    SetStationRating(10);
    const Result r = Predict(90, 0, -77.8, -166.7, 14, Level(10), false, 15, 3, 90, 0.6, 2);
    EXPECT_NEAR(r.Bearing, 13.3, 1e-5);
    EXPECT_NEAR(r.MUF, 14.68, 0.005);
    EXPECT_NEAR(r.LUF, 0.76, 0.005);
    EXPECT_EQ(r.Hops, 7);
    EXPECT_GT(r.Signal, 0.0);
}
