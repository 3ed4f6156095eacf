/*
 * Encodes the date before anything else, so an impossible day raises before an outcome exists,
 * then looks up the month's flux.
 */
#include "app/core/datechange.h"

#include "app/core/clock.h"
#include "model/sfmodel.h"
#include "platform/datetime.h"

std::optional<TDateOutcome> DateChangeOutcome(const TDateFields& Fields)
{
    if (Fields.Month < 1)
        return std::nullopt;
    TDateOutcome Outcome;
    const double Date = platform::EncodeDate(Fields.Year, Fields.Month, Fields.Day);  // may raise
    Outcome.PickerDateTime = WithTimeOfDay(Date, Fields.PickerDateTime);
    int Flux;
    if (MonthlyFlux(Fields.Year, Fields.Month, Flux)) {
        Outcome.Flux = Flux;
        // An exact match with the clock's UTC gives 0, which counts as predicted.
        Outcome.Note = Outcome.PickerDateTime - Fields.UtcNow < 0
            ? QStringLiteral("Using historical solar data")
            : QStringLiteral("Using predicted solar data");
    }
    return Outcome;
}
