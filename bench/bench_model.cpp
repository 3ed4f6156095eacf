// Timing of the model's point functions and of one path prediction.
#include "model/prop.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A spread of points so the branches (day, night, polar, winter terms) mix.
struct Point {
    double Lat, Lon, Time;
    int Month;
};

Point PointAt(int i)
{
    return {Radians(-80.0 + (i * 37) % 161), Radians(-175.0 + (i * 83) % 351), (i % 24) / 24.0,
            1 + i % 12};
}

void BM_CalcFoF2(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const Point p = PointAt(i++);
        benchmark::DoNotOptimize(CalcFoF2(15, p.Month, 100, p.Lat, p.Lon, p.Time, 3));
    }
}
BENCHMARK(BM_CalcFoF2);

void BM_CalcFoE(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const Point p = PointAt(i++);
        benchmark::DoNotOptimize(CalcFoE(15, p.Month, 100, p.Lat, p.Lon, p.Time));
    }
}
BENCHMARK(BM_CalcFoE);

void BM_CalcLUF(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const Point p = PointAt(i++);
        benchmark::DoNotOptimize(CalcLUF(15, p.Month, 100, p.Lat, p.Lon, p.Time, 3));
    }
}
BENCHMARK(BM_CalcLUF);

// PredictPath from London, setting out due east; Arg 0 is the path length in
// km, Arg 1 the frequency in tenths of a MHz (0: no frequency, as the chart).
void BM_PredictPath(benchmark::State& state)
{
    const double km = static_cast<double>(state.range(0));
    const double freq = state.range(1) / 10.0;
    double lat2, lon2;
    PathPoint(lat2, lon2, Radians(51.5), Radians(0.1), Radians(90), km / EarthRadius);
    const double Lat2 = Degrees(lat2), Lon2 = Degrees(lon2);
    SetStationRating(5);
    const double level = std::pow(3.163, 18 - 5);

    double Dist, Bearing, MUF, LUF, Signal;
    int Hops;
    bool ELayer;
    for (auto _ : state) {
        Signal = level;
        PredictPath(15, 6, 100, 51.5, 0.1, Lat2, Lon2, 0.5, freq, 3, false, Dist, Bearing, MUF, LUF,
                    Signal, Hops, ELayer);
        benchmark::DoNotOptimize(MUF);
        benchmark::DoNotOptimize(Signal);
    }
    state.counters["hops"] = Hops;
    SetStationRating(10);
}
BENCHMARK(BM_PredictPath)
    ->ArgsProduct({{1000, 9000, 19000}, {140, 0}})
    ->ArgNames({"km", "MHz_x10"});

}  // namespace

BENCHMARK_MAIN();
