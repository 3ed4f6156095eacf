// LED bar meter: a row of NumDigits segments lit from Min up to Position,
// between a lowered one-pixel bevel and one-pixel separator lines.
//
// Lit segments: segment k (1 = the first lit, at the Direction's start)
// stands for the value Min + k * (Max - Min) / NumDigits and lights when
// Position reaches that value; with SingleLED only the highest lit segment is
// shown lit. Its colour is ColorLED3 when the segment number k is at least
// StartColor3, else ColorLED2 when k is at least StartColor2, else ColorLED1.
// (With 13 segments, StartColor2 9 and StartColor3 11: 1-8 first colour, 9-10
// second, 11-13 third.)
//
// Unlit segments show their colour darkened by LEDContrast (0..9, clamped):
// each channel is multiplied by (10 - LEDContrast) / 10 and cut to an
// integer, so contrast 0 shows unlit segments as bright as lit ones and 9 at
// a tenth; 6 leaves 40 percent (lime 0,255,0 -> 0,102,0).
//
// Colours are QColor here; the program converts its packed TColor values.
#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

enum class TMeterDirection { mdRight, mdLeft, mdUp, mdDown };
enum class TBevelStyle { bvNone, bvLowered, bvRaised };

class TLEDMeter : public QWidget {
    Q_OBJECT
public:
    explicit TLEDMeter(QWidget* parent = nullptr);

    int NumDigits() const { return FNumDigits; }
    void SetNumDigits(int n);  // at least 1
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetMin(int v);
    void SetMax(int v);
    int Position() const { return FPosition; }
    // Clamped into Min..Max; repaints when it changes.
    void SetPosition(int position);

    TMeterDirection Direction() const { return FDirection; }
    void SetDirection(TMeterDirection d);
    void SetColorLED1(const QColor& c);
    void SetColorLED2(const QColor& c);
    void SetColorLED3(const QColor& c);
    void SetStartColor2(int k);
    void SetStartColor3(int k);
    void SetLEDContrast(int contrast);
    void SetColorSeperator(const QColor& c);
    void SetSingleLED(bool single);
    void SetBevelStyle(TBevelStyle style);

    // Number of segments lit at the present Position.
    int LitCount() const;
    // Colour segment k (1..NumDigits) shows now, lit or unlit.
    QColor SegmentColor(int k) const;
    // Lit colour of segment k and the unlit one derived from it.
    QColor LitColor(int k) const;
    QColor UnlitColor(const QColor& lit) const;

    // Paints the meter into `target` (the widget's paintEvent uses this).
    void PaintTo(QPainter& painter, const QRect& target) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FNumDigits = 13;
    int FMin = 0;
    int FMax = 13;
    int FPosition = 0;
    TMeterDirection FDirection = TMeterDirection::mdRight;
    QColor FColorLED1{0, 255, 0};
    QColor FColorLED2{255, 255, 0};
    QColor FColorLED3{255, 0, 0};
    int FStartColor2 = 9;
    int FStartColor3 = 11;
    int FLEDContrast = 6;
    QColor FColorSeperator{0, 0, 0};
    bool FSingleLED = false;
    TBevelStyle FBevelStyle = TBevelStyle::bvLowered;
};

}  // namespace platform
