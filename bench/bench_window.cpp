// Timing of the main window as the program runs it: its start with an
// ordinary and with a 1 MiB settings file, the map redraw on a band tab and on
// each layer tab, the full update with the chart window open, the
// idle one-second tick, and the base map rebuild for comparison.
//
// The window is built over a temporary program folder holding the shipped
// place and beacon files and a settings file that names the home station, so
// it reads them the way the program does at start. It is shown offscreen;
// its timer is stopped so that only the benchmark drives the updates. The
// clock is fixed, so every run draws the same date and time.
#include "app/chartwin.h"
#include "app/core/bandmap.h"
#include "app/core/beacons.h"
#include "app/core/contourmap.h"
#include "app/core/mapproj.h"
#include "app/core/places.h"
#include "app/main.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/fonts.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// 15 June 2001, 12:00:05 UTC, the clock of every run: the 14 MHz beacon
// slot holds beacon 0 from second 0 to 8, so a tick at this moment never
// changes the beacon.
constexpr double kFixedClock = 37057.0 + 0.5 + 5.0 / 86400.0;

constexpr int kTab14 = 5;  // "14.0"

bool CopyResource(const QString& Folder, const char* Name)
{
    const QString Target = Folder + QLatin1String(Name);
    QFile::remove(Target);
    return QFile::copy(QStringLiteral(KORVEL_RESOURCES "/") + QLatin1String(Name), Target);
}

// The program folder: the shipped data files and a settings file with a home
// in London, the 14.0 tab, Auto Update and the beacons on. With a SettingsSize
// the settings come after as many empty lines as make the file that long.
class TWindowFolder {
public:
    explicit TWindowFolder(qint64 SettingsSize = 0)
    {
        const QString Folder = FDir.path() + QLatin1Char('/');
        FOk = FDir.isValid() && CopyResource(Folder, "locations.txt")
            && CopyResource(Folder, "BEACONS.INI");
        QFile Ini(Folder + QStringLiteral("KORVEL.INI"));
        FOk = FOk && Ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray Settings = "[Home Location]\r\n"
                                    "Call=G4ABC\r\n"
                                    "Location=London\r\n"
                                    "Latitude=51.5\r\n"
                                    "Longitude=0.1\r\n"
                                    "[Persistent Settings]\r\n"
                                    "Band Tab=5\r\n"
                                    "Rating=5\r\n"
                                    "AutoUpdate=1\r\n"
                                    "Show Beacons=1\r\n"
                                    "Solar Flux=150\r\n"
                                    "K-Index=2\r\n";
        const qint64 Lines = std::max<qint64>(0, (SettingsSize - Settings.size()) / 2);
        if (FOk)
            Ini.write(QByteArray("\r\n").repeated(Lines) + Settings);
    }
    bool Ok() const { return FOk; }
    QString Path() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
    bool FOk = false;
};

// The main window and the chart window, connected as the program connects
// them, over a fresh program folder; shown, the timer stopped.
class TWindows {
    // First, so the windows go before their folder does.
    TWindowFolder FFolder;

public:
    TWindows()
    {
        if (!FFolder.Ok())
            return;
        Main = std::make_unique<TPropMain>(FFolder.Path(), TCommandLine());
        Chart = std::make_unique<TChartFrm>();
        ConnectChartWindow(*Main, *Chart);
        PropMain = Main.get();
        ChartFrm = Chart.get();
        Main->show();
        Main->Timer->stop();
        QCoreApplication::processEvents();
    }
    ~TWindows()
    {
        if (ChartFrm == Chart.get())
            ChartFrm = nullptr;
        if (PropMain == Main.get())
            PropMain = nullptr;
    }
    TWindows(const TWindows&) = delete;
    TWindows& operator=(const TWindows&) = delete;

    bool Ok(benchmark::State& State) const
    {
        if (!Main)
            State.SkipWithError("the program folder could not be made");
        return Main != nullptr;
    }

    // Selects a tab (which runs nothing) and draws it once, so the base map
    // is built for the picker's time and the next redraws reuse it.
    void Select(int Tab)
    {
        Main->Bands->SetTabIndex(Tab);
        Main->UpdateMap();
        QCoreApplication::processEvents();
    }

