// Properties of MakeContour on random grids (fixed seeds): every record is a
// true crossing between a walker cell and an above-level neighbour, the
// walker stays inside the mask, every ring is closed, the rings together
// cross every boundary side exactly once, and there is one ring per region
// and per hole, regions counter-clockwise and holes clockwise on the screen.
#include "contour/uconturtarko.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

struct TCounts {
    int Regions = 0;
    int Holes = 0;
};

// Regions: above-level cells joined through any of eight neighbours. Holes:
// cells not above, joined through row and column neighbours, that reach no
// edge row or column. Counted by flood fill, independently of the tracer.
TCounts CountComponents(const TDataMatrix& Data, double Level)
{
    const int NX = static_cast<int>(Data.size()), NY = static_cast<int>(Data[0].size());
    std::vector<std::vector<int>> Seen(NX, std::vector<int>(NY, 0));
    TCounts Counts;
    for (int x0 = 0; x0 < NX; ++x0)
        for (int y0 = 0; y0 < NY; ++y0) {
            if (Seen[x0][y0])
                continue;
            const bool Above = Data[x0][y0] > Level;
            bool TouchesEdge = false;
            std::vector<std::pair<int, int>> Stack{{x0, y0}};
            Seen[x0][y0] = 1;
            while (!Stack.empty()) {
                const auto [x, y] = Stack.back();
                Stack.pop_back();
                TouchesEdge |= x == 0 || y == 0 || x == NX - 1 || y == NY - 1;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        if ((dx == 0 && dy == 0) || (!Above && dx != 0 && dy != 0))
                            continue;
                        const int u = x + dx, v = y + dy;
                        if (u < 0 || v < 0 || u >= NX || v >= NY || Seen[u][v]
                            || (Data[u][v] > Level) != Above)
                            continue;
                        Seen[u][v] = 1;
                        Stack.push_back({u, v});
                    }
            }
            if (Above)
                ++Counts.Regions;
            else if (!TouchesEdge)
                ++Counts.Holes;
        }
    return Counts;
}

using TSide = std::tuple<int, int, int>;  // walker cell and direction

TSide SideOf(const TMoveRecord& R)
{
    return {R.mx, R.my, R.MoveDir};
}

