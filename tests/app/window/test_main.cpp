// The main window's start-up, layout and close over a temporary program
// folder.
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

// With an empty folder each setting falls back to its default, so the values below are what a
// first start shows. Other tests lean on them: a result equal to one of these proves nothing about
// a value having been read.
TEST(MainWindow, StartsWithoutAnyFile)
{
    // The folder is declared before the window and so is destroyed after it. The window reads its
    // settings from there at the start and writes them on close.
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
    // A date is a count of days with the time as its fraction, so adding 0.5 gives noon.
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(2000, 1, 1) + 0.5);
    EXPECT_EQ(W->seFlux->Value(), 100);
    // The sunspot field is derived from the flux. The expected value comes from the same function,
    // so this checks the link between the two fields and not the formula.
    EXPECT_EQ(W->seSSN->Value(), FluxToSSN(100));
    EXPECT_EQ(W->seKIndex->Value(), 0);
    EXPECT_EQ(W->HomeLat, 40.0);
    EXPECT_EQ(W->HomeLong, 80.0);
    EXPECT_EQ(W->HomeCall, "Undefined");
    EXPECT_EQ(W->lbMousePos->Caption(), "Using historical solar data");

    EXPECT_EQ(LocationCount, 0);
    // isHidden() tells whether the icon itself was hidden. isVisible() would be false for any
    // child here, since the window has not been shown yet.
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
    EXPECT_EQ(W->Map->Picture().Image, W->MapBitmap.convertToFormat(W->Map->Picture().Image.format()));
    // An assertion that ends the test, because the next two lines go through the pointer.
    ASSERT_TRUE(W->WorkBitmap);
    EXPECT_EQ(W->WorkBitmap->Width(), 630);
    EXPECT_EQ(W->WorkBitmap->Height(), 315);
    EXPECT_FALSE(W->Timer->isActive());
    EXPECT_EQ(W->Timer->interval(), 1000);
    // 99 lies outside 0..59, so no second read from a clock can equal it.
    EXPECT_EQ(W->LastSec, 99);
    EXPECT_FALSE(W->ForceUpdate);
}

