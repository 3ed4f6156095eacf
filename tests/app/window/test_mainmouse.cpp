// The map's mouse and the home button: the position read-out, the DX point
// by a click or by the location dialog, and the home location by the dialog.
#include "cycle_probes.h"

#include "app/chartwin.h"
#include "app/core/locator.h"
#include "app/core/mapproj.h"
#include "app/core/mousepos.h"
#include "app/locndlg.h"
#include "platform/button.h"
#include "platform/exitedit.h"
#include "platform/label.h"
#include "platform/ledmeter.h"
#include "platform/sortedcombo.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The expected texts hold the sign º, two bytes in UTF-8; decoding them here makes it one
// character, as it is in the captions they are compared with.
QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

class MapMouse : public ::testing::Test {
protected:
    // A fatal assertion in here keeps the test body from running, while TearDown still runs.
    void SetUp() override
    {
        // The place list must lie in the folder, under the name locations.txt, before the window
        // is started from that folder.
        Folder.CopyFixture(QStringLiteral("mainwin-locations.txt"),
                           QStringLiteral("locations.txt"));
        W = StartWindow(Folder);
        ASSERT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
        W->HomeCall = QStringLiteral("K0ABC");
        W->HomeLat = 40.0;
        // West longitudes are positive: 100.0 is 100 W, and Germany at 10 E is written -10.0.
        W->HomeLong = 100.0;
        ShowTab(*W.Window, QStringLiteral("14.0"));
    }
    // Both globals are cleared before their targets become a trap: a chart local to a test body is
    // already gone here, and the dialog goes with the fixture's members right after.
    void TearDown() override
    {
        LocnDialog = nullptr;
        ChartFrm = nullptr;
    }

    // The window on screen for the mouse and key events; its timer off, so
    // that only the test ticks.
    void ShowWindow()
    {
        W->show();
        W->Timer->stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(W.Window.get()));
    }
    // The location dialog over the window, as the program creates it.
    TLocnDialog& MakeDialog()
    {
        Dialog = std::make_unique<TLocnDialog>(W.Window.get());
        // The window's handlers reach the dialog through this global; ownership stays with Dialog.
        LocnDialog = Dialog.get();
        return *Dialog;
    }
    // Runs Open, which shows the dialog modally, with Steps run inside the
    // dialog's loop once it is the active window; a dialog that Steps left
    // open is closed, so that no test can hang on it.
    void RunModal(const std::function<void()>& Open, const std::function<void()>& Steps)
    {
        TLocnDialog* D = Dialog.get();
        // Queued before Open, because Open does not return until the dialog closes; the timer then
        // fires inside the dialog's own event loop. An assertion that fails in Steps leaves Steps
        // alone, so the visibility check below still ends the loop. The code -1 is neither
        // QDialog's Accepted (1) nor its Rejected (0).
        QTimer::singleShot(0, D, [D, Steps] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(D));
            Steps();
            if (D->isVisible())
                D->done(-1);
        });
        Open();
    }

    TProgramFolder Folder;
    TStartedWindow W;
    // Declared after W and so destroyed before it. The dialog has the window as its parent: if the
    // window went first, it would delete the dialog and this pointer would delete it again.
    std::unique_ptr<TLocnDialog> Dialog;
};

TEST_F(MapMouse, MovingOverTheMapShowsThePositionAndTheCallArea)
{
    ShowWindow();
    // On an X server the move arrives through the event queue.
    auto MoveTo = [&](QPoint Pixel, const QString& Expected) {
        QTest::mouseMove(W->Map, Pixel);
        // The result is dropped on purpose: after a timeout the comparison below fails and prints
        // both texts.
        static_cast<void>(
            QTest::qWaitFor([&] { return W->lbMousePos->Caption() == Expected; }, 2000));
        EXPECT_EQ(W->lbMousePos->Caption(), Expected);
    };
    const QPoint England(LonToX(0.1), LatToY(51.5));
    // The expected text is worked out from the pixel, not from 0.1 and 51.5, because a pixel spans
    // 180 / 315, about 0.57 degrees, and the rounding shows in the read-out.
    const QString EnglandText = MouseReadout(England.x(), England.y());
    EXPECT_TRUE(EnglandText.endsWith(QStringLiteral("  Call area: England (G)")))
        << EnglandText.toStdString();
    MoveTo(England, EnglandText);
    // Pixel (315, 157) is longitude 0, latitude 0; no call area lies there, so the text ends in
    // blanks after the locator.
    MoveTo(QPoint(315, 157), U("Position:  0.00ºW  0.00ºN  Locator: JJ00aa    "));
}

