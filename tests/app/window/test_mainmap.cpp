// The main window's map: the tab change, the Info page, the beacon band of
// each tab, the home mark and the path line on the map picture, the base
// map's cache, and redraws asked for while one lets messages through.
#include "cycle_probes.h"

#include "app/beaconicons.h"
#include "app/chartwin.h"
#include "app/core/bandmap.h"
#include "app/core/beacons.h"
#include "app/core/mapproj.h"
#include "app/core/status.h"
#include "platform/errorbox.h"
#include "platform/hints.h"
#include "platform/label.h"
#include "platform/ledmeter.h"

#include <QFrame>

namespace {

using platform::EncodeDate;
using platform::EncodeTime;

// Drives the main window's map through tab changes, timer ticks and map clicks, then checks the
// picture, hint, status line and beacon state they leave. The fixture starts a window and places
// home; a test sets its inputs, selects a tab or calls BandsChange, and compares. BeaconImages,
// CurBeacon, BeaconBand and ChartFrm live outside the window, so tests plant values there before
// the step they check. A redraw lets queued messages through: Later queues a call that runs inside
// it, and drawing asked for there has to wait until the redraw in progress has ended.
class MapView : public ::testing::Test {
protected:
    void SetUp() override
    {
        W = StartWindow(Folder);
        // A fatal failure in SetUp keeps the test body from running on a window that started with
        // errors.
        ASSERT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
        // Home is set after the start, which without a settings file leaves the longitude at 80,
        // the same as the DX point's below.
        W->HomeLat = 40.0;
        W->HomeLong = 100.0;
    }
    // The chart is a local of the test that sets this pointer, so it is gone by now. Clearing the
    // pointer here works even when an ASSERT ends the test early.
    void TearDown() override { ChartFrm = nullptr; }

    // The DX point some 1,800 km from home, both coordinates set.
    void SetDX()
    {
        // Longitudes count west as positive, so 80 lies 20 degrees east of home at 100.
        W->DXLat = 35.0;
        W->DXLong = 80.0;
        W->DXName = QStringLiteral("W4 (USA)");
    }
    // A beacon icon as the schedule shows it.
    static void ShowBeaconIcon(int Index)
    {
        // The visible icon and CurBeacon must agree, so they are set together. BeaconBand is left
        // to the test.
        BeaconImages[Index]->show();
        CurBeacon = Index;
    }

