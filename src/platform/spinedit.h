// Integer field with up/down buttons and a range, with the rules that the
// input handlers depend on:
//  - SetValue clamps into MinValue..MaxValue (no clamping when the two are
//    equal), writes the value as decimal text, and runs OnChange inside the
//    call when, and only when, the text changed.
//  - Value() parses the text as it stands, without clamping: typed text beyond
//    the range reads as typed; text that is not an integer reads as MinValue.
//  - Every change of the text (each keystroke included) runs OnChange.
//  - Leaving the field writes the clamped value back when Value() lies outside
//    the range (which runs OnChange again); a text that is not an integer is
//    left as it stands (it reads as MinValue anyway).
//  - The up/down buttons, the arrow keys and the wheel set Value() +/- 1,
//    clamped, as SetValue does.
// Typing is limited to digits, signs and the hexadecimal forms the integer
// conversion accepts; pasted text is taken as it stands.
#pragma once

#include "platform/widgetevents.h"

#include <QAbstractSpinBox>

namespace platform {

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    // Changing the range does not touch the text.
    void SetMinValue(int v) { FMinValue = v; }
    void SetMaxValue(int v) { FMaxValue = v; }
    void SetRange(int minValue, int maxValue);

    int Value() const;
    void SetValue(int v);

    // The clamped value: v limited to the range unless MinValue == MaxValue.
    int CheckValue(int v) const;

    QString Text() const;
    // Writes the text as given (as a paste would); OnChange runs when it changed.
    void SetText(const QString& text);

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    // Wide enough for the longer of MinValue and MaxValue as text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The wheel reaches the focused field only, so scrolling the window never
    // changes a value by accident.
    void wheelEvent(QWheelEvent* event) override;

private:
    int FMinValue = 0;
    int FMaxValue = 0;
};

}  // namespace platform
