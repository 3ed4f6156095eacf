// Timing of the band map: the batch of predictions over the cores against the
// same predictions one by one, and the whole band map (predictions, label
// pass and label drawing) with the shipped place list. The base map is not
// part of it.
#include "app/core/bandmap.h"
#include "app/core/mapproj.h"
#include "app/core/parallel.h"
#include "app/core/places.h"
#include "model/prop.h"
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// 19 x 19 far ends: east longitudes -180..180 in steps of 20, latitudes
// -90..90 in steps of 10; 361 paths from 51.5 N 0.1 W on 15 June at 12 UTC,
// SSN 100, 14 MHz, K 2, rating 5.
std::vector<TFarEnd> WorldGrid()
{
    std::vector<TFarEnd> ends;
    for (int lat = -90; lat <= 90; lat += 10)
        for (int east = -180; east <= 180; east += 20)
            ends.push_back({double(lat), -double(east)});
    return ends;
}

TPathConditions GridConditions()
{
    TPathConditions c;
    c.Day = 15;
    c.Month = 6;
    c.SSN = 100;
    c.HomeLat = 51.5;
    c.HomeLong = 0.1;
    c.Time = 0.5;
    c.Freq = 14.0;
    c.K = 2;
    c.LongPath = false;
    c.Signal = StationTransmitLevel(5);
    return c;
}

// Arg 0: the most threads (0 for the caller and the whole pool).
void BM_BandMapBatch(benchmark::State& state)
{
    const int threads = int(state.range(0));
    SetStationRating(5);
    const std::vector<TFarEnd> ends = WorldGrid();
    std::vector<TPathResult> results(ends.size());
    const TPathConditions c = GridConditions();
    for (auto _ : state) {
        PredictPathBatch(c, ends, results, threads);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(ends.size()));
    state.counters["threads"] = threads == 0 ? ParallelThreads() : threads;
}
BENCHMARK(BM_BandMapBatch)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_BandMapOneByOne(benchmark::State& state)
{
    SetStationRating(5);
    const std::vector<TFarEnd> ends = WorldGrid();
    std::vector<TPathResult> results(ends.size());
    const TPathConditions c = GridConditions();
    for (auto _ : state) {
        PredictPathSequence(c, ends, results);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(ends.size()));
}
BENCHMARK(BM_BandMapOneByOne)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole band map at 14.0 MHz with the shipped locations.txt on a 630 x 315
// image: predictions, label pass and drawing.
void BM_BandMapRedraw(benchmark::State& state)
{
    SetMapGeometry(630, 315);
    static TLocationTable table;
    const int count = ReadPlaceFile(QStringLiteral(KORVEL_RESOURCES "/locations.txt"), table);
    TBandMapInputs In;
    In.HomeLat = 51.5;
    In.HomeLong = 0.1;
    In.Day = 15;
    In.Month = 6;
    In.SSN = 100;
    In.Time = 0.5;
    In.Freq = 14.0;
    In.K = 2;
    In.Rating = 5;
    In.Places = &table;
    In.PlaceCount = count;
    platform::TFont font;
    font.Height = 11;
    font.Bold = true;
    QImage image(630, 315, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    platform::TCanvas canvas(image);
    std::size_t labels = 0;
    for (auto _ : state) {
        const TBandMap map = ComputeBandMap(In);
        DrawBandLabels(canvas, font, map.Labels);
        labels = map.Labels.size();
        benchmark::ClobberMemory();
    }
    state.counters["places"] = count;
    state.counters["labels"] = double(labels);
}
BENCHMARK(BM_BandMapRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

// Drawing text needs a GUI application; no screen is needed.
int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
