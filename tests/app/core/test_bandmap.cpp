/*
 * Tests the band map from tab caption to drawn label: the view and frequency a caption selects,
 * signal levels and label colours, the table of label spots, batch predictions, the finished map
 * and its drawing. The finished map is checked against OneByOne, which works through the places in
 * order with its own copy of the limits and colours. Station rating, map geometry and the place
 * table in force are global: the tests put the rating and the table back, while the geometry stays
 * as last set.
 */
#include "app/core/bandmap.h"
#include "app/core/mapproj.h"
#include "model/prop.h"
#include "platform/canvas.h"
#include "platform/fonts.h"

#include "test_print.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

const QString kResources = QStringLiteral(KORVEL_RESOURCES);

// Keeps the global rating from construction and puts it back on leaving the scope, also when a
// failed ASSERT ends the test early. It has to be created before the first SetStationRating.
struct RatingGuard {
    int Saved = StationRating();
    ~RatingGuard() { SetStationRating(Saved); }
};

// The file is read once, on the first call. Table stands before N because N's initializer fills
// it. Both are static, so the returned reference stays valid and TBandMapInputs may hold its
// address.
const TLocationTable& ShippedPlaces(int& Count)
{
    static TLocationTable Table;
    static const int N = ReadPlaceFile(kResources + QStringLiteral("/locations.txt"), Table);
    Count = N;
    return Table;
}

TBandMapInputs LondonAt(double Freq, double Time)
{
    TBandMapInputs In;
    In.HomeLat = 51.5;
    // Longitude counts positive to the west: 0.1 is just west of zero, and the Finnish place
    // further down has -24.9.
    In.HomeLong = 0.1;
    In.Day = 15;
    In.Month = 6;
    In.SSN = 100;
    In.Time = Time;
    In.Freq = Freq;
    In.K = 2;
    In.Rating = 5;
    // The call also fills In.PlaceCount through its reference parameter, so the count belongs to
    // this table.
    In.Places = &ShippedPlaces(In.PlaceCount);
    return In;
}

// The band map read place by place: the spot test, then a prediction for a
// free spot only, then the label. The oracle for the map made from the
// predictions computed ahead.
TBandMap OneByOne(const TBandMapInputs& In)
{
    RatingGuard g;
    SetStationRating(In.Rating);
    TBandMap M;
    const int hx = LonToX(In.HomeLong);
    const int hy = LatToY(In.HomeLat);
    // The home mark takes entry 0, ten pixels left of and six above the home pixel, so labels keep
    // clear of it like any other spot.
    M.Spots[0] = {hx - 10, hy - 6};
    for (int k = 0; k < In.PlaceCount; ++k) {
        const TLocation& P = (*In.Places)[std::size_t(k)];
        const int x = LonToX(P.Long);
        const int y = LatToY(P.Lat);
        int i = 0;
        bool taken = false;
        // Entry 0 is tested whatever its row; from entry 1 on, a row of 0 ends the list. On a free
        // result i is the first unused entry: with only the home mark in the table the loop stops
        // at i = 1. The test i < 400 must precede the array access.
        do {
            taken = std::abs(M.Spots[std::size_t(i)].X - x) <= 20
                && std::abs(M.Spots[std::size_t(i)].Y - y) <= 12;
            ++i;
        } while (!taken && i < 400 && M.Spots[std::size_t(i)].Y != 0);
        // An i of 400 without a hit means that all entries are in use, so the label could not be
        // recorded.
        if (taken || i == 400)
            continue;
        // Signal goes into PredictPath as the transmitted level and comes out as the received one,
        // so it is set afresh for every place. Rating 5 gives 3.163 to the power 13, about 3.2e6.
        double Dist, Bearing, MUF, LUF, Signal = std::pow(3.163, 18 - In.Rating);
        int Hops;
        bool E;
        PredictPath(In.Day, In.Month, In.SSN, In.HomeLat, In.HomeLong, P.Lat, P.Long, In.Time,
                    In.Freq, In.K, In.LongPath, Dist, Bearing, MUF, LUF, Signal, Hops, E);
        // A place too weak for a label takes no spot either, so a later place close by can still
        // be written.
        if (Signal <= 5e-7)
            continue;
        // Exactly 0.0016 is still weak. E selects the two yellow shades in place of white and
        // grey.
        const platform::TColor c = Signal > 0.0016
            ? (E ? platform::RGBToColor(248, 255, 128) : platform::RGBToColor(255, 255, 255))
            : (E ? platform::RGBToColor(196, 200, 0) : platform::RGBToColor(192, 192, 192));
        M.Labels.push_back({x, y, P.Call, c});
        // With y = 0 the entry still reads as the end of the list, and the next label written goes
        // over it.
        M.Spots[std::size_t(i)] = {x, y};
    }
    return M;
}

