// The beacon icons on the map panel: the window creates them, the beacon
// table gives each its hint and position.
#pragma once

#include "app/core/beacons.h"

#include <array>

class QWidget;

// The icons Beacon0..17 of the main window, null while no window holds them.
extern std::array<QWidget*, BeaconCount> BeaconImages;

// Reads the beacon file into the table in force and places the icons
// Icons[i] (children of the map panel; null entries are skipped): each gets
// its hint as tool tip, its position, and is hidden. BeaconImages takes Icons.
// CurBeacon and BeaconBand are left alone.
void ReadBeacons(const QString& BeaconsIniName, const std::array<QWidget*, BeaconCount>& Icons);

// Forgets the icons; the window that owns them calls it as it goes, so no
// pointer outlives its icon.
void ClearBeaconImages();
