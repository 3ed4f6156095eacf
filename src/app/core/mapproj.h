// The world map's equirectangular projection: positions in degrees (latitude
// north positive, longitude WEST positive) to pixel columns and rows and back,
// and the great-circle path line with its date-line wrap.
//
// Column 0 is 180 W, columns grow eastward (180 E falls on column MapWidth,
// one beyond the last); row 0 is 90 N, rows grow southward (90 S is the last
// row of the 315-row map). Nothing is clamped to the map: a position off the
// globe gives a pixel off the map, saturated at the int range.
#pragma once

#include "platform/canvas.h"

#include <vector>

// The geometry, set once from the work bitmap's size (SetMapGeometry). Until
// then it holds the values of the built-in 630 x 315 map.
extern int MapWidth;       // pixel columns: 630
extern int CenterX;        // column of longitude 0: MapWidth div 2 = 315
extern int CenterY;        // row of latitude 0: height div 2 = 157
extern double PixPerDegX;  // CenterX / 180 = 1.75
extern double PixPerDegY;  // CenterY / 90 = 1.7444444444444445

void SetMapGeometry(int Width, int Height);

// Row of latitude Lat (degrees, north positive): CenterY - Round(Lat *
// PixPerDegY), the product in extended precision, halves to even. So 45 gives
// 78, because PixPerDegY as a double lies a little above 157/90.
int LatToY(double Lat);
// Column of longitude Long (degrees, WEST positive): CenterX - Round(Long *
// PixPerDegX), likewise. 180 gives 0, -180 gives 630.
int LonToX(double Long);

// The position of a pixel, as the mouse read-out takes it: (90 / CenterY) *
// (CenterY - Y) and (180 / CenterX) * (CenterX - X), degrees, longitude west
// positive; not rounded, clamped or wrapped. (629, 314) is 179.43 E, 90 S.
double YToLat(int Y);
double XToLong(int X);

// One pen step: a move (Line false) or a line to (X, Y).
struct TPenStep {
    bool Line;
    int X;
    int Y;
    friend bool operator==(const TPenStep&, const TPenStep&) = default;
};
using TPenSteps = std::vector<TPenStep>;

// The date-line wrap rule, for a pen last drawn to column PrevX going on to
// (X, Y): a jump of more than CenterX columns eastward is drawn to the left
// edge (0, Y), then continued from the right edge (MapWidth - 1, Y); a jump
// westward the mirror way; then the line to (X, Y). A jump of exactly CenterX
// is drawn straight. Both edge points take the new row; nothing interpolated.
void AddWrappedLine(TPenSteps& Steps, int PrevX, int X, int Y);
void WrappedLineTo(platform::TCanvas& Canvas, int PrevX, int X, int Y);

// The steps of the great-circle line from home to the DX point (degrees,
// north and west positive), the short or the long way round: a move to home,
// then a line for every 0.04 radian of path up to the first point at or
// beyond the DX point (so at least one step, and the line may end up to
// 0.04 radian past the DX point), each through the wrap rule. At most 158
// steps of path, even for positions off the globe.
TPenSteps PathSteps(double HomeLat, double HomeLong, double DXLat, double DXLong, bool LongPath);

void DrawSteps(platform::TCanvas& Canvas, const TPenSteps& Steps);

// Draws the path line of PathSteps on Canvas in a yellow pen, leaving the pen
// colour yellow and its width as it was. The caller draws it only when the DX
// point is set (neither coordinate 0).
void DrawPath(platform::TCanvas& Canvas, double HomeLat, double HomeLong, double DXLat,
              double DXLong, bool LongPath);
