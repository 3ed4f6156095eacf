// The one-second tick's decisions: when the Auto Update copy runs, what it
// copies, and whether the inputs changed since the last update the timer ran.
#pragma once

#include <QString>

#include <optional>

// The inputs that the timer's change test compares, read from the controls.
struct TCompared {
    double DateTime = 0.0;  // the time picker's whole value
    int SSN = -1;
    int K = -1;
    bool LongPath = true;
    int Rating = -1;
};

// True when an input differs from what the timer stored after its last
// update (date and time compared as exact doubles) or an update is forced.
// The stored values start as TCompared's: the -1 values lie outside every
// input's range, so the first tick always updates.
bool InputsChanged(const TCompared& Now, const TCompared& Last, bool ForceUpdate);

// The copy runs while Auto Update is on at a tick whose second is below the
// previous tick's: the first tick after start or after a click on the box
// (LastSec 99), and the first tick of each new minute.
inline constexpr int kCopyTheClock = 99;
bool AutoCopyDue(bool AutoUpdate, int Second, int LastSec);

// The clock's UTC moment as the date inputs take it.
struct TClockCopy {
    int Day = 1;
    int MonthIndex = 0;       // 0 for January
    int Year = 1995;          // the clock's year; the year field clamps it
    double DateTime = 0.0;    // the picker takes the whole moment
    std::optional<int> Flux;  // the month's flux, when the table has the year
};
TClockCopy ClockCopy(double UtcNow);

// Reports an update's failure once: the same message at every tick is shown
// only the first time, until an update succeeds again.
class TFailureReport {
public:
    // True when Message should be shown.
    bool ShouldShow(const QString& Message);
    void Succeeded() { FLast.reset(); }

private:
    std::optional<QString> FLast;
};

// Sets a busy flag for as long as it lives and gives it back its earlier
// value on every way out, exceptions included, so that an update nested in
// another leaves the flag set for the outer one.
class TBusyScope {
public:
    explicit TBusyScope(bool& Flag)
        : FFlag(Flag)
        , FBefore(Flag)
    {
        FFlag = true;
    }
    ~TBusyScope() { FFlag = FBefore; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    bool& FFlag;
    bool FBefore;
};
