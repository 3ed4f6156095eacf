/*
 * Checks the conversions between numbers and text, together with rounding to integers. Most tests
 * run a table of inputs through one function and its variants, so that the throwing, the
 * default-returning and the Try forms agree. Two rounding rules live side by side: Round sends
 * exact halves to the even integer, while the text functions send them away from zero. Parsing and
 * formatting must not depend on the C library's locale, which one test changes for the whole
 * process and then restores. Patterns with arguments use the same fixed-point rules as
 * FormatFixed.
 */
#include "platform/datetime.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace platform;

TEST(Numbers, IntegerConversionTable)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Leading spaces are accepted, but trailing ones and a leading tab are not. Hexadecimal input
    // may fill all 32 bits and is then read as a signed value, so $FFFFFFFF gives -1, while
    // $100000000 needs a 33rd bit and fails. Decimal input has to fit the signed range, so
    // 2147483648 fails.
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"+7", true, 7},
        {"-15", true, -15},
        {"  12", true, 12},
        {"007", true, 7},
        {"$1F", true, 31},
        {"x10", true, 16},
        {"X10", true, 16},
        {"0x1f", true, 31},
        {"0XFF", true, 255},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$7FFFFFFF", true, INT_MAX},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"12 ", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"yes", false, 0},
        {"\t5", false, 0},
        {"--5", false, 0},
        {"$G", false, 0},
        {"0b101", false, 0},
    };
    for (const auto& c : cases) {
        // A failed conversion must leave the output as it was, which the 12345 shows. The default
        // -99 is likewise the value of no row, so it cannot pass for a parsed number.
        int v = 12345;
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 12345) << c.text;
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -99), c.ok ? c.value : -99) << c.text;
    }
    // Digits of other scripts are not digits here.
    EXPECT_EQ(StrToIntDef(QString::fromUtf8("\u0661\u0662"), -1), -1);
    try {
        StrToInt(QStringLiteral("abc"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid integer value"));
    }
}

TEST(Numbers, DecimalConversionTable)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Too small and too large are treated differently: 1e-400 is accepted and becomes 0, while
    // 1e400 is an error and not infinity. Digits may be missing on one side of the point but not
    // on both.
    const Case cases[] = {
        {"40.0", true, 40.0},   {"-3.25", true, -3.25}, {"  51.5", true, 51.5},
        {"51.5  ", true, 51.5}, {"+1", true, 1},        {".5", true, 0.5},
        {"5.", true, 5},        {"1e3", true, 1000},    {"1.5E-2", true, 0.015},
        {"2e+2", true, 200},    {"0.1", true, 0.1},     {"1e-400", true, 0.0},
        {"-0", true, -0.0},     {"", false, 0},         {" ", false, 0},
        {".", false, 0},        {"-", false, 0},        {"12.5a", false, 0},
        {"abc", false, 0},      {"1,5", false, 0},      {"1e", false, 0},
        {"1e+", false, 0},      {"e5", false, 0},       {"1e400", false, 0},
        {"inf", false, 0},      {"nan", false, 0},      {"0x10", false, 0},
        {"$10", false, 0},      {"1 2", false, 0},      {"--1", false, 0},
        {"1.2.3", false, 0},
    };
    for (const auto& c : cases) {
        double v = 777;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(c.text), v), c.ok) << c.text;
        if (c.ok) {
            // Zero and negative zero compare equal, so the "-0" row does not check the sign.
            EXPECT_EQ(v, c.value) << c.text;
        }
        // The settings rule stops at the number: trailing blanks make it no number.
        const QString text = QString::fromLatin1(c.text);
        // For "51.5  " TryStrToFloat gives 51.5, but StrToFloatOrZero must give 0. Leading blanks,
        // as in "  51.5", are accepted by both.
        const bool whole = c.ok && !text.endsWith(QLatin1Char(' '));
        EXPECT_EQ(StrToFloatOrZero(text), whole ? c.value : 0.0) << c.text;
    }
    EXPECT_THROW(StrToFloat(QStringLiteral("x")), EConvertError);
}

