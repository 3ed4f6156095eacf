// Korvel monthly solar flux table, January 1995 to December 2009: the span
// of the program's year input. Changing the date puts the month's value into
// the solar flux input; this is the only way the year reaches the prediction.
//
// Global scope, like the rest of the model.
#pragma once

/// First and last year of FluxTable.
inline constexpr int FluxFirstYear = 1995;
inline constexpr int FluxLastYear = 2009;

/// Monthly solar flux (solar flux units, one decimal, 69.6 .. 172.6),
/// FluxTable[Year - FluxFirstYear][Month - 1] for Year 1995..2009 and
/// Month 1..12: the twelve months of a year side by side.
extern const double FluxTable[FluxLastYear - FluxFirstYear + 1][12];

/// The flux input's value for Year and Month: the table's value rounded to
/// the nearest integer, halves to the even neighbour (80.5 gives 80, 71.5
/// gives 72). Returns false, leaving Flux untouched, for a year outside
/// 1995..2009 or a month outside 1..12.
bool MonthlyFlux(int Year, int Month, int& Flux);
