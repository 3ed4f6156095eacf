// The main window's start-up from stored settings and the command line,
// conversion errors and bad files.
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

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using platform::EncodeDate;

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
    EXPECT_EQ(W->cbMonth->ItemIndex(), 2);
    EXPECT_EQ(W->seDay->Value(), 31);
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(2009, 3, 31) + platform::EncodeTime(7, 5, 0, 0));
    EXPECT_EQ(W->seFlux->Value(), 60);
    EXPECT_EQ(W->seSSN->Value(), FluxToSSN(60));
    EXPECT_EQ(W->seKIndex->Value(), 4);
    EXPECT_EQ(W->seAIndex->Value(), 30);
}

TEST(MainWindow, StartOpensTheSettingsFileOnce)
{
    // Every key comes from one reading: a large settings file is read once,
    // not once a key.
    TProgramFolder Folder;
    Folder.CopyFixture(QStringLiteral("mainwin-stored.ini"), QStringLiteral("KORVEL.INI"));
    const int Watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(Watch, 0);
    // Closes are watched too: the system merges like events that follow each
    // other unread, so opens alone would count as one.
    ASSERT_GE(::inotify_add_watch(Watch, QFile::encodeName(Folder.Ini()).constData(),
                                  IN_OPEN | IN_CLOSE_NOWRITE),
              0);
    const TStartedWindow W = StartWindow(Folder);
    int Opens = 0;
    alignas(inotify_event) char Events[4096];
    for (ssize_t Got; (Got = ::read(Watch, Events, sizeof Events)) > 0;)
        for (ssize_t At = 0; At < Got;) {
            const auto* Event = reinterpret_cast<const inotify_event*>(Events + At);
            Opens += (Event->mask & IN_OPEN) != 0;
            At += ssize_t(sizeof(inotify_event) + Event->len);
        }
    ::close(Watch);
    EXPECT_EQ(Opens, 1);
    EXPECT_EQ(W->windowTitle(), "Korvel - DL1ABC (Germany)");
    EXPECT_EQ(W->seKIndex->Value(), 4);
}

TEST(MainWindow, BandTabOutsideTheStripLeavesTheFirstTab)
{
    for (const char* Value : {"99", "-1", "15"}) {
        TProgramFolder Folder;
        Folder.Write(QStringLiteral("KORVEL.INI"),
                     QByteArray("[Persistent Settings]\nBand Tab=") + Value + "\n");
        EXPECT_EQ(StartWindow(Folder)->Bands->TabIndex(), 0) << Value;
    }
}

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
    EXPECT_EQ(W->cbMonth->ItemIndex(), 5);
    EXPECT_EQ(W->seDay->Value(), 15);
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(1996, 6, 15) + platform::EncodeTime(23, 59, 0, 0));

    // Only the flux given: the stored date stays.
    const TStartedWindow Flux = StartWindow(Folder, {"150"});
    EXPECT_EQ(Flux->seFlux->Value(), 150);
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
    EXPECT_EQ(LaterGap->cbMonth->ItemIndex(), 2);
    EXPECT_EQ(LaterGap->seDay->Value(), 31);
    EXPECT_EQ(LaterGap->dtTime->DateTime(),
              EncodeDate(2009, 3, 31) + platform::EncodeTime(7, 5, 0, 0));

    // A month outside 1..12 selects none, so the picker keeps its date.
    const TStartedWindow NoMonth = StartWindow(Folder, {"150", "2", "2001", "13", "2"});
    EXPECT_EQ(NoMonth->cbMonth->ItemIndex(), -1);
    EXPECT_EQ(platform::Int(NoMonth->dtTime->DateTime()), EncodeDate(1999, 12, 14));
}

