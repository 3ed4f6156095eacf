#include "platform/timepicker.h"

#include "platform/datetime.h"
#include "platform/exitedit.h"

#include <QFocusEvent>
#include <QLocale>

#include <cmath>

namespace platform {

namespace {

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 JulianDayOfZero = 2415019;  // 30 December 1899
constexpr qint64 FirstDay = -693593;         // 1 January 1
constexpr qint64 LastDay = 2958465;          // 31 December 9999

const QDateTime& EarliestShown()
{
    static const QDateTime t(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return t;
}

const QDateTime& LatestShown()
{
    static const QDateTime t(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    return t;
}

// The day count's date and time of day: the
// whole days toward zero, the time of day from the fraction's magnitude
// (-1.25 is 29 December 1899, 06:00).
bool Split(double value, qint64& days, qint64& msOfDay)
{
    if (!std::isfinite(value))
        return false;
    const double ms = std::round(value * double(MSecsPerDay));
    if (std::fabs(ms) > 9.0e17)
        return false;
    const qint64 total = qint64(ms);
    days = total / MSecsPerDay;
    msOfDay = std::llabs(total % MSecsPerDay);
    return days >= FirstDay && days <= LastDay;
}

}  // namespace

QString PickerFormatToQt(const QString& format)
{
    // The letters mean the same in both but the AM/PM mark: our
    // t / tt is Qt's AP, and only with it do h / hh count 1 to 12.
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
        } else if (!quoted && c == QLatin1Char('t')) {
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
                ++i;
            out += QStringLiteral("AP");
        } else {
            out += c;
        }
    }
    return out;
}

TDateTimePicker::TDateTimePicker(QWidget* parent)
    : QDateTimeEdit(parent)
{
    // ASCII digits, ':' and AM/PM whatever the system's locale, as every
    // other time the program writes or reads.
    setLocale(QLocale::c());
    setTimeSpec(Qt::UTC);
    setCalendarPopup(false);
    setWrapping(true);  // the fields roll over (59 -> 00 minutes)
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& shown) {
        if (FSettingInCode == 0)
            UserEdited(shown);
    });
    SetFormat(QStringLiteral("HH:mm"));
}

void TDateTimePicker::SetDateTime(double value)
{
    qint64 days, ms;
    if (!Split(value, days, ms))
        throw EConvertError(QStringLiteral("Failed to set calendar date or time"));
    FDateTime = value;
    ShowValue();
}

void TDateTimePicker::SetFormat(const QString& format)
{
    FFormat = format;
    ++FSettingInCode;
    setDisplayFormat(PickerFormatToQt(format));
    --FSettingInCode;
    ShowValue();
}

void TDateTimePicker::ShowValue()
{
    qint64 days = 0, ms = 0;
    Split(FDateTime, days, ms);
    const QDateTime shown(QDate::fromJulianDay(JulianDayOfZero + days),
                          QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
    ++FSettingInCode;
    // A format without date fields pins Qt's date range to the date shown;
    // open it again so every date can be set.
    setDateTimeRange(EarliestShown(), LatestShown());
    setDateTime(shown);
    --FSettingInCode;
}

void TDateTimePicker::UserEdited(const QDateTime& shown)
{
    const qint64 days = shown.date().toJulianDay() - JulianDayOfZero;
    const double time = double(shown.time().msecsSinceStartOfDay()) / double(MSecsPerDay);
    FDateTime = days >= 0 ? double(days) + time : double(days) - time;
    RunHandler(OnChange);
}

void TDateTimePicker::focusInEvent(QFocusEvent* event)
{
    QDateTimeEdit::focusInEvent(event);
    if (IsControlExit(event->reason()))
        RunHandler(OnEnter);
}

bool TDateTimePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void TDateTimePicker::focusOutEvent(QFocusEvent* event)
{
    QDateTimeEdit::focusOutEvent(event);
    if (IsControlExit(event->reason()))
        RunHandler(OnExit);
}

}  // namespace platform
