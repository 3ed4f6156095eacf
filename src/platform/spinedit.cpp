/*
 * An integer spin field whose only stored value is the text in its line edit: Value parses that
 * text on each call, and SetValue limits a number to the range and writes it back. Typing may
 * leave the range; the limit is applied on stepping or when the focus leaves. Edits by the user
 * and by code both reach OnChange through the line edit's textChanged signal.
 */
#include "platform/spinedit.h"

#include "platform/exitedit.h"
#include "platform/numbers.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace platform {

TSpinEdit::TSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
    lineEdit()->setText(QStringLiteral("0"));
    // Connected after the initial "0" is written, so construction does not run OnChange.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { RunHandler(OnChange); });
}

void TSpinEdit::SetRange(int minValue, int maxValue)
{
    // The text already in the field is not adjusted to the new bounds here.
    FMinValue = minValue;
    FMaxValue = maxValue;
}

int TSpinEdit::CheckValue(int v) const
{
    // Equal bounds mean no limit: with 0 and 0, 500 stays 500.
    if (FMinValue == FMaxValue)
        return v;
    if (v < FMinValue)
        return FMinValue;
    if (v > FMaxValue)
        return FMaxValue;
    return v;
}

int TSpinEdit::Value() const
{
    int v;
    // Text that is not an integer, such as an empty field or a lone "-", counts as FMinValue.
    return TryStrToInt(lineEdit()->text(), v) ? v : FMinValue;
}

void TSpinEdit::SetValue(int v)
{
    SetText(QString::number(CheckValue(v)));
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& text)
{
    // QLineEdit reports textChanged only for a different text, which is
    // exactly when the handler must run.
    lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps)
{
    if (steps == 0 || isReadOnly())
        return;
    // Only the sign of steps counts, so a page step also moves by one. The wider type lets INT_MAX
    // + 1 be detected instead of overflowing.
    const long long next = (long long)Value() + (steps > 0 ? 1 : -1);
    if (next > INT_MAX || next < INT_MIN)
        return;
    SetValue(int(next));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // Both directions stay enabled at the bounds; SetValue does the limiting, so stepping up from
    // 10 in 0..10 writes "10" again and OnChange stays quiet.
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString& input, int& /*pos*/) const
{
    // The keys a field accepts: digits and signs, plus what the integer
    // conversion reads as hexadecimal. Acceptable, not Intermediate, so the
    // base class never "corrects" the text behind our back.
    for (const QChar c : input) {
        // Characters outside Latin-1 become 0 here and are rejected.
        const char l = c.toLatin1();
        const bool ok = (l >= '0' && l <= '9') || l == '+' || l == '-' || l == ' ' || l == '$'
            || l == 'x' || l == 'X' || (l >= 'a' && l <= 'f') || (l >= 'A' && l <= 'F');
        if (!ok)
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString& /*input*/) const
{
}

QSize TSpinEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(fontMetrics());
    // Measures both bounds because the lower one can be wider, as with -1000..10.
    const int text = std::max(fm.horizontalAdvance(QString::number(FMinValue)),
                              fm.horizontalAdvance(QString::number(FMaxValue)));
    const int h = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt,
                                     QSize(text + 2 + fm.horizontalAdvance(QLatin1Char(' ')), h),
                                     this);
}

QSize TSpinEdit::minimumSizeHint() const
{
    return sizeHint();
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    // An unfocused field passes the wheel on to its parent, so scrolling past it does not change
    // the value.
    if (hasFocus())
        QAbstractSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void TSpinEdit::focusInEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusInEvent(event);
    if (IsControlExit(event->reason()))
        RunHandler(OnEnter);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const bool exit = IsControlExit(event->reason());
    if (exit) {
        const int v = Value();
        // Rewrites the text only when out of range: in 0..100, "250" becomes "100" but "$10" (16)
        // stays as typed. A correction runs OnChange before OnExit.
        if (CheckValue(v) != v)
            SetValue(v);
    }
    QAbstractSpinBox::focusOutEvent(event);
    if (exit)
        RunHandler(OnExit);
}

}  // namespace platform
