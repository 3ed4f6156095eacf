// The map's mouse and the home button: the position read-out under the map,
// the DX point and the home location, both chosen by map or dialog.
#include "app/main.h"

#include "app/core/home.h"
#include "app/core/mousepos.h"
#include "app/locndlg.h"
#include "platform/label.h"

#include <QCoreApplication>

void TPropMain::MapMouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    lbMousePos->SetCaption(MouseReadout(X, Y));
}

void TPropMain::MapMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    if (Button == Qt::LeftButton) {
        // The pixel's position as it stands, also beyond the map while the
        // button pressed on it was held.
        ClickPosition(X, Y, DXLat, DXLong);
    } else {
        if (LocnDialog == nullptr)
            return;
        LocnDialog->SetFields(DXDialogFields());
        if (LocnDialog->exec() != TLocnDialog::mrOk) {
            DXLat = 0;
            DXLong = 0;
            DXName.clear();
            Status->SetCaption(DefaultStatus);
            lbURL->show();
            lbURL2->hide();
            TBusyScope Scope(Busy);
            UpdateMap();
            return;
        }
        QCoreApplication::processEvents();
        DXPointFromFields(LocnDialog->Fields(), DXLat, DXLong);
    }
    DXName = DXPointName(DXLat, DXLong);
    TBusyScope Scope(Busy);
    UpdateAll();
}

void TPropMain::btnHomeClick()
{
    if (LocnDialog == nullptr)
        return;
    LocnDialog->SetFields(HomeDialogFields(THome{HomeCall, HomeLocation, HomeLat, HomeLong}));
    if (LocnDialog->exec() != TLocnDialog::mrOk)
        return;  // nothing changes and nothing is redrawn
    QCoreApplication::processEvents();
    const THomeResult Result = HomeFromFields(LocnDialog->Fields());
    HomeCall = Result.Home.Call;
    HomeLocation = Result.Home.Location;
    HomeLat = Result.Home.Lat;
    HomeLong = Result.Home.Long;
    setWindowTitle(Result.Caption);
    TBusyScope Scope(Busy);
    UpdateAll();
}
