// The window fonts. Tahoma comes from the Wine fonts when they are installed
// (/usr/share/wine/fonts/tahoma.ttf, tahomabd.ttf, which fontconfig does not
// scan); otherwise DejaVu Sans stands in. Times New Roman is Liberation Serif.
// Sizes are in pixels, the fonts being laid out at 96 dots per inch:
// "8 point" is 11 pixels (PointsToPixels).
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Rounded pixel height of a point size at 96 dots per inch (8 -> 11, 10 -> 13).
int PointsToPixels(int points);

// Registers the Wine Tahoma files once; true when Tahoma itself is available.
bool LoadTahoma();
QString TahomaFamily();

QFont TahomaFont(int pixelSize = 11, bool bold = false);
QFont TimesFont(int pixelSize, bool bold = false);

}  // namespace platform
