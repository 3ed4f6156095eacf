// Korvel contour tracer: turns a grid of values and one level into the rings
// along which the level is crossed.
//
// Grid coordinates. The grid is Data[column][row]. Grid cell (x, y) stands at
// point (x, y) in grid units: x grows eastward (column 0 is the west edge),
// y grows southward (row 0 is the top row). West is the next lower column,
// east the next higher, north the next lower row, south the next higher. The
// points one step outside the grid (x = -1 or NX, y = -1 or NY) are the
// off-grid cells, which never count as above the level. Values carry any
// unit (the program passes MHz); the tracer only compares and interpolates.
//
// Rings. One ring per boundary between the cells above the level (strictly
// greater) and the rest: one per region of above-level cells joined through
// any of their eight neighbours, and one per hole (a group of cells not above
// the level, joined through row and column neighbours, enclosed by
// above-level cells and touching no edge row or column of the grid). Rings
// come in the order in which the scan (by mask column west to east, then
// north to south) meets their start.
//
// Records. A ring is an ordered list of TMoveRecord, each one crossing of the
// level on a cell side: between a walker cell that is not above the level
// (or off the grid) and a neighbouring target cell that is. Apart from the
// ends of a ring, every side yields two consecutive records with the same
// crossing point (one from each mask sample along it); no record is made at
// an outward corner, so a line through the points cuts the corner.
// - A region's ring starts on the north side of the topmost cell of the
//   region's westernmost column and runs counter-clockwise as seen on the
//   screen (west along the north side, south along the west side, ...). Its
//   last record is the first one's twin: the ring ends on its first point.
// - A hole's ring starts on the south side of a hole cell, with the two
//   records of that side, and runs clockwise as seen on the screen. The walk
//   alone would end it on another side; the tracer closes it by appending
//   the crossings the walker meets at its start sample on the way back, the
//   last of which repeats the first record. So every ring ends on its first
//   point, and drawing a line through the points from first to last (without
//   adding a closing segment) draws every ring closed.
// - A ring of a region that reaches the edge of the grid runs along the
//   off-grid cells: those records have Border set and their points lie on the
//   lines x = -1, x = NX, y = -1 or y = NY.
//
// Every index of TContour and TContourRing counts from 1, as the drawing code
// reads them; an index outside 1..Count throws std::out_of_range.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/// The value grid: a dynamic array of columns, each a dynamic array of rows;
/// a value is Data[column][row]. NX is the number of columns, NY the length of
/// the columns; the grid must be rectangular (every column of length NY).
/// The program's world grid has 25 columns (180 W to 180 E in steps of 15
/// degrees, column 0 at 180 W) and 19 rows (90 N to 90 S in steps of 10
/// degrees, row 0 at 90 N).
using TDataMatrix = std::vector<std::vector<double>>;

/// The over-sampled mask of one tracing call: W = 2 NX + 4 columns of
/// H = 2 NY + 4 samples, Mask[sx][sy]. Sample (sx, sy) belongs to grid cell
/// (sx div 2 - 1, sy div 2 - 1) and stands at (sx / 2 - 1, sy / 2 - 1) in grid
/// units; the two outermost sample columns and rows on every side belong to
/// the off-grid cells. Values: 1 inside (on the grid and above the level),
/// 2 outside and not yet walked, 0 outside and walked.
using TMaskMatrix = std::vector<std::vector<std::uint8_t>>;

/// One crossing of the level between the walker's cell (not above the level,
/// or off the grid) and its target cell (on the grid and above the level),
/// neighbours in a row or a column. Invariant: fm <= level < ft. Records are
/// made by the tracer only and never change once stored.
class TMoveRecord {
public:
    bool Border = false;       ///< the walker's cell lies off the grid
    std::uint8_t MoveDir = 0;  ///< walker to target: 0 west, 1 south, 2 east, 3 north
    double tfx = 0.0;          ///< column of the walker's mask sample (grid units, multiple of 0.5)
    double tfy = 0.0;          ///< row of the walker's mask sample (grid units, multiple of 0.5)
    std::int32_t mx = 0;       ///< grid column of the walker's cell (-1..NX)
    std::int32_t my = 0;       ///< grid row of the walker's cell (-1..NY)
    std::int32_t tx
        = 0;  ///< grid column of the target cell: mx - 1, mx, mx + 1, mx for MoveDir 0..3
    std::int32_t ty = 0;  ///< grid row of the target cell: my, my + 1, my, my - 1 for MoveDir 0..3
    double fm = 0.0;      ///< value of the walker's cell; the level itself when Border
    double ft = 0.0;      ///< value of the target cell

    /// Column of the crossing of Level on the line from the walker's cell to
    /// the target cell (grid units), with t = (Level - fm) / (ft - fm): mx - t
    /// moving west, mx + t moving east, mx otherwise. For the contour's own
    /// level 0 <= t < 1: the point lies on the walker's cell when it holds
    /// exactly the level, never on the target cell.
    double CrossX(double Level) const;
    /// Row of the crossing (grid units): my + t moving south, my - t moving
    /// north, my otherwise.
    double CrossY(double Level) const;
};

/// One ring: its records in the order in which the walk met them.
class TContourRing {
public:
    TContourRing() = default;

    /// Appends Move at the end.
    void Add(const TMoveRecord& Move);
    /// The record at position Index, 1..Count; throws std::out_of_range
    /// (naming the index and the count) for any other index.
    const TMoveRecord& GetMove(std::int32_t Index) const;
    /// Number of records.
    std::int32_t Count() const;

private:
    std::vector<TMoveRecord> Moves;
};

/// All rings of one level. The caller owns it and may reuse it for every
/// level: MakeContour appends, Clear empties.
class TContour {
public:
    /// The level whose rings the contour holds; written by MakeContour, read
    /// by the caller and passed to CrossX and CrossY.
    double Level = 0.0;

    TContour() = default;

    /// Appends Ring at the end and returns the stored ring.
    TContourRing& Add(TContourRing Ring);
    /// The ring at position Index, 1..Count; throws std::out_of_range (naming
    /// the index and the count) for any other index.
    const TContourRing& GetRing(std::int32_t Index) const;
    /// Number of rings.
    std::int32_t Count() const;
    /// Releases every ring with its records; Level keeps its value.
    void Clear();

private:
    std::vector<TContourRing> Rings;
};

/// Appends to Contour one ring for every boundary of the cells of Data whose
/// value is strictly above Level (see the top of this file for the layout).
/// @param Debug   writes the mask and every ring to standard output; the
///                program passes false.
/// @param Data    the grid, read only and held for this call only. A grid
///                without columns returns at once and changes nothing (the
///                reference stays empty, Level is not written). Columns of
///                length 0 give no ring. A grid whose columns differ in length
///                throws std::invalid_argument before anything changes.
/// @param Contour the caller's contour: when it holds no object, a new
///                TContour is created in it and the caller owns it from then
///                on. Its Level becomes Level; its earlier rings stay in front
///                of the new ones (call Clear between levels).
/// @param Level   the level, in the unit of the values.
void MakeContour(bool Debug, const TDataMatrix& Data, std::unique_ptr<TContour>& Contour,
                 double Level);
