// Drop-down month list: nothing selected at first; code selects silently.
#include "test_print.h"

#include "platform/combobox.h"

#include <QTest>

#include <gtest/gtest.h>

using platform::TComboBox;

namespace {
const QStringList Months{"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
}

TEST(ComboBox, CodeSelectsWithoutHandler)
{
    TComboBox list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.SetItems(Months);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    EXPECT_EQ(list.ItemCount(), 12);
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(list.Text(), "February");
    // Index 1 is selected again in each round, so the -1 must come from the rejected index and not
    // from the round before. With twelve months the valid range is 0 to 11, which makes 12 the
    // first index past the end.
    for (int outside : {12, -1, -5}) {
        list.SetItemIndex(1);
        list.SetItemIndex(outside);
        EXPECT_EQ(list.ItemIndex(), -1) << outside;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(list.isEditable());
}

TEST(ComboBox, UserChoiceRunsHandlerWithTheNewIndex)
{
    TComboBox list;
    list.SetItems(Months);
    list.SetItemIndex(4);
    list.show();
    std::vector<int> seen;
    // The handler reads the index back from the list, so it must already be updated when OnChange
    // runs. From index 4, Down gives 5 and the two Ups give 4 and 3.
    list.OnChange = [&] { seen.push_back(list.ItemIndex()); };
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3}));
}