void ExpectSameMap(const TBandMap& A, const TBandMap& B)
{
    // Equal sizes make the indexing of B below valid. A failed ASSERT leaves this helper only; the
    // calling test goes on.
    ASSERT_EQ(A.Labels.size(), B.Labels.size());
    for (std::size_t i = 0; i < A.Labels.size(); ++i) {
        EXPECT_EQ(A.Labels[i].X, B.Labels[i].X) << i;
        EXPECT_EQ(A.Labels[i].Y, B.Labels[i].Y) << i;
        EXPECT_EQ(A.Labels[i].Text, B.Labels[i].Text) << i;
        EXPECT_EQ(A.Labels[i].Color, B.Labels[i].Color) << i;
    }
    EXPECT_EQ(A.Spots, B.Spots);
}

// A signal of 1.0 lies far above both colour limits, so the spot table alone decides whether the
// place is written.
TPlaceReading Strong(int X, int Y, const char* Call = "P")
{
    return {X, Y, QString::fromLatin1(Call), 1.0, false};
}

// A home far off the map, so that only the places test one another.
constexpr int kFarX = -100000;
constexpr int kFarY = -100000;

}  // namespace

// ---------------------------------------------------------------------------
// Tab captions.

TEST(BandMapTabs, ViewAndFrequencyOfACaption)
{
    struct Case {
        const char* Caption;
        TMapView View;
        double Freq;
    };
    // The match is exact: "info" in lower case is a layer, and a number with a decimal comma or a
    // unit is no band. "INF" must not be read as infinity, which some number parsers accept.
    const Case cases[] = {
        {"Info", TMapView::Info, 0},     {"info", TMapView::Layer, 0},
        {"1.8", TMapView::Band, 1.8},    {"3.5", TMapView::Band, 3.5},
        {"5.0", TMapView::Band, 5.0},    {"7.0", TMapView::Band, 7.0},
        {"10.1", TMapView::Band, 10.1},  {"14.0", TMapView::Band, 14.0},
        {"18.1", TMapView::Band, 18.1},  {"21.0", TMapView::Band, 21.0},
        {"24.9", TMapView::Band, 24.9},  {"28.0", TMapView::Band, 28.0},
        {"MUF", TMapView::Layer, 0},     {"F2 Crit", TMapView::Layer, 0},
        {"E Crit", TMapView::Layer, 0},  {"LUF", TMapView::Layer, 0},
        {"", TMapView::Layer, 0},        {"14,0", TMapView::Layer, 0},
        {"14.0MHz", TMapView::Layer, 0}, {"INF", TMapView::Layer, 0},
    };
    for (const Case& c : cases) {
        const QString caption = QString::fromLatin1(c.Caption);
        const TViewChoice v = ChooseMapView(caption);
        EXPECT_EQ(v.View, c.View) << c.Caption;
        EXPECT_EQ(v.Freq, c.Freq) << c.Caption;
        // Both functions have to agree on the frequency, which is exactly 0 for a caption that is
        // no band.
        EXPECT_EQ(CaptionFrequency(caption), c.Freq) << c.Caption;
    }
}

TEST(BandMapTabs, BeaconBandOfTheTenBands)
{
    struct Case {
        const char* Caption;
        int Band;
    };
    // A result of -1 stands for no beacon band. 12.5 rounds to the even 12 and falls outside,
    // while 13.5 rounds to 14 and is in.
    const Case cases[] = {{"1.8", -1},
                          {"3.5", -1},
                          {"5.0", -1},
                          {"7.0", -1},
                          {"10.1", -1},
                          {"14.0", 0},
                          {"18.1", 1},
                          {"21.0", 2},
                          {"24.9", 3},
                          {"28.0", 4},
                          // halves to even: 13.5 rounds to 14, 14.5 to 14, 25.5 to 26
                          {"13.5", 0},
                          {"14.5", 0},
                          {"25.5", 4},
                          {"12.5", -1}};
    for (const Case& c : cases) {
        const double f = CaptionFrequency(QString::fromLatin1(c.Caption));
        EXPECT_EQ(BandMapBeaconBand(f, true), c.Band) << c.Caption;
        // With the second argument false, the same frequencies give no beacon band.
        EXPECT_EQ(BandMapBeaconBand(f, false), -1) << c.Caption;
    }
    // Values beyond the range of int must not upset the rounding: a huge one counts as the top
    // band, NaN as none.
    EXPECT_EQ(BandMapBeaconBand(1e300, true), 4);
    EXPECT_EQ(BandMapBeaconBand(std::numeric_limits<double>::quiet_NaN(), true), -1);
}

