/*
 * Converts between day-count doubles, calendar fields and text. Decoding a date or a time starts
 * in SplitMSecs, which rounds to the millisecond once, so both agree on the day a value belongs
 * to. Encoding runs the other way: the Try functions check the ranges and do the arithmetic, and
 * the throwing forms wrap them. Text parsing moves one position through the string with small
 * scanners and leaves the final range check to TryEncodeTime. The clock replaced by SetClock is
 * the only state kept between calls.
 */
#include "platform/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

constexpr long long kMSecsPerDay = 86400000LL;
// Days from 1 January of year 1 (day 1) to 30 December 1899 (day 0 here).
constexpr long long kDateDelta = 693594;
// 1 January 1 and 31 December 9999 as day counts.
constexpr long long kMinDay = -693593;
constexpr long long kMaxDay = 2958465;

constexpr int kMonthDays[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// The value split into whole days (toward zero, as the platform does) and the
// milliseconds of the day, after rounding to the millisecond.
void SplitMSecs(TDateTime Value, long long& Days, long long& MSecs)
{
    if (!std::isfinite(Value)) {
        Days = 0;
        MSecs = 0;
        return;
    }
    // The clamp comes before the cast because converting a double outside the range of long long
    // is undefined. The limit, about 2.6e14, is well below 2^53, so a double holds every
    // millisecond count up to it exactly.
    constexpr double kLimit = double(kMaxDay + 1) * double(kMSecsPerDay);
    double scaled = std::nearbyint(Value * double(kMSecsPerDay));
    if (scaled > kLimit)
        scaled = kLimit - 1;
    if (scaled < -kLimit)
        scaled = -kLimit + 1;
    const long long total = static_cast<long long>(scaled);
    Days = total / kMSecsPerDay;
    // The remainder is taken from the magnitude to keep the time of day positive: -1.25 is
    // -108000000 ms, giving day -1 and 21600000 ms, which is 06:00.
    MSecs = (total < 0 ? -total : total) % kMSecsPerDay;
    // The limit above is symmetric, but the calendar reaches only 693593 days back, so large
    // negative values still need this bound; it keeps DecodeDate's n from going below 0.
    if (Days < kMinDay)
        Days = kMinDay;
    if (Days > kMaxDay)
        Days = kMaxDay;
}

}  // namespace

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toUtf8().toStdString())
{
}

QString EConvertError::Message() const
{
    return QString::fromUtf8(what());
}

bool IsLeapYear(int Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysInMonth(int Year, int Month)
{
    if (Month < 1 || Month > 12)
        return 0;
    return kMonthDays[IsLeapYear(Year) ? 1 : 0][Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Value)
{
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12)
        return false;
    if (Day < 1 || Day > DaysInMonth(Year, Month))
        return false;
    const int* days = kMonthDays[IsLeapYear(Year) ? 1 : 0];
    long long d = Day;
    for (int m = 0; m < Month - 1; ++m)
        d += days[m];
    const long long y = Year - 1;
    // Adds the whole years before this one and their leap days. For 1 January 1900, y is 1899 and
    // the sum is 1 + 693135 + 474 - 18 + 4 = 693596, which becomes day 2.
    d += y * 365 + y / 4 - y / 100 + y / 400;
    Value = double(d - kDateDelta);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime value = 0;
    if (!TryEncodeDate(Year, Month, Day, value))
        throw EConvertError(QString::fromLatin1(kDateEncodeError));
    return value;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Value)
{
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0
        || MSec > 999)
        return false;
    const long long ms = ((Hour * 60LL + Min) * 60 + Sec) * 1000 + MSec;
    Value = double(ms) / double(kMSecsPerDay);
    return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    TDateTime value = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, value))
        throw EConvertError(QString::fromLatin1(kTimeEncodeError));
    return value;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day)
{
    long long days = 0, msecs = 0;
    SplitMSecs(Value, days, msecs);
    // Days since 1 January of year 1, 0-based, then 400-, 100-, 4- and 1-year
    // cycles.
    long long n = days + kDateDelta - 1;
    long long y = 1;
    y += (n / 146097) * 400;
    n %= 146097;
    // The last day of a 400-year cycle has n = 146096 and would divide into a fifth century.
    // Capped at 3, it leaves 36524 days, then 24 four-year cycles and 1460 days, where q needs the
    // same cap; the result is 31 December of year 400.
    long long c = n / 36524;
    if (c == 4)
        c = 3;  // 31 December of a 400th year
    y += c * 100;
    n -= c * 36524;
    y += (n / 1461) * 4;
    n %= 1461;
    long long q = n / 365;
    if (q == 4)
        q = 3;  // 31 December of a leap year
    y += q;
    n -= q * 365;
    const int* mdays = kMonthDays[IsLeapYear(int(y)) ? 1 : 0];
    int m = 0;
    while (n >= mdays[m]) {
        n -= mdays[m];
        ++m;
    }
    Year = int(y);
    Month = m + 1;
    Day = int(n) + 1;
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec)
{
    long long days = 0, msecs = 0;
    SplitMSecs(Value, days, msecs);
    MSec = int(msecs % 1000);
    msecs /= 1000;
    Sec = int(msecs % 60);
    msecs /= 60;
    Min = int(msecs % 60);
    Hour = int(msecs / 60);
}

