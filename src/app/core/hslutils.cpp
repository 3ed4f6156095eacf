#include "app/core/hslutils.h"

#include "platform/numbers.h"

namespace {

// platform::Round (halves to the even neighbour) done with whole numbers for
// the values a channel can take, since the base map converts some twenty
// thousand band pixels at a time; NaN and values far off go to the platform's
// own rule.
int RoundHalfEven(double X)
{
    if (!(X > -1e9 && X < 1e9))
        return platform::Round(X);
    long long r = static_cast<long long>(X);
    if (static_cast<double>(r) > X)
        --r;                                         // floor
    const double diff = X - static_cast<double>(r);  // exact
    if (diff > 0.5 || (diff == 0.5 && (r & 1) != 0))
        ++r;
    return static_cast<int>(r);
}

// A channel 0..255 from a value 0..1, halves to even; a value off the range
// (from lightness or saturation beyond 0..1) sticks at the nearer end rather
// than wrapping into another byte.
int Channel(double V)
{
    const int c = RoundHalfEven(255.0 * V);
    return c < 0 ? 0 : (c > 255 ? 255 : c);
}

}  // namespace

double MaxOf(double A, double B)
{
    return A > B ? A : B;
}

double MinOf(double A, double B)
{
    return A < B ? A : B;
}

void RGBToHSL(platform::TColor Color, double& H, double& S, double& L)
{
    const double R = (Color & 0xFF) / 255.0;
    const double G = ((Color >> 8) & 0xFF) / 255.0;
    const double B = ((Color >> 16) & 0xFF) / 255.0;
    const double Max = MaxOf(R, MaxOf(G, B));
    const double Min = MinOf(R, MinOf(G, B));
    L = (Max + Min) / 2;
    if (Max == Min) {
        H = 0;
        S = 0;
        return;
    }
    const double Delta = Max - Min;
    S = L < 0.5 ? Delta / (Max + Min) : Delta / (2 - Max - Min);
    if (R == Max)
        H = (G - B) / Delta;
    else if (G == Max)
        H = (B - R) / Delta + 2;
    else
        H = (R - G) / Delta + 4;
    H = H / 6;
    if (H < 0)
        H = H + 1;
}

platform::TColor HSLToRGB(double H, double S, double L)
{
    if (S == 0) {
        const int v = Channel(L);
        return platform::RGBToColor(v, v, v);
    }
    const double M2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    const double M1 = 2 * L - M2;
    // One channel from its hue: the rising edge, the top, the falling edge
    // and the bottom of the CSS hue curve.
    const auto HueToValue = [M1, M2](double h) {
        if (h < 0)
            h = h + 1;
        else if (h > 1)
            h = h - 1;
        double v;
        if (6 * h < 1)
            v = M1 + (M2 - M1) * h * 6;
        else if (2 * h < 1)
            v = M2;
        else if (3 * h < 2)
            v = M1 + (M2 - M1) * (2.0 / 3 - h) * 6;
        else
            v = M1;
        return Channel(v);
    };
    return platform::RGBToColor(HueToValue(H + 1.0 / 3), HueToValue(H), HueToValue(H - 1.0 / 3));
}
