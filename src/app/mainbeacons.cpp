// The beacon schedule's step of the one-second tick: the beacon of the slot,
// its icon, its status line and the meter.
#include "app/main.h"

#include "app/beaconicons.h"
#include "app/core/beaconsched.h"
#include "app/core/status.h"
#include "platform/checkbox.h"
#include "platform/label.h"
#include "platform/ledmeter.h"
#include "platform/spinedit.h"
#include "platform/trackbar.h"

#include <QWidget>

// Collects the clock, the remembered band and beacon, the path inputs and the home point, lets the
// free function decide, then applies its answer to the window. With no answer nothing changes,
// CurBeacon included.
void TPropMain::BeaconStep(double Utc)
{
    TBeaconInputs In;
    In.Clock = BeaconClockFromUtc(Utc);
    In.Band = BeaconBand;
    In.Current = CurBeacon;
    In.SSN = seSSN->Value();
    In.K = seKIndex->Value();
    In.LongPath = cbLongPath->Checked();
    In.Rating = tbStn->Position();
    In.HomeLat = HomeLat;
    In.HomeLong = HomeLong;
    // The leading :: is needed: inside this method the bare name finds the member, which takes a
    // double.
    const std::optional<TBeaconShow> Show = ::BeaconStep(In);
    if (!Show)
        return;
    auto Icon = [](int Index) -> QWidget* {
        return Index >= 0 && Index < BeaconCount ? BeaconImages[Index] : nullptr;
    };
    // Hiding comes first, so if both indexes name one icon, IconVisible has the last word.
    if (QWidget* Old = Icon(Show->HideIcon))
        Old->hide();
    if (QWidget* New = Icon(Show->Icon))
        New->setVisible(Show->IconVisible);
    CurBeacon = Show->CurBeacon;
    lbURL->setVisible(Show->HomeLinkVisible);
    Status->SetCaption(Show->Status);
    lbURL2->setVisible(Show->ScheduleLinkVisible);
    SMeter->SetPosition(MeterPosition(Show->Signal));
}
