// Maidenhead locators.
//
// A locator is six 8-bit characters: longitude field and latitude field
// (A..R, 20 and 10 degrees), longitude and latitude square (0..9, 2 and 1
// degrees), longitude and latitude sub-square (a..x, 1/12 and 1/24 degree),
// counted eastward from 180 W and northward from the south pole. Longitudes
// here are WEST positive, as everywhere in the program.
#pragma once

#include <QString>

// The position of Locator (read in either case): a point inside its
// sub-square, 0.00416667 degrees east of its western edge and 0.00208333
// north of its southern edge. Long and Lat are degrees; both 0 when the
// locator is not exactly six characters. Characters outside the alphabet are
// converted by the same arithmetic (field Z counts 25 fields).
void LocatorToLatLon(const QString& Locator, double& Long, double& Lat);

// The six-character locator of a position (degrees, longitude west positive
// first), field letters upper case and sub-square letters lower case.
// Positions off the globe give characters outside the alphabet (Long 185 gives
// "AJ70Ua", Lat exactly 90 gives field S); a character code beyond 8 bits
// keeps its low byte.
QString LatLonToLocator(double Long, double Lat);
