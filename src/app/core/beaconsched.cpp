/*
 * Turns a UTC clock reading into what the window shows for the beacon now transmitting.
 * BeaconClockFromUtc splits the day count, BeaconSlotIndex picks the beacon, and BeaconStep builds
 * the display result, running the propagation model only for a beacon that is on the air. The
 * caller must pass the returned CurBeacon back as Current on the next tick, or the prediction runs
 * again on every tick.
 */
#include "app/core/beaconsched.h"

#include "app/core/locator.h"
#include "model/prop.h"
#include "platform/cp1252.h"
#include "platform/datetime.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

constexpr int SlotCount = 18;
constexpr int MinRating = 1;
constexpr int MaxRating = 10;

bool InRange(int Value, int Low, int High)
{
    return Value >= Low && Value <= High;
}

// Sets the model's station rating for one prediction and gives the earlier
// one back, so that the step leaves the model as it found it.
class TRatingScope {
public:
    // The old rating is saved in the initializer, before the body overwrites it; the destructor
    // puts it back even if the prediction throws.
    explicit TRatingScope(int Rating)
        : FSaved(StationRating())
    {
        SetStationRating(Rating);
    }
    ~TRatingScope() { SetStationRating(FSaved); }
    TRatingScope(const TRatingScope&) = delete;
    TRatingScope& operator=(const TRatingScope&) = delete;

private:
    int FSaved;
};

QString Degrees(const char* Before, const char* After)
{
    return QString::fromLatin1(Before) + platform::kDegreeSign + QString::fromLatin1(After);
}

}  // namespace

int BeaconSlotIndex(int Minute, int Second, int Band)
{
    if (!InRange(Minute, 0, 59) || !InRange(Second, 0, 59)
        || !InRange(Band, 0, BeaconBandCount - 1))
        return -1;
    // For valid input this lies in -4..18, so one wrap each way is enough. Minute 2, second 59,
    // band 0 gives 180 / 10 = 18, wrapped to 0; minute 0, second 0, band 4 gives -4, wrapped to
    // 14.
    int k = ((Minute % 3) * 60 + Second + 1) / 10 - Band;
    if (k > SlotCount - 1)
        k -= SlotCount;
    if (k < 0)
        k += SlotCount;
    return k;
}

double BeaconTransmitLevel(int Rating)
{
    // Every 3.3 rating steps divide the level by 3.163. The rating is not limited here; BeaconStep
    // does that first.
    return std::pow(3.163, 12.0 - (Rating - 5) / 3.3);
}

TBeaconClock BeaconClockFromUtc(double Utc)
{
    TBeaconClock Clock;
    // Year, hour and millisecond are dropped: an hour holds whole three-minute cycles, so minute
    // and second alone place the slot.
    int Year = 0;
    int Hour = 0;
    int MSec = 0;
    platform::DecodeDate(Utc, Year, Clock.Month, Clock.Day);
    platform::DecodeTime(Utc, Hour, Clock.Minute, Clock.Second, MSec);
    // Before 30 December 1899 the count is negative and its time of day is
    // the part counted away from zero.
    Clock.Time = std::isfinite(Utc) ? std::fabs(platform::Frac(Utc)) : 0.0;
    return Clock;
}

std::optional<TBeaconShow> BeaconStep(const TBeaconInputs& In)
{
    const TBeaconClock& C = In.Clock;
    const int k = BeaconSlotIndex(C.Minute, C.Second, In.Band);
    // The test for a negative k also guards the array reads below against a bad band.
    if (k < 0 || k == In.Current)
        return std::nullopt;
    // A clock out of its ranges comes from no tick: rather than predict for
    // a day that does not exist, the step shows nothing.
    if (!InRange(C.Month, 1, 12) || !InRange(C.Day, 1, 31) || !std::isfinite(C.Time) || C.Time < 0.0
        || C.Time >= 1.0)
        return std::nullopt;

    TBeaconShow Show;
    Show.HideIcon = InRange(In.Current, 0, BeaconCount - 1) ? In.Current : -1;
    Show.OnAir = (*In.Table.Bands)[k][In.Band];
    Show.Icon = k;
    Show.IconVisible = Show.OnAir;
    Show.CurBeacon = k;
    const QString& Name = (*In.Table.Hints)[k];
    const double Freq = BeaconFreqs[In.Band];

    if (!Show.OnAir) {
        Show.Status
            = platform::Format(QStringLiteral("Beacon: %6.3fMHz, %s, Off the air"), {Freq, Name});
        return Show;
    }

    double Long = 0.0;
    double Lat = 0.0;
    // Longitude comes out first here, while PredictPath takes latitude first.
    LocatorToLatLon((*In.Table.Locators)[k], Long, Lat);

    const int Rating = In.Rating < MinRating ? MinRating
        : In.Rating > MaxRating              ? MaxRating
                                             : In.Rating;
    // Goes into PredictPath as the transmitted level and comes back as the received one.
    double Signal = BeaconTransmitLevel(Rating);
    double MUF = 0.0;
    double LUF = 0.0;
    bool ELayer = false;
    {
        const TRatingScope Scope(Rating);
        PredictPath(C.Day, C.Month, In.SSN, In.HomeLat, In.HomeLong, Lat, Long, C.Time, Freq, In.K,
                    In.LongPath, Show.Distance, Show.Bearing, MUF, LUF, Signal, Show.Hops, ELayer);
    }
    Show.Signal = Signal;
    Show.Status = platform::Format(QStringLiteral("Beacon: %6.3fMHz, %s, Distance %5.0fkm, ")
                                       + Degrees("Bearing %3.0f", ", %1d Hops"),
                                   {Freq, Name, Show.Distance, Show.Bearing, Show.Hops});
    return Show;
}