namespace {

// Sets the C library's locale for the whole process for one test and puts the
// earlier one back, as the program runs under the user's locale.
class ScopedCLocale {
public:
    // Check Ok() before relying on the new locale: when the name is not installed, setlocale fails
    // and the earlier locale stays in force.
    explicit ScopedCLocale(const char* name)
    {
        // Called with a null name, setlocale just reports the current locale. The text belongs to
        // the C library and a later call may overwrite it, so it is copied into saved_ before the
        // locale is changed.
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Runs on an early return from a failed ASSERT too, so later tests do not inherit the comma
    // locale.
    ~ScopedCLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    // A copy would restore the locale a second time, possibly after something else had changed it.
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;
    bool Ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

}  // namespace

TEST(Numbers, DecimalConversionIgnoresTheLocale)
{
    // Both locales write ',' as the decimal separator; tools/setup.sh makes them.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        const ScopedCLocale locale(name);
        ASSERT_TRUE(locale.Ok()) << name << " is missing: run tools/setup.sh";
        // Makes sure the comma is really in force; otherwise the checks below would pass without
        // testing anything.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name;
        EXPECT_EQ(StrToFloatOrZero(QStringLiteral("51.25")), 51.25) << name;
        // The comma is no decimal separator here even when the locale says so, so the text is no
        // number and gives 0.
        EXPECT_EQ(StrToFloatOrZero(QStringLiteral("51,25")), 0.0) << name;
        double v = 0;
        EXPECT_TRUE(TryStrToFloat(QStringLiteral(" -1.5e2 "), v) && v == -150.0) << name;
        EXPECT_EQ(FormatFixed(51.25, 2), QStringLiteral("51.25")) << name;
        // The tie -51.25 goes away from zero to -51.3, five characters long, and one blank fills
        // the width of 6.
        EXPECT_EQ(FormatFixed(-51.25, 1, 6), QStringLiteral(" -51.3")) << name;
        EXPECT_EQ(FormatFixed(0.125, 2), QStringLiteral("0.13")) << name;
        EXPECT_EQ(FormatFixed(1234567.5, 0), QStringLiteral("1234568"))
            << name;  // no digit grouping
        EXPECT_EQ(PositionText(-3.25), QStringLiteral("-3.3")) << name;
        EXPECT_EQ(FloatToStr(-2.5e-6), QStringLiteral("-2.5E-6")) << name;
        EXPECT_EQ(FloatToStr(51.25), QStringLiteral("51.25")) << name;
        EXPECT_EQ(Format(QStringLiteral("%5.2f|%d|%.1f"), {1.5, 1234567, 9.96}),
                  QStringLiteral(" 1.50|1234567|10.0"))
            << name;
        EXPECT_EQ(IntToStr(-1234567), QStringLiteral("-1234567")) << name;
    }
}

TEST(Numbers, RoundHalvesToEvenAndSaturates)
{
    struct Case {
        double x;
        int round, trunc;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The values just below and
    // just above 2.5 are not halves and must go to 2 and 3. Results outside the int range stop at
    // its ends: 2147483647.5 would round to 2147483648 and becomes INT_MAX. NaN gives 0.
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {-2.5, -2, -2},
        {2.4999999999999996, 2, 2},
        {2.5000000000000004, 3, 2},
        {-7.9, -8, -7},
        {80.5, 80, 80},
        {71.5, 72, 71},
        {1e300, INT_MAX, INT_MAX},
        {-1e300, INT_MIN, INT_MIN},
        {2147483647.4, INT_MAX, INT_MAX},
        {2147483647.5, INT_MAX, INT_MAX},
        {-2147483648.5, INT_MIN, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX, INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.x), c.round) << c.x;
        EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
    }
    // This is 2^52 + 1, where neighbouring doubles are 1 apart. Rounding by adding 0.5 would
    // itself be rounded to the even 4503599627370498 and change an integer.
    EXPECT_EQ(Round64(4503599627370497.0), 4503599627370497LL);  // odd integers stay
    EXPECT_EQ(Round64(1e300), LLONG_MAX);
}

