/*
 * Checks the decisions taken at a clock tick: whether the inputs changed, whether the clock is to
 * be copied and what the copy holds, whether a failure is shown, and how the busy flag is
 * restored. They work on plain values, so no window or timer is needed.
 */
#include "app/core/tick.h"

#include "model/sfmodel.h"
#include "platform/datetime.h"
#include "test_print.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Tick, ChangeTestComparesExactValuesAndTheForce)
{
    const TCompared Stored{36508.5, 100, 2, false, 5};
    EXPECT_FALSE(InputsChanged(Stored, Stored, false));
    EXPECT_TRUE(InputsChanged(Stored, Stored, true));
    struct Case {
        const char* What;
        TCompared Now;
    };
    // Each case differs from Stored in one field. A millisecond is about 1.2e-8 of a day, which a
    // double near 36508 still resolves, so a comparison with a coarser tolerance would fail here.
    const Case Cases[] = {
        {"a millisecond later", {36508.5 + 1.0 / 86400000, 100, 2, false, 5}},
        {"the sunspot number", {36508.5, 101, 2, false, 5}},
        {"the K index", {36508.5, 100, 3, false, 5}},
        {"the long path", {36508.5, 100, 2, true, 5}},
        {"the rating", {36508.5, 100, 2, false, 6}},
    };
    for (const Case& C : Cases)
        EXPECT_TRUE(InputsChanged(C.Now, Stored, false)) << C.What;
    // The first tick: nothing stored yet.
    EXPECT_TRUE(InputsChanged(Stored, TCompared{}, false));
}

TEST(Tick, TheCopyRunsAtTheFirstTickAndAtEachNewMinute)
{
    // The seconds now and at the last tick decide. A new minute shows as a fall, such as 0 after
    // 59, while kCopyTheClock makes the copy due at any second.
    EXPECT_TRUE(AutoCopyDue(true, 59, kCopyTheClock));
    EXPECT_TRUE(AutoCopyDue(true, 0, 59));
    EXPECT_FALSE(AutoCopyDue(true, 30, 30));  // two ticks within one second
    EXPECT_FALSE(AutoCopyDue(true, 31, 30));
    EXPECT_FALSE(AutoCopyDue(false, 0, kCopyTheClock));
}

TEST(Tick, ClockCopyTakesTheWholeMomentAndTheTablesFluxOnly)
{
    const double Inside = platform::EncodeDate(2003, 6, 21) + 0.5;
    const TClockCopy A = ClockCopy(Inside);
    EXPECT_EQ(A.Day, 21);
    // The index counts from 0, but MonthlyFlux counts months from 1, so June is 5 here and 6
    // there.
    EXPECT_EQ(A.MonthIndex, 5);
    EXPECT_EQ(A.Year, 2003);
    EXPECT_EQ(A.DateTime, Inside);
    int Flux = 0;
    ASSERT_TRUE(MonthlyFlux(2003, 6, Flux));
    EXPECT_EQ(A.Flux, Flux);

    // After the table's last year the copy brings no flux, and a leap day
    // is a date like any other.
    const double Leap = platform::EncodeDate(2028, 2, 29) + 0.25;
    const TClockCopy B = ClockCopy(Leap);
    EXPECT_EQ(B.Day, 29);
    EXPECT_EQ(B.MonthIndex, 1);
    EXPECT_EQ(B.Year, 2028);
    EXPECT_FALSE(B.Flux);
}

TEST(Tick, AFailureIsReportedOnceUntilAnUpdateSucceeds)
{
    TFailureReport Report;
    EXPECT_TRUE(Report.ShouldShow("Invalid argument to date encode"));
    EXPECT_FALSE(Report.ShouldShow("Invalid argument to date encode"));
    // A different text counts as a new failure.
    EXPECT_TRUE(Report.ShouldShow("another fault"));
    Report.Succeeded();
    EXPECT_TRUE(Report.ShouldShow("another fault"));
}

TEST(Tick, BusyScopeGivesTheFlagBackItsEarlierValueOnEveryWayOut)
{
    bool Busy = false;
    {
        TBusyScope Outer(Busy);
        EXPECT_TRUE(Busy);
        {
            TBusyScope Inner(Busy);
        }
        EXPECT_TRUE(Busy);  // the nested update leaves it set for the outer one
    }
    EXPECT_FALSE(Busy);
    try {
        // The exception leaves the block through the scope's destructor, which has to reset the
        // flag.
        TBusyScope Failing(Busy);
        throw std::runtime_error("update failed");
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(Busy);
}
