/*
 * Checks the contour layers from their inputs to the finished pixels. TLayerInputs go through
 * FillLayerGrid into a matrix of model values, MakeContour turns the matrix and one level into
 * rings of move records, and DrawContour paints these as lines, labels and dots. TLayerMap runs
 * the whole chain and keeps its grid and contour between draws. A grid column is 26.4 pixels wide
 * and a row 17.4 high. Expected text and line pixels come from the same canvas routines, so the
 * comparisons are exact without storing any pictures.
 */
#include "app/core/contourmap.h"
#include "model/prop.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "test_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

using namespace platform;

namespace {

const TColor Backdrop = RGBToColor(90, 90, 90);  // no level's colour, nor black or white

using TPixels = std::set<std::pair<int, int>>;

// At 26.4 pixels a column, the last grid column, 24, lies at 633.6 and so beyond the right edge of
// this image, while the last row, 18, lies at 313.2 and is still on it.
QImage Map()
{
    QImage Image(630, 315, QImage::Format_RGB32);
    Image.fill(ToQColor(Backdrop));
    return Image;
}

// The map window's text set-up: Tahoma 11 px, regular, white.
void SetWindowFont(TCanvas& Canvas)
{
    // A fresh font also drops the bold setting that an earlier DrawContour leaves on the canvas.
    Canvas.Font = TFont();
    Canvas.Font.Color = clWhite;
}

// The pixels a text covers with its top-left corner at (X, Y), in the bold
// label font.
TPixels TextPixels(const QString& Text, int X, int Y)
{
    // The bitmap has to be larger than any label used here, since pixels beyond its edge would be
    // missing from the expected set. The method also counts on a new bitmap being white and its
    // default font colour being another one.
    TBitmap Bitmap(80, 30);
    Bitmap.Canvas.Font.Bold = true;
    // A clear brush keeps the text's background out of the result, so only the glyphs' own pixels
    // are collected.
    Bitmap.Canvas.Brush.Style = bsClear;
    Bitmap.Canvas.TextOut(0, 0, Text);
    TPixels Pixels;
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            if (Bitmap.Canvas.Pixel(x, y) != clWhite)
                Pixels.insert({X + x, Y + y});
    return Pixels;
}

// The pixels of a polyline through Points on the map.
TPixels LinePixels(const std::vector<QPoint>& Points)
{
    // The line is drawn with MoveTo and LineTo on an image of the map's size, so that clipping and
    // the treatment of end pixels match the drawing under test. Points must hold at least one
    // point, as the first is read unconditionally.
    QImage Image(630, 315, QImage::Format_RGB32);
    Image.fill(Qt::white);
    TCanvas Canvas(Image);
    Canvas.MoveTo(Points[0].x(), Points[0].y());
    for (std::size_t i = 1; i < Points.size(); ++i)
        Canvas.LineTo(Points[i].x(), Points[i].y());
    TPixels Pixels;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Canvas.Pixel(x, y) != clWhite)
                Pixels.insert({x, y});
    return Pixels;
}

// The outer index is the column and the inner one the row, so a cell is addressed as
// Grid[column][row].
TDataMatrix Filled(double Value)
{
    return TDataMatrix(GridColumns, std::vector<double>(GridRows, Value));
}

// Both images must have the same size, because the loops take their bounds from Before only.
int ChangedPixels(const QImage& Before, const QImage& After)
{
    int n = 0;
    for (int y = 0; y < Before.height(); ++y)
        for (int x = 0; x < Before.width(); ++x)
            n += Before.pixel(x, y) != After.pixel(x, y);
    return n;
}

TLayerInputs Inputs(TLayer Layer)
{
    TLayerInputs In;
    In.Layer = Layer;
    In.Day = 15;
    In.Month = 6;
    In.SSN = 120;
    In.Time = 13.0 / 24;
    In.K = 3;
    return In;
}

}  // namespace

// ---------------------------------------------------------------------------
// Levels, colours, captions and hints

