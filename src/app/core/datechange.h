// What a change of the date fields does: the picker takes the new date at its
// time of day, and a date inside the monthly flux table brings that month's
// flux with a note on whether it is history or a forecast.
#pragma once

#include <QString>

#include <optional>

struct TDateFields {
    int Year = 0;
    int Month = 0;  // 1..12; below 1 while no month is selected
    int Day = 0;
    double PickerDateTime = 0.0;  // the time picker's whole value (UTC)
    double UtcNow = 0.0;          // the clock's UTC date and time
};

struct TDateOutcome {
    double PickerDateTime = 0.0;  // the picker's new value
    std::optional<int> Flux;      // the month's flux, when the table has it
    QString Note;                 // the note under the map, with Flux only
};

// Nothing while no month is selected. Raises the platform's date error
// ("Invalid argument to date encode") for a day the month does not have.
// The picker holds UTC, so the chosen moment is compared with the clock's
// UTC for the note.
std::optional<TDateOutcome> DateChangeOutcome(const TDateFields& Fields);
