// The day and night base map rebuild on the built-in maps, as the map update
// runs it: the window keeps one rebuild object and one work picture, and
// rebuilds when the time has moved by more than 0.001 day.
#include "app/core/greyline.h"
#include "app/core/mapproj.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>

namespace {

struct Maps {
    QImage Day{QStringLiteral(KORVEL_RESOURCES "/daymap.png")};
    QImage Night{QStringLiteral(KORVEL_RESOURCES "/nightmap.png")};
};

const Maps& BuiltInMaps()
{
    static const Maps maps;
    return maps;
}

constexpr double kTwoMinutes = 2.0 / 1440.0;
constexpr double kStart = 38533.0;  // 1 July 2005 00:00

// Auto Update's steady state: a rebuild every two minutes of UTC time, with
// the scratch memory and the band colours of the rebuild before. Arg: month
// index (0 January, 5 June, 11 December).
void BM_BaseMap_TwoMinuteSteps(benchmark::State& State)
{
    const Maps& maps = BuiltInMaps();
    SetMapGeometry(maps.Day.width(), maps.Day.height());
    const int month = int(State.range(0));
    TGreyline Greyline;
    QImage Work;
    double t = kStart;
    for (auto _ : State) {
        t += kTwoMinutes;
        const TBaseMapInfo Info = Greyline.Build(Work, maps.Day, maps.Night, t, 15, month);
        benchmark::DoNotOptimize(Info);
        benchmark::DoNotOptimize(Work.constBits());
    }
}
BENCHMARK(BM_BaseMap_TwoMinuteSteps)->Arg(0)->Arg(5)->Arg(11)->Unit(benchmark::kMicrosecond);

// The first rebuild after start, or after a jump in time: fresh scratch
// memory and no band colour known, so every band pixel is converted.
void BM_BaseMap_FirstRebuild(benchmark::State& State)
{
    const Maps& maps = BuiltInMaps();
    SetMapGeometry(maps.Day.width(), maps.Day.height());
    QImage Work;
    double t = kStart;
    for (auto _ : State) {
        t += 0.1;  // hours apart
        const TBaseMapInfo Info = BuildBaseMap(Work, maps.Day, maps.Night, t, 15, 5);
        benchmark::DoNotOptimize(Info);
        benchmark::DoNotOptimize(Work.constBits());
    }
}
BENCHMARK(BM_BaseMap_FirstRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
