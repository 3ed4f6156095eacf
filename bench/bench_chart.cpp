// Timing of the daily chart's refill: the 25 path predictions and the
// replacement of both curves on a chart window that exists and is shown
// (offscreen), as at every full update while the window is open.
#include "app/chartwin.h"
#include "app/core/chartpoints.h"

#include <QApplication>
#include <QChartView>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// London to New York; the sunspot number steps so no two runs repeat.
TChartInputs Inputs(int i)
{
    TChartInputs In;
    In.HomeCall = QStringLiteral("G4ABC");
    In.DXName = QStringLiteral("W (United States)");
    In.HomeLat = 51.5;
    In.HomeLong = 0.1;
    In.DXLat = 40.7;
    In.DXLong = 74.0;
    In.Day = 21;
    In.Month = 6;
    In.MonthText = QStringLiteral("June");
    In.Year = 2001;
    In.SSN = i % 251;
    In.K = 2;
    return In;
}

// The points alone: 25 PredictPath calls and the title's text.
void BM_ChartPoints(benchmark::State& State)
{
    int i = 0;
    for (auto _ : State)
        benchmark::DoNotOptimize(ChartPoints(Inputs(i++)));
}
BENCHMARK(BM_ChartPoints);

// The refill as the main window runs it: the points, then the title and the
// two curves replaced on the window.
void BM_ChartRefill(benchmark::State& State)
{
    TChartFrm Frm;
    Frm.show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : State)
        Frm.Refill(ChartPoints(Inputs(i++)));
}
BENCHMARK(BM_ChartRefill);

// The refill and the repaint that follows it, for comparison.
void BM_ChartRefillAndPaint(benchmark::State& State)
{
    TChartFrm Frm;
    Frm.show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : State) {
        Frm.Refill(ChartPoints(Inputs(i++)));
        Frm.Chart->viewport()->repaint();
    }
}
BENCHMARK(BM_ChartRefillAndPaint);

}  // namespace

int main(int argc, char** argv)
{
    // No screen is needed: the window is drawn offscreen unless the caller
    // chose a platform.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
