/*
 * Paints a bitmap at its own size and passes mouse moves and releases to guarded handlers in
 * picture pixels.
 */
#include "platform/image.h"

#include "platform/errorbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

TImage::TImage(QWidget* Parent)
    : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QImage& Source)
{
    FPicture.Assign(Source);
    // With the widget as large as the picture, which is drawn at 0,0, widget coordinates are
    // picture coordinates.
    setFixedSize(FPicture.Width(), FPicture.Height());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.drawImage(0, 0, FPicture.Image);
}

void TImage::mouseMoveEvent(QMouseEvent* Event)
{
    if (OnMouseMove) {
        const QPoint P = Event->position().toPoint();
        platform::Guarded([&] { OnMouseMove(Event->modifiers(), P.x(), P.y()); });
    }
    // Reached even when the handler threw, as Guarded swallows the exception.
    QWidget::mouseMoveEvent(Event);
}

void TImage::mouseReleaseEvent(QMouseEvent* Event)
{
    if (OnMouseUp) {
        const QPoint P = Event->position().toPoint();
        platform::Guarded([&] { OnMouseUp(Event->button(), Event->modifiers(), P.x(), P.y()); });
    }
    QWidget::mouseReleaseEvent(Event);
}

}  // namespace platform
