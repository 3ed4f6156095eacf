// The main window's close: the settings written, and read back by the next
// start.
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
#include "utf16_file.h"

#include <QDir>
#include <QFrame>
#include <QLayout>
#include <QTimer>

#include <cmath>

namespace {

using platform::EncodeDate;

TEST(MainWindow, CloseWritesTheInputsAndAStartReadsThemBack)
{
    TProgramFolder Folder;
    {
        // The arguments fill flux, K index, year, month, day and time; the lines below set the
        // values that have no argument.
        const TStartedWindow W = StartWindow(Folder, {"165", "2", "2003", "11", "9", "07:05"});
        W->Bands->SetTabIndex(7);
        W->tbStn->SetPosition(4);
        W->cbBeacons->SetChecked(true);
        W->HomeCall = QStringLiteral("G4ABC");
        W->HomeLocation = QStringLiteral("(England)");
        W->HomeLat = 51.25;
        W->HomeLong = -3.25;
        // Closing is what writes the file. The block then destroys the window before the next one
        // starts.
        W->close();
        // The close has already released the work bitmap, while the window object still exists.
        EXPECT_FALSE(W->WorkBitmap);
    }
    EXPECT_EQ(Folder.Read(QStringLiteral("KORVEL.INI")),
              "[Persistent Settings]\r\n"
              "Band Tab=7\r\nSolar Flux=165\r\nK-Index=2\r\nRating=4\r\nAutoUpdate=\r\n"
              "Show Beacons=1\r\nTime=07:05\r\nDay=9\r\nMonth=11\r\nYear=2003\r\n"
              "[Home Location]\r\n"
              "Call=G4ABC\r\nLocation=(England)\r\nLatitude=51.3\r\nLongitude=-3.3\r\n");

    // Started without arguments, so the values can only come from the file just written.
    const TStartedWindow Again = StartWindow(Folder);
    EXPECT_EQ(Again->windowTitle(), "Korvel - G4ABC (England)");
    // One decimal is stored, so the 51.25 set above returns as 51.3.
    EXPECT_EQ(Again->HomeLat, 51.3);
    EXPECT_EQ(Again->Bands->TabIndex(), 7);
    EXPECT_EQ(Again->tbStn->Position(), 4);
    EXPECT_TRUE(Again->cbBeacons->Checked());
    EXPECT_EQ(Again->seFlux->Value(), 165);
    EXPECT_EQ(Again->seKIndex->Value(), 2);
    EXPECT_EQ(Again->dtTime->DateTime(),
              EncodeDate(2003, 11, 9) + platform::EncodeTime(7, 5, 0, 0));

    // Nothing selected in the month list is written as month 0 and read back
    // as no month.
    Again->cbMonth->SetItemIndex(-1);
    Again->close();
    EXPECT_EQ(StartWindow(Folder)->cbMonth->ItemIndex(), -1);
}

TEST(MainWindow, AUtf16SettingsFileIsReadAndWrittenBackAsUtf16)
{
    for (bool BigEndian : {false, true}) {
        TProgramFolder Folder;
        // Most keys are missing, so the close has to add them in the file's own encoding.
        Folder.Write(QStringLiteral("KORVEL.INI"),
                     Utf16File(QString::fromUtf8("[Home Location]\nCall=SP5ABC\n"
                                                 "Location=\u0141\u00F3d\u017A\n"
                                                 "[Persistent Settings]\nSolar Flux=150\n"),
                               BigEndian));
        {
            const TStartedWindow W = StartWindow(Folder);
            EXPECT_EQ(W->windowTitle(), QString::fromUtf8("Korvel - SP5ABC \u0141\u00F3d\u017A"));
            EXPECT_EQ(W->seFlux->Value(), 150);
            W->close();
        }
        const QByteArray Written = Folder.Read(QStringLiteral("KORVEL.INI"));
        // The first two bytes show the byte order: FE FF for big-endian, FF FE for little-endian.
        EXPECT_TRUE(Written.startsWith(BigEndian ? "\xFE\xFF" : "\xFF\xFE")) << BigEndian;
        // Utf16File puts a byte-order mark first, which occurs only at the start of a file, so
        // mid(2) removes it before the search. The line feeds around the key show that its plain
        // LF line end was kept.
        EXPECT_TRUE(Written.contains(
            Utf16File(QString::fromUtf8("\nLocation=\u0141\u00F3d\u017A\n"), BigEndian).mid(2)))
            << BigEndian;
        // A second start reads the rewritten file, so the letters have survived a full round.
        EXPECT_EQ(StartWindow(Folder)->windowTitle(),
                  QString::fromUtf8("Korvel - SP5ABC \u0141\u00F3d\u017A"));
    }
}

}  // namespace