TEST(Numbers, FixedFormatRoundsExactTiesAwayFromZero)
{
    struct Case {
        double v;
        int dec, width;
        const char* text;
    };
    // The stored binary value decides, not the decimal in the source: 0.25 is an exact half and
    // gives 0.3, while 2.675 is stored slightly lower and gives 2.67. A negative value that rounds
    // to zero loses its minus sign, so -0.04 gives "0.0". The width is a minimum: 179.43 keeps its
    // six characters in a width of 5. Large values are written with all their digits and without
    // an exponent.
    const Case cases[] = {
        {51.25, 1, 3, "51.3"},
        {-51.25, 1, 3, "-51.3"},
        {-3.25, 1, 3, "-3.3"},
        {40, 1, 3, "40.0"},
        {0.25, 1, 0, "0.3"},
        {0.35, 1, 0, "0.3"},  // 0.35 is stored as 0.34999...
        {0.05, 1, 0, "0.1"},  // stored as 0.0500000000000000027
        {0.15, 1, 0, "0.1"},  // stored as 0.1499999999999999944
        {2.675, 2, 0, "2.67"},
        {0.125, 2, 0, "0.13"},
        {-0.125, 2, 0, "-0.13"},
        {9.95, 1, 0, "9.9"},
        {9.96, 1, 0, "10.0"},
        {99.95, 1, 0, "100.0"},
        {0.5, 0, 0, "1"},
        {1.5, 0, 0, "2"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {-0.04, 1, 0, "0.0"},
        {-0.0, 1, 0, "0.0"},
        {-0.05, 1, 0, "-0.1"},
        {812.3, 0, 5, "  812"},
        {7.2, 0, 3, "  7"},
        {4.04, 1, 4, " 4.0"},
        {21.34, 1, 4, "21.3"},
        {0.2, 1, 4, " 0.2"},
        {10, 2, 0, "10.00"},
        {0.5, 2, 0, "0.50"},
        {179.43, 2, 5, "179.43"},
        {-1.5, 2, 5, "-1.50"},
        {1.5, 2, 6, "  1.50"},
        {1e300, 1, 0,
         "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713"
         "75080447864043704443832883878176942523235360430575644792184786706982848387200926575803737"
         "83023379478809005936895323497079994508111903896764088007465274278014249457925878882005684"
         "2838115669472196386865459400540160.0"},
        {1e300, 0, 0,
         "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713"
         "75080447864043704443832883878176942523235360430575644792184786706982848387200926575803737"
         "83023379478809005936895323497079994508111903896764088007465274278014249457925878882005684"
         "2838115669472196386865459400540160"},
        {std::numeric_limits<double>::quiet_NaN(), 1, 4, " NAN"},
        {std::numeric_limits<double>::infinity(), 1, 0, "INF"},
        {-std::numeric_limits<double>::infinity(), 1, 0, "-INF"},
        {5e-324, 1, 0, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.v, c.dec, c.width), QString::fromLatin1(c.text))
            << c.v << " " << c.dec;
    EXPECT_EQ(PositionText(51.25), QStringLiteral("51.3"));
    EXPECT_EQ(PositionText(-80), QStringLiteral("-80.0"));
}

TEST(Numbers, PositionTextReadsBackToTheRoundedTenth)
{
    // Counting in integer tenths from -180.0 to 180.0 avoids the error that adding 0.1 again and
    // again would build up.
    for (int tenths = -1800; tenths <= 1800; ++tenths) {
        const double v = tenths / 10.0;
        // Dividing by 10.0 gives the double nearest to the decimal, and parsing the text must give
        // that same double, so exact equality is right.
        ASSERT_EQ(StrToFloatOrZero(PositionText(v)), v) << tenths;
        // Adding 0.04 stays within half a tenth, so the text must not change: 1.24 gives 1.2 and
        // -1.16 gives -1.2. Reading that text and writing it again must not move it either.
        ASSERT_EQ(PositionText(StrToFloatOrZero(PositionText(v + 0.04))), PositionText(v))
            << tenths;
    }
}

TEST(Numbers, IntegerAndShortestTexts)
{
    EXPECT_EQ(IntToStr(-42), QStringLiteral("-42"));
    EXPECT_EQ(FormatInt(3, 1), QStringLiteral("3"));
    EXPECT_EQ(FormatInt(12, 5), QStringLiteral("   12"));
    // The width never cuts a number; seven characters stay whole in a width of 3.
    EXPECT_EQ(FormatInt(-123456, 3), QStringLiteral("-123456"));
    struct Case {
        double v;
        const char* text;
    };
    // The text has just enough digits to identify the double. Large values switch to an exponent
    // at 1E15, while the 15-digit 123456789012345 is still written out. On the small side 2.5e-5
    // is plain and 2.5e-6 has an exponent. The exponent has no plus sign and no leading zeros.
    const Case cases[] = {{0.1, "0.1"},
                          {51.25, "51.25"},
                          {100, "100"},
                          {-2.5e-6, "-2.5E-6"},
                          {2.5e-5, "0.000025"},
                          {1e300, "1E300"},
                          {0.0, "0"},
                          {1e15, "1E15"},
                          {123456789012345.0, "123456789012345"},
                          {1e-300, "1E-300"},
                          {5e-324, "5E-324"},
                          {-1.5e20, "-1.5E20"},
                          {1.25e-10, "1.25E-10"}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.v), QString::fromLatin1(c.text));
}

