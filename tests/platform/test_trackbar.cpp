// Vertical track bar: 1 at the top, 10 at the bottom, position clamped.
#include "platform/trackbar.h"

#include <QTest>

#include <gtest/gtest.h>

using platform::TTrackBar;

TEST(TrackBar, PositionClampsIntoTheRange)
{
    // No range is set here, so 1 to 10 and the other settings checked below come from the
    // constructor.
    TTrackBar bar;
    struct Case {
        int set, got;
    };
    for (const Case c :
         {Case{0, 1}, Case{1, 1}, Case{5, 5}, Case{10, 10}, Case{25, 10}, Case{-3, 1}}) {
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.Position(), c.got) << c.set;
    }
    EXPECT_EQ(bar.Min(), 1);
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_EQ(bar.pageStep(), 1);
    EXPECT_EQ(bar.tickInterval(), 5);
    EXPECT_EQ(bar.tickPosition(), QSlider::TicksRight);
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
}

TEST(TrackBar, MinimumSitsAtTheTopAndUpMovesTowardIt)
{
    TTrackBar bar;
    bar.resize(30, 120);
    bar.show();
    bar.SetPosition(5);
    // Up lowers the position, 5 to 4, the reverse of a plain vertical QSlider, whose minimum is at
    // the bottom.
    QTest::keyClick(&bar, Qt::Key_Up);
    EXPECT_EQ(bar.Position(), 4);
    // Page Down moves by the page step of 1, so it goes from 4 back to 5.
    QTest::keyClick(&bar, Qt::Key_PageDown);
    EXPECT_EQ(bar.Position(), 5);
}
