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

TEST(SortedCombo, TypingThatAddsCharactersCompletesAlsoOverASelection)
{
    enum Selection { None, All };
    struct Case {
        const char* before;
        Selection selection;
        const char* keys;  // typed; "\b" is Backspace, "\x7f" Delete
        const char* after;
        int clicks;
    } const cases[] = {
        {"Unspecified", All, "g", "G (England)", 1},  // the dialog opens so
        {"", None, "g", "G (England)", 1},
        {"xy", All, "g", "G (England)", 1},
        {"xy", All, "dl", "DL (Germany)", 2},  // each key completes anew
        {"G (England)", None, "\b", "G (England", 0},
        {"G (England)", All, "\b", "", 0},
        {"G (England)", All, "\x7f", "", 0},
        {"Unspecified", All, "q", "q", 0},  // no item starts so
        {"G", None, " (gu", "G (Guernsey)", 4},
    };
    for (const Case& c : cases) {
        PlaceList p;
        p.Box.SetText(QString::fromLatin1(c.before));
        if (c.selection == All)
            p.Box.lineEdit()->selectAll();
        else
            p.Box.lineEdit()->end(false);
        for (const char* k = c.keys; *k != 0; ++k) {
            if (*k == '\b')
                QTest::keyClick(&p.Box, Qt::Key_Backspace);
            else if (*k == '\x7f')
                QTest::keyClick(&p.Box, Qt::Key_Delete);
            else
                QTest::keyClick(&p.Box, *k);
        }
        EXPECT_EQ(p.Box.Text(), QString::fromLatin1(c.after)) << c.before << " + " << c.keys;
        EXPECT_EQ(p.Clicked.size(), c.clicks) << c.before << " + " << c.keys;
    }

    // As the field takes the focus by the Tab key, it selects its whole text.
    PlaceList p;
    p.Box.SetText(QStringLiteral("Unspecified"));
    p.Box.clearFocus();
    p.Box.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(p.Box.lineEdit()->selectedText(), "Unspecified");
    QTest::keyClicks(&p.Box, "g");
    EXPECT_EQ(p.Box.Text(), "G (England)");
    EXPECT_EQ(p.Clicked, QStringList{"G (England)"});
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
