/*
 * Checks DateChangeOutcome, which turns the chosen date fields, the picker's old value and the
 * current moment into a new picker value, an optional flux and a note; passing the moment in keeps
 * the results independent of the real clock.
 */
#include "app/core/datechange.h"

#include "model/sfmodel.h"
#include "platform/datetime.h"
#include "test_print.h"

#include <gtest/gtest.h>

TEST(DateChange, PickerTakesTheDateAtItsTimeOfDayAndTheTableItsFlux)
{
    const double Now = platform::EncodeDate(2026, 12, 21) + 0.5;
    struct Case {
        int Year, Month, Day;
        bool HasFlux;
        const char* Note;
    };
    const Case Cases[] = {
        {2003, 6, 21, true, "Using historical solar data"},
        {1995, 1, 1, true, "Using historical solar data"},
        {2009, 12, 31, true, "Using historical solar data"},
        {2030, 6, 1, false, ""},  // outside the table: flux and note stay
        {1994, 12, 31, false, ""},
    };
    for (const Case& C : Cases) {
        // Only the fraction of 36508.75 survives: .75 is 18:00, so each case expects its own date
        // plus 0.75.
        TDateFields F{C.Year, C.Month, C.Day, 36508.75, Now};
        const auto Outcome = DateChangeOutcome(F);
        // Stops here on an empty outcome, before the dereferences below.
        ASSERT_TRUE(Outcome) << C.Year;
        EXPECT_EQ(Outcome->PickerDateTime, platform::EncodeDate(C.Year, C.Month, C.Day) + 0.75);
        EXPECT_EQ(Outcome->Flux.has_value(), C.HasFlux) << C.Year;
        EXPECT_EQ(Outcome->Note, QString::fromLatin1(C.Note)) << C.Year;
        if (C.HasFlux) {
            int Flux = 0;
            ASSERT_TRUE(MonthlyFlux(C.Year, C.Month, Flux));
            EXPECT_EQ(*Outcome->Flux, Flux);
        }
    }
}

TEST(DateChange, NoMonthDoesNothingAndAMissingDayRaises)
{
    EXPECT_FALSE(DateChangeOutcome(TDateFields{2003, 0, 1, 0.5, 0.0}));
    // 2003 is not a leap year, so 29 February throws instead of moving to a neighbouring day.
    EXPECT_THROW(DateChangeOutcome(TDateFields{2003, 2, 29, 0.5, 0.0}), platform::EConvertError);
}

TEST(DateChange, AFutureMomentIsAForecast)
{
    // With the present set to 2000, March 2005 lies ahead and gets the forecast note.
    const double Now = platform::EncodeDate(2000, 1, 1);
    const auto Outcome = DateChangeOutcome(TDateFields{2005, 3, 1, 0.0, Now});
    ASSERT_TRUE(Outcome);
    EXPECT_EQ(Outcome->Note, QStringLiteral("Using predicted solar data"));
}
