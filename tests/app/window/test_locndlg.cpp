// The location dialog: its layout, the place list, the handlers reached
// through the keys and the mouse, and the modal results.
#include "app/locndlg.h"

#include "app/core/locator.h"
#include "platform/button.h"
#include "platform/exitedit.h"
#include "platform/label.h"
#include "platform/sortedcombo.h"
#include "test_print.h"

#include <QLineEdit>
#include <QSize>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

// A place table of its own for each test; the program's is put back after.
class LocnDlg : public ::testing::Test {
protected:
    // The dialog reads these two globals when it is built, so a test fills the table before it
    // calls Make.
    void SetUp() override
    {
        FSaved = Locations;
        FSavedCount = LocationCount;
        Locations = TLocationTable{};
        LocationCount = 0;
    }
    void TearDown() override
    {
        Locations = FSaved;
        LocationCount = FSavedCount;
    }

    void Add(const char* Call, double Lat, double Long, const char* Name)
    {
        // The new place goes to the index LocationCount had before the call, so the sixth place
        // added is Locations[5].
        Locations[std::size_t(LocationCount++)] = {U(Call), Lat, Long, U(Name)};
    }
    void AddPlaces()
    {
        // The order is deliberately unsorted. The two places with G test which one a pick uses,
        // and dl2 next to DL tests sorting without regard to case.
        Add("W1", 42.5, 71.5, "USA");
        Add("G", 51.25, -0.125, "England");
        Add("dl2", 1, 1, "test");
        Add("DL", 51, -10, "Germany");
        Add("G", 49.5, 2.6, "Guernsey");
    }
    static std::unique_ptr<TLocnDialog> Make() { return std::make_unique<TLocnDialog>(); }
    static QStringList Items(const TLocnDialog& d)
    {
        QStringList l;
        for (int i = 0; i < d.cbLocation->ItemCount(); ++i)
            l << d.cbLocation->Item(i);
        return l;
    }
    // Shows the dialog modally and runs Steps inside its loop, once the
    // dialog is the active window; a dialog that Steps left open is closed
    // with -1, so no test can hang on it.
    static int RunModal(TLocnDialog& d, const std::function<void()>& Steps)
    {
        // Queued before exec because exec returns only once the dialog is closed. The timer fires
        // inside the dialog's own loop, which lets the steps act on a running modal dialog.
        QTimer::singleShot(0, &d, [&d, Steps] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            Steps();
            if (d.isVisible())
                d.done(-1);
        });
        return d.exec();
    }
    // Shows the dialog modeless and active, for the key and focus tests.
    static void ShowActive(TLocnDialog& d)
    {
        d.show();
        d.activateWindow();
        // A failed assertion here leaves this helper alone, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }

private:
    TLocationTable FSaved;
    int FSavedCount = 0;
};

}  // namespace

