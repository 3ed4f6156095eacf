/*
 * Projects degrees to map pixels and back around the centre pixel, and turns a great-circle path
 * into pen steps that a canvas replays. The projections read the shared geometry variables, so
 * SetMapGeometry has to run first for a map that is not 630 by 315. PathSteps walks the path in
 * fixed angular steps and puts each point through the projections and the wrap rule; DrawPath
 * hands the finished list to DrawSteps.
 */
#include "app/core/mapproj.h"

#include "model/prop.h"

#include <climits>
#include <cmath>

int MapWidth = 630;
int CenterX = 315;
int CenterY = 157;
double PixPerDegX = 315 / 180.0;
double PixPerDegY = 157 / 90.0;

void SetMapGeometry(int Width, int Height)
{
    MapWidth = Width;
    CenterX = Width / 2;
    CenterY = Height / 2;
    // Scaling from the halved integer, not from Width / 360, puts 180 W exactly on column 0 for
    // odd widths too.
    PixPerDegX = CenterX / 180.0;
    PixPerDegY = CenterY / 90.0;
}

namespace {

// Centre - Round(Value * Scale) in extended precision, halves to even, the
// result saturated at the int range (a NaN product rounds to 0).
int ProjectFromCentre(int Centre, double Value, double Scale)
{
    const long double product = static_cast<long double>(Value) * Scale;
    // With the default rounding mode, longitude 2 on the built-in map gives 3.5, rounded to 4 and
    // so column 311, while longitude 6 gives 10.5, rounded to 10 and so column 305.
    const long double rounded = std::isnan(product) ? 0.0L : std::nearbyintl(product);
    const long double pixel = Centre - rounded;
    // The range is tested before the cast, because converting an out-of-range floating value to
    // int is undefined.
    if (pixel >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (pixel <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(pixel);
}

double Unproject(int Centre, double Degrees, int Pixel)
{
    const long double perPixel = static_cast<long double>(Degrees) / Centre;
    return static_cast<double>(perPixel * (static_cast<long long>(Centre) - Pixel));
}

// 0.04 radian steps cover the longest path, 2 pi, in 158 steps.
constexpr double kPathStep = 0.04;
// 157 steps would reach only 6.28, just short of 2 pi.
constexpr int kMaxPathSteps = 158;

}  // namespace

int LatToY(double Lat)
{
    return ProjectFromCentre(CenterY, Lat, PixPerDegY);
}

int LonToX(double Long)
{
    return ProjectFromCentre(CenterX, Long, PixPerDegX);
}

double YToLat(int Y)
{
    return Unproject(CenterY, 90.0, Y);
}

double XToLong(int X)
{
    return Unproject(CenterX, 180.0, X);
}

void AddWrappedLine(TPenSteps& Steps, int PrevX, int X, int Y)
{
    // 64-bit differences: saturated pixels must not overflow the test.
    const long long jump = static_cast<long long>(X) - PrevX;
    // From column 10 to 620 the jump is 610, above 315: a line to column 0, a move to 629, then
    // the line to 620.
    if (jump > CenterX) {
        Steps.push_back({true, 0, Y});
        Steps.push_back({false, MapWidth - 1, Y});
    } else if (-jump > CenterX) {
        Steps.push_back({true, MapWidth - 1, Y});
        Steps.push_back({false, 0, Y});
    }
    Steps.push_back({true, X, Y});
}

void DrawSteps(platform::TCanvas& Canvas, const TPenSteps& Steps)
{
    for (const TPenStep& step : Steps) {
        if (step.Line)
            Canvas.LineTo(step.X, step.Y);
        else
            Canvas.MoveTo(step.X, step.Y);
    }
}

void WrappedLineTo(platform::TCanvas& Canvas, int PrevX, int X, int Y)
{
    // The list has no opening move, so the canvas pen must already stand at the previous point.
    TPenSteps steps;
    AddWrappedLine(steps, PrevX, X, Y);
    DrawSteps(Canvas, steps);
}

TPenSteps PathSteps(double HomeLat, double HomeLong, double DXLat, double DXLong, bool LongPath)
{
    // No zero guard here, unlike the model's Radians.
    const double lat1 = HomeLat * DegRad;
    const double lon1 = HomeLong * DegRad;
    double dist = 0.0;
    double bearing = 0.0;
    CalcDistBearing(LongPath, dist, bearing, lat1, lon1, DXLat * DegRad, DXLong * DegRad);

    TPenSteps steps;
    steps.reserve(2 + 3 * kMaxPathSteps);
    int prevX = LonToX(HomeLong);
    steps.push_back({false, prevX, LatToY(HomeLat)});
    double s = 0.0;
    for (int n = 0; n < kMaxPathSteps; ++n) {
        s += kPathStep;
        double lat2 = 0.0;
        double lon2 = 0.0;
        // Each point is computed from home with the whole distance so far, not from the point
        // before it.
        PathPoint(lat2, lon2, lat1, lon1, bearing, s);
        const int x = LonToX(lon2 * RadDeg);
        AddWrappedLine(steps, prevX, x, LatToY(lat2 * RadDeg));
        prevX = x;
        // Tested after the line is added, so a distance of 0.1 gives three lines, ending at 0.12.
        if (!(s < dist))  // also ends a NaN distance
            break;
    }
    return steps;
}

void DrawPath(platform::TCanvas& Canvas, double HomeLat, double HomeLong, double DXLat,
              double DXLong, bool LongPath)
{
    Canvas.Pen.Color = platform::clYellow;
    DrawSteps(Canvas, PathSteps(HomeLat, HomeLong, DXLat, DXLong, LongPath));
}
