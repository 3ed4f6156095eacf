// MakeContour on small grids whose rings can be worked out by hand: the exact
// records and points, holes, the grid's edge, empty and full grids.
#include "contour/uconturtarko.h"
#include "contour_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using contour_test::Grid;
using contour_test::Points;
using contour_test::TPoint;
using testing::ElementsAreArray;

// What a record must hold: direction, walker cell, walker sample position.
struct TExpect {
    // Steps are 0 west, 1 south, 2 east and 3 north, with rows growing downward; the above-level
    // cell lies one step from (mx, my) that way.
    int Dir;
    int mx, my;
    // Samples lie half a cell apart and mx, my are their floors: 2.5 belongs to cell 2, -0.5 to
    // cell -1. Halves are exact in a double, so the checks can compare for equality.
    double tfx, tfy;
};

void ExpectRecords(const TContourRing& Ring, const std::vector<TExpect>& Want)
{
    // A wrong count ends only this helper, before the loop can ask for a record that is not there;
    // the calling test goes on.
    ASSERT_EQ(Ring.Count(), static_cast<std::int32_t>(Want.size()));
    for (std::size_t i = 0; i < Want.size(); ++i) {
        const TMoveRecord& R = Ring.GetMove(static_cast<std::int32_t>(i) + 1);
        const TExpect& W = Want[i];
        EXPECT_EQ(R.MoveDir, W.Dir) << "record " << i + 1;
        EXPECT_EQ(R.mx, W.mx) << "record " << i + 1;
        EXPECT_EQ(R.my, W.my) << "record " << i + 1;
        EXPECT_EQ(R.tfx, W.tfx) << "record " << i + 1;
        EXPECT_EQ(R.tfy, W.tfy) << "record " << i + 1;
    }
}

std::unique_ptr<TContour> Trace(const TDataMatrix& Data, double Level)
{
    // Starting from null makes MakeContour create the contour. A grid without columns would leave
    // it null, and callers use the result unchecked, so pass at least one column.
    std::unique_ptr<TContour> Contour;
    MakeContour(false, Data, Contour, Level);
    return Contour;
}

TEST(MakeContour, OneCellAwayFromTheEdgeGivesEightRecordsCounterClockwise)
{
    const auto C = Trace(Grid({".....", ".....", "..#..", ".....", "....."}), 0.5);
    ASSERT_EQ(C->Count(), 1);
    const TContourRing& Ring = C->GetRing(1);
    // Each of the cell's four sides is crossed from the two samples along it, 4 * 2 = 8. The walk
    // begins at the north side's west sample, goes down the west side, along the south, up the
    // east, and ends at the north side's other sample.
    ExpectRecords(Ring,
                  {{1, 2, 1, 2.0, 1.5},
                   {2, 1, 2, 1.5, 2.0},
                   {2, 1, 2, 1.5, 2.5},
                   {3, 2, 3, 2.0, 3.0},
                   {3, 2, 3, 2.5, 3.0},
                   {0, 3, 2, 3.0, 2.5},
                   {0, 3, 2, 3.0, 2.0},
                   {1, 2, 1, 2.5, 1.5}});
    // t = (0.5 - 0) / (1 - 0) = 0.5, so record 1, stepping south from (2, 1), gives y = 1.5. Both
    // samples on a side give the same point, hence the pairs; the first and last records share the
    // north side, which closes the outline.
    const std::vector<TPoint> Want
        = {{2, 1.5}, {1.5, 2}, {1.5, 2}, {2, 2.5}, {2, 2.5}, {2.5, 2}, {2.5, 2}, {2, 1.5}};
    EXPECT_THAT(Points(Ring, C->Level), ElementsAreArray(Want));
    for (std::int32_t m = 1; m <= Ring.Count(); ++m) {
        const TMoveRecord& R = Ring.GetMove(m);
        EXPECT_FALSE(R.Border);
        EXPECT_EQ(R.tx, 2);
        EXPECT_EQ(R.ty, 2);
        EXPECT_EQ(R.fm, 0.0);
        EXPECT_EQ(R.ft, 1.0);
    }
}

