// The beacon schedule: which beacon of the IARU HF beacon network is on the
// air on the beacon band in view, and what the home station hears of it.
//
// A three-minute cycle starts at every UTC minute divisible by 3; its 18 slots
// of 10 seconds each give beacon k to band b in slot (k + b) mod 18. The
// timer's tick calls BeaconStep once a second; the window applies its result.
#pragma once

#include "app/core/beacons.h"

#include <QString>

#include <array>
#include <optional>

// The beacon on the air on beacon band Band (0..4) at Minute and Second of the
// UTC clock: ((Minute mod 3) * 60 + Second + 1) div 10 - Band, brought into
// 0..17 by one wrap each way. The 1 added to the second moves on to the next
// slot's beacon one second early, at seconds 9, 19, ... of the cycle; the last
// second of a cycle (minute 2 mod 3, second 59) gives the first slot of the
// next. Meant for Minute and Second 0..59, Band 0..4; -1 for anything else.
int BeaconSlotIndex(int Minute, int Second, int Band);

// The level a beacon transmits for the home station's rating r (1 "DXer" to
// 10 "Basic"): 3.163^(12 - (r - 5) / 3.3), the division in floating point:
// 3.163^13.21 (about 4.0e6) at 1, 3.163^12 at 5, 3.163^10.48 (about 1.8e5)
// at 10. The base is 3.163, the same as the status line's.
double BeaconTransmitLevel(int Rating);

// The UTC clock as the step reads it.
struct TBeaconClock {
    int Day = 1;        // 1..31
    int Month = 1;      // 1..12
    double Time = 0.0;  // fraction of the UTC day, 0 <= Time < 1
    int Minute = 0;     // 0..59
    int Second = 0;     // 0..59
};

// The clock of a UTC day count: day and month by DecodeDate, minute and second
// by DecodeTime (both rounded to the millisecond, as the tick splits it), and
// the time of day as the fraction of Utc itself. A count that is not finite
// gives 30 December 1899, 00:00:00.
TBeaconClock BeaconClockFromUtc(double Utc);

// The beacon table that the step reads; by default the table in force.
struct TBeaconTableView {
    const std::array<QString, BeaconCount>* Hints = &BeaconHints;  // the beacons' names
    const std::array<QString, BeaconCount>* Locators = &BeaconLocators;
    const std::array<std::array<bool, BeaconBandCount>, BeaconCount>* Bands = &BeaconBands;
};

struct TBeaconInputs {
    TBeaconClock Clock;  // the tick's UTC clock, not the form's date and time
    int Band = -1;       // BeaconBand: 0..4, or -1 while beacons are not followed
    int Current = -1;    // CurBeacon: the beacon the step handled last, -1 none
    TBeaconTableView Table;
    // The form's inputs.
    int SSN = 0;
    int K = 0;
    bool LongPath = false;
    int Rating = 10;  // the rating slider, 1..10; kept to that range
    double HomeLat = 0.0;
    double HomeLong = 0.0;  // west positive
};

// What the window shows after a beacon change.
struct TBeaconShow {
    int CurBeacon = -1;        // the new CurBeacon: the beacon now in the slot
    int HideIcon = -1;         // the icon to hide first (the old CurBeacon), -1 none
    int Icon = -1;             // icon CurBeacon: made visible when IconVisible,
    bool IconVisible = false;  // hidden otherwise (off the air)
    bool OnAir = false;
    QString Status;  // the caption of the status label
    // The received level, for the signal meter's rule; 0 when off the air and
    // when no hop count fits.
    double Signal = 0.0;
    // The path to the beacon, 0 when off the air.
    double Distance = 0.0;  // km
    double Bearing = 0.0;   // degrees
    int Hops = 0;
    // The links of the status panel: the home page's hidden, the beacon
    // network's schedule page's shown.
    bool HomeLinkVisible = false;
    bool ScheduleLinkVisible = true;
};

// One tick of the schedule. Nothing (std::nullopt) while Band is not 0..4,
// when the clock is out of its ranges, and when the slot's beacon is still
// Current: the icon, the status line and the meter change only when the
// beacon does.
//
// Otherwise, for the slot's beacon k on band b, named by its hint:
// - on the air (Bands[k][b]): the path from home to the beacon's locator is
//   predicted on the clock's day, month and time of day, with the form's SSN,
//   K index, long path and rating, at BeaconFreqs[b], from the transmitted
//   level of the rating; the status is Format("Beacon: %6.3fMHz, %s,
//   Distance %5.0fkm, Bearing %3.0fº, %1d Hops") of the frequency, the name,
//   distance, bearing and hops (º is U+00BA, byte 0xBA of the code page);
// - off the air: "Beacon: 14.100MHz, <name>, Off the air", signal 0, no icon.
// A locator that is not six characters gives the position 0 N, 0 W; any other
// malformed locator gives the position its characters count for.
//
// The prediction runs with the station rating of the model set to Rating, as
// the rating slider sets it; the model's rating is given back afterwards.
std::optional<TBeaconShow> BeaconStep(const TBeaconInputs& In);
