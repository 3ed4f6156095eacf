// The monthly solar flux table.
#include "model/sfmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

// The scan starts from values far outside the table, so the first entry replaces both. In the
// fixed checks a column is the month minus 1: [2006 - FluxFirstYear][11] is December 2006.
TEST(FluxTable, Extremes)
{
    double lo = 1e9, hi = -1e9;
    for (const auto& year : FluxTable)
        for (double v : year) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_EQ(lo, 69.6);
    EXPECT_EQ(hi, 172.6);
    EXPECT_EQ(FluxTable[2006 - FluxFirstYear][11], 69.6);
    EXPECT_EQ(FluxTable[2009 - FluxFirstYear][11], 172.6);
    EXPECT_EQ(FluxTable[0][0], 81.3);   // January 1995
    EXPECT_EQ(FluxTable[5][6], 169.2);  // July 2000: rows are years, columns months
}

TEST(MonthlyFlux, RoundsHalvesToEven)
{
    struct Case {
        int Year, Month, Flux;
    };
    // Three of these follow from the table values checked above: 81.3 gives 81, 69.6 gives 70 and
    // 172.6 gives 173.
    const Case cases[] = {{1995, 2, 80},  {1996, 6, 72},   {2009, 1, 130}, {2009, 10, 166},
                          {2006, 12, 70}, {2009, 12, 173}, {1995, 1, 81},  {1998, 2, 100}};
    for (const Case& c : cases) {
        int flux = -1;
        EXPECT_TRUE(MonthlyFlux(c.Year, c.Month, flux)) << c.Year << "-" << c.Month;
        EXPECT_EQ(flux, c.Flux) << c.Year << "-" << c.Month;
    }
}

TEST(MonthlyFlux, OutsideTheTableLeavesTheValue)
{
    // Each pair lies one step past an edge: the years 1994 and 2010, the months 0 and 13.
    for (auto [year, month] : {std::pair{1994, 6}, {2010, 1}, {2000, 0}, {2000, 13}}) {
        int flux = 123;
        EXPECT_FALSE(MonthlyFlux(year, month, flux)) << year << "-" << month;
        EXPECT_EQ(flux, 123);
    }
}
