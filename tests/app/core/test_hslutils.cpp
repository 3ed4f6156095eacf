#include "app/core/hslutils.h"

#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using platform::RGBToColor;
using platform::TColor;

namespace {

struct HslCase {
    const char* Name;
    TColor Color;
    double H, S, L;
};

const HslCase HslCases[] = {
    {"blue", RGBToColor(0, 0, 255), 2.0 / 3, 1, 0.5},
    {"red", RGBToColor(255, 0, 0), 0, 1, 0.5},
    {"green", RGBToColor(0, 255, 0), 1.0 / 3, 1, 0.5},
    {"black", RGBToColor(0, 0, 0), 0, 0, 0},
    {"white", RGBToColor(255, 255, 255), 0, 0, 1},
    {"mid grey", RGBToColor(128, 128, 128), 0, 0, 128 / 255.0},
    {"dark grey", RGBToColor(3, 3, 3), 0, 0, 3 / 255.0},
    // A negative hue (blue above green with red the maximum) wraps into 0..1.
    {"rose", RGBToColor(255, 0, 128), 1 - (128 / 255.0) / 6, 1, 0.5},
    // Lightness above one half takes the other saturation formula.
    {"pink", RGBToColor(255, 127, 127), 0, 128 / 255.0 / (2 - 1 - 127 / 255.0), 191 / 255.0},
    // Lightness below one half: Delta / (Max + Min).
    {"dark teal", RGBToColor(0, 64, 64), 0.5, 1, 32 / 255.0},
};

}  // namespace

TEST(HSLUtils, RGBToHSLOfKnownColours)
{
    for (const HslCase& c : HslCases) {
        SCOPED_TRACE(c.Name);
        double H = -1, S = -1, L = -1;
        RGBToHSL(c.Color, H, S, L);
        EXPECT_NEAR(H, c.H, 1e-15);
        EXPECT_NEAR(S, c.S, 1e-15);
        EXPECT_NEAR(L, c.L, 1e-15);
        EXPECT_GE(H, 0.0);
        EXPECT_LT(H, 1.0);
    }
}

TEST(HSLUtils, RGBToHSLIgnoresTheHighByte)
{
    double H1, S1, L1, H2, S2, L2;
    RGBToHSL(0x123456, H1, S1, L1);
    RGBToHSL(0xFF123456, H2, S2, L2);
    EXPECT_EQ(H1, H2);
    EXPECT_EQ(S1, S2);
    EXPECT_EQ(L1, L2);
}

// Each channel must come back exactly: a wrong branch of the hue curve, a
// swapped M1/M2 or a truncating round shows up as a changed byte.
TEST(HSLUtils, RoundTripGivesEveryColourBack)
{
    int failures = 0;
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 3) {
                const TColor c = RGBToColor(r, g, b);
                double H, S, L;
                RGBToHSL(c, H, S, L);
                if (HSLToRGB(H, S, L) != c && ++failures <= 5)
                    ADD_FAILURE() << "colour " << r << "," << g << "," << b;
            }
    EXPECT_EQ(failures, 0);
}

TEST(HSLUtils, HSLToRGBRoundsHalvesToEven)
{
    // 255 * 0.7 lies at 178.5 to the last bit: the even neighbour, 178.
    EXPECT_EQ(HSLToRGB(0, 0, 0.7), RGBToColor(178, 178, 178));
    // 255 * 0.5 = 127.5 exactly: 128 is even.
    EXPECT_EQ(HSLToRGB(0, 0, 0.5), RGBToColor(128, 128, 128));
    // Pure red at 70 % of its lightness: M2 = 0.35 * 2 = 0.7, M1 = 0.
    EXPECT_EQ(HSLToRGB(0, 1, 0.35), RGBToColor(178, 0, 0));
}

// Every grey level and every tie between two levels, against the platform's
// rounding.
TEST(HSLUtils, GreysRoundLikeThePlatform)
{
    for (int k = -20; k <= 530; ++k) {
        const double L = k / 510.0;
        const int v = std::clamp(platform::Round(255 * L), 0, 255);
        EXPECT_EQ(HSLToRGB(0.3, 0, L), RGBToColor(v, v, v)) << k;
    }
}

TEST(HSLUtils, HSLToRGBFollowsTheHueCircle)
{
    EXPECT_EQ(HSLToRGB(0, 1, 0.5), RGBToColor(255, 0, 0));
    EXPECT_EQ(HSLToRGB(1.0 / 6, 1, 0.5), RGBToColor(255, 255, 0));
    EXPECT_EQ(HSLToRGB(1.0 / 3, 1, 0.5), RGBToColor(0, 255, 0));
    EXPECT_EQ(HSLToRGB(0.5, 1, 0.5), RGBToColor(0, 255, 255));
    EXPECT_EQ(HSLToRGB(2.0 / 3, 1, 0.5), RGBToColor(0, 0, 255));
    EXPECT_EQ(HSLToRGB(5.0 / 6, 1, 0.5), RGBToColor(255, 0, 255));
    // Half saturation at lightness one half: M2 = 0.75, M1 = 0.25.
    EXPECT_EQ(HSLToRGB(0, 0.5, 0.5), RGBToColor(191, 64, 64));
    // Lightness above one half: M2 = L + S - L S = 0.875, M1 = 0.625.
    EXPECT_EQ(HSLToRGB(2.0 / 3, 0.5, 0.75), RGBToColor(159, 159, 223));
}

TEST(HSLUtils, HSLToRGBSaturatesValuesOffTheRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(HSLToRGB(0, 0, 2.0), RGBToColor(255, 255, 255));
    EXPECT_EQ(HSLToRGB(0, 0, -1.0), RGBToColor(0, 0, 0));
    // Lightness 1.5 with full saturation would give channels of 2 and 1:
    // they stick at 255 instead of wrapping into a dark byte.
    EXPECT_EQ(HSLToRGB(0, 1, 1.5), RGBToColor(255, 255, 255));
    EXPECT_EQ(HSLToRGB(0, 0, nan), RGBToColor(0, 0, 0));
    // A NaN hue matches no edge of the curve: every channel takes M1.
    EXPECT_EQ(HSLToRGB(nan, 1, 0.5), RGBToColor(0, 0, 0));
}

TEST(HSLUtils, MaxOfAndMinOf)
{
    EXPECT_EQ(MaxOf(1, 2), 2);
    EXPECT_EQ(MaxOf(2, 1), 2);
    EXPECT_EQ(MinOf(1, 2), 1);
    EXPECT_EQ(MinOf(2, 1), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(MaxOf(nan, 3), 3);
    EXPECT_EQ(MinOf(nan, 3), 3);
}