TEST(ContourMap, LevelsAndColoursInDrawingOrder)
{
    struct Row {
        TLayer Layer;
        std::vector<std::pair<double, TColor>> Levels;
    };
    // Only the colours that several layers share have names here; those used by a single layer are
    // written out in its row.
    const TColor g128 = RGBToColor(0, 128, 0), g208 = RGBToColor(0, 208, 0),
                 lime = RGBToColor(0, 255, 0), yg = RGBToColor(128, 255, 0),
                 cyan = RGBToColor(128, 255, 255), orange = RGBToColor(255, 128, 0),
                 red = RGBToColor(255, 0, 0);
    const Row Rows[] = {
        {TLayer::MUF,
         {{10, g128}, {15, g208}, {20, lime}, {25, yg}, {30, cyan}, {40, orange}, {50, red}}},
        {TLayer::F2Crit,
         {{2, g128}, {4, g208}, {6, lime}, {8, yg}, {10, cyan}, {12, orange}, {15, red}}},
        {TLayer::ECrit,
         {{0.5, RGBToColor(0, 96, 0)},
          {1, g128},
          {1.5, g208},
          {2, lime},
          {2.5, yg},
          {3, cyan},
          {3.5, orange},
          {4, red}}},
        {TLayer::LUF,
         {{1, g128},
          {2, g208},
          {4, lime},
          {6, yg},
          {8, cyan},
          {10, orange},
          {12, RGBToColor(255, 64, 0)},
          {14, red}}},
    };
    for (const Row& Expected : Rows) {
        const auto Levels = LayerLevels(Expected.Layer);
        // The loop below indexes both lists, so a difference in length has to end the test here.
        ASSERT_EQ(Levels.size(), Expected.Levels.size())
            << qPrintable(LayerCaption(Expected.Layer));
        for (std::size_t i = 0; i < Levels.size(); ++i) {
            EXPECT_EQ(Levels[i].Level, Expected.Levels[i].first) << i;
            EXPECT_EQ(Levels[i].Color, Expected.Levels[i].second) << i;
        }
    }
    // Packed red in the low byte.
    EXPECT_EQ(LayerLevels(TLayer::LUF)[6].Color, 0x0040FFu);
}

TEST(ContourMap, CaptionsSelectTheirLayerExactly)
{
    const std::pair<QString, TLayer> Tabs[] = {{"MUF", TLayer::MUF},
                                               {"F2 Crit", TLayer::F2Crit},
                                               {"E Crit", TLayer::ECrit},
                                               {"LUF", TLayer::LUF}};
    for (const auto& [Caption, Layer] : Tabs) {
        EXPECT_EQ(LayerCaption(Layer), Caption);
        EXPECT_EQ(LayerFromCaption(Caption), Layer) << qPrintable(Caption);
    }
    // The whole caption must match: a difference in case, as in "muf", or a trailing space, as in
    // "LUF ", selects no layer, and neither do the captions of other tabs.
    for (const char* Other : {"Info", "14.0", "1.8", "muf", "F2 crit", "LUF ", ""})
        EXPECT_FALSE(LayerFromCaption(QString::fromLatin1(Other)).has_value()) << Other;
}

TEST(ContourMap, HintsAreTwoLinesJoinedByOneCarriageReturn)
{
    EXPECT_EQ(LayerHint(TLayer::MUF),
              "Maximum frequency for communication over\rdistances of 3,000km or more");
    EXPECT_EQ(LayerHint(TLayer::F2Crit),
              "Maximum frequency at which vertically\rradiated "
              "signals are reflected back by the F layer");
    EXPECT_EQ(LayerHint(TLayer::ECrit),
              "Maximum frequency at which vertically\rradiated "
              "signals are reflected back by the E layer");
    EXPECT_EQ(LayerHint(TLayer::LUF),
              "Frequency below which communication is\runlikely to be "
              "possible due to absorption");
    // The cast relies on the enumerators running from 0 to LayerCount - 1 without gaps, as the
    // other loops over layers do.
    for (int i = 0; i < LayerCount; ++i) {
        const QString Hint = LayerHint(static_cast<TLayer>(i));
        EXPECT_EQ(Hint.count('\r'), 1);
        EXPECT_FALSE(Hint.contains('\n'));
    }
}

// ---------------------------------------------------------------------------
// The grid

TEST(ContourMap, GridColumnsRunWestToEastAndRowsNorthToSouth)
{
    for (int l = 0; l < LayerCount; ++l) {
        const TLayerInputs In = Inputs(static_cast<TLayer>(l));
        TDataMatrix Grid;
        FillLayerGrid(Grid, In);
        ASSERT_EQ(Grid.size(), 25u);
        for (int i = 0; i < GridColumns; ++i) {
            ASSERT_EQ(Grid[i].size(), 19u);
            for (int j = 0; j < GridRows; ++j) {
                // Column i at 180 - 15 i degrees west, row j at 90 - 10 j north.
                const double Lat = (90 - 10 * j) * DegRad, Lon = (180 - 15 * i) * DegRad;
                // The comparison is exact, with no tolerance. The angle is formed in whole degrees
                // and multiplied by DegRad once, so a grid that added up radian steps could differ
                // in the last bits and fail.
                ASSERT_EQ(Grid[i][j], LayerValue(In, Lat, Lon))
                    << qPrintable(LayerCaption(In.Layer)) << " column " << i << " row " << j;
            }
        }
    }
}

