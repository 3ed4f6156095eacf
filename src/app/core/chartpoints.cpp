#include "app/core/chartpoints.h"

#include "app/core/parallel.h"
#include "model/prop.h"

bool DXPointSet(double DXLat, double DXLong)
{
    return DXLat != 0.0 && DXLong != 0.0;
}

TChartPoints ChartPoints(const TChartInputs& In)
{
    TChartPoints Out;
    Out.TitleLines << In.HomeCall + QStringLiteral(" to ") + In.DXName
                   << QStringLiteral("on ") + QString::number(In.Day) + QLatin1Char(' ')
            + In.MonthText + QLatin1Char(' ') + QString::number(In.Year);

    // Each hour is a pure function of the inputs and of the station rating,
    // which only the GUI thread sets and which stays put while it waits here:
    // the hours are spread over the pool's threads.
    ParallelFor(ChartPointCount, [&](std::ptrdiff_t i) {
        // The last point is midnight of the same date, not of the next day:
        // the chart shows one date's curve, closed on itself.
        const double Time = i < 24 ? double(i) / 24.0 : 0.0;
        double Dist = 0, Bearing = 0, MUF = 0, LUF = 0;
        // Without a frequency the model gives back no received level, so
        // none is sent.
        double Signal = 0;
        int Hops = 0;
        bool ELayer = false;
        PredictPath(In.Day, In.Month, In.SSN, In.HomeLat, In.HomeLong, In.DXLat, In.DXLong, Time,
                    0.0, In.K, In.LongPath, Dist, Bearing, MUF, LUF, Signal, Hops, ELayer);
        Out.MUF[std::size_t(i)] = MUF;
        Out.LUF[std::size_t(i)] = LUF;
    });
    return Out;
}