// Pins the limits, captions and sizes set by the layout. The clamping seen in other tests (flux
// 500 becoming 400, year 2012 becoming 2009) comes out of these ranges, so a changed limit here
// changes their results too.
TEST(MainWindow, LayoutHoldsWhatTheUpdatesRead)
{
    TProgramFolder Folder;
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_EQ(W->size(), QSize(667, 456));
    EXPECT_EQ(W->minimumSize(), W->maximumSize());  // not resizable
    EXPECT_FALSE(W->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(W->Panel1->size(), QSize(632, 317));
    // The map leaves one pixel of the panel free on each side: 1 + 630 + 1 = 632 and 1 + 315 + 1 =
    // 317. Its size is also that of the work bitmap.
    EXPECT_EQ(W->Map->geometry(), QRect(1, 1, 630, 315));
    EXPECT_EQ(W->Panel2->size(), QSize(553, 20));

    QStringList Tabs;
    for (int i = 0; i < W->Bands->TabCount(); ++i)
        Tabs << W->Bands->TabCaption(i);
    // The order matters as well as the text, because the settings file stores the tab as an index.
    // 10.1 is index 4, 21.0 is 7 and E Crit is 12; a tab inserted before them would make stored
    // files open another one.
    EXPECT_EQ(Tabs.join(','), "1.8,3.5,5.0,7.0,10.1,14.0,18.1,21.0,24.9,28.0,MUF,F2 Crit,E Crit,LUF,Info");
    ASSERT_EQ(W->cbMonth->ItemCount(), 12);
    EXPECT_EQ(W->cbMonth->Item(0), "January");
    EXPECT_EQ(W->cbMonth->Item(11), "December");

    // Pairs a spin field with its expected limits, so that one loop can check them all.
    struct TRange {
        platform::TSpinEdit* Edit;
        int Min, Max;
    };
    for (const TRange& R : {TRange{W->seDay, 1, 31}, TRange{W->seYear, 1995, 2009},
                            TRange{W->seFlux, 60, 400}, TRange{W->seSSN, 0, 250},
                            TRange{W->seAIndex, 0, 200}, TRange{W->seKIndex, 0, 9}}) {
        EXPECT_EQ(R.Edit->MinValue(), R.Min);
        EXPECT_EQ(R.Edit->MaxValue(), R.Max);
    }
    EXPECT_EQ(W->tbStn->Min(), 1);
    EXPECT_EQ(W->tbStn->Max(), 10);
    EXPECT_EQ(W->dtTime->Format(), "HH:mm");
    EXPECT_EQ(W->cbBeacons->toolTip(), "Show IARU beacons");
    // There is no BEACONS.INI in this folder, so the hint is the built-in one. A beacon file
    // replaces it.
    EXPECT_EQ(W->BeaconIcons[2]->toolTip(), "W6WX  (USA: California, CM97bd)");
    EXPECT_EQ(W->BeaconIcons[17]->objectName(), "Beacon17");
    EXPECT_EQ(W->BeaconIcons[0]->parentWidget(), W->Panel1);
    EXPECT_TRUE(W->lbURL->Caption().startsWith("https://"));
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
    // The casts give the list a single element type, which a range loop over a braced list needs.
    for (QWidget* Container : {static_cast<QWidget*>(W.Window.get()), W->Bands->Page(),
                               static_cast<QWidget*>(W->Panel1), static_cast<QWidget*>(W->Panel2)}) {
        // contentsRect() leaves out the frame and uses the container's own coordinates, the same
        // ones in which a direct child's geometry() is given. The two can therefore be compared
        // without mapping.
        const QRect Inside = Container->contentsRect();
        // Deeper descendants are left out because their geometry is relative to their own parent
        // and not to this container.
        for (QWidget* Child : Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!Child->isHidden()) {
                EXPECT_TRUE(Inside.contains(Child->geometry()))
                    << Child->metaObject()->className() << " " << Child->objectName().toStdString()
                    << " at " << Child->x() << "," << Child->y() << " " << Child->width() << "x"
                    << Child->height() << " in " << Container->objectName().toStdString();
            }
    }
}

// Starts from a stored settings file and checks that what reaches the fields lies within their
// limits: year 2009, day 31 and flux 60 each sit at an end of the range. Derived values, such as
// the picker's date and the sunspot number, must follow the limited values.
TEST(MainWindow, StoredValuesAreKeptWithinTheInputsRanges)
{
    TProgramFolder Folder;
    Folder.CopyFixture(QStringLiteral("mainwin-stored.ini"), QStringLiteral("KORVEL.INI"));
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
    EXPECT_EQ(W->windowTitle(), "Korvel - DL1ABC (Germany)");
    EXPECT_EQ(W->HomeLat, 51.25);
    EXPECT_EQ(W->HomeLong, -7.5);
    EXPECT_EQ(W->Bands->TabCaption(W->Bands->TabIndex()), "E Crit");
    EXPECT_EQ(W->tbStn->Position(), 10);
    EXPECT_EQ(StationRating(), 10);
    EXPECT_FALSE(W->cbAuto->Checked());  // "yes" is not "1"
    EXPECT_TRUE(W->cbBeacons->Checked());
    EXPECT_TRUE(W->ForceUpdate);  // its click handler ran
    EXPECT_EQ(W->seYear->Value(), 2009);
    // List indexes count from 0, so index 2 is March, which is month 3 in the picker's date below.
    EXPECT_EQ(W->cbMonth->ItemIndex(), 2);
    EXPECT_EQ(W->seDay->Value(), 31);
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(2009, 3, 31) + platform::EncodeTime(7, 5, 0, 0));
    EXPECT_EQ(W->seFlux->Value(), 60);
    EXPECT_EQ(W->seSSN->Value(), FluxToSSN(60));
    EXPECT_EQ(W->seKIndex->Value(), 4);
    EXPECT_EQ(W->seAIndex->Value(), 30);
}