TEST(ContourMap, EachLayerTakesItsOwnModel)
{
    const TLayerInputs In = Inputs(TLayer::MUF);
    // Longitude counts positive to the west, so -15 is 15 degrees east.
    const double Lat = 50 * DegRad, Lon = -15 * DegRad;
    const double FoF2 = CalcFoF2(15, 6, 120, Lat, Lon, In.Time, 3);
    // The MUF layer has no model call of its own: it is the F2 critical frequency times 2.9. Of
    // the three models called here, only CalcFoE takes no K.
    EXPECT_EQ(LayerValue(In, Lat, Lon), 2.9 * FoF2);
    EXPECT_EQ(LayerValue(Inputs(TLayer::F2Crit), Lat, Lon), FoF2);
    EXPECT_EQ(LayerValue(Inputs(TLayer::ECrit), Lat, Lon), CalcFoE(15, 6, 120, Lat, Lon, In.Time));
    EXPECT_EQ(LayerValue(Inputs(TLayer::LUF), Lat, Lon), CalcLUF(15, 6, 120, Lat, Lon, In.Time, 3));
}

TEST(ContourMap, EquatorAndZeroMeridianReachTheModelAsExactlyZero)
{
    // Row 9 gives 90 - 10 * 9 = 0 and column 12 gives 180 - 15 * 12 = 0. The model is called with
    // a literal 0.0 for comparison, so an angle that comes out merely close to zero can show up as
    // a different value.
    TLayerInputs In = Inputs(TLayer::F2Crit);
    TDataMatrix Grid;
    FillLayerGrid(Grid, In);
    // Row 9 is the equator, column 12 the 0-degree meridian.
    EXPECT_EQ(Grid[12][9], CalcFoF2(15, 6, 120, 0.0, 0.0, In.Time, 3));
    for (int i = 0; i < GridColumns; ++i)
        EXPECT_EQ(Grid[i][9], CalcFoF2(15, 6, 120, 0.0, (180 - 15 * i) * DegRad, In.Time, 3)) << i;
    for (int j = 0; j < GridRows; ++j)
        EXPECT_EQ(Grid[12][j], CalcFoF2(15, 6, 120, (90 - 10 * j) * DegRad, 0.0, In.Time, 3)) << j;
    In.Layer = TLayer::ECrit;
    FillLayerGrid(Grid, In);
    EXPECT_EQ(Grid[12][9], CalcFoE(15, 6, 120, 0.0, 0.0, In.Time));
}

TEST(ContourMap, GridIsSizedOnceAndRefilledInPlace)
{
    // The starting shape is wrong both ways, with too few columns and too many rows, so the fill
    // has to grow one dimension and shrink the other.
    TDataMatrix Grid(3, std::vector<double>(40, 7.0));  // any earlier shape
    FillLayerGrid(Grid, Inputs(TLayer::MUF));
    ASSERT_EQ(Grid.size(), 25u);
    // The buffer address of each column is noted after the first fill. If the second fill
    // allocated a column anew, its address would normally change.
    std::vector<const double*> Columns;
    for (const auto& Column : Grid) {
        ASSERT_EQ(Column.size(), 19u);
        Columns.push_back(Column.data());
    }
    const double* Outer = Grid.front().data();
    FillLayerGrid(Grid, Inputs(TLayer::LUF));
    EXPECT_EQ(Grid.front().data(), Outer);
    for (int i = 0; i < GridColumns; ++i)
        EXPECT_EQ(Grid[i].data(), Columns[i]) << i;
    // Unchanged addresses alone would also fit a second fill that did nothing, so one corner is
    // checked for the new layer's value. Column 0, row 0 is the north pole at 180 degrees west.
    EXPECT_EQ(Grid[0][0], LayerValue(Inputs(TLayer::LUF), 90 * DegRad, 180 * DegRad));
}

