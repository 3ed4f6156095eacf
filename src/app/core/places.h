// The known places of the place file "locations.txt": the band maps' labels,
// the mouse read-out's call areas and the location dialog's list.
#pragma once

#include <QString>

#include <array>

// One known place. Positions in degrees, latitude north positive, longitude
// WEST positive.
struct TLocation {
    QString Call;  // call-sign prefix, at most 8 characters: the band-map label
    double Lat = 0.0;
    double Long = 0.0;
    QString Name;  // at most 29 characters
};

inline constexpr int MaxLocations = 400;
inline constexpr int MaxCallLength = 8;
inline constexpr int MaxNameLength = 29;
using TLocationTable = std::array<TLocation, MaxLocations>;

// The place table: entries 0 .. LocationCount - 1 in file order, the rest
// empty.
extern TLocationTable Locations;
extern int LocationCount;

// Reads the place file FileName into Table (emptied first) and returns the
// number of places. One place a line of Windows-1252 text ending at LF (a CR
// before it dropped): prefix, latitude, longitude and name separated by TABs,
// the name being the rest of the line, TABs included. A line starting with '/'
// is skipped; the first empty line ends the list, and so does a place whose
// name is empty (it is kept); at most MaxLocations places are read. A field
// missing for want of TABs is empty (a line without TABs is all name). A
// latitude or longitude that is not a number as a whole is 0. Prefix and name
// are cut at a NUL and to their length. A line longer than MaxPlaceLineBytes
// is read as its first MaxPlaceLineBytes bytes. A file that is missing, not a
// plain file or unreadable gives an empty table.
int ReadPlaceFile(const QString& FileName, TLocationTable& Table);
inline constexpr qint64 MaxPlaceLineBytes = 64 * 1024;

// Reads the place file FileName into Locations and LocationCount.
void ReadLocations(const QString& FileName);
