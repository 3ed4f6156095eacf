// The settings file and the command line, read and written without a window.
#include "app/core/settings.h"

#include "program_folder.h"
#include "test_print.h"

#include <QDir>

namespace {

// The folder is new and has no settings file, so each value here is the default of its key. The
// other tests rely on these numbers to tell a value that was read from one that fell back.
TEST(Settings, MissingFileGivesTheDefaults)
{
    TProgramFolder Folder;
    const THomeSettings Home = ReadHomeSettings(Folder.Ini());
    EXPECT_EQ(Home.Call, "Undefined");
    EXPECT_EQ(Home.Location, "Unspecified");
    EXPECT_EQ(Home.Lat, 40.0);
    EXPECT_EQ(Home.Long, 80.0);
    const TPersistentSettings S = ReadPersistentSettings(Folder.Ini());
    EXPECT_EQ(S.BandTab, 4);
    EXPECT_EQ(S.Rating, 0);
    EXPECT_FALSE(S.AutoUpdate);
    EXPECT_FALSE(S.ShowBeacons);
    EXPECT_EQ(S.Year, 2000);
    EXPECT_EQ(S.Month, 1);
    EXPECT_EQ(S.Day, 1);
    EXPECT_EQ(S.Time, "12:00");
    EXPECT_EQ(S.SolarFlux, 100);
    EXPECT_EQ(S.KIndex, 0);
    // The caption joins both texts as they are, so the defaults appear in it too.
    EXPECT_EQ(HomeCaption(Home.Call, Home.Location), "Korvel - Undefined Unspecified");
}

// One stored value of "Persistent Settings" and what it reads as.
struct TPersistentCase {
    const char* Line;
    // A pointer to member, so that one loop can check a different field for each line.
    int TPersistentSettings::*Field;
    int Expected;
};

TEST(Settings, WholeNumbersFallBackToTheirKeysDefault)
{
    // Text that is not a whole number as it stands gives the key's default: 1.5 for the flux reads
    // as 100, not as 1. A leading blank is accepted. A number that does parse is not checked for
    // range, so 99 comes back as the band tab and its user has to cope with it.
    const TPersistentCase Cases[] = {
        {"Band Tab=99", &TPersistentSettings::BandTab, 99},  // the strip ignores it
        {"Band Tab=x", &TPersistentSettings::BandTab, 4},
        {"Rating=", &TPersistentSettings::Rating, 0},
        {"Rating=$A", &TPersistentSettings::Rating, 10},  // hexadecimal, as the platform reads it
        {"Year=1e300", &TPersistentSettings::Year, 2000},
        {"Year=-", &TPersistentSettings::Year, 2000},
        {"Year= 2005", &TPersistentSettings::Year, 2005},
        {"Month=Jan", &TPersistentSettings::Month, 1},
        {"Day=12345678", &TPersistentSettings::Day, 1234567},  // cut to 7 characters
        {"Solar Flux=1.5", &TPersistentSettings::SolarFlux, 100},
        {"K-Index=abc", &TPersistentSettings::KIndex, 0},
    };
    for (const TPersistentCase& Case : Cases) {
        // A new folder for each case, so that no key from an earlier case can supply the value.
        TProgramFolder Folder;
        Folder.Write(QStringLiteral("KORVEL.INI"),
                     QByteArray("[Persistent Settings]\r\n") + Case.Line + "\r\n");
        EXPECT_EQ(ReadPersistentSettings(Folder.Ini()).*Case.Field, Case.Expected) << Case.Line;
    }
}

TEST(Settings, SwitchesAreOnOnlyForExactlyOne)
{
    // The stored text is compared, not its numeric value, so "01" is off although it equals 1.
    // Both switches get the same text to show that they share the rule.
    for (const char* Value : {"1", "yes", "true", "01", "", "2"}) {
        TProgramFolder Folder;
        Folder.Write(QStringLiteral("KORVEL.INI"),
                     QByteArray("[Persistent Settings]\nAutoUpdate=") + Value
                         + "\nShow Beacons=" + Value + "\n");
        const TPersistentSettings S = ReadPersistentSettings(Folder.Ini());
        EXPECT_EQ(S.AutoUpdate, QByteArray(Value) == "1") << Value;
        EXPECT_EQ(S.ShowBeacons, QByteArray(Value) == "1") << Value;
    }
}

TEST(Settings, HomeValuesAreCutToTheirBuffersAndBadPositionsGiveZero)
{
    TProgramFolder Folder;
    // The prefix has 25 letters and 19 are kept, A to S. The location is cut to 31 characters
    // however long its line is, and the keys after that line must still be found.
    QByteArray Ini = "[Home Location]\r\nCall=ABCDEFGHIJKLMNOPQRSTUVWXY\r\nLocation=";
    Ini += QByteArray(100000, 'L');  // an overlong line
    Ini += "\r\nLatitude=12.5x\r\nLongitude=1e300\r\n";
    Folder.Write(QStringLiteral("KORVEL.INI"), Ini);
    const THomeSettings Home = ReadHomeSettings(Folder.Ini());
    EXPECT_EQ(Home.Call, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(Home.Location, QString(31, QLatin1Char('L')));
    // A latitude that is present but malformed gives 0.0, neither the leading 12.5 nor the default
    // of 40.
    EXPECT_EQ(Home.Lat, 0.0);
    EXPECT_EQ(Home.Long, 1e300);

    // The length of 50 carries the NUL into the file and stops just before the last line feed, so
    // the empty longitude is also the end of the file.
    Folder.Write(QStringLiteral("KORVEL.INI"),
                 QByteArray("[Home Location]\nCall=AB\0CD\nLatitude=abc\nLongitude=\n", 50));
    const THomeSettings Nul = ReadHomeSettings(Folder.Ini());
    EXPECT_EQ(Nul.Call, "AB");
    EXPECT_EQ(Nul.Lat, 0.0);
    EXPECT_EQ(Nul.Long, 0.0);  // present but empty: not the default
}

TEST(Settings, CommandLineArgumentsAndTheirFallbacks)
{
    // Each position has its own fallback: the same "abc" gives 100 as the first argument and 1 as
    // the second.
    const TCommandLine Args({QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("x"),
                             QStringLiteral("13"), QString(), QStringLiteral("7:05")});
    EXPECT_TRUE(Args.Given(1));
    EXPECT_EQ(Args.Int(1), 100);
    EXPECT_EQ(Args.Int(2), 1);  // where "K-Index" falls back to 0
    EXPECT_EQ(Args.Int(3), 2000);
    EXPECT_EQ(Args.Int(4), 13);   // the month list leaves an impossible month unselected
    EXPECT_FALSE(Args.Given(5));  // empty counts as not given
    // The text can still be read by position even though Given(6) is false, so callers have to ask
    // Given first.
    EXPECT_EQ(Args.Text(6), "7:05");
    // Positional: an argument after an empty one is not given either (the
    // sixth was once taken as the time although the fifth was empty).
    EXPECT_FALSE(Args.Given(6));
    EXPECT_FALSE(Args.Given(7));
    // Positions count from 1, so 0 is never given.
    EXPECT_FALSE(Args.Given(0));

    const TCommandLine Short({QStringLiteral("150")});
    EXPECT_TRUE(Short.Given(1));
    EXPECT_EQ(Short.Int(1), 150);
    for (int Position = 2; Position <= TCommandLine::kCount; ++Position)
        EXPECT_FALSE(Short.Given(Position)) << Position;
}

TEST(Settings, CommandLineCountsTheToolkitsOptionsAsTyped)
{
    // "korvel -reverse 150": "-reverse" is the first argument, so the flux
    // falls back to 100 and 150 is the K index's text.
    const char* Argv[] = {"korvel", "-reverse", "150", nullptr};
    // The program name in Argv[0] is not counted as an argument.
    const TCommandLine Args = TCommandLine::FromArgv(3, Argv);
    EXPECT_EQ(Args.Text(1), "-reverse");
    EXPECT_EQ(Args.Int(1), 100);
    EXPECT_EQ(Args.Text(2), "150");
    EXPECT_FALSE(Args.Given(3));
    // An empty argument vector is allowed and gives no arguments.
    EXPECT_FALSE(TCommandLine::FromArgv(0, nullptr).Given(1));
}

// Values for the write tests. The band tab of 7 and the rating of 4 differ from the defaults of 4
// and 0, so a key that was not written shows up when it is read back.
TSavedSettings SampleSettings()
{
    TSavedSettings S;
    S.BandTab = 7;
    S.SolarFlux = 165;
    S.KIndex = 3;
    S.Rating = 4;
    S.AutoUpdate = false;
    S.ShowBeacons = true;
    S.Time = QStringLiteral("07:05");
    S.Day = 9;
    S.Month = 11;
    S.Year = 2003;
    S.Call = QStringLiteral("G4ABC");
    S.Location = QStringLiteral("(England)");
    // Both positions lie exactly halfway between two tenths, which shows how the writer rounds:
    // away from zero, to 51.3 and -3.3.
    S.Lat = 51.25;
    S.Long = -3.25;
    return S;
}

TEST(Settings, CloseWritesEveryKeyInOrderAndReadsBack)
{
    TProgramFolder Folder;
    ASSERT_TRUE(WriteSettings(Folder.Ini(), SampleSettings()));
    // Compares the whole file, so the order of the keys, the CR LF line ends and the spelling of
    // switches are all fixed: on is 1 and off is an empty value.
    EXPECT_EQ(Folder.Read(QStringLiteral("KORVEL.INI")),
              "[Persistent Settings]\r\n"
              "Band Tab=7\r\nSolar Flux=165\r\nK-Index=3\r\nRating=4\r\nAutoUpdate=\r\n"
              "Show Beacons=1\r\nTime=07:05\r\nDay=9\r\nMonth=11\r\nYear=2003\r\n"
              "[Home Location]\r\n"
              "Call=G4ABC\r\nLocation=(England)\r\nLatitude=51.3\r\nLongitude=-3.3\r\n");

    const THomeSettings Home = ReadHomeSettings(Folder.Ini());
    EXPECT_EQ(Home.Call, "G4ABC");
    EXPECT_EQ(Home.Location, "(England)");
    // Only one decimal is stored, so 51.25 does not survive a save and a reload.
    EXPECT_EQ(Home.Lat, 51.3);
    EXPECT_EQ(Home.Long, -3.3);
    const TPersistentSettings P = ReadPersistentSettings(Folder.Ini());
    EXPECT_EQ(P.BandTab, 7);
    EXPECT_EQ(P.Rating, 4);
    EXPECT_FALSE(P.AutoUpdate);
    EXPECT_TRUE(P.ShowBeacons);
    EXPECT_EQ(P.Time, "07:05");
    EXPECT_EQ(P.Year, 2003);
}

TEST(Settings, TypedTextCannotAddAKeyOrASection)
{
    TProgramFolder Folder;
    TSavedSettings S = SampleSettings();
    // Written as it stands, this would open a second section and set the rating to 9. The writer
    // drops the line breaks, which leaves it all on the Call line.
    S.Call = QStringLiteral("X\r\n[Persistent Settings]\r\nRating=9");
    // The length of 17 takes in the written NUL and the literal's own closing one; both must
    // vanish from the stored line, as the line feed does.
    S.Location = QString::fromUtf8("Rome\nBand Tab=1\0", 17) + QStringLiteral("Lazio");
    ASSERT_TRUE(WriteSettings(Folder.Ini(), S));
    const QByteArray Text = Folder.Read(QStringLiteral("KORVEL.INI"));
    EXPECT_TRUE(Text.contains("\r\nCall=X[Persistent Settings]Rating=9\r\n")) << Text.constData();
    EXPECT_TRUE(Text.contains("\r\nLocation=RomeBand Tab=1Lazio\r\n")) << Text.constData();
    // The saved 4 and 7 must come back, not the 9 and 1 from the typed text.
    EXPECT_EQ(ReadPersistentSettings(Folder.Ini()).Rating, 4);
    EXPECT_EQ(ReadPersistentSettings(Folder.Ini()).BandTab, 7);
}

TEST(Settings, FailedWritesAreReportedAndKeepWhatWasThere)
{
    // A folder in the settings file's place: nothing written, folder kept.
    TProgramFolder Folder;
    ASSERT_TRUE(QDir(Folder.Path()).mkdir(QStringLiteral("KORVEL.INI")));
    EXPECT_FALSE(WriteSettings(Folder.Ini(), SampleSettings()));
    EXPECT_TRUE(QFileInfo(Folder.Ini()).isDir());

    // A file too large to rewrite whole: refused, every byte kept.
    TProgramFolder Large;
    // A valid key followed by 2 MiB of padding. Comparing all the bytes afterwards would reveal a
    // partly rewritten or shortened file.
    const QByteArray Big
        = "[Persistent Settings]\r\nRating=5\r\n" + QByteArray(2 * 1024 * 1024, ';');
    Large.Write(QStringLiteral("KORVEL.INI"), Big);
    EXPECT_FALSE(WriteSettings(Large.Ini(), SampleSettings()));
    EXPECT_EQ(Large.Read(QStringLiteral("KORVEL.INI")), Big);
}

}  // namespace