TEST_F(MapMouse, LeftClickAtTheCentreNamesTheOriginButDrawsNoPath)
{
    ShowWindow();
    const QImage NoPath = MapImage(*W.Window);
    TRedrawCounter Redraws(W.Window.get());
    QTest::mouseClick(W->Map, Qt::LeftButton, Qt::NoModifier, QPoint(315, 157));
    EXPECT_EQ(W->DXLat, 0.0);
    EXPECT_EQ(W->DXLong, 0.0);
    // The name tells this point from a cleared one, which also has 0 and 0 as its position but an
    // empty name.
    EXPECT_EQ(W->DXName, U(" 0.00ºW  0.00ºN"));
    EXPECT_TRUE(W->Status->Caption().startsWith(U("DX:  0.00ºW  0.00ºN, Distance")))
        << W->Status->Caption().toStdString();
    EXPECT_TRUE(W->lbURL->isHidden());
    EXPECT_TRUE(W->lbURL2->isHidden());
    EXPECT_EQ(Redraws.Count(), 1);
    // A point at 0, 0 gets no path line, so the one redraw gives the same picture as before the
    // click.
    EXPECT_EQ(MapImage(*W.Window), NoPath);
    EXPECT_FALSE(W->Busy);

    // Near a known place the point takes its name.
    QTest::mouseClick(W->Map, Qt::LeftButton, Qt::NoModifier, QPoint(LonToX(-10.0), LatToY(51.0)));
    EXPECT_EQ(W->DXName, "DL (Germany)");
}

TEST_F(MapMouse, ReleaseBeyondTheMapTakesThePositionAsItStands)
{
    // Just beyond the map, and far beyond it on another screen.
    for (int X : {-50, 700, -5000, 20000}) {
        W->MapMouseUp(Qt::LeftButton, Qt::NoModifier, X, 100);
        double Lat, Long;
        // The same X goes through ClickPosition, so the results can be compared exactly, without a
        // tolerance.
        ClickPosition(X, 100, Lat, Long);
        EXPECT_EQ(W->DXLat, Lat) << X;
        EXPECT_EQ(W->DXLong, Long) << X;
        EXPECT_EQ(W->DXName, DXPointName(Lat, Long)) << X;
        EXPECT_TRUE(W->Status->Caption().startsWith(QStringLiteral("DX: ") + W->DXName)) << X;
    }
    // The loop ended with X = 20000, some 11249 degrees east; a wrapped longitude would lie within
    // 180 of zero.
    EXPECT_LT(W->DXLong, -180.0) << "no wrap";

    // A button pressed on the map and released beyond it.
    ShowWindow();
    QTest::mousePress(W->Map, Qt::LeftButton, Qt::NoModifier, QPoint(600, 100));
    QTest::mouseRelease(W->Map, Qt::LeftButton, Qt::NoModifier, QPoint(640, 100));
    // The release counts, not the press: 640 is 325 pixels right of the centre at 315, giving
    // about -185.71, while the press at 600 would give about -162.86.
    EXPECT_DOUBLE_EQ(W->DXLong, -180.0 / 315 * 325);
}

TEST_F(MapMouse, RightClickAsksForTheDXPoint)
{
    ShowWindow();
    MakeDialog();
    TRedrawCounter Redraws(W.Window.get());
    RunModal([&] { QTest::mouseClick(W->Map, Qt::RightButton, Qt::NoModifier, QPoint(20, 20)); },
             [&] {
                 EXPECT_EQ(Dialog->windowTitle(), "Set DX Location");
                 // A DX point has no call sign to enter, unlike the home station.
                 EXPECT_FALSE(Dialog->edCall->isEnabled());
                 EXPECT_EQ(Dialog->edLat->Text(), QString());
                 EXPECT_EQ(Dialog->edLong->Text(), QString());
                 EXPECT_EQ(Dialog->edLocator->Text(), QString());
                 EXPECT_EQ(Dialog->cbLocation->Text(), QString());
                 Dialog->edLat->SetText(QStringLiteral("35.5"));
                 Dialog->edLong->SetText(QStringLiteral("80x"));  // not a number: 0
                 QTest::mouseClick(Dialog->btnOK, Qt::LeftButton);
             });
    EXPECT_EQ(W->DXLat, 35.5);
    EXPECT_EQ(W->DXLong, 0.0);
    EXPECT_EQ(W->DXName, U(" 0.00ºW 35.50ºN"));
    EXPECT_EQ(Redraws.Count(), 1);
    EXPECT_TRUE(W->Status->Caption().startsWith(U("DX:  0.00ºW 35.50ºN, ")))
        << W->Status->Caption().toStdString();
    EXPECT_FALSE(W->Busy);
}

