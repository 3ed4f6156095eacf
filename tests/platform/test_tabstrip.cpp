// Tab strip: selecting in code runs nothing, the user's change runs OnChange.
#include "test_print.h"

#include "platform/tabstrip.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using platform::TTabControl;

namespace {
// The tests rely on the order and the number: 15 captions, valid indices 0 to 14, "F2 Crit" at 11.
const QStringList Captions{"1.8",  "3.5",  "5.0", "7.0",     "10.1",   "14.0", "18.1", "21.0",
                           "24.9", "28.0", "MUF", "F2 Crit", "E Crit", "LUF",  "Info"};
}

TEST(TabStrip, CodeSelectsSilentlyAndIgnoresIndicesOutside)
{
    TTabControl tabs;
    int changes = 0;
    // Attached before SetTabs, so the final count of 0 covers filling the strip as well as
    // selecting in code.
    tabs.OnChange = [&] { ++changes; };
    tabs.SetTabs(Captions);
    EXPECT_EQ(tabs.TabCount(), 15);
    EXPECT_EQ(tabs.TabIndex(), 0);
    EXPECT_EQ(tabs.TabCaption(11), "F2 Crit");
    tabs.SetTabIndex(4);
    EXPECT_EQ(tabs.TabIndex(), 4);
    // Both 99 and -1 lie outside 0 to 14; the selection is neither clamped to an end nor cleared,
    // but stays at 4.
    tabs.SetTabIndex(99);
    tabs.SetTabIndex(-1);
    EXPECT_EQ(tabs.TabIndex(), 4);
    EXPECT_EQ(changes, 0);
}

TEST(TabStrip, UserClickRunsChangeOnceWithTheNewTab)
{
    TTabControl tabs;
    tabs.SetTabs(Captions);
    tabs.resize(700, 400);
    tabs.show();
    QWidget* onPage = new QWidget(tabs.Page());
    std::vector<int> seen;
    tabs.OnChange = [&] { seen.push_back(tabs.TabIndex()); };
    QTabBar* bar = tabs.TabBar();
    // tabRect is in the bar's own coordinates, so the click is sent to the bar, not to the control
    // around it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(seen, std::vector<int>{2});
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(seen, std::vector<int>{2});  // the same tab again: no change
    EXPECT_EQ(onPage->parentWidget(), tabs.Page()) << "one page for every tab";
}
