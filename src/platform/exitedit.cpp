/*
 * Turns Qt's focus events and text changes into guarded handler calls; on focus changes the base
 * class acts first, so a handler finds its work done.
 */
#include "platform/exitedit.h"

#include <QFocusEvent>

namespace platform {

bool IsControlExit(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { RunHandler(OnChange); });
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window is no entry either.
    if (IsControlExit(event->reason()))
        RunHandler(OnEnter);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (IsControlExit(event->reason()))
        RunHandler(OnExit);
}

}  // namespace platform
