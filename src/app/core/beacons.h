// The 18 beacons of the IARU HF beacon network, built in and overridden by
// the beacon file "BEACONS.INI".
#pragma once

#include <QPoint>
#include <QString>

#include <array>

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
extern std::array<QString, BeaconCount> BeaconHints;
extern std::array<QString, BeaconCount> BeaconLocators;
extern std::array<std::array<bool, BeaconBandCount>, BeaconCount> BeaconBands;
extern int CurBeacon;   // beacon whose icon is shown, -1 for none
extern int BeaconBand;  // beacon band of the tab in view, -1 for none
extern QString BeaconStatusURL;

// Makes Table the beacon table in force. CurBeacon and BeaconBand are left
// alone.
void SetBeaconTable(const TBeaconTable& Table);