TEST(ContourMap, InputsOutsideTheFieldsRangesAreTakenAtTheNearestEnd)
{
    // Given holds the out-of-range input and Taken the input within the ranges that must produce
    // the same grid.
    struct Case {
        const char* What;
        TLayerInputs Given, Taken;
    };
    const TLayerInputs Base = Inputs(TLayer::ECrit);
    // Each call starts from a copy of Base, so no case sees another's values. The arguments run
    // layer, day, month, sunspot number, time, K.
    auto With = [&](TLayer Layer, int Day, int Month, int SSN, double Time, int K) {
        TLayerInputs In = Base;
        In.Layer = Layer;
        In.Day = Day;
        In.Month = Month;
        In.SSN = SSN;
        In.Time = Time;
        In.K = K;
        return In;
    };
    const double T = Base.Time;
    // The whole-number fields stop at their nearest end: sunspot number 0 to 250, K 0 to 9, month
    // 1 to 12, day 1 to 31. Time wraps round the day instead, so 1.25 becomes 0.25 and -0.25
    // becomes 0.75. The tiny negative time is the edge of that rule: -1e-20 + 1 is exactly 1.0 in
    // a double, which is no time within the day, and the expected result is 0.0.
    const Case Cases[] = {
        // A sunspot number this low makes every foE NaN.
        {"SSN -1000", With(TLayer::ECrit, 15, 6, -1000, T, 3), With(TLayer::ECrit, 15, 6, 0, T, 3)},
        {"SSN 100000", With(TLayer::MUF, 15, 6, 100000, T, 3), With(TLayer::MUF, 15, 6, 250, T, 3)},
        {"K -5", With(TLayer::F2Crit, 15, 6, 120, T, -5), With(TLayer::F2Crit, 15, 6, 120, T, 0)},
        {"K 99", With(TLayer::LUF, 15, 6, 120, T, 99), With(TLayer::LUF, 15, 6, 120, T, 9)},
        {"month 0", With(TLayer::MUF, 15, 0, 120, T, 3), With(TLayer::MUF, 15, 1, 120, T, 3)},
        {"day and month huge", With(TLayer::F2Crit, 2147483647, 2147483647, 120, T, 3),
         With(TLayer::F2Crit, 31, 12, 120, T, 3)},
        {"day negative", With(TLayer::LUF, -2147483647 - 1, 6, 120, T, 3),
         With(TLayer::LUF, 1, 6, 120, T, 3)},
        {"time 1.25", With(TLayer::F2Crit, 15, 6, 120, 1.25, 3),
         With(TLayer::F2Crit, 15, 6, 120, 0.25, 3)},
        {"time -0.25", With(TLayer::F2Crit, 15, 6, 120, -0.25, 3),
         With(TLayer::F2Crit, 15, 6, 120, 0.75, 3)},
        {"time -1e-20", With(TLayer::F2Crit, 15, 6, 120, -1e-20, 3),
         With(TLayer::F2Crit, 15, 6, 120, 0.0, 3)},
    };
    for (const Case& c : Cases) {
        TDataMatrix Given, Taken;
        FillLayerGrid(Given, c.Given);
        FillLayerGrid(Taken, c.Taken);
        EXPECT_EQ(Given, Taken) << c.What;
        // A NaN is unequal even to itself, so it would already fail the comparison above; this
        // check names it as the cause.
        for (const auto& Column : Given)
            for (const double v : Column)
                ASSERT_TRUE(std::isfinite(v)) << c.What;
    }
}

// ---------------------------------------------------------------------------
// Drawing one level

namespace {

// Inside is the value of the single raised cell. It is twice Level in both cases used, which puts
// the crossings halfway to neighbours of 0.
struct LabelCase {
    double Level, Inside;
    const char* Text;
    TColor Color;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as LabelCase. It makes a failing case show its label text instead of raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.Text;
}

class DrawOneLevel : public testing::TestWithParam<LabelCase> { };

}  // namespace

