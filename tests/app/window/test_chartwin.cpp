/*
 * Checks the daily propagation chart: its fixed layout and axes, its two filled curves, the
 * refilling of its data, the pixels drawn, and when showing it asks for new data. Curves and title
 * enter through Refill. On being shown, the window reads the DX point through one callback and
 * asks for a refill through the other. Tests of layout and drawing use a window without callbacks,
 * while those of showing and closing use a fixture that counts the requests.
 */
#include "app/chartwin.h"

#include "platform/button.h"
#include "platform/errorbox.h"
#include "platform/fonts.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSignalSpy>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// A curve pair whose values tell the hours apart: MUF 10 + h, LUF 2 + h / 4.
TChartPoints Ramp()
{
    TChartPoints P;
    P.TitleLines = QStringList{QStringLiteral("G4ABC to W (United States)"),
                               QStringLiteral("on 21 June 2001")};
    // The values are whole numbers and quarters, which a double holds exactly, so the curves can
    // be compared without a tolerance. Hour 5 gives a MUF of 15 and a LUF of 3.25.
    for (int h = 0; h < ChartPointCount; ++h) {
        P.MUF[h] = 10.0 + h;
        P.LUF[h] = 2.0 + h / 4.0;
    }
    return P;
}

// The same height at every hour, so a test can sample the chart at any hour and know which area it
// should hit.
TChartPoints Flat(double Muf, double Luf)
{
    TChartPoints P;
    P.TitleLines = QStringList{QStringLiteral("A to B"), QStringLiteral("on 1 May 2000")};
    P.MUF.fill(Muf);
    P.LUF.fill(Luf);
    return P;
}

void ExpectCurve(const QLineSeries* Line, const std::array<double, ChartPointCount>& Values)
{
    // A wrong count ends this helper before the loop could read past the last point.
    ASSERT_EQ(Line->count(), ChartPointCount);
    for (int i = 0; i < ChartPointCount; ++i) {
        // The x value is the hour itself, equal to the point's index.
        EXPECT_EQ(Line->at(i).x(), i);
        EXPECT_EQ(Line->at(i).y(), Values[i]) << "point " << i;
    }
}

// A chart window whose callbacks count the refills asked for and read a DX
// point the test sets.
struct ChartFixture : ::testing::Test {
    TChartFrm Frm;
    TChartDXPoint DX;
    int Refills = 0;
    // Recorded inside the callback, because after show returns the window is visible whatever the
    // order was.
    bool VisibleAtRefill = false;

    ChartFixture()
    {
        // Reads DX at the time of the call, so a test can change the point between two shows.
        Frm.ReadDXPoint = [this] { return DX; };
        Frm.OnShowChart = [this] {
            ++Refills;
            VisibleAtRefill = Frm.isVisible();
        };
    }
};

}  // namespace

