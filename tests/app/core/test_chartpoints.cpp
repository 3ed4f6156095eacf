#include "app/core/chartpoints.h"

#include "model/prop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// London to New York on 21 June 2001, SSN 120, K 2.
TChartInputs LondonNewYork()
{
    TChartInputs In;
    In.HomeCall = QStringLiteral("G4ABC");
    In.DXName = QStringLiteral("W (United States)");
    In.HomeLat = 51.5;
    In.HomeLong = 0.1;
    In.DXLat = 40.7;
    In.DXLong = 74.0;
    In.Day = 21;
    In.Month = 6;
    In.MonthText = QStringLiteral("June");
    In.Year = 2001;
    In.SSN = 120;
    In.K = 2;
    return In;
}

// Sets the model's rating for one test and puts the earlier one back.
class RatingScope {
public:
    explicit RatingScope(int Rating)
        : Saved_(StationRating())
    {
        SetStationRating(Rating);
    }
    ~RatingScope() { SetStationRating(Saved_); }

private:
    int Saved_;
};

}  // namespace

TEST(ChartPoints, EachHourIsTheModelsPathFromHomeToTheDXPoint)
{
    RatingScope Rating(5);
    TChartInputs Short = LondonNewYork();
    TChartInputs Long = LondonNewYork();
    Long.LongPath = true;
    Long.SSN = 40;
    Long.K = 6;
    Long.Month = 12;
    Long.Day = 3;
    for (const TChartInputs& In : {Short, Long}) {
        const TChartPoints P = ChartPoints(In);
        for (int h = 0; h < 24; ++h) {
            double Dist, Bearing, MUF, LUF, Signal = 0;
            int Hops;
            bool ELayer;
            PredictPath(In.Day, In.Month, In.SSN, In.HomeLat, In.HomeLong, In.DXLat, In.DXLong,
                        h / 24.0, 0.0, In.K, In.LongPath, Dist, Bearing, MUF, LUF, Signal, Hops,
                        ELayer);
            EXPECT_EQ(P.MUF[h], MUF) << "hour " << h << " long " << In.LongPath;
            EXPECT_EQ(P.LUF[h], LUF) << "hour " << h << " long " << In.LongPath;
        }
    }
}

TEST(ChartPoints, TheCurveMovesOverTheDayAndCloses)
{
    const TChartPoints P = ChartPoints(LondonNewYork());
    // The 25th point is midnight of the same date again, not of the next day.
    EXPECT_EQ(P.MUF[24], P.MUF[0]);
    EXPECT_EQ(P.LUF[24], P.LUF[0]);
    // A transatlantic path opens by day and closes by night.
    const auto [MinMuf, MaxMuf] = std::minmax_element(P.MUF.begin(), P.MUF.end());
    EXPECT_GT(*MaxMuf - *MinMuf, 3.0);
    for (int h = 0; h < ChartPointCount; ++h)
        EXPECT_GT(P.MUF[h], P.LUF[h]) << h;
}

TEST(ChartPoints, LongPathWithNoHopCountGivesTheEmptyResultAtEveryHour)
{
    // At rating 10 a hop is at most 3000 km: the long way round from London
    // to Paris, some 39,700 km, needs more than ten.
    RatingScope Rating(10);
    TChartInputs In = LondonNewYork();
    In.DXLat = 48.9;
    In.DXLong = -2.3;
    In.LongPath = true;
    const TChartPoints P = ChartPoints(In);
    for (int h = 0; h < ChartPointCount; ++h) {
        EXPECT_EQ(P.MUF[h], 0.0) << h;
        EXPECT_EQ(P.LUF[h], 0.2) << h;
    }
}

TEST(ChartPoints, TitleNamesThePathAndTheDate)
{
    struct Case {
        const char* Home;
        const char* DX;
        int Day;
        const char* Month;
        int Year;
        const char* Line1;
        const char* Line2;
    };
    const Case Cases[] = {
        {"G4ABC", "W (United States)", 21, "June", 2001, "G4ABC to W (United States)",
         "on 21 June 2001"},
        // Numbers carry no leading zeros.
        {"G4ABC", "VK (Australia)", 5, "May", 1995, "G4ABC to VK (Australia)", "on 5 May 1995"},
        // A point with no place near is named by its coordinates.
        {"K1XX", "12.34\u00baW 45.67\u00baN", 1, "January", 2009,
         "K1XX to 12.34\u00baW 45.67\u00baN", "on 1 January 2009"},
        // Empty names and no month selected stay empty in the text.
        {"", "", 31, "", 1999, " to ", "on 31  1999"},
    };
    for (const Case& C : Cases) {
        TChartInputs In = LondonNewYork();
        In.HomeCall = QString::fromUtf8(C.Home);
        In.DXName = QString::fromUtf8(C.DX);
        In.Day = C.Day;
        In.MonthText = QString::fromUtf8(C.Month);
        In.Year = C.Year;
        const QStringList Expected{QString::fromUtf8(C.Line1), QString::fromUtf8(C.Line2)};
        EXPECT_EQ(ChartPoints(In).TitleLines, Expected) << C.Line1;
    }
}

TEST(ChartPoints, InputsOutsideTheFieldsStillGiveFiniteCurves)
{
    // The day and month fields may hold anything the user typed, and the
    // month list may have nothing selected (month 0).
    TChartInputs In = LondonNewYork();
    for (const auto& [Day, Month] : {std::pair{0, 0}, std::pair{99, 13}, std::pair{-5, 0}}) {
        In.Day = Day;
        In.Month = Month;
        const TChartPoints P = ChartPoints(In);
        for (int h = 0; h < ChartPointCount; ++h) {
            EXPECT_TRUE(std::isfinite(P.MUF[h])) << Day << "/" << Month << " hour " << h;
            EXPECT_TRUE(std::isfinite(P.LUF[h])) << Day << "/" << Month << " hour " << h;
        }
    }
}

TEST(ChartPoints, DXPointIsSetOnlyWhenNeitherCoordinateIsZero)
{
    struct Case {
        double Lat, Long;
        bool Set;
    };
    const Case Cases[] = {
        {0.0, 0.0, false},  {0.0, 74.0, false},    {40.7, 0.0, false},  {-0.0, 10.0, false},
        {40.7, 74.0, true}, {-33.9, -151.2, true}, {1e-9, -1e-9, true},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DXPointSet(C.Lat, C.Long), C.Set) << C.Lat << ", " << C.Long;
}
