// Date-time as a day count: a double whose whole part counts days from
// 30 December 1899 and whose fraction is the time of day (0.5 = 12:00).
// Negative values count backwards; their fraction is still the time of day
// taken as a positive part (-1.25 is 29 December 1899 06:00).
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace platform {

using TDateTime = double;

// The conversion error of the platform: bad dates, bad times, bad numbers.
// what() is UTF-8; Message() gives it back as a QString.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString Message() const;
};

// The platform's own message texts, used as they stand.
inline constexpr const char* kDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* kTimeEncodeError = "Invalid argument to time encode";
inline constexpr const char* kInvalidTimeFormat = "'%1' is not a valid time";  // %1 = the text

bool IsLeapYear(int Year);
// Days in Month (1..12) of Year (Gregorian); 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);

// Year 1..9999, Month 1..12, Day 1..DaysInMonth. Anything else throws
// EConvertError(kDateEncodeError); the Try form returns false instead and
// leaves Value alone.
TDateTime EncodeDate(int Year, int Month, int Day);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Value);

// Hour 0..23, Min 0..59, Sec 0..59, MSec 0..999; the fraction of a day.
// Anything else throws EConvertError(kTimeEncodeError).
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Value);

// Both split the value rounded to the nearest millisecond, so 0.99999999999
// decodes as midnight of the next day. A value that is not finite decodes as
// 30 December 1899 00:00; one beyond the years 1..9999 as the nearest end.
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);

// The fractional part, with the sign of X (X - Trunc(X)); 0 for infinities,
// NaN stays NaN.
double Frac(double X);
// The whole part toward zero, as a double.
double Int(double X);

// The PC clock's local date and time, to the millisecond, unless a clock was
// set: tests fix the time with SetClock, and an empty clock restores the PC's.
// SetClock returns the clock installed before.
using TClock = std::function<TDateTime()>;
TClock SetClock(TClock Clock);
TDateTime Now();

// A time of day from text, ':' separating the fields, whatever the locale:
//   [blanks] H [blanks] [':' M [':' S ['.' ms]]] [blanks] [AM | PM] [blanks]
// each field 1 to 4 decimal digits, Hour < 24, Min < 60, Sec < 60, ms < 1000.
// So "12:00", "7:5" (07:05), "12" (12:00) and "12:00:30" convert, "25:00",
// "12:60", "", "12:" and "12:00x" do not. "AM" or "PM", in any case and with
// or without a blank before it, takes an hour of 1..12 of that half of the
// day: "1:00 PM" is 13:00, "12:00 AM" 00:00, "12:30pm" 12:30; "0:30 AM" and
// "13:00 PM" do not convert. Throws EConvertError("'<text>' is not a valid
// time").
TDateTime StrToTime(const QString& Text);
bool TryStrToTime(const QString& Text, TDateTime& Value);

// The time of day as two-digit 24-hour hours, ':', two-digit minutes
// ("hh:nn"); seconds are dropped, not rounded (after the millisecond rounding
// of DecodeTime).
QString FormatTimeHHNN(TDateTime Value);

}  // namespace platform
