#include "app/core/bandmap.h"

#include "app/core/mapproj.h"
#include "app/core/parallel.h"
#include "app/core/utils.h"
#include "model/prop.h"
#include "platform/numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace {

// A - B saturated at the int range, for pixels of positions far off the map.
int SaturatedSub(int A, int B)
{
    const long long d = static_cast<long long>(A) - B;
    return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : static_cast<int>(d);
}

bool SpotBlocks(const TLabelSpot& Spot, int X, int Y)
{
    return AbsDiff(Spot.X, X) <= SpotHalfWidth && AbsDiff(Spot.Y, Y) <= SpotHalfHeight;
}

int KeptRating(int Rating)
{
    return std::clamp(Rating, 1, 10);
}

void PredictOne(const TPathConditions& C, const TFarEnd& End, TPathResult& R)
{
    R.Signal = C.Signal;
    PredictPath(C.Day, C.Month, C.SSN, C.HomeLat, C.HomeLong, End.Lat, End.Long, C.Time, C.Freq,
                C.K, C.LongPath, R.Dist, R.Bearing, R.MUF, R.LUF, R.Signal, R.Hops, R.ELayer);
}

// Below this many paths the threads cost more than they save.
constexpr std::ptrdiff_t kParallelFrom = 16;

// A text starting further than this outside the canvas cannot reach it (a
// prefix is at most 8 characters of 11 pixels).
constexpr int kOffCanvas = 1024;

bool NearCanvas(const platform::TCanvas& Canvas, int X, int Y)
{
    return X > -kOffCanvas && Y > -kOffCanvas && X < Canvas.Width() + kOffCanvas
        && Y < Canvas.Height() + kOffCanvas;
}

}  // namespace

// ---------------------------------------------------------------------------
// The view of a tab.

TViewChoice ChooseMapView(const QString& Caption)
{
    if (Caption == QLatin1String("Info"))
        return {TMapView::Info, 0.0};
    double Freq = 0.0;
    if (platform::TryStrToFloat(Caption, Freq))
        return {TMapView::Band, Freq};
    return {TMapView::Layer, 0.0};
}

double CaptionFrequency(const QString& Caption)
{
    double Freq = 0.0;
    return platform::TryStrToFloat(Caption, Freq) ? Freq : 0.0;
}

int BandMapBeaconBand(double Freq, bool Beacons)
{
    const int b = platform::Round(Freq);
    if (b < 14 || !Beacons)
        return -1;
    switch (b) {
    case 14: return 0;
    case 18: return 1;
    case 21: return 2;
    case 25: return 3;
    default: return 4;
    }
}

QString BandMapHint(const QString& Caption)
{
    return QStringLiteral("Locations to which propagation is") + QChar(u'\r')
        + QStringLiteral("possible on the ") + Caption + QStringLiteral("MHz band");
}

// ---------------------------------------------------------------------------
// Signal levels and label colours.

double StationTransmitLevel(int Rating)
{
    return std::pow(3.163, 18 - KeptRating(Rating));
}