TEST(BandMapTabs, Hint)
{
    // The line break is a bare carriage return, and the caption goes in as text, so 14.0 keeps its
    // zero.
    EXPECT_EQ(BandMapHint(QStringLiteral("14.0")),
              QStringLiteral("Locations to which propagation is\rpossible on the 14.0MHz band"));
}

// ---------------------------------------------------------------------------
// Levels and colours.

TEST(BandMapLevels, TransmittedLevelOfTheRating)
{
    // The exponent is 18 less the rating, so a higher rating means a lower level: rating 1 gives
    // the power 17, rating 10 the power 8.
    EXPECT_DOUBLE_EQ(StationTransmitLevel(1), std::pow(3.163, 17));
    EXPECT_NEAR(StationTransmitLevel(1), 3.2e8, 0.05e8);
    EXPECT_DOUBLE_EQ(StationTransmitLevel(10), std::pow(3.163, 8));
    EXPECT_NEAR(StationTransmitLevel(10), 1.0e4, 0.05e4);
    // The base is 3.163, not the square root of ten.
    EXPECT_GT(StationTransmitLevel(5), std::pow(std::sqrt(10.0), 13) * 1.002);
    // The slider keeps 1..10.
    EXPECT_EQ(StationTransmitLevel(0), StationTransmitLevel(1));
    EXPECT_EQ(StationTransmitLevel(11), StationTransmitLevel(10));
}

TEST(BandMapLevels, LabelColourTable)
{
    using platform::RGBToColor;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double Signal;
        bool E;
        std::optional<platform::TColor> Color;
    };
    // The values sit on and just above the two limits: 0.0016 is weak while 0.00161 is strong, and
    // 5e-7 gets no label while 5.0001e-7 does. NaN fails every ordered comparison, yet it has to
    // end as no label and not drop through to a colour.
    const Case cases[] = {
        {1.0, false, RGBToColor(255, 255, 255)},
        {1.0, true, RGBToColor(248, 255, 128)},
        {0.00161, false, RGBToColor(255, 255, 255)},
        {0.0016, false, RGBToColor(192, 192, 192)},
        {0.0016, true, RGBToColor(196, 200, 0)},
        {5.0001e-7, false, RGBToColor(192, 192, 192)},
        {5e-7, false, std::nullopt},
        {5e-7, true, std::nullopt},
        {0, false, std::nullopt},
        {-1, true, std::nullopt},
        {nan, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelColor(c.Signal, c.E), c.Color) << c.Signal << " " << c.E;
}

// ---------------------------------------------------------------------------
// Label spots.

TEST(BandMapSpots, LimitsAreInclusive)
{
    TLabelSpots s{};
    ResetLabelSpots(s, kFarX, kFarY);
    // Entry 1 is the only label. Entry 2 still has row 0 and ends the list.
    s[1] = {100, 100};
    struct Case {
        int X, Y;
        TSpotState State;
    };
    // A spot is taken only when both distances are within limits: (120, 112) is 20 across and 12
    // down and still taken, whereas (121, 100) is 21 across and free although its row is the same.
    const Case cases[] = {
        {100, 100, TSpotState::Taken}, {120, 112, TSpotState::Taken}, {80, 88, TSpotState::Taken},
        {120, 88, TSpotState::Taken},  {121, 100, TSpotState::Free},  {79, 100, TSpotState::Free},
        {100, 113, TSpotState::Free},  {100, 87, TSpotState::Free},   {121, 113, TSpotState::Free},
    };
    for (const Case& c : cases) {
        const TSpotTest t = TestSpot(s, c.X, c.Y);
        EXPECT_EQ(t.State, c.State) << c.X << "," << c.Y;
        // For a taken spot Entry is the entry that blocks it, for a free one the entry where the
        // new label would go.
        EXPECT_EQ(t.Entry, c.State == TSpotState::Taken ? 1 : 2) << c.X << "," << c.Y;
    }
}

