/*
 * Holds the timer's decisions as functions of their arguments; only TFailureReport remembers
 * anything, the last message shown.
 */
#include "app/core/tick.h"

#include "model/sfmodel.h"
#include "platform/datetime.h"

bool InputsChanged(const TCompared& Now, const TCompared& L, bool ForceUpdate)
{
    return ForceUpdate || Now.DateTime != L.DateTime || Now.SSN != L.SSN || Now.K != L.K
        || Now.LongPath != L.LongPath || Now.Rating != L.Rating;
}

bool AutoCopyDue(bool AutoUpdate, int Second, int LastSec)
{
    // Going from second 59 to 0 copies, from 0 to 1 does not.
    return AutoUpdate && Second < LastSec;
}

TClockCopy ClockCopy(double UtcNow)
{
    TClockCopy Copy;
    int Year, Month, Day;
    platform::DecodeDate(UtcNow, Year, Month, Day);
    Copy.Day = Day;
    Copy.MonthIndex = Month - 1;
    Copy.Year = Year;
    Copy.DateTime = UtcNow;
    int Flux;
    // Flux has no value before the call, so it is read only after a true result.
    if (MonthlyFlux(Year, Month, Flux))
        Copy.Flux = Flux;
    return Copy;
}

bool TFailureReport::ShouldShow(const QString& Message)
{
    if (FLast && *FLast == Message)
        return false;
    FLast = Message;
    return true;
}
