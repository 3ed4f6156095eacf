// The settings file and the command line, read and written without a window.
#include "app/core/settings.h"

#include "app/core/utils.h"
#include "platform/numbers.h"
#include "program_folder.h"
#include "test_print.h"
#include "utf16_file.h"

#include <QDir>

#include <csignal>
#include <functional>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starting settings files for the read and write tables: none, empty, the
// line ends, other sections and unknown keys, names in another case, a
// UTF-8 byte-order mark, a last line without a line end.
struct TStartFile {
    // Names the row in failure messages, since the tests loop over the whole table.
    const char* What;
    // The first two rows differ only here: without it a missing file and an empty one would look
    // the same.
    bool Exists;
    // The whole file, with any byte-order mark and line ends. A row given as a plain literal ends
    // at its first zero byte, so the UTF-16 rows are built by Utf16File instead.
    QByteArray Bytes;
};

// Both the reading and the writing comparison loop over this table, so a row added here is checked
// both ways. In the byte-order mark row the byte FC is not valid UTF-8, although the mark
// announces UTF-8.
const TStartFile StartFiles[] = {
    {"no file", false, ""},
    {"empty", true, ""},
    {"CR LF", true,
     "[Persistent Settings]\r\nBand Tab=3\r\nSolar Flux=90\r\n"
     "[Home Location]\r\nCall=OLD\r\nLatitude=10.0\r\n"},
    {"LF", true, "[Home Location]\nCall=OLD\nLocation=Here\n\n[Persistent Settings]\nYear=2001\n"},
    {"other sections and keys", true,
     "; kept\r\n[Other]\r\nKeep=me\r\n[Persistent Settings]\r\nUnknown=1\r\nRating=2\r\n"
     "junk line\r\n\r\n[Tail]\r\nT=1\r\n"},
    {"names in another case", true,
     "[persistent SETTINGS]\r\nBAND TAB=1\r\n  k-index = 5 \r\n[HOME location]\r\ncall=\"Q\"\r\n"},
    {"byte-order mark", true, "\xEF\xBB\xBF[Home Location]\r\nLocation=M\xFCnchen\r\n"},
    {"no last line end", true, "[Persistent Settings]\nTime=01:02\nDay=3"},
    {"UTF-16 LE", true,
     Utf16File(QString::fromUtf8("[Home Location]\r\nLocation=\u0141\u00F3d\u017A\r\n"
                                 "[Persistent Settings]\r\nRating=3\r\n"),
               false)},
    {"UTF-16 BE", true,
     Utf16File(
         QString::fromUtf8("[persistent settings]\nBand Tab=2\n[Home Location]\nCall=Z\u00FCrich"),
         true)},
};

// Puts the folder into the state of one table row, whatever was there before.
void PutStartFile(const TProgramFolder& Folder, const TStartFile& Start)
{
    // Removed first, so that a row without a file really leaves none.
    QFile::remove(Folder.Ini());
    if (Start.Exists)
        Folder.Write(QStringLiteral("KORVEL.INI"), Start.Bytes);
}

TEST(Settings, MissingFileGivesTheDefaults)
{
    TProgramFolder Folder;
    const THomeSettings Home = ReadHomeSettings(Folder.Ini());
    EXPECT_EQ(Home.Call, "Undefined");
    EXPECT_EQ(Home.Location, "Unspecified");
    EXPECT_EQ(Home.Lat, 40.0);
    EXPECT_EQ(Home.Long, 80.0);
    const TPersistentSettings S = ReadPersistentSettings(Folder.Ini());
    // The numbers here are the same ones that unreadable text falls back to, as the next test
    // shows.
    EXPECT_EQ(S.BandTab, 4);
    EXPECT_EQ(S.Rating, 0);
    // A missing switch reads as empty text, and only the text "1" turns a switch on.
    EXPECT_FALSE(S.AutoUpdate);
    EXPECT_FALSE(S.ShowBeacons);
    EXPECT_EQ(S.Year, 2000);
    EXPECT_EQ(S.Month, 1);
    EXPECT_EQ(S.Day, 1);
    EXPECT_EQ(S.Time, "12:00");
    EXPECT_EQ(S.SolarFlux, 100);
    EXPECT_EQ(S.KIndex, 0);
    EXPECT_EQ(HomeCaption(Home.Call, Home.Location), "Korvel - Undefined Unspecified");
}