TEST_F(MapMouse, CancelledDXDialogClearsThePointAndRedrawsOnlyTheMap)
{
    MakeDialog();
    TChartFrm Chart;
    ChartFrm = &Chart;
    ConnectChartWindow(*W.Window, Chart);
    Chart.ShowOrRaise();
    // Sets a point first, so that there is a path, a name and a chart title for the cancel to act
    // on or leave alone.
    W->MapMouseUp(Qt::LeftButton, Qt::NoModifier, LonToX(80.0), LatToY(35.0));
    const QImage WithPath = MapImage(*W.Window);
    const QStringList Title = Chart.TitleLines();
    ASSERT_EQ(Title.value(0), QStringLiteral("K0ABC to ") + W->DXName);
    // A marker value: it would not survive a new reading on the meter, so finding 7 afterwards
    // shows that the meter was left alone.
    W->SMeter->SetPosition(7);
    // Shown by hand, so that finding it hidden later proves that the cancel hid it.
    W->lbURL2->show();

    TRedrawCounter Redraws(W.Window.get());
    // The middle button opens the dialog just as the right one does.
    RunModal([&] { W->MapMouseUp(Qt::MiddleButton, Qt::NoModifier, 20, 20); },
             [&] { QTest::keyClick(Dialog->cbLocation, Qt::Key_Escape); });
    EXPECT_EQ(W->DXLat, 0.0);
    EXPECT_EQ(W->DXLong, 0.0);
    EXPECT_EQ(W->DXName, QString());
    EXPECT_EQ(W->Status->Caption(), W->DefaultStatus);
    EXPECT_FALSE(W->lbURL->isHidden());
    EXPECT_TRUE(W->lbURL2->isHidden());
    EXPECT_EQ(Redraws.Count(), 1);
    EXPECT_NE(MapImage(*W.Window), WithPath) << "the path line went with the point";
    EXPECT_EQ(W->SMeter->Position(), 7);
    // The title still names the old point, although DXName is now empty: the chart is not
    // refreshed.
    EXPECT_EQ(Chart.TitleLines(), Title);
    EXPECT_FALSE(W->Busy);
}

TEST_F(MapMouse, HomeButtonTakesTheTypedHome)
{
    ShowWindow();
    MakeDialog();
    TRedrawCounter Redraws(W.Window.get());
    RunModal([&] { QTest::mouseClick(W->btnHome, Qt::LeftButton); },
             [&] {
                 EXPECT_EQ(Dialog->windowTitle(), "Set Home Location");
                 EXPECT_TRUE(Dialog->edCall->isEnabled());
                 EXPECT_EQ(Dialog->edLat->Text(), "40.0");
                 EXPECT_EQ(Dialog->edLong->Text(), "100.0");
                 Dialog->cbLocation->lineEdit()->selectAll();
                 QTest::keyClicks(Dialog->cbLocation, "PY (Brazil)");
                 // The focus is moved with the Tab reason, as if the user had tabbed from field to
                 // field.
                 Dialog->edCall->setFocus(Qt::TabFocusReason);
                 Dialog->edCall->selectAll();
                 QTest::keyClicks(Dialog->edCall, "G4XYZ");
                 Dialog->edLocator->setFocus(Qt::TabFocusReason);
                 Dialog->edLocator->selectAll();
                 QTest::keyClicks(Dialog->edLocator, "IO84ni");
                 QTest::keyClick(Dialog->edLocator, Qt::Key_Return);
             });
    // The locator, typed last, overrides the position of the chosen place. IO84ni spans 54.333 to
    // 54.375 N and 2.917 to 2.833 W, which the dialog gives to one decimal as 54.3 and 2.9.
    EXPECT_EQ(W->HomeLat, 54.3);
    EXPECT_EQ(W->HomeLong, 2.9);
    EXPECT_EQ(W->HomeCall, "G4XYZ");
    // The place name still comes from the list entry, without its call prefix "PY".
    EXPECT_EQ(W->HomeLocation, "(Brazil)");
    EXPECT_EQ(W->windowTitle(), "Korvel - G4XYZ (Brazil)");
    EXPECT_EQ(Redraws.Count(), 1);
    EXPECT_EQ(PixelAt(MapImage(*W.Window), LonToX(2.9), LatToY(54.3)), platform::clRed)
        << "the home mark moved";
    EXPECT_FALSE(W->Busy);
}

