// The main window as it starts: its layout, the files it finds missing, the
// timer and the About text, the model's rating.
#include "main_fixture.h"

#include "app/core/about.h"
#include "app/core/beacons.h"
#include "app/core/places.h"
#include "app/stringhl.h"
#include "model/prop.h"
#include "model/sfmodel.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/label.h"
#include "platform/ledmeter.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QDir>
#include <QFrame>
#include <QLayout>
#include <QTimer>

#include <cmath>

namespace {

using platform::EncodeDate;

// Starts the main window in a fresh program folder for each test and checks the state the start
// leaves: field values, control sizes, captions, the timer and the model's rating. StartWindow
// takes the folder, so the folder is made first; declared first, it also outlives the window. The
// tests reach the controls through the returned object, while the rating, the place count and the
// beacon variables are shared state outside the window. The window stays unshown until the test
// that calls show, which follows the timer and the bitmap on to close.
TEST(MainWindow, StartsWithoutAnyFile)
{
    TProgramFolder Folder;
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
    EXPECT_EQ(W->windowTitle(), "Korvel - Undefined Unspecified");
    EXPECT_EQ(W->Bands->TabCaption(W->Bands->TabIndex()), "10.1");
    EXPECT_EQ(W->tbStn->Position(), 1);
    EXPECT_EQ(StationRating(), 1);
    EXPECT_FALSE(W->cbAuto->Checked());
    EXPECT_FALSE(W->cbBeacons->Checked());
    EXPECT_EQ(W->seYear->Value(), 2000);
    EXPECT_EQ(W->cbMonth->ItemIndex(), 0);
    EXPECT_EQ(W->seDay->Value(), 1);
    // A date value counts whole days and holds the time of day as its fraction, so 0.5 added to 1
    // January means noon.
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(2000, 1, 1) + 0.5);
    EXPECT_EQ(W->seFlux->Value(), 100);
    EXPECT_EQ(W->seSSN->Value(), FluxToSSN(100));
    EXPECT_EQ(W->seKIndex->Value(), 0);
    EXPECT_EQ(W->HomeLat, 40.0);
    EXPECT_EQ(W->HomeLong, 80.0);
    EXPECT_EQ(W->HomeCall, "Undefined");
    EXPECT_EQ(W->lbMousePos->Caption(), "Using historical solar data");

    EXPECT_EQ(LocationCount, 0);
    // isHidden reads the icon's own flag. isVisible would be false for any child here, because the
    // window itself is not shown yet.
    for (platform::TImage* Icon : W->BeaconIcons)
        EXPECT_TRUE(Icon->isHidden());
    EXPECT_EQ(CurBeacon, -1);
    EXPECT_EQ(BeaconBand, -1);
    EXPECT_EQ(BeaconStatusURL, DefaultBeaconStatusURL);
    EXPECT_EQ(W->DefaultStatus, QString::fromLatin1(kVersionLine));
    EXPECT_EQ(W->Status->Caption(), W->DefaultStatus);
    EXPECT_EQ(W->DXLat, 0.0);
    EXPECT_TRUE(W->DXName.isEmpty());

    // The day map in Map and an off-screen bitmap of its size; the timer
    // waits for the window to show.
    EXPECT_EQ(W->Map->Picture().Image,
              W->MapBitmap.convertToFormat(W->Map->Picture().Image.format()));
    // Fatal on failure, since the next two lines go through the pointer.
    ASSERT_TRUE(W->WorkBitmap);
    EXPECT_EQ(W->WorkBitmap->Width(), 630);
    EXPECT_EQ(W->WorkBitmap->Height(), 315);
    EXPECT_FALSE(W->Timer->isActive());
    EXPECT_EQ(W->Timer->interval(), 1000);
    // 99 lies outside the seconds of a clock, so no current second can equal it.
    EXPECT_EQ(W->LastSec, 99);
    EXPECT_FALSE(W->ForceUpdate);
}