// One stored value of "Persistent Settings" and what it reads as.
struct TPersistentCase {
    // A full "Key=value" line, placed directly under the section's header.
    const char* Line;
    // A pointer to the member, so that one loop can check a different field for each row. It fits
    // int fields only; the switches and the time are checked in other tests.
    int TPersistentSettings::*Field;
    int Expected;
};

TEST(Settings, WholeNumbersFallBackToTheirKeysDefault)
{
    // Text that is no whole number gives the key's default: 1.5 is not rounded but becomes 100. No
    // range is checked, so 99 and 1234567 come back as they are.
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
        // A new folder for each case, so that the file holds this one key and no other.
        TProgramFolder Folder;
        Folder.Write(QStringLiteral("KORVEL.INI"),
                     QByteArray("[Persistent Settings]\r\n") + Case.Line + "\r\n");
        EXPECT_EQ(ReadPersistentSettings(Folder.Ini()).*Case.Field, Case.Expected) << Case.Line;
    }
}

TEST(Settings, SwitchesAreOnOnlyForExactlyOne)
{
    // "01" is in the list because it equals 1 as a number: it must stay off, which shows that the
    // text is compared and not its value.
    for (const char* Value : {"1", "yes", "true", "01", "", "2"}) {
        TProgramFolder Folder;
        Folder.Write(QStringLiteral("KORVEL.INI"),
                     QByteArray("[Persistent Settings]\nAutoUpdate=") + Value
                         + "\nShow Beacons=" + Value + "\n");
        const TPersistentSettings S = ReadPersistentSettings(Folder.Ini());
        // Wrapped in QByteArray to compare the characters; comparing Value with the literal
        // directly would compare two pointers.
        EXPECT_EQ(S.AutoUpdate, QByteArray(Value) == "1") << Value;
        EXPECT_EQ(S.ShowBeacons, QByteArray(Value) == "1") << Value;
    }
}