// The strip has 15 tabs, so 14 is the last valid index and 15 the first one past the end. A bad
// index gives tab 0, unlike a missing setting, which gives 10.1 at index 4.
TEST(MainWindow, BandTabOutsideTheStripLeavesTheFirstTab)
{
    for (const char* Value : {"99", "-1", "15"}) {
        // A new folder for each value, so that no start can see a file left by the one before.
        TProgramFolder Folder;
        Folder.Write(QStringLiteral("KORVEL.INI"), QByteArray("[Persistent Settings]\nBand Tab=") + Value + "\n");
        EXPECT_EQ(StartWindow(Folder)->Bands->TabIndex(), 0) << Value;
    }
}

// The arguments go by position: flux, K index, year, month, day, time. Each one given replaces the
// stored value and then passes through the same field limits, so 500 becomes 400.
TEST(MainWindow, CommandLineWinsOverTheSettings)
{
    TProgramFolder Folder;
    Folder.CopyFixture(QStringLiteral("mainwin-stored.ini"), QStringLiteral("KORVEL.INI"));
    const TStartedWindow W = StartWindow(Folder, {"500", "abc", "1996", "6", "15", "23:59"});
    EXPECT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
    EXPECT_EQ(W->seFlux->Value(), 400);
    EXPECT_EQ(W->seSSN->Value(), 250);
    EXPECT_EQ(W->seKIndex->Value(), 1);  // text as argument 2 gives 1
    EXPECT_EQ(W->seYear->Value(), 1996);
    // Month argument 6 is June, at index 5 of the list.
    EXPECT_EQ(W->cbMonth->ItemIndex(), 5);
    EXPECT_EQ(W->seDay->Value(), 15);
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(1996, 6, 15) + platform::EncodeTime(23, 59, 0, 0));

    // Only the flux given: the stored date stays.
    const TStartedWindow Flux = StartWindow(Folder, {"150"});
    EXPECT_EQ(Flux->seFlux->Value(), 150);
    // W is still open and has not written its values, so the file still holds K index 4 and the
    // year 2009 for this start and the ones after it.
    EXPECT_EQ(Flux->seKIndex->Value(), 4);
    EXPECT_EQ(Flux->seYear->Value(), 2009);

    // An empty argument is not given, and neither is any after it: the
    // stored K index and date stay (the K index and year after an empty
    // argument were once taken).
    const TStartedWindow Gap = StartWindow(Folder, {"", "2", "1996"});
    EXPECT_EQ(Gap->seFlux->Value(), 60);
    EXPECT_EQ(Gap->seKIndex->Value(), 4);
    EXPECT_EQ(Gap->seYear->Value(), 2009);
    const TStartedWindow LaterGap = StartWindow(Folder, {"150", "2", "", "6", "15", "23:59"});
    EXPECT_EQ(LaterGap->seKIndex->Value(), 2);
    // The gap is at the year, so month 6, day 15 and 23:59 are dropped although they were given.
    // The K index stands before the gap and is taken.
    EXPECT_EQ(LaterGap->cbMonth->ItemIndex(), 2);
    EXPECT_EQ(LaterGap->seDay->Value(), 31);
    EXPECT_EQ(LaterGap->dtTime->DateTime(), EncodeDate(2009, 3, 31) + platform::EncodeTime(7, 5, 0, 0));

    // A month outside 1..12 selects none, so the picker keeps its date.
    const TStartedWindow NoMonth = StartWindow(Folder, {"150", "2", "2001", "13", "2"});
    EXPECT_EQ(NoMonth->cbMonth->ItemIndex(), -1);
    // Int() cuts off the time, so only the day is compared. It is the date set by the layout, and
    // not the stored 31 March 2009.
    EXPECT_EQ(platform::Int(NoMonth->dtTime->DateTime()), EncodeDate(1999, 12, 14));
}