TEST_F(MapMouse, HomeAndDXTakeTheTypedPositionWithBlanksAroundIt)
{
    ShowWindow();
    MakeDialog();
    // Typed with a blank after the latitude and before the longitude; the
    // click on OK leaves the longitude field, so the locator shows the
    // position, and OK stores that position.
    auto TypePosition = [&] {
        // The focus moves by the keys only once the dialog is the
        // application's active window, which may come a moment after its
        // platform window is active.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Dialog.get(); }));
        Dialog->edLat->setFocus(Qt::TabFocusReason);
        Dialog->edLat->selectAll();
        QTest::keyClicks(Dialog->edLat, "51.5 ");
        QTest::keyClick(Dialog->edLat, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Dialog->edLong);
        Dialog->edLong->selectAll();
        QTest::keyClicks(Dialog->edLong, " -0.1");
        QTest::mouseClick(Dialog->btnOK, Qt::LeftButton);
    };
    // A failed assertion in TypePosition returns before OK is clicked; RunModal then closes the
    // dialog.
    RunModal([&] { W->btnHomeClick(); }, TypePosition);
    // The closed dialog still exists, so its fields can be read. The longitude is the first
    // argument here.
    EXPECT_EQ(Dialog->edLocator->Text(), LatLonToLocator(-0.1, 51.5));
    // The blank stays in the field's text and is ignored when the number is read.
    EXPECT_EQ(Dialog->edLat->Text(), "51.5 ");
    EXPECT_EQ(W->HomeLat, 51.5);
    EXPECT_EQ(W->HomeLong, -0.1);

    // The same dialog object now serves the DX point, so nothing from its use for the home may get
    // in the way.
    RunModal([&] { QTest::mouseClick(W->Map, Qt::RightButton, Qt::NoModifier, QPoint(20, 20)); },
             TypePosition);
    EXPECT_EQ(Dialog->edLocator->Text(), LatLonToLocator(-0.1, 51.5));
    EXPECT_EQ(W->DXLat, 51.5);
    EXPECT_EQ(W->DXLong, -0.1);
}

TEST_F(MapMouse, FirstKeyInTheSelectedLocationCompletesFromThePlaceList)
{
    MakeDialog();
    W->HomeLocation = QStringLiteral("Unspecified");
    RunModal([&] { W->btnHomeClick(); },
             [&] {
                 // The preset name must be selected when the dialog opens; otherwise the key G
                 // would be added to it instead of replacing it.
                 ASSERT_EQ(Dialog->cbLocation->lineEdit()->selectedText(), "Unspecified");
                 QTest::keyClick(Dialog->cbLocation, Qt::Key_G);
                 EXPECT_EQ(Dialog->cbLocation->Text(), "G (England)");
                 QTest::keyClick(Dialog->cbLocation, Qt::Key_Return);
             });
    EXPECT_EQ(W->HomeLocation, "(England)");
    // The position comes with the completed entry: 51.5 N, 0.1 W.
    EXPECT_EQ(W->HomeLat, 51.5);
    EXPECT_EQ(W->HomeLong, 0.1);
}

TEST_F(MapMouse, CancelledHomeDialogChangesNothing)
{
    MakeDialog();
    W->HomeLocation = QStringLiteral("(USA)");
    // The title is set by hand to match the fields, which were also written directly.
    W->setWindowTitle(QStringLiteral("Korvel - K0ABC (USA)"));
    const QImage Before = MapImage(*W.Window);
    TRedrawCounter Redraws(W.Window.get());
    RunModal([&] { W->btnHomeClick(); },
             [&] {
                 Dialog->edLat->SetText(QStringLiteral("10"));
                 Dialog->edCall->SetText(QStringLiteral("XX9XX"));
                 QTest::mouseClick(Dialog->btnCancel, Qt::LeftButton);
             });
    EXPECT_EQ(W->HomeLat, 40.0);
    EXPECT_EQ(W->HomeLong, 100.0);
    EXPECT_EQ(W->HomeCall, "K0ABC");
    EXPECT_EQ(W->HomeLocation, "(USA)");
    EXPECT_EQ(W->windowTitle(), "Korvel - K0ABC (USA)");
    // Checked before the map image is taken again, so that taking it cannot affect the count.
    EXPECT_EQ(Redraws.Count(), 0);
    EXPECT_EQ(MapImage(*W.Window), Before);
}

}  // namespace
