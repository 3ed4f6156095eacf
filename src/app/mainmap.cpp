// The main window's map: the base map, the frame every map view starts from,
// the Info page, the band map and the contour maps.
#include "app/main.h"

#include "app/beaconicons.h"
#include "app/core/beacons.h"
#include "app/core/mapproj.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/hints.h"
#include "platform/label.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QCoreApplication>
#include <QFrame>

#include <cmath>

void TPropMain::UpdateMap()
{
    if (FMapDrawing) {
        // Asked for while a redraw lets messages through: drawn after it.
        FMapPending = true;
        return;
    }
    TBusyScope Drawing(FMapDrawing);
    struct TDropPending {
        bool& Pending;
        ~TDropPending() { Pending = false; }
    } Drop{FMapPending};
    do {
        FMapPending = false;
        DrawMapOnce();
    } while (FMapPending && !FClosed);
}

void TPropMain::DrawGreyline()
{
    const std::shared_ptr<platform::TBitmap> Work = WorkBitmap;
    if (!Work)
        return;  // the window has closed
    GreyTime = dtTime->DateTime();
    FGreyline.Build(Work->Image, MapBitmap, GrayBitmap, GreyTime, seDay->Value(),
                    cbMonth->ItemIndex());
}

namespace {

// Hides the beacon icon on show and forgets it, so that the schedule's next
// tick on a beacon band refreshes at once.
void HideBeacon()
{
    if (CurBeacon >= 0) {
        if (CurBeacon < BeaconCount && BeaconImages[CurBeacon] != nullptr)
            BeaconImages[CurBeacon]->hide();
        CurBeacon = -1;
    }
}

}  // namespace

void TPropMain::DrawMapOnce()
{
    const int Tab = Bands->TabIndex();
    if (Tab < 0)
        return;  // no tab selected: nothing to draw, and the cycle goes on
    const QString Caption = Bands->TabCaption(Tab);
    const TViewChoice Choice = ChooseMapView(Caption);
    if (Choice.View == TMapView::Info) {
        Panel1->hide();
        Status->SetCaption(DefaultStatus);
        lbURL->show();
        lbURL2->hide();
        lbMousePos->SetCaption(QString());
        if (CurBeacon >= 0) {
            HideBeacon();
            BeaconBand = -1;
        }
        return;
    }

    // The update holds its own reference to the base map: a close that
    // comes while messages are let through cannot pull it away.
    const std::shared_ptr<platform::TBitmap> Work = WorkBitmap;
    if (!Work)
        return;

    Panel1->show();
    setCursor(Qt::WaitCursor);
    lbMousePos->SetCaption(QStringLiteral("Please wait..."));
    struct TRestore {
        TPropMain* W;
        ~TRestore()
        {
            W->unsetCursor();
            W->lbMousePos->SetCaption(QString());
        }
    } Restore{this};
    QCoreApplication::processEvents();

    if (BaseMapStale(GreyTime, dtTime->DateTime()))
        DrawGreyline();
    const double Time = std::fabs(platform::Frac(dtTime->DateTime()));
    const int Day = seDay->Value();
    const int Month = cbMonth->ItemIndex() + 1;

    Map->SetPicture(Work->Image);
    QCoreApplication::processEvents();
    if (FClosed)
        return;

    platform::TCanvas& Canvas = Map->Picture().Canvas;
    const int HX = LonToX(HomeLong);
    const int HY = LatToY(HomeLat);
    ResetLabelSpots(LabelSpots, HX, HY);
    Canvas.Brush.Style = platform::bsSolid;
    Canvas.Pen.Color = platform::clSilver;
    Canvas.Brush.Color = platform::clRed;
    // A mark wholly off the map is not drawn: the pixel of a home far off the
    // globe is saturated at the int range, so its box is tested in 64 bits.
    const long long MarkX = HX, MarkY = HY;
    if (MarkX + 3 > 0 && MarkY + 3 > 0 && MarkX - 3 < Canvas.Width() && MarkY - 3 < Canvas.Height())
        Canvas.Ellipse(HX - 3, HY - 3, HX + 3, HY + 3);
    if (DXLong != 0 && DXLat != 0)
        DrawPath(Canvas, HomeLat, HomeLong, DXLat, DXLong, cbLongPath->Checked());

    if (Choice.View == TMapView::Band)
        DrawBandMap(Caption, Choice.Freq, Day, Month, Time);
    else
        DrawLayerMap(Caption, Day, Month, Time);
    Map->update();
}

void TPropMain::DrawBandMap(const QString& Caption, double Freq, int Day, int Month, double Time)
{
    BeaconBand = BandMapBeaconBand(Freq, cbBeacons->Checked());
    if (BeaconBand < 0)
        HideBeacon();

    TBandMapInputs In;
    In.HomeLat = HomeLat;
    In.HomeLong = HomeLong;
    In.Day = Day;
    In.Month = Month;
    In.SSN = seSSN->Value();
    In.Time = Time;
    In.Freq = Freq;
    In.K = seKIndex->Value();
    In.LongPath = cbLongPath->Checked();
    In.Rating = tbStn->Position();
    In.Places = &Locations;
    In.PlaceCount = LocationCount;
    const TBandMap Result = ComputeBandMap(In);
    LabelSpots = Result.Spots;

    platform::TFont Font;
    Font.Name = QStringLiteral("Tahoma");
    Font.Height = 11;
    Font.Bold = true;
    DrawBandLabels(Map->Picture().Canvas, Font, Result.Labels);
    platform::SetHint(Map, BandMapHint(Caption));
}

void TPropMain::DrawLayerMap(const QString& Caption, int Day, int Month, double Time)
{
    HideBeacon();
    BeaconBand = -1;
    const std::optional<TLayer> Layer = LayerFromCaption(Caption);
    if (!Layer)
        return;
    TLayerInputs In;
    In.Layer = *Layer;
    In.Day = Day;
    In.Month = Month;
    In.SSN = seSSN->Value();
    In.Time = Time;
    In.K = seKIndex->Value();
    platform::TCanvas& Canvas = Map->Picture().Canvas;
    platform::TFont Font;  // the contour labels' font, as GFont shows it
    Font.Name = QStringLiteral("Tahoma");
    Font.Height = 11;
    Font.Bold = false;
    Font.Color = platform::clWhite;
    Canvas.Font = Font;
    FLayerMap.Draw(Canvas, In);
    platform::SetHint(Map, LayerHint(*Layer));
}