TEST(MainWindow, AutoUpdateTakesTheClockAndIgnoresTheDateArguments)
{
    // 2012-02-29 03:30 local, ten hours east of UTC: 2012-02-28 17:30 UTC.
    const double Local = EncodeDate(2012, 2, 29) + platform::EncodeTime(3, 30, 0, 0);
    // The clock is fixed before the window is made, because start-up already reads it. In this
    // zone notation the sign is reversed: -10 means ten hours ahead of UTC.
    TFixedClock Clock(Local, "XYZ-10");
    TProgramFolder Folder;
    Folder.Write(QStringLiteral("KORVEL.INI"), "[Persistent Settings]\nAutoUpdate=1\nK-Index=2\n");
    const TStartedWindow W = StartWindow(Folder, {"200", "5", "1996", "6", "15", "23:59"});
    EXPECT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
    EXPECT_TRUE(W->cbAuto->Checked());
    // 10/24 has no exact binary form, so the comparison allows 1e-9 of a day, just under a tenth
    // of a millisecond.
    EXPECT_NEAR(W->dtTime->DateTime(), Local - 10.0 / 24, 1e-9);
    EXPECT_EQ(W->seYear->Value(), 2009);  // the field's maximum; the picker keeps 2012
    EXPECT_EQ(W->cbMonth->ItemIndex(), 1);
    // The UTC day. Local time is already the 29th, so a missing conversion would show here.
    EXPECT_EQ(W->seDay->Value(), 28);
    // Automatic update overrules only the date and time arguments; flux and K index still come
    // from the command line.
    EXPECT_EQ(W->seFlux->Value(), 200);
    EXPECT_EQ(W->seKIndex->Value(), 5);
    EXPECT_EQ(W->LastSec, 99);
}

TEST(MainWindow, ConversionErrorsAreShownAndStartUpGoesOn)
{
    // A time that does not convert: its message, the picker keeps its time,
    // the flux and K index still apply.
    TProgramFolder Folder;
    const TStartedWindow BadTime = StartWindow(Folder, {"120", "3", "2001", "5", "20", "25:00"});
    EXPECT_EQ(BadTime.Errors, QStringList{"'25:00' is not a valid time"});
    // The date arguments are applied even though the time after them fails, and the picker stays
    // at noon.
    EXPECT_EQ(BadTime->dtTime->DateTime(), EncodeDate(2001, 5, 20) + 0.5);
    EXPECT_EQ(BadTime->seFlux->Value(), 120);
    EXPECT_EQ(BadTime->seKIndex->Value(), 3);
    // The hints and the status line are filled in too, which shows that the failed time did not
    // cut the start short.
    EXPECT_EQ(BadTime->BeaconIcons[0]->toolTip(), BeaconDefaultHints[0]);
    EXPECT_EQ(BadTime->DefaultStatus, QString::fromLatin1(kVersionLine));

    // A stored time with a stray character, and a day the month does not
    // have: one message each; the picker keeps the layout's date.
    Folder.Write(QStringLiteral("KORVEL.INI"),
                 "[Persistent Settings]\nYear=2001\nMonth=4\nDay=31\nTime=7:5x\nSolar Flux=90\n");
    const TStartedWindow BadDate = StartWindow(Folder);
    // The order of the messages is part of the check: the date is converted before the time, and
    // its failure does not keep the time from being tried.
    EXPECT_EQ(BadDate.Errors, (QStringList{"Invalid argument to date encode", "'7:5x' is not a valid time"}));
    EXPECT_EQ(BadDate->dtTime->DateTime(), EncodeDate(1999, 12, 14) + 0.5);
    // The day field accepts 1..31 whatever the month, so it shows 31 although April has 30 days
    // and the picker refused the date.
    EXPECT_EQ(BadDate->seDay->Value(), 31);
    EXPECT_EQ(BadDate->seFlux->Value(), 90);
    EXPECT_EQ(CurBeacon, -1);
}

