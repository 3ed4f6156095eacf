// The location dialog's place list: sorted without regard to case, and a
// selection reported for a pick, an arrow key or a completed text.
#include "test_print.h"

#include "platform/sortedcombo.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using platform::TSortedComboBox;

namespace {

struct PlaceList {
    TSortedComboBox Box;
    QStringList Clicked;  // the text at each OnClick
    PlaceList()
    {
        for (const char* item :
             {"W1 (USA)", "G (England)", "dl2 (Test)", "DL (Germany)", "G (Guernsey)"})
            Box.AddItem(QString::fromLatin1(item));
        Box.OnClick = [this] { Clicked << Box.Text(); };
        Box.show();
        Box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Box));
        Box.setFocus(Qt::TabFocusReason);
    }
    QStringList Items() const
    {
        QStringList l;
        for (int i = 0; i < Box.ItemCount(); ++i)
            l << Box.Item(i);
        return l;
    }
};

}  // namespace

TEST(SortedCombo, SortsWithoutRegardToCaseAndSelectsNothingAtFirst)
{
    PlaceList p;
    EXPECT_EQ(
        p.Items(),
        (QStringList{"DL (Germany)", "dl2 (Test)", "G (England)", "G (Guernsey)", "W1 (USA)"}));
    EXPECT_EQ(p.Box.ItemIndex(), -1);
    EXPECT_EQ(p.Box.Text(), "");
    p.Box.SetText("Home");
    p.Box.SetItemIndex(3);
    EXPECT_EQ(p.Box.Text(), "G (Guernsey)");
    EXPECT_TRUE(p.Clicked.isEmpty()) << "code selects silently";
}

TEST(SortedCombo, TypedTextCompletesToAnItemAndReportsIt)
{
    PlaceList p;
    QTest::keyClicks(&p.Box, "g");
    EXPECT_EQ(p.Box.Text(), "G (England)");
    EXPECT_EQ(p.Box.lineEdit()->selectedText(), " (England)");
    EXPECT_EQ(p.Clicked, QStringList{"G (England)"});
    QTest::keyClicks(&p.Box, " (gu");
    EXPECT_EQ(p.Box.Text(), "G (Guernsey)");
    EXPECT_EQ(p.Box.ItemIndex(), 3);

    // Deleting does not complete again; text that starts no item stands alone.
    p.Clicked.clear();
    QTest::keyClick(&p.Box, Qt::Key_Backspace);
    QTest::keyClick(&p.Box, Qt::Key_Backspace);
    EXPECT_EQ(p.Box.Text(), "G (G");  // the completion took the item's case
    QTest::keyClicks(&p.Box, "x");
    EXPECT_EQ(p.Box.Text(), "G (Gx");
    EXPECT_EQ(p.Box.ItemIndex(), -1);
    EXPECT_TRUE(p.Clicked.isEmpty());
}

TEST(SortedCombo, ArrowKeysStepAndReport)
{
    PlaceList p;
    p.Box.SetItemIndex(0);
    QTest::keyClick(&p.Box, Qt::Key_Down);
    QTest::keyClick(&p.Box, Qt::Key_Down);
    QTest::keyClick(&p.Box, Qt::Key_Up);
    EXPECT_EQ(p.Clicked, (QStringList{"dl2 (Test)", "G (England)", "dl2 (Test)"}));
}
