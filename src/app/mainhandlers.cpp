// The main window's input handlers and links.
#include "app/main.h"

#include "app/core/beacons.h"
#include "app/core/clock.h"
#include "app/core/datechange.h"
#include "app/core/indices.h"
#include "app/core/utils.h"
#include "model/prop.h"
#include "model/sfmodel.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/label.h"
#include "platform/spinedit.h"
#include "platform/timepicker.h"

#include <QCoreApplication>

void TPropMain::dtTimeEnter()
{
    cbAuto->SetChecked(false);
    cbBeacons->SetChecked(false);
}

void TPropMain::seFluxChange()
{
    PairChanged(TPairField::Flux);
}

void TPropMain::seSSNChange()
{
    PairChanged(TPairField::SSN);
}

void TPropMain::seAIndexChange()
{
    PairChanged(TPairField::AIndex);
}

void TPropMain::seKIndexChange()
{
    PairChanged(TPairField::KIndex);
}

void TPropMain::PairChanged(TPairField Field)
{
    if (FSettingPartner)
        return;  // the value one of these handlers writes into its partner
    const bool Solar = Field == TPairField::Flux || Field == TPairField::SSN;
    std::optional<TPairField>& Pending = Solar ? FPendingSolar : FPendingGeo;
    if (Updating) {
        // A change that came in while a flux or sunspot handler let messages
        // through: passed on when that processing is over, so each pair ends
        // in step with the field changed last.
        Pending = Field;
        return;
    }
    Updating = true;
    struct TReset {
        TPropMain* W;
        ~TReset()
        {
            W->Updating = false;
            W->FPendingSolar.reset();
            W->FPendingGeo.reset();
        }
    } Reset{this};
    Pending = Field;
    while (FPendingSolar || FPendingGeo) {
        std::optional<TPairField>& Next = FPendingSolar ? FPendingSolar : FPendingGeo;
        const TPairField Source = *Next;
        Next.reset();
        FollowPartner(Source);
        // Timer ticks and typing get through here, Updating still set.
        if (Source == TPairField::Flux || Source == TPairField::SSN)
            QCoreApplication::processEvents();
    }
}

void TPropMain::FollowPartner(TPairField Source)
{
    FSettingPartner = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } Reset{FSettingPartner};
    switch (Source) {
    case TPairField::Flux: seSSN->SetValue(FluxToSSN(seFlux->Value())); break;
    case TPairField::SSN: seFlux->SetValue(SSNToFlux(seSSN->Value())); break;
    case TPairField::AIndex: seKIndex->SetValue(KIndexFromA(seAIndex->Value())); break;
    case TPairField::KIndex: seAIndex->SetValue(AIndexFromK(seKIndex->Value())); break;
    }
}

void TPropMain::DateChange()
{
    if (FCopyingClock)
        return;  // the Auto Update copy applies the date rule itself, once
    TDateFields Fields;
    Fields.Year = seYear->Value();
    Fields.Month = cbMonth->ItemIndex() + 1;
    Fields.Day = seDay->Value();
    Fields.PickerDateTime = dtTime->DateTime();
    Fields.UtcNow = UtcNow();
    if (Fields.Month >= 1)
        ++FDateChangeRuns;
    const std::optional<TDateOutcome> Outcome = DateChangeOutcome(Fields);  // may raise
    if (!Outcome)
        return;
    dtTime->SetDateTime(Outcome->PickerDateTime);
    if (!Outcome->Flux)
        return;  // outside the table's years: flux and note stay
    seFlux->SetValue(*Outcome->Flux);
    lbMousePos->SetCaption(Outcome->Note);
}

void TPropMain::cbBeaconsClick()
{
    ForceUpdate = true;
}

void TPropMain::cbAutoClick()
{
    LastSec = 99;
}

void TPropMain::lbURLClick()
{
    ShellExec(QStringLiteral("open"), lbURL->Caption(), QString(), QString());
}

void TPropMain::lbURL2Click()
{
    ShellExec(QStringLiteral("open"), BeaconStatusURL, QString(), QString());
}
