// One-line edit field with the original enter/exit events: OnExit runs
// whenever the input focus moves from the field to another control of the
// same window (a focus-out event; switching to another window or opening a
// context menu is no exit). OnEnter runs when the focus comes in from another
// control, OnChange on every change of the text.
//
// A mouse press on a TButton moves the focus to the button before the click
// is reported, so the exit handler of the field that had the focus runs
// first. Enter in the field presses a dialog's default button without moving
// the focus (the field's exit handler does not run).
#pragma once

#include "platform/widgetevents.h"

#include <QLineEdit>
#include <QPushButton>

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

// Push button that takes the focus on a mouse press (before the click), so
// the exit handlers of the control it takes it from run first.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(const QString& caption = QString(), QWidget* parent = nullptr);

    TNotifyEvent OnClick;
};

// True for focus changes that are an exit in the original's sense: the focus
// moved to another control of the same window.
bool IsControlExit(Qt::FocusReason reason);

}  // namespace platform
