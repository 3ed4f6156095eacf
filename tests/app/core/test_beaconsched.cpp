#include "app/core/beaconsched.h"

#include "app/core/locator.h"
#include "model/prop.h"
#include "platform/datetime.h"
#include "test_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// London, on a June night (22:48 UTC) at a moderate sunspot number.
TBeaconInputs Inputs(int Minute, int Second, int Band, int Current = -1)
{
    TBeaconInputs In;
    In.Clock = {15, 6, 0.95, Minute, Second};
    In.Band = Band;
    In.Current = Current;
    In.SSN = 100;
    In.K = 2;
    In.Rating = 5;
    In.HomeLat = 51.5;
    In.HomeLong = 0.1;
    return In;
}

// The built-in hints and locators with every beacon on every band, so that a
// test can switch single flags off.
struct TTable {
    std::array<QString, BeaconCount> Hints = BeaconDefaultHints;
    std::array<QString, BeaconCount> Locators;
    std::array<std::array<bool, BeaconBandCount>, BeaconCount> Bands{};
    TTable()
    {
        for (int i = 0; i < BeaconCount; ++i) {
            Locators[i] = Hints[i].mid(Hints[i].size() - 7, 6);
            Bands[i].fill(true);
        }
    }
    TBeaconTableView View() const { return {&Hints, &Locators, &Bands}; }
};

struct TPrediction {
    double Dist, Bearing, MUF, LUF, Signal;
    int Hops;
    bool ELayer;
};

// The prediction from home to Locator with the model's rating set to Rating.
TPrediction Predict(const TBeaconInputs& In, const QString& Locator, double Freq, int Rating)
{
    double Long = 0.0;
    double Lat = 0.0;
    LocatorToLatLon(Locator, Long, Lat);
    const int Saved = StationRating();
    SetStationRating(Rating);
    TPrediction P{};
    P.Signal = std::pow(3.163, 12.0 - (Rating - 5) / 3.3);
    PredictPath(In.Clock.Day, In.Clock.Month, In.SSN, In.HomeLat, In.HomeLong, Lat, Long,
                In.Clock.Time, Freq, In.K, In.LongPath, P.Dist, P.Bearing, P.MUF, P.LUF, P.Signal,
                P.Hops, P.ELayer);
    SetStationRating(Saved);
    return P;
}

}  // namespace