std::optional<platform::TColor> LabelColor(double Signal, bool ELayer)
{
    if (Signal > StrongSignal)
        return ELayer ? StrongELabelColor : StrongLabelColor;
    if (Signal > WeakSignal)
        return ELayer ? WeakELabelColor : WeakLabelColor;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Label spots.

TLabelSpot HomeMarkSpot(int HomeX, int HomeY)
{
    return {SaturatedSub(HomeX, 10), SaturatedSub(HomeY, 6)};
}

void ResetLabelSpots(TLabelSpots& Spots, int HomeX, int HomeY)
{
    Spots.fill(TLabelSpot{});
    Spots[0] = HomeMarkSpot(HomeX, HomeY);
}

TSpotTest TestSpot(const TLabelSpots& Spots, int X, int Y)
{
    // Entry 0 is tested whatever its Y; after it an entry with Y 0 ends the
    // list, and the last entry ends it when every one is in use.
    int i = 0;
    for (;;) {
        if (SpotBlocks(Spots[std::size_t(i)], X, Y))
            return {TSpotState::Taken, i};
        ++i;
        if (i == LabelSpotCount)
            return {TSpotState::Full, i};
        if (Spots[std::size_t(i)].Y == 0)
            return {TSpotState::Free, i};
    }
}

// ---------------------------------------------------------------------------
// The batch of predictions.

void PredictPathBatch(const TPathConditions& Conditions, std::span<const TFarEnd> Ends,
                      std::span<TPathResult> Results, int MaxThreads)
{
    const auto n = static_cast<std::ptrdiff_t>(std::min(Ends.size(), Results.size()));
    // Each path is a pure function of its inputs and of the station rating,
    // which only the GUI thread sets and which stays put while it waits here.
    ParallelFor(
        n,
        [&](std::ptrdiff_t i) {
            PredictOne(Conditions, Ends[std::size_t(i)], Results[std::size_t(i)]);
        },
        n >= kParallelFrom ? MaxThreads : 1);
}

void PredictPathSequence(const TPathConditions& Conditions, std::span<const TFarEnd> Ends,
                         std::span<TPathResult> Results)
{
    const std::size_t n = std::min(Ends.size(), Results.size());
    for (std::size_t i = 0; i < n; ++i)
        PredictOne(Conditions, Ends[i], Results[i]);
}

// ---------------------------------------------------------------------------
// The band map.

TBandMap LayOutBandLabels(int HomeX, int HomeY, std::span<const TPlaceReading> Places)
{
    TBandMap Map;
    ResetLabelSpots(Map.Spots, HomeX, HomeY);
    for (const TPlaceReading& P : Places) {
        const TSpotTest Test = TestSpot(Map.Spots, P.X, P.Y);
        if (Test.State == TSpotState::Full)
            break;  // every entry stays in use: no later place can be written
        if (Test.State == TSpotState::Taken)
            continue;
        const std::optional<platform::TColor> Color = LabelColor(P.Signal, P.ELayer);
        if (!Color)
            continue;  // not written, so it takes no spot
        Map.Labels.push_back({P.X, P.Y, P.Call, *Color});
        Map.Spots[std::size_t(Test.Entry)] = {P.X, P.Y};
    }
    return Map;
}

TBandMap ComputeBandMap(const TBandMapInputs& In)
{
    const int Count = In.Places ? std::clamp(In.PlaceCount, 0, MaxLocations) : 0;
    const int HomeX = LonToX(In.HomeLong);
    const int HomeY = LatToY(In.HomeLat);
    const TLabelSpot Home = HomeMarkSpot(HomeX, HomeY);

    // The home mark's spot is tested for every place and never moves: the
    // places it takes need no prediction.
    std::vector<TPlaceReading> Readings(static_cast<std::size_t>(Count));
    std::vector<TFarEnd> Ends;
    std::vector<std::size_t> Owners;
    Ends.reserve(std::size_t(Count));
    Owners.reserve(std::size_t(Count));
    for (std::size_t k = 0; k < std::size_t(Count); ++k) {
        const TLocation& Place = (*In.Places)[k];
        TPlaceReading& R = Readings[k];
        R.X = LonToX(Place.Long);
        R.Y = LatToY(Place.Lat);
        TrimAtNull(Place.Call, R.Call);
        if (!SpotBlocks(Home, R.X, R.Y)) {
            Ends.push_back({Place.Lat, Place.Long});
            Owners.push_back(k);
        }
    }

    const int Rating = KeptRating(In.Rating);
    TPathConditions C;
    C.Day = In.Day;
    C.Month = In.Month;
    C.SSN = In.SSN;
    C.HomeLat = In.HomeLat;
    C.HomeLong = In.HomeLong;
    C.Time = In.Time;
    C.Freq = In.Freq;
    C.K = In.K;
    C.LongPath = In.LongPath;
    C.Signal = StationTransmitLevel(Rating);

    std::vector<TPathResult> Results(Ends.size());
    const int SavedRating = StationRating();
    SetStationRating(Rating);
    PredictPathBatch(C, Ends, Results);
    SetStationRating(SavedRating);

    for (std::size_t j = 0; j < Owners.size(); ++j) {
        Readings[Owners[j]].Signal = Results[j].Signal;
        Readings[Owners[j]].ELayer = Results[j].ELayer;
    }
    return LayOutBandLabels(HomeX, HomeY, Readings);
}

void DrawBandLabels(platform::TCanvas& Canvas, const platform::TFont& Font,
                    std::span<const TBandLabel> Labels)
{
    Canvas.Font = Font;
    Canvas.Brush.Style = platform::bsClear;
    for (const TBandLabel& L : Labels) {
        const int X = SaturatedSub(L.X, 4);
        const int Y = SaturatedSub(L.Y, 6);
        if (!NearCanvas(Canvas, X, Y))
            continue;
        Canvas.Font.Color = platform::clBlack;
        Canvas.TextOut(X + 1, Y + 1, L.Text);
        Canvas.Font.Color = L.Color;
        Canvas.TextOut(X, Y, L.Text);
    }
}
