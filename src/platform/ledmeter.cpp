/*
 * Draws a bar of coloured segments whose lit part follows a position between two limits. The
 * setters store a value and ask for a repaint; painting then works out each segment's colour
 * afresh from the limits, the position and the colour thresholds, so no drawn state is kept that
 * could go stale.
 */
#include "platform/ledmeter.h"

#include <QPainter>

#include <algorithm>

namespace platform {

TLEDMeter::TLEDMeter(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(94, 20);
}

void TLEDMeter::SetNumDigits(int n)
{
    // A negative count would give the clamp in LitCount an upper bound below its lower one.
    FNumDigits = std::max(1, n);
    update();
}

void TLEDMeter::SetMin(int v)
{
    FMin = v;
    FPosition = std::max(FPosition, FMin);
    update();
}

void TLEDMeter::SetMax(int v)
{
    FMax = v;
    FPosition = std::min(FPosition, FMax);
    update();
}

void TLEDMeter::SetPosition(int position)
{
    // std::clamp needs the smaller bound first, and Min may lie above Max while the two are being
    // set one after the other.
    position = std::clamp(position, std::min(FMin, FMax), std::max(FMin, FMax));
    if (position == FPosition)
        return;
    FPosition = position;
    update();
}

void TLEDMeter::SetDirection(TMeterDirection d)
{
    FDirection = d;
    update();
}
void TLEDMeter::SetColorLED1(const QColor& c)
{
    FColorLED1 = c;
    update();
}
void TLEDMeter::SetColorLED2(const QColor& c)
{
    FColorLED2 = c;
    update();
}
void TLEDMeter::SetColorLED3(const QColor& c)
{
    FColorLED3 = c;
    update();
}
void TLEDMeter::SetStartColor2(int k)
{
    FStartColor2 = k;
    update();
}
void TLEDMeter::SetStartColor3(int k)
{
    FStartColor3 = k;
    update();
}
void TLEDMeter::SetLEDContrast(int contrast)
{
    FLEDContrast = std::clamp(contrast, 0, 9);
    update();
}
void TLEDMeter::SetColorSeperator(const QColor& c)
{
    FColorSeperator = c;
    update();
}
void TLEDMeter::SetSingleLED(bool single)
{
    FSingleLED = single;
    update();
}
void TLEDMeter::SetBevelStyle(TBevelStyle style)
{
    FBevelStyle = style;
    update();
}

int TLEDMeter::LitCount() const
{
    if (FMax <= FMin)
        return 0;
    // Segment k lights when Position >= Min + k * (Max - Min) / NumDigits,
    // in integers: k <= (Position - Min) * NumDigits / (Max - Min).
    const long long lit = (long long)(FPosition - FMin) * FNumDigits / ((long long)FMax - FMin);
    // SetMin and SetMax each hold the position to their own limit only, so it can lie outside the
    // other one; the clamp keeps the count within the bar.
    return int(std::clamp<long long>(lit, 0, FNumDigits));
}

QColor TLEDMeter::LitColor(int k) const
{
    // Tested first, so the third colour wins where both thresholds are reached.
    if (k >= FStartColor3)
        return FColorLED3;
    if (k >= FStartColor2)
        return FColorLED2;
    return FColorLED1;
}

QColor TLEDMeter::UnlitColor(const QColor& lit) const
{
    const int keep = 10 - FLEDContrast;
    // Multiplying before dividing matters in integers: at contrast 9 a channel of 255 gives 255 *
    // 1 / 10 = 25, while 1 / 10 alone would be 0.
    return QColor(lit.red() * keep / 10, lit.green() * keep / 10, lit.blue() * keep / 10);
}

QColor TLEDMeter::SegmentColor(int k) const
{
    const int lit = LitCount();
    // With nothing lit, lit is 0 and matches no segment, as k starts at 1.
    const bool on = FSingleLED ? k == lit : k <= lit;
    const QColor c = LitColor(k);
    return on ? c : UnlitColor(c);
}

void TLEDMeter::PaintTo(QPainter& painter, const QRect& target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QRect inner = target;
    if (FBevelStyle != TBevelStyle::bvNone && inner.width() > 2 && inner.height() > 2) {
        const QColor shadow(128, 128, 128), light(255, 255, 255);
        const QColor topLeft = FBevelStyle == TBevelStyle::bvLowered ? shadow : light;
        const QColor bottomRight = FBevelStyle == TBevelStyle::bvLowered ? light : shadow;
        painter.fillRect(QRect(target.left(), target.top(), target.width(), 1), topLeft);
        painter.fillRect(QRect(target.left(), target.top(), 1, target.height()), topLeft);
        painter.fillRect(QRect(target.left(), target.bottom(), target.width(), 1), bottomRight);
        painter.fillRect(QRect(target.right(), target.top() + 1, 1, target.height() - 1),
                         bottomRight);
        inner = target.adjusted(1, 1, -1, -1);
    }
    // The separators are this fill, left showing between the segments.
    painter.fillRect(inner, FColorSeperator);

    // Segments share the inner length with a one-pixel separator before the
    // first, between every two and after the last one.
    const bool horizontal
        = FDirection == TMeterDirection::mdRight || FDirection == TMeterDirection::mdLeft;
    const int length = horizontal ? inner.width() : inner.height();
    const int avail = length - 1;
    for (int i = 0; i < FNumDigits; ++i) {
        // At the default 94 pixels with a bevel, avail is 91: segment 1 covers offsets 1 to 6 with
        // its separator at 7, segment 13 covers 85 to 90 with its separator at 91.
        const int from = int((long long)i * avail / FNumDigits) + 1;
        const int to = int((long long)(i + 1) * avail / FNumDigits);  // separator at `to`
        // With more segments than pixels some get no width and are left out.
        if (to <= from)
            continue;
        // Segment number k counts from the direction's start.
        const int k = i + 1;
        QRect r;
        switch (FDirection) {
        case TMeterDirection::mdRight:
            r = QRect(inner.left() + from, inner.top() + 1, to - from, inner.height() - 2);
            break;
        case TMeterDirection::mdLeft:
            // Measured back from the far edge; right() is the last pixel inside, hence the 1
            // added.
            r = QRect(inner.right() + 1 - to, inner.top() + 1, to - from, inner.height() - 2);
            break;
        case TMeterDirection::mdDown:
            r = QRect(inner.left() + 1, inner.top() + from, inner.width() - 2, to - from);
            break;
        case TMeterDirection::mdUp:
            r = QRect(inner.left() + 1, inner.bottom() + 1 - to, inner.width() - 2, to - from);
            break;
        }
        painter.fillRect(r, SegmentColor(k));
    }
    painter.restore();
}

void TLEDMeter::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintTo(painter, rect());
}

}  // namespace platform