TEST(BandMapSpots, HomeMarkBlocksItsBox)
{
    // Home pixel (300, 150): the spot (290, 144) takes 30 pixels left to 10
    // right, 18 above to 6 below.
    TLabelSpots s{};
    ResetLabelSpots(s, 300, 150);
    EXPECT_EQ(s[0], (TLabelSpot{290, 144}));
    for (int dx = -40; dx <= 20; ++dx)
        for (int dy = -25; dy <= 15; ++dy) {
            // From 290 plus or minus 20 come the columns 270 to 310, which is -30 to 10 seen from
            // 300. From 144 plus or minus 12 come the rows 132 to 156, which is -18 to 6 seen from
            // 150. The sweep runs past every side of the box.
            const bool inBox = dx >= -30 && dx <= 10 && dy >= -18 && dy <= 6;
            const TSpotTest t = TestSpot(s, 300 + dx, 150 + dy);
            EXPECT_EQ(t.State, inBox ? TSpotState::Taken : TSpotState::Free) << dx << "," << dy;
        }
    // Entry 0 is tested even when its row is 0 (a home pixel in row 6), and
    // does not end the list.
    ResetLabelSpots(s, 300, 6);
    // Home row 6 less 6 puts the mark itself in row 0.
    EXPECT_EQ(TestSpot(s, 290, 0).State, TSpotState::Taken);
    EXPECT_EQ(TestSpot(s, 400, 0).Entry, 1);
}

TEST(BandMapSpots, HomeMarkSaturatesOffTheMap)
{
    // Signed overflow is undefined in C++, so the subtraction has to stop at INT_MIN: INT_MIN + 3
    // less 10 would pass the limit by 7, INT_MIN + 5 less 6 by 1. At INT_MAX there is room and the
    // plain offsets apply.
    EXPECT_EQ(HomeMarkSpot(INT_MIN, INT_MIN), (TLabelSpot{INT_MIN, INT_MIN}));
    EXPECT_EQ(HomeMarkSpot(INT_MIN + 3, INT_MIN + 5), (TLabelSpot{INT_MIN, INT_MIN}));
    EXPECT_EQ(HomeMarkSpot(INT_MAX, INT_MAX), (TLabelSpot{INT_MAX - 10, INT_MAX - 6}));
}

TEST(BandMapLabels, PlaceNotWrittenTakesNoSpot)
{
    const TPlaceReading places[] = {
        {100, 100, QStringLiteral("A"), 5e-7, false},  // predicted, not written
        {105, 100, QStringLiteral("B"), 0.001, true},  // free, written weak by the E layer
        {110, 105, QStringLiteral("C"), 1.0, false},   // crowds B
        {126, 100, QStringLiteral("D"), 1.0, false},   // 21 pixels from B
    };
    // D lies only 16 pixels from C, but C was not written and holds no spot, so the distance from
    // D to B decides.
    const TBandMap m = LayOutBandLabels(kFarX, kFarY, places);
    ASSERT_EQ(m.Labels.size(), 2u);
    EXPECT_EQ(m.Labels[0].Text, QStringLiteral("B"));
    EXPECT_EQ(m.Labels[0].Color, WeakELabelColor);
    EXPECT_EQ(m.Labels[1].Text, QStringLiteral("D"));
    EXPECT_EQ(m.Labels[1].Color, StrongLabelColor);
    EXPECT_EQ(m.Spots[1], (TLabelSpot{105, 100}));
    EXPECT_EQ(m.Spots[2], (TLabelSpot{126, 100}));
    EXPECT_EQ(m.Spots[3], (TLabelSpot{}));
}

TEST(BandMapLabels, LabelInRowZeroEndsTheList)
{
    const TPlaceReading places[] = {
        Strong(100, 0, "A"),   // written, but its spot ends the list
        Strong(100, 5, "B"),   // not blocked by A; takes A's entry
        Strong(100, 10, "C"),  // blocked by B
        Strong(200, 0, "D"),   // written at entry 2, ending the list again
        Strong(205, 3, "E"),   // so E is free too, and overwrites D's entry
    };
    const TBandMap m = LayOutBandLabels(kFarX, kFarY, places);
    // Four labels but only two spots besides the home mark: overwriting an entry does not remove
    // the label already written for it.
    ASSERT_EQ(m.Labels.size(), 4u);
    EXPECT_EQ(m.Labels[0].Text, QStringLiteral("A"));
    EXPECT_EQ(m.Labels[1].Text, QStringLiteral("B"));
    EXPECT_EQ(m.Labels[2].Text, QStringLiteral("D"));
    EXPECT_EQ(m.Labels[3].Text, QStringLiteral("E"));
    EXPECT_EQ(m.Spots[1], (TLabelSpot{100, 5}));
    EXPECT_EQ(m.Spots[2], (TLabelSpot{205, 3}));
    EXPECT_EQ(m.Spots[3], (TLabelSpot{}));
}

