// One-line edit field with enter and exit events: OnExit runs
// whenever the input focus moves from the field to another control of the
// same window (a focus-out event; switching to another window or opening a
// context menu is no exit). OnEnter runs when the focus comes in from another
// control, OnChange on every change of the text.
//
// A mouse press on a button (button.h) moves the focus to it before the click
// is reported, so the exit handler of the field that had the focus runs
// first. Enter in the field presses a dialog's default button without moving
// the focus (the field's exit handler does not run).
#pragma once

#include "platform/widgetevents.h"

#include <QLineEdit>

namespace platform {

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }  // runs OnChange when changed

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// True for focus changes that are an exit: the focus moved to another
// control of the same window.
bool IsControlExit(Qt::FocusReason reason);

}  // namespace platform