double Frac(double X)
{
    // Infinity minus infinity would give NaN.
    if (std::isinf(X))
        return 0.0;
    return X - std::trunc(X);
}

double Int(double X)
{
    return std::trunc(X);
}

namespace {

TClock& ClockHook()
{
    // Built on first use, so a clock can be set even while other static objects are being
    // initialised.
    static TClock Hook;
    return Hook;
}

}  // namespace

TClock SetClock(TClock Clock)
{
    TClock Previous = std::move(ClockHook());
    ClockHook() = std::move(Clock);
    return Previous;
}

TDateTime Now()
{
    if (const TClock& Hook = ClockHook())
        return Hook();
    using namespace std::chrono;
    const auto now = system_clock::now();
    const long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = std::time_t(ms / 1000);
    int msec = int(ms % 1000);
    // Before 1970 the count is negative and division truncates toward zero: -1 ms gives 0 s and -1
    // ms, turned here into -1 s and 999 ms.
    if (msec < 0) {
        msec += 1000;
        --secs;
    }
    std::tm local{};
    if (localtime_r(&secs, &local) == nullptr)
        return 0.0;
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date))
        return 0.0;
    // A leap second (tm_sec 60) counts as the last millisecond-free second.
    TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, msec, time);
    return date + time;
}

namespace {

void SkipBlanks(const QString& s, qsizetype& pos)
{
    while (pos < s.size() && s[pos] == QLatin1Char(' '))
        ++pos;
}

// On failure number stays unchanged, but pos has already moved past the blanks; ScanChar moves it
// the same way.
bool ScanNumber(const QString& s, qsizetype& pos, int& number)
{
    SkipBlanks(s, pos);
    qsizetype i = pos;
    int n = 0;
    // At most four digits, as the platform reads them: a fifth one is left
    // over and makes the text invalid.
    while (i < s.size() && i - pos < 4 && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        n = n * 10 + (s[i].unicode() - '0');
        ++i;
    }
    if (i == pos)
        return false;
    number = n;
    pos = i;
    return true;
}

bool ScanChar(const QString& s, qsizetype& pos, char c)
{
    SkipBlanks(s, pos);
    if (pos < s.size() && s[pos] == QLatin1Char(c)) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

bool TryStrToTime(const QString& Text, TDateTime& Value)
{
    qsizetype pos = 0;
    int hour = 0, min = 0, sec = 0, msec = 0;
    if (!ScanNumber(Text, pos, hour))
        return false;
    if (ScanChar(Text, pos, ':')) {
        if (!ScanNumber(Text, pos, min))
            return false;
        if (ScanChar(Text, pos, ':')) {
            if (!ScanNumber(Text, pos, sec))
                return false;
            // The digits are a count of milliseconds, not a decimal fraction: ".5" is 5 ms.
            if (ScanChar(Text, pos, '.') && !ScanNumber(Text, pos, msec))
                return false;
        }
    }
    // "AM" or "PM" (any case) may follow, with or without a blank before it;
    // the hour is then 1..12 of that half of the day, 12 AM being midnight.
    SkipBlanks(Text, pos);
    if (pos + 2 <= Text.size()) {
        // Clearing bit 5 makes 'a', 'p', 'm' upper case and no other
        // character one of 'A', 'P', 'M'.
        const char16_t first = Text[pos].unicode() & ~char16_t(0x20);
        const char16_t second = Text[pos + 1].unicode() & ~char16_t(0x20);
        if ((first == 'A' || first == 'P') && second == 'M') {
            if (hour < 1 || hour > 12)
                return false;
            // 12 becomes 0 before the half day is added: 12 AM gives 0, 12 PM gives 12 and 1 PM
            // gives 13.
            hour %= 12;
            if (first == 'P')
                hour += 12;
            pos += 2;
            SkipBlanks(Text, pos);
        }
    }
    // Leftover characters reject the text here, while an hour such as 1234 gets through and fails
    // in TryEncodeTime, which writes Value only on success.
    if (pos != Text.size())
        return false;
    return TryEncodeTime(hour, min, sec, msec, Value);
}

TDateTime StrToTime(const QString& Text)
{
    TDateTime value = 0;
    if (!TryStrToTime(Text, value))
        throw EConvertError(QString::fromLatin1(kInvalidTimeFormat).arg(Text));
    return value;
}

QString FormatTimeHHNN(TDateTime Value)
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Value, h, m, s, ms);
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

}  // namespace platform