TEST_F(LocnDlg, LayoutAsDesigned)
{
    auto d = Make();
    EXPECT_EQ(d->objectName(), "LocnDialog");
    EXPECT_EQ(d->windowTitle(), "Select Home Location");
    EXPECT_EQ(d->size(), QSize(242, 166));
    EXPECT_EQ(d->font().pixelSize(), 11);

    struct LabelCase {
        platform::TLabel* label;
        int left, top;
        const char* caption;
    } const labels[] = {
        {d->Label1, 8, 8, "Location:"},    {d->Label2, 8, 32, "Name/Call:"},
        {d->Label3, 8, 56, "Latitude:"},   {d->Label4, 8, 80, "Longitude:"},
        {d->Label5, 144, 56, "degrees N"}, {d->Label6, 144, 80, "degrees W"},
        {d->Label7, 8, 104, "Locator:"},
    };
    for (const LabelCase& c : labels) {
        EXPECT_EQ(c.label->pos(), QPoint(c.left, c.top)) << c.caption;
        EXPECT_EQ(c.label->Caption(), U(c.caption));
    }

    struct ControlCase {
        QWidget* control;
        QRect geometry;
    } const controls[] = {
        {d->cbLocation, {72, 6, 160, 21}},  {d->edCall, {72, 29, 160, 21}},
        {d->edLat, {72, 53, 64, 21}},       {d->edLong, {72, 77, 64, 21}},
        {d->edLocator, {72, 101, 64, 21}},  {d->btnOK, {45, 132, 72, 24}},
        {d->btnCancel, {125, 132, 72, 24}},
    };
    for (const ControlCase& c : controls)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
    EXPECT_EQ(d->btnOK->text(), "OK");
    EXPECT_EQ(d->btnCancel->text(), "Cancel");
    EXPECT_TRUE(d->btnOK->isDefault());
    EXPECT_FALSE(d->btnCancel->isDefault());

    // Centred on the screen, over a parent window or not.
    QWidget owner;
    // The owner is small and sits in the screen's corner, so centring on it instead of on the
    // screen would be clearly off.
    owner.setGeometry(0, 0, 100, 100);
    // The flags are passed along because setParent without them would turn the dialog into a plain
    // child widget of the owner.
    d->setParent(&owner, d->windowFlags());
    ShowActive(*d);
    const QRect screen = d->screen()->availableGeometry();
    // Allows a pixel or so for the rounding of each centre.
    EXPECT_LE((d->frameGeometry().center() - screen.center()).manhattanLength(), 2);
    // The owner is destroyed before d. Were the dialog still its child, the owner would delete it
    // and the unique_ptr would delete it a second time.
    d->setParent(nullptr, d->windowFlags());
}

