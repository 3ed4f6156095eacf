#include "app/core/locator.h"

#include "platform/cp1252.h"
#include "platform/numbers.h"

#include <QByteArray>

#include <climits>
#include <cmath>

namespace {

// x truncated toward zero to 64 bits, saturated; NaN gives 0.
long long Trunc64(long double X)
{
    if (std::isnan(X))
        return 0;
    if (X >= 0x1p63L)
        return LLONG_MAX;
    if (X <= -0x1p63L)
        return LLONG_MIN;
    return static_cast<long long>(X);
}

// An 8-bit character code kept to its low byte, as a character of the code page.
QChar CodeChar(long long Code)
{
    const auto byte = static_cast<unsigned char>(static_cast<unsigned long long>(Code) & 0xFF);
    if (byte < 0x80 || byte >= 0xA0)  // the same number in Unicode
        return QChar(byte);
    return platform::DecodeCp1252(QByteArray(1, static_cast<char>(byte))).at(0);
}

}  // namespace

void LocatorToLatLon(const QString& Locator, double& Long, double& Lat)
{
    Long = 0.0;
    Lat = 0.0;
    QByteArray u = platform::EncodeCp1252(Locator);
    if (u.size() != 6)
        return;
    for (char& ch : u) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    }
    const auto code
        = [&u](int i) { return static_cast<long double>(static_cast<unsigned char>(u[i])); };
    Long = static_cast<double>(
        180.0L
        - ((code(0) - 65) * 20 + (code(2) - 48) * 2 + (code(4) - 65) * 0.0833333L + 0.00416667L));
    Lat = static_cast<double>((code(1) - 65) * 10 + (code(3) - 48) + (code(5) - 65) * 0.0416667L
                              - 90 + 0.00208333L);
}

QString LatLonToLocator(double Long, double Lat)
{
    const double c = 180.0 - Long;
    const double e = Lat + 90.0;
    const int ci = platform::Trunc(c);
    const int ei = platform::Trunc(e);

    QString loc(6, QChar(u' '));
    loc[0] = CodeChar(65LL + ci / 20);
    int r = ci % 20;
    if (r < 0)
        r += 20;
    loc[2] = CodeChar(48 + r / 2);
    // No correction of a negative remainder here, unlike the other characters.
    loc[4] = CodeChar(97 + Trunc64(static_cast<long double>(c) * 12) % 24);
    loc[1] = CodeChar(65LL + ei / 10);
    r = ei % 10;
    if (r < 0)
        r += 10;
    loc[3] = CodeChar(48 + r);
    long long s = Trunc64(static_cast<long double>(e) * 24) % 24;
    if (s < 0)
        s += 24;
    loc[5] = CodeChar(97 + s);
    return loc;
}
