// Conversions and constants of the model.
#include "model/prop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(FluxToSSN, CasesIncludingTheClampAndRounding)
{
    struct Case {
        int Flux;
        int SSN;
    };
    // 60 fits to -7.137 and 65 to 0.0001: both clamp or round to 0.
    const Case cases[] = {{60, 0}, {64, 0}, {65, 0}, {66, 1}, {100, 47}, {400, 363}};
    for (const Case& c : cases)
        EXPECT_EQ(FluxToSSN(c.Flux), c.SSN) << "flux " << c.Flux;
}

TEST(FluxToSSN, NeverNegativeOverTheInputRange)
{
    // Both ends are included, so the sweep covers the low fluxes where the raw fit is below zero
    // and only the clamp keeps the result at 0.
    for (int flux = 60; flux <= 400; ++flux)
        EXPECT_GE(FluxToSSN(flux), 0) << flux;
}

TEST(SSNToFlux, CasesAndRoundTrip)
{
    // The fit is rounded to the nearest integer, not truncated: 63.74 goes up to 64, while
    // 301.4275 goes down to 301.
    EXPECT_EQ(SSNToFlux(0), 64);     // 63.74
    EXPECT_EQ(SSNToFlux(250), 301);  // 301.4275
    EXPECT_EQ(SSNToFlux(47), 100);   // 99.886
    // The two fits are not inverses: 60 -> 0 -> 64.
    EXPECT_EQ(SSNToFlux(FluxToSSN(60)), 64);
    EXPECT_EQ(SSNToFlux(FluxToSSN(100)), 100);
}

TEST(DayNumber, Cases)
{
    struct Case {
        int Day, Month, DOY;
    };
    // The result is an approximate day of the year, not a calendar count. 31 January gives 30.4 -
    // 30 + 31 = 31.4 and 1 February gives 60.8 - 30 + 1 = 31.8, so both truncate to 31.
    const Case cases[] = {{1, 1, 1},    {31, 1, 31},   {1, 2, 31},  {1, 3, 62},
                          {15, 6, 167}, {31, 12, 365}, {1, 5, 123}, {1, 10, 275}};
    for (const Case& c : cases)
        EXPECT_EQ(DayNumber(c.Day, c.Month), c.DOY) << c.Day << "/" << c.Month;
}

TEST(DayNumber, ExactArithmeticForEveryDayOfEveryMonth)
{
    // Trunc(Month * 30.4 - 30 + Day) in exact decimal arithmetic, in tenths.
    // An extended-precision product loses a day on 1 May and 1 October.
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day)
            EXPECT_EQ(DayNumber(day, month), (month * 304 - 300 + 10 * day) / 10)
                << day << "/" << month;
}

TEST(Radians, ZeroGuardAndValues)
{
    // Zero degrees comes back as a tiny positive angle, so callers never receive an exact 0.
    // Negative zero compares equal to zero and takes the same guard.
    EXPECT_EQ(Radians(0.0), 1e-8);
    EXPECT_EQ(Radians(-0.0), 1e-8);
    EXPECT_DOUBLE_EQ(Radians(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Radians(-90), -std::numbers::pi / 2);
    EXPECT_EQ(Radians(1.0), DegRad);
}

TEST(Degrees, Values)
{
    EXPECT_DOUBLE_EQ(Degrees(std::numbers::pi), 180);
    EXPECT_EQ(Degrees(0.0), 0.0);  // no guard this way
}

TEST(LogTen, Values)
{
    EXPECT_EQ(LogTen(1), 0.0);
    EXPECT_DOUBLE_EQ(LogTen(10), 1.0);
    // The expected value carries ten decimals, hence the absolute tolerance in place of a
    // comparison in units of the last place.
    EXPECT_NEAR(LogTen(9), 0.9542425094, 1e-10);
}

TEST(Constants, NearestDoubles)
{
    // Exact equality is intended: a constant typed with too few digits would fail here.
    EXPECT_EQ(DegRad, std::numbers::pi / 180);
    EXPECT_EQ(RadDeg, 180 / std::numbers::pi);
    EXPECT_EQ(FHopFactor, 2.139875);
    EXPECT_EQ(EHopFactor, 3.37875);
    EXPECT_EQ(EarthRadius, 6367.0);
}