// One cell (10, 8) above the level, its neighbours halfway below: the ring's
// points are the four side midpoints, (10, 7.5) first. On the map: 10 x 26.4
// = 264, 7.5 x 17.4 = 130.5 rounds to the even 130, but the shadow's row
// 131.5 rounds to 132.
TEST_P(DrawOneLevel, LinesThenLabelWithShadowThenDot)
{
    const LabelCase& c = GetParam();
    TDataMatrix Grid = Filled(0.0);
    Grid[10][8] = c.Inside;
    std::unique_ptr<TContour> Contour;
    MakeContour(false, Grid, Contour, c.Level);
    ASSERT_EQ(Contour->Count(), 1);

    QImage Image = Map();
    TCanvas Canvas(Image);
    SetWindowFont(Canvas);
    // Whatever drew before: the lines are thin, the dot white.
    Canvas.Pen.Width = 3;
    Canvas.Brush.Color = clBlue;
    DrawContour(Canvas, *Contour, c.Color);

    // The remaining corners follow from the same scale: 9.5 x 26.4 = 250.8 gives 251, 8 x 17.4 =
    // 139.2 gives 139, 8.5 x 17.4 = 147.9 gives 148 and 10.5 x 26.4 = 277.2 gives 277. The first
    // point is repeated to close the outline.
    const TPixels Line = LinePixels({{264, 130}, {251, 139}, {264, 148}, {277, 139}, {264, 130}});
    const TPixels Text = TextPixels(QString::fromLatin1(c.Text), 264, 130);
    const TPixels Shadow = TextPixels(QString::fromLatin1(c.Text), 265, 132);
    // The dot's edges lie 2 pixels either side of the point and are rounded separately: 264 gives
    // 262 and 266, while 130.5 gives 128.5 and 132.5, which round to the even 128 and 132. Right
    // and bottom edges are exclusive, leaving a box of 4 by 4 pixels. Its four centre pixels are
    // the white fill; the other twelve, corners included, take the level's colour.
    TPixels DotBox, DotCentre;
    for (int y = 128; y < 132; ++y)
        for (int x = 262; x < 266; ++x)
            DotBox.insert({x, y});
    DotCentre = {{263, 129}, {264, 129}, {263, 130}, {264, 130}};

    int TextSeen = 0, ShadowSeen = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            const std::pair<int, int> p{x, y};
            const TColor Got = Canvas.Pixel(x, y);
            TColor Want = Backdrop;
            // Later steps cover earlier ones: lines, shadow, text, dot.
            if (Line.count(p))
                Want = c.Color;
            if (Shadow.count(p))
                Want = clBlack;
            if (Text.count(p))
                Want = c.Color;
            if (DotBox.count(p))
                Want = DotCentre.count(p) ? clWhite : c.Color;
            // An ASSERT stops at the first wrong pixel; a misplaced label would otherwise report
            // every pixel it touches.
            ASSERT_EQ(Got, Want) << "pixel " << x << ", " << y;
            TextSeen += Text.count(p) && !DotBox.count(p);
            ShadowSeen += Shadow.count(p) && !Text.count(p) && !DotBox.count(p);
        }
    }
    // If the font gave no glyphs, the expected sets would be empty and the loop above would pass
    // without any label. These minimum counts rule that out.
    EXPECT_GT(TextSeen, 20);
    EXPECT_GT(ShadowSeen, 10);
    // The label's pixels cover part of the ring's closing line.
    int Covered = 0;
    // Only line pixels that end up under the shadow are counted. They were expected black above,
    // so a count over zero proves that the label was painted after the lines.
    for (const auto& p : Line)
        Covered += Shadow.count(p) && !Text.count(p) && !DotBox.count(p);
    EXPECT_GT(Covered, 0);

    // What the canvas keeps for the next drawing.
    EXPECT_EQ(Canvas.Pen.Color, clBlack);
    EXPECT_EQ(Canvas.Pen.Width, 1);
    EXPECT_EQ(Canvas.Font.Color, clBlack);
    // Bold and the black colours outlast the call, so a caller that wants the window's regular
    // white text must set its font again.
    EXPECT_TRUE(Canvas.Font.Bold);
    EXPECT_EQ(Canvas.Font.Height, 11);
    EXPECT_EQ(Canvas.Brush.Style, bsSolid);
    EXPECT_EQ(Canvas.Brush.Color, clWhite);
}

// Two decimals whatever the level; t = 0.5 on every side in both cases.
INSTANTIATE_TEST_SUITE_P(Labels, DrawOneLevel,
                         testing::Values(LabelCase{0.5, 1.0, "0.50", RGBToColor(0, 96, 0)},
                                         LabelCase{10, 20, "10.00", RGBToColor(255, 64, 0)}));

TEST(ContourMap, LevelEveryValueExceedsShowsNothingOnTheMap)
{
    std::unique_ptr<TContour> Contour;
    MakeContour(false, Filled(1.0), Contour, 0.5);
    ASSERT_EQ(Contour->Count(), 1);  // one ring along the points off the grid
    QImage Image = Map();
    // QImage shares its data until one copy is written to, so Before keeps the empty map once the
    // canvas starts painting on Image.
    const QImage Before = Image;
    TCanvas Canvas(Image);
    SetWindowFont(Canvas);
    DrawContour(Canvas, *Contour, clRed);
    // The label and the dot belong to the ring's first point, so they have to fall outside the
    // image as well as the lines.
    EXPECT_EQ(ChangedPixels(Before, Image), 0);
}

TEST(ContourMap, LevelNoValueReachesDrawsNothingNotEvenALabel)
{
    QImage Image = Map();
    const QImage Before = Image;
    TCanvas Canvas(Image);
    SetWindowFont(Canvas);
    std::unique_ptr<TContour> Contour;
    const TContourLevel Levels[] = {{0.5, clRed}, {1.0, clLime}};  // 1.0 is not above 1.0
    // The subspan leaves only level 1.0. Level 0.5 would produce a ring, as the test above shows,
    // and is kept for the empty grid below.
    DrawContourLevels(Canvas, Filled(1.0), Contour, std::span(Levels).subspan(1));
    EXPECT_EQ(ChangedPixels(Before, Image), 0);
    // A level without rings still creates the contour object; only a grid without columns leaves
    // the pointer null.
    ASSERT_NE(Contour, nullptr);
    EXPECT_EQ(Contour->Count(), 0);
    EXPECT_EQ(Canvas.Pen.Color, clBlack);  // the canvas is set all the same

    // A grid without columns makes no contour object and draws nothing.
    std::unique_ptr<TContour> None;
    DrawContourLevels(Canvas, TDataMatrix(), None, Levels);
    EXPECT_EQ(None, nullptr);
    EXPECT_EQ(ChangedPixels(Before, Image), 0);
}

