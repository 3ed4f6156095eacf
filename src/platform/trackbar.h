// Vertical track bar: Min at the top, Max at the bottom, Position clamped
// into Min..Max, page size 1, a tick every TickFrequency positions on the
// right-hand side. The arrow keys Up/Down move the thumb up/down (toward Min
// and Max). OnChange runs on every change of Position, from code or user.
#pragma once

#include "platform/widgetevents.h"

#include <QSlider>

namespace platform {

class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetRange(int minValue, int maxValue) { setRange(minValue, maxValue); }

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }

    void SetTickFrequency(int ticks) { setTickInterval(ticks); }

    TNotifyEvent OnChange;

protected:
    // The wheel reaches the focused control only, so scrolling the window
    // never moves the slider by accident.
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace platform
