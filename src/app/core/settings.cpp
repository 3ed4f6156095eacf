/*
 * Turns profile text into typed home and persistent settings, writes them back, and reads start
 * values from positional command-line arguments. The readers work on a profile object, which the
 * file-name overloads build for the one call. Missing or malformed entries end in fallback values,
 * not errors. Saving gathers both sections in one list, and its key names must agree with those
 * the readers ask for.
 */
#include "app/core/settings.h"

#include "app/core/utils.h"
#include "platform/numbers.h"

namespace {

// Built during static initialisation, so a static initialiser in another source file cannot count
// on these two strings being ready.
const QString HomeSection = QString::fromLatin1(kHomeSection);
const QString PersistentSection = QString::fromLatin1(kPersistentSection);

QString ReadPersistent(const platform::TProfile& Ini, const char* Key, const QString& Default)
{
    return ReadProfileString(Ini, PersistentSection, QString::fromLatin1(Key), Default, 8);
}

// Default is the text for a missing key, Fallback the number for text that is no integer. Year
// passes an empty Default, so a missing key gives empty text and then 2000.
int ReadPersistentInt(const platform::TProfile& Ini, const char* Key, const QString& Default,
                      int Fallback)
{
    return platform::StrToIntDef(ReadPersistent(Ini, Key, Default), Fallback);
}

}  // namespace

THomeSettings ReadHomeSettings(const platform::TProfile& Ini)
{
    THomeSettings Home;
    Home.Call = ReadProfileString(Ini, HomeSection, QStringLiteral("Call"),
                                  QStringLiteral("Undefined"), 20);
    Home.Location = ReadProfileString(Ini, HomeSection, QStringLiteral("Location"),
                                      QStringLiteral("Unspecified"), 32);
    // The default text covers a missing key only: a latitude that is present but not a number
    // becomes 0, not 40.
    Home.Lat = platform::StrToFloatOrZero(ReadProfileString(
        Ini, HomeSection, QStringLiteral("Latitude"), QStringLiteral("40.0"), 16));
    Home.Long = platform::StrToFloatOrZero(ReadProfileString(
        Ini, HomeSection, QStringLiteral("Longitude"), QStringLiteral("80.0"), 16));
    return Home;
}

THomeSettings ReadHomeSettings(const QString& IniFileName)
{
    return ReadHomeSettings(platform::TProfile(IniFileName));
}

QString HomeCaption(const QString& Call, const QString& Location)
{
    return QStringLiteral("Korvel - ") + Call + QLatin1Char(' ') + Location;
}

TPersistentSettings ReadPersistentSettings(const QString& IniFileName)
{
    return ReadPersistentSettings(platform::TProfile(IniFileName));
}

TPersistentSettings ReadPersistentSettings(const platform::TProfile& Ini)
{
    TPersistentSettings S;
    S.BandTab = ReadPersistentInt(Ini, "Band Tab", QStringLiteral("4"), 4);
    S.Rating = ReadPersistentInt(Ini, "Rating", QStringLiteral("0"), 0);
    // Only the exact text "1" means on; "true" reads as off, and so does the empty text that
    // WriteSettings stores for off.
    S.AutoUpdate = ReadPersistent(Ini, "AutoUpdate", QString()) == QLatin1String("1");
    S.ShowBeacons = ReadPersistent(Ini, "Show Beacons", QString()) == QLatin1String("1");
    S.Year = ReadPersistentInt(Ini, "Year", QString(), 2000);
    // Ranges are not checked here: a stored month of 13 comes back as 13.
    S.Month = ReadPersistentInt(Ini, "Month", QString(), 1);
    S.Day = ReadPersistentInt(Ini, "Day", QString(), 1);
    S.Time = ReadPersistent(Ini, "Time", QStringLiteral("12:00"));
    S.SolarFlux = ReadPersistentInt(Ini, "Solar Flux", QStringLiteral("100"), 100);
    S.KIndex = ReadPersistentInt(Ini, "K-Index", QStringLiteral("0"), 0);
    return S;
}

bool TCommandLine::Given(int Position) const
{
    // The arguments are positional: one counts only when every argument
    // before it is given as well.
    if (Position < 1 || Position > kCount)
        return false;
    // Text gives an empty string past the end of the list, so a short command line fails here too.
    // With "120", "" and "2001", Given(1) is true and Given(3) false.
    for (int i = 1; i <= Position; ++i)
        if (Text(i).isEmpty())
            return false;
    return true;
}

TCommandLine TCommandLine::FromArgv(int Argc, const char* const* Argv)
{
    QStringList Arguments;
    // Starts at 1 to skip the program name, and stops at a null entry even if Argc promises more.
    for (int i = 1; i < Argc && Argv != nullptr && Argv[i] != nullptr; ++i)
        Arguments << QString::fromLocal8Bit(Argv[i]);
    return TCommandLine(std::move(Arguments));
}

QString TCommandLine::Text(int Position) const
{
    if (Position < 1 || Position > kCount || Position > FArguments.size())
        return QString();
    return FArguments[Position - 1];
}

int TCommandLine::Int(int Position) const
{
    // Only the K index falls back to 1 where its key falls back to 0.
    static constexpr int Fallback[kCount] = {100, 1, 2000, 1, 1, 0};
    // Must come before the table access, which has kCount entries. Given is not consulted, so an
    // argument after an empty one is still converted.
    if (Position < 1 || Position > kCount)
        return 0;
    return platform::StrToIntDef(Text(Position), Fallback[Position - 1]);
}

// A line break inside a value would put the rest of it on a line of its own in the file. The
// characters are dropped, not replaced: "AB\r\nCD" becomes "ABCD".
QString SettingValueText(const QString& Text)
{
    QString Value = Text;
    Value.remove(QLatin1Char('\r'));
    Value.remove(QLatin1Char('\n'));
    Value.remove(QChar(0));
    return Value;
}

bool WriteSettings(const QString& IniFileName, const TSavedSettings& S)
{
    QList<platform::TProfileString> Strings;
    // New entries should go through Write, since appending to Strings directly would bypass
    // SettingValueText.
    auto Write = [&](const QString& Section, const char* Key, const QString& Value) {
        Strings.append({Section, QString::fromLatin1(Key), SettingValueText(Value)});
    };
    auto Int = [](int V) { return QString::number(V); };
    auto Switch = [](bool On) { return On ? QStringLiteral("1") : QString(); };

    Write(PersistentSection, "Band Tab", Int(S.BandTab));
    Write(PersistentSection, "Solar Flux", Int(S.SolarFlux));
    Write(PersistentSection, "K-Index", Int(S.KIndex));
    Write(PersistentSection, "Rating", Int(S.Rating));
    Write(PersistentSection, "AutoUpdate", Switch(S.AutoUpdate));
    Write(PersistentSection, "Show Beacons", Switch(S.ShowBeacons));
    Write(PersistentSection, "Time", S.Time);
    Write(PersistentSection, "Day", Int(S.Day));
    Write(PersistentSection, "Month", Int(S.Month));
    Write(PersistentSection, "Year", Int(S.Year));

    Write(HomeSection, "Call", S.Call);
    Write(HomeSection, "Location", S.Location);
    Write(HomeSection, "Latitude", platform::PositionText(S.Lat));
    Write(HomeSection, "Longitude", platform::PositionText(S.Long));
    // One replacement of the file for all of them: a close killed at any
    // moment leaves the old settings or the new ones, never a mix.
    return platform::WritePrivateProfileStrings(IniFileName, Strings);
}