// Traces one grid and checks every property; the first failed assertion
// ends the check, and the callers stop at the first bad grid.
void CheckGrid(const TDataMatrix& Data, double Level, const std::string& Name)
{
    SCOPED_TRACE(Name);
    const int NX = static_cast<int>(Data.size()), NY = static_cast<int>(Data[0].size());
    std::unique_ptr<TContour> C;
    MakeContour(false, Data, C, Level);
    ASSERT_NE(C, nullptr);
    auto Value = [&](int x, int y) { return Data[x][y]; };
    auto OnGrid = [&](int x, int y) { return x >= 0 && y >= 0 && x < NX && y < NY; };

    // Every side between a cell not above the level (or off the grid) and a
    // neighbouring above-level cell.
    std::set<TSide> Boundary;
    constexpr int DX[4] = {-1, 0, 1, 0}, DY[4] = {0, 1, 0, -1};
    for (int x = -1; x <= NX; ++x)
        for (int y = -1; y <= NY; ++y)
            if (!OnGrid(x, y) || Value(x, y) <= Level)
                for (int d = 0; d < 4; ++d)
                    if (OnGrid(x + DX[d], y + DY[d]) && Value(x + DX[d], y + DY[d]) > Level)
                        Boundary.insert({x, y, d});

    std::set<TSide> Crossed;
    int Negative = 0, Positive = 0;
    std::pair<double, double> PrevStart{-10, -10};
    for (std::int32_t r = 1; r <= C->Count(); ++r) {
        SCOPED_TRACE("ring " + std::to_string(r));
        const TContourRing& Ring = C->GetRing(r);
        ASSERT_GE(Ring.Count(), 4);
        std::map<TSide, int> Uses;
        double Area2 = 0;
        for (std::int32_t m = 1; m <= Ring.Count(); ++m) {
            const TMoveRecord& R = Ring.GetMove(m);
            // The walker's sample stays where the mask reads around it stay
            // inside the mask: sample columns 1..2 NX + 2, rows 1..2 NY + 2.
            ASSERT_GE(R.tfx, -0.5);
            ASSERT_LE(R.tfx, NX);
            ASSERT_GE(R.tfy, -0.5);
            ASSERT_LE(R.tfy, NY);
            ASSERT_EQ(R.mx, static_cast<int>(std::floor(R.tfx)));
            ASSERT_EQ(R.my, static_cast<int>(std::floor(R.tfy)));
            ASSERT_LT(R.MoveDir, 4);
            ASSERT_EQ(R.tx, R.mx + DX[R.MoveDir]);
            ASSERT_EQ(R.ty, R.my + DY[R.MoveDir]);
            ASSERT_TRUE(OnGrid(R.tx, R.ty));
            ASSERT_EQ(R.ft, Value(R.tx, R.ty));
            ASSERT_EQ(R.Border, !OnGrid(R.mx, R.my));
            ASSERT_EQ(R.fm, R.Border ? Level : Value(R.mx, R.my));
            ASSERT_LE(R.fm, Level);
            ASSERT_GT(R.ft, Level);
            ++Uses[SideOf(R)];
            if (m > 1) {
                // Consecutive records come from the same or a neighbouring
                // sample, or the two samples on either side of an outward
                // corner.
                const TMoveRecord& P = Ring.GetMove(m - 1);
                ASSERT_LE(std::abs(R.tfx - P.tfx) + std::abs(R.tfy - P.tfy), 1.0);
            }
            const TMoveRecord& N = Ring.GetMove(m % Ring.Count() + 1);
            Area2 += R.tfx * N.tfy - N.tfx * R.tfy;
        }
        // Closed: the last record crosses the first one's side, at its point.
        const TMoveRecord &First = Ring.GetMove(1), &Last = Ring.GetMove(Ring.Count());
        ASSERT_EQ(SideOf(First), SideOf(Last));
        ASSERT_EQ(First.CrossX(Level), Last.CrossX(Level));
        ASSERT_EQ(First.CrossY(Level), Last.CrossY(Level));
        // Starts come in scan order: by sample column, then row.
        const std::pair<double, double> Start{First.tfx, First.tfy};
        ASSERT_LT(PrevStart, Start);
        PrevStart = Start;
        // The walker's path, not the crossing points (which collapse onto one
        // cell when a hole cell holds exactly the level), gives the sense:
        // with rows growing downward, a region (counter-clockwise on the
        // screen) has a negative shoelace sum, a hole a positive one.
        ASSERT_NE(Area2, 0.0);
        const bool IsHole = Area2 > 0;
        (IsHole ? Positive : Negative) += 1;
        // Each side is crossed twice, from the two samples along it; a
        // hole's start side a third time by the record that closes it.
        for (const auto& [Side, n] : Uses) {
            ASSERT_EQ(n, (IsHole && Side == SideOf(First)) ? 3 : 2);
            ASSERT_TRUE(Crossed.insert(Side).second) << "side in two rings";
        }
    }
    EXPECT_EQ(Crossed, Boundary);
    const TCounts Want = CountComponents(Data, Level);
    EXPECT_EQ(Negative, Want.Regions);
    EXPECT_EQ(Positive, Want.Holes);
}

TEST(MakeContourProperty, RandomGridsGiveClosedRingsForEveryRegionAndHole)
{
    for (unsigned Seed = 1; Seed <= 400; ++Seed) {
        std::mt19937 Rng(Seed);
        const int NX = std::uniform_int_distribution<int>(1, 16)(Rng);
        const int NY = std::uniform_int_distribution<int>(1, 12)(Rng);
        // Small whole values make many cells equal to a whole level; the
        // density of above-level cells varies with the level.
        const int Top = std::uniform_int_distribution<int>(1, 4)(Rng);
        TDataMatrix Data(NX, std::vector<double>(NY));
        for (auto& Column : Data)
            for (double& v : Column)
                v = std::uniform_int_distribution<int>(0, Top)(Rng);
        const double Level = std::uniform_int_distribution<int>(0, 2 * Top)(Rng) / 2.0;
        CheckGrid(Data, Level, "seed " + std::to_string(Seed));
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

TEST(MakeContourProperty, SmoothFieldLikeTheWorldGrid)
{
    // A smooth field on the program's 25 x 19 grid, traced at many levels
    // with one reused contour, as the map does.
    TDataMatrix Data(25, std::vector<double>(19));
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 19; ++j)
            Data[i][j]
                = 8 + 5 * std::sin(i * 0.45) * std::cos(j * 0.5) + 2 * std::sin(i * j * 0.07);
    for (double Level = 0; Level <= 16; Level += 0.25) {
        CheckGrid(Data, Level, "level " + std::to_string(Level));
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

}  // namespace