TEST(MainWindow, LayoutHoldsWhatTheUpdatesRead)
{
    TProgramFolder Folder;
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_EQ(W->size(), QSize(667, 456));
    EXPECT_EQ(W->minimumSize(), W->maximumSize());  // not resizable
    EXPECT_FALSE(W->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(W->Panel1->size(), QSize(632, 317));
    // The map leaves a border of one pixel on each side of its panel: 1 + 630 + 1 = 632 and 1 +
    // 315 + 1 = 317.
    EXPECT_EQ(W->Map->geometry(), QRect(1, 1, 630, 315));
    EXPECT_EQ(W->Panel2->size(), QSize(553, 20));

    QStringList Tabs;
    for (int i = 0; i < W->Bands->TabCount(); ++i)
        Tabs << W->Bands->TabCaption(i);
    // Order and spelling both matter: a stored tab is an index into this list, and the map tests
    // select tabs by caption. The 15 tabs have the indexes 0 to 14, so 10.1, the tab at the start,
    // is index 4.
    EXPECT_EQ(Tabs.join(','),
              "1.8,3.5,5.0,7.0,10.1,14.0,18.1,21.0,24.9,28.0,MUF,F2 Crit,E Crit,LUF,Info");
    ASSERT_EQ(W->cbMonth->ItemCount(), 12);
    EXPECT_EQ(W->cbMonth->Item(0), "January");
    EXPECT_EQ(W->cbMonth->Item(11), "December");

    struct TRange {
        platform::TSpinEdit* Edit;
        int Min, Max;
    };
    // A value set in code is held to these limits, so a flux of 30 becomes 60 and a clock year of
    // 2012 shows as 2009. Typed text is not: 999 in the flux field reads back as 999.
    for (const TRange& R :
         {TRange{W->seDay, 1, 31}, TRange{W->seYear, 1995, 2009}, TRange{W->seFlux, 60, 400},
          TRange{W->seSSN, 0, 250}, TRange{W->seAIndex, 0, 200}, TRange{W->seKIndex, 0, 9}}) {
        EXPECT_EQ(R.Edit->MinValue(), R.Min);
        EXPECT_EQ(R.Edit->MaxValue(), R.Max);
    }
    EXPECT_EQ(W->tbStn->Min(), 1);
    EXPECT_EQ(W->tbStn->Max(), 10);
    EXPECT_EQ(W->dtTime->Format(), "HH:mm");
    EXPECT_EQ(W->cbBeacons->toolTip(), "Show IARU beacons");
    EXPECT_EQ(W->BeaconIcons[2]->toolTip(), "W6WX  (USA: California, CM97bd)");
    EXPECT_EQ(W->BeaconIcons[17]->objectName(), "Beacon17");
    EXPECT_EQ(W->BeaconIcons[0]->parentWidget(), W->Panel1);
    EXPECT_TRUE(W->lbURL->Caption().startsWith("https://"));
    // The two links take turns: a beacon on display shows this one and hides lbURL, and the Info
    // page swaps them back.
    EXPECT_TRUE(W->lbURL2->isHidden());
    EXPECT_EQ(W->lbURL2->Caption(), "Status");
    EXPECT_TRUE(W->GFont->isHidden());
    EXPECT_EQ(W->SMeter->NumDigits(), 13);
    EXPECT_EQ(W->SMeter->Max(), 13);
    EXPECT_EQ(W->SMeter->Position(), 0);
    EXPECT_EQ(W->StringHolder->Strings().size(), 9);
}

TEST(MainWindow, EveryPlacedControlLiesInsideItsContainer)
{
    // Catches a control that runs into its container's frame and loses its
    // edge (the note under the map once lost the descenders of its text to
    // the tab page's bottom frame).
    TProgramFolder Folder;
    const TStartedWindow W = StartWindow(Folder);
    W->Bands->layout()->activate();  // the page as it is laid out when shown
    for (QWidget* Container :
         {static_cast<QWidget*>(W.Window.get()), W->Bands->Page(), static_cast<QWidget*>(W->Panel1),
          static_cast<QWidget*>(W->Panel2)}) {
        const QRect Inside = Container->contentsRect();
        // A child's geometry is relative to its direct parent, so deeper descendants would be
        // measured against the wrong rectangle. Hidden children are skipped.
        for (QWidget* Child : Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!Child->isHidden()) {
                EXPECT_TRUE(Inside.contains(Child->geometry()))
                    << Child->metaObject()->className() << " " << Child->objectName().toStdString()
                    << " at " << Child->x() << "," << Child->y() << " " << Child->width() << "x"
                    << Child->height() << " in " << Container->objectName().toStdString();
            }
    }
}

TEST(MainWindow, ShowingStartsTheTimerAndFillsTheAboutText)
{
    TProgramFolder Folder;
    const TStartedWindow W = StartWindow(Folder);
    W->show();
    EXPECT_TRUE(W->Timer->isActive());
    EXPECT_TRUE(W->Label11->Caption().startsWith("Korvel is an attempt"));
    // Nine line breaks make ten lines, counting the empty ones that separate paragraphs.
    EXPECT_EQ(W->Label11->Caption().count("\r\n"), 9);
    EXPECT_TRUE(W->Label11->Caption().contains(".\r\n\r\nThe algorithms used"));
    // Closed, the window starts no further update on its released bitmap,
    // even from a tick let through by a handler that is still running.
    W->close();
    EXPECT_FALSE(W->Timer->isActive());
    EXPECT_FALSE(W->WorkBitmap);
}

TEST(MainWindow, ModelRatingFollowsTheSlider)
{
    TProgramFolder Folder;
    const TStartedWindow W = StartWindow(Folder);
    // Both ends of the slider are covered, and each position differs from the one before it,
    // starting from 1, so a rating that stayed behind would show.
    for (int Position : {7, 10, 1, 5}) {
        W->tbStn->SetPosition(Position);
        EXPECT_EQ(StationRating(), Position);
    }
}

}  // namespace