TEST(ChartWindow, LayoutOfTheWindowAndItsControls)
{
    TChartFrm Frm;
    EXPECT_EQ(Frm.objectName(), QStringLiteral("ChartFrm"));
    EXPECT_EQ(Frm.windowTitle(), QStringLiteral("Daily Propagation"));
    EXPECT_EQ(Frm.size(), QSize(336, 293));
    // Equal limits keep the user from resizing the window.
    EXPECT_EQ(Frm.minimumSize(), Frm.maximumSize());
    EXPECT_TRUE(Frm.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Frm.isWindow());
    EXPECT_FALSE(Frm.isVisible());
    // The window must not block the main window, since the map is clicked while the chart is open.
    EXPECT_FALSE(Frm.isModal());
    EXPECT_EQ(Frm.pos(), QPoint(2, 186));
    EXPECT_EQ(Frm.font().family(), platform::TahomaFamily());
    EXPECT_EQ(Frm.font().pixelSize(), 11);

    EXPECT_EQ(Frm.btnClose->text(), QStringLiteral("Close"));
    EXPECT_EQ(Frm.btnClose->geometry(), QRect(132, 260, 72, 24));

    EXPECT_EQ(Frm.Chart->objectName(), QStringLiteral("Chart"));
    EXPECT_EQ(Frm.Chart->geometry(), QRect(8, 8, 320, 240));
    // With no rubber band and no interaction, the mouse cannot zoom the plot away from its fixed
    // ranges.
    EXPECT_EQ(Frm.Chart->rubberBand(), QChartView::NoRubberBand);
    EXPECT_FALSE(Frm.Chart->isInteractive());
    EXPECT_EQ(Frm.Chart->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(Frm.Chart->lineWidth(), 2);

    const QChart* Plot = Frm.Chart->chart();
    EXPECT_EQ(Plot->backgroundBrush().color(), QColor(Qt::white));
    EXPECT_EQ(Plot->plotAreaBackgroundBrush().color(), QColor(Qt::white));
    EXPECT_TRUE(Plot->isPlotAreaBackgroundVisible());
    EXPECT_FALSE(Plot->isDropShadowEnabled());
    EXPECT_EQ(Plot->animationOptions(), QChart::NoAnimation);
    EXPECT_EQ(Plot->titleFont().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Plot->titleFont().pixelSize(), 12);
    EXPECT_TRUE(Plot->titleFont().bold());
    EXPECT_EQ(Plot->titleBrush().color(), QColor(Qt::black));
    EXPECT_EQ(Plot->title(), QStringLiteral("Click the map to display a propagation chart"));
    // TitleLines gives the plain lines, while the chart's own title is markup. The two look alike
    // here because there is one line with nothing to escape.
    EXPECT_EQ(Frm.TitleLines(),
              QStringList{QStringLiteral("Click the map to display a propagation chart")});

    EXPECT_EQ(Plot->legend()->brush().color(), QColor(255, 255, 128));
    EXPECT_TRUE(Plot->legend()->isBackgroundVisible());
}

TEST(ChartWindow, AxesAreFixed)
{
    TChartFrm Frm;
    struct Case {
        const QValueAxis* Axis;
        Qt::Alignment Side;
        double Max;
        int Ticks;  // from 0 to Max in steps of 2 hours and of 7 MHz
        const char* Title;
    };
    // The tick count includes both ends: 24 / 2 + 1 is 13 and 42 / 7 + 1 is 7.
    const Case Cases[] = {
        {Frm.BottomAxis, Qt::AlignBottom, 24.0, 13, "Time (UT)"},
        {Frm.LeftAxis, Qt::AlignLeft, 42.0, 7, "Frequency (MHz)"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(C.Axis->alignment(), C.Side) << C.Title;
        EXPECT_EQ(C.Axis->min(), 0.0) << C.Title;
        EXPECT_EQ(C.Axis->max(), C.Max) << C.Title;
        EXPECT_EQ(C.Axis->tickCount(), C.Ticks) << C.Title;
        EXPECT_EQ(C.Axis->titleText(), QString::fromLatin1(C.Title));
        EXPECT_TRUE(C.Axis->labelsVisible()) << C.Title;
    }
    // A value past the top stays cut off: a refill leaves the ranges alone.
    Frm.Refill(Flat(55.0, 0.2));
    EXPECT_EQ(Frm.LeftAxis->max(), 42.0);
    EXPECT_EQ(Frm.BottomAxis->max(), 24.0);
}

TEST(ChartWindow, SeriesAreTheMufThenTheLufAreaEachWithItsLine)
{
    TChartFrm Frm;
    const QChart* Plot = Frm.Chart->chart();
    // Drawing order: the LUF area comes after the MUF area and its line.
    const QList<QAbstractSeries*> Order{Frm.Series1, Frm.MufLine, Frm.Series3, Frm.LufLine};
    // A later series is painted over an earlier one. In the opposite order the MUF area, which
    // reaches down to the axis, would hide the LUF area.
    EXPECT_EQ(Plot->series(), Order);

    struct Case {
        const QAreaSeries* Area;
        const QLineSeries* Line;
        const char* Name;
        QColor Fill, LineColour;
        int LineWidth;
    };
    const Case Cases[] = {
        {Frm.Series1, Frm.MufLine, "MUF", QColor(0, 128, 128), QColor(255, 0, 0), 3},
        {Frm.Series3, Frm.LufLine, "LUF", QColor(192, 192, 192), QColor(192, 192, 192), 1},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(C.Area->name(), QString::fromLatin1(C.Name));
        // The area's upper edge is the line series itself, so replacing the points of the line
        // moves the fill with it.
        EXPECT_EQ(C.Area->upperSeries(), C.Line) << C.Name;
        // Without a lower series the fill goes down to the bottom of the plot.
        EXPECT_EQ(C.Area->lowerSeries(), nullptr) << C.Name;
        EXPECT_EQ(C.Area->brush().color(), C.Fill) << C.Name;
        EXPECT_EQ(C.Area->pen().style(), Qt::NoPen) << C.Name;  // no outline
        EXPECT_EQ(C.Line->pen().color(), C.LineColour) << C.Name;
        EXPECT_EQ(C.Line->pen().width(), C.LineWidth) << C.Name;
        for (const QXYSeries* S : {static_cast<const QXYSeries*>(C.Line)}) {
            EXPECT_FALSE(S->pointsVisible()) << C.Name;
            EXPECT_FALSE(S->pointLabelsVisible()) << C.Name;
        }
        EXPECT_FALSE(C.Area->pointsVisible()) << C.Name;
        EXPECT_FALSE(C.Area->pointLabelsVisible()) << C.Name;
        EXPECT_EQ(C.Line->count(), 0) << C.Name;
    }
    // The legend names the two areas only (markers count once shown).
    Frm.show();
    // The chart holds four series, so the labels are gathered from the visible markers to show
    // that the two lines have theirs hidden.
    QStringList Shown;
    for (const QLegendMarker* Marker : Plot->legend()->markers())
        if (Marker->isVisible())
            Shown << Marker->label();
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("MUF"), QStringLiteral("LUF")}));
}

