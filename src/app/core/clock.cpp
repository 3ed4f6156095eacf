#include "app/core/clock.h"

#include "app/core/utils.h"
#include "platform/datetime.h"

#include <cmath>

double UtcNow()
{
    return platform::Now() + UtcBias();
}

double WithTimeOfDay(double Date, double Source)
{
    // A day count before 30 December 1899 is negative and carries its time
    // of day as a positive part counted away from zero (-1.25 is
    // 29 December 1899, 06:00), so the time is subtracted there.
    const double Time = std::fabs(platform::Frac(Source));
    return Date < 0 ? Date - Time : Date + Time;
}
