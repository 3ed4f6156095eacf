// The clock the program runs on: UTC everywhere.
#pragma once

// The clock's UTC date and time (local + UtcBias) as a day count.
double UtcNow();

// Date (a whole day count) with the time of day that Source holds.
double WithTimeOfDay(double Date, double Source);