TEST(BandMapLabels, FullTableWritesNoMore)
{
    // 400 places at distinct free spots: the home mark and 399 labels fill
    // the table, the 400th place is not written.
    std::vector<TPlaceReading> places;
    // Steps of 21 and 13 are one pixel beyond the limits of 20 and 12, so no two places crowd each
    // other. The 1 + keeps every place out of row 0, which would end the list. Place 31, for
    // example, stands at (21, 26).
    for (int k = 0; k < 400; ++k)
        places.push_back(Strong(21 * (k % 30), 13 * (1 + k / 30)));
    const TBandMap full = LayOutBandLabels(kFarX, kFarY, places);
    ASSERT_EQ(full.Labels.size(), 399u);
    EXPECT_EQ(full.Labels.back().X, places[398].X);
    // Place k takes entry k + 1, so place 398 fills the last entry, 399.
    EXPECT_EQ(full.Spots[399], (TLabelSpot{places[398].X, places[398].Y}));
    const TSpotTest t = TestSpot(full.Spots, places[399].X, places[399].Y);
    EXPECT_EQ(t.State, TSpotState::Full);
    // The entry of a full table is one past its end and must not be used as an index.
    EXPECT_EQ(t.Entry, LabelSpotCount);

    // A place that the full table still blocks is Taken, not Full.
    EXPECT_EQ(TestSpot(full.Spots, places[398].X, places[398].Y).State, TSpotState::Taken);

    // 400 places at one spot: the first is written, the rest crowd it.
    const std::vector<TPlaceReading> same(400, Strong(300, 100));
    const TBandMap one = LayOutBandLabels(kFarX, kFarY, same);
    EXPECT_EQ(one.Labels.size(), 1u);
    EXPECT_EQ(one.Spots[1], (TLabelSpot{300, 100}));
    EXPECT_EQ(one.Spots[2], (TLabelSpot{}));
}

// ---------------------------------------------------------------------------
// Predictions ahead.

