// The contour data types: crossing points, 1-based access, emptying.
#include "contour/uconturtarko.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Builds a record by hand with the target one step from the walker, as the tracer's records have
// it. The sample position is not filled in, so tests using this must not check tfx or tfy.
TMoveRecord Record(int Dir, int mx, int my, double fm, double ft, bool Border = false)
{
    TMoveRecord R;
    R.Border = Border;
    R.MoveDir = static_cast<std::uint8_t>(Dir);
    R.mx = mx;
    R.my = my;
    R.tx = mx + (Dir == 0 ? -1 : Dir == 2 ? 1 : 0);
    R.ty = my + (Dir == 1 ? 1 : Dir == 3 ? -1 : 0);
    R.fm = fm;
    R.ft = ft;
    return R;
}

TEST(MoveRecord, CrossingPointMovesFromTheWalkerTowardTheTarget)
{
    // t = (1.5 - 1) / (3 - 1) = 0.25 from cell (4, 7) in each direction.
    struct Case {
        int Dir;
        double X, Y;
    };
    // Only the coordinate along the step changes: west gives 4 - 0.25 = 3.75, south 7 + 0.25 =
    // 7.25, and the other one stays on the walker's cell.
    for (const Case c :
         {Case{0, 3.75, 7.0}, Case{1, 4.0, 7.25}, Case{2, 4.25, 7.0}, Case{3, 4.0, 6.75}}) {
        const TMoveRecord R = Record(c.Dir, 4, 7, 1.0, 3.0);
        EXPECT_DOUBLE_EQ(R.CrossX(1.5), c.X) << "dir " << c.Dir;
        EXPECT_DOUBLE_EQ(R.CrossY(1.5), c.Y) << "dir " << c.Dir;
    }
}

TEST(MoveRecord, WalkerAtTheLevelGivesItsOwnCellAndTheTargetIsNeverReached)
{
    // t = (2 - 2) / (5 - 2) = 0, so the point does not leave the walker.
    const TMoveRecord OnLevel = Record(2, 4, 7, 2.0, 5.0);
    EXPECT_EQ(OnLevel.CrossX(2.0), 4.0);
    EXPECT_EQ(OnLevel.CrossY(2.0), 7.0);
    // Just below the target value the point stays short of the target cell.
    const TMoveRecord Near = Record(1, 4, 7, 0.0, 1.0);
    // Here t is 0.999999; it stays under 1 as long as the level is below ft.
    EXPECT_LT(Near.CrossY(0.999999), 8.0);
}

TEST(MoveRecord, BorderRecordLiesOnTheOffGridCellWhateverTheValues)
{
    // West of column 0: fm is the level itself, so t is 0 and x is -1.
    const TMoveRecord West = Record(2, -1, 3, 7.25, 123.0, true);
    EXPECT_EQ(West.CrossX(7.25), -1.0);
    EXPECT_EQ(West.CrossY(7.25), 3.0);
    // South of the last row of a 5-row grid: y = NY = 5.
    const TMoveRecord South = Record(3, 2, 5, 0.5, 0.75, true);
    EXPECT_EQ(South.CrossX(0.5), 2.0);
    EXPECT_EQ(South.CrossY(0.5), 5.0);
}

TEST(ContourRing, CountsFromOneAndRejectsEveryOtherIndex)
{
    TContourRing Ring;
    EXPECT_EQ(Ring.Count(), 0);
    EXPECT_THROW(Ring.GetMove(1), std::out_of_range);
    // mx numbers the records 0, 1, 2, so index n must return mx = n - 1.
    for (int i = 0; i < 3; ++i)
        Ring.Add(Record(1, i, 0, 0.0, 1.0));
    EXPECT_EQ(Ring.Count(), 3);
    EXPECT_EQ(Ring.GetMove(1).mx, 0);
    EXPECT_EQ(Ring.GetMove(3).mx, 2);
    // Zero would be valid in a 0-based list, and 4 is one past the end.
    for (const int Bad : {0, -1, 4})
        EXPECT_THROW(Ring.GetMove(Bad), std::out_of_range) << Bad;
    // EXPECT_THROW drops the exception, so the message is read in a catch; FAIL covers the case
    // where nothing is thrown.
    try {
        Ring.GetMove(4);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("index 4"));
        EXPECT_THAT(e.what(), testing::HasSubstr("count is 3"));
    }
}

TEST(Contour, CountsFromOneClearsAndKeepsItsLevel)
{
    TContour Contour;
    Contour.Level = 6.5;
    Contour.Clear();  // empty: nothing happens
    EXPECT_EQ(Contour.Count(), 0);
    EXPECT_EQ(Contour.Level, 6.5);

    // A new ring is built each round because Add is given the old one by move; mx tells the two
    // apart afterwards.
    for (int i = 0; i < 2; ++i) {
        TContourRing Ring;
        Ring.Add(Record(1, i, 0, 0.0, 1.0));
        Contour.Add(std::move(Ring));
    }
    EXPECT_EQ(Contour.Count(), 2);
    EXPECT_EQ(Contour.GetRing(1).GetMove(1).mx, 0);
    EXPECT_EQ(Contour.GetRing(2).GetMove(1).mx, 1);
    try {
        Contour.GetRing(0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("index 0"));
        EXPECT_THAT(e.what(), testing::HasSubstr("count is 2"));
    }
    EXPECT_THROW(Contour.GetRing(3), std::out_of_range);

    // Clearing drops the rings but not the level, so index 1 is out of range again.
    Contour.Clear();
    EXPECT_EQ(Contour.Count(), 0);
    EXPECT_EQ(Contour.Level, 6.5);
    EXPECT_THROW(Contour.GetRing(1), std::out_of_range);
}

}  // namespace