TEST(MainWindow, PickerTakesTheStoredDateEvenWhenTheFieldsAlreadyShowIt)
{
    // Day 30 and year 1999 are the fields' own values: setting them changes
    // no text, yet the picker must not keep the layout's 14 December.
    TProgramFolder Folder;
    Folder.Write(QStringLiteral("KORVEL.INI"), "[Persistent Settings]\nYear=1999\nMonth=6\nDay=30\nTime=18:00\n");
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_TRUE(W.Errors.isEmpty());
    // 18:00 is three quarters of a day, hence 0.75.
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(1999, 6, 30) + 0.75);
}

// Feeds the start oversized numbers, embedded zero bytes, an overlong text and an impossible time,
// then a folder in place of the file. Only the time gives a message; the other values are
// shortened, limited or replaced.
TEST(MainWindow, BadSettingsFileNeverStopsTheStart)
{
    TProgramFolder Folder;
    QByteArray Ini = "[Home Location]\nCall=" + QByteArray(5000, 'C') + "\nLatitude=1e300\nLongitude=-1e300\n";
    // The length is passed because the text holds a zero byte, at which a plain C string would
    // end. Here and in the next line the count must be changed along with the text.
    Ini += QByteArray("Location=A\0B\n", 13);
    Ini += QByteArray("[Persistent Settings]\nRating=1e300\nYear=\0\0\nDay=-5\nTime=99:99\n", 61);
    Ini += "Solar Flux=" + QByteArray(300000, '9') + "\n";
    Folder.Write(QStringLiteral("KORVEL.INI"), Ini);
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_EQ(W.Errors, QStringList{"'99:99' is not a valid time"});
    // The 5000 letters are cut to 19, and the close below must write the same 19 back.
    EXPECT_EQ(W->HomeCall, QString(19, QLatin1Char('C')));
    // The latitude has no range applied, unlike the spin fields.
    EXPECT_EQ(W->HomeLat, 1e300);
    // A rating far too large ends at the lowest position, not at the highest.
    EXPECT_EQ(W->tbStn->Position(), 1);
    EXPECT_EQ(W->seYear->Value(), 2000);
    EXPECT_EQ(W->seDay->Value(), 1);
    EXPECT_EQ(W->seFlux->Value(), 400);  // 9999999, kept within the range

    // The window still closes and writes a file that reads back.
    W->close();
    EXPECT_EQ(ReadHomeSettings(Folder.Ini()).Call, QString(19, QLatin1Char('C')));

    TProgramFolder WithFolder;
    // Without this folder the rest would only repeat the start with no file, so a failure ends the
    // test.
    ASSERT_TRUE(QDir(WithFolder.Path()).mkdir(QStringLiteral("KORVEL.INI")));
    // Made before the window and kept past its close, so that a message from the failed write
    // would be caught as well.
    platform::CaptureErrors Capture;
    const TStartedWindow OverFolder = StartWindow(WithFolder);
    EXPECT_EQ(OverFolder->windowTitle(), "Korvel - Undefined Unspecified");
    OverFolder->close();
    EXPECT_TRUE(Capture.Messages().isEmpty());
    // The close must leave the folder in place and not put a file there.
    EXPECT_TRUE(QFileInfo(WithFolder.Ini()).isDir());
}

