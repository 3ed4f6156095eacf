// The two data tables read at start from the program's folder: the known
// places of "locations.txt" and the 18 beacons of the IARU HF beacon network,
// built in and overridden by "BEACONS.INI".
#pragma once

#include <QPoint>
#include <QString>

#include <array>

class QWidget;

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

// Reads ExeDir + "locations.txt" into Locations and LocationCount. ExeDir
// ends in the path separator.
void ReadLocations(const QString& ExeDir);

// ---------------------------------------------------------------------------
// Beacons, index 0..17 in transmission order; beacon bands 0..4 are 14.1,
// 18.11, 21.15, 24.93 and 28.2 MHz.

inline constexpr int BeaconCount = 18;
inline constexpr int BeaconBandCount = 5;
inline constexpr std::array<double, BeaconBandCount> BeaconFreqs{14.1, 18.11, 21.15, 24.93, 28.2};

// Built-in hints, "call (place, locator)"; the default locator is the six
// characters before the closing parenthesis.
extern const std::array<QString, BeaconCount> BeaconDefaultHints;
extern const QString DefaultBeaconStatusURL;

struct TBeaconTable {
    std::array<QString, BeaconCount> Hints;  // the icons' hints
    std::array<QString, BeaconCount> Locators;
    std::array<std::array<bool, BeaconBandCount>, BeaconCount> Bands{};
    // Top-left corner of each 16 x 16 icon in the map panel's coordinates,
    // centred on the beacon's map pixel (LonToX - 8, LatToY - 8).
    std::array<QPoint, BeaconCount> IconPositions;
    QString StatusURL;
};

// The beacon table from the beacon file BeaconsIniName (section "Beacons"):
// "StatusURL" (at most 79 characters, else DefaultBeaconStatusURL) and keys
// "0".."17" (at most 63 characters each), fixed columns from 1: band flags in
// 1..5 ('1' = on), locator 7..12, call 14..19, description 21..52, the last
// two trimmed of blanks and control characters; the hint becomes
// "call (description, locator)". A missing or empty key keeps the built-in
// beacon on all five bands. A locator that is not six characters long puts
// the icon at the map centre. Needs the map geometry (mapproj.h).
TBeaconTable ReadBeaconFile(const QString& BeaconsIniName);

// The beacon table in force.
extern std::array<QWidget*, BeaconCount> BeaconImages;  // icons Beacon0..17
extern std::array<QString, BeaconCount> BeaconHints;
extern std::array<QString, BeaconCount> BeaconLocators;
extern std::array<std::array<bool, BeaconBandCount>, BeaconCount> BeaconBands;
extern int CurBeacon;   // beacon whose icon is shown, -1 for none
extern int BeaconBand;  // beacon band of the tab in view, -1 for none
extern QString BeaconStatusURL;

// Reads the beacon file into the table in force and places the icons
// Icons[i] (children of the map panel, "Beacon0".."Beacon17"; null entries
// are skipped): each gets its hint as tool tip, its position, and is hidden.
// BeaconImages takes Icons. CurBeacon and BeaconBand are left alone.
void ReadBeacons(const QString& BeaconsIniName, const std::array<QWidget*, BeaconCount>& Icons);
