/*
 * Builds the beacon table from an INI file, with built-in defaults for beacons the file leaves
 * out, and holds the table in force in globals. ReadBeaconFile changes no global; its result takes
 * effect once it is passed to SetBeaconTable. Until then the globals hold the defaults.
 */
#include "app/core/beacons.h"

#include "app/core/locator.h"
#include "app/core/mapproj.h"
#include "app/core/utils.h"

// The index is also the beacon's key in the INI file. Each text must end in a six-character
// locator and one closing bracket, because the default locators are cut out by position.
const std::array<QString, BeaconCount> BeaconDefaultHints{
    QStringLiteral("4U1UN (USA: New York, FN30as)"),
    QStringLiteral("VE8AT (Canada, EQ79ax)"),
    QStringLiteral("W6WX  (USA: California, CM97bd)"),
    QStringLiteral("KH6WO (USA: Hawaii, BL11ap)"),
    QStringLiteral("ZL6B (New Zealand, RE78tw)"),
    QStringLiteral("VK6RBP (Australia, OF87av)"),
    QStringLiteral("JA2IGY (Japan, PM84jk)"),
    QStringLiteral("RR9O (Russia: Novosibirsk, NO14kx)"),
    QStringLiteral("VR2B (Hong Kong, OL72bg)"),
    QStringLiteral("4S7B (Sri Lanka, MJ96wv)"),
    QStringLiteral("ZS6DN (South Africa: Pretoria, KG44dc)"),
    QStringLiteral("5Z4B (Kenya, KI88mx)"),
    QStringLiteral("4X6TU (Israel, KM72jb)"),
    QStringLiteral("OH2B (Finland, KP20bm)"),
    QStringLiteral("CS3B (Portugal: Madeira, IM12or)"),
    QStringLiteral("LU4AA (Argentina: Buenos Aires, GF05tj)"),
    QStringLiteral("OA4B (Peru: Lima, FH17mw)"),
    QStringLiteral("YV5B (Venezuela: Caracas, FK60nj)"),
};

const QString DefaultBeaconStatusURL
    = QStringLiteral("https://www.ncdxf.org/Beacon/BeaconSchedule.html");

namespace {

// Leading and trailing blanks and control characters removed.
QString TrimControls(const QString& Text)
{
    qsizetype first = 0;
    qsizetype last = Text.size();
    // Everything up to U+0020 counts as blank; a text of nothing else ends with first == last and
    // gives an empty string.
    while (first < last && Text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && Text.at(last - 1).unicode() <= u' ')
        --last;
    return Text.mid(first, last - first);
}

std::array<QString, BeaconCount> DefaultLocators()
{
    std::array<QString, BeaconCount> locators;
    // For entry 0, 29 characters long, this takes 6 from position 22: "FN30as", without the
    // bracket.
    for (int i = 0; i < BeaconCount; ++i)
        locators[i] = BeaconDefaultHints[i].mid(BeaconDefaultHints[i].size() - 7, 6);
    return locators;
}

std::array<std::array<bool, BeaconBandCount>, BeaconCount> AllBands()
{
    std::array<std::array<bool, BeaconBandCount>, BeaconCount> bands;
    for (auto& beacon : bands)
        beacon.fill(true);
    return bands;
}

}  // namespace

TBeaconTable ReadBeaconFile(const QString& BeaconsIniName)
{
    const QString section = QStringLiteral("Beacons");
    TBeaconTable table;
    table.StatusURL = ReadProfileString(BeaconsIniName, section, QStringLiteral("StatusURL"),
                                        DefaultBeaconStatusURL, 80);
    for (int i = 0; i < BeaconCount; ++i) {
        const QString s
            = ReadProfileString(BeaconsIniName, section, QString::number(i), QString(), 64);
        if (s.isEmpty()) {
            table.Hints[i] = BeaconDefaultHints[i];
            table.Locators[i] = BeaconDefaultHints[i].mid(BeaconDefaultHints[i].size() - 7, 6);
            table.Bands[i].fill(true);
        } else {
            // Columns count from 0: band flags from 0, locator at 6, call at 13, place at 20.
            // "11111 FN30as 4U1UN  USA: New York" gives the hint "4U1UN (USA: New York, FN30as)".
            // A flag other than '1', or beyond the end of a short entry, leaves the band off.
            for (int b = 0; b < BeaconBandCount; ++b)
                table.Bands[i][b] = b < s.size() && s.at(b) == u'1';
            table.Locators[i] = s.mid(6, 6);
            table.Hints[i] = TrimControls(s.mid(13, 6)) + QStringLiteral(" (")
                + TrimControls(s.mid(20, 32)) + QStringLiteral(", ") + table.Locators[i]
                + QStringLiteral(")");
        }
        double lon = 0.0;
        double lat = 0.0;
        LocatorToLatLon(table.Locators[i], lon, lat);
        // Stored 8 pixels left of and above the beacon's own map pixel.
        table.IconPositions[i] = QPoint(LonToX(lon) - 8, LatToY(lat) - 8);
    }
    return table;
}

// These initial values copy the constants above, so they must stay below them: globals in one file
// are initialized in order of definition.
std::array<QString, BeaconCount> BeaconHints = BeaconDefaultHints;
std::array<QString, BeaconCount> BeaconLocators = DefaultLocators();
std::array<std::array<bool, BeaconBandCount>, BeaconCount> BeaconBands = AllBands();
int CurBeacon = -1;
int BeaconBand = -1;
QString BeaconStatusURL = DefaultBeaconStatusURL;

// Leaves CurBeacon and BeaconBand as they are, and does not store IconPositions, which the caller
// must take from Table.
void SetBeaconTable(const TBeaconTable& Table)
{
    BeaconHints = Table.Hints;
    BeaconLocators = Table.Locators;
    BeaconBands = Table.Bands;
    BeaconStatusURL = Table.StatusURL;
}