TEST(BandMapBatch, ParallelBitIdenticalToSequential)
{
    RatingGuard g;
    int count = 0;
    const TLocationTable& table = ShippedPlaces(count);
    // This also makes ends[7] below a valid index.
    ASSERT_GT(count, 300);
    std::vector<TFarEnd> ends;
    for (int k = 0; k < count; ++k)
        ends.push_back({table[std::size_t(k)].Lat, table[std::size_t(k)].Long});

    struct Case {
        double Freq, Time;
        bool LongPath;
        int Rating;
    };
    // A Freq of 0 is what CaptionFrequency gives for a caption that is no band.
    for (const Case& c : {Case{14.0, 0.5, false, 5}, Case{28.0, 0.1, false, 1},
                          Case{3.5, 0.9, true, 10}, Case{0.0, 0.3, false, 7}}) {
        // The same rating goes in twice, here as the global setting and below as the transmitted
        // level in cond.Signal.
        SetStationRating(c.Rating);
        TPathConditions cond;
        cond.Day = 15;
        cond.Month = 6;
        cond.SSN = 100;
        cond.HomeLat = 51.5;
        cond.HomeLong = 0.1;
        cond.Time = c.Time;
        cond.Freq = c.Freq;
        cond.K = 2;
        cond.LongPath = c.LongPath;
        cond.Signal = StationTransmitLevel(c.Rating);
        // The results must have their full size beforehand: they are filled in place, and only the
        // length common to both lists is computed.
        std::vector<TPathResult> seq(ends.size());
        PredictPathSequence(cond, ends, seq);
        // The whole pool, two threads and the caller alone.
        for (int threads : {0, 2, 1}) {
            // A new vector for each thread count, so that results left from the run before cannot
            // hide a place that was missed.
            std::vector<TPathResult> par(ends.size());
            PredictPathBatch(cond, ends, par, threads);
            for (std::size_t i = 0; i < ends.size(); ++i) {
                const TPathResult& a = par[i];
                const TPathResult& b = seq[i];
                // memcmp compares the bits. A comparison of the values would let 0.0 pass for -0.0
                // and would fail on two identical NaNs.
                EXPECT_EQ(std::memcmp(&a.Dist, &b.Dist, sizeof(double)), 0) << i;
                EXPECT_EQ(std::memcmp(&a.Bearing, &b.Bearing, sizeof(double)), 0) << i;
                EXPECT_EQ(std::memcmp(&a.MUF, &b.MUF, sizeof(double)), 0) << i;
                EXPECT_EQ(std::memcmp(&a.LUF, &b.LUF, sizeof(double)), 0) << i;
                EXPECT_EQ(std::memcmp(&a.Signal, &b.Signal, sizeof(double)), 0) << i;
                EXPECT_EQ(a.Hops, b.Hops) << i;
                EXPECT_EQ(a.ELayer, b.ELayer) << i;
            }
        }
        // The sequence is PredictPath itself, place by place.
        double Dist, Bearing, MUF, LUF, Signal = cond.Signal;
        int Hops;
        bool E;
        // The literals repeat the fields of cond. Signal starts as the transmitted level and is
        // overwritten with the received one, so it can be held against seq[7].
        PredictPath(15, 6, 100, 51.5, 0.1, ends[7].Lat, ends[7].Long, c.Time, c.Freq, 2, c.LongPath,
                    Dist, Bearing, MUF, LUF, Signal, Hops, E);
        EXPECT_EQ(std::memcmp(&seq[7].Signal, &Signal, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&seq[7].MUF, &MUF, sizeof(double)), 0);
    }
}

TEST(BandMapBatch, OnlyTheCommonLengthIsComputed)
{
    const std::vector<TFarEnd> ends(40, TFarEnd{10, 10});
    std::vector<TPathResult> results(20);
    TPathConditions cond;
    cond.Freq = 14;
    cond.Signal = 1e6;
    PredictPathBatch(cond, ends, results);
    // With 40 far ends and room for 20 results, entry 19 is the last one computed; going on would
    // write past the vector.
    EXPECT_GT(results[19].Dist, 0);
    std::vector<TPathResult> more(60);
    PredictPathBatch(cond, ends, more);
    EXPECT_GT(more[39].Dist, 0);
    // With room for 60 results, entries 0 to 39 are computed and entry 40 keeps its initial zero.
    EXPECT_EQ(more[40].Dist, 0);
}

// ---------------------------------------------------------------------------
// The band map.

TEST(BandMap, SameAsThePlaceByPlaceReading)
{
    RatingGuard g;
    // Pixel positions depend on this size, so it has to be set before LonToX and LatToY are used,
    // by ComputeBandMap or by the test itself. It stays in force after the test.
    SetMapGeometry(630, 315);
    // None of the cases uses rating 3, so the check after ComputeBandMap fails if a case's own
    // rating is left behind.
    SetStationRating(3);
    struct Case {
        double Freq, Time;
        bool LongPath;
        int Rating;
    };
    std::size_t most = 0;
    for (const Case& c :
         {Case{14.0, 0.5, false, 5}, Case{21.0, 0.6, false, 1}, Case{7.0, 0.05, false, 10},
          Case{28.0, 0.5, true, 2}, Case{1.8, 0.9, false, 4}}) {
        TBandMapInputs In = LondonAt(c.Freq, c.Time);
        In.LongPath = c.LongPath;
        In.Rating = c.Rating;
        const TBandMap m = ComputeBandMap(In);
        EXPECT_EQ(StationRating(), 3);  // given back
        ExpectSameMap(m, OneByOne(In));
        most = std::max(most, m.Labels.size());
    }
    // The comparison means something: labels are written and others crowded.
    int count = 0;
    ShippedPlaces(count);
    // The fullest of the five maps has to show more than 40 labels and yet fewer than there are
    // places, otherwise the spot test would hardly be exercised.
    EXPECT_GT(most, 40u);
    EXPECT_LT(most, std::size_t(count));
}

