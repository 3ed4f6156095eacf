// The main window's one-second tick: when it runs the full update, the Auto
// Update copy of the clock, a tick that comes during an update, and a close
// that comes while an update lets messages through.
#include "cycle_probes.h"

#include "app/beaconicons.h"
#include "app/chartwin.h"
#include "app/core/beacons.h"
#include "app/core/chartpoints.h"
#include "app/core/status.h"
#include "model/sfmodel.h"
#include "platform/errorbox.h"
#include "platform/label.h"
#include "platform/ledmeter.h"

#include <QFrame>
#include <QLineSeries>

namespace {

using platform::EncodeDate;
using platform::EncodeTime;

// Drives the tick by hand: the tests set the clock and call the timer's handler themselves, so no
// real second has to pass.
class Tick : public ::testing::Test {
protected:
    void SetUp() override
    {
        W = StartWindow(Folder);
        ASSERT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
        W->HomeLat = 40.0;
        W->HomeLong = 100.0;
    }
    void TearDown() override { ChartFrm = nullptr; }

    // The next tick, one second after the last.
    void NextTick()
    {
        Now += EncodeTime(0, 0, 1, 0);
        Clock.Set(Now);
        W->TimerTimer();
    }

    double Now = EncodeDate(2005, 3, 10) + EncodeTime(12, 0, 30, 0);
    // Initialised from Now, so it must stay declared after it. The settable clock is in place
    // before SetUp starts the window.
    TSettableClock Clock{Now};
    TProgramFolder Folder;
    TStartedWindow W;
};

// An update stores the inputs it used in Last, and a later tick runs another only if they differ
// or ForceUpdate is set. The redraw counts are totals since the counter was made.
TEST_F(Tick, FirstTickRunsTheFullUpdateAndAQuietTickNone)
{
    TChartFrm Chart;
    ChartFrm = &Chart;
    ConnectChartWindow(*W.Window, Chart);
    Chart.ShowOrRaise();
    W->DXLat = 35.0;
    W->DXLong = 80.0;
    W->DXName = QStringLiteral("W4 (USA)");
    // Any text will do here: the update has to clear the read-out.
    W->lbMousePos->SetCaption(QStringLiteral("Using historical solar data"));
    TRedrawCounter Redraws(W.Window.get());

    // Map, chart and status line, though no input was touched.
    NextTick();
    EXPECT_EQ(Redraws.Count(), 1);
    EXPECT_EQ(Chart.TitleLines().value(0), W->HomeCall + QStringLiteral(" to W4 (USA)"));
    EXPECT_TRUE(W->Status->Caption().startsWith(QStringLiteral("DX: W4 (USA), ")))
        << W->Status->Caption().toStdString();
    EXPECT_EQ(W->lbMousePos->Caption(), QString());
    EXPECT_EQ(W->Last.SSN, W->seSSN->Value());
    EXPECT_EQ(W->Last.DateTime, W->dtTime->DateTime());
    EXPECT_FALSE(W->Busy);

    // Nothing changed: nothing redrawn.
    W->Status->SetCaption(QStringLiteral("untouched"));
    // A marker replaces the status line; with a named DX point an update would overwrite it, so
    // its survival shows that none ran.
    NextTick();
    NextTick();
    EXPECT_EQ(Redraws.Count(), 1);
    EXPECT_EQ(W->Status->Caption(), "untouched");

    // A tab change redraws at once and leaves the tick nothing to do.
    ShowTab(*W.Window, QStringLiteral("7.0"));
    // Of the two redraws counted so far, the second belongs to the tab change itself; this tick
    // must add none.
    NextTick();
    EXPECT_EQ(Redraws.Count(), 2);

    // Two changes within one second: one update.
    W->seSSN->SetValue(W->seSSN->Value() + 10);
    // The first tick takes both changes together, and the second shows that neither is left over.
    W->cbLongPath->SetChecked(!W->cbLongPath->Checked());
    NextTick();
    NextTick();
    EXPECT_EQ(Redraws.Count(), 3);
}

// Runs the cases in order on one window, each building on the state the last one left, so their
// order matters.
TEST_F(Tick, ChangesThatReachTheTest)
{
    // Gives the A index a known start, and the tick after it uses up the first full update before
    // counting begins.
    W->seAIndex->SetValue(0);
    NextTick();
    TRedrawCounter Redraws(W.Window.get());
    struct TCase {
        const char* What;
        std::function<void()> Change;
        int Redraws;  // after the tick
    };
    // The A index counts only through the K index it yields: going from 0 to 3 leaves K at 0 and
    // draws nothing, going to 4 makes K 1 and draws. The time step of 1e-6 day is about 0.09
    // second and is still a change.
    const TCase Cases[] = {
        {"A index 0 to 3, K stays 0", [&] { W->seAIndex->SetValue(3); }, 0},
        {"A index to 4, K becomes 1", [&] { W->seAIndex->SetValue(4); }, 1},
        {"Beacons ticked", [&] { W->cbBeacons->SetChecked(true); }, 2},
        {"Beacons cleared", [&] { W->cbBeacons->SetChecked(false); }, 3},
        {"rating", [&] { W->tbStn->SetPosition(W->tbStn->Position() == 1 ? 2 : 1); }, 4},
        {"time of day", [&] { W->dtTime->SetDateTime(W->dtTime->DateTime() + 1e-6); }, 5},
        {"solar flux, through the sunspot number", [&] { W->seFlux->SetValue(200); }, 6},
        {"nothing", [] {}, 6},
    };
    for (const TCase& Case : Cases) {
        Case.Change();
        NextTick();
        EXPECT_EQ(Redraws.Count(), Case.Redraws) << Case.What;
        // A Beacons click asks for its update through this flag, so the tick has to clear it or
        // the next one would redraw again.
        EXPECT_FALSE(W->ForceUpdate) << Case.What;
    }
}

// Places a tick inside the redraw that BandsChange starts. Busy keeps the inner tick from
// updating, but the beacon display must go on, as it follows the clock.
TEST_F(Tick, TickDuringAnUpdateRunsNoUpdateButStepsTheBeacons)
{
    W->cbBeacons->SetChecked(true);
    ShowTab(*W.Window, QStringLiteral("14.0"));
    ASSERT_EQ(BeaconBand, 0);
    // Minute 0 of a cycle, second 25: beacon 2 on 14 MHz.
    Now = EncodeDate(2005, 3, 10) + EncodeTime(12, 0, 24, 0);
    TRedrawCounter Redraws(W.Window.get());
    bool BusyInside = false;
    Later(*W.Window, [&] {
        BusyInside = W->Busy;
        // Moves the clock from second 24 to 25. This runs when the redraw lets messages through,
        // not at the point where it is queued.
        NextTick();
    });
    W->BandsChange();
    EXPECT_TRUE(BusyInside);
    EXPECT_EQ(Redraws.Count(), 1) << "only the tab change's redraw";
    // -1 is the value from before the first update; the tab change redraws the map without storing
    // the inputs.
    EXPECT_EQ(W->Last.SSN, -1) << "the tick stored nothing";
    EXPECT_TRUE(W->ForceUpdate) << "the Beacons click still waits for an update";
    EXPECT_EQ(W->LastSec, 25);
    // Beacons are numbered from 0 and each has a slot of ten seconds, so second 25 falls in slot 2
    // on the first band.
    EXPECT_EQ(CurBeacon, 2);
    EXPECT_FALSE(BeaconImages[2]->isHidden());
    EXPECT_TRUE(
        W->Status->Caption().startsWith(QStringLiteral("Beacon: 14.100MHz, ") + BeaconHints[2]))
        << W->Status->Caption().toStdString();

    // The next tick runs the update that waited.
    NextTick();
    EXPECT_EQ(Redraws.Count(), 2);
    EXPECT_FALSE(W->ForceUpdate);
}

// The year field stops at 2009, while the date and time keep the real 2026. The flux must not be
// looked up for the year that the field was cut to.
TEST_F(Tick, AutoUpdateAfterTheFluxTablesYearsKeepsTheFlux)
{
    Now = EncodeDate(2026, 3, 10) + EncodeTime(12, 34, 56, 0);
    Clock.Set(Now);
    W->seFlux->SetValue(150);
    // Collects error messages during the test, so that one raised by the date copy fails the check
    // below.
    platform::CaptureErrors Capture;
    W->cbAuto->SetChecked(true);
    W->TimerTimer();
    EXPECT_TRUE(Capture.Messages().isEmpty()) << Capture.Messages().join('\n').toStdString();
    EXPECT_EQ(W->seYear->Value(), 2009);
    EXPECT_EQ(W->cbMonth->ItemIndex(), 2);
    EXPECT_EQ(W->seDay->Value(), 10);
    EXPECT_EQ(W->dtTime->DateTime(), Now);
    int Flux2009;
    ASSERT_TRUE(MonthlyFlux(2009, 3, Flux2009));
    // Guards the test itself: if the table held 150 for that month, a replaced flux could not be
    // told from a kept one.
    ASSERT_NE(Flux2009, 150);
    EXPECT_EQ(W->seFlux->Value(), 150) << "not replaced by the flux of March 2009";
    EXPECT_EQ(W->Last.DateTime, Now) << "the same tick ran the update";
}

// Each case passes through a date that does not exist if the fields are set one by one. Day 31
// does not fit the shown April, 29 February does not fit the shown 2009, and day 30 does not fit
// the shown February. The copy has to arrive without an error message.
TEST_F(Tick, AutoUpdateCopiesADayTheShownMonthLacks)
{
    struct TCase {
        int ShownYear, ShownMonth, ShownDay;
        int Year, Month, Day;
    };
    for (const TCase& Case : {TCase{2005, 4, 1, 2005, 5, 31}, TCase{2009, 3, 1, 2008, 2, 29},
                              TCase{2007, 2, 28, 2008, 1, 30}}) {
        platform::CaptureErrors Capture;
        W->cbAuto->SetChecked(false);
        // Day 1 exists in every month, so month and year can then change without passing through
        // an invalid date; the day wanted comes last.
        W->seDay->SetValue(1);
        W->cbMonth->SetItemIndex(Case.ShownMonth - 1);
        W->seYear->SetValue(Case.ShownYear);
        W->seDay->SetValue(Case.ShownDay);
        // Confirms the starting date, since a case proves nothing if the fields did not take it.
        // Int drops the time of day.
        ASSERT_EQ(platform::Int(W->dtTime->DateTime()),
                  EncodeDate(Case.ShownYear, Case.ShownMonth, Case.ShownDay));
        ASSERT_TRUE(Capture.Messages().isEmpty()) << Capture.Messages().join('\n').toStdString();
        Now = EncodeDate(Case.Year, Case.Month, Case.Day) + EncodeTime(21, 15, 7, 250);
        Clock.Set(Now);
        W->cbAuto->SetChecked(true);
        W->TimerTimer();
        const std::string Name = std::to_string(Case.Year) + "-" + std::to_string(Case.Month) + "-"
            + std::to_string(Case.Day);
        EXPECT_TRUE(Capture.Messages().isEmpty())
            << Name << ": " << Capture.Messages().join('\n').toStdString();
        EXPECT_EQ(W->seDay->Value(), Case.Day) << Name;
        EXPECT_EQ(W->cbMonth->ItemIndex(), Case.Month - 1) << Name;
        EXPECT_EQ(W->seYear->Value(), Case.Year) << Name;
        // The time includes 250 milliseconds, so the copy must keep the fraction of the second as
        // well.
        EXPECT_EQ(W->dtTime->DateTime(), Now) << Name;
        int Flux;
        ASSERT_TRUE(MonthlyFlux(Case.Year, Case.Month, Flux));
        // For these years the table has a value, and the copied date brings its flux along.
        EXPECT_EQ(W->seFlux->Value(), Flux) << Name;
    }
}

// Without a name the coordinates alone do not make a DX point for the status line, even though
// ticks and tab changes still run.
TEST_F(Tick, StatusLineOnlyForANamedDXPoint)
{
    // No name: the line, the links and the meter keep what they show.
    W->DXLat = 35.0;
    W->DXLong = 80.0;
    W->Status->SetCaption(QStringLiteral("Beacon line"));
    // The link states and the meter value are chosen by hand, so that an update which touched them
    // would show.
    W->lbURL->hide();
    W->lbURL2->show();
    W->SMeter->SetPosition(6);
    for (const char* Caption : {"14.0", "MUF"}) {
        ShowTab(*W.Window, QString::fromLatin1(Caption));
        NextTick();
        EXPECT_EQ(W->Status->Caption(), "Beacon line") << Caption;
        EXPECT_TRUE(W->lbURL->isHidden()) << Caption;
        EXPECT_FALSE(W->lbURL2->isHidden()) << Caption;
        EXPECT_EQ(W->SMeter->Position(), 6) << Caption;
    }

    // Named, on the Info page: the page's start status gives way to the DX
    // line at frequency 0, and both links go.
    W->DXName = QStringLiteral("W4 (USA)");
    ClickTab(*W.Window, QStringLiteral("Info"));
    // Rebuilds the inputs from the window's fields and lets ComputeStatus give the expected text.
    // The frequency is left at its default, as the Info tab names no band; the month list counts
    // from 0, hence the 1 added.
    TStatusInputs In;
    In.DXName = W->DXName;
    In.HomeLat = 40.0;
    In.HomeLong = 100.0;
    In.DXLat = 35.0;
    In.DXLong = 80.0;
    In.Day = W->seDay->Value();
    In.Month = W->cbMonth->ItemIndex() + 1;
    In.SSN = W->seSSN->Value();
    In.Time = platform::Frac(W->dtTime->DateTime());
    In.K = W->seKIndex->Value();
    In.LongPath = W->cbLongPath->Checked();
    In.Rating = W->tbStn->Position();
    In.Caption = QStringLiteral("Info");
    const std::optional<TStatusResult> Expected = ComputeStatus(In);
    ASSERT_TRUE(Expected);
    EXPECT_EQ(W->Status->Caption(), Expected->Text);
    EXPECT_FALSE(W->Status->Caption().contains(QStringLiteral("(E)")));
    EXPECT_EQ(W->SMeter->Position(), 0);
    EXPECT_TRUE(W->lbURL->isHidden());
    EXPECT_TRUE(W->lbURL2->isHidden());
    EXPECT_TRUE(W->Panel1->isHidden());
}

// The chart after a full update: it shows the points of the inputs in force,
// and is refilled only when those differ from what it shows (the time of day
// is not one of its inputs).
TEST_F(Tick, ChartShowsTheInputsInForceAndIsRefilledOnlyWhenTheyChangeIt)
{
    TChartFrm Chart;
    ChartFrm = &Chart;
    ConnectChartWindow(*W.Window, Chart);
    W->DXLat = 35.0;
    W->DXLong = 80.0;
    W->DXName = QStringLiteral("W4 (USA)");
    Chart.ShowOrRaise();
    int Refills = 0;
    // Replacing all points of the series at once emits this signal one time, so it counts refills
    // even when the new points equal the old.
    QObject::connect(Chart.MufLine, &QXYSeries::pointsReplaced, [&] { ++Refills; });

    // Reads the window's fields at each call, so it gives the chart due after the latest change.
    // The station rating is not among these inputs.
    const auto Expected = [&] {
        TChartInputs In;
        In.HomeCall = W->HomeCall;
        In.DXName = W->DXName;
        In.HomeLat = W->HomeLat;
        In.HomeLong = W->HomeLong;
        In.DXLat = W->DXLat;
        In.DXLong = W->DXLong;
        In.Day = W->seDay->Value();
        In.Month = W->cbMonth->ItemIndex() + 1;
        In.MonthText = W->cbMonth->Text();
        In.Year = W->seYear->Value();
        In.SSN = W->seSSN->Value();
        In.K = W->seKIndex->Value();
        In.LongPath = W->cbLongPath->Checked();
        return ChartPoints(In);
    };
    // Reads the chart back into the form that ChartPoints returns; the x values must be the plain
    // indexes 0, 1, 2 and so on.
    const auto Shown = [&] {
        TChartPoints P;
        P.TitleLines = Chart.TitleLines();
        for (int i = 0; i < ChartPointCount; ++i) {
            EXPECT_EQ(Chart.MufLine->at(i).x(), i);
            P.MUF[std::size_t(i)] = Chart.MufLine->at(i).y();
            P.LUF[std::size_t(i)] = Chart.LufLine->at(i).y();
        }
        return P;
    };
    // Compares for exact equality, which holds because both sides come from the same calculation
    // on the same inputs.
    const auto Same = [](const TChartPoints& A, const TChartPoints& B) {
        return A.TitleLines == B.TitleLines && A.MUF == B.MUF && A.LUF == B.LUF;
    };
    ASSERT_TRUE(Same(Shown(), Expected()));  // the show refilled it

    struct TCase {
        const char* What;
        std::function<void()> Change;
    };
    // Values are picked to differ from the present ones, such as K 6 when it is 5 already. The two
    // cases that change only a name alter the title and not the curves, and still call for a
    // refill.
    const TCase Cases[] = {
        {"nothing", [] {}},
        {"time of day", [&] { W->dtTime->SetDateTime(W->dtTime->DateTime() + 1.0 / 1440); }},
        {"K index", [&] { W->seKIndex->SetValue(W->seKIndex->Value() == 5 ? 6 : 5); }},
        {"sunspot number", [&] { W->seSSN->SetValue(W->seSSN->Value() + 30); }},
        {"long path", [&] { W->cbLongPath->SetChecked(!W->cbLongPath->Checked()); }},
        {"rating", [&] { W->tbStn->SetPosition(W->tbStn->Position() == 1 ? 9 : 1); }},
        {"DX point", [&] { W->DXLong = 90.0; }},
        {"DX name only", [&] { W->DXName = QStringLiteral("W5 (USA)"); }},
        {"home call only", [&] { W->HomeCall = QStringLiteral("G3XYZ"); }},
        {"day", [&] { W->seDay->SetValue(W->seDay->Value() == 20 ? 21 : 20); }},
    };
    for (const TCase& Case : Cases) {
        const TChartPoints Before = Shown();
        const int RefillsBefore = Refills;
        Case.Change();
        // Called directly and not through a tick, so the update runs even in the case where
        // nothing changed and has to decide about the chart itself.
        W->UpdateAll();
        const TChartPoints After = Expected();
        EXPECT_TRUE(Same(Shown(), After)) << Case.What;
        // The expected count is worked out from the points before and after, so an input that
        // happens to leave the chart as it was must cause no refill.
        EXPECT_EQ(Refills - RefillsBefore, Same(Before, After) ? 0 : 1) << Case.What;
    }
}

// The window closed by a message that an update lets through, at the first
// and at the second let-through of the map redraw.
TEST(TickAndClose, CloseDuringAnUpdateLeavesItNothingReleased)
{
    for (int LetThrough : {1, 2}) {
        // Folder and window are made anew for each round, since the round before has closed its
        // window.
        TProgramFolder Folder;
        TStartedWindow W = StartWindow(Folder);
        W->DXLat = 35.0;
        W->DXLong = 80.0;
        W->DXName = QStringLiteral("W4 (USA)");
        W->cbBeacons->SetChecked(true);
        W->Bands->SetTabIndex(TabOf(*W.Window, QStringLiteral("14.0")));
        bool Closed = false;
        double BuiltBeforeClose = -1;
        auto Close = [&] {
            // GreyTime is 0 until the base map has been built, so its value at the close tells how
            // far the redraw had come.
            BuiltBeforeClose = W->GreyTime;
            W->close();
            Closed = true;
        };
        // For the second let-through the close is queued from inside the first one, so it cannot
        // run until messages are let through again.
        if (LetThrough == 1)
            Later(*W.Window, Close);
        else
            Later(*W.Window, [&] { Later(*W.Window, Close); });
        platform::CaptureErrors Capture;
        W->TimerTimer();
        ASSERT_TRUE(Closed) << LetThrough;
        // The first let-through comes before the base map is built, the
        // second after it went into the visible map.
        EXPECT_EQ(BuiltBeforeClose != 0, LetThrough == 2);
        // The close releases the work bitmap while the redraw is still under way, so the redraw
        // has to notice this when it resumes, and also clear Busy.
        EXPECT_FALSE(W->WorkBitmap) << LetThrough;
        EXPECT_FALSE(W->Busy) << LetThrough;
        // The settings are written even when the close comes in the middle of an update.
        EXPECT_FALSE(Folder.Read(QStringLiteral("KORVEL.INI")).isEmpty()) << LetThrough;

        // Whatever still comes after the close finds nothing to draw on.
        W->ForceUpdate = true;
        // ForceUpdate was set so that the tick has a reason to update. The tick, the tab change
        // and the click must each cope with the released bitmap without an error message.
        W->TimerTimer();
        W->BandsChange();
        W->MapMouseUp(Qt::LeftButton, Qt::NoModifier, 100, 100);
        EXPECT_TRUE(Capture.Messages().isEmpty()) << Capture.Messages().join('\n').toStdString();
    }
}

}  // namespace
