// Small helpers shared by the contour tests: grids drawn as text, and the
// crossing points of a ring.
#pragma once

#include "contour/uconturtarko.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace contour_test {

// A grid drawn row by row, top row first: '.' is 0, '#' is 1, a digit is its
// value. Returned as Data[column][row].
inline TDataMatrix Grid(std::initializer_list<std::string> Rows)
{
    TDataMatrix Data;
    std::size_t Row = 0;
    for (const std::string& Line : Rows) {
        if (Data.empty())
            Data.assign(Line.size(), std::vector<double>(Rows.size(), 0.0));
        for (std::size_t Col = 0; Col < Line.size(); ++Col) {
            const char c = Line[Col];
            Data[Col][Row] = c == '#' ? 1.0 : c == '.' ? 0.0 : static_cast<double>(c - '0');
        }
        ++Row;
    }
    return Data;
}

using TPoint = std::pair<double, double>;

inline std::vector<TPoint> Points(const TContourRing& Ring, double Level)
{
    std::vector<TPoint> P;
    for (std::int32_t m = 1; m <= Ring.Count(); ++m)
        P.emplace_back(Ring.GetMove(m).CrossX(Level), Ring.GetMove(m).CrossY(Level));
    return P;
}

}  // namespace contour_test
