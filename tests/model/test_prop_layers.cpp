// The point models: foF2 with its seasonal correction, foE and the LUF.
#include "model/prop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees in, the model's radians passed (longitude west positive).
double FoF2(int day, int month, int ssn, double lat, double lon, double time, int k)
{
    // Only the angles are converted; time stays a fraction of a day, so 0.5 is 12:00. A zero
    // latitude or longitude reaches the model as 1e-8, because Radians replaces zero.
    return CalcFoF2(day, month, ssn, Radians(lat), Radians(lon), time, k);
}

}  // namespace

TEST(CalcFoF2, ReferenceCases)
{
    struct Case {
        int Day, Month, SSN;
        double Lat, Lon, Time;
        int K;
        double FoF2;
        const char* what;
    };
    // Expected values are given to three decimals and compared within half a unit of the last one.
    // The rows are picked so that each takes a different route through the model: season,
    // hemisphere, polar latitude, longitude wrap and K.
    const Case cases[] = {
        {15, 6, 100, 51.5, 0, 0.5, 0, 6.473, "northern summer noon"},
        {15, 6, 100, 51.5, 0, 0, 0, 6.144, "midnight, T1 = T2 = 24"},
        {15, 12, 50, 40, 75, 0.75, 3, 7.433, "winter weight, S3, K factor"},
        {15, 10, 100, -35, -150, 0.1, 2, 9.076, "southern shift with the wrap"},
        {15, 1, 150, 89, 0, 0.5, 0, 4.835, "polar branch"},
        {15, 7, 0, -88, 30, 0.25, 9, 2.453, "southern polar branch, K 9"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FoF2(c.Day, c.Month, c.SSN, c.Lat, c.Lon, c.Time, c.K), c.FoF2, 0.0005)
            << c.what;
}

TEST(CalcFoF2, KFactor)
{
    // K 10 and above: the base 1 - log10 K is not positive, the result is 0.
    for (double lat : {-60.0, 0.0, 51.5, 89.0}) {
        // The comparison with 0 is exact. At K 10 the base is 1 - 1 = 0; at K 12 it is about
        // -0.079, and a fractional power of a negative number would be NaN. The latitudes take in
        // both hemispheres and the polar branch.
        EXPECT_EQ(FoF2(15, 6, 100, lat, 20, 0.4, 10), 0.0) << lat;
        EXPECT_EQ(FoF2(15, 6, 100, lat, 20, 0.4, 12), 0.0) << lat;
    }
    // K 0 and negative K leave the value alone; K 9 scales by (1 - log10 9)^0.015.
    const double f0 = FoF2(15, 6, 100, 51.5, 0, 0.5, 0);
    // log10 has no finite value for zero or negative K, so the factor has to be skipped there,
    // which leaves the result identical to the last bit.
    EXPECT_EQ(FoF2(15, 6, 100, 51.5, 0, 0.5, -1), f0);
    // 1 - log10 9 is about 0.04576, and its power 0.015 is about 0.95479.
    EXPECT_NEAR(FoF2(15, 6, 100, 51.5, 0, 0.5, 9) / f0, 0.95479, 1e-5);
}

TEST(CalcFoF2, LongitudeSeamAt160East)
{
    // An exact 160 E (LONW -160) is not moved; just beyond it the longitude
    // is taken as LONW near 200, the same as a west-positive 199.9999. The
    // model's offset is not continuous there: the two sides differ.
    const double at = FoF2(15, 3, 80, 10, -160, 0.3, 0);
    // -160.0001 + 360 = 199.9999. The small tolerance allows for the different rounding of the two
    // routes to the same angle.
    EXPECT_NEAR(FoF2(15, 3, 80, 10, -160.0001, 0.3, 0), FoF2(15, 3, 80, 10, 199.9999, 0.3, 0),
                1e-9);
    // -160 and 200 name the same meridian, yet the results must differ by more than 0.1. Moving
    // the exact boundary value to the other side of the seam would make them agree and fail here.
    EXPECT_GT(std::fabs(at - FoF2(15, 3, 80, 10, 200, 0.3, 0)), 0.1);
}

TEST(CalcFoF2, FiniteOverTheGlobe)
{
    // The grid includes both poles and both ends of the longitude range, where trigonometric terms
    // are most likely to leave their domain.
    for (int month = 1; month <= 12; month += 1)
        for (double lat = -90; lat <= 90; lat += 7.5)
            for (double lon = -180; lon <= 180; lon += 15)
                for (double time : {0.0, 0.3, 0.7}) {
                    // SSN and K vary with the month instead of adding loops. SSN runs from 23 to
                    // 230 through October, then wraps to 2 and 25; K runs from 1 to 9, then 0, 1,
                    // 2, so it stays below the value that forces a zero result.
                    const double f
                        = FoF2(15, month, (month * 23) % 251, lat, lon, time, month % 10);
                    ASSERT_TRUE(std::isfinite(f))
                        << month << " " << lat << " " << lon << " " << time;
                    // The lower bound is -1 rather than 0, so a slightly negative foF2 is
                    // accepted.
                    ASSERT_GE(f, -1.0);
                }
}

TEST(FoF2Correction, ReferenceCases)
{
    struct Case {
        int SSN, Month, Day, Hour;
        double P;
        const char* what;
    };
    // The opening rows change nothing but the hour, so their differences from -0.090538 isolate
    // the hour term: hour 14 adds 0.1 and hour 15 adds 0.165. The later rows mostly hold 15 June
    // at hour 12 and step SSN across each band edge.
    const Case cases[] = {
        {0, 1, 1, 6, -0.090538, "day 1, band 1, morning term 0"},
        {0, 1, 1, 0, -0.057538, "morning +6 x 0.0055"},
        {0, 1, 1, 8, -0.101538, "last morning hour"},
        {0, 1, 1, 9, -0.110538, "first midday hour"},
        {0, 1, 1, 14, 0.009462, "last midday hour"},
        {0, 1, 1, 15, 0.074462, "first evening hour"},
        {0, 1, 1, 23, -0.005538, "last evening hour"},
        {0, 1, 1, 24, -0.090538, "no hour term"},
        {0, 1, 1, -1, -0.090538, "no hour term"},
        {30, 6, 15, 12, -0.023110, "band 1 at day 167"},
        {31, 6, 15, 12, -0.120425, "band 2 begins at 31"},
        {76, 6, 15, 12, -0.250357, "band 3 begins at 76"},
        {121, 6, 15, 12, -0.417099, "band 4 begins at 121"},
        {100, 6, 15, 20, -0.227357, "band 3 evening"},
        {-3, 6, 15, 12, -0.023110, "negative SSN in band 1"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FoF2Correction(c.SSN, c.Month, c.Day, c.Hour), c.P, 5e-7) << c.what;
}

TEST(FoF2Correction, StaysSmallOverTheYearInEveryBand)
{
    // The sixth-degree terms reach over a thousand at year end and cancel.
    for (int ssn : {0, 50, 100, 200})
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 15, 31})
                for (int hour = 0; hour < 24; ++hour) {
                    // The four SSN values fall one in each band. Because large terms cancel, a
                    // small error in a coefficient would push the sum far outside these limits.
                    const double p = FoF2Correction(ssn, month, day, hour);
                    ASSERT_GT(p, -1.3) << ssn << " " << month << " " << day << " " << hour;
                    ASSERT_LT(p, 0.3) << ssn << " " << month << " " << day << " " << hour;
                }
}

