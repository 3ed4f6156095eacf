#include "app/core/contourmap.h"

#include "app/core/parallel.h"
#include "model/prop.h"
#include "platform/numbers.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using platform::RGBToColor;

namespace {

// "MUF" and "F2 Crit" share one scale of seven colours, dark green through
// lime and pale cyan to orange and red; "E Crit" puts a darker green in front,
// "LUF" an orange-red between the orange and the red.
constexpr std::array<TContourLevel, 7> MUFLevels{{
    {10, RGBToColor(0, 128, 0)},
    {15, RGBToColor(0, 208, 0)},
    {20, RGBToColor(0, 255, 0)},
    {25, RGBToColor(128, 255, 0)},
    {30, RGBToColor(128, 255, 255)},
    {40, RGBToColor(255, 128, 0)},
    {50, RGBToColor(255, 0, 0)},
}};
constexpr std::array<TContourLevel, 7> F2CritLevels{{
    {2, RGBToColor(0, 128, 0)},
    {4, RGBToColor(0, 208, 0)},
    {6, RGBToColor(0, 255, 0)},
    {8, RGBToColor(128, 255, 0)},
    {10, RGBToColor(128, 255, 255)},
    {12, RGBToColor(255, 128, 0)},
    {15, RGBToColor(255, 0, 0)},
}};
constexpr std::array<TContourLevel, 8> ECritLevels{{
    {0.5, RGBToColor(0, 96, 0)},
    {1, RGBToColor(0, 128, 0)},
    {1.5, RGBToColor(0, 208, 0)},
    {2, RGBToColor(0, 255, 0)},
    {2.5, RGBToColor(128, 255, 0)},
    {3, RGBToColor(128, 255, 255)},
    {3.5, RGBToColor(255, 128, 0)},
    {4, RGBToColor(255, 0, 0)},
}};
constexpr std::array<TContourLevel, 8> LUFLevels{{
    {1, RGBToColor(0, 128, 0)},
    {2, RGBToColor(0, 208, 0)},
    {4, RGBToColor(0, 255, 0)},
    {6, RGBToColor(128, 255, 0)},
    {8, RGBToColor(128, 255, 255)},
    {10, RGBToColor(255, 128, 0)},
    {12, RGBToColor(255, 64, 0)},
    {14, RGBToColor(255, 0, 0)},
}};

struct TLayerTexts {
    const char* Caption;
    const char* Hint;
};

constexpr std::array<TLayerTexts, LayerCount> Texts{{
    {"MUF", "Maximum frequency for communication over\rdistances of 3,000km or more"},
    {"F2 Crit",
     "Maximum frequency at which vertically\rradiated signals are reflected back by the F layer"},
    {"E Crit",
     "Maximum frequency at which vertically\rradiated signals are reflected back by the E layer"},
    {"LUF", "Frequency below which communication is\runlikely to be possible due to absorption"},
}};

constexpr int Index(TLayer Layer)
{
    return static_cast<int>(Layer);
}

// Grid steps in pixels: not 630 / 24 and 315 / 18, so the grid reaches a
// little past the right edge of the map and stops a little short of the
// bottom.
constexpr double PixPerStepX = 26.4;
constexpr double PixPerStepY = 17.4;

// Whether the thin line from the pen's place to (X, Y) misses the map: a
// thin line keeps within the box of its two ends, so ends beyond the same
// edge draw nothing, and moving the pen there leaves the same picture. Rings
// run along the points off the grid for much of their length, and each
// canvas line costs a paint set-up even when nothing of it shows.
bool OffMap(const platform::TCanvas& Canvas, int X, int Y)
{
    const int PX = Canvas.PenPos.x(), PY = Canvas.PenPos.y();
    return (X < 0 && PX < 0) || (Y < 0 && PY < 0) || (X >= Canvas.Width() && PX >= Canvas.Width())
        || (Y >= Canvas.Height() && PY >= Canvas.Height());
}

int Clamped(int Value, int Low, int High)
{
    return Value < Low ? Low : Value > High ? High : Value;
}

}  // namespace

