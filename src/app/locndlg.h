// The location dialog LocnDialog, shared by the home button and a click on
// the map with any button but the left one. It knows nothing of either use:
// the caller sets the caption and the fields (SetFields), shows it with
// exec(), which gives mrOk or mrCancel, and after OK reads the fields back
// (Fields). The rules behind the handlers are plain functions of
// app/core/home.h.
//
// Three ways to a position keep each other in step: a pick from the place
// list fills latitude, longitude and locator; leaving the latitude or the
// longitude field fills the locator; leaving the locator field fills
// latitude and longitude. Enter presses OK without moving the focus, so OK
// runs the locator step itself when the locator field has the focus. Esc
// and the close box give Cancel.
#pragma once

#include "app/core/home.h"

#include <QDialog>

namespace platform {
class TButton;
class TEdit;
class TLabel;
class TSortedComboBox;
}  // namespace platform

class TLocnDialog : public QDialog {
    Q_OBJECT

public:
    // The modal results exec() gives.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Builds the layout, then runs FormCreate, which fills the place list from
    // the place table: create the dialog after the table is read.
    explicit TLocnDialog(QWidget* Parent = nullptr);

    platform::TLabel* Label1;  // "Location:"
    platform::TLabel* Label2;  // "Name/Call:"
    platform::TLabel* Label3;  // "Latitude:"
    platform::TLabel* Label4;  // "Longitude:"
    platform::TLabel* Label5;  // "degrees N"
    platform::TLabel* Label6;  // "degrees W"
    platform::TLabel* Label7;  // "Locator:"
    platform::TSortedComboBox* cbLocation;
    platform::TEdit* edCall;
    platform::TEdit* edLat;
    platform::TEdit* edLong;  // degrees WEST
    platform::TEdit* edLocator;
    platform::TButton* btnOK;
    platform::TButton* btnCancel;

    // The caption and every field; a Call of none leaves edCall's text.
    void SetFields(const TLocnFields& Fields);
    TLocnFields Fields() const;

    // The place list, once, from Locations and LocationCount.
    void FormCreate();
    // Each show: the focus goes to the place list.
    void FormShow();
    // An item of the place list became selected: its place's position fills
    // the three position fields.
    void cbLocationClick();
    // edLat or edLong left: the locator of the two, or "** Error **".
    void edLatExit();
    // edLocator left: its position into edLat and edLong.
    void edLocatorExit();
    // Before the dialog closes with OK.
    void btnOKClick();

    // Esc, the close box and Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
};

// The one location dialog of the program (null until created).
extern TLocnDialog* LocnDialog;
