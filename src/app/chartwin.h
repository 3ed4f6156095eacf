// The daily chart window ChartFrm: a small window that stays on top of the
// others, hidden from start until the main window's "Show Chart" button shows
// it. It plots the MUF and the LUF over the 24 hours of a date for the path
// from home to the DX point; the main window computes the points
// (ChartPoints in app/core/chartpoints.h) and hands them to Refill.
//
// The window knows nothing of the main window: what it needs from it comes
// through the two callbacks below, which the main window sets.
#pragma once

#include "app/core/chartpoints.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QAreaSeries;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace platform {
class TButton;
}

// The main window's DX point (degrees), as the show handler reads it.
struct TChartDXPoint {
    double Lat = 0.0;
    double Long = 0.0;
};

class TChartFrm : public QWidget {
    Q_OBJECT

public:
    explicit TChartFrm(QWidget* Parent = nullptr);

    platform::TButton* btnClose;
    // The chart (its QChart is Chart->chart()): fixed axes, two area series.
    QChartView* Chart;
    QValueAxis* BottomAxis;  // hours 0..24, step 2
    QValueAxis* LeftAxis;    // MHz 0..42, step 7
    // "MUF" and "LUF", each filled down to 0 under its upper line. The LUF
    // is drawn after the MUF, so it covers the MUF's area below the LUF
    // curve and the band between the curves shows teal.
    QAreaSeries* Series1;
    QAreaSeries* Series3;
    // The upper lines of the two areas; they carry the points. Each is also
    // drawn as a line of its own (the area has no outline), so the curve
    // shows in its own colour and width.
    QLineSeries* MufLine;
    QLineSeries* LufLine;

    // Reads the main window's DX point.
    std::function<TChartDXPoint()> ReadDXPoint;
    // The main window's chart refill (its UpdateChart).
    std::function<void()> OnShowChart;

    // The show handler: refills the chart through OnShowChart when a DX
    // point is set (neither coordinate 0). Runs at every show of the window,
    // not when it is shown while already visible. Takes no busy flag: the
    // refill lets no messages through.
    void FormShow();
    // Closes the window, which hides it (the close box does the same); the
    // chart keeps its content while hidden.
    void btnCloseClick();
    // Shows the window without making it modal; when it is already visible
    // it is only brought to the front, and not refilled.
    void ShowOrRaise();

    // Sets the title's lines and replaces both curves, each in one step:
    // point i at X = i.
    void Refill(const TChartPoints& Points);
    // The lines the title shows now.
    QStringList TitleLines() const { return TitleLines_; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void SetTitle(const QStringList& Lines);

    QStringList TitleLines_;
};

// The one chart window of the program (null until created).
extern TChartFrm* ChartFrm;
