// An image component that shows a bitmap and reports the mouse over it.
#pragma once

#include "platform/canvas.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace platform {

// An image component: shows its picture at the picture's size (the widget
// takes that size) and reports the mouse over it. Draw through
// Picture().Canvas and call update() to show the result.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* Parent = nullptr);

    TBitmap& Picture() { return FPicture; }
    const TBitmap& Picture() const { return FPicture; }
    // Copies Source into the picture (the canvas keeps its pen, brush and
    // font) and sizes the widget to it.
    void SetPicture(const QImage& Source);

    // Pixel coordinates of the picture. Run inside the error guard.
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseUp;
    std::function<void(Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    TBitmap FPicture;
};

}  // namespace platform