// The line runs from the first record to the last and no further: a ring
// that does not end on its first point stays open.
TEST(ContourMap, NoSegmentFromTheLastRecordBackToTheFirst)
{
    // The value on the cell, 0.5, equals the contour's level, so the crossing is at t = (0.5 -
    // 0.5) / (1.0 - 0.5) = 0 and the point is the cell itself, whatever the direction.
    auto Record = [](int Column, int Row) {
        TMoveRecord R;  // a crossing on the walker's own cell (t = 0)
        R.MoveDir = 2;
        R.mx = Column;
        R.my = Row;
        R.fm = 0.5;
        R.ft = 1.0;
        return R;
    };
    TContour Contour;
    Contour.Level = 0.5;
    // Add returns a reference to the ring held by the contour, so the records added below become
    // part of what is drawn.
    TContourRing& Ring = Contour.Add(TContourRing());
    Ring.Add(Record(5, 5));    // (132, 87)
    Ring.Add(Record(10, 5));   // (264, 87)
    Ring.Add(Record(10, 10));  // (264, 174)
    QImage Image = Map();
    TCanvas Canvas(Image);
    SetWindowFont(Canvas);
    DrawContour(Canvas, Contour, clRed);
    // One pixel is tested on each of the two real segments, the horizontal one along row 87 and
    // the vertical one along column 264.
    EXPECT_EQ(Canvas.Pixel(200, 87), clRed);
    EXPECT_EQ(Canvas.Pixel(264, 130), clRed);
    // Each x is put on the straight line between the last and the first point with whole-number
    // division: x = 200 gives 87 + 68 * 87 / 132 = 87 + 44 = 131. A closing segment would pass
    // through or right beside these pixels.
    for (const int x : {160, 200, 240})  // the diagonal back to (132, 87)
        EXPECT_EQ(Canvas.Pixel(x, 87 + (x - 132) * 87 / 132), Backdrop) << x;
}

// A ring around a hole is drawn closed as well: its outline has no gap.
TEST(ContourMap, HoleRingDrawsClosed)
{
    TDataMatrix Grid = Filled(0.0);
    for (int i = 9; i <= 11; ++i)
        for (int j = 7; j <= 9; ++j)
            Grid[i][j] = 1.0;
    // Lowering the middle of the 3 by 3 block gives two rings, one around the block and one around
    // this cell.
    Grid[10][8] = 0.0;
    std::unique_ptr<TContour> Contour;
    MakeContour(false, Grid, Contour, 0.5);
    ASSERT_EQ(Contour->Count(), 2);
    // Rings and moves are numbered from 1, so 2 is the last ring and the loop below runs up to and
    // including Count().
    const TContourRing& Hole = Contour->GetRing(2);
    const double L = Contour->Level;
    std::vector<QPoint> Points;
    for (int m = 1; m <= Hole.Count(); ++m)
        Points.emplace_back(Round(Hole.GetMove(m).CrossX(L) * 26.4),
                            Round(Hole.GetMove(m).CrossY(L) * 17.4));
    // DrawContour adds no closing segment, so a ring looks closed only because its last record
    // falls on the same pixel as its first.
    ASSERT_EQ(Points.front(), Points.back());
    // The hole's four side midpoints: (10, 8.5) (264, 148), (9.5, 8) (251,
    // 139), (10, 7.5) (264, 130), (10.5, 8) (277, 139); every segment between
    // them is drawn in the level colour, the last one included.
    QImage Image = Map();
    // The window font is not set here, since the pixels that labels may cover are left out of the
    // comparison below.
    TCanvas Canvas(Image);
    DrawContour(Canvas, *Contour, clRed);
    const TPixels Diamond
        = LinePixels({{264, 148}, {251, 139}, {264, 130}, {277, 139}, {264, 148}});
    int Drawn = 0;
    for (const auto& [x, y] : Diamond) {
        // Clear of the labels: the block's above row 126, the hole's from 146.
        if (y <= 126 || y >= 146)
            continue;
        EXPECT_EQ(Canvas.Pixel(x, y), clRed) << x << ", " << y;
        ++Drawn;
    }
    // The minimum count makes sure that the skipped rows did not leave the loop with next to
    // nothing to compare.
    EXPECT_GT(Drawn, 30);
}