TEST_F(LocnDlg, TabKeyWalksTheFieldsInOrderAndRoundAgain)
{
    auto d = Make();
    ShowActive(*d);
    EXPECT_TRUE(d->cbLocation->hasFocus()) << "the list has the focus at show";
    // Begins with the field after the list and ends with the list, so the last Tab proves that the
    // walk closes its circle.
    const QWidget* order[]
        = {d->edCall, d->edLat, d->edLong, d->edLocator, d->btnOK, d->btnCancel, d->cbLocation};
    for (const QWidget* next : order) {
        // Each key goes to whatever has the focus now, because the previous Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(LocnDlg, PlaceListIsSortedWithoutRegardToCaseAndBuiltOnce)
{
    AddPlaces();
    // An empty call ends the list, so France, added after it, must not appear.
    Add("", 0, 0, "ends the list");
    Add("F", 46, -2, "France");
    auto d = Make();
    // With case ignored, dl2 follows DL because a blank sorts before the digit. A sort that minded
    // case would put dl2 after W1.
    const QStringList sorted{"DL (Germany)", "dl2 (test)", "G (England)", "G (Guernsey)",
                             "W1 (USA)"};
    EXPECT_EQ(Items(*d), sorted);
    EXPECT_EQ(d->cbLocation->ItemIndex(), -1);

    // A place table changed later leaves the list as it was, shown or not.
    Locations[5].Call = U("ZZ");
    LocationCount = 7;
    // Entry 5 was the empty one that ended the list, so a rebuild at show would now bring in ZZ
    // and France.
    ShowActive(*d);
    d->hide();
    ShowActive(*d);
    EXPECT_EQ(Items(*d), sorted);
}

TEST_F(LocnDlg, PickFillsThePositionFromTheFirstPlaceWithThatPrefix)
{
    AddPlaces();
    auto d = Make();
    // Set before the picks so that the check after the loop can tell whether a pick overwrote it.
    d->edCall->SetText(U("G4ABC"));
    // Picked in code and the handler run, as the list runs it.
    struct Case {
        const char *item, *lat, *lon, *locator;
    } const cases[] = {
        {"G (England)", "51.3", "-0.1", "JO01bg"},   // the unrounded position's locator
        {"G (Guernsey)", "51.3", "-0.1", "JO01bg"},  // the first G's position
        {"W1 (USA)", "42.5", "71.5", nullptr},
    };
    // The handler looks up the text before the blank, so both G items find England, the first G in
    // the table. Its 51.25 is shown as 51.3, but the locator comes from 51.25 and ends in g.
    // Computed from the rounded 51.3 it would end in h.
    for (const Case& c : cases) {
        d->cbLocation->SetItemIndex(int(Items(*d).indexOf(U(c.item))));
        d->cbLocationClick();
        EXPECT_EQ(d->edLat->Text(), U(c.lat)) << c.item;
        EXPECT_EQ(d->edLong->Text(), U(c.lon)) << c.item;
        // LatLonToLocator takes the longitude first and the latitude second, despite the order in
        // its name.
        EXPECT_EQ(d->edLocator->Text(), c.locator ? U(c.locator) : LatLonToLocator(71.5, 42.5))
            << c.item;
    }
    EXPECT_EQ(d->edCall->Text(), "G4ABC") << "a pick leaves the call";

    // A text without a blank or with an unknown prefix changes nothing.
    for (const char* typed : {"England", "XX (Nowhere)"}) {
        d->cbLocation->SetText(U(typed));
        d->cbLocationClick();
        // 42.5 is the latitude left by the W1 pick, the last of the loop above.
        EXPECT_EQ(d->edLat->Text(), "42.5") << typed;
    }

    // The arrow keys and completed typing reach the same handler.
    ShowActive(*d);
    // Index 0 is DL (Germany), so one press of Down reaches dl2, whose position is 1, 1.
    d->cbLocation->SetItemIndex(0);
    QTest::keyClick(d->cbLocation, Qt::Key_Down);  // dl2 (test)
    EXPECT_EQ(d->edLat->Text(), "1.0");
    d->cbLocation->SetText(QString());
    QTest::keyClicks(d->cbLocation, "d");  // completes to DL (Germany)
    EXPECT_EQ(d->cbLocation->Text(), "DL (Germany)");
    EXPECT_EQ(d->edLong->Text(), "-10.0");
}

TEST_F(LocnDlg, LeavingThePositionAndLocatorFieldsKeepsThemInStep)
{
    auto d = Make();
    ShowActive(*d);
    // The exit step belongs to losing the focus, so the field needs the focus before Tab can take
    // it away.
    d->edLat->setFocus(Qt::TabFocusReason);
    // An empty latitude is not a number, so leaving the field writes the error text in place of a
    // locator.
    d->edLat->SetText(QString());
    d->edLong->SetText(U("2.9"));
    QTest::keyClick(d->edLat, Qt::Key_Tab);  // into edLong
    EXPECT_EQ(d->edLocator->Text(), "** Error **");
    EXPECT_EQ(d->edLat->Text(), "");
    EXPECT_EQ(d->edLong->Text(), "2.9") << "the error changes nothing else";

    // Leaving that locator sets both positions to 0.0.
    d->edLocator->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->edLocator, Qt::Key_Tab);
    EXPECT_EQ(d->edLat->Text(), "0.0");
    EXPECT_EQ(d->edLong->Text(), "0.0");

    // Typed position, then the locator of it on leaving edLong.
    d->edLat->SetText(U("54.3"));
    d->edLong->setFocus(Qt::TabFocusReason);
    // The blanks around the number are accepted.
    d->edLong->SetText(U(" 2.9 "));
    QTest::keyClick(d->edLong, Qt::Key_Tab);
    // 54.3 north lies 0.3 degrees into its square, and 0.3 * 24 is 7.2, which gives the letter h.
    // 2.9 west lies 1.1 degrees into its square, and 1.1 * 12 is 13.2, which gives n.
    EXPECT_EQ(d->edLocator->Text(), "IO84nh");
    EXPECT_EQ(QApplication::focusWidget(), d->edLocator);
    d->edLocator->SetText(QString());
    // Typed in mixed case, which the field has to accept. A locator stands for the south-west
    // corner of its square, so row i begins at 54 + 8 / 24, about 54.33, and shows as 54.3.
    QTest::keyClicks(d->edLocator, "io84NI");
    // Leaving backwards runs the same exit step as leaving forwards.
    QTest::keyClick(d->edLocator, Qt::Key_Backtab);
    EXPECT_EQ(d->edLat->Text(), "54.3");
    EXPECT_EQ(d->edLong->Text(), "2.9");
}

TEST_F(LocnDlg, BadTypedValuesGiveTextsNotFaults)
{
    auto d = Make();
    struct Case {
        const char *lat, *lon;
        // Finite numbers of any size still give a six-character locator. NaN, infinity, a number
        // beyond the range of a double and trailing letters give the error text.
        bool error;
    } const cases[] = {
        {"1e300", "-1e300", false}, {"-1e300", "1e300", false}, {"NaN", "0", true},
        {"inf", "0", true},         {"1e400", "0", true},       {"51.5x", "0", true},
    };
    for (const Case& c : cases) {
        d->edLat->SetText(U(c.lat));
        d->edLong->SetText(U(c.lon));
        // The exit handlers are called directly, so the dialog need not be shown or hold the
        // focus.
        d->edLatExit();
        if (c.error)
            EXPECT_EQ(d->edLocator->Text(), "** Error **") << c.lat;
        else
            EXPECT_EQ(d->edLocator->Text().size(), 6) << c.lat;
        d->edLocatorExit();  // whatever the locator field holds
        EXPECT_FALSE(d->edLat->Text().isEmpty());
    }
    // 400 nines exceed the largest double, about 1.8e308, so this is an error although each
    // character is a digit.
    d->edLat->SetText(QString(400, QLatin1Char('9')));
    d->edLatExit();
    EXPECT_EQ(d->edLocator->Text(), "** Error **");
    d->edLocator->SetText(
        U("\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF"));  // six characters outside
    d->edLocatorExit();
    EXPECT_NE(d->edLat->Text(), "0.0");
}

TEST_F(LocnDlg, EnterInTheLocatorPressesOkAndRunsTheLocatorStep)
{
    auto d = Make();
    // Starts from a position far from the typed locator's, so the result shows which of the two
    // was used.
    d->SetFields(HomeDialogFields({U("G4ABC"), U("(England)"), 40, 80}));
    const int result = RunModal(*d, [&d] {
        EXPECT_TRUE(d->cbLocation->hasFocus());
        // Goes through the fields by key, as a user would, so their exit steps run on the way too.
        QTest::keyClick(d->cbLocation, Qt::Key_Tab);
        QTest::keyClick(d->edCall, Qt::Key_Tab);
        QTest::keyClick(d->edLat, Qt::Key_Tab);
        QTest::keyClick(d->edLong, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d->edLocator);
        // Selected so that the typed locator replaces the old one and is not added to it.
        d->edLocator->selectAll();
        QTest::keyClicks(d->edLocator, "IO84ni");
        QTest::keyClick(d->edLocator, Qt::Key_Return);
    });
    EXPECT_EQ(result, TLocnDialog::mrOk);
    const THomeResult home = HomeFromFields(d->Fields());
    // Neither the 40 set at the start nor the exact corner near 54.33: the result is read back
    // from the field's text, which has one decimal.
    EXPECT_EQ(home.Home.Lat, 54.3);
    EXPECT_EQ(home.Home.Long, 2.9) << "west positive";
    EXPECT_EQ(home.Home.Call, "G4ABC");
    EXPECT_EQ(home.Home.Location, "(England)");
}

TEST_F(LocnDlg, ClickOnOkRunsTheExitOfTheFieldItLeaves)
{
    auto d = Make();
    d->SetFields(HomeDialogFields({U("G4ABC"), U("Home"), 40, 80}));
    const int result = RunModal(*d, [&d] {
        d->edLocator->setFocus(Qt::TabFocusReason);
        d->edLocator->SetText(U("JO01aa"));
        // The click moves the focus to the button first, so the locator's exit step has filled the
        // position before the dialog closes.
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(result, TLocnDialog::mrOk);
    EXPECT_EQ(d->edLat->Text(), "51.0");
    EXPECT_EQ(d->edLong->Text(), "0.0");
}

TEST_F(LocnDlg, EnterElsewherePressesOkWithoutAnExitStep)
{
    auto d = Make();
    d->SetFields(HomeDialogFields({U("G4ABC"), U("Home"), 40, 80}));
    // The locator of 40, 80, kept to show later that leaving the latitude never recalculated it.
    const QString locator = d->edLocator->Text();
    const int result = RunModal(*d, [&d] {
        d->edLat->setFocus(Qt::TabFocusReason);
        d->edLat->SetText(U("12.5"));
        // Enter presses the default button while the focus stays in the field, so no exit step
        // runs. The new latitude still counts, because the result is read from the latitude's text
        // and not from the locator.
        QTest::keyClick(d->edLat, Qt::Key_Enter);
    });
    EXPECT_EQ(result, TLocnDialog::mrOk);
    EXPECT_EQ(d->edLocator->Text(), locator) << "edLat's exit did not run";
    EXPECT_EQ(HomeFromFields(d->Fields()).Home.Lat, 12.5);

    EXPECT_EQ(RunModal(*d, [&d] { QTest::keyClick(d->cbLocation, Qt::Key_Return); }),
              TLocnDialog::mrOk);
}

TEST_F(LocnDlg, EscTheCloseBoxAndCancelGiveCancel)
{
    auto d = Make();
    const std::function<void()> ways[] = {
        [&d] { QTest::keyClick(d->edCall, Qt::Key_Escape); },
        [&d] { QTest::keyClick(d->cbLocation, Qt::Key_Escape); },
        [&d] { d->close(); },
        [&d] { QTest::mouseClick(d->btnCancel, Qt::LeftButton); },
        [&d] {
            // OK is the default button, so Return gives Cancel only while the Cancel button has
            // the focus.
            d->btnCancel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d->btnCancel, Qt::Key_Return);  // the focused button is pressed
        },
    };
    for (const auto& way : ways) {
        // One dialog serves all the runs, so this also shows that it can be opened again after
        // each way of closing.
        EXPECT_EQ(RunModal(*d, way), TLocnDialog::mrCancel);
        EXPECT_FALSE(d->isVisible());
    }
}

TEST_F(LocnDlg, FocusGoesToTheListAtEveryShow)
{
    auto d = Make();
    // The first round leaves the focus in the locator field. The second would find it still there
    // if the dialog set it only once.
    for (int i = 0; i < 2; ++i) {
        RunModal(*d, [&d] {
            EXPECT_TRUE(d->cbLocation->hasFocus());
            d->edLocator->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d->edLocator, Qt::Key_Escape);
        });
    }
}

TEST_F(LocnDlg, CallersSetTheCaptionAndFields)
{
    auto d = Make();
    d->SetFields(HomeDialogFields({U("G4ABC"), U("(England)"), 51.25, -0.125}));
    EXPECT_EQ(d->windowTitle(), "Set Home Location");
    EXPECT_EQ(d->cbLocation->Text(), "(England)");
    EXPECT_EQ(d->edCall->Text(), "G4ABC");
    // The fields show one decimal, so 51.25 appears as 51.3 and -0.125 as -0.1, while the locator
    // is made from the unrounded position.
    EXPECT_EQ(d->edLat->Text(), "51.3");
    EXPECT_EQ(d->edLong->Text(), "-0.1");
    EXPECT_EQ(d->edLocator->Text(), "JO01bg");

    // The DX choice empties the position, keeps the call in a disabled field.
    d->SetFields(DXDialogFields());
    const TLocnFields dx = d->Fields();
    EXPECT_EQ(dx.Caption, "Set DX Location");
    EXPECT_EQ(dx.Call, U("G4ABC"));
    EXPECT_FALSE(dx.CallEnabled);
    EXPECT_FALSE(d->edCall->isEnabled());
    EXPECT_TRUE(dx.Location.isEmpty() && dx.Lat.isEmpty() && dx.Long.isEmpty()
                && dx.Locator.isEmpty());
    const int result = RunModal(*d, [&d] {
        QTest::keyClick(d->cbLocation, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->edLat) << "the disabled call is skipped";
    });
    // The steps left the dialog open, so RunModal closed it with its own -1.
    EXPECT_EQ(result, -1);

    // The home editing enables it again.
    d->SetFields(HomeDialogFields({U("G4ABC"), U(""), 0, 0}));
    EXPECT_TRUE(d->edCall->isEnabled());
}