    // Members are destroyed in reverse order, so the window goes before the folder it was started
    // in.
    TProgramFolder Folder;
    TStartedWindow W;
};

TEST_F(MapView, TabChangeRedrawsMapAndStatusAtOnceAndLeavesTheChart)
{
    TChartFrm Chart;
    ChartFrm = &Chart;
    ConnectChartWindow(*W.Window, Chart);
    Chart.ShowOrRaise();
    SetFormInputs(*W.Window);
    SetDX();
    // A title that no refill would produce marks the chart; finding it again at the end shows that
    // the tab change left the chart alone.
    TChartPoints Kept;
    Kept.TitleLines = QStringList{QStringLiteral("curves drawn before")};
    Chart.Refill(Kept);

    // Created after the set-up, so it counts just the redraw that the click causes.
    TRedrawCounter Redraws(W.Window.get());
    ClickTab(*W.Window, QStringLiteral("14.0"));
    EXPECT_EQ(Redraws.Count(), 1);
    EXPECT_FALSE(W->Busy);
    EXPECT_EQ(W->Map->toolTip(), platform::HintToToolTip(BandMapHint(QStringLiteral("14.0"))));

    // The status step reads the form's inputs and the new tab's frequency.
    const TFormInputs Form;
    // The expected line comes from ComputeStatus itself, so the test checks which inputs the
    // window hands over, not the propagation figures.
    TStatusInputs In;
    In.DXName = W->DXName;
    In.HomeLat = 40.0;
    In.HomeLong = 100.0;
    In.DXLat = 35.0;
    In.DXLong = 80.0;
    In.Day = Form.Day;
    In.Month = Form.Month;
    In.SSN = Form.SSN;
    In.Time = Form.Time;
    In.Caption = QStringLiteral("14.0");
    In.K = Form.K;
    In.LongPath = Form.LongPath;
    In.Rating = Form.Rating;
    const std::optional<TStatusResult> Expected = ComputeStatus(In);
    ASSERT_TRUE(Expected);
    EXPECT_EQ(W->Status->Caption(), Expected->Text);
    EXPECT_EQ(W->SMeter->Position(), Expected->Meter);
    EXPECT_GT(Expected->Meter, 0) << "a band with a signal, so the meter's source shows";

    EXPECT_EQ(Chart.TitleLines(), Kept.TitleLines) << "a tab change does not refill the chart";
}

TEST_F(MapView, InfoPageShowsTheAboutTextAndTheStartStatus)
{
    ShowTab(*W.Window, QStringLiteral("14.0"));
    const QImage Before = MapImage(*W.Window);
    const QString Hint = W->Map->toolTip();
    // Each item gets a value the Info page must replace, so one left untouched would fail below.
    W->Status->SetCaption(QStringLiteral("DX line"));
    W->lbURL->hide();
    W->lbURL2->show();
    W->lbMousePos->SetCaption(QStringLiteral("Position"));
    ShowBeaconIcon(4);
    BeaconBand = 2;

    TRedrawCounter Redraws(W.Window.get());
    ClickTab(*W.Window, QStringLiteral("Info"));
    EXPECT_TRUE(W->Panel1->isHidden());
    EXPECT_EQ(W->Status->Caption(), W->DefaultStatus);
    EXPECT_FALSE(W->lbURL->isHidden());
    EXPECT_TRUE(W->lbURL2->isHidden());
    EXPECT_EQ(W->lbMousePos->Caption(), QString());
    EXPECT_TRUE(BeaconImages[4]->isHidden());
    EXPECT_EQ(CurBeacon, -1);
    EXPECT_EQ(BeaconBand, -1);
    // Neither the cursor, nor the map, nor its hint.
    EXPECT_EQ(Redraws.Count(), 0);
    EXPECT_EQ(MapImage(*W.Window), Before);
    EXPECT_EQ(W->Map->toolTip(), Hint);

    // No icon shown: the schedule's band stays for the next tick.
    BeaconBand = 3;
    // With CurBeacon at -1 the band survives, unlike above, where icon 4 was showing and band 2
    // was reset to -1.
    W->BandsChange();
    EXPECT_EQ(BeaconBand, 3);
    EXPECT_EQ(CurBeacon, -1);

    // Back on a band the map panel shows again.
    ClickTab(*W.Window, QStringLiteral("7.0"));
    EXPECT_FALSE(W->Panel1->isHidden());
}

TEST_F(MapView, EachTabSetsTheBeaconBandTheScheduleFollows)
{
    struct TCase {
        const char* Caption;
        bool Beacons;
        int Band;  // -1: none, and a shown icon is hidden
    };
    // With beacons on, 14.0 to 28.0 give the bands 0 to 4. The same captions with beacons off, and
    // the other tabs, give -1.
    const TCase Cases[] = {
        {"1.8", true, -1},  {"3.5", true, -1},     {"5.0", true, -1},    {"7.0", true, -1},
        {"10.1", true, -1}, {"14.0", true, 0},     {"18.1", true, 1},    {"21.0", true, 2},
        {"24.9", true, 3},  {"28.0", true, 4},     {"14.0", false, -1},  {"28.0", false, -1},
        {"MUF", true, -1},  {"F2 Crit", true, -1}, {"E Crit", true, -1}, {"LUF", true, -1},
    };
    for (const TCase& Case : Cases) {
        const QString Caption = QString::fromLatin1(Case.Caption);
        // The switch is set before the tab, because the tab change takes it into account. Icon and
        // band are planted anew for each case, since the case before may have cleared them.
        W->cbBeacons->SetChecked(Case.Beacons);
        ShowBeaconIcon(7);
        BeaconBand = 1;
        ShowTab(*W.Window, Caption);
        EXPECT_EQ(BeaconBand, Case.Band) << Case.Caption << " beacons " << Case.Beacons;
        if (Case.Band < 0) {
            EXPECT_EQ(CurBeacon, -1) << Case.Caption;
            EXPECT_TRUE(BeaconImages[7]->isHidden()) << Case.Caption;
        } else {
            // The schedule brings the icon up to date at its next tick.
            EXPECT_EQ(CurBeacon, 7) << Case.Caption;
            EXPECT_FALSE(BeaconImages[7]->isHidden()) << Case.Caption;
        }
    }
}

TEST_F(MapView, NoSelectedTabEndsWithoutErrorAndTheCycleGoesOn)
{
    // An empty strip has no selected tab, so there is no caption to choose a map or a frequency
    // by.
    W->Bands->SetTabs({});
    ASSERT_EQ(W->Bands->TabIndex(), -1);
    SetDX();
    platform::CaptureErrors Capture;
    W->BandsChange();
    W->TimerTimer();
    EXPECT_TRUE(Capture.Messages().isEmpty()) << Capture.Messages().join('\n').toStdString();
    EXPECT_FALSE(W->Busy);
    EXPECT_EQ(W->Last.SSN, W->seSSN->Value()) << "the tick's update ran to its end";
    EXPECT_FALSE(W->ForceUpdate);
}

TEST_F(MapView, HomeMarkAndPathLineOnTheMapPicture)
{
    const int HX = LonToX(100.0);
    const int HY = LatToY(40.0);
    // The DX point is still 0, 0 from the start, so this picture has the home mark without a path
    // and serves as the reference below.
    ShowTab(*W.Window, QStringLiteral("14.0"));
    const QImage NoPath = MapImage(*W.Window);
    ASSERT_EQ(NoPath.size(), QSize(630, 315));
    // A red disc of radius 3 with a silver rim, on the home pixel.
    EXPECT_EQ(PixelAt(NoPath, HX, HY), platform::clRed);
    EXPECT_EQ(PixelAt(NoPath, HX - 1, HY + 1), platform::clRed);
    // The mark spans six pixels, from HX - 3 to HX + 2, and the same in height. The rim is
    // therefore one pixel nearer to the centre on the right and at the bottom.
    EXPECT_EQ(PixelAt(NoPath, HX - 3, HY), platform::clSilver);
    EXPECT_EQ(PixelAt(NoPath, HX + 2, HY), platform::clSilver);
    EXPECT_EQ(PixelAt(NoPath, HX, HY - 3), platform::clSilver);
    EXPECT_EQ(PixelAt(NoPath, HX, HY + 2), platform::clSilver);
    EXPECT_NE(PixelAt(NoPath, HX - 4, HY), platform::clSilver);
    EXPECT_NE(PixelAt(NoPath, HX + 4, HY), platform::clSilver);

    // A DX point with a coordinate of 0 is no point: no path line.
    for (const auto& [Lat, Long] : {std::pair{0.0, -139.0}, std::pair{35.0, 0.0}}) {
        // Writing the fields draws nothing by itself; BandsChange redraws the map from them.
        W->DXLat = Lat;
        W->DXLong = Long;
        W->BandsChange();
        EXPECT_EQ(MapImage(*W.Window), NoPath) << Lat << " " << Long;
    }

    // Both set: only yellow pixels are added, along the path.
    SetDX();
    W->BandsChange();
    const TImageDiff Path = DiffImages(NoPath, MapImage(*W.Window), platform::clYellow);
    EXPECT_GT(Path.Changed, 30);
    EXPECT_EQ(Path.OtherColour, 0);
    EXPECT_EQ(PixelAt(MapImage(*W.Window), HX, HY), platform::clYellow)
        << "the path starts at home";
}

TEST_F(MapView, BaseMapIsKeptForAMinuteAndRebuiltAfterTwo)
{
    const double Start = EncodeDate(2001, 6, 20) + EncodeTime(18, 30, 0, 0);
    W->dtTime->SetDateTime(Start);
    ShowTab(*W.Window, QStringLiteral("MUF"));
    EXPECT_EQ(W->GreyTime, Start);

    // Moved is the offset in days from Start, not from the previous case; GreyTime is the time the
    // base map should then carry.
    struct TCase {
        double Moved;
        double GreyTime;
    };
    const double OneMinute = EncodeTime(0, 1, 0, 0);
    const double TwoMinutes = EncodeTime(0, 2, 0, 0);
    // The order matters, as each case meets the cache the last one left. One minute either way
    // keeps the map of Start, and two minutes rebuild it. The last case has the same time of day
    // as that new map but lies a day later, so the date counts too.
    for (const TCase& Case :
         {TCase{OneMinute, Start}, TCase{-OneMinute, Start}, TCase{TwoMinutes, Start + TwoMinutes},
          TCase{TwoMinutes + 1.0, Start + TwoMinutes + 1.0}}) {
        W->dtTime->SetDateTime(Start + Case.Moved);
        W->BandsChange();
        EXPECT_EQ(W->GreyTime, Case.GreyTime) << Case.Moved;
    }
}

TEST_F(MapView, WaitTextAndCursorShowDuringTheRedrawAndGoAfter)
{
    QString During;
    bool WaitCursor = false;
    // Runs while the redraw lets messages through, the one moment at which the wait text and
    // cursor can be seen.
    Later(*W.Window, [&] {
        During = W->lbMousePos->Caption();
        WaitCursor = W->cursor().shape() == Qt::WaitCursor;
    });
    // Set beforehand to show that the caption ends up empty and is not put back to its earlier
    // text.
    W->lbMousePos->SetCaption(QStringLiteral("Position"));
    ShowTab(*W.Window, QStringLiteral("3.5"));
    EXPECT_EQ(During, "Please wait...");
    EXPECT_TRUE(WaitCursor);
    EXPECT_EQ(W->lbMousePos->Caption(), QString());
    EXPECT_EQ(W->cursor().shape(), Qt::ArrowCursor);
}

// A tab change or a map click that comes while the redraw lets messages
// through is drawn after it, once, from the newest inputs.
TEST_F(MapView, TabChangesDuringARedrawAreDrawnOnceAfterIt)
{
    W->cbBeacons->SetChecked(true);
    ShowTab(*W.Window, QStringLiteral("14.0"));
    TRedrawCounter Redraws(W.Window.get());
    // Stays -1 if the queued call never runs, so the check below cannot pass by accident.
    int RedrawsSeenInside = -1;
    bool BusyAfterNested = false;
    Later(*W.Window, [&] {
        ClickTab(*W.Window, QStringLiteral("21.0"));
        ClickTab(*W.Window, QStringLiteral("28.0"));
        RedrawsSeenInside = Redraws.Count();
        BusyAfterNested = W->Busy;
    });
    // The outer redraw of 14.0 counts 1. Both clicks inside it are held back, then one more redraw
    // draws 28.0 and makes it 2; 21.0 is never drawn.
    W->BandsChange();
    EXPECT_EQ(RedrawsSeenInside, 1) << "the nested changes did not draw on the canvas in use";
    EXPECT_TRUE(BusyAfterNested) << "the nested updates gave the outer one its flag back";
    EXPECT_FALSE(W->Busy);
    EXPECT_EQ(Redraws.Count(), 2);
    EXPECT_EQ(BeaconBand, 4);
    EXPECT_EQ(W->Map->toolTip(), platform::HintToToolTip(BandMapHint(QStringLiteral("28.0"))));

    // The Info page asked for meanwhile ends the cycle on the Info page.
    Later(*W.Window, [&] { ClickTab(*W.Window, QStringLiteral("Info")); });
    ShowTab(*W.Window, QStringLiteral("18.1"));
    EXPECT_TRUE(W->Panel1->isHidden());
    EXPECT_EQ(W->Status->Caption(), W->DefaultStatus);
}

TEST_F(MapView, MapClickDuringARedrawIsDrawnAfterIt)
{
    ShowTab(*W.Window, QStringLiteral("14.0"));
    const QImage NoPath = MapImage(*W.Window);
    const int DXX = LonToX(-139.0);
    const int DXY = LatToY(35.0);
    TRedrawCounter Redraws(W.Window.get());
    int RedrawsSeenInside = -1;
    Later(*W.Window, [&] {
        // Takes pixels of the map picture, hence the conversion from longitude and latitude above.
        W->MapMouseUp(Qt::LeftButton, Qt::NoModifier, DXX, DXY);
        RedrawsSeenInside = Redraws.Count();
        EXPECT_TRUE(W->Busy);
    });
    W->BandsChange();
    EXPECT_EQ(RedrawsSeenInside, 1);
    // The first redraw had begun before the click, so a second one is needed to draw the path to
    // the new point.
    EXPECT_EQ(Redraws.Count(), 2);
    EXPECT_FALSE(W->Busy);
    EXPECT_NE(W->DXLat, 0.0);
    EXPECT_TRUE(W->Status->Caption().startsWith(QStringLiteral("DX: ") + W->DXName))
        << W->Status->Caption().toStdString();
    // The reference picture dates from before the click, so the difference is the new path alone.
    const TImageDiff Path = DiffImages(NoPath, MapImage(*W.Window), platform::clYellow);
    EXPECT_GT(Path.Changed, 30);
    EXPECT_EQ(Path.OtherColour, 0);
}

// Positions far off the globe give pixels saturated at the int range: no
// view may overflow on them (the sanitizer build stops at any overflow), and
// the home mark, wholly off the map, is not drawn.
TEST(FarOffMap, EveryViewDrawsAHomeDXAndPlaceFarOffTheGlobe)
{
    TProgramFolder Folder;
    Folder.Write(QStringLiteral("locations.txt"),
                 "G\t51.5\t0.1\tEngland\nFAR\t1e15\t-1e15\tNowhere\nDL\t51\t-10\tGermany\n");
    TStartedWindow W = StartWindow(Folder);
    ASSERT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
    ASSERT_EQ(LocationCount, 3);
    TSettableClock Clock{EncodeDate(2005, 3, 10) + EncodeTime(12, 3, 25, 0)};
    W->cbBeacons->SetChecked(true);

    // The contour map for a home whose mark lies just off the map, with no DX
    // point: a home far off must give the same picture.
    W->HomeLat = -100.0;
    W->HomeLong = 0.0;
    ShowTab(*W.Window, QStringLiteral("MUF"));
    const QImage NoMark = MapImage(*W.Window);

    struct THome {
        double Lat, Long;
    };
    for (const THome Home : {THome{1e15, 80.0}, THome{40.0, -1e308}, THome{-2147483649.0, 0.0}}) {
        W->HomeLat = Home.Lat;
        W->HomeLong = Home.Long;
        W->DXLat = 0.0;
        ShowTab(*W.Window, QStringLiteral("MUF"));
        EXPECT_EQ(MapImage(*W.Window), NoMark) << Home.Lat << " " << Home.Long;

        W->DXLat = 1e15;
        W->DXLong = 1e15;
        W->DXName = QStringLiteral("Far");
        ShowTab(*W.Window, QStringLiteral("7.0"));
        ShowTab(*W.Window, QStringLiteral("MUF"));
        // A beacon band, then the tick that brings up the slot's beacon.
        ShowTab(*W.Window, QStringLiteral("21.0"));
        W->TimerTimer();
        EXPECT_EQ(CurBeacon, 0) << Home.Lat << " " << Home.Long;  // slot 2 less band 2
    }
}

}  // namespace
