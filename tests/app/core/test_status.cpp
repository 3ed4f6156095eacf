/*
 * Checks the signal meter's scale, the wording of the status line and the computation that
 * produces both. The scale and wording tests feed in literal values. The computation tests start
 * from one set of London inputs, change a few fields, and compare the result with the model called
 * directly or with known text. The model's station rating is global state, so each test that
 * computes a status holds a RatingGuard from its first line.
 */
#include "app/core/bandmap.h"
#include "app/core/status.h"
#include "model/prop.h"

#include "test_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Keeps the model's station rating as it was before the test.
struct RatingGuard {
    // Read when the guard is constructed, so the guard has to be declared before the test first
    // sets a rating.
    int Saved = StationRating();
    ~RatingGuard() { SetStationRating(Saved); }
};

// Longitudes count west as positive, so Helsinki at 24.9 degrees east is -24.9. Time is a fraction
// of a day, and 0.5 is noon.
TStatusInputs London(const QString& Caption)
{
    TStatusInputs In;
    In.DXName = QStringLiteral("OH2");
    In.HomeLat = 51.5;
    In.HomeLong = 0.1;
    In.DXLat = 60.2;
    In.DXLong = -24.9;
    In.Day = 15;
    In.Month = 6;
    In.SSN = 100;
    In.Time = 0.5;
    In.Caption = Caption;
    In.K = 2;
    In.Rating = 5;
    return In;
}

}  // namespace

TEST(Status, MeterTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double Signal;
        int Position;
    };
    // The pairs 4.9e-7 and 5e-7, and 7.5 and 7.62, sit on either side of the first and the last
    // step of the scale. 100 and infinity both stop at 13.
    const Case cases[] = {
        {0.001, 6},  {1e-9, 0}, {100, 13},    {0, 0},     {-1, 0},
        {nan, 0},    {inf, 13}, {1.25e-7, 0},  // the product is 1: no segment, and no negative one
        {1e-7, 0},                             // a negative count is shown as none
        {4.9e-7, 0}, {5e-7, 1}, {7.5, 12},    {7.62, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeterPosition(c.Signal), c.Position) << c.Signal;
}

TEST(Status, LineWithThePlatformsRounding)
{
    // 812.3 km at 7.2 degrees, one F-layer hop, MUF 21.34 and LUF 4.04 MHz.
    EXPECT_EQ(
        DXStatusText(QStringLiteral("G"), 812.3, 7.2, 1, 21.34, 4.04, false),
        QStringLiteral("DX: G, Distance   812km, Bearing   7\u00BA, 1 Hops - MUF 21.3MHz LUF  "
                       "4.0MHz"));
    // The values end in exact halves to pin the rounding away from zero: 9312.5 gives 9313, 32.5
    // gives 33 and 8.25 gives 8.3. Rounding halves to even would give 9312, 32 and 8.2.
    EXPECT_EQ(DXStatusText(QStringLiteral("JA"), 9312.5, 32.5, 10, 8.25, 0.2, true),
              QStringLiteral("DX: JA, Distance  9313km, Bearing  33\u00BA, 10 Hops (E) - MUF  "
                             "8.3MHz LUF  0.2MHz"));
    // No hop count fits.
    EXPECT_EQ(DXStatusText(QStringLiteral("VK"), 39000, 180, 0, 0, 0.2, false),
              QStringLiteral("DX: VK, Distance 39000km, Bearing 180\u00BA, 0 Hops - MUF  0.0MHz "
                             "LUF  0.2MHz"));
}

TEST(Status, NothingWithoutADXName)
{
    RatingGuard g;
    // A missing name gives no result on a band tab, on the two named tabs and with no caption
    // alike.
    for (const char* caption : {"14.0", "MUF", "Info", ""}) {
        TStatusInputs In = London(QString::fromLatin1(caption));
        In.DXName.clear();
        EXPECT_FALSE(ComputeStatus(In).has_value()) << caption;
    }
}