    // A DX point in New York.
    void SetDX()
    {
        Main->DXLat = 40.7;
        Main->DXLong = 74.0;
        Main->DXName = QStringLiteral("W (United States)");
    }

    std::unique_ptr<TPropMain> Main;
    std::unique_ptr<TChartFrm> Chart;
};

// The main window's creation and first showing, as at the program's start:
// with the ordinary settings file (0) and with one of 1 MiB, its settings
// after empty lines (1).
void BM_WindowStart(benchmark::State& State)
{
    TWindowFolder Folder(State.range(0) == 0 ? 0 : 1024 * 1024);
    if (!Folder.Ok()) {
        State.SkipWithError("the program folder could not be made");
        return;
    }
    for (auto _ : State) {
        auto Main = std::make_unique<TPropMain>(Folder.Path(), TCommandLine());
        PropMain = Main.get();
        Main->show();
        Main->Timer->stop();
        QCoreApplication::processEvents();
        State.PauseTiming();
        PropMain = nullptr;
        Main.reset();
        QCoreApplication::processEvents();
        State.ResumeTiming();
    }
    State.SetLabel(State.range(0) == 0 ? "ordinary settings" : "1 MiB settings");
}
BENCHMARK(BM_WindowStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fails the run when the base map was rebuilt inside the timed loop.
void CheckBaseMapCached(benchmark::State& State, const TPropMain& W, double GreyTime)
{
    if (W.GreyTime != GreyTime)
        State.SkipWithError("the base map was rebuilt");
}

// The band map at 14.0 MHz with the shipped place list: the frame, the
// home mark, the predictions and the labels.
void BM_BandMapRedraw(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    Win.Select(kTab14);
    const double GreyTime = Win.Main->GreyTime;
    for (auto _ : State)
        Win.Main->UpdateMap();
    CheckBaseMapCached(State, *Win.Main, GreyTime);
    // The labels written take the spots after the home mark's, up to the
    // first free one.
    int Labels = 0;
    while (Labels + 1 < LabelSpotCount && Win.Main->LabelSpots[std::size_t(Labels) + 1].Y != 0)
        ++Labels;
    State.counters["places"] = LocationCount;
    State.counters["labels"] = Labels;
}
BENCHMARK(BM_BandMapRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same band map without the window, for what the window adds: the
// predictions, the label pass and the labels drawn on a copy of the base
// map, with the window's inputs.
void BM_BandMapCore(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    Win.Select(kTab14);
    const TPropMain& W = *Win.Main;
    TBandMapInputs In;
    In.HomeLat = W.HomeLat;
    In.HomeLong = W.HomeLong;
    In.Day = W.seDay->Value();
    In.Month = W.cbMonth->ItemIndex() + 1;
    In.SSN = W.seSSN->Value();
    In.Time = std::fabs(platform::Frac(W.dtTime->DateTime()));
    In.Freq = 14.0;
    In.K = W.seKIndex->Value();
    In.LongPath = W.cbLongPath->Checked();
    In.Rating = W.tbStn->Position();
    In.Places = &Locations;
    In.PlaceCount = LocationCount;
    platform::TFont Font;
    Font.Height = 11;
    Font.Bold = true;
    QImage Image = W.WorkBitmap->Image.copy();
    platform::TCanvas Canvas(Image);
    std::size_t Labels = 0;
    for (auto _ : State) {
        const TBandMap Map = ComputeBandMap(In);
        DrawBandLabels(Canvas, Font, Map.Labels);
        Labels = Map.Labels.size();
        benchmark::ClobberMemory();
    }
    State.counters["labels"] = double(Labels);
}
BENCHMARK(BM_BandMapCore)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each layer tab's contour map: MUF, F2 Crit, E Crit, LUF.
void BM_LayerMapRedraw(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    const int Tab = int(State.range(0));
    Win.Select(Tab);
    State.SetLabel(Win.Main->Bands->TabCaption(Tab).toStdString());
    const double GreyTime = Win.Main->GreyTime;
    for (auto _ : State)
        Win.Main->UpdateMap();
    CheckBaseMapCached(State, *Win.Main, GreyTime);
}
BENCHMARK(BM_LayerMapRedraw)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same contour map without the window, for what the window adds: the
// grid fill, tracing and drawing on a copy of the base map reset outside the
// timed part, with the window's inputs.
void BM_LayerMapCore(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    const int Tab = int(State.range(0));
    Win.Select(Tab);
    const TPropMain& W = *Win.Main;
    const QString Caption = W.Bands->TabCaption(Tab);
    State.SetLabel(Caption.toStdString());
    TLayerInputs In;
    In.Layer = *LayerFromCaption(Caption);
    In.Day = W.seDay->Value();
    In.Month = W.cbMonth->ItemIndex() + 1;
    In.SSN = W.seSSN->Value();
    In.Time = std::fabs(platform::Frac(W.dtTime->DateTime()));
    In.K = W.seKIndex->Value();
    const QImage Base = W.WorkBitmap->Image;
    QImage Image = Base.copy();
    platform::TCanvas Canvas(Image);
    TLayerMap View;
    for (auto _ : State) {
        State.PauseTiming();
        Image = Base.copy();
        Canvas.Font = platform::TFont();
        Canvas.Font.Color = platform::clWhite;
        State.ResumeTiming();
        View.Draw(Canvas, In);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayerMapCore)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The full update: the band map at 14.0 MHz, the chart window's refill for a
// DX point, and the status line for it.
void BM_FullUpdate(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    Win.SetDX();
    Win.Chart->show();
    QCoreApplication::processEvents();
    Win.Select(kTab14);
    if (!Win.Chart->isVisible()) {
        State.SkipWithError("the chart window is not shown");
        return;
    }
    const double GreyTime = Win.Main->GreyTime;
    for (auto _ : State)
        Win.Main->UpdateAll();
    CheckBaseMapCached(State, *Win.Main, GreyTime);
}
BENCHMARK(BM_FullUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The full update after an input that every part reads: the K index steps
// between 2 and 3 (outside the timed part), so the band map, the chart and
// the status line all change at every update.
void BM_FullUpdateNewInputs(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    Win.SetDX();
    Win.Chart->show();
    QCoreApplication::processEvents();
    Win.Select(kTab14);
    TPropMain& W = *Win.Main;
    const double GreyTime = W.GreyTime;
    int K = W.seKIndex->Value();
    for (auto _ : State) {
        State.PauseTiming();
        K = K == 2 ? 3 : 2;
        W.seKIndex->SetValue(K);
        State.ResumeTiming();
        W.UpdateAll();
    }
    CheckBaseMapCached(State, W, GreyTime);
}
BENCHMARK(BM_FullUpdateNewInputs)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The one-second tick with nothing changed since the update of the tick
// before it, on a fixed clock in a slot whose beacon stays: nothing is drawn
// and nothing shown changes.
void BM_IdleTick(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    TPropMain& W = *Win.Main;
    W.TimerTimer();  // copies the clock, updates and shows the beacon
    QCoreApplication::processEvents();
    // A redraw would detach the picture from the image it holds now.
    const qint64 Picture = W.Map->Picture().Image.cacheKey();
    const int Beacon = CurBeacon;
    const double Time = W.dtTime->DateTime();
    for (auto _ : State)
        W.TimerTimer();
    if (W.Map->Picture().Image.cacheKey() != Picture)
        State.SkipWithError("the idle tick drew the map");
    else if (CurBeacon != Beacon || Beacon < 0)
        State.SkipWithError("the beacon changed or none is shown");
    else if (W.dtTime->DateTime() != Time)
        State.SkipWithError("the idle tick copied the clock");
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kNanosecond)->UseRealTime();

// The base map rebuild alone, for comparison: the day and night maps, the
// terminator band and the sub-solar mark for the picker's time.
void BM_DrawGreyline(benchmark::State& State)
{
    TWindows Win;
    if (!Win.Ok(State))
        return;
    Win.Select(kTab14);
    for (auto _ : State)
        Win.Main->DrawGreyline();
}
BENCHMARK(BM_DrawGreyline)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // No screen is needed: the windows are drawn offscreen unless the caller
    // chose a platform. The clock runs on UTC, so the local day is the UTC one.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "UTC0", 1);
    tzset();
    platform::SetClock([] { return kFixedClock; });
    QApplication App(argc, argv);
    platform::LoadTahoma();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