TEST(Settings, HomeValuesAreCutToTheirBuffersAndBadPositionsGiveZero)
{
    TProgramFolder Folder;
    QByteArray Ini = "[Home Location]\r\nCall=ABCDEFGHIJKLMNOPQRSTUVWXY\r\nLocation=";
    // 100000 characters, to show that a line far longer than any buffer neither breaks the reading
    // nor hides the keys after it.
    Ini += QByteArray(100000, 'L');  // an overlong line
    Ini += "\r\nLatitude=12.5x\r\nLongitude=1e300\r\n";
    Folder.Write(QStringLiteral("KORVEL.INI"), Ini);
    const THomeSettings Home = ReadHomeSettings(Folder.Ini());
    // The buffer size of 20 counts a closing zero, so 19 of the 25 letters remain. In the same way
    // the location's size of 32 leaves 31.
    EXPECT_EQ(Home.Call, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(Home.Location, QString(31, QLatin1Char('L')));
    // The whole text must be a number: "12.5x" gives neither 12.5 nor the default of 40, which is
    // kept for a missing key.
    EXPECT_EQ(Home.Lat, 0.0);
    // Accepted because it is a valid floating-point number and positions have no range check. The
    // same text under Year falls back, as it is no whole number.
    EXPECT_EQ(Home.Long, 1e300);

    // The length is given because the text contains a zero byte, where a QByteArray built without
    // a length would stop. The 50 bytes leave off the final line feed, so the last line also has
    // no line end.
    Folder.Write(QStringLiteral("KORVEL.INI"),
                 QByteArray("[Home Location]\nCall=AB\0CD\nLatitude=abc\nLongitude=\n", 50));
    const THomeSettings Nul = ReadHomeSettings(Folder.Ini());
    // The value ends at the zero byte, and "CD" is dropped.
    EXPECT_EQ(Nul.Call, "AB");
    EXPECT_EQ(Nul.Lat, 0.0);
    EXPECT_EQ(Nul.Long, 0.0);  // present but empty: not the default
}

// Checks that reading everything from one TProfile gives what a separate ReadProfileString for
// each key gives, on every starting file.
TEST(Settings, OneReadingGivesTheValuesOfKeyByKeyReads)
{
    // Reads one key by itself. Default is returned when the key is missing, and Size counts the
    // closing zero, so at most Size - 1 characters come back.
    const auto Key = [](const QString& Ini, const char* Section, const char* Name,
                        const char* Default, int Size) {
        return ReadProfileString(Ini, QString::fromLatin1(Section), QString::fromLatin1(Name),
                                 QString::fromLatin1(Default), Size);
    };
    for (const TStartFile& Start : StartFiles) {
        TProgramFolder Folder;
        PutStartFile(Folder, Start);
        const QString Ini = Folder.Ini();
        // Built only after the starting file is in place, then shared by both readers.
        const platform::TProfile Settings(Ini);
        const THomeSettings Home = ReadHomeSettings(Settings);
        EXPECT_EQ(Home.Call, Key(Ini, kHomeSection, "Call", "Undefined", 20)) << Start.What;
        EXPECT_EQ(Home.Location, Key(Ini, kHomeSection, "Location", "Unspecified", 32))
            << Start.What;
        // The default is text as well and takes the same path through the conversion, so a missing
        // key gives 40.0 while unreadable text gives 0.
        EXPECT_EQ(Home.Lat,
                  platform::StrToFloatOrZero(Key(Ini, kHomeSection, "Latitude", "40.0", 16)))
            << Start.What;
        EXPECT_EQ(Home.Long,
                  platform::StrToFloatOrZero(Key(Ini, kHomeSection, "Longitude", "80.0", 16)))
            << Start.What;
        const TPersistentSettings P = ReadPersistentSettings(Settings);
        // Default is the text used for a missing key, Fallback the number used when the text is no
        // whole number. Year, Month and Day have an empty default, so a missing key reaches
        // Fallback through the failed conversion.
        const auto Int = [&](const char* Name, const char* Default, int Fallback) {
            return platform::StrToIntDef(Key(Ini, kPersistentSection, Name, Default, 8), Fallback);
        };
        EXPECT_EQ(P.BandTab, Int("Band Tab", "4", 4)) << Start.What;
        EXPECT_EQ(P.Rating, Int("Rating", "0", 0)) << Start.What;
        EXPECT_EQ(P.AutoUpdate, Key(Ini, kPersistentSection, "AutoUpdate", "", 8) == "1");
        EXPECT_EQ(P.ShowBeacons, Key(Ini, kPersistentSection, "Show Beacons", "", 8) == "1");
        EXPECT_EQ(P.Year, Int("Year", "", 2000)) << Start.What;
        EXPECT_EQ(P.Month, Int("Month", "", 1)) << Start.What;
        EXPECT_EQ(P.Day, Int("Day", "", 1)) << Start.What;
        EXPECT_EQ(P.Time, Key(Ini, kPersistentSection, "Time", "12:00", 8)) << Start.What;
        EXPECT_EQ(P.SolarFlux, Int("Solar Flux", "100", 100)) << Start.What;
        EXPECT_EQ(P.KIndex, Int("K-Index", "0", 0)) << Start.What;
    }
}

TEST(Settings, CommandLineArgumentsAndTheirFallbacks)
{
    // Positions count from 1: solar flux, K index, year, month, day, time. The same "abc" stands
    // in the first two to show that each position has its own fallback.
    const TCommandLine Args({QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("x"),
                             QStringLiteral("13"), QString(), QStringLiteral("7:05")});
    EXPECT_TRUE(Args.Given(1));
    EXPECT_EQ(Args.Int(1), 100);
    EXPECT_EQ(Args.Int(2), 1);  // where "K-Index" falls back to 0
    EXPECT_EQ(Args.Int(3), 2000);
    EXPECT_EQ(Args.Int(4), 13);   // the month list leaves an impossible month unselected
    EXPECT_FALSE(Args.Given(5));  // empty counts as not given
    // Text returns what stands at the position even when Given says no, so callers have to ask
    // Given first.
    EXPECT_EQ(Args.Text(6), "7:05");
    // Positional: an argument after an empty one is not given either (the
    // sixth was once taken as the time although the fifth was empty).
    EXPECT_FALSE(Args.Given(6));
    // Positions beyond the list, and 0 below it, must answer false.
    EXPECT_FALSE(Args.Given(7));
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
    // The count of 3 includes the program's name, which is skipped, so position 1 is Argv[1].
    const TCommandLine Args = TCommandLine::FromArgv(3, Argv);
    EXPECT_EQ(Args.Text(1), "-reverse");
    EXPECT_EQ(Args.Int(1), 100);
    EXPECT_EQ(Args.Text(2), "150");
    EXPECT_FALSE(Args.Given(3));
    // An empty argument list has not even a program name and must be accepted with a null pointer.
    EXPECT_FALSE(TCommandLine::FromArgv(0, nullptr).Given(1));
}

// The values the write tests share. Apart from AutoUpdate they differ from the defaults, so a key
// that was not written shows up when read back.
TSavedSettings SampleSettings()
{
    TSavedSettings S;
    S.BandTab = 7;
    S.SolarFlux = 165;
    S.KIndex = 3;
    S.Rating = 4;
    // The two switches are set differently, so that swapping them would be noticed.
    S.AutoUpdate = false;
    S.ShowBeacons = true;
    S.Time = QStringLiteral("07:05");
    S.Day = 9;
    S.Month = 11;
    S.Year = 2003;
    S.Call = QStringLiteral("G4ABC");
    S.Location = QStringLiteral("(England)");
    // Both positions lie exactly halfway between two one-decimal values, and binary can hold them
    // exactly. They are written as 51.3 and -3.3, which pins rounding away from zero; rounding to
    // even would give 51.2 and -3.2.
    S.Lat = 51.25;
    S.Long = -3.25;
    return S;
}

TEST(Settings, CloseWritesEveryKeyInOrderAndReadsBack)
{
    TProgramFolder Folder;
    ASSERT_TRUE(WriteSettings(Folder.Ini(), SampleSettings()));
    // Compared as bytes, so key order and CR LF line ends count too. A switch that is off is
    // written as an empty value, not as 0.
    EXPECT_EQ(Folder.Read(QStringLiteral("KORVEL.INI")),
              "[Persistent Settings]\r\n"
              "Band Tab=7\r\nSolar Flux=165\r\nK-Index=3\r\nRating=4\r\nAutoUpdate=\r\n"
              "Show Beacons=1\r\nTime=07:05\r\nDay=9\r\nMonth=11\r\nYear=2003\r\n"
              "[Home Location]\r\n"
              "Call=G4ABC\r\nLocation=(England)\r\nLatitude=51.3\r\nLongitude=-3.3\r\n");

    const THomeSettings Home = ReadHomeSettings(Folder.Ini());
    EXPECT_EQ(Home.Call, "G4ABC");
    EXPECT_EQ(Home.Location, "(England)");
    // The second decimal is lost on writing: 51.25 comes back as 51.3. Exact comparison works
    // because the file's text and this literal convert to the same double.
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

TEST(Settings, CloseWritesTheBytesOfOneWritePerKey)
{
    // The keys in WriteSettings' order, as one single-key write each would
    // set them.
    const TSavedSettings S = SampleSettings();
    const QString P = QString::fromLatin1(kPersistentSection);
    const QString H = QString::fromLatin1(kHomeSection);
    // The order matters: keys missing from a starting file are added in the order they are
    // written, so another order would give other bytes.
    const QList<QStringList> Keys = {
        {P, "Band Tab", "7"},    {P, "Solar Flux", "165"}, {P, "K-Index", "3"},
        {P, "Rating", "4"},      {P, "AutoUpdate", ""},    {P, "Show Beacons", "1"},
        {P, "Time", "07:05"},    {P, "Day", "9"},          {P, "Month", "11"},
        {P, "Year", "2003"},     {H, "Call", "G4ABC"},     {H, "Location", "(England)"},
        {H, "Latitude", "51.3"}, {H, "Longitude", "-3.3"},
    };
    for (const TStartFile& Start : StartFiles) {
        // Two folders with the same starting file, one written key by key and the other in one go.
        TProgramFolder Single, Batched;
        PutStartFile(Single, Start);
        PutStartFile(Batched, Start);
        for (const QStringList& K : Keys)
            ASSERT_TRUE(WriteProfileString(Single.Ini(), K[0], K[1], K[2])) << Start.What;
        EXPECT_TRUE(WriteSettings(Batched.Ini(), S)) << Start.What;
        EXPECT_EQ(Batched.Read(QStringLiteral("KORVEL.INI")),
                  Single.Read(QStringLiteral("KORVEL.INI")))
            << Start.What;
    }
}

// Runs Call in a child process that is killed at its Stop-th stop at a system
// call's entry or exit, counted from the start of Call. False when Call
// returned before that stop, and the child ended by itself. Skips the test
// when the child cannot be traced.
enum class TKilled { AtStop, Finished, NoTracing };

// The child asks to be traced and stops itself; the parent then lets it run from one system call
// stop to the next. With Stop 0 it is killed before Call begins.
TKilled RunKilledAtStop(int Stop, const std::function<void()>& Call)
{
    const pid_t Child = ::fork();
    if (Child < 0)
        return TKilled::NoTracing;
    // The child is a copy of the test process, so it leaves through _exit: the exit handlers and
    // buffered output it inherited must not run twice. Code 3 makes the parent's first wait see an
    // exit instead of a stop.
    if (Child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(3);
        ::raise(SIGSTOP);
        // Changes to memory stay in the child; only what Call does to files reaches the parent.
        Call();
        ::_exit(0);
    }
    int Status = 0;
    // Anything but the child's own SIGSTOP here means that tracing did not start.
    if (::waitpid(Child, &Status, 0) != Child || !WIFSTOPPED(Status)) {
        ::kill(Child, SIGKILL);
        ::waitpid(Child, &Status, 0);
        return TKilled::NoTracing;
    }
    ::ptrace(PTRACE_SETOPTIONS, Child, nullptr, PTRACE_O_EXITKILL);
    // A system call that returns gives two stops, one before it runs and one after, so consecutive
    // values of Stop cover both sides of it. Passing no signal on also drops the SIGSTOP, which
    // would otherwise stop the child again.
    for (int i = 0; i < Stop; ++i) {
        ::ptrace(PTRACE_SYSCALL, Child, nullptr, nullptr);
        if (::waitpid(Child, &Status, 0) != Child || WIFEXITED(Status) || WIFSIGNALED(Status))
            return TKilled::Finished;
    }
    ::kill(Child, SIGKILL);
    ::waitpid(Child, &Status, 0);
    // The child has been waited for by now, so nothing is still writing when the caller looks at
    // the file.
    return TKilled::AtStop;
}

TEST(Settings, CloseKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    // The settings of an earlier close, every value other than the new one.
    const QByteArray Old
        = "[Persistent Settings]\r\n"
          "Band Tab=1\r\nSolar Flux=70\r\nK-Index=0\r\nRating=10\r\nAutoUpdate=1\r\n"
          "Show Beacons=\r\nTime=23:59\r\nDay=28\r\nMonth=2\r\nYear=1999\r\n"
          "[Home Location]\r\n"
          "Call=OLD\r\nLocation=Nowhere\r\nLatitude=1.0\r\nLongitude=2.0\r\n"
          "[Other]\r\nKeep=me\r\n";
    // The expected new content comes from an undisturbed write over the same old file, so it
    // includes the untouched [Other] section.
    TProgramFolder Reference;
    Reference.Write(QStringLiteral("KORVEL.INI"), Old);
    ASSERT_TRUE(WriteSettings(Reference.Ini(), SampleSettings()));
    const QByteArray New = Reference.Read(QStringLiteral("KORVEL.INI"));
    // If both were equal, the test could not tell which of them a kill had left.
    ASSERT_NE(New, Old);

    // Killed at every system call of the write, before and after it runs.
    TProgramFolder Folder;
    int Stop = 0, LeftOld = 0, LeftNew = 0;
    QStringList Mixed;
    // Each round starts again from the old file and kills one stop later, until a run finishes
    // before its stop is reached.
    for (;; ++Stop) {
        // Keeps the loop from running forever if the write never finishes.
        ASSERT_LT(Stop, 100000);
        // A killed run can leave this file behind; without the removal the next round would start
        // from a different state.
        QFile::remove(Folder.File(QStringLiteral(".KORVEL.INI.new")));
        Folder.Write(QStringLiteral("KORVEL.INI"), Old);
        const TKilled Run
            = RunKilledAtStop(Stop, [&] { WriteSettings(Folder.Ini(), SampleSettings()); });
        if (Run == TKilled::NoTracing)
            GTEST_SKIP() << "a child process cannot be traced here";
        const QByteArray After = Folder.Read(QStringLiteral("KORVEL.INI"));
        if (Run == TKilled::Finished) {
            EXPECT_EQ(After, New);
            break;
        }
        // Only the first five mixed files are kept as text. Later ones add an empty entry, so that
        // the list's size still counts them all.
        if (After == Old)
            ++LeftOld;
        else if (After == New)
            ++LeftNew;
        else if (Mixed.size() < 5)
            Mixed << QStringLiteral("stop %1: %2").arg(Stop).arg(QString::fromLatin1(After));
        else
            Mixed << QString();
    }
    EXPECT_TRUE(Mixed.isEmpty()) << Mixed.size() << " of " << Stop << " kills left neither:\n"
                                 << Mixed.join(QLatin1Char('\n')).toStdString();
    // Both outcomes must occur, which shows that kills fell before and after the new content took
    // the old one's place.
    EXPECT_GT(LeftOld, 0);
    EXPECT_GT(LeftNew, 0);
}

TEST(Settings, AUtf16FileGivesItsValuesAndStaysUtf16)
{
    for (bool BigEndian : {false, true}) {
        TProgramFolder Folder;
        Folder.Write(QStringLiteral("KORVEL.INI"),
                     Utf16File(QString::fromUtf8("[Home Location]\r\nCall=SP5ABC\r\n"
                                                 "Location=\u0141\u00F3d\u017A\r\n"
                                                 "Latitude=51.8\r\nLongitude=-19.5\r\n"
                                                 "[Persistent Settings]\r\n"
                                                 "Solar Flux=150\r\nBand Tab=7\r\n"),
                               BigEndian));
        const THomeSettings Home = ReadHomeSettings(Folder.Ini());
        EXPECT_EQ(Home.Call, "SP5ABC") << BigEndian;
        EXPECT_EQ(Home.Location, QString::fromUtf8("\u0141\u00F3d\u017A")) << BigEndian;
        EXPECT_EQ(Home.Lat, 51.8) << BigEndian;
        EXPECT_EQ(Home.Long, -19.5) << BigEndian;
        const TPersistentSettings P = ReadPersistentSettings(Folder.Ini());
        EXPECT_EQ(P.SolarFlux, 150) << BigEndian;
        EXPECT_EQ(P.BandTab, 7) << BigEndian;

        TSavedSettings S = SampleSettings();
        // Contains letters outside Latin-1, so a write through an 8-bit encoding would lose them.
        S.Location = QString::fromUtf8("Z\u00FCrich \u0141\u00F3d\u017A");
        ASSERT_TRUE(WriteSettings(Folder.Ini(), S)) << BigEndian;
        // Existing keys change in place and missing ones are added at the end of their section:
        // Solar Flux stays ahead of Band Tab, K-Index and the rest follow, and [Home Location]
        // remains first.
        EXPECT_EQ(Folder.Read(QStringLiteral("KORVEL.INI")),
                  Utf16File(QString::fromUtf8("[Home Location]\r\nCall=G4ABC\r\n"
                                              "Location=Z\u00FCrich \u0141\u00F3d\u017A\r\n"
                                              "Latitude=51.3\r\nLongitude=-3.3\r\n"
                                              "[Persistent Settings]\r\n"
                                              "Solar Flux=165\r\nBand Tab=7\r\nK-Index=3\r\n"
                                              "Rating=4\r\nAutoUpdate=\r\nShow Beacons=1\r\n"
                                              "Time=07:05\r\nDay=9\r\nMonth=11\r\nYear=2003\r\n"),
                            BigEndian))
            << BigEndian;
        EXPECT_EQ(ReadHomeSettings(Folder.Ini()).Location, S.Location) << BigEndian;
    }
}

TEST(Settings, TypedTextCannotAddAKeyOrASection)
{
    TProgramFolder Folder;
    TSavedSettings S = SampleSettings();
    // Written as it stands, this would start a second section with a Rating of its own.
    S.Call = QStringLiteral("X\r\n[Persistent Settings]\r\nRating=9");
    // The length of 17 takes in the zero byte and the literal's closing zero, so both end up in
    // the middle of the text.
    S.Location = QString::fromUtf8("Rome\nBand Tab=1\0", 17) + QStringLiteral("Lazio");
    ASSERT_TRUE(WriteSettings(Folder.Ini(), S));
    const QByteArray Text = Folder.Read(QStringLiteral("KORVEL.INI"));
    // Line breaks and zero bytes are dropped, not replaced by spaces, so the rest stays on the
    // key's own line.
    EXPECT_TRUE(Text.contains("\r\nCall=X[Persistent Settings]Rating=9\r\n")) << Text.constData();
    EXPECT_TRUE(Text.contains("\r\nLocation=RomeBand Tab=1Lazio\r\n")) << Text.constData();
    EXPECT_EQ(ReadPersistentSettings(Folder.Ini()).Rating, 4);
    EXPECT_EQ(ReadPersistentSettings(Folder.Ini()).BandTab, 7);
}

TEST(Settings, FailedWritesAreReportedAndKeepWhatWasThere)
{
    // A folder in the settings file's place: nothing written, folder kept.
    TProgramFolder Folder;
    // A folder with the file's name makes the write fail without depending on access rights.
    ASSERT_TRUE(QDir(Folder.Path()).mkdir(QStringLiteral("KORVEL.INI")));
    EXPECT_FALSE(WriteSettings(Folder.Ini(), SampleSettings()));
    EXPECT_TRUE(QFileInfo(Folder.Ini()).isDir());

    // A file too large to rewrite whole: refused, every byte kept.
    TProgramFolder Large;
    // A valid key followed by 2 MiB on a single line, so that a partial rewrite would show in the
    // comparison below.
    const QByteArray Big
        = "[Persistent Settings]\r\nRating=5\r\n" + QByteArray(2 * 1024 * 1024, ';');
    Large.Write(QStringLiteral("KORVEL.INI"), Big);
    EXPECT_FALSE(WriteSettings(Large.Ini(), SampleSettings()));
    EXPECT_EQ(Large.Read(QStringLiteral("KORVEL.INI")), Big);
}

}  // namespace
