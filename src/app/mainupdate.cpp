// The main window's update cycle: the one-second tick, the full update and
// the tab change, all under the busy flag.
#include "app/main.h"

#include "app/chartwin.h"
#include "app/core/chartpoints.h"
#include "app/core/clock.h"
#include "app/core/datechange.h"
#include "app/core/status.h"
#include "app/core/tick.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/errorbox.h"
#include "platform/label.h"
#include "platform/ledmeter.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QLineSeries>
#include <QList>
#include <QPointF>

#include <array>
#include <cmath>

namespace {

// Whether a curve shows exactly Values, point i at X = i.
bool CurveShows(const QLineSeries& Line, const std::array<double, ChartPointCount>& Values)
{
    const QList<QPointF> Shown = Line.points();
    if (Shown.size() != ChartPointCount)
        return false;
    for (int i = 0; i < ChartPointCount; ++i)
        if (Shown[i].x() != double(i) || Shown[i].y() != Values[std::size_t(i)])
            return false;  // exact: QPointF's own comparison is fuzzy
    return true;
}

// Whether the chart window shows exactly Points: the title's lines and both
// curves.
bool ChartShows(const TChartFrm& Chart, const TChartPoints& Points)
{
    return Chart.TitleLines() == Points.TitleLines && CurveShows(*Chart.MufLine, Points.MUF)
        && CurveShows(*Chart.LufLine, Points.LUF);
}

TCompared ReadCompared(const TPropMain& W)
{
    TCompared C;
    C.DateTime = W.dtTime->DateTime();
    C.SSN = W.seSSN->Value();
    C.K = W.seKIndex->Value();
    C.LongPath = W.cbLongPath->Checked();
    C.Rating = W.tbStn->Position();
    return C;
}

}  // namespace

void TPropMain::TimerTimer()
{
    const double Utc = UtcNow();
    int Hour, Minute, Second, MSec;
    platform::DecodeTime(Utc, Hour, Minute, Second, MSec);

    if (AutoCopyDue(cbAuto->Checked(), Second, LastSec))
        CopyTheClock(ClockCopy(Utc));

    if (InputsChanged(ReadCompared(*this), Last, ForceUpdate) && !Busy) {
        TBusyScope Scope(Busy);
        try {
            UpdateAll();
        } catch (...) {
            // An update that fails the same way at every tick is reported
            // once; either way the tick ends here and the next one tries
            // again.
            if (FUpdateFailure.ShouldShow(platform::CurrentExceptionMessage()))
                throw;
            return;
        }
        FUpdateFailure.Succeeded();
        lbMousePos->SetCaption(QString());
        Last = ReadCompared(*this);
        ForceUpdate = false;
    }

    BeaconStep(Utc);
    LastSec = Second;
}

void TPropMain::CopyTheClock(const TClockCopy& Clock)
{
    // The fields take the clock's day, month and year before the date rule
    // runs once on all three: set one by one, the rule would meet a day the
    // month still shown does not have (the 31st after a 30-day month).
    const QString DayBefore = seDay->Text();
    const QString YearBefore = seYear->Text();
    {
        TBusyScope Copying(FCopyingClock);
        seDay->SetValue(Clock.Day);
        cbMonth->SetItemIndex(Clock.MonthIndex);
        seYear->SetValue(Clock.Year);  // clamps into the field's years
    }
    // A new day or year brings the month's flux, but only from the clock's
    // own year: past the table's last year the field shows that year, whose
    // flux would replace the user's with one many years old.
    if ((seDay->Text() != DayBefore || seYear->Text() != YearBefore) && Clock.Flux) {
        TDateFields Fields;
        Fields.Year = Clock.Year;
        Fields.Month = Clock.MonthIndex + 1;
        Fields.Day = Clock.Day;
        Fields.PickerDateTime = Clock.DateTime;
        Fields.UtcNow = UtcNow();
        if (const std::optional<TDateOutcome> Outcome = DateChangeOutcome(Fields)) {
            seFlux->SetValue(*Clock.Flux);
            lbMousePos->SetCaption(Outcome->Note);
        }
    }
    // Last, so the picker holds the clock's whole moment even where the year
    // field clamps the year.
    dtTime->SetDateTime(Clock.DateTime);
}

void TPropMain::UpdateAll()
{
    UpdateMap();
    UpdateChart();
    UpdateStatus();
}

void TPropMain::BandsChange()
{
    TBusyScope Scope(Busy);
    UpdateMap();
    UpdateStatus();
}

void TPropMain::UpdateChart()
{
    if (ChartFrm == nullptr || !ChartFrm->isVisible() || !DXPointSet(DXLat, DXLong))
        return;
    TChartInputs In;
    In.HomeCall = HomeCall;
    In.DXName = DXName;
    In.HomeLat = HomeLat;
    In.HomeLong = HomeLong;
    In.DXLat = DXLat;
    In.DXLong = DXLong;
    In.Day = seDay->Value();
    In.Month = cbMonth->ItemIndex() + 1;
    In.MonthText = cbMonth->Text();
    In.Year = seYear->Value();
    In.SSN = seSSN->Value();
    In.K = seKIndex->Value();
    In.LongPath = cbLongPath->Checked();
    const TChartPoints Points = ChartPoints(In);
    // The chart's curves depend on the date, not on the time of day, so most
    // updates (each new minute of Auto Update, a change of the time) find
    // the chart showing them already. A refill would then change nothing on
    // it but cost some milliseconds: setting the title lays the whole chart
    // out again and repaints it.
    if (ChartShows(*ChartFrm, Points))
        return;
    ChartFrm->Refill(Points);
}

void TPropMain::btnChartClick()
{
    if (ChartFrm != nullptr)
        ChartFrm->ShowOrRaise();
}

void ConnectChartWindow(TPropMain& Main, TChartFrm& Chart)
{
    Chart.ReadDXPoint = [&Main] { return TChartDXPoint{Main.DXLat, Main.DXLong}; };
    Chart.OnShowChart = [&Main] { Main.UpdateChart(); };
}

void TPropMain::UpdateStatus()
{
    TStatusInputs In;
    In.DXName = DXName;
    In.HomeLat = HomeLat;
    In.HomeLong = HomeLong;
    In.DXLat = DXLat;
    In.DXLong = DXLong;
    In.Day = seDay->Value();
    In.Month = cbMonth->ItemIndex() + 1;
    In.SSN = seSSN->Value();
    In.Time = std::fabs(platform::Frac(dtTime->DateTime()));
    const int Tab = Bands->TabIndex();
    In.Caption = Tab >= 0 ? Bands->TabCaption(Tab) : QString();
    In.K = seKIndex->Value();
    In.LongPath = cbLongPath->Checked();
    In.Rating = tbStn->Position();
    const std::optional<TStatusResult> Result = ComputeStatus(In);
    if (!Result)
        return;  // no DX point named: the line, the links and the meter stay
    lbURL->hide();
    lbURL2->hide();
    Status->SetCaption(Result->Text);
    SMeter->SetPosition(Result->Meter);
}