TEST(MakeContour, FullGridRunsAlongTheOffGridCellsWithoutCornerPoints)
{
    const auto C = Trace(Grid({"###", "###"}), 0.5);
    ASSERT_EQ(C->Count(), 1);
    const TContourRing& Ring = C->GetRing(1);
    // The block has 2 * (3 + 2) = 10 outer sides, each crossed twice.
    EXPECT_EQ(Ring.Count(), 4 * (3 + 2));
    // A border record's fm is the level, so t is 0 and the point is the off-grid cell itself:
    // column -1 or 3, row -1 or 2. Going from (0, -1) to (-1, 0) skips (-1, -1), which shares no
    // side with a grid cell.
    const std::vector<TPoint> Want = {{0, -1}, {-1, 0}, {-1, 0}, {-1, 1}, {-1, 1}, {0, 2}, {0, 2},
                                      {1, 2},  {1, 2},  {2, 2},  {2, 2},  {3, 1},  {3, 1}, {3, 0},
                                      {3, 0},  {2, -1}, {2, -1}, {1, -1}, {1, -1}, {0, -1}};
    EXPECT_THAT(Points(Ring, C->Level), ElementsAreArray(Want));
    for (std::int32_t m = 1; m <= Ring.Count(); ++m) {
        EXPECT_TRUE(Ring.GetMove(m).Border);
        EXPECT_EQ(Ring.GetMove(m).fm, 0.5);
    }
}

