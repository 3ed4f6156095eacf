// The DX status line under the map and the signal meter beside it. The meter
// rule is shared with the beacon schedule.
#pragma once

#include <QString>

#include <optional>

// Segments of the signal meter.
inline constexpr int MeterSegments = 13;

// Lit segments of the meter for a received level Signal (as PredictPath
// returns it): Trunc(Log10(Signal * 8000000) * 1.67), at most 13; 0 for a
// level of 0 or less (NaN too). The factor is 1.67, not 5/3: one more segment
// for every factor of about 3.97 in the level, the first from about 4.96e-7,
// the 13th from about 7.61. Levels below 1.25e-7 give a negative count, which
// the meter shows as 0: such a count is returned as 0, so the value is always
// 0..13.
int MeterPosition(double Signal);

// The status line of the path to the DX point:
// "DX: %s, Distance %5.0fkm, Bearing %3.0fº, %1d Hops (E) - MUF %4.1fMHz LUF %4.1fMHz"
// with " (E)" only when the E layer carries it, º being U+00BA (byte 0xBA of
// the code page); numbers with the platform's rounding (platform::Format).
QString DXStatusText(const QString& DXName, double Dist, double Bearing, int Hops, double MUF,
                     double LUF, bool ELayer);

struct TStatusInputs {
    QString DXName;         // empty while no DX point is named
    double HomeLat = 0.0;   // degrees, north positive
    double HomeLong = 0.0;  // degrees, WEST positive
    double DXLat = 0.0;
    double DXLong = 0.0;
    int Day = 1;    // 1..31
    int Month = 1;  // 1..12
    int SSN = 0;
    double Time = 0.0;  // fraction of the UTC day
    QString Caption;    // the selected tab's caption; its frequency is CaptionFrequency's
    int K = 0;
    bool LongPath = false;
    int Rating = 10;  // the rating slider, 1..10; kept to that range
};

struct TStatusResult {
    QString Text;   // the status label's caption; both links of the panel are hidden
    int Meter = 0;  // the meter's position, 0..13
};

// The status step: nothing (std::nullopt) when DXName is empty, so the label,
// the links and the meter keep what they show. Otherwise the path from home
// to the DX point is predicted at the tab's frequency (0 for a tab that is
// not a band, which gives no signal and no " (E)") with the transmitted level
// of the rating, and gives the line and the meter position.
//
// The prediction runs with the model's station rating set to Rating, as the
// rating slider sets it; the model's rating is given back afterwards.
std::optional<TStatusResult> ComputeStatus(const TStatusInputs& In);