// Each level's lines come after the labels of the levels before it. Cells
// (9, 7) and (10, 7) are above 0.5, and only (10, 7) above 1.5: the upper
// level's ring, from (264, 117) to (251, 122) and on, runs through the label
// of the lower one at (238, 113).
TEST(ContourMap, HigherLevelLinesCrossLowerLevelLabels)
{
    TDataMatrix Grid = Filled(0.0);
    // The unequal values shape the upper ring: from 2.0 down to 1.0 the level 1.5 is crossed
    // halfway, at column 9.5, but from 2.0 down to 0 it is crossed after a quarter, at rows 6.75
    // and 7.25 and column 10.25.
    Grid[9][7] = 1.0;
    Grid[10][7] = 2.0;
    const TColor Lower = RGBToColor(0, 128, 0), Upper = RGBToColor(255, 0, 0);
    const TContourLevel Levels[] = {{0.5, Lower}, {1.5, Upper}};

    QImage Image = Map();
    TCanvas Canvas(Image);
    SetWindowFont(Canvas);
    std::unique_ptr<TContour> Contour;
    DrawContourLevels(Canvas, Grid, Contour, Levels);
    EXPECT_EQ(Contour->Count(), 0);  // emptied after each level

    // The upper ring: (10, 6.75), (9.5, 7), (10, 7.25), (10.25, 7).
    const TPixels UpperLine
        = LinePixels({{264, 117}, {251, 122}, {264, 126}, {271, 122}, {264, 117}});
    // The lower ring starts at (9, 6.5): 237.6 rounds to 238 and 113.1 to 113. The shadow's row is
    // 114.1, so here it lies one row down and not two as in the halfway case of DrawOneLevel.
    TPixels LowerLabel = TextPixels("0.50", 238, 113);
    const TPixels Shadow = TextPixels("0.50", 239, 114);
    LowerLabel.insert(Shadow.begin(), Shadow.end());
    int Crossings = 0;
    for (const auto& p : UpperLine) {
        // Clear of the upper level's own label and dot at (264, 117).
        if (p.first >= 262 && p.second >= 115)
            continue;
        EXPECT_EQ(Canvas.Pixel(p.first, p.second), Upper) << p.first << ", " << p.second;
        Crossings += LowerLabel.count(p);
    }
    // The order of drawing shows only where line and label meet. If all labels came last, those
    // shared pixels would be black or in the lower level's colour, so without an overlap the test
    // would prove nothing.
    EXPECT_GT(Crossings, 0);
}

// ---------------------------------------------------------------------------
// The whole view

TEST(ContourMap, LayerViewDrawsOnlyItsColoursBlackAndWhite)
{
    // One view serves all layers, so the checks on the contour below cover its reuse from one
    // layer to the next. It has no contour until the first Draw.
    TLayerMap View;
    EXPECT_EQ(View.Contour(), nullptr);
    const TContour* Reused = nullptr;
    for (int l = 0; l < LayerCount; ++l) {
        const TLayer Layer = static_cast<TLayer>(l);
        QImage Image = Map();
        TCanvas Canvas(Image);
        SetWindowFont(Canvas);
        View.Draw(Canvas, Inputs(Layer));

        // Any blended shade would fall outside this set, so the test also demands that lines and
        // text are drawn without smoothing.
        std::set<TColor> Allowed{Backdrop, clBlack, clWhite};
        for (const TContourLevel& Level : LayerLevels(Layer))
            Allowed.insert(Level.Color);
        std::set<TColor> Levels;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) {
                const TColor c = Canvas.Pixel(x, y);
                ASSERT_TRUE(Allowed.count(c))
                    << qPrintable(LayerCaption(Layer)) << " " << x << ", " << y;
                if (c != Backdrop && c != clBlack && c != clWhite)
                    Levels.insert(c);
            }
        // An untouched map would pass the colour check as well; at least three level colours show
        // that contours were really drawn.
        EXPECT_GE(Levels.size(), 3u) << qPrintable(LayerCaption(Layer));

        // One contour object for every level of every redraw, empty between.
        ASSERT_NE(View.Contour(), nullptr);
        if (Reused != nullptr) {
            EXPECT_EQ(View.Contour(), Reused);
        }
        Reused = View.Contour();
        EXPECT_EQ(View.Contour()->Count(), 0);
        // Clearing removes the rings but not the level, which stays at the last one drawn.
        EXPECT_EQ(View.Contour()->Level, LayerLevels(Layer).back().Level);
        EXPECT_EQ(Canvas.Pen.Color, clBlack);
        EXPECT_EQ(Canvas.Font.Color, clBlack);
        EXPECT_TRUE(Canvas.Font.Bold);
    }
}