TEST(MakeContour, DegenerateGridsTraceLikeAnyOther)
{
    // One cell above the level: the whole ring lies off the grid.
    const auto One = Trace(Grid({"#"}), 0.5);
    ASSERT_EQ(One->Count(), 1);
    const std::vector<TPoint> OneWant
        = {{0, -1}, {-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {0, -1}};
    EXPECT_THAT(Points(One->GetRing(1), 0.5), ElementsAreArray(OneWant));
    EXPECT_EQ(Trace(Grid({"."}), 0.5)->Count(), 0);

    // One column: the rows come from the column's length.
    const auto Column = Trace(Grid({".", "#", "."}), 0.5);
    ASSERT_EQ(Column->Count(), 1);
    // The walker is off the grid to the west and east of the cell, but on it to the north and
    // south. Sample column -0.5 has to floor to cell -1; truncation would give 0, a column of the
    // grid.
    ExpectRecords(Column->GetRing(1),
                  {{1, 0, 0, 0.0, 0.5},
                   {2, -1, 1, -0.5, 1.0},
                   {2, -1, 1, -0.5, 1.5},
                   {3, 0, 2, 0.0, 2.0},
                   {3, 0, 2, 0.5, 2.0},
                   {0, 1, 1, 1.0, 1.5},
                   {0, 1, 1, 1.0, 1.0},
                   {1, 0, 0, 0.5, 0.5}});
    EXPECT_TRUE(Column->GetRing(1).GetMove(2).Border);
    EXPECT_FALSE(Column->GetRing(1).GetMove(1).Border);

    // One row of two separate cells: two rings, the western one first.
    const auto Row = Trace(Grid({"#.#"}), 0.5);
    ASSERT_EQ(Row->Count(), 2);
    EXPECT_EQ(Row->GetRing(1).GetMove(1).tx, 0);
    EXPECT_EQ(Row->GetRing(2).GetMove(1).tx, 2);
}

TEST(MakeContour, CellsTouchingAtACornerShareOneRing)
{
    for (const auto& Data :
         {Grid({"....", ".#..", "..#.", "...."}), Grid({"....", "..#.", ".#..", "...."})}) {
        const auto C = Trace(Data, 0.5);
        ASSERT_EQ(C->Count(), 1);
        // Two cells of four sides, two records a side, make 2 * 4 * 2 = 16 in one ring; kept
        // apart, they would give two rings of 8.
        EXPECT_EQ(C->GetRing(1).Count(), 16);
        const auto P = Points(C->GetRing(1), 0.5);
        EXPECT_EQ(P.front(), P.back());
    }
}

TEST(MakeContour, SeparateRegionsComeInScanOrder)
{
    // Westernmost column first; within it, the northern region first.
    const auto C = Trace(Grid({"......", ".#..#.", "......", ".#....", "......"}), 0.5);
    ASSERT_EQ(C->Count(), 3);
    EXPECT_EQ(C->GetRing(1).GetMove(1).ty, 1);
    EXPECT_EQ(C->GetRing(2).GetMove(1).ty, 3);
    EXPECT_EQ(C->GetRing(3).GetMove(1).tx, 4);
}

TEST(MakeContour, BlockWithAHoleGivesTheBlocksRingThenTheHolesClockwise)
{
    const auto C = Trace(Grid({".....", ".###.", ".#.#.", ".###.", "....."}), 0.5);
    ASSERT_EQ(C->Count(), 2);
    const auto Outer = Points(C->GetRing(1), 0.5);
    // The block's 12 outer sides give 24 records; the four sides around the hole belong to the
    // second ring.
    EXPECT_EQ(Outer.size(), 24u);
    EXPECT_EQ(Outer.front(), TPoint(1, 0.5));
    EXPECT_EQ(Outer.back(), Outer.front());

    // The walk at the hole cell's west sample is blocked at once and makes no
    // ring; the hole is walked from the east sample: south side, west, north,
    // east, coming back south onto its start sample. The last two records
    // are the crossings met there, added so the outline closes.
    const TContourRing& Hole = C->GetRing(2);
    ExpectRecords(Hole,
                  {{1, 2, 2, 2.5, 2.5},
                   {1, 2, 2, 2.0, 2.5},
                   {0, 2, 2, 2.0, 2.5},
                   {0, 2, 2, 2.0, 2.0},
                   {3, 2, 2, 2.0, 2.0},
                   {3, 2, 2, 2.5, 2.0},
                   {2, 2, 2, 2.5, 2.0},
                   {2, 2, 2, 2.5, 2.5},
                   {1, 2, 2, 2.5, 2.5}});
    // Each point is cell (2, 2) moved half a cell in the record's direction. Four sides twice make
    // 8, and the closing record is the ninth.
    const std::vector<TPoint> Want = {{2, 2.5}, {2, 2.5}, {1.5, 2}, {1.5, 2}, {2, 1.5},
                                      {2, 1.5}, {2.5, 2}, {2.5, 2}, {2, 2.5}};
    EXPECT_THAT(Points(Hole, 0.5), ElementsAreArray(Want));
}

TEST(MakeContour, HoleWalkThatReturnsMovingWestIsClosedByTheStartSidesTwin)
{
    const auto C = Trace(Grid({"......", ".####.", ".#..#.", ".####.", "......"}), 0.5);
    ASSERT_EQ(C->Count(), 2);
    // Two cells have six sides, so 12 records and a thirteenth that repeats the first. This walk
    // comes back west along the south side, from cell 3 into cell 2, not down the east side as in
    // a one-cell hole.
    ExpectRecords(C->GetRing(2),
                  {{1, 2, 2, 2.5, 2.5},
                   {1, 2, 2, 2.0, 2.5},
                   {0, 2, 2, 2.0, 2.5},
                   {0, 2, 2, 2.0, 2.0},
                   {3, 2, 2, 2.0, 2.0},
                   {3, 2, 2, 2.5, 2.0},
                   {3, 3, 2, 3.0, 2.0},
                   {3, 3, 2, 3.5, 2.0},
                   {2, 3, 2, 3.5, 2.0},
                   {2, 3, 2, 3.5, 2.5},
                   {1, 3, 2, 3.5, 2.5},
                   {1, 3, 2, 3.0, 2.5},
                   {1, 2, 2, 2.5, 2.5}});
}

TEST(MakeContour, RegionInsideAHoleHasARingOfItsOwnAfterTheHoles)
{
    const auto C = Trace(
        Grid({".......", ".#####.", ".#...#.", ".#.#.#.", ".#...#.", ".#####.", "......."}), 0.5);
    ASSERT_EQ(C->Count(), 3);
    // The island's ring is walked on the same hole cells as ring 2 but crosses other sides. It
    // starts in column 3, after the hole's start in column 2, which puts it last.
    const std::vector<TPoint> Island
        = {{3, 2.5}, {2.5, 3}, {2.5, 3}, {3, 3.5}, {3, 3.5}, {3.5, 3}, {3.5, 3}, {3, 2.5}};
    EXPECT_THAT(Points(C->GetRing(3), 0.5), ElementsAreArray(Island));
    const auto Hole = Points(C->GetRing(2), 0.5);
    EXPECT_EQ(Hole.front(), TPoint(2, 4.5));
    EXPECT_EQ(Hole.back(), Hole.front());
}

TEST(MakeContour, ValueEqualToTheLevelIsNotAboveAndCarriesTheCrossing)
{
    // Level 1: the centre (2) is the only cell above; every walker cell holds
    // exactly the level, so every point lies on a walker cell.
    const auto C = Trace(Grid({"111", "121", "111"}), 1.0);
    ASSERT_EQ(C->Count(), 1);
    const std::vector<TPoint> Want
        = {{1, 0}, {0, 1}, {0, 1}, {1, 2}, {1, 2}, {2, 1}, {2, 1}, {1, 0}};
    EXPECT_THAT(Points(C->GetRing(1), 1.0), ElementsAreArray(Want));
    // No value exceeds 2, so there is no region; a comparison that let equal values through would
    // ring the whole grid.
    EXPECT_EQ(Trace(Grid({"222", "222"}), 2.0)->Count(), 0);
}

TEST(MakeContour, EmptyGridsAndGridsWithNothingAbove)
{
    // No columns: nothing is created, an existing contour is left as it was.
    std::unique_ptr<TContour> C;
    MakeContour(false, TDataMatrix{}, C, 1.0);
    EXPECT_EQ(C, nullptr);
    MakeContour(false, Grid({"#"}), C, 0.5);
    // The ring and the level 0.5 from the call before must both survive; 7.0 must not be stored.
    MakeContour(false, TDataMatrix{}, C, 7.0);
    EXPECT_EQ(C->Count(), 1);
    EXPECT_EQ(C->Level, 0.5);

    // Empty columns, or no value above: a contour with the level and no ring.
    for (const TDataMatrix& Data : {TDataMatrix(3), Grid({"..", ".."})}) {
        std::unique_ptr<TContour> D;
        MakeContour(false, Data, D, 0.5);
        ASSERT_NE(D, nullptr);
        EXPECT_EQ(D->Count(), 0);
        EXPECT_EQ(D->Level, 0.5);
    }
}

TEST(MakeContour, AppendsToTheCallersContourUntilItIsCleared)
{
    std::unique_ptr<TContour> C;
    // The values are 1, 0 and 2: two cells lie above 0.5, but only the last lies above 1.5.
    MakeContour(false, Grid({"#.2"}), C, 0.5);
    TContour* const First = C.get();
    ASSERT_EQ(C->Count(), 2);
    MakeContour(false, Grid({"#.2"}), C, 1.5);
    EXPECT_EQ(C.get(), First);  // reused, not replaced
    ASSERT_EQ(C->Count(), 3);
    // A contour holds one level, that of the latest call, though rings 1 and 2 were traced at 0.5.
    // Clear it before changing level if all rings are to match.
    EXPECT_EQ(C->Level, 1.5);
    EXPECT_EQ(C->GetRing(3).GetMove(1).tx, 2);
    C->Clear();
    MakeContour(false, Grid({"#.2"}), C, 1.5);
    EXPECT_EQ(C->Count(), 1);
}

TEST(MakeContour, RaggedGridIsRejectedBeforeAnythingChanges)
{
    TDataMatrix Ragged = Grid({"##", "##"});
    // Column 0 keeps two rows and column 1 has one. The null pointer below shows that the lengths
    // are checked before a contour is created.
    Ragged[1].pop_back();
    std::unique_ptr<TContour> C;
    EXPECT_THROW(MakeContour(false, Ragged, C, 0.5), std::invalid_argument);
    EXPECT_EQ(C, nullptr);
}

TEST(MakeContour, DebugWritesTheMaskAndTheRings)
{
    std::unique_ptr<TContour> C;
    testing::internal::CaptureStdout();
    MakeContour(true, Grid({"#"}), C, 0.5);
    // This also ends the capture, so failure messages from the checks below reach the real output.
    const std::string Out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(Out, testing::HasSubstr("level 0.5"));
    EXPECT_THAT(Out, testing::HasSubstr("ring 1: 8 records"));
    EXPECT_EQ(C->Count(), 1);
}

}  // namespace