// Sets inputs both by argument and directly, closes, compares the file byte for byte, then starts
// again from it.
TEST(MainWindow, CloseWritesTheInputsAndAStartReadsThemBack)
{
    TProgramFolder Folder;
    {
        const TStartedWindow W = StartWindow(Folder, {"165", "2", "2003", "11", "9", "07:05"});
        W->Bands->SetTabIndex(7);
        W->tbStn->SetPosition(4);
        W->cbBeacons->SetChecked(true);
        W->HomeCall = QStringLiteral("G4ABC");
        W->HomeLocation = QStringLiteral("(England)");
        W->HomeLat = 51.25;
        W->HomeLong = -3.25;
        W->close();
        EXPECT_FALSE(W->WorkBitmap);
    }
    // An unchecked box is written as an empty value and a checked one as 1. Coordinates keep one
    // decimal, with halves rounded away from zero: 51.25 becomes 51.3 and -3.25 becomes -3.3.
    EXPECT_EQ(Folder.Read(QStringLiteral("KORVEL.INI")),
              "[Persistent Settings]\r\n"
              "Band Tab=7\r\nSolar Flux=165\r\nK-Index=2\r\nRating=4\r\nAutoUpdate=\r\n"
              "Show Beacons=1\r\nTime=07:05\r\nDay=9\r\nMonth=11\r\nYear=2003\r\n"
              "[Home Location]\r\n"
              "Call=G4ABC\r\nLocation=(England)\r\nLatitude=51.3\r\nLongitude=-3.3\r\n");

    const TStartedWindow Again = StartWindow(Folder);
    EXPECT_EQ(Again->windowTitle(), "Korvel - G4ABC (England)");
    // The second decimal was lost in the file, so the next start sees 51.3 and not 51.25.
    EXPECT_EQ(Again->HomeLat, 51.3);
    EXPECT_EQ(Again->Bands->TabIndex(), 7);
    EXPECT_EQ(Again->tbStn->Position(), 4);
    EXPECT_TRUE(Again->cbBeacons->Checked());
    EXPECT_EQ(Again->seFlux->Value(), 165);
    EXPECT_EQ(Again->seKIndex->Value(), 2);
    EXPECT_EQ(Again->dtTime->DateTime(), EncodeDate(2003, 11, 9) + platform::EncodeTime(7, 5, 0, 0));

    // Nothing selected in the month list is written as month 0 and read back
    // as no month.
    Again->cbMonth->SetItemIndex(-1);
    Again->close();
    // The month is written as index + 1, so -1 gives 0, and reading takes the 1 off again.
    EXPECT_EQ(StartWindow(Folder)->cbMonth->ItemIndex(), -1);
}

TEST(MainWindow, ReadsThePlaceAndBeaconFilesOfItsFolder)
{
    TProgramFolder Folder;
    Folder.CopyFixture(QStringLiteral("mainwin-beacons.ini"), QStringLiteral("BEACONS.INI"));
    Folder.CopyFixture(QStringLiteral("mainwin-locations.txt"), QStringLiteral("locations.txt"));
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_EQ(LocationCount, 2);
    // Entries count from 0, so this is the second of the two places read.
    EXPECT_EQ(Locations[1].Call, "DL");
    EXPECT_EQ(BeaconStatusURL, "https://beacons.example.net/Beacon/BeaconSchedule.html");
    EXPECT_EQ(W->BeaconIcons[0]->toolTip(), "DL0ABC (Berlin, JO62qm)");
    // Reading a beacon file changes the hints but does not make an icon appear.
    EXPECT_TRUE(W->BeaconIcons[0]->isHidden());
}

TEST(MainWindow, ShowingStartsTheTimerAndFillsTheAboutText)
{
    TProgramFolder Folder;
    const TStartedWindow W = StartWindow(Folder);
    W->show();
    EXPECT_TRUE(W->Timer->isActive());
    EXPECT_TRUE(W->Label11->Caption().startsWith("Korvel is an attempt"));
    // A blank line between paragraphs counts as two of these breaks.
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
    // The slider starts at 1, where the rating is 1 as well. Tested first, that position would
    // pass even if nothing followed the slider, so it comes after larger ones.
    for (int Position : {7, 10, 1, 5}) {
        W->tbStn->SetPosition(Position);
        EXPECT_EQ(StationRating(), Position);
    }
}

}  // namespace
