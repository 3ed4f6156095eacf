#include "platform/spinedit.h"

#include "platform/exitedit.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <climits>
#include <cstdlib>

namespace {

// Integer conversion of the original run-time library: leading blanks, an
// optional sign, decimal digits or hexadecimal after '$', 'x' or '0x'; the
// whole text must be used and the value must fit 32 bits.
bool ParseInt(const QString& text, int& out)
{
    const QByteArray s = text.toLatin1();
    std::size_t i = 0;
    while (i < std::size_t(s.size()) && s[i] == ' ')
        ++i;
    bool neg = false;
    if (i < std::size_t(s.size()) && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < std::size_t(s.size()) && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < std::size_t(s.size()) && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= std::size_t(s.size()))
        return false;
    long long v = 0;
    for (; i < std::size_t(s.size()); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    if (neg)
        v = -v;
    if (base == 10 && (v > INT_MAX || v < INT_MIN))
        return false;
    if (base == 16 && !neg && v > INT_MAX)
        v -= 0x100000000LL;  // hexadecimal spells the 32-bit pattern
    if (v > INT_MAX || v < INT_MIN)
        return false;
    out = int(v);
    return true;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { RunHandler(OnChange); });
}

void TSpinEdit::SetRange(int minValue, int maxValue)
{
    FMinValue = minValue;
    FMaxValue = maxValue;
}

int TSpinEdit::CheckValue(int v) const
{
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
    return ParseInt(lineEdit()->text(), v) ? v : FMinValue;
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
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString& input, int& /*pos*/) const
{
    // The keys the original accepts: digits and signs, plus what the integer
    // conversion reads as hexadecimal. Acceptable, not Intermediate, so the
    // base class never "corrects" the text behind our back.
    for (const QChar c : input) {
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
        if (CheckValue(v) != v)
            SetValue(v);
    }
    QAbstractSpinBox::focusOutEvent(event);
    if (exit)
        RunHandler(OnExit);
}
