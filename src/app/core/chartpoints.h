// The daily chart's content: for the path from home to the DX point, the MUF
// and the LUF at each hour (UTC) of one date, and the title's two lines.
//
// Positions are degrees, latitude north positive, longitude WEST positive.
// The prediction reads the model's station rating (SetStationRating) as it
// stands at the call.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Hours 0..23 of the date, then midnight of the same date once more, so the
// curve closes at X = 24 on the value it started with.
inline constexpr int ChartPointCount = 25;

// What the chart is drawn from, read from the main window's fields.
struct TChartInputs {
    QString HomeCall;
    QString DXName;
    double HomeLat = 0.0;
    double HomeLong = 0.0;
    double DXLat = 0.0;
    double DXLong = 0.0;
    int Day = 1;            // the day field's value
    int Month = 1;          // the month list's item index plus 1
    QString MonthText;      // the month list's text
    int Year = 1995;        // the year field's value
    int SSN = 0;            // sunspot number
    int K = 0;              // K index
    bool LongPath = false;  // the long-path box
};

struct TChartPoints {
    // HomeCall + " to " + DXName; "on " + day + " " + month text + " " + year.
    QStringList TitleLines;
    // Point i lies at X = i (hours); MHz.
    std::array<double, ChartPointCount> MUF{};
    std::array<double, ChartPointCount> LUF{};
};

// The DX point counts as set only when neither coordinate is 0: a point on
// the equator or on the Greenwich meridian is taken as no point at all.
bool DXPointSet(double DXLat, double DXLong);

// PredictPath at h / 24 for h = 0..23 and at 0.0 for the 25th point, without
// a frequency and with no transmitted level. A path for which no hop count
// fits gives MUF 0 and LUF 0.2 at every point. The hours are computed on the
// threads of the pool (parallel.h), with the values of the one-by-one reading.
TChartPoints ChartPoints(const TChartInputs& In);
