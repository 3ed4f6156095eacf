// One contour-map redraw per layer tab, as the window runs it: the 475 model
// values of the world grid, every level traced and drawn with its labels and
// dots, on a 630 x 315 map. The map is reset from a copy of the base picture
// outside the timed part; the view (grid and contour) is reused throughout.
#include "app/core/contourmap.h"
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

TLayerInputs Inputs(TLayer Layer, int Hour)
{
    TLayerInputs In;
    In.Layer = Layer;
    In.Day = 15;
    In.Month = 6;
    In.SSN = 120;
    In.Time = Hour / 24.0;
    In.K = 3;
    return In;
}

QImage BaseMap()
{
    QImage Image(630, 315, QImage::Format_RGB32);
    Image.fill(QColor(20, 40, 90));
    return Image;
}

void SetWindowFont(platform::TCanvas& Canvas)
{
    Canvas.Font = platform::TFont();
    Canvas.Font.Color = platform::clWhite;
}

// The whole view: grid fill, tracing and drawing. Args: layer, UTC hour.
void BM_LayerMap(benchmark::State& State)
{
    const TLayer Layer = static_cast<TLayer>(State.range(0));
    const TLayerInputs In = Inputs(Layer, static_cast<int>(State.range(1)));
    const QImage Base = BaseMap();
    QImage Map = Base;
    platform::TCanvas Canvas(Map);
    TLayerMap View;
    for (auto _ : State) {
        State.PauseTiming();
        Map = Base;
        Map.detach();
        SetWindowFont(Canvas);
        State.ResumeTiming();
        View.Draw(Canvas, In);
        benchmark::DoNotOptimize(Map.constBits());
    }
    State.SetLabel(LayerCaption(Layer).toStdString());
}
BENCHMARK(BM_LayerMap)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 12}})
    ->ArgNames({"layer", "hour"})
    ->Unit(benchmark::kMicrosecond);

// The grid fill alone: the 475 point-model values.
void BM_LayerGrid(benchmark::State& State)
{
    const TLayer Layer = static_cast<TLayer>(State.range(0));
    const TLayerInputs In = Inputs(Layer, 12);
    TDataMatrix Grid;
    for (auto _ : State) {
        FillLayerGrid(Grid, In);
        benchmark::DoNotOptimize(Grid.front().data());
    }
    State.SetLabel(LayerCaption(Layer).toStdString());
}
BENCHMARK(BM_LayerGrid)->DenseRange(0, 3)->ArgName("layer")->Unit(benchmark::kMicrosecond);

// Tracing and drawing alone, from a ready grid.
void BM_LayerLevels(benchmark::State& State)
{
    const TLayer Layer = static_cast<TLayer>(State.range(0));
    TDataMatrix Grid;
    FillLayerGrid(Grid, Inputs(Layer, 12));
    const QImage Base = BaseMap();
    QImage Map = Base;
    platform::TCanvas Canvas(Map);
    std::unique_ptr<TContour> Contour;
    for (auto _ : State) {
        State.PauseTiming();
        Map = Base;
        Map.detach();
        SetWindowFont(Canvas);
        State.ResumeTiming();
        DrawContourLevels(Canvas, Grid, Contour, LayerLevels(Layer));
        benchmark::DoNotOptimize(Map.constBits());
    }
    State.SetLabel(LayerCaption(Layer).toStdString());
}
BENCHMARK(BM_LayerLevels)->DenseRange(0, 3)->ArgName("layer")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Text needs a GUI application; no window is shown.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
