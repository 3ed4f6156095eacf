/*
 * Predicts the path from home to the DX point and turns the figures into a text line and a meter
 * position. ComputeStatus sets the model's shared station rating around PredictPath, then passes
 * the results to DXStatusText and MeterPosition.
 */
#include "app/core/status.h"

#include "app/core/bandmap.h"
#include "model/prop.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

int MeterPosition(double Signal)
{
    // Negated so that a NaN, which fails every comparison, also stops here before the logarithm.
    if (!(Signal > 0))
        return 0;
    // A level of 0.001 gives log10(8000) = 3.903, times 1.67 = 6.52, so 6 segments.
    const int n = platform::Trunc(std::log10(Signal * 8000000) * 1.67);
    return std::clamp(n, 0, MeterSegments);
}

QString DXStatusText(const QString& DXName, double Dist, double Bearing, int Hops, double MUF,
                     double LUF, bool ELayer)
{
    static const QString WithE = QStringLiteral(
        "DX: %s, Distance %5.0fkm, Bearing %3.0f\u00BA, %1d Hops (E) - MUF %4.1fMHz LUF %4.1fMHz");
    static const QString WithoutE = QStringLiteral(
        "DX: %s, Distance %5.0fkm, Bearing %3.0f\u00BA, %1d Hops - MUF %4.1fMHz LUF %4.1fMHz");
    return platform::Format(ELayer ? WithE : WithoutE, {DXName, Dist, Bearing, Hops, MUF, LUF});
}

std::optional<TStatusResult> ComputeStatus(const TStatusInputs& In)
{
    if (In.DXName.isEmpty())
        return std::nullopt;

    const int Rating = std::clamp(In.Rating, 1, 10);
    double Dist, Bearing, MUF, LUF;
    // Signal goes into PredictPath as the transmitted level and is the received level afterwards.
    double Signal = StationTransmitLevel(Rating);
    int Hops;
    bool ELayer;
    const int SavedRating = StationRating();
    SetStationRating(Rating);
    PredictPath(In.Day, In.Month, In.SSN, In.HomeLat, In.HomeLong, In.DXLat, In.DXLong, In.Time,
                CaptionFrequency(In.Caption), In.K, In.LongPath, Dist, Bearing, MUF, LUF, Signal,
                Hops, ELayer);
    SetStationRating(SavedRating);

    return TStatusResult{DXStatusText(In.DXName, Dist, Bearing, Hops, MUF, LUF, ELayer),
                         MeterPosition(Signal)};
}
