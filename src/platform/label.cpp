/*
 * Shows a plain-text caption and turns a left press followed by a left release inside the label
 * into one OnClick.
 */
#include "platform/label.h"

#include <QMouseEvent>

namespace platform {

TLabel::TLabel(const QString& caption, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(caption);
}

void TLabel::SetLinkStyle()
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is down cancels the click.
    FPressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    FPressed = false;
    QLabel::mouseReleaseEvent(event);
    // Runs last, after the pressed state is cleared.
    if (click)
        RunHandler(OnClick);
}

}  // namespace platform