TEST(ChartWindow, RefillReplacesTheTitleAndBothCurves)
{
    TChartFrm Frm;
    const TChartPoints First = Ramp();
    Frm.Refill(First);
    EXPECT_EQ(Frm.TitleLines(), First.TitleLines);
    // The chart renders its title as HTML, so the lines are joined with a break tag.
    EXPECT_EQ(Frm.Chart->chart()->title(),
              QStringLiteral("G4ABC to W (United States)<br>on 21 June 2001"));
    ExpectCurve(Frm.MufLine, First.MUF);
    ExpectCurve(Frm.LufLine, First.LUF);

    // A second refill replaces the points; it does not add to them.
    const TChartPoints Second = Flat(0.0, 0.2);
    Frm.Refill(Second);
    EXPECT_EQ(Frm.TitleLines(), Second.TitleLines);
    ExpectCurve(Frm.MufLine, Second.MUF);
    ExpectCurve(Frm.LufLine, Second.LUF);
}

TEST(ChartWindow, RefillChangesEachCurveInOneStep)
{
    TChartFrm Frm;
    Frm.Refill(Ramp());  // from filled, as at every refill after the first
    for (QLineSeries* Line : {Frm.MufLine, Frm.LufLine}) {
        // Replacing the whole list emits pointsReplaced once. Clearing and appending would signal
        // removals and additions instead, and the chart would pass through half-filled states.
        QSignalSpy Replaced(Line, &QXYSeries::pointsReplaced);
        QSignalSpy OneReplaced(Line, &QXYSeries::pointReplaced);
        QSignalSpy Added(Line, &QXYSeries::pointAdded);
        QSignalSpy Removed(Line, &QXYSeries::pointRemoved);
        // In the second round the new points equal the ones already there, and the replacement is
        // still signalled once.
        Frm.Refill(Flat(20.0, 5.0));
        EXPECT_EQ(Replaced.count(), 1);
        EXPECT_EQ(OneReplaced.count(), 0);
        EXPECT_EQ(Added.count(), 0);
        EXPECT_EQ(Removed.count(), 0);
    }
}

TEST(ChartWindow, TitleShowsNamesAsTyped)
{
    TChartFrm Frm;
    TChartPoints P = Ramp();
    P.TitleLines
        = QStringList{QStringLiteral("<b>G4&ABC</b> to X"), QStringLiteral("on 1 May 2000")};
    Frm.Refill(P);
    EXPECT_EQ(Frm.TitleLines(), P.TitleLines);
    // Each line is escaped before the break tag is put between them. Otherwise the typed tag would
    // turn the name bold and vanish from the title.
    EXPECT_EQ(Frm.Chart->chart()->title(),
              QStringLiteral("&lt;b&gt;G4&amp;ABC&lt;/b&gt; to X<br>on 1 May 2000"));
}

TEST(ChartWindow, ChartFillsTheInsideOfItsBevel)
{
    TChartFrm Frm;
    Frm.show();
    // The view gets its final size from the events that follow show, so they have to run before it
    // is measured.
    QCoreApplication::processEvents();
    // The bevel is 2 pixels on each side: 320 - 4 is 316 and 240 - 4 is 236.
    EXPECT_EQ(Frm.Chart->viewport()->size(), QSize(316, 236));
    EXPECT_EQ(Frm.Chart->chart()->size(), QSizeF(316, 236));
    EXPECT_EQ(Frm.Chart->sceneRect(), QRectF(0, 0, 316, 236));
}