// Every second of the three-minute cycle on every band: beacon k is on band b
// in slot (k + b) mod 18, and the step moves on one second before the slot.
TEST(BeaconSchedule, SlotIndexFollowsTheCycle)
{
    for (int minute = 0; minute < 60; ++minute)
        for (int second = 0; second < 60; ++second)
            for (int band = 0; band < BeaconBandCount; ++band) {
                const int t = (minute % 3) * 60 + second;
                const int slot = ((t + 1) / 10) % 18;
                const int beacon = (slot - band + 18) % 18;
                ASSERT_EQ(BeaconSlotIndex(minute, second, band), beacon)
                    << minute << ":" << second << " band " << band;
            }

    struct Case {
        int minute, second, band, beacon;
    };
    const Case cases[] = {
        {3, 0, 0, 0},   {3, 8, 0, 0},   {3, 9, 0, 1},   {3, 18, 0, 1}, {3, 19, 0, 2},
        {5, 49, 0, 17}, {5, 58, 0, 17}, {5, 59, 0, 0},  {2, 59, 0, 0}, {0, 0, 4, 14},
        {0, 8, 4, 14},  {0, 9, 4, 15},  {2, 59, 4, 14}, {1, 0, 1, 5},  {59, 59, 2, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeaconSlotIndex(c.minute, c.second, c.band), c.beacon)
            << c.minute << ":" << c.second << " band " << c.band;

    // Out of range: no beacon.
    const Case bad[]
        = {{0, 0, -1, -1}, {0, 0, 5, -1}, {0, 60, 0, -1}, {-1, 0, 0, -1}, {60, 0, 0, -1}};
    for (const Case& c : bad)
        EXPECT_EQ(BeaconSlotIndex(c.minute, c.second, c.band), -1);
}

TEST(BeaconSchedule, TransmittedLevelDividesInFloatingPoint)
{
    EXPECT_DOUBLE_EQ(BeaconTransmitLevel(5), std::pow(3.163, 12));
    EXPECT_NEAR(BeaconTransmitLevel(1) / std::pow(3.163, 13.2121212121), 1.0, 1e-9);
    EXPECT_NEAR(BeaconTransmitLevel(10) / std::pow(3.163, 10.4848484848), 1.0, 1e-9);
    // A whole-number division would leave 6 at the level of 5.
    EXPECT_NEAR(BeaconTransmitLevel(6) / std::pow(3.163, 11.6969696970), 1.0, 1e-9);
    EXPECT_NEAR(BeaconTransmitLevel(1), 4.0e6, 0.1e6);
    EXPECT_NEAR(BeaconTransmitLevel(10), 1.8e5, 0.1e5);
}

TEST(BeaconSchedule, ClockOfAUtcDayCount)
{
    const double utc = platform::EncodeDate(2004, 6, 15) + platform::EncodeTime(13, 2, 59, 400);
    const TBeaconClock c = BeaconClockFromUtc(utc);
    EXPECT_EQ(c.Day, 15);
    EXPECT_EQ(c.Month, 6);
    EXPECT_EQ(c.Minute, 2);
    EXPECT_EQ(c.Second, 59);
    EXPECT_DOUBLE_EQ(c.Time, platform::Frac(utc));

    const TBeaconClock n = BeaconClockFromUtc(std::nan(""));
    EXPECT_EQ(n.Day, 30);
    EXPECT_EQ(n.Month, 12);
    EXPECT_EQ(n.Time, 0.0);
}

TEST(BeaconSchedule, BeaconOnTheAir)
{
    const TTable table;
    TBeaconInputs In = Inputs(3, 0, 0);
    In.Table = table.View();
    const std::optional<TBeaconShow> s = BeaconStep(In);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CurBeacon, 0);
    EXPECT_EQ(s->HideIcon, -1);
    EXPECT_EQ(s->Icon, 0);
    EXPECT_TRUE(s->IconVisible);
    EXPECT_TRUE(s->OnAir);
    EXPECT_FALSE(s->HomeLinkVisible);
    EXPECT_TRUE(s->ScheduleLinkVisible);

    // London to New York on the short path, from the clock's day and time.
    const TPrediction p = Predict(In, QStringLiteral("FN30as"), 14.1, 5);
    EXPECT_DOUBLE_EQ(s->Distance, p.Dist);
    EXPECT_NEAR(s->Distance, 5565, 10);
    EXPECT_DOUBLE_EQ(s->Bearing, p.Bearing);
    EXPECT_EQ(s->Hops, p.Hops);
    EXPECT_DOUBLE_EQ(s->Signal, p.Signal);
    EXPECT_GT(s->Signal, 0.0);
    EXPECT_EQ(s->Status,
              QString::fromUtf8("Beacon: 14.100MHz, 4U1UN (USA: New York, FN30as), "
                                "Distance  5565km, Bearing 288\u00BA, 2 Hops"))
        << s->Status.toStdString();

    // 28 MHz in the first slot: beacon 14, its frequency with three decimals.
    In = Inputs(0, 4, 4, 3);
    In.Table = table.View();
    const std::optional<TBeaconShow> m = BeaconStep(In);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->CurBeacon, 14);
    EXPECT_EQ(m->HideIcon, 3);
    EXPECT_TRUE(m->Status.startsWith(
        QStringLiteral("Beacon: 28.200MHz, CS3B (Portugal: Madeira, IM12or), Distance ")));
}

