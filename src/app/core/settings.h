// The settings file (datafiles.h) in the program's folder and the six
// positional command-line arguments: what the main window reads at start and
// writes back on close.
//
// Every value is read as a profile string with a fixed buffer, so a value
// keeps at most buffer - 1 characters (19 for "Call", 31 for "Location", 15
// for the positions, 7 for every key of "Persistent Settings"). Missing keys
// give the defaults below; whole numbers that do not convert give their key's
// fallback; positions that are not a number as a whole give 0. Nothing here
// shows a message.
//
// The start reads every key from one reading of the file (a platform::TProfile
// made once), so a large settings file is read and scanned once, not once a
// key. The close writes all keys in one replacement of the file, so whenever
// it is cut short the file holds the old settings or the new ones, whole.
// The file is Windows-1252, or UTF-16 when it starts with a UTF-16 byte-order
// mark; the close writes it back in the form it found (platform/profile.h).
#pragma once

#include "platform/profile.h"

#include <QString>
#include <QStringList>

inline constexpr char kHomeSection[] = "Home Location";
inline constexpr char kPersistentSection[] = "Persistent Settings";

// Section "Home Location".
struct THomeSettings {
    QString Call = QStringLiteral("Undefined");        // "Call", buffer 20
    QString Location = QStringLiteral("Unspecified");  // "Location", buffer 32
    double Lat = 40.0;                                 // "Latitude", buffer 16, degrees north
    double Long = 80.0;                                // "Longitude", buffer 16, degrees west
};
THomeSettings ReadHomeSettings(const platform::TProfile& Ini);
// The same from a reading of its own.
THomeSettings ReadHomeSettings(const QString& IniFileName);

// "Korvel - " + call + " " + location: the main window's caption.
QString HomeCaption(const QString& Call, const QString& Location);

// Section "Persistent Settings", as stored (not yet limited to the inputs'
// ranges: the inputs do that themselves).
struct TPersistentSettings {
    int BandTab = 4;                         // "Band Tab": tab index, 4 ("10.1") by default
    int Rating = 0;                          // "Rating": 0 by default, the slider makes it 1
    bool AutoUpdate = false;                 // "AutoUpdate": on only for exactly "1"
    bool ShowBeacons = false;                // "Show Beacons": likewise
    int Year = 2000;                         // "Year"
    int Month = 1;                           // "Month", 1..12; anything else selects no month
    int Day = 1;                             // "Day"
    QString Time = QStringLiteral("12:00");  // "Time", hh:nn, converted by the caller
    int SolarFlux = 100;                     // "Solar Flux"
    int KIndex = 0;                          // "K-Index"
};
TPersistentSettings ReadPersistentSettings(const platform::TProfile& Ini);
// The same from a reading of its own.
TPersistentSettings ReadPersistentSettings(const QString& IniFileName);

// The command line after the program's name: 1 solar flux, 2 K index, 3 year,
// 4 month, 5 day, 6 UTC time (hh:nn). An argument that is absent or empty is
// not given, and neither is any argument after it; a given one wins over its
// key.
class TCommandLine {
public:
    TCommandLine() = default;
    explicit TCommandLine(QStringList Arguments)
        : FArguments(std::move(Arguments))
    {
    }

    static constexpr int kCount = 6;

    // Position 1..6.
    bool Given(int Position) const;
    QString Text(int Position) const;
    // The argument as a whole number; one that does not convert gives its
    // position's fallback: 100 (flux), 1 (K index), 2000 (year), 1 (month),
    // 1 (day). Position 6 is a time: use Text.
    int Int(int Position) const;

    // The arguments after the program's name exactly as the user typed them.
    // Take them before the toolkit's application object exists: it removes
    // its own options ("-reverse", "-style ..."), which would shift every
    // later argument into another position.
    static TCommandLine FromArgv(int Argc, const char* const* Argv);

private:
    QStringList FArguments;
};

// What the close writes: the inputs as they stand and the home location.
struct TSavedSettings {
    int BandTab = 0;
    int SolarFlux = 0;
    int KIndex = 0;
    int Rating = 0;
    bool AutoUpdate = false;
    bool ShowBeacons = false;
    QString Time;  // already formatted hh:nn
    int Day = 0;
    int Month = 0;  // month list selection + 1 (0 with nothing selected)
    int Year = 0;
    QString Call;
    QString Location;
    double Lat = 0;
    double Long = 0;
};

// A text as it may be stored as one value: line breaks and NULs dropped, so
// no typed text can add a line (a key or a section) to the file.
QString SettingValueText(const QString& Text);

// Writes every key, "Persistent Settings" first, in the order "Band Tab",
// "Solar Flux", "K-Index", "Rating", "AutoUpdate", "Show Beacons", "Time",
// "Day", "Month", "Year", then "Home Location": "Call", "Location",
// "Latitude", "Longitude" (one decimal, halves away from zero). Switches off
// are written as empty values. The bytes are those of one profile-string
// write per key in that order, but the file is replaced once, with all of
// them: a failed or killed write leaves the old file whole. True only when
// the file was written with every key.
bool WriteSettings(const QString& IniFileName, const TSavedSettings& Settings);
