/*
 * Lays out the location dialog and keeps its position fields in step. The constructor builds the
 * widgets, connects their handlers and then fills the place list. The caller's values go in
 * through SetFields and come out through Fields, with the widgets themselves as the only storage
 * between. The conversions between position and locator are done by functions outside the class;
 * the handlers only move text from one field to another.
 */
#include "app/locndlg.h"

#include "app/core/places.h"
#include "platform/button.h"
#include "platform/errorbox.h"
#include "platform/exitedit.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/sortedcombo.h"

#include <QGuiApplication>
#include <QScreen>

TLocnDialog* LocnDialog = nullptr;

namespace {

// Returns the widget with its own type, so that creating, placing and storing it fit in one
// expression.
template <class T>
T* Place(T* Widget, int Left, int Top, int Width, int Height)
{
    Widget->setGeometry(Left, Top, Width, Height);
    return Widget;
}

platform::TLabel* Caption(const char* Text, QWidget* Parent, int Left, int Top)
{
    // The parent given here owns the label and deletes it with the dialog; the other widgets are
    // made the same way.
    auto* Label = new platform::TLabel(QString::fromLatin1(Text), Parent);
    Label->move(Left, Top);
    Label->adjustSize();
    return Label;
}

platform::TEdit* Edit(QWidget* Parent, int Left, int Top, int Width)
{
    return Place(new platform::TEdit(Parent), Left, Top, Width, 21);
}

}  // namespace

// CustomizeWindowHint turns off the default title-bar hints, so only the ones listed here apply.
TLocnDialog::TLocnDialog(QWidget* Parent)
    : QDialog(Parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("LocnDialog"));
    setWindowTitle(QString::fromLatin1(kLocnDialogCaption));
    // Set before the labels are made: children inherit the font, and Caption fixes each label's
    // size from its text at that moment.
    setFont(platform::TahomaFont(platform::PointsToPixels(8)));
    setFixedSize(242, 166);

    Label1 = Caption("Location:", this, 8, 8);
    Label2 = Caption("Name/Call:", this, 8, 32);
    Label3 = Caption("Latitude:", this, 8, 56);
    Label4 = Caption("Longitude:", this, 8, 80);
    Label5 = Caption("degrees N", this, 144, 56);
    Label6 = Caption("degrees W", this, 144, 80);
    Label7 = Caption("Locator:", this, 8, 104);

    cbLocation = Place(new platform::TSortedComboBox(this), 72, 6, 160, 21);
    edCall = Edit(this, 72, 29, 160);
    edLat = Edit(this, 72, 53, 64);
    edLong = Edit(this, 72, 77, 64);
    edLocator = Edit(this, 72, 101, 64);
    btnOK = Place(new platform::TButton(QStringLiteral("OK"), this), 45, 132, 72, 24);
    btnCancel = Place(new platform::TButton(QStringLiteral("Cancel"), this), 125, 132, 72, 24);
    btnOK->setDefault(true);

    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    edCall->setObjectName(QStringLiteral("edCall"));
    edLat->setObjectName(QStringLiteral("edLat"));
    edLong->setObjectName(QStringLiteral("edLong"));
    edLocator->setObjectName(QStringLiteral("edLocator"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    setTabOrder(cbLocation, edCall);
    setTabOrder(edCall, edLat);
    setTabOrder(edLat, edLong);
    setTabOrder(edLong, edLocator);
    setTabOrder(edLocator, btnOK);
    setTabOrder(btnOK, btnCancel);

    cbLocation->OnClick = [this] { cbLocationClick(); };
    // Both fields share one handler, because the locator depends on latitude and longitude
    // together.
    edLat->OnExit = [this] { edLatExit(); };
    edLong->OnExit = [this] { edLatExit(); };
    edLocator->OnExit = [this] { edLocatorExit(); };
    // The dialog closes with OK even when the handler fails: the fields then
    // hold what the user and the handler left in them.
    btnOK->OnClick = [this] {
        // Must run before done(): it may still change latitude and longitude, which the caller
        // reads once exec() has returned.
        platform::Guarded([this] { btnOKClick(); });
        done(mrOk);
    };
    btnCancel->OnClick = [this] { reject(); };

    // Comes last because it adds items to cbLocation, which must exist by then.
    platform::Guarded([this] { FormCreate(); });
}

void TLocnDialog::SetFields(const TLocnFields& Fields)
{
    setWindowTitle(Fields.Caption);
    cbLocation->SetText(Fields.Location);
    edCall->setEnabled(Fields.CallEnabled);
    if (Fields.Call)
        edCall->SetText(*Fields.Call);
    edLat->SetText(Fields.Lat);
    edLong->SetText(Fields.Long);
    edLocator->SetText(Fields.Locator);
}

TLocnFields TLocnDialog::Fields() const
{
    TLocnFields F;
    F.Caption = windowTitle();
    F.Location = cbLocation->Text();
    // Call is filled here even when SetFields was given none, so the caller gets the text standing
    // in edCall, enabled or not.
    F.Call = edCall->Text();
    F.CallEnabled = edCall->isEnabled();
    F.Lat = edLat->Text();
    F.Long = edLong->Text();
    F.Locator = edLocator->Text();
    return F;
}

void TLocnDialog::FormCreate()
{
    for (const QString& Item : PlaceListItems())
        cbLocation->AddItem(Item);
}

void TLocnDialog::FormShow()
{
    cbLocation->setFocus(Qt::OtherFocusReason);
}

void TLocnDialog::cbLocationClick()
{
    // The place is looked up by the box's text, not by its row, and the result is an index into
    // Locations. A negative one means no place, and the fields stay as they are.
    const int i = PickedPlace(cbLocation->Text());
    if (i < 0)
        return;
    const TLocation& Entry = Locations[std::size_t(i)];
    const TPositionFields Position = PositionFields(Entry.Lat, Entry.Long);
    edLat->SetText(Position.Lat);
    edLong->SetText(Position.Long);
    // The locator is set here along with the other two, since a pick from the list does not run
    // their exit handlers.
    edLocator->SetText(Position.Locator);
}

void TLocnDialog::edLatExit()
{
    edLocator->SetText(LocatorForPosition(edLat->Text(), edLong->Text()));
}

void TLocnDialog::edLocatorExit()
{
    const TPositionFields Position = PositionForLocator(edLocator->Text());
    // Both fields are overwritten with whatever the conversion gives, so what was typed there
    // before is lost.
    edLat->SetText(Position.Lat);
    edLong->SetText(Position.Long);
}

void TLocnDialog::btnOKClick()
{
    // Enter in the locator field presses OK without leaving the field, so its
    // exit step has not run yet. The dialog's focus child counts, active
    // window or not.
    if (focusWidget() == edLocator)
        edLocatorExit();
}

// QDialog's own version would end exec() with 0, which is neither mrOk nor mrCancel.
void TLocnDialog::reject()
{
    done(mrCancel);
}

void TLocnDialog::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Centres the window, frame included, in the screen area left free by panels, and does so
    // again at each show. With the centre at (960, 520) and a frame of 250 by 200, the corner goes
    // to (835, 420).
    if (const QScreen* Screen = screen() ? screen() : QGuiApplication::primaryScreen())
        move(Screen->availableGeometry().center()
             - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    platform::Guarded([this] { FormShow(); });
}