TEST(ChartWindow, LufAreaCoversTheMufAreaBelowItsCurve)
{
    TChartFrm Frm;
    Frm.show();
    // The curves at 28 and 14 MHz leave wide bands between them, so a sample well inside a band
    // cannot touch an edge.
    Frm.Refill(Flat(28.0, 14.0));
    QCoreApplication::processEvents();
    const QImage Shot = Frm.Chart->viewport()->grab().toImage();
    const auto PixelAt = [&](double Hour, double MHz) {
        // Goes from hour and MHz to the scene, then to the viewport. The grab is of the viewport
        // too, so the result indexes the image directly.
        const QPointF Scene = Frm.Chart->chart()->mapToPosition(QPointF(Hour, MHz), Frm.Series1);
        return Shot.pixelColor(Frm.Chart->mapFromScene(Scene));
    };
    EXPECT_EQ(PixelAt(11.0, 7.0), QColor(192, 192, 192));  // under both: the LUF's silver
    EXPECT_EQ(PixelAt(11.0, 21.0), QColor(0, 128, 128));   // between the curves: teal
    EXPECT_EQ(PixelAt(11.0, 28.0), QColor(255, 0, 0));     // the MUF line
    EXPECT_EQ(PixelAt(11.0, 35.0), QColor(Qt::white));     // above both
}

TEST_F(ChartFixture, CloseHidesAndKeepsTheContent)
{
    Frm.show();
    Frm.Refill(Ramp());
    Frm.btnCloseClick();
    EXPECT_FALSE(Frm.isVisible());
    EXPECT_EQ(Frm.TitleLines(), Ramp().TitleLines);
    // Closing hides the window without destroying it, and the curves stay for the next show.
    ExpectCurve(Frm.MufLine, Ramp().MUF);

    // The close box does the same as the button.
    Frm.show();
    // The return value says that the window accepted the close. The object lives on, as the check
    // of its curve shows.
    EXPECT_TRUE(Frm.close());
    EXPECT_FALSE(Frm.isVisible());
    ExpectCurve(Frm.LufLine, Ramp().LUF);
}

TEST_F(ChartFixture, ShowRefillsOnlyWithADXPointSet)
{
    struct Case {
        TChartDXPoint Point;
        int Refills;
    };
    // A point counts as set when neither coordinate is zero, so a zero in just one of them already
    // prevents the refill.
    const Case Cases[] = {
        {{0.0, 0.0}, 0},
        {{40.7, 0.0}, 0},
        {{0.0, 74.0}, 0},
        {{40.7, 74.0}, 1},
    };
    for (const Case& C : Cases) {
        DX = C.Point;
        Refills = 0;
        Frm.show();
        EXPECT_EQ(Refills, C.Refills) << C.Point.Lat << ", " << C.Point.Long;
        // Hidden again so that the next round's show is a real one. Showing a visible window asks
        // for no refill.
        Frm.hide();
    }
    // The refill runs with the window already visible, as the main window's
    // refill asks before it draws.
    EXPECT_TRUE(VisibleAtRefill);
}

TEST_F(ChartFixture, ShowingAVisibleWindowOnlyRaisesIt)
{
    DX = {40.7, 74.0};
    Frm.ShowOrRaise();
    EXPECT_TRUE(Frm.isVisible());
    EXPECT_EQ(Refills, 1);
    Frm.ShowOrRaise();
    // A plain show on the visible window asks for nothing either, so the count stays at 1.
    Frm.show();
    EXPECT_EQ(Refills, 1);
    Frm.btnCloseClick();
    // The window was hidden in between, so this counts as a new show and brings the second refill.
    Frm.ShowOrRaise();
    EXPECT_EQ(Refills, 2);
}

TEST_F(ChartFixture, ShowWithoutCallbacksOrWithAFailingRefill)
{
    // Created before anything can fail, so that the message is collected for the check at the end.
    platform::CaptureErrors Errors;
    {
        TChartFrm Bare;  // the main window has not set its callbacks yet
        Bare.show();
        EXPECT_TRUE(Bare.isVisible());
    }
    DX = {40.7, 74.0};
    // The error is thrown while show is running. It has to be reported by the window and not reach
    // the caller, and the window stays open.
    Frm.OnShowChart = [] { throw std::runtime_error("no chart today"); };
    Frm.show();
    EXPECT_TRUE(Frm.isVisible());
    EXPECT_EQ(Errors.Messages(), QStringList{QStringLiteral("no chart today")});
}
