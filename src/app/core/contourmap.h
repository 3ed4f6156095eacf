// The ionospheric contour maps of the four layer tabs: the levels and colours
// of each layer, the map hints, the 25 x 19 world grid of model values, and
// the drawing of one level's rings with their labels and dots.
//
// Grid coordinates are those of the contour tracer (contour/uconturtarko.h):
// Grid[column][row], column 0 at 180 W to column 24 at 180 E in steps of 15
// degrees, row 0 at 90 N to row 18 at 90 S in steps of 10 degrees. On the
// map a grid step is 26.4 pixels across and 17.4 pixels down from grid point
// (0, 0) at pixel (0, 0), so column 24 falls at pixel column 634, just off
// the right edge of the 630-pixel map, and row 18 at pixel row 313. The
// points one step outside the grid (x = -1 or 25, y = -1 or 19) land at
// pixel columns -26 and 660 and rows -17 and 331, off the map: the parts of
// a ring that run along the grid's edge do not show.
#pragma once

#include "contour/uconturtarko.h"
#include "platform/canvas.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>

// The four layer tabs, in the order their captions are tested.
enum class TLayer { MUF, F2Crit, ECrit, LUF };

inline constexpr int LayerCount = 4;

// One contour level (MHz) and the colour its lines, labels and dot rims take.
struct TContourLevel {
    double Level;
    platform::TColor Color;
};

// The tab caption of a layer: "MUF", "F2 Crit", "E Crit", "LUF".
QString LayerCaption(TLayer Layer);

// The layer whose caption is exactly Caption (case and blanks count), or none
// (the band tabs' numbers, "Info", anything else).
std::optional<TLayer> LayerFromCaption(const QString& Caption);

// The levels of a layer in drawing order, lowest first, each with its colour:
// seven for "MUF" (10 to 50) and "F2 Crit" (2 to 15), eight for "E Crit"
// (0.5 to 4) and "LUF" (1 to 14).
std::span<const TContourLevel> LayerLevels(TLayer Layer);

// The map's hint while the layer is shown: two lines joined by a single
// carriage return (character 13, no line feed).
QString LayerHint(TLayer Layer);

// What one layer redraw depends on. The date and solar inputs are those of
// the main window's fields.
struct TLayerInputs {
    TLayer Layer = TLayer::MUF;
    int Day = 1;        // day of the month, 1..31
    int Month = 1;      // 1..12
    int SSN = 0;        // sunspot number, 0..250
    double Time = 0.0;  // fraction of the UTC day, [0, 1)
    int K = 0;          // K index, 0..9 ("F2 Crit", "MUF" and "LUF" only)
};

// The grid's size: 25 columns of 19 rows.
inline constexpr int GridColumns = 25;
inline constexpr int GridRows = 19;

// The value of a layer at one point (radians, longitude WEST positive), MHz:
// 2.9 x foF2 for "MUF" (the usable frequency for hops of 3,000 km or more),
// foF2 for "F2 Crit", foE for "E Crit", the LUF for "LUF". The inputs are
// taken as they are (see FillLayerGrid for the ranges the model expects).
double LayerValue(const TLayerInputs& In, double Lat, double Lon);

// Fills Grid with the layer's values at the 475 world grid points. Grid is
// sized to 25 columns of 19 rows first, which allocates nothing once it has
// that size. Column i holds east longitude E = -180 + 15 i (the model gets
// -E degrees, west positive), row j latitude 90 - 10 j; the positions are
// the degrees times pi/180, so the equator row (9) and the 0-degree column
// (12) reach the model as exactly 0.
// The columns of "MUF" and "F2 Crit" are computed on the threads of the pool
// (parallel.h); the values are those of the one-by-one reading.
// The point models expect their inputs in the fields' ranges: a sunspot
// number outside 0..250, a K index outside 0..9, a day outside 1..31 or a
// month outside 1..12 is taken as the nearest end of its range (a negative
// sunspot number below about -110 would make every value NaN, and a huge day
// or month would overflow the model's day number). A time outside [0, 1)
// counts by its fraction of a day. A time that is not finite is no time of
// day at all: every value becomes NaN, which no level is above, so the map
// shows no contour.
void FillLayerGrid(TDataMatrix& Grid, const TLayerInputs& In);

// Draws the rings of Contour, at Contour.Level, in Color on Canvas:
// - the canvas gets pen colour Color (one pixel wide, solid), a solid brush,
//   font colour Color and a bold font (its name and height stay);
// - first every ring's line: a move to the first record's crossing point
//   (Round(CrossX x 26.4), Round(CrossY x 17.4), halves to even), a line to
//   each later one, and no segment back to the first (a ring shows closed
//   when its records end on its first point, as the tracer's rings do);
// - then, for each ring, at the crossing point (X, Y) of its first record,
//   the level as a label with two decimals ("10.00", "0.50"), its top-left
//   corner at (Round(X x 26.4), Round(Y x 17.4)): first in black, with a clear
//   brush, one pixel right of and below that, (Round(X x 26.4) + 1,
//   Round(Y x 17.4 + 1)), as a shadow, then in Color; and a dot: the ellipse
//   of the box (Round(X x 26.4 - 2), Round(Y x 17.4 - 2)) to
//   (Round(X x 26.4 + 2), Round(Y x 17.4 + 2)), filled white with a rim in
//   Color;
// - last, font colour and pen colour black; the font stays bold, the brush
//   solid white.
// All lines of a level come before its labels, so a level's own lines never
// cross its labels, and the next level's lines do. A contour with no ring
// draws nothing and only sets the canvas as above.
void DrawContour(platform::TCanvas& Canvas, const TContour& Contour, platform::TColor Color);

// Draws every level of Levels, in order, from Grid: the tracer appends the
// level's rings to Contour (creating the object when there is none),
// DrawContour draws them in the level's colour, and Contour is emptied again,
// on every way out, so that it holds no rings between levels. Each level's
// lines thus cross the labels of the levels before it. A grid without
// columns draws nothing and creates no contour object.
void DrawContourLevels(platform::TCanvas& Canvas, const TDataMatrix& Grid,
                       std::unique_ptr<TContour>& Contour, std::span<const TContourLevel> Levels);

// The contour view of one layer tab: it owns the world grid and the single
// contour object that every level of every redraw reuses, both allocated on
// first use and kept from then on. The main window keeps one.
class TLayerMap {
public:
    // Draws the layer's contour map over what Canvas holds (the day and night
    // map with the home mark and the path line). The caller sets the canvas
    // font first: Tahoma, 11 pixels, regular, white. Then the brush becomes
    // clear and the font colour white, the grid is refilled (FillLayerGrid),
    // and the layer's levels are drawn, lowest first (DrawContourLevels). A
    // level that no grid value exceeds draws nothing, not even a label.
    // Leaves the canvas as DrawContour does (black pen, black bold font,
    // solid white brush).
    void Draw(platform::TCanvas& Canvas, const TLayerInputs& In);

    // The values of the last redraw (empty before the first).
    const TDataMatrix& Grid() const { return Grid_; }
    // The contour object, none before the first redraw; empty between redraws.
    const TContour* Contour() const { return Contour_.get(); }

private:
    TDataMatrix Grid_;
    std::unique_ptr<TContour> Contour_;
};
