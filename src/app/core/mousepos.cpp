/*
 * Turns a map pixel into a position, and a position into the texts of the mouse read-out and the
 * name of a DX point. MouseReadout takes the pixel through MousePosition and joins the position
 * text to the call area text. CallAreaText and DXPointName both rely on NearestPlace, whose -1
 * makes the first return an empty text and the second fall back to coordinates.
 */
#include "app/core/mousepos.h"

#include "app/core/locator.h"
#include "app/core/mapproj.h"
#include "app/core/utils.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"

#include <cmath>

namespace {

// "%5.2fºW %5.2fºN": longitude first.
QString Coordinates(double Lat, double Long)
{
    const QString Pattern = QStringLiteral("%5.2f") + platform::kDegreeSign
        + QStringLiteral("W %5.2f") + platform::kDegreeSign + QStringLiteral("N");
    // The letters W and N are fixed, so east and south show as negative numbers.
    return platform::Format(Pattern, {Long, Lat});
}

// A place's prefix and name as the file gave them, up to a NUL.
QString Field(const QString& Raw)
{
    QString Trimmed;
    TrimAtNull(Raw, Trimmed);
    return Trimmed;
}

}  // namespace

void MousePosition(int X, int Y, double& Lat, double& Long)
{
    Lat = YToLat(Y);
    Long = XToLong(X);
    // On the 630-column map, column 640 gives -185.71, which becomes 174.29.
    if (Long < -180.0)
        Long += 360.0;
}

void ClickPosition(int X, int Y, double& Lat, double& Long)
{
    Lat = YToLat(Y);
    Long = XToLong(X);
}

int NearestPlace(double Lat, double Long, const TLocationTable& Table, int Count)
{
    const int n = Count < 0 ? 0 : Count > MaxLocations ? MaxLocations : Count;
    double Best = NearPlaceLimit;
    int Nearest = -1;
    for (int i = 0; i < n; ++i) {
        const double D = std::fabs(Lat - Table[i].Lat) + std::fabs(Long - Table[i].Long);
        // The strict test keeps the earlier of equal places, rejects a sum of exactly 4 and passes
        // over a NaN sum.
        if (D < Best) {
            Best = D;
            Nearest = i;
        }
    }
    return Nearest;
}

QString MousePositionText(double Lat, double Long)
{
    // LatLonToLocator takes longitude first, the reverse of this function's parameters.
    return QStringLiteral("Position: ") + Coordinates(Lat, Long) + QStringLiteral("  Locator: ")
        + LatLonToLocator(Long, Lat) + QStringLiteral("  ");
}

QString CallAreaText(double Lat, double Long, const TLocationTable& Table, int Count)
{
    const int i = NearestPlace(Lat, Long, Table, Count);
    if (i < 0)
        return QString();
    return QStringLiteral("Call area: ") + Field(Table[i].Name) + QStringLiteral(" (")
        + Field(Table[i].Call) + QStringLiteral(")");
}

QString MouseReadout(int X, int Y, const TLocationTable& Table, int Count)
{
    double Lat = 0.0;
    double Long = 0.0;
    MousePosition(X, Y, Lat, Long);
    return MousePositionText(Lat, Long) + QStringLiteral("  ")
        + CallAreaText(Lat, Long, Table, Count);
}

QString DXPointName(double Lat, double Long, const TLocationTable& Table, int Count)
{
    const int i = NearestPlace(Lat, Long, Table, Count);
    if (i < 0)
        return Coordinates(Lat, Long);
    return Field(Table[i].Call) + QStringLiteral(" (") + Field(Table[i].Name) + QStringLiteral(")");
}