TEST(BeaconSchedule, FrequencyOfEachBand)
{
    const TTable table;
    const char* freqs[BeaconBandCount] = {"14.100", "18.110", "21.150", "24.930", "28.200"};
    for (int band = 0; band < BeaconBandCount; ++band) {
        TBeaconInputs In = Inputs(0, 0, band);
        In.Table = table.View();
        const std::optional<TBeaconShow> s = BeaconStep(In);
        ASSERT_TRUE(s);
        EXPECT_TRUE(
            s->Status.startsWith(QStringLiteral("Beacon: %1MHz, ").arg(QLatin1String(freqs[band]))))
            << s->Status.toStdString();
    }
}

TEST(BeaconSchedule, BeaconOffTheAir)
{
    TTable table;
    table.Bands[1][0] = false;
    table.Hints[1] = QStringLiteral("VE8AT (Canada, EQ79ax)");
    TBeaconInputs In = Inputs(0, 12, 0, 0);
    In.Table = table.View();
    const std::optional<TBeaconShow> s = BeaconStep(In);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CurBeacon, 1);
    EXPECT_EQ(s->HideIcon, 0);
    EXPECT_EQ(s->Icon, 1);
    EXPECT_FALSE(s->IconVisible);
    EXPECT_FALSE(s->OnAir);
    EXPECT_EQ(s->Signal, 0.0);
    EXPECT_EQ(s->Hops, 0);
    EXPECT_FALSE(s->HomeLinkVisible);
    EXPECT_TRUE(s->ScheduleLinkVisible);
    EXPECT_EQ(s->Status, QStringLiteral("Beacon: 14.100MHz, VE8AT (Canada, EQ79ax), Off the air"));

    // The same beacon on another band is on the air.
    In = Inputs(0, 22, 1, 0);
    In.Table = table.View();
    const std::optional<TBeaconShow> on = BeaconStep(In);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->CurBeacon, 1);
    EXPECT_TRUE(on->OnAir);
}

TEST(BeaconSchedule, RefreshesOnlyWhenTheBeaconChanges)
{
    const TTable table;
    TBeaconInputs In = Inputs(3, 0, 0);
    In.Table = table.View();
    std::optional<TBeaconShow> s = BeaconStep(In);
    ASSERT_TRUE(s);
    In.Current = s->CurBeacon;
    for (int second = 1; second <= 8; ++second) {
        In.Clock.Second = second;
        EXPECT_FALSE(BeaconStep(In)) << second;
    }
    In.Clock.Second = 9;
    s = BeaconStep(In);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CurBeacon, 1);
    EXPECT_EQ(s->HideIcon, 0);

    // A move to another band with the same beacon index refreshes nothing.
    In.Current = 1;
    In.Band = 1;
    In.Clock.Second = 19;
    EXPECT_FALSE(BeaconStep(In));
}

TEST(BeaconSchedule, NothingWhileBeaconsAreNotFollowed)
{
    const TTable table;
    for (int band : {-1, -5, 5, 1000}) {
        TBeaconInputs In = Inputs(3, 0, band, 7);
        In.Table = table.View();
        EXPECT_FALSE(BeaconStep(In)) << band;
    }
    // A clock out of its ranges is no tick either.
    TBeaconInputs In = Inputs(3, 0, 0);
    In.Table = table.View();
    for (auto change :
         {+[](TBeaconClock& c) { c.Month = 13; }, +[](TBeaconClock& c) { c.Day = 0; },
          +[](TBeaconClock& c) { c.Time = std::nan(""); }, +[](TBeaconClock& c) { c.Time = 1.0; },
          +[](TBeaconClock& c) { c.Second = 60; }}) {
        TBeaconInputs Bad = In;
        change(Bad.Clock);
        EXPECT_FALSE(BeaconStep(Bad));
    }
}

TEST(BeaconSchedule, LongPathWithoutAHopCount)
{
    const TTable table;
    TBeaconInputs In = Inputs(3, 0, 0);
    In.Table = table.View();
    In.LongPath = true;
    In.Rating = 10;
    const std::optional<TBeaconShow> s = BeaconStep(In);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->OnAir);
    EXPECT_TRUE(s->IconVisible);
    EXPECT_EQ(s->Hops, 0);
    EXPECT_EQ(s->Signal, 0.0);
    EXPECT_GT(s->Distance, 30000.0);
    EXPECT_TRUE(s->Status.endsWith(QStringLiteral(", 0 Hops"))) << s->Status.toStdString();
}

