/*
 * Converts between text and numbers without looking at the locale, and rounds doubles to integers.
 * The Try functions report bad text by returning false and leave the caller's value alone; the
 * StrTo functions built on them throw EConvertError or fall back to a default. Going the other
 * way, FormatFixed does the decimal rounding for PositionText and for the 'f' fields of Format,
 * while FloatToStr writes the shortest digits that read back as the same double.
 */
#include "platform/numbers.h"

#include "platform/datetime.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

int HexDigit(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDigit(char16_t c)
{
    // ASCII digits only; the scanners rely on this when they subtract '0' or narrow the character
    // to char.
    return c >= '0' && c <= '9';
}

}  // namespace

bool TryStrToInt(const QString& Text, int& Value)
{
    const qsizetype n = Text.size();
    qsizetype i = 0;
    // Only leading blanks are skipped; a trailing one fails in the digit loops below.
    while (i < n && Text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (Text[i] == QLatin1Char('+') || Text[i] == QLatin1Char('-'))) {
        // The sign comes before any hex prefix, so "-$10" is -16 and "$-10" is refused.
        negative = Text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n
        && (Text[i] == QLatin1Char('$') || Text[i] == QLatin1Char('x')
            || Text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && Text[i] == QLatin1Char('0')
               && (Text[i + 1] == QLatin1Char('x') || Text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // Catches empty text as well as a sign or prefix with no digits after it.
    if (i >= n)
        return false;
    if (hex) {
        unsigned long long v = 0;
        for (; i < n; ++i) {
            const int d = HexDigit(Text[i].unicode());
            if (d < 0)
                return false;
            v = v * 16 + unsigned(d);
            // Testing after every digit keeps v small enough that the next multiplication cannot
            // overflow, however long the text is.
            if (v > 0xFFFFFFFFULL)
                return false;
        }
        const auto bits = static_cast<std::uint32_t>(v);
        // All 32 bits may be used, so "$FFFFFFFF" gives -1. Negating as unsigned wraps instead of
        // overflowing: "-$FFFFFFFF" gives 1.
        std::uint32_t result = negative ? 0u - bits : bits;
        Value = static_cast<int>(result);  // two's complement pattern
        return true;
    }
    long long v = 0;
    for (; i < n; ++i) {
        const char16_t c = Text[i].unicode();
        if (!IsDigit(c))
            return false;
        v = v * 10 + (c - '0');
        // One more than INT_MAX is let through here because "-2147483648" is valid; the range
        // check after the sign is applied refuses it when positive.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    Value = int(v);
    return true;
}

int StrToIntDef(const QString& Text, int Default)
{
    int v = 0;
    return TryStrToInt(Text, v) ? v : Default;
}

int StrToInt(const QString& Text)
{
    int v = 0;
    if (!TryStrToInt(Text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return v;
}

namespace {

// Checks the syntax by hand and copies the accepted characters into s, which from_chars then
// converts. TrailingBlanks tells whether blanks after the number are allowed. Value is written
// only on success.
bool ScanDecimal(const QString& Text, double& Value, bool TrailingBlanks)
{
    const qsizetype n = Text.size();
    qsizetype i = 0;
    while (i < n && Text[i] == QLatin1Char(' '))
        ++i;
    std::string s;
    s.reserve(std::size_t(n));
    if (i < n && (Text[i] == QLatin1Char('+') || Text[i] == QLatin1Char('-'))) {
        // A leading '+' is accepted but not copied, since from_chars would refuse it.
        if (Text[i] == QLatin1Char('-'))
            s += '-';
        ++i;
    }
    int digits = 0;
    while (i < n && IsDigit(Text[i].unicode())) {
        s += char(Text[i].unicode());
        ++i;
        ++digits;
    }
    if (i < n && Text[i] == QLatin1Char('.')) {
        s += '.';
        ++i;
        while (i < n && IsDigit(Text[i].unicode())) {
            s += char(Text[i].unicode());
            ++i;
            ++digits;
        }
    }
    // Counted over both sides of the point, so "5." and ".5" pass while "." and "-" do not.
    if (digits == 0)
        return false;
    if (i < n && (Text[i] == QLatin1Char('e') || Text[i] == QLatin1Char('E'))) {
        s += 'e';
        ++i;
        if (i < n && (Text[i] == QLatin1Char('+') || Text[i] == QLatin1Char('-'))) {
            s += char(Text[i].unicode());
            ++i;
        }
        int expDigits = 0;
        while (i < n && IsDigit(Text[i].unicode())) {
            s += char(Text[i].unicode());
            ++i;
            ++expDigits;
        }
        // An 'e' must be followed by at least one digit: "1e" and "1e+" fail.
        if (expDigits == 0)
            return false;
    }
    if (TrailingBlanks)
        while (i < n && Text[i] == QLatin1Char(' '))
            ++i;
    if (i != n)
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (end != s.data() + s.size())
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Too small: a value of zero (from_chars leaves v alone); too large:
        // not a number.
        bool tiny = false;
        // The sign of the exponent tells the two cases apart: "1e-400" becomes 0, "1e400" is
        // refused.
        const auto e = s.find('e');
        if (e != std::string::npos)
            tiny = s[e + 1] == '-';
        if (!tiny)
            return false;
        v = s[0] == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(v))
        return false;
    Value = v;
    return true;
}

}  // namespace

bool TryStrToFloat(const QString& Text, double& Value)
{
    return ScanDecimal(Text, Value, true);
}

double StrToFloat(const QString& Text)
{
    double v = 0;
    if (!TryStrToFloat(Text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    return v;
}

double StrToFloatOrZero(const QString& Text)
{
    double v = 0;
    // Stricter than TryStrToFloat about the end of the text: "1.5 " reads as 1.5 there but gives 0
    // here.
    return ScanDecimal(Text, v, false) ? v : 0.0;
}

long long Round64(double X)
{
    // NaN compares false with every bound below and has no integer value to convert to, so it must
    // be caught first.
    if (std::isnan(X))
        return 0;
    // 2^63 is exact as a double; anything at or beyond it saturates.
    if (X >= 9223372036854775808.0)
        return LLONG_MAX;
    // -2^63 itself fits a long long, hence the strict comparison here against the >= above.
    if (X < -9223372036854775808.0)
        return LLONG_MIN;
    // nearbyint rounds halves to even in the default rounding mode; do it
    // by hand so a changed mode cannot change the result.
    double r = std::floor(X);
    const double diff = X - r;  // exact for doubles
    // Halves go to the even neighbour: 2.5 has floor 2 and stays 2, 3.5 goes from 3 to 4, and -2.5
    // has floor -3, which is odd, so it becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    if (r >= 9223372036854775808.0)
        return LLONG_MAX;
    return static_cast<long long>(r);
}

int Round(double X)
{
    const long long r = Round64(X);
    // Results outside the int range saturate, as they do in Round64 for its wider range.
    if (r > INT_MAX)
        return INT_MAX;
    if (r < INT_MIN)
        return INT_MIN;
    return int(r);
}

int Trunc(double X)
{
    if (std::isnan(X))
        return 0;
    // The bounds are the first whole numbers whose truncation no longer fits: 2147483647.9 still
    // gives INT_MAX and -2147483648.9 still gives INT_MIN by the plain cast.
    if (X >= 2147483648.0)
        return INT_MAX;
    if (X <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(X);
}

QString IntToStr(long long Value)
{
    return QString::number(Value);
}

QString FormatInt(long long Value, int Width)
{
    // Width is a minimum: longer numbers come out whole.
    return QString::number(Value).rightJustified(Width, QLatin1Char(' '));
}

QString FormatFixed(double Value, int Decimals, int Width)
{
    // The upper limit also keeps the index Decimals well inside the 1080 fraction digits used for
    // rounding.
    if (Decimals < 0)
        Decimals = 0;
    if (Decimals > 20)
        Decimals = 20;
    QString text;
    if (std::isnan(Value)) {
        text = QStringLiteral("NAN");
    } else if (std::isinf(Value)) {
        text = Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    } else {
        // The exact decimal expansion of the double (a double's fraction has at
        // most 1074 digits), then rounded here: to the nearest, exact ties away
        // from zero. printf alone would take exact ties to even, and it writes
        // the C locale's decimal separator (',' under de_DE): to_chars never
        // looks at the locale.
        const bool negative = std::signbit(Value);
        // Rounding works on the magnitude and the sign is put back at the end, so -0.125 and 0.125
        // round alike, to -0.13 and 0.13 at two decimals.
        const double a = std::fabs(Value);
        // At most 309 whole digits, the '.', 1080 decimals.
        std::vector<char> buf(1500);
        const auto [end, ec]
            = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, 1080);
        // The buffer fits every double, so this cannot fail.
        if (ec != std::errc())
            return QStringLiteral("NAN").rightJustified(Width, QLatin1Char(' '));
        std::string digits(buf.data(), end);
        // A precision of 1080 guarantees a point in the text, so dot is a real position.
        const auto dot = digits.find('.');
        std::string whole = digits.substr(0, dot);
        std::string frac = digits.substr(dot + 1);
        // The digits are kept without the point so that a carry can run from the decimals into the
        // whole part.
        std::string kept = whole + frac.substr(0, std::size_t(Decimals));
        // Round up when the rest is half or more: its first digit decides,
        // as an exact tie (5 followed by zeros) goes up too.
        if (frac[std::size_t(Decimals)] >= '5') {
            int k = int(kept.size()) - 1;
            // A carry turns nines into zeros and moves left. For 9.96 at one decimal, kept is "99"
            // and the next digit 6 rounds up: both nines become zeros, a 1 goes in front, and
            // "100" is split into "10.0".
            while (k >= 0 && kept[std::size_t(k)] == '9') {
                kept[std::size_t(k)] = '0';
                --k;
            }
            if (k < 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[std::size_t(k)];
        }
        // Taken after rounding, as the carry may have added a whole digit.
        const std::size_t wholeLen = kept.size() - std::size_t(Decimals);
        std::string out = kept.substr(0, wholeLen);
        if (Decimals > 0)
            out += '.' + kept.substr(wholeLen);
        // A value that rounds to zero loses its minus: -0.04 at one decimal gives "0.0".
        const bool zero = kept.find_first_not_of('0') == std::string::npos;
        if (negative && !zero)
            out.insert(out.begin(), '-');
        text = QString::fromLatin1(out.data(), qsizetype(out.size()));
    }
    return text.rightJustified(Width, QLatin1Char(' '));
}

QString PositionText(double Value)
{
    return FormatFixed(Value, 1, 3);
}

QString FloatToStr(double Value)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Handled early so that negative zero shows no sign and zero does not fall into the scientific
    // branch.
    if (Value == 0)
        return QStringLiteral("0");
    char buf[64];
    const double a = std::fabs(Value);
    std::to_chars_result r{};
    // Without a precision, to_chars gives the fewest digits that read back as the same value.
    // Outside this range fixed notation would run to long rows of zeros.
    if (a >= 1e-5 && a < 1e15)
        r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::fixed);
    else
        r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific);
    const std::string_view digits(buf, std::size_t(r.ptr - buf));
    // "1e+300" -> "1E300", "2.5e-05" -> "2.5E-5". The text is put together
    // from views of the digits, never by assigning into a string that is
    // being cut.
    const auto e = digits.find('e');
    if (e == std::string_view::npos)
        return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    std::string_view exp = digits.substr(e + 1);
    bool neg = false;
    if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) {
        neg = exp.front() == '-';
        exp.remove_prefix(1);
    }
    // to_chars writes at least two exponent digits, so "05" is cut to "5".
    const auto lead = exp.find_first_not_of('0');
    exp = lead == std::string_view::npos ? std::string_view("0") : exp.substr(lead);
    QString text = QString::fromLatin1(digits.data(), qsizetype(e));
    text += QLatin1Char('E');
    if (neg)
        text += QLatin1Char('-');
    text += QLatin1String(exp.data(), qsizetype(exp.size()));
    return text;
}

// Fills fields of the form %[-][width][.precision]type with the arguments in order. Type is d, f
// or s in either case. A missing argument or one of the wrong kind throws; surplus arguments are
// ignored.
QString Format(const QString& Pattern, std::initializer_list<TFormatArg> Args)
{
    const auto fail = [&Pattern]() -> EConvertError {
        return EConvertError(
            QStringLiteral("Format '%1' invalid or incompatible with argument").arg(Pattern));
    };
    QString out;
    out.reserve(Pattern.size() + 16);
    auto arg = Args.begin();
    const qsizetype n = Pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Pattern[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // From here on i is checked after each step, since the pattern may end in the middle of a
        // field.
        if (++i >= n)
            throw fail();
        if (Pattern[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        bool left = false;
        if (Pattern[i] == QLatin1Char('-')) {
            left = true;
            if (++i >= n)
                throw fail();
        }
        // Width and precision are capped so a silly pattern cannot ask for a
        // gigabyte of blanks.
        constexpr int kMaxField = 1000;
        int width = 0;
        while (i < n && IsDigit(Pattern[i].unicode())) {
            // Capping at each digit also keeps the int from overflowing on a long run of digits.
            width = std::min(kMaxField, width * 10 + (Pattern[i].unicode() - '0'));
            ++i;
        }
        // -1 means no precision was given; a point with no digits after it means 0.
        int precision = -1;
        if (i < n && Pattern[i] == QLatin1Char('.')) {
            ++i;
            precision = 0;
            while (i < n && IsDigit(Pattern[i].unicode())) {
                precision = std::min(kMaxField, precision * 10 + (Pattern[i].unicode() - '0'));
                ++i;
            }
        }
        // Must come before arg is read below.
        if (i >= n || arg == Args.end())
            throw fail();
        const char16_t type = Pattern[i].toLower().unicode();
        const auto& v = arg->Value();
        ++arg;
        QString field;
        if (type == 'd') {
            const long long* iv = std::get_if<long long>(&v);
            if (iv == nullptr)
                throw fail();
            // Negated as unsigned, because the smallest long long has no positive counterpart. The
            // sign is added after the zero padding, so "%.3d" with -7 gives "-007".
            QString digits
                = QString::number(*iv < 0 ? -(unsigned long long)(*iv) : (unsigned long long)(*iv));
            if (precision > digits.size())
                digits = digits.rightJustified(precision, QLatin1Char('0'));
            field = (*iv < 0 ? QStringLiteral("-") : QString()) + digits;
        } else if (type == 'f') {
            double dv = 0;
            if (const double* d = std::get_if<double>(&v))
                dv = *d;
            else if (const long long* iv = std::get_if<long long>(&v))
                dv = double(*iv);
            else
                throw fail();
            // Two decimals by default; whole numbers are accepted too, so "%f" with 3 gives
            // "3.00".
            field = FormatFixed(dv, precision < 0 ? 2 : precision);
        } else if (type == 's') {
            const QString* sv = std::get_if<QString>(&v);
            if (sv == nullptr)
                throw fail();
            // For text the precision is a maximum length: "%.2s" with "abc" gives "ab".
            field = precision >= 0 ? sv->left(precision) : *sv;
        } else {
            throw fail();
        }
        // Width only pads, it does not cut: "%6.2f" with 3.14159 gives two blanks and "3.14".
        out += left ? field.leftJustified(width, QLatin1Char(' '))
                    : field.rightJustified(width, QLatin1Char(' '));
    }
    return out;
}

}  // namespace platform