// The drawing steps one by one, every record through the canvas: the view's
// shortcuts (no lines of no length, none wholly off the map) must leave the
// same picture.
void DrawEveryRecord(TCanvas& Canvas, const TContour& Contour, TColor Color)
{
    // Serves as the plain reference for LayerViewIsTheStepByStepDrawing. It leaves the pen's width
    // alone and so needs a canvas with a new pen.
    const double L = Contour.Level;
    Canvas.Pen.Color = Color;
    Canvas.Brush.Style = bsSolid;
    Canvas.Font.Color = Color;
    Canvas.Font.Bold = true;
    for (int r = 1; r <= Contour.Count(); ++r)
        for (int m = 1; m <= Contour.GetRing(r).Count(); ++m) {
            const TMoveRecord& R = Contour.GetRing(r).GetMove(m);
            const int X = Round(R.CrossX(L) * 26.4), Y = Round(R.CrossY(L) * 17.4);
            // The first record only places the pen. Without this, a line would run in from the end
            // of the previous ring.
            if (m == 1)
                Canvas.MoveTo(X, Y);
            else
                Canvas.LineTo(X, Y);
        }
    // Labels get a second pass over the rings, so that no line of this level can run across a
    // label of the same level.
    for (int r = 1; r <= Contour.Count(); ++r) {
        const TMoveRecord& R = Contour.GetRing(r).GetMove(1);
        const double X = R.CrossX(L), Y = R.CrossY(L);
        Canvas.Brush.Style = bsClear;
        Canvas.Font.Color = clBlack;
        // The shadow's column is rounded before 1 is added, but its row after. With a row of 130.5
        // this gives 132, where rounding first would give 131, so the two forms must not be made
        // alike.
        Canvas.TextOut(Round(X * 26.4) + 1, Round(Y * 17.4 + 1), FormatFixed(L, 2));
        Canvas.Font.Color = Color;
        Canvas.TextOut(Round(X * 26.4), Round(Y * 17.4), FormatFixed(L, 2));
        // The dot needs the solid white brush for its inside, while its outline comes from the
        // pen, still in the level's colour. The next label sets the brush clear again.
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = clWhite;
        Canvas.Ellipse(Round(X * 26.4 - 2), Round(Y * 17.4 - 2), Round(X * 26.4 + 2),
                       Round(Y * 17.4 + 2));
    }
}

TEST(ContourMap, LayerViewIsTheStepByStepDrawing)
{
    for (int l = 0; l < LayerCount; ++l)
        for (const int Hour : {0, 7, 12, 19}) {
            TLayerInputs In = Inputs(static_cast<TLayer>(l));
            In.Time = Hour / 24.0;
            // A new view for each hour means that nothing kept from an earlier draw can influence
            // the picture.
            TLayerMap View;
            QImage Image = Map();
            TCanvas Canvas(Image);
            SetWindowFont(Canvas);
            View.Draw(Canvas, In);
            TDataMatrix Grid;
            FillLayerGrid(Grid, In);
            // The reference below is built from the view's own grid, so that grid is first
            // compared with a separate fill. Otherwise a wrong grid would spoil both pictures
            // alike and go unnoticed.
            ASSERT_EQ(View.Grid(), Grid);

            QImage Reference = Map();
            TCanvas RefCanvas(Reference);
            SetWindowFont(RefCanvas);
            std::unique_ptr<TContour> Contour;
            for (const TContourLevel& Level : LayerLevels(In.Layer)) {
                MakeContour(false, View.Grid(), Contour, Level.Level);
                DrawEveryRecord(RefCanvas, *Contour, Level.Color);
                // Mirrors the emptying after each level that DrawContourLevels does, before
                // MakeContour uses the object again.
                Contour->Clear();
            }
            ASSERT_EQ(ChangedPixels(Reference, Image), 0)
                << qPrintable(LayerCaption(In.Layer)) << " hour " << Hour;
        }
}

TEST(ContourMap, BadInputsDrawWithinTheMap)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    // The view is kept across all cases, so the second and later layers start with a grid of real
    // numbers from the draw before.
    TLayerMap View;
    for (int l = 0; l < LayerCount; ++l) {
        for (const double Time : {NaN, Inf, -Inf}) {
            TLayerInputs In = Inputs(static_cast<TLayer>(l));
            In.Time = Time;
            QImage Image = Map();
            const QImage Before = Image;
            TCanvas Canvas(Image);
            SetWindowFont(Canvas);
            View.Draw(Canvas, In);
            // No time of day, no values: nothing above any level.
            EXPECT_EQ(ChangedPixels(Before, Image), 0) << l << " " << Time;
            // Every cell must have been overwritten with NaN; values left from the previous draw
            // would show up here. A comparison with NaN is false, so no cell counts as above a
            // level.
            for (const auto& Column : View.Grid())
                for (const double v : Column)
                    EXPECT_TRUE(std::isnan(v));
        }
        // Unlike the time, these whole-number fields are brought into range, here to sunspot
        // number 0, K 9 and month 1, so this draw works on ordinary values.
        TLayerInputs In = Inputs(static_cast<TLayer>(l));
        In.SSN = -1000;
        In.K = 1000;
        In.Month = 0;
        QImage Image = Map();
        TCanvas Canvas(Image);
        SetWindowFont(Canvas);
        View.Draw(Canvas, In);
        EXPECT_EQ(Image.size(), QSize(630, 315));
    }
}
