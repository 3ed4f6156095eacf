// Date-time picker that holds a whole date-time day count (days since
// 30 December 1899, the fraction is the time of day, see datetime.h) and shows
// it through a display format, "HH:mm" for the program's time field.
//
// DateTime() gives back exactly the Double last set or built from the user's
// edit. The user edits the shown fields (hours and minutes for "HH:mm"); an
// edit keeps the date and the hidden seconds and milliseconds. Every date
// from 1 January 1 to 31 December 9999 is accepted, so typing into a year
// field digit by digit never fails; SetDateTime outside that span throws the
// platform error "Failed to set calendar date or time" and keeps the value.
//
// Display format letters: H, HH hours 0-23;
// h, hh hours 1-12; m, mm minutes; s, ss seconds; t, tt A/P, AM/PM;
// d, dd day; M, MM month; MMM month abbreviation; yy, yyyy year; text in
// single quotes literally. Other characters are shown as they stand.
#pragma once

#include "platform/widgetevents.h"

#include <QDateTimeEdit>

namespace platform {

class TDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TDateTimePicker(QWidget* parent = nullptr);

    double DateTime() const { return FDateTime; }
    void SetDateTime(double value);

    // Sets the display format; the default is "HH:mm".
    void SetFormat(const QString& format);
    QString Format() const { return FFormat; }

    // The text shown for the present value.
    QString Text() const { return text(); }

    TNotifyEvent OnEnter;   // input focus entered the picker
    TNotifyEvent OnExit;    // input focus left it for another control
    TNotifyEvent OnChange;  // the user changed the value (not run by SetDateTime)

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab leaves the picker, as from any other field; the arrow keys and ':'
    // move between its fields.
    bool focusNextPrevChild(bool next) override;

private:
    void ShowValue();
    void UserEdited(const QDateTime& shown);

    double FDateTime = 0.0;
    QString FFormat;
    int FSettingInCode = 0;
};

// Converts a display format of the letters above into Qt's date-time format.
QString PickerFormatToQt(const QString& format);

}  // namespace platform