TEST(CalcFoEAndLUF, ReferenceCases)
{
    struct Case {
        int Day, Month, SSN;
        double Lat, Lon, Time, FoE, LUF0, LUF9;
        const char* what;
    };
    // LUF0 and LUF9 are the LUF at K 0 and K 9. Their ratio is about 1.2017 in every row, by day
    // and by night: 11.54139 / 9.60400 and 0.18026 / 0.15000.
    const Case cases[] = {
        {30, 6, 0, 23.4, 0, 0.5, 3.40030, 9.60400, 11.54139, "sun in the zenith"},
        {15, 1, 0, 0, 0, 0, 0.36109, 0.15000, 0.18026, "night floors"},
        {15, 1, 250, 0, 0, 0, 0.49212, 1.03527, 1.24411, "night, highest SSN"},
        {15, 1, 100, 51.5, 0, 0.5, 2.71457, 8.45024, 10.15489, "winter noon"},
        {15, 6, 100, 51.5, 0, 0.5, 3.84673, 12.61641, 15.16148, "summer noon"},
    };
    for (const Case& c : cases) {
        const double lat = Radians(c.Lat), lon = Radians(c.Lon);
        EXPECT_NEAR(CalcFoE(c.Day, c.Month, c.SSN, lat, lon, c.Time), c.FoE, 5e-6) << c.what;
        EXPECT_NEAR(CalcLUF(c.Day, c.Month, c.SSN, lat, lon, c.Time, 0), c.LUF0, 5e-6) << c.what;
        EXPECT_NEAR(CalcLUF(c.Day, c.Month, c.SSN, lat, lon, c.Time, 9), c.LUF9, 5e-6) << c.what;
    }
}

TEST(CalcLUF, KFactor)
{
    const double lat = Radians(51.5), lon = Radians(0);
    const double base = CalcLUF(15, 6, 100, lat, lon, 0.5, 0);
    // Up to K 3 the result must equal the K 0 value exactly; 4 is the first K that raises it.
    for (int k = -1; k <= 3; ++k)
        EXPECT_EQ(CalcLUF(15, 6, 100, lat, lon, 0.5, k), base) << k;
    struct Case {
        int K;
        double factor;
    };
    // Factors are relative to the K 0 result, so this check does not depend on the absolute LUF.
    for (const Case& c : {Case{4, 1.0821}, Case{5, 1.1242}, Case{9, 1.2017}})
        EXPECT_NEAR(CalcLUF(15, 6, 100, lat, lon, 0.5, c.K) / base, c.factor, 5e-5) << c.K;
}

TEST(CalcFoE, IgnoresNothingButTheSun)
{
    // At night foE is the floor, whatever the place; the floor rises with SSN.
    const double night = CalcFoE(15, 1, 0, Radians(10), Radians(0), 0);
    // Time 0.05 is 01:12, and 20 degrees west is 1 h 20 min behind, so it is about 23:52 local
    // time and the sun is down. Exact equality shows that latitude and longitude drop out at
    // night.
    EXPECT_EQ(CalcFoE(15, 1, 0, Radians(-30), Radians(20), 0.05), night);
    EXPECT_LT(night, CalcFoE(15, 1, 100, Radians(10), Radians(0), 0));
}
