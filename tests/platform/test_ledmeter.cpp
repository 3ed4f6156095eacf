// LED bar meter: segment colours read back from its painted pixels.
#include "platform/ledmeter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using platform::TLEDMeter;

namespace {

// The signal meter's settings: 94 x 20, 13 segments, 0..13, lime / yellow
// from 9 / red from 11, contrast 6, black separators, lowered bevel.
QImage Paint(int position, bool single = false)
{
    TLEDMeter meter;
    meter.resize(94, 20);
    meter.SetSingleLED(single);
    meter.SetPosition(position);
    return meter.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Middle pixel of segment k (1..13): each segment is 6 pixels wide with a
// one-pixel separator, inside a one-pixel bevel.
QColor SegmentPixel(const QImage& img, int k)
{
    return img.pixelColor(1 + 7 * (k - 1) + 4, 10);
}

const QColor Lime(0, 255, 0), Yellow(255, 255, 0), Red(255, 0, 0);
const QColor DimLime(0, 102, 0), DimYellow(102, 102, 0), DimRed(102, 0, 0);

}  // namespace

TEST(LEDMeter, SegmentColoursFollowThePosition)
{
    struct Case {
        int position;
        std::vector<QColor> segments;
    };
    const Case cases[] = {
        {0,
         {DimLime, DimLime, DimLime, DimLime, DimLime, DimLime, DimLime, DimLime, DimYellow,
          DimYellow, DimRed, DimRed, DimRed}},
        {1,
         {Lime, DimLime, DimLime, DimLime, DimLime, DimLime, DimLime, DimLime, DimYellow, DimYellow,
          DimRed, DimRed, DimRed}},
        {9,
         {Lime, Lime, Lime, Lime, Lime, Lime, Lime, Lime, Yellow, DimYellow, DimRed, DimRed,
          DimRed}},
        {11, {Lime, Lime, Lime, Lime, Lime, Lime, Lime, Lime, Yellow, Yellow, Red, DimRed, DimRed}},
        {13, {Lime, Lime, Lime, Lime, Lime, Lime, Lime, Lime, Yellow, Yellow, Red, Red, Red}},
        {99, {Lime, Lime, Lime, Lime, Lime, Lime, Lime, Lime, Yellow, Yellow, Red, Red, Red}},
    };
    for (const Case& c : cases) {
        const QImage img = Paint(c.position);
        for (int k = 1; k <= 13; ++k)
            EXPECT_EQ(SegmentPixel(img, k), c.segments[k - 1])
                << "position " << c.position << " segment " << k;
    }
}

TEST(LEDMeter, SeparatorsAndLoweredBevel)
{
    const QImage img = Paint(13);
    EXPECT_EQ(img.pixelColor(0, 0), QColor(128, 128, 128));    // shadow top-left
    EXPECT_EQ(img.pixelColor(93, 19), QColor(255, 255, 255));  // light bottom-right
    for (int x : {1, 8, 15, 85, 92})
        EXPECT_EQ(img.pixelColor(x, 10), QColor(0, 0, 0)) << x;
    EXPECT_EQ(img.pixelColor(10, 1), QColor(0, 0, 0));  // a separator row above the segments
    EXPECT_EQ(img.pixelColor(2, 2), Lime);              // first segment pixel
    EXPECT_EQ(img.pixelColor(91, 17), Red);             // last segment pixel
}

TEST(LEDMeter, SingleLEDAndPositionClamp)
{
    const QImage img = Paint(10, true);
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(SegmentPixel(img, k) == Yellow, k == 10) << k;
    TLEDMeter meter;
    meter.SetPosition(-4);
    EXPECT_EQ(meter.Position(), 0);
    meter.SetPosition(14);
    EXPECT_EQ(meter.Position(), 13);
}
