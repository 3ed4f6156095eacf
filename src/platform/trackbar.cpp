#include "platform/trackbar.h"

#include <QWheelEvent>

namespace platform {

TTrackBar::TTrackBar(QWidget* parent)
    : QSlider(Qt::Vertical, parent)
{
    // Qt puts a vertical slider's minimum at the bottom; ours is at the top
    // ("DXer" above "Basic").
    setInvertedAppearance(true);
    setInvertedControls(true);
    setRange(1, 10);
    setSingleStep(1);
    setPageStep(1);
    setTickPosition(QSlider::TicksRight);
    setTickInterval(5);
    connect(this, &QSlider::valueChanged, this, [this] { RunHandler(OnChange); });
}

void TTrackBar::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QSlider::wheelEvent(event);
    else
        event->ignore();
}

}  // namespace platform