// The rating reaches the model as the rating slider sets it: the longest hop
// follows the step's rating, whatever the model held, and the model's own
// rating is given back.
TEST(BeaconSchedule, RatingSetsTheLongestHop)
{
    const TTable table;
    // Slot 12 on 14 MHz: 4X6TU in Israel, about 3600 km from London: one hop
    // for a "DXer", at least two for a "Basic" station.
    TBeaconInputs In = Inputs(2, 0, 0);
    In.Table = table.View();
    const TPrediction dxer = Predict(In, QStringLiteral("KM72jb"), 14.1, 1);
    const TPrediction basic = Predict(In, QStringLiteral("KM72jb"), 14.1, 10);
    ASSERT_NE(dxer.Hops, basic.Hops);

    const int saved = StationRating();
    for (int model : {1, 10}) {
        SetStationRating(model);
        for (int rating : {1, 10}) {
            In.Rating = rating;
            const std::optional<TBeaconShow> s = BeaconStep(In);
            ASSERT_TRUE(s);
            ASSERT_EQ(s->CurBeacon, 12);
            const TPrediction& p = rating == 1 ? dxer : basic;
            EXPECT_EQ(s->Hops, p.Hops) << rating << " " << model;
            EXPECT_DOUBLE_EQ(s->Signal, p.Signal);
            EXPECT_EQ(StationRating(), model);
        }
    }
    // A rating beyond the slider's range counts as its nearest end.
    In.Rating = 0;
    EXPECT_EQ(BeaconStep(In)->Hops, dxer.Hops);
    EXPECT_DOUBLE_EQ(BeaconStep(In)->Signal, dxer.Signal);
    In.Rating = 99;
    EXPECT_DOUBLE_EQ(BeaconStep(In)->Signal, basic.Signal);
    SetStationRating(saved);
}

// A beacon file can give any text as a locator: the step still predicts, for
// the position the text counts for, and writes finite numbers.
TEST(BeaconSchedule, MalformedLocators)
{
    TTable table;
    const QString locators[] = {QString(),
                                QStringLiteral("F"),
                                QStringLiteral("FN30as7"),
                                QStringLiteral("~~~~~~"),
                                QStringLiteral("      "),
                                QString::fromUtf8("\u20AC\u20AC00\u00FF\u00FF"),
                                QString(6, QChar(0)),
                                QStringLiteral("AA00aa")};
    for (const QString& loc : locators) {
        table.Locators[0] = loc;
        TBeaconInputs In = Inputs(0, 0, 0);
        In.Table = table.View();
        for (bool longPath : {false, true}) {
            In.LongPath = longPath;
            const std::optional<TBeaconShow> s = BeaconStep(In);
            ASSERT_TRUE(s);
            EXPECT_TRUE(std::isfinite(s->Distance)) << loc.toStdString();
            EXPECT_TRUE(std::isfinite(s->Bearing));
            EXPECT_TRUE(std::isfinite(s->Signal));
            EXPECT_GE(s->Signal, 0.0);
            EXPECT_FALSE(s->Status.contains(QStringLiteral("NAN"))) << s->Status.toStdString();
        }
    }
    // A locator that is not six characters is the point 0 N, 0 W.
    table.Locators[0] = QString();
    TBeaconInputs In = Inputs(0, 0, 0);
    In.Table = table.View();
    const TPrediction p = Predict(In, QStringLiteral("JJ00aa"), 14.1, 5);
    EXPECT_NEAR(BeaconStep(In)->Distance, p.Dist, 1.0);

    // Home on the beacon itself: a path of length 0.
    In.HomeLat = 0.0;
    In.HomeLong = 0.0;
    const std::optional<TBeaconShow> s = BeaconStep(In);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Distance, 0.0);
    EXPECT_TRUE(std::isfinite(s->Signal));
}