QString LayerCaption(TLayer Layer)
{
    return QString::fromLatin1(Texts[static_cast<std::size_t>(Index(Layer))].Caption);
}

std::optional<TLayer> LayerFromCaption(const QString& Caption)
{
    for (int i = 0; i < LayerCount; ++i)
        if (Caption == QLatin1String(Texts[static_cast<std::size_t>(i)].Caption))
            return static_cast<TLayer>(i);
    return std::nullopt;
}

std::span<const TContourLevel> LayerLevels(TLayer Layer)
{
    switch (Layer) {
    case TLayer::MUF: return MUFLevels;
    case TLayer::F2Crit: return F2CritLevels;
    case TLayer::ECrit: return ECritLevels;
    case TLayer::LUF: return LUFLevels;
    }
    return {};
}

QString LayerHint(TLayer Layer)
{
    return QString::fromLatin1(Texts[static_cast<std::size_t>(Index(Layer))].Hint);
}

double LayerValue(const TLayerInputs& In, double Lat, double Lon)
{
    switch (In.Layer) {
    case TLayer::MUF: return 2.9 * CalcFoF2(In.Day, In.Month, In.SSN, Lat, Lon, In.Time, In.K);
    case TLayer::F2Crit: return CalcFoF2(In.Day, In.Month, In.SSN, Lat, Lon, In.Time, In.K);
    case TLayer::ECrit: return CalcFoE(In.Day, In.Month, In.SSN, Lat, Lon, In.Time);
    case TLayer::LUF: return CalcLUF(In.Day, In.Month, In.SSN, Lat, Lon, In.Time, In.K);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void FillLayerGrid(TDataMatrix& Grid, const TLayerInputs& In)
{
    Grid.resize(GridColumns);
    for (std::vector<double>& Column : Grid)
        Column.resize(GridRows);

    if (!std::isfinite(In.Time)) {
        // The model would turn a NaN hour into an integer: no values instead.
        for (std::vector<double>& Column : Grid)
            Column.assign(GridRows, std::numeric_limits<double>::quiet_NaN());
        return;
    }
    TLayerInputs Model = In;
    Model.Day = Clamped(In.Day, 1, 31);
    Model.Month = Clamped(In.Month, 1, 12);
    Model.SSN = Clamped(In.SSN, 0, 250);
    Model.K = Clamped(In.K, 0, 9);
    if (Model.Time < 0.0 || Model.Time >= 1.0) {
        Model.Time -= std::floor(Model.Time);
        if (Model.Time >= 1.0)  // a tiny negative time rounds up to 1
            Model.Time = 0.0;
    }

    // Each column is a pure function of its longitude and the inputs, so the
    // columns of the F2 layers are spread over the pool's threads; every value
    // is the one the point model gives at its point, whichever thread computes
    // it. The F2 model costs about half a microsecond a point, a grid some
    // 250 us, of which the pool saves most; the E layer's and the LUF's models
    // cost a fifth of that, and waking the pool's threads between two redraws
    // costs them about as much as it saves. Whole degrees are exact in
    // doubles, so the equator and the 0-degree meridian reach the model as
    // exactly 0.
    const bool F2 = Model.Layer == TLayer::MUF || Model.Layer == TLayer::F2Crit;
    ParallelFor(
        GridColumns,
        [&](std::ptrdiff_t i) {
            std::vector<double>& Column = Grid[std::size_t(i)];
            const double E = -180.0 + 15.0 * double(i);
            for (int j = 0; j < GridRows; ++j) {
                const double L = 90.0 - 10.0 * j;
                Column[std::size_t(j)] = LayerValue(Model, L * DegRad, -E * DegRad);
            }
        },
        F2 ? 0 : 1);
}

namespace {

// A label: the level with two decimals ("%F"). Writing a double exactly takes
// a few microseconds, so the labels of the four layers' levels are written
// once.
QString LevelText(double Level)
{
    static const std::vector<std::pair<double, QString>> Known = [] {
        std::vector<std::pair<double, QString>> All;
        for (int i = 0; i < LayerCount; ++i)
            for (const TContourLevel& L : LayerLevels(static_cast<TLayer>(i)))
                All.emplace_back(L.Level, platform::Format(QStringLiteral("%F"), {L.Level}));
        return All;
    }();
    for (const auto& [Value, Text] : Known)
        if (Value == Level)
            return Text;
    return platform::Format(QStringLiteral("%F"), {Level});
}

}  // namespace

void DrawContour(platform::TCanvas& Canvas, const TContour& Contour, platform::TColor Color)
{
    using platform::Round;
    const double Level = Contour.Level;

    Canvas.Pen.Color = Color;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Style = platform::psSolid;
    Canvas.Brush.Style = platform::bsSolid;
    Canvas.Font.Color = Color;
    Canvas.Font.Bold = true;

    const std::int32_t Rings = Contour.Count();
    for (std::int32_t r = 1; r <= Rings; ++r) {
        const TContourRing& Ring = Contour.GetRing(r);
        const std::int32_t Moves = Ring.Count();
        for (std::int32_t m = 1; m <= Moves; ++m) {
            const TMoveRecord& Move = Ring.GetMove(m);
            const int X = Round(Move.CrossX(Level) * PixPerStepX);
            const int Y = Round(Move.CrossY(Level) * PixPerStepY);
            if (m == 1 || OffMap(Canvas, X, Y))
                Canvas.MoveTo(X, Y);
            else if (X != Canvas.PenPos.x() || Y != Canvas.PenPos.y())
                Canvas.LineTo(X, Y);
            // else: the twin of the record before (both samples along a cell
            // side cross it at one point), a line of no length, which a thin
            // pen does not draw.
        }
    }

    if (Rings > 0) {
        const QString Text = LevelText(Level);
        for (std::int32_t r = 1; r <= Rings; ++r) {
            const TMoveRecord& First = Contour.GetRing(r).GetMove(1);
            const double X = First.CrossX(Level);
            const double Y = First.CrossY(Level);
            Canvas.Brush.Style = platform::bsClear;
            Canvas.Font.Color = platform::clBlack;
            // The shadow's row is rounded after the shift, its column before.
            Canvas.TextOut(Round(X * PixPerStepX) + 1, Round(Y * PixPerStepY + 1), Text);
            Canvas.Font.Color = Color;
            Canvas.TextOut(Round(X * PixPerStepX), Round(Y * PixPerStepY), Text);
            Canvas.Brush.Style = platform::bsSolid;
            Canvas.Brush.Color = platform::clWhite;
            Canvas.Ellipse(Round(X * PixPerStepX - 2), Round(Y * PixPerStepY - 2),
                           Round(X * PixPerStepX + 2), Round(Y * PixPerStepY + 2));
        }
    }

    Canvas.Font.Color = platform::clBlack;
    Canvas.Pen.Color = platform::clBlack;
}

void DrawContourLevels(platform::TCanvas& Canvas, const TDataMatrix& Grid,
                       std::unique_ptr<TContour>& Contour, std::span<const TContourLevel> Levels)
{
    for (const TContourLevel& Level : Levels) {
        // Emptied on every way out, so that a failed level leaves no rings
        // behind for the next one to draw again.
        struct TClearAfter {
            std::unique_ptr<TContour>& Contour;
            ~TClearAfter()
            {
                if (Contour)
                    Contour->Clear();
            }
        } Clear{Contour};
        MakeContour(false, Grid, Contour, Level.Level);
        if (!Contour)
            return;  // a grid without columns: the tracer made nothing
        DrawContour(Canvas, *Contour, Level.Color);
    }
}

void TLayerMap::Draw(platform::TCanvas& Canvas, const TLayerInputs& In)
{
    Canvas.Brush.Style = platform::bsClear;
    Canvas.Font.Color = platform::clWhite;
    FillLayerGrid(Grid_, In);
    DrawContourLevels(Canvas, Grid_, Contour_, LayerLevels(In.Layer));
}