TEST(MainWindow, AutoUpdateTakesTheClockAndIgnoresTheDateArguments)
{
    // 2012-02-29 03:30 local, ten hours east of UTC: 2012-02-28 17:30 UTC.
    const double Local = EncodeDate(2012, 2, 29) + platform::EncodeTime(3, 30, 0, 0);
    TFixedClock Clock(Local, "XYZ-10");
    TProgramFolder Folder;
    Folder.Write(QStringLiteral("KORVEL.INI"), "[Persistent Settings]\nAutoUpdate=1\nK-Index=2\n");
    const TStartedWindow W = StartWindow(Folder, {"200", "5", "1996", "6", "15", "23:59"});
    EXPECT_TRUE(W.Errors.isEmpty()) << W.Errors.join('\n').toStdString();
    EXPECT_TRUE(W->cbAuto->Checked());
    EXPECT_NEAR(W->dtTime->DateTime(), Local - 10.0 / 24, 1e-9);
    EXPECT_EQ(W->seYear->Value(), 2009);  // the field's maximum; the picker keeps 2012
    EXPECT_EQ(W->cbMonth->ItemIndex(), 1);
    EXPECT_EQ(W->seDay->Value(), 28);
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
    EXPECT_EQ(BadTime->dtTime->DateTime(), EncodeDate(2001, 5, 20) + 0.5);
    EXPECT_EQ(BadTime->seFlux->Value(), 120);
    EXPECT_EQ(BadTime->seKIndex->Value(), 3);
    EXPECT_EQ(BadTime->BeaconIcons[0]->toolTip(), BeaconDefaultHints[0]);
    EXPECT_EQ(BadTime->DefaultStatus, QString::fromLatin1(kVersionLine));

    // A stored time with a stray character, and a day the month does not
    // have: one message each; the picker keeps the layout's date.
    Folder.Write(QStringLiteral("KORVEL.INI"),
                 "[Persistent Settings]\nYear=2001\nMonth=4\nDay=31\nTime=7:5x\nSolar Flux=90\n");
    const TStartedWindow BadDate = StartWindow(Folder);
    EXPECT_EQ(BadDate.Errors,
              (QStringList{"Invalid argument to date encode", "'7:5x' is not a valid time"}));
    EXPECT_EQ(BadDate->dtTime->DateTime(), EncodeDate(1999, 12, 14) + 0.5);
    EXPECT_EQ(BadDate->seDay->Value(), 31);
    EXPECT_EQ(BadDate->seFlux->Value(), 90);
    EXPECT_EQ(CurBeacon, -1);
}

TEST(MainWindow, PickerTakesTheStoredDateEvenWhenTheFieldsAlreadyShowIt)
{
    // Day 30 and year 1999 are the fields' own values: setting them changes
    // no text, yet the picker must not keep the layout's 14 December.
    TProgramFolder Folder;
    Folder.Write(QStringLiteral("KORVEL.INI"),
                 "[Persistent Settings]\nYear=1999\nMonth=6\nDay=30\nTime=18:00\n");
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_TRUE(W.Errors.isEmpty());
    EXPECT_EQ(W->dtTime->DateTime(), EncodeDate(1999, 6, 30) + 0.75);
}

TEST(MainWindow, BadSettingsFileNeverStopsTheStart)
{
    TProgramFolder Folder;
    QByteArray Ini
        = "[Home Location]\nCall=" + QByteArray(5000, 'C') + "\nLatitude=1e300\nLongitude=-1e300\n";
    Ini += QByteArray("Location=A\0B\n", 13);
    Ini += QByteArray("[Persistent Settings]\nRating=1e300\nYear=\0\0\nDay=-5\nTime=99:99\n", 61);
    Ini += "Solar Flux=" + QByteArray(300000, '9') + "\n";
    Folder.Write(QStringLiteral("KORVEL.INI"), Ini);
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_EQ(W.Errors, QStringList{"'99:99' is not a valid time"});
    EXPECT_EQ(W->HomeCall, QString(19, QLatin1Char('C')));
    EXPECT_EQ(W->HomeLat, 1e300);
    EXPECT_EQ(W->tbStn->Position(), 1);
    EXPECT_EQ(W->seYear->Value(), 2000);
    EXPECT_EQ(W->seDay->Value(), 1);
    EXPECT_EQ(W->seFlux->Value(), 400);  // 9999999, kept within the range

    // The window still closes and writes a file that reads back.
    W->close();
    EXPECT_EQ(ReadHomeSettings(Folder.Ini()).Call, QString(19, QLatin1Char('C')));

    TProgramFolder WithFolder;
    ASSERT_TRUE(QDir(WithFolder.Path()).mkdir(QStringLiteral("KORVEL.INI")));
    platform::CaptureErrors Capture;
    const TStartedWindow OverFolder = StartWindow(WithFolder);
    EXPECT_EQ(OverFolder->windowTitle(), "Korvel - Undefined Unspecified");
    OverFolder->close();
    EXPECT_TRUE(Capture.Messages().isEmpty());
    EXPECT_TRUE(QFileInfo(WithFolder.Ini()).isDir());
}

TEST(MainWindow, ReadsThePlaceAndBeaconFilesOfItsFolder)
{
    TProgramFolder Folder;
    Folder.CopyFixture(QStringLiteral("mainwin-beacons.ini"), QStringLiteral("BEACONS.INI"));
    Folder.CopyFixture(QStringLiteral("mainwin-locations.txt"), QStringLiteral("locations.txt"));
    const TStartedWindow W = StartWindow(Folder);
    EXPECT_EQ(LocationCount, 2);
    EXPECT_EQ(Locations[1].Call, "DL");
    EXPECT_EQ(BeaconStatusURL, "https://beacons.example.net/Beacon/BeaconSchedule.html");
    EXPECT_EQ(W->BeaconIcons[0]->toolTip(), "DL0ABC (Berlin, JO62qm)");
    EXPECT_TRUE(W->BeaconIcons[0]->isHidden());
}

}  // namespace