TEST(BandMap, PlaceTableBounds)
{
    SetMapGeometry(630, 315);
    TBandMapInputs In = LondonAt(14.0, 0.5);
    const int hx = LonToX(0.1);
    const int hy = LatToY(51.5);
    // A negative count is treated as no places. The home mark is still entered and the rest of the
    // table stays zero.
    for (int n : {0, -5}) {
        In.PlaceCount = n;
        const TBandMap m = ComputeBandMap(In);
        EXPECT_TRUE(m.Labels.empty());
        EXPECT_EQ(m.Spots[0], (TLabelSpot{hx - 10, hy - 6}));
        for (std::size_t i = 1; i < m.Spots.size(); ++i)
            EXPECT_EQ(m.Spots[i], (TLabelSpot{})) << i;
    }
    // A null table has to give an empty map even though the count says 100.
    In.Places = nullptr;
    In.PlaceCount = 100;
    EXPECT_TRUE(ComputeBandMap(In).Labels.empty());

    // A count beyond the table is kept to it.
    static TLocationTable grid;
    // A grid of 30 columns 12 degrees apart, each full row 7.5 degrees above the last: entry 31 is
    // at latitude -72.5 and longitude -168.
    for (int k = 0; k < MaxLocations; ++k)
        grid[std::size_t(k)] = {QStringLiteral("G"), -80.0 + 7.5 * (k / 30), -180.0 + 12 * (k % 30),
                                QStringLiteral("grid")};
    In.Places = &grid;
    In.PlaceCount = MaxLocations;
    const TBandMap all = ComputeBandMap(In);
    In.PlaceCount = 100000;
    ExpectSameMap(ComputeBandMap(In), all);
}

TEST(BandMap, TheTableInForceByDefault)
{
    SetMapGeometry(630, 315);
    // A full copy, since the test overwrites entry 0 of the global table.
    const TLocationTable saved = Locations;
    const int savedCount = LocationCount;
    Locations[0] = {QStringLiteral("OH"), 60.2, -24.9, QStringLiteral("Finland")};
    LocationCount = 1;
    // Places and PlaceCount keep their defaults; the map has to find the global table and its
    // count by itself.
    TBandMapInputs In;
    In.HomeLat = 51.5;
    In.HomeLong = 0.1;
    In.Day = 15;
    In.Month = 6;
    In.SSN = 100;
    In.Time = 0.5;
    In.Freq = 14.0;
    In.K = 2;
    In.Rating = 5;
    const TBandMap m = ComputeBandMap(In);
    // The globals are put back before the first ASSERT, because a failed one would leave the test
    // here and later tests would see a table of one place.
    Locations = saved;
    LocationCount = savedCount;
    ASSERT_EQ(m.Labels.size(), 1u);
    EXPECT_EQ(m.Labels[0].Text, QStringLiteral("OH"));
}

TEST(BandMap, PrefixStopsAtNul)
{
    SetMapGeometry(630, 315);
    static TLocationTable t;
    // The length of 4 keeps the NUL and the X in the string. Without it fromLatin1 would stop at
    // the NUL and the test would show nothing.
    t[0] = {QString::fromLatin1("OH\0X", 4), 60.2, -24.9, QStringLiteral("Finland")};
    TBandMapInputs In = LondonAt(14.0, 0.5);
    In.Places = &t;
    In.PlaceCount = 1;
    const TBandMap m = ComputeBandMap(In);
    ASSERT_EQ(m.Labels.size(), 1u);
    EXPECT_EQ(m.Labels[0].Text, QStringLiteral("OH"));
}

TEST(BandMap, HomeOffTheGlobe)
{
    SetMapGeometry(630, 315);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double Home;
        TLabelSpot Spot;
    };
    // NaN projects to the map centre; 1e300 saturates at the int range.
    for (const Case& c : {Case{nan, {305, 151}}, Case{1e300, {INT_MIN, INT_MIN}},
                          Case{-1e300, {INT_MAX - 10, INT_MAX - 6}}}) {
        TBandMapInputs In = LondonAt(14.0, 0.5);
        In.HomeLat = c.Home;
        In.HomeLong = c.Home;
        const TBandMap m = ComputeBandMap(In);
        // The centre of a 630 by 315 map is (315, 157); less 10 and 6 that gives (305, 151). The
        // huge positive angle ends at INT_MIN because both coordinates fall as the angle grows.
        EXPECT_EQ(m.Spots[0], c.Spot) << c.Home;
        for (const TBandLabel& l : m.Labels) {
            // Column 630, one past the last pixel, is allowed for a label, whereas the row has to
            // lie inside the map.
            EXPECT_GE(l.X, 0);
            EXPECT_LE(l.X, 630);
            EXPECT_GE(l.Y, 0);
            EXPECT_LT(l.Y, 315);
        }
        QImage image(630, 315, QImage::Format_RGB32);
        image.fill(Qt::black);
        platform::TCanvas canvas(image);
        // No pixels are compared; the drawing only has to get through with the labels of such a
        // home.
        DrawBandLabels(canvas, platform::TFont{}, m.Labels);
    }
}