TEST(Numbers, FormatPatternsOfTheStatusTexts)
{
    const QString deg(QChar(char16_t(0x00BA)));
    // The widths pad on the left: 812.3 with %5.0f gives two blanks and 812, and 4.04 with %4.1f
    // gives one blank and 4.0. The expected text therefore has double blanks in places.
    EXPECT_EQ(Format(QStringLiteral("DX: %s, Distance %5.0fkm, Bearing %3.0f") + deg
                         + QStringLiteral(", %1d Hops - MUF %4.1fMHz LUF %4.1fMHz"),
                     {QStringLiteral("G (England)"), 812.3, 7.2, 1, 21.34, 4.04}),
              QStringLiteral("DX: G (England), Distance   812km, Bearing   7") + deg
                  + QStringLiteral(", 1 Hops - MUF 21.3MHz LUF  4.0MHz"));
    // The longitude rounds to -179.43, which is seven characters and overruns the width of 5
    // instead of being cut.
    EXPECT_EQ(Format(QStringLiteral("Position: %5.2fW %5.2fN  Locator: %s  "),
                     {-179.428571, 1.5, "FN30as"}),
              QStringLiteral("Position: -179.43W  1.50N  Locator: FN30as  "));
    EXPECT_EQ(Format(QStringLiteral("Beacon: %6.3fMHz"), {14.1}),
              QStringLiteral("Beacon: 14.100MHz"));
    EXPECT_EQ(Format(QStringLiteral("%F|%f"), {10.0, 0.5}), QStringLiteral("10.00|0.50"));
    // In this pattern a minus aligns to the left, a precision on %d fills with zeros and a
    // precision on %s cuts the text. Without a precision %f writes two decimals, and it accepts an
    // integer argument.
    EXPECT_EQ(
        Format(QStringLiteral("%d%%|%5d|%-5d|%.3d|%-6s|%.2s|%f"), {-3, 42, 42, 7, "ab", "xyz", 2}),
        QStringLiteral("-3%|   42|42   |007|ab    |xy|2.00"));
    // The precision counts digits without the sign, so -7 needs two zeros to reach three digits.
    EXPECT_EQ(Format(QStringLiteral("%.3d"), {-7}), QStringLiteral("-007"));
    EXPECT_EQ(Format(QStringLiteral("%d %d %f"), {std::size_t(3), 4L, 1.5f}),
              QStringLiteral("3 4 1.50"));
}

TEST(Numbers, FormatRejectsBadPatternsAndArguments)
{
    // The single text argument does not fit %d and is used up by the first of two %s. The letter q
    // is no known conversion, and the last three patterns end before a conversion letter.
    for (const char* pattern : {"%d", "%s %s", "%q", "%", "%5", "%-"}) {
        EXPECT_THROW(Format(QString::fromLatin1(pattern), {"x"}), EConvertError) << pattern;
    }
    // A floating-point value is not cut down to fit %d, although an integer is accepted for %f.
    EXPECT_THROW(Format(QStringLiteral("%d"), {1.5}), EConvertError);
    EXPECT_THROW(Format(QStringLiteral("%f"), {"1.5"}), EConvertError);
    try {
        Format(QStringLiteral("%d"), {});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Format '%d' invalid or incompatible with argument"));
    }
    // The huge width is limited, so the result has 1000 characters and a bad pattern cannot ask
    // for a gigabyte of blanks.
    EXPECT_EQ(Format(QStringLiteral("%999999999d"), {1}).size(), 1000);
}
