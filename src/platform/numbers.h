// Number conversions and formatting, independent of the locale: '.' is the
// decimal separator everywhere, digits are ASCII.
#pragma once

#include <QString>

#include <concepts>
#include <initializer_list>
#include <variant>

namespace platform {

// Integer conversion: leading spaces (U+0020 only) skipped, an optional '+' or
// '-', then decimal digits, or hexadecimal digits after '$', 'x', 'X', '0x' or
// '0X'. Nothing may follow, trailing blanks included. Decimal values must lie
// in -2147483648..2147483647; hexadecimal values take up to 8 digits
// (0..FFFFFFFF) and are read as the 32-bit pattern ($FFFFFFFF is -1), the
// sign then applied.
bool TryStrToInt(const QString& Text, int& Value);
int StrToIntDef(const QString& Text, int Default);
// Throws EConvertError("'<text>' is not a valid integer value").
int StrToInt(const QString& Text);

// Decimal conversion: leading spaces skipped, an optional sign, digits with an
// optional '.' and fraction (at least one digit in all), an optional exponent
// 'E' or 'e' with an optional sign and at least one digit, then trailing
// spaces. Nothing else (no hex, no INF/NAN). A value too large for a double is
// not a number; one too small becomes 0 or a subnormal. Result correctly
// rounded.
bool TryStrToFloat(const QString& Text, double& Value);
// Throws EConvertError("'<text>' is not a valid floating point value").
double StrToFloat(const QString& Text);
// The settings, place-file and dialog rule: the same grammar without the
// trailing spaces; text that is not such a number as a whole gives 0.
double StrToFloatOrZero(const QString& Text);

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Trunc cuts toward zero. Both saturate where the
// result does not fit: beyond the int range they give INT_MAX or INT_MIN, and
// NaN gives 0 (the platform would raise an invalid-operation fault instead).
int Round(double X);
int Trunc(double X);
long long Round64(double X);  // same rules, 64-bit range

// Decimal integer text ("%d"); with Width the text is padded with blanks on
// the left to at least Width characters ("%5d").
QString IntToStr(long long Value);
QString FormatInt(long long Value, int Width = 0);

// Fixed-point text with Decimals digits after '.' (0 gives no '.'), padded
// with blanks on the left to at least Width characters: "%W.Df".
// Rounding is to the nearest on the EXACT binary value, and an exact tie goes
// away from zero: 51.25 -> "51.3", -51.25 -> "-51.3", 0.125 -> "0.13" with 2
// decimals, but 0.15 (stored as 0.1499999...) -> "0.1" and 0.05 (stored as
// 0.05000000000000000277) -> "0.1". A value that rounds to zero is written
// without a minus sign ("0.0", never "-0.0"). NaN gives "NAN", infinities
// "INF" and "-INF" (padded like numbers). Decimals is limited to 0..20.
QString FormatFixed(double Value, int Decimals, int Width = 0);

// The one-decimal position text of latitudes and longitudes:
// FormatFixed(Value, 1, 3), so 40 -> "40.0", -3.25 -> "-3.3", 51.25 -> "51.3".
QString PositionText(double Value);

// The shortest text that converts back to the same double ("0.1", "51.25",
// "1E300", "-2.5E-5"), with 'E' exponents outside 1e-5..1e15; "NAN", "INF",
// "-INF".
QString FloatToStr(double Value);

// One argument of Format: an integer, a double or a text.
class TFormatArg {
public:
    template <std::integral T>
    TFormatArg(T V)
        : Value_(static_cast<long long>(V))
    {
    }
    TFormatArg(double V)
        : Value_(V)
    {
    }
    TFormatArg(const QString& V)
        : Value_(V)
    {
    }
    TFormatArg(const char* V)
        : Value_(QString::fromUtf8(V))
    {
    }
    const std::variant<long long, double, QString>& Value() const { return Value_; }

private:
    std::variant<long long, double, QString> Value_;
};

// printf-like formatting with the platform's rules, whatever the locale:
// "%[-][width][.precision]type" with type
//   d  an integer; precision = least number of digits (zero-filled),
//   f  a number, FormatFixed with precision decimals (2 when not given);
//      integers are accepted too,
//   s  a text; precision = most characters taken,
// width pads with blanks on the left ('-': on the right); "%%" is a '%'.
// Types are read without regard to case ("%F" is "%f"). A missing argument,
// an unknown type or a double for %d throws EConvertError("Format '<pattern>'
// invalid or incompatible with argument"); extra arguments are ignored.
// Format("DX: %s, Distance %5.0fkm", {name, 812.3}) -> "DX: G, Distance   812km".
QString Format(const QString& Pattern, std::initializer_list<TFormatArg> Args);

}  // namespace platform