// ---------------------------------------------------------------------------
// Drawing.

TEST(BandMapDrawing, ShadowThenColourWithoutABox)
{
    platform::TFont font;
    font.Height = 11;
    font.Bold = true;
    const std::vector<TBandLabel> labels = {{40, 30, QStringLiteral("VK6"), StrongELabelColor},
                                            {120, 60, QStringLiteral("W"), WeakLabelColor}};
    // Neither black nor a label colour, so background, shadow and text can be told apart by pixel
    // value.
    const QRgb grey = qRgb(10, 20, 30);
    QImage drawn(200, 100, QImage::Format_RGB32);
    drawn.fill(grey);
    platform::TCanvas canvas(drawn);
    // Set to solid so that the check for bsClear below shows that DrawBandLabels changes it. The
    // canvas keeps the clear brush and the label font afterwards, so code that fills areas next
    // has to set its own brush.
    canvas.Brush.Style = platform::bsSolid;
    DrawBandLabels(canvas, font, labels);
    EXPECT_EQ(canvas.Brush.Style, platform::bsClear);
    EXPECT_EQ(canvas.Font.Name, font.Name);
    EXPECT_TRUE(canvas.Font.Bold);

    QImage expected(200, 100, QImage::Format_RGB32);
    expected.fill(grey);
    platform::TCanvas ref(expected);
    ref.Font = font;
    ref.Brush.Style = platform::bsClear;
    // The shadow comes first so that the colour covers it where they overlap. The label at (40,
    // 30) has its shadow at (37, 25) and its colour at (36, 24).
    for (const TBandLabel& l : labels) {
        ref.Font.Color = platform::clBlack;
        ref.TextOut(l.X - 3, l.Y - 5, l.Text);
        ref.Font.Color = l.Color;
        ref.TextOut(l.X - 4, l.Y - 6, l.Text);
    }
    EXPECT_EQ(drawn, expected);

    // Both copies show: the colour, and its black shadow one pixel right and
    // down; the background between the strokes stays.
    int coloured = 0, shadowed = 0, background = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = drawn.pixel(x, y);
            // Only the first label has this colour, so the pixels of the second are not counted
            // here.
            if (p == platform::ToQRgb(StrongELabelColor)) {
                ++coloured;
                // Both copies have the same shape, so one pixel right and down of a coloured pixel
                // there is shadow, or more of the colour on top of it. The first label is far
                // enough from the edges for x + 1 and y + 1 to stay inside the image.
                const QRgb below = drawn.pixel(x + 1, y + 1);
                shadowed += below == qRgb(0, 0, 0) || below == p ? 1 : 0;
            }
            background += p == grey ? 1 : 0;
        }
    // Without this minimum an empty drawing would pass the next check with 0 equal to 0.
    EXPECT_GT(coloured, 10);
    EXPECT_EQ(shadowed, coloured);
    // Fewer than 400 of the 20000 pixels may differ from the background.
    EXPECT_GT(background, 200 * 100 - 400);
}

TEST(BandMapDrawing, LabelsFarOffTheCanvasAreLeftOut)
{
    // One extreme coordinate is enough to leave a label out. The text offsets of 3 to 6 pixels
    // would overflow if subtracted from INT_MIN.
    const std::vector<TBandLabel> labels
        = {{INT_MIN, INT_MIN, QStringLiteral("X"), StrongLabelColor},
           {INT_MAX, INT_MAX, QStringLiteral("X"), StrongLabelColor},
           {INT_MIN, 50, QStringLiteral("X"), StrongLabelColor},
           {50, INT_MAX, QStringLiteral("X"), StrongLabelColor}};
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The copy shares its pixels with image until image is written to; Qt then separates them, so
    // before stays black.
    const QImage before = image;
    platform::TCanvas canvas(image);
    DrawBandLabels(canvas, platform::TFont{}, labels);
    EXPECT_EQ(image, before);
}