TEST(Status, PathAtTheTabsFrequency)
{
    RatingGuard g;
    // Differs from the 5 in the inputs, so a rating left behind by ComputeStatus would show.
    SetStationRating(8);
    struct Case {
        const char* Caption;
        double Freq;
    };
    for (const Case& c : {Case{"14.0", 14.0}, Case{"28.0", 28.0}, Case{"1.8", 1.8}, Case{"MUF", 0},
                          Case{"Info", 0}}) {
        const TStatusInputs In = London(QString::fromLatin1(c.Caption));
        const std::optional<TStatusResult> R = ComputeStatus(In);
        ASSERT_TRUE(R.has_value()) << c.Caption;
        // The model's rating is given back.
        EXPECT_EQ(StationRating(), 8);

        // PredictPath has no rating argument and takes it from the model, so the direct call needs
        // the same rating that ComputeStatus used.
        SetStationRating(In.Rating);
        double Dist, Bearing, MUF, LUF, Signal = std::pow(3.163, 13);
        int Hops;
        bool E;
        // These literals repeat London's values, so a change there has to be made here too.
        PredictPath(15, 6, 100, 51.5, 0.1, 60.2, -24.9, 0.5, c.Freq, 2, false, Dist, Bearing, MUF,
                    LUF, Signal, Hops, E);
        // Back to 8, or the check at the top of the next round would fail.
        SetStationRating(8);
        EXPECT_EQ(R->Text, DXStatusText(In.DXName, Dist, Bearing, Hops, MUF, LUF, E)) << c.Caption;
        EXPECT_EQ(R->Meter, MeterPosition(Signal)) << c.Caption;
        if (c.Freq == 0) {
            EXPECT_EQ(R->Meter, 0) << c.Caption;
            EXPECT_FALSE(R->Text.contains(QStringLiteral("(E)"))) << c.Caption;
        }
    }
    // London to Helsinki at noon on 14 MHz is heard.
    EXPECT_GT(ComputeStatus(London(QStringLiteral("14.0")))->Meter, 0);
}

TEST(Status, LongPathTooLongForTheRating)
{
    RatingGuard g;
    // About 38,200 km the long way: no hop count fits at rating 10, nine or
    // ten hops do at rating 1.
    TStatusInputs In = London(QStringLiteral("14.0"));
    In.LongPath = true;
    In.Rating = 10;
    const std::optional<TStatusResult> None = ComputeStatus(In);
    ASSERT_TRUE(None.has_value());
    EXPECT_TRUE(None->Text.contains(QStringLiteral(", 0 Hops - MUF  0.0MHz LUF  0.2MHz")))
        << None->Text.toStdString();
    EXPECT_EQ(None->Meter, 0);

    // Nothing but the rating differs from the first run, so the hops found now are due to it
    // alone.
    In.Rating = 1;
    const std::optional<TStatusResult> Fits = ComputeStatus(In);
    ASSERT_TRUE(Fits.has_value());
    EXPECT_FALSE(Fits->Text.contains(QStringLiteral(", 0 Hops"))) << Fits->Text.toStdString();
}

TEST(Status, DXAtHomeOrOffTheGlobe)
{
    RatingGuard g;
    TStatusInputs In = London(QStringLiteral("14.0"));
    In.DXLat = In.HomeLat;
    In.DXLong = In.HomeLong;
    const std::optional<TStatusResult> Home = ComputeStatus(In);
    ASSERT_TRUE(Home.has_value());
    EXPECT_TRUE(
        Home->Text.startsWith(QStringLiteral("DX: OH2, Distance     0km, Bearing   0\u00BA")))
        << Home->Text.toStdString();
    for (double v : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300}) {
        In.DXLat = v;
        In.DXLong = v;
        const std::optional<TStatusResult> R = ComputeStatus(In);
        ASSERT_TRUE(R.has_value());
        // No text is fixed for such positions. There must be a result, with the meter inside its
        // range of 0 to 13.
        EXPECT_GE(R->Meter, 0);
        EXPECT_LE(R->Meter, 13);
    }
}
