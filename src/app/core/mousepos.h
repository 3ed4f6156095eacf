// The map's mouse read-out and the naming of a clicked DX point.
//
// Positions are degrees, latitude north positive, longitude WEST positive.
// The nearest known place is found by the plain sum |dLat| + |dLong|, with no
// scaling by latitude and no wrap at 180 degrees: cheap enough for every
// mouse move, and good enough to name a call area. Only a sum below
// NearPlaceLimit counts; of equal sums the place earlier in the table wins.
#pragma once

#include "app/core/places.h"

#include <QString>

inline constexpr double NearPlaceLimit = 4.0;

// The position under the pointer at map pixel (X, Y): YToLat and XToLong, a
// longitude below -180 (right of the map) brought back by 360. Nothing else
// is corrected: above or below the map the latitude passes 90.
void MousePosition(int X, int Y, double& Lat, double& Long);

// The DX point of a left-button release at (X, Y): YToLat and XToLong as they
// stand, beyond the map too.
void ClickPosition(int X, int Y, double& Lat, double& Long);

// The index of the place of Table[0 .. Count - 1] nearest to (Lat, Long),
// -1 when none lies within the limit. Count is kept to 0..MaxLocations.
int NearestPlace(double Lat, double Long, const TLocationTable& Table = Locations,
                 int Count = LocationCount);

// "Position: %5.2fºW %5.2fºN  Locator: %s  ", the locator of the position;
// º is U+00BA (byte 0xBA of the code page). It ends in two blanks.
QString MousePositionText(double Lat, double Long);

// "Call area: " + name + " (" + prefix + ")" of the nearest place, empty
// when none is near.
QString CallAreaText(double Lat, double Long, const TLocationTable& Table = Locations,
                     int Count = LocationCount);

// The caption of the label under the map for the pointer at (X, Y): the
// position text, two blanks and the call area text, so four blanks end it
// when no place is near.
QString MouseReadout(int X, int Y, const TLocationTable& Table = Locations,
                     int Count = LocationCount);

// The name of a DX point: prefix + " (" + name + ")" of the nearest place, or
// else the point's coordinates, "%5.2fºW %5.2fºN".
QString DXPointName(double Lat, double Long, const TLocationTable& Table = Locations,
                    int Count = LocationCount);
