// Korvel propagation model.
//
// Notation: rad(y) is Radians(y), never exactly 0; angles named in degrees
// (DECL, LONW, V, LT x 15) pass through rad() before every sine and cosine.
// R is the sunspot number as a double, A and D the summer and winter season
// weights of foF2, T1 and T2 the local hour seen from two day starts, t a hop
// angle in radians of arc, n a hop count. Every quantity is a double; x86-64
// evaluates double expressions in double, so each intermediate is "held as a
// double" where it is formed. Whole-number powers are repeated
// multiplication (IntPower), fractional ones exp(y ln x) (RealPower).
#include "model/prop.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double TwoPi = 6.283185307179586;

// Rounds half to the even neighbour (the default rounding mode), clamped into
// int so that an absurd argument cannot overflow the conversion.
int RoundHalfEven(double x)
{
    const double r = std::nearbyint(x);
    if (!(r > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (r > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

// x^n for a whole n >= 0 by square-and-multiply; a negative base is fine.
double IntPower(double x, int n)
{
    double result = 1.0;
    double base = x;
    while (n > 0) {
        if (n & 1)
            result *= base;
        base *= base;
        n >>= 1;
    }
    return result;
}

// x^y for a fractional y as exp(y ln x). The model passes x > 0 only; 0 gives
// 0 (the limit for y > 0: sin(0)^1.5 of a zero-length hop).
double RealPower(double x, double y)
{
    if (x == 0.0)
        return 0.0;
    return std::exp(y * std::log(x));
}

double Clamp1(double x)
{
    if (x > 1.0)
        return 1.0;
    if (x < -1.0)
        return -1.0;
    return x;
}

// Arcsine and arccosine built from the arctangent; the 1e-12 keeps the
// divisor above zero at +-1, so asin(1) is pi/2 - 1e-6 and acos(1) is 1e-6.
double ArcSin(double s)
{
    s = Clamp1(s);
    return std::atan(s / std::sqrt(1.0 - s * s + 1e-12));
}

double ArcCos(double v)
{
    return HalfPi - ArcSin(v);
}

// A start exactly at a pole: +-pi/2 is what 90 and -90 degrees convert to.
// There the cosine of the latitude (6e-17) is rounding noise, and the bearing
// and longitude quotients divide noise by it. A pole has no meridian of its
// own, so the geometry takes the one its longitude names: the paths are those
// of a start just off the pole on that meridian, in the limit. From the north
// pole, bearing B leads down the meridian Lon - pi + B; from the south pole,
// up the meridian Lon - B (longitudes west positive). Every other latitude,
// however near a pole, keeps the general formulas.
bool AtPole(double Lat)
{
    return Lat == HalfPi || Lat == -HalfPi;
}

int StationRatingValue = 10;  // the rating before a window sets it

}  // namespace

// ---------------------------------------------------------------------------
// Conversions

int FluxToSSN(int Flux)
{
    const double F = Flux;
    double v = 1.797429 * F - 103.7767 - 0.003384356 * (F * F) + 4.525515e-6 * (F * F * F);
    if (v < 0)
        v = 0;
    return RoundHalfEven(v);
}

int SSNToFlux(int SSN)
{
    const double R = SSN;
    return RoundHalfEven(63.74 + 0.727 * R + 0.000895 * (R * R));
}

int DayNumber(int Day, int Month)
{
    // In double, Month * 30.4 rounds to the exact 152 and 304 for May and
    // October; an extended-precision product would fall short and lose a day.
    const double d = Month * 30.4 - 30 + Day;
    return static_cast<int>(d);  // truncation toward zero
}

double Radians(double X)
{
    const double p = X * DegRad;
    // No angle in the model may be exactly 0 (sin(0) would zero divisors).
    if (p == 0.0)
        return 1e-8;
    return p;
}

double Degrees(double X)
{
    return X * RadDeg;
}

double LogTen(double X)
{
    return std::log(X) / std::log(10.0);
}

// ---------------------------------------------------------------------------
// Great-circle geometry

void CalcDistBearing(bool LongPath, double& Dist, double& Bearing, double Lat1, double Lon1,
                     double Lat2, double Lon2)
{
    // Nearly coincident or opposite points can push the cosine past +-1.
    double c = Clamp1(std::sin(Lat1) * std::sin(Lat2)
                      + std::cos(Lat1) * std::cos(Lat2) * std::cos(Lon2 - Lon1));
    // One point twice (also 180 W against 180 E): sin^2 + cos^2 can round
    // just below 1, which would put the point 1.5e-8 rad from itself at a
    // bearing of pi/2. Its cosine is 1, and its bearing north.
    const bool OnePoint = Lat1 == Lat2 && std::cos(Lon2 - Lon1) == 1.0;
    if (OnePoint)
        c = 1.0;
    Dist = std::acos(c);

    if (AtPole(Lat1) && Dist != 0.0) {
        // The bearing that leads along point 2's meridian, down from the
        // north pole or up from the south; the opposite pole lies on every
        // meridian and is reached along the start's own.
        const double Lon = Lat2 == -Lat1 ? Lon1 : Lon2;
        double b = std::fmod(Lat1 > 0.0 ? Lon - Lon1 + Pi : Lon1 - Lon, TwoPi);
        if (b < 0.0)
            b = b + TwoPi;
        Bearing = b;
    } else {
        const double num = std::sin(Lat2) - std::sin(Lat1) * c;
        const double den = std::cos(Lat1) * std::sin(Dist);
        double b;
        if (den != 0.0)
            b = num / den;
        else
            // Coincident points have no bearing; a zero divisor with a
            // numerator left by rounding points the way the numerator says,
            // else north.
            b = num < 0.0 ? -1.0 : 1.0;

        if (b >= 1.0)
            Bearing = 0.0;
        else if (b <= -1.0)
            Bearing = Pi;
        else
            Bearing = std::acos(b);

        // Point 2 minus point 1 would be wrong: longitudes grow westward.
        if (!OnePoint && std::sin(Lon1 - Lon2) < 0.0)
            Bearing = TwoPi - Bearing;
    }

    if (LongPath) {
        Dist = TwoPi - Dist;
        Bearing = Bearing + Pi;
        if (Bearing > TwoPi)
            Bearing = Bearing - TwoPi;
    }
}

void PathPoint(double& Lat2, double& Lon2, double Lat1, double Lon1, double Bearing, double Dist)
{
    double d = Dist;
    double B = Bearing;
    if (d > Pi) {
        // The long way round along B is 2 pi - d along the opposite bearing.
        d = TwoPi - d;
        B = B + Pi;
        if (B > TwoPi)
            B = B - TwoPi;
    }

    const double s = std::sin(Lat1) * std::cos(d) + std::cos(Lat1) * std::sin(d) * std::cos(B);
    const double lat = ArcSin(s);

    double lon;
    if (AtPole(Lat1) && d != 0.0) {
        // Along the meridian that B names, down from the north pole or up
        // from the south; it lies east of the start's own for B below pi. A
        // distance of 0 stays beside the start, as off the pole.
        if (Lat1 > 0.0)
            lon = Lon1 + (B - Pi);
        else
            lon = B < Pi ? Lon1 - B : Lon1 + (TwoPi - B);
    } else {
        const double num = std::cos(d) - std::sin(Lat1) * std::sin(lat);
        const double den = std::cos(Lat1) * std::cos(lat);
        // den is never 0 for a latitude in [-pi/2, pi/2] in double; the guard
        // only keeps a wild start latitude from dividing by zero.
        const double v = den != 0.0 ? num / den : (num < 0.0 ? -1.0 : 1.0);
        const double dL = ArcCos(v);
        lon = B < Pi ? Lon1 - dL : Lon1 + dL;  // east is minus
    }
    if (lon > Pi)
        lon = lon - TwoPi;
    if (lon < -Pi)
        lon = lon + TwoPi;

    Lat2 = lat;
    Lon2 = lon;
}

// ---------------------------------------------------------------------------
// foF2 correction

double FoF2Correction(int SSN, int Month, int Day, int Hour)
{
    struct Band {
        double c[7];
        double km;  // morning slope
        double ke;  // evening slope
    };
    static constexpr Band Bands[4] = {
        {{-0.102110828884676, 0.012157182611804, -5.917596971562169e-04, 6.98315869761925e-06,
          -3.32146436155005e-08, 6.8615770435317e-11, -5.07965356736377e-14},
         0.0055,
         0.01},
        {{-0.185955815780133, 0.0163033852081185, -7.98494720825044e-04, 9.51309051760807e-06,
          -4.60043114833304e-08, 9.743626362870271e-11, -7.47275973542843e-14},
         0.0072,
         0.0078},
        {{-0.0429806362912193, 0.00611048370280041, -6.94199063942794e-04, 9.0788415635035e-06,
          -4.5093327555238e-08, 9.5785745389743e-11, -7.24717712475044e-14},
         0.0133,
         0.0},
        {{-0.224809281017382, 0.0199837874174759, -1.16113744880169e-03, 1.42814318508855e-05,
          -7.08935950155043e-08, 1.5471901751891e-10, -1.23079846183942e-13},
         0.0144,
         0.0},
    };

    const double d = DayNumber(Day, Month);
    const Band& b = SSN <= 30 ? Bands[0] : SSN <= 75 ? Bands[1] : SSN <= 120 ? Bands[2] : Bands[3];

    // The terms cancel to about one unit from several hundred: double only.
    double P = b.c[0];
    for (int i = 1; i <= 6; ++i)
        P = P + b.c[i] * IntPower(d, i);

    if (Hour >= 0 && Hour <= 8)
        P = P - b.km * (Hour - 6);
    else if (Hour >= 9 && Hour <= 14)
        P = P + 0.024 * (Hour - 9) - 0.02;
    else if (Hour >= 15 && Hour <= 23)
        P = P - b.ke * (Hour - 24) + 0.075;
    return P;
}

// ---------------------------------------------------------------------------
// foF2

double CalcFoF2(int Day, int Month, int SSN, double Lat, double Lon, double Time, int K)
{
    const double R = SSN;
    double DOY = DayNumber(Day, Month);

    // A 370-day cycle (0.972973 = 360/370), greatest at day 172.5.
    const double DECL = 23.4 * std::cos(Radians((DOY - 172.5) * 0.972973));
    const double UT = Time * 24;

    double LONW = Degrees(Lon);
    if (LONW < -160)
        LONW = LONW + 360;

    const double U = (20 - LONW) / 50;
    double V = Degrees(Lat) - (20 * U / (U * U + U + 1) + 5 * IntPower(1 - U / 7, 2));

    double LT = UT - LONW / 15;
    if (LT > 24)
        LT = LT - 24;
    if (LT < 0)
        LT = LT + 24;

    const double W = 1 - 0.034 * std::cos(Radians((DOY - 172.5) * 0.972973));

    // The southern season follows the modified latitude, not Lat.
    if (V <= 0) {
        V = -V;
        DOY = DOY + 182.5;
        if (DOY > 365)
            DOY = DOY - 365;
    }

    const double C = std::cos(Radians((DOY - 179.5) * 0.972973));
    const double A = (std::fabs(C) + C) / 2;
    const double D = (std::fabs(C) - C) / 2;

    double F;
    if (V >= 77.5) {
        // Polar cap: neither the gain nor the seasonal correction applies.
        F = (1 - A) * (V - 75) / (60 - 35 * D + (1 - 0.8 * D) * R)
            + (3.3 + 0.8 * A - 0.7 * D) * W * (1 + R / (180 + 260 * A - 45 * D));
    } else {
        const double T1 = LT < 5 ? LT + 24 : LT;
        const double T2 = LT < 15 + A - 3 * D ? LT + 24 : LT;

        // One bump: hour factor cos(k (T - t0)) clamped at L degrees, times
        // the latitude factor cos(V - c)^n.
        auto hour = [](double T, double k, double t0, double L) {
            double x = k * (T - t0);
            if (std::fabs(x) > L)
                x = L;
            return std::cos(Radians(x));
        };
        auto lat = [V](double c, int n) { return IntPower(std::cos(Radians(V - c)), n); };
        auto term = [&](double T, double k, double t0, double amp, double c, int n) {
            return amp * hour(T, k, t0, 89) * lat(c, n);
        };

        // Term 1: clamp 60, square-root latitude factor (its base is positive:
        // V - c lies in -5..82.5 on this branch).
        const double t1 = (6.5 - 0.5 * D) * (1 + R / (170 + 200 * A + 15 * D))
            * hour(T1, 7 - 3 * A + 4 * D - R / (150 - 75 * D),
                   14 + 2 * A - 2 * D + R / (200 - 50 * A - 50 * D), 60)
            * RealPower(std::cos(Radians(V - (5 * A - 5 * D))), 0.5);
        const double t2 = term(T1, 30 - A * R / 30, 8.5 + A * R / 125,
                               (2.3 - 1.1 * A + 0.2 * D) * (1 + R / (400 - 320 * A - 255 * D)),
                               4 - 4 * A + D + D * R / 30, 24);
        const double t3 = term(T1, 18 + 8 * A - D - (1 - 4 * D) * R / (150 - 138 * A),
                               14.5 - 1.3 * A - 0.2 * D - R / (75 + 25 * A + 100 * D),
                               (4.6 - 2.6 * A - 1.3 * D) * (1 - (1 - A - 7 * D / 5) * R / 600),
                               15 - 3 * D + (A / 12 + D / 150) * R, 48);
        const double t4 = term(T1, 18 + 8 * A - D - R / (50 - 35 * A + 100 * D),
                               19 - 2.2 * A - 0.2 * D + (1 - 5 * A / 3) * R / (100 + 10 * D),
                               (3.3 - 0.2 * A + 0.8 * D) * (1 + R / (290 - 15 * A - 130 * D)),
                               3 + 10 * A + (1 - 6 * A / 5) * R / (15 + 5 * D), 48);
        const double t5
            = term(T1, 26 + 10 * D - R / (75 - 35 * A - 57 * D),
                   24 - 0.3 * A + 0.2 * D + (1 - 2 * A) * R / (200 - 100 * D),
                   (2.6 - 4.7 * A - 1.6 * D) * (1 + (1 - 17 * A / 5) * R / (180 - 130 * D)),
                   3 + 4 * A + D + R / (75 - 50 * A - 15 * D), 64);
        const double t6 = term(T2, 36 + 9 * D + A * R / 25,
                               28.9 - 0.2 * A - 0.2 * D + (1 - 7 * A / 3 - 2 * D) * R / 600,
                               -(1.3 + 1.1 * A + 0.2 * D) * (1 - R / (170 + 130 * A + 1490 * D)),
                               8 - 6 * A + 2 * D + (1 - 2 * A) * R / (75 - 65 * D), 16);
        // Term 7: a sine latitude factor.
        const double t7 = (1.3 + 0.1 * A - 0.1 * D) * (1 + (1 - 4 * A / 3) * R / (170 - 85 * D))
            * hour(T2, 7 - 0.5 * A - 2 * D + (1 - A) * R / (50 + 10 * D),
                   26.5 + 1.5 * A - 3.5 * D + D * R / 75, 89)
            * IntPower(std::sin(Radians(V + 13 + 2 * A - 2 * D)), 64);
        const double t8 = term(T1, 13, 12, 0.8 * (1 - A - D) * (1 + R / 70), 25 + R / 15, 24);
        const double t9 = term(T2, 20 + R / 75, 23 + R / 100, (1 - A - D) * R / 60, 18, 48);
        const double t10 = term(T2, 36, 26, -1.3 * A * (1 - R / 150), 0, 64);
        const double t11 = term(T1, 15 + R / 75, 13 - R / 300, D * R / 33, 52, 16);
        const double S1 = t1 + t2 + t3 + t4 + t5 + t6 + t7 + t8 + t9 + t10 + t11;

        const double t12
            = term(T1, 60 - 24 * D - R / (10 + 20 * D), 10.5 - 1.5 * D - (1 - 2 * D) * R / 300,
                   0.8 * D * (1 + R / 175) - (1 - A) * R / 150,
                   20 + 2 * D - (1 - 33 * D / 13) * R / 20, 48);
        const double t13 = term(T1, 18 - R / 75, 15, -0.8 * A * (1 - R / 600), 47 + R / 40, 48);
        const double t14 = term(T1, 30 + 15 * D, 18.5 + 0.5 * D + D * R / 150,
                                0.5 * A * (1 + R / 300) + D * R / 250,
                                27 - 7 * D - (1 - 11 * D / 6) * R / 25, 48);
        const double t15 = term(T1, 45 - (1 - D) * R / 15, 20 - D + (1 - 2 * D) * R / 100,
                                -(1 - A - 2 * D) * R / 160, 45 - 3 * D, 48);
        const double t16 = term(T1, 22, 20.5, -(1 - A - D) * R / 150, 6 - R / 17, 64);
        const double t17 = term(T1, 45 - 27 * D + D * R / 10, 22 + D - R / 150,
                                -0.4 * (1 - A + D / 4) * (1 - R / (48 - 18 * D)),
                                15 + 5 * D - R / (25 - D / 10), 64);
        const double t18 = term(T1, 20 + (1 - D) * R / 30, 22 + 2 * D + (1 - D) * R / 75,
                                D * R / 100 - 0.6 * A, 70 - 5 * D, 64);
        const double t19
            = term(T2, 30 - 8 * A - (1 + 7 * A / 5) * R / 30, 24 + 1.5 * A + (1 - 2 * A) * R / 75,
                   0.3 * (1 - 13 * A / 3 - D) * (1 + (1 - 8 * A / 5) * R / 150),
                   32 + 6 * A + A * R / 15, 48);
        const double t20 = term(T2, 22 + R / 15, 26.5 - R / 150, -0.5 * (1 - A - D) * (1 - R / 65),
                                55 + R / 75, 48);
        const double S2 = t12 + t13 + t14 + t15 + t16 + t17 + t18 + t19 + t20;

        double S3 = 0;
        if (D != 0) {  // the winter terms vanish in summer: skip them
            const double t21 = term(T1, 45, 8.5, -0.4 * (1 + R / 250), 60 - R / 30, 64);
            const double t22 = term(T1, 20 + R / 15, 9.5, -0.5 * (1 + R / 150), 68, 64);
            const double t23
                = term(T1, 22 - R / 50, 15 + R / 35, 0.6 * (1 + R / 175), 27 + R / 50, 64);
            const double t24 = term(T1, 45, 17.5 + R / 100, 0.2 * (1 + R / 75), 70, 64);
            const double t25
                = term(T1, 20 + R / 75, 19 + R / 35, -0.7 * (1 + R / 450), 52 - R / 15, 24);
            const double t26 = term(T2, 45, 29, -0.6 * (1 + R / 300), 57 - R / 15, 48);
            S3 = t21 + t22 + t23 + t24 + t25 + t26;
        }

        F = (S1 + S2 + D * S3) * W;

        // The declination part of the gain follows the geographic latitude.
        double G = Lat >= 0 ? 1.2 - 0.1258977 * std::sin(Radians(DECL))
                            : 1.2 + 0.1258977 * std::sin(Radians(DECL));
        G = G + 0.05 * std::cos(Radians(LT * 15));
        F = F * G;
        // Looked up by the UTC hour, not the local one. Time * 24 is rounded to
        // double first, so a stored whole hour (1/24, 8/24, ...) gives itself.
        F = F - FoF2Correction(SSN, Month, Day, static_cast<int>(Time * 24));
    }

    if (K > 0) {
        const double base = 1 - LogTen(K);
        // From K 10 on the base is not positive: the layer is gone.
        F = base > 0 ? F * RealPower(base, 0.015) : 0.0;
    }
    return 0.84 * F;
}

// ---------------------------------------------------------------------------
// foE and LUF

namespace {

// Cosine of the solar zenith angle's arccosine: chi in (0, pi), radians. The
// declination uses 30-day months, greatest on 30 June.
double SolarZenith(int Day, int Month, double Lat, double Lon, double Time, double& DECL)
{
    DECL = Radians(23.4 * std::cos(Radians(((Month - 1) + Day / 30.0 - 6) * 30)));
    const double X
        = std::cos(DECL) * std::cos(Lat) * std::cos(Radians(Degrees(Lon) - (Time * 24 - 12) * 15))
        + std::sin(DECL) * std::sin(Lat);
    return ArcCos(X);
}

}  // namespace

double CalcFoE(int Day, int Month, int SSN, double Lat, double Lon, double Time)
{
    const double R = SSN;
    double DECL;
    const double chi = SolarZenith(Day, Month, Lat, Lon, Time, DECL);

    // The day side ends at 1.57 rad, just before the geometric horizon.
    const double m = chi < 1.57 ? RealPower(std::cos(chi), 0.3) : 0.1;
    const double q
        = 3.4 * RealPower(1 + 0.0091 * R, 0.25) * RealPower(1.09 * std::cos(DECL), 0.25) * m;
    const double floor = RealPower((1 + 0.0098 * R) * 0.017, 0.25);
    return floor > q ? floor : q;
}

double CalcLUF(int Day, int Month, int SSN, double Lat, double Lon, double Time, int K)
{
    const double R = SSN;
    double DECL;
    const double chi = SolarZenith(Day, Month, Lat, Lon, Time, DECL);

    const double s = 1 + 0.0016 * R;
    const double v = chi < 1.57 ? RealPower(std::cos(chi), 0.16) * s : 0.3 * s;
    double L = 0.9 * IntPower(3.4 * v, 2) - 0.8;
    if (L < 0.15)
        L = 0.15;
    if (K > 2)
        L = L * RealPower(1 + LogTen(K - 2), 0.3);
    return L;
}

// ---------------------------------------------------------------------------
// Path prediction

void SetStationRating(int Rating)
{
    StationRatingValue = Rating < 1 ? 1 : Rating > 10 ? 10 : Rating;
}

int StationRating()
{
    return StationRatingValue;
}

int HopMax(int Rating)
{
    return 3000 + 150 * (10 - Rating);
}

bool HopCountRange(double Dist, int Rating, int& nMin, int& nMax)
{
    nMin = static_cast<int>(Dist / HopMax(Rating)) + 1;
    nMax = static_cast<int>(Dist / 2000) + 1;
    if (nMax > 10)
        nMax = 10;
    return nMax >= nMin;
}

double FLayerMufFactor(double HopAngle)
{
    double x = 2.5 * HopAngle;
    if (x < HalfPi)
        x = HalfPi;
    return 1 + FHopFactor * RealPower(std::sin(x), 1.5);
}

double ELayerMufFactor(double HopAngle, bool ShortForE)
{
    const double y = ShortForE ? 4 * HopAngle : HalfPi;
    return 1 + EHopFactor * RealPower(std::sin(y), 1.5);
}

double FadeFactor(double q)
{
    if (q < 1)
        return 1;
    const double m = 1 - 10 * (q - 1);
    return m < 0 ? 0 : m;
}

void PredictPath(int Day, int Month, int SSN, double Lat1, double Lon1, double Lat2, double Lon2,
                 double Time, double Freq, int K, bool LongPath, double& Dist, double& Bearing,
                 double& MUF, double& LUF, double& Signal, int& Hops, bool& ELayer)
{
    // The transmitted level must survive until the end, whatever the caller
    // passed for the other outputs.
    const double SignalIn = Signal;
    const int Rating = StationRating();

    const double rLat1 = Radians(Lat1);
    const double rLon1 = Radians(Lon1);
    const double rLat2 = Radians(Lat2);
    const double rLon2 = Radians(Lon2);

    double a, b;
    CalcDistBearing(LongPath, a, b, rLat1, rLon1, rLat2, rLon2);
    const double PathKm = EarthRadius * a;
    Bearing = Degrees(b);
    Dist = PathKm;

    double BestMUF = 0;
    double BestLUF = 0.2;
    int BestHops = 0;
    bool BestE = false;
    double BestSignal = 0;

    int nMin, nMax;
    HopCountRange(PathKm, Rating, nMin, nMax);
    for (int n = nMin; n <= nMax; ++n) {
        const double t = a / n;
        const double MF_F = FLayerMufFactor(t);
        const bool ShortForE = PathKm / n < 2250;
        const double MF_E = ELayerMufFactor(t, ShortForE);

        double CandMUF = 200;
        double CandLUF = 0.2;
        // Spreading has no value at distance 0: a zero-length path keeps the
        // transmitted level.
        double S = PathKm != 0.0 ? SignalIn / (PathKm * PathKm * PathKm) : SignalIn;
        // A negative transmitted level receives nothing, not a negative level.
        if (S < 0)
            S = 0;
        bool CandE = false;

        // Elevation of the hop; only its cosine is used. A zero-length hop
        // goes straight up.
        const double sHalf = std::sin(t / 2);
        const double e
            = sHalf != 0.0 ? std::atan((std::cos(t / 2) - 0.9585968081903041) / sHalf) : HalfPi;
        const double cosE = std::cos(e);

        for (int i = 1; i <= n && CandMUF > CandLUF; ++i) {
            double pLat, pLon;
            PathPoint(pLat, pLon, rLat1, rLon1, b, t * (i - 0.5));

            const double foE = CalcFoE(Day, Month, SSN, pLat, pLon, Time);
            const double foF2 = CalcFoF2(Day, Month, SSN, pLat, pLon, Time, K);
            const double Lc = CalcLUF(Day, Month, SSN, pLat, pLon, Time, K) * RealPower(n, 0.3);

            const double FM = MF_F * foF2;
            const double EM = MF_E * foE;
            const double PointMUF = ShortForE && EM > FM ? EM : FM;

            if (PointMUF < CandMUF)
                CandMUF = PointMUF;
            if (Lc > CandLUF)
                CandLUF = Lc;

            if (Freq > 0 && S > 0) {
                const double loss
                    = 0.3 * IntPower(Lc / Freq, 2) / std::sqrt(1 - 0.965 * (cosE * cosE));
                double q;
                CandE = false;
                if (EM >= Freq) {
                    if (ShortForE) {
                        q = Freq / (0.9 * EM);
                        CandE = true;
                    } else {
                        q = 1;  // carried by the E layer's reach: no fade here
                    }
                } else {
                    q = Freq / (0.9 * FM);
                }
                const double m = FadeFactor(q);
                S = (S - S * loss) * (m * m);
                if (S < 0)
                    S = 0;
            }
        }

        bool take;
        if (Freq > 0)
            take = BestMUF == 0 || S > BestSignal;  // ties keep the fewer hops
        else
            take = BestMUF == 0 || CandMUF / CandLUF > BestMUF / BestLUF;
        if (take) {
            BestMUF = CandMUF;
            BestLUF = CandLUF;
            BestHops = n;
            if (Freq > 0) {
                BestSignal = S;
                BestE = CandE;
            }
        }
    }

    MUF = BestMUF;
    LUF = BestLUF;
    Hops = BestHops;
    ELayer = BestE;
    Signal = BestSignal;
}
