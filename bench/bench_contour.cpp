// MakeContour on the 25 x 19 world grid of foF2 values, at the seven levels
// of the "F2 Crit" map, the way the map redraw calls it: one contour object
// reused for every level, emptied after each.
#include "contour/uconturtarko.h"
#include "model/prop.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double F2CritLevels[] = {2, 4, 6, 8, 10, 12, 15};

// Columns 180 W (column 0) to 180 E in steps of 15 degrees, rows 90 N (row
// 0) to 90 S in steps of 10 degrees; the model takes radians, west positive.
TDataMatrix WorldGrid(double Time)
{
    TDataMatrix Grid(25, std::vector<double>(19));
    int i = 0;
    for (double E = -180.0; E <= 180.0; E += 15.0, ++i) {
        int j = 18;
        for (double L = -90.0; L <= 90.0; L += 10.0, --j)
            Grid[i][j] = CalcFoF2(15, 6, 100, L * DegRad, -E * DegRad, Time, 2);
    }
    return Grid;
}

int RecordCount(const TContour& Contour)
{
    int n = 0;
    for (std::int32_t r = 1; r <= Contour.Count(); ++r)
        n += Contour.GetRing(r).Count();
    return n;
}

// All seven levels, as one "F2 Crit" redraw traces them. Arg: UTC hour.
void BM_MakeContour_F2CritLevels(benchmark::State& State)
{
    const TDataMatrix Grid = WorldGrid(State.range(0) / 24.0);
    std::unique_ptr<TContour> Contour;
    int Rings = 0, Records = 0;
    for (auto _ : State) {
        Rings = Records = 0;
        for (const double Level : F2CritLevels) {
            MakeContour(false, Grid, Contour, Level);
            Rings += Contour->Count();
            Records += RecordCount(*Contour);
            benchmark::DoNotOptimize(Contour->Count());
            Contour->Clear();
        }
    }
    State.counters["rings"] = Rings;
    State.counters["records"] = Records;
}
BENCHMARK(BM_MakeContour_F2CritLevels)->Arg(0)->Arg(12);

// One level at a time. Arg: index into the seven levels.
void BM_MakeContour_OneLevel(benchmark::State& State)
{
    const TDataMatrix Grid = WorldGrid(0.5);
    const double Level = F2CritLevels[State.range(0)];
    std::unique_ptr<TContour> Contour;
    for (auto _ : State) {
        MakeContour(false, Grid, Contour, Level);
        benchmark::DoNotOptimize(Contour->Count());
        Contour->Clear();
    }
    MakeContour(false, Grid, Contour, Level);
    State.counters["rings"] = Contour->Count();
    State.counters["records"] = RecordCount(*Contour);
    State.SetLabel("level " + std::to_string(Level).substr(0, 4) + " MHz");
}
BENCHMARK(BM_MakeContour_OneLevel)->DenseRange(0, 6);

}  // namespace

BENCHMARK_MAIN();
