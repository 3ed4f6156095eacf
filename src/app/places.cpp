#include "app/places.h"

#include "app/locndlg.h"
#include "app/mapproj.h"
#include "app/utils.h"
#include "platform/cp1252.h"
#include "platform/hints.h"
#include "platform/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

TLocationTable Locations;
int LocationCount = 0;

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

const QString DefaultBeaconStatusURL = QStringLiteral("https://www.ncdxf.org/Beacon/BeaconSchedule.html");

namespace {

QString CutAtNull(const QString& Text)
{
    QString cut;
    TrimAtNull(Text, cut);
    return cut;
}

// Lines of a file ending at LF, a CR before the LF dropped. Only the first
// MaxPlaceLineBytes of a line are kept; the rest of it is skipped, so a huge
// line costs no memory and does not turn into further lines.
class TLineReader {
public:
    explicit TLineReader(QFile& File) : File_(File) {}

    // The next line; empty at the end of the file.
    QByteArray ReadLine()
    {
        QByteArray line;
        bool cut = false;  // bytes of this line were skipped
        bool ended = false;
        while (Fill()) {
            const qsizetype lf = Buffer_.indexOf('\n', Pos_);
            const qsizetype end = lf < 0 ? Buffer_.size() : lf;
            const qsizetype room = MaxPlaceLineBytes - line.size();
            const qsizetype take = std::min(end - Pos_, room);
            line.append(Buffer_.constData() + Pos_, take);
            cut = cut || take < end - Pos_;
            Pos_ = end;
            if (lf >= 0) {
                ++Pos_;
                ended = true;
                break;
            }
        }
        // Only a CR right before the LF is part of the line end; a CR at the
        // end of the file, with no LF after it, stays.
        if (ended && !cut && line.endsWith('\r'))
            line.chop(1);
        return line;
    }

    bool AtEnd() { return !Fill(); }

private:
    // Makes sure unread bytes are buffered; false at the end of the file.
    bool Fill()
    {
        if (Pos_ < Buffer_.size())
            return true;
        Buffer_ = File_.read(kChunk);
        Pos_ = 0;
        return !Buffer_.isEmpty();
    }

    static constexpr qint64 kChunk = 64 * 1024;
    QFile& File_;
    QByteArray Buffer_;
    qsizetype Pos_ = 0;
};

// The text before the first TAB of Line, removed from it with the TAB; empty,
// and Line unchanged, when it has no TAB.
QString TakeField(QString& Line)
{
    const qsizetype tab = Line.indexOf(QChar(u'\t'));
    if (tab < 0)
        return {};
    QString field = Line.left(tab);
    Line.remove(0, tab + 1);
    return field;
}

// Leading and trailing blanks and control characters removed.
QString TrimControls(const QString& Text)
{
    qsizetype first = 0;
    qsizetype last = Text.size();
    while (first < last && Text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && Text.at(last - 1).unicode() <= u' ')
        --last;
    return Text.mid(first, last - first);
}

std::array<QString, BeaconCount> DefaultLocators()
{
    std::array<QString, BeaconCount> locators;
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

int ReadPlaceFile(const QString& FileName, TLocationTable& Table)
{
    Table.fill(TLocation{});
    QFile file(FileName);
    if (!QFileInfo(FileName).isFile() || !file.open(QIODevice::ReadOnly))
        return 0;

    TLineReader reader(file);
    int count = 0;
    for (;;) {
        QString line = platform::DecodeCp1252(reader.ReadLine());
        if (!line.isEmpty() && line.at(0) != u'/') {
            TLocation& place = Table[count];
            place.Call = CutAtNull(TakeField(line)).left(MaxCallLength);
            place.Lat = platform::StrToFloatOrZero(TakeField(line));
            place.Long = platform::StrToFloatOrZero(TakeField(line));
            place.Name = CutAtNull(line).left(MaxNameLength);
            ++count;
        }
        // The test is on what is left of a place line: an empty name ends
        // the list as an empty line does.
        if (line.isEmpty() || reader.AtEnd() || count == MaxLocations)
            break;
    }
    return count;
}

void ReadLocations(const QString& ExeDir)
{
    LocationCount = ReadPlaceFile(ExeDir + QStringLiteral("locations.txt"), Locations);
}

TBeaconTable ReadBeaconFile(const QString& BeaconsIniName)
{
    const QString section = QStringLiteral("Beacons");
    TBeaconTable table;
    table.StatusURL =
        ReadProfileString(BeaconsIniName, section, QStringLiteral("StatusURL"), DefaultBeaconStatusURL, 80);
    for (int i = 0; i < BeaconCount; ++i) {
        const QString s = ReadProfileString(BeaconsIniName, section, QString::number(i), QString(), 64);
        if (s.isEmpty()) {
            table.Hints[i] = BeaconDefaultHints[i];
            table.Locators[i] = BeaconDefaultHints[i].mid(BeaconDefaultHints[i].size() - 7, 6);
            table.Bands[i].fill(true);
        } else {
            for (int b = 0; b < BeaconBandCount; ++b)
                table.Bands[i][b] = b < s.size() && s.at(b) == u'1';
            table.Locators[i] = s.mid(6, 6);
            table.Hints[i] = TrimControls(s.mid(13, 6)) + QStringLiteral(" (") + TrimControls(s.mid(20, 32)) +
                             QStringLiteral(", ") + table.Locators[i] + QStringLiteral(")");
        }
        double lon = 0.0;
        double lat = 0.0;
        LocatorToLatLon(table.Locators[i], lon, lat);
        table.IconPositions[i] = QPoint(LonToX(lon) - 8, LatToY(lat) - 8);
    }
    return table;
}

std::array<QWidget*, BeaconCount> BeaconImages{};
std::array<QString, BeaconCount> BeaconHints = BeaconDefaultHints;
std::array<QString, BeaconCount> BeaconLocators = DefaultLocators();
std::array<std::array<bool, BeaconBandCount>, BeaconCount> BeaconBands = AllBands();
int CurBeacon = -1;
int BeaconBand = -1;
QString BeaconStatusURL = DefaultBeaconStatusURL;

void ReadBeacons(const QString& BeaconsIniName, const std::array<QWidget*, BeaconCount>& Icons)
{
    const TBeaconTable table = ReadBeaconFile(BeaconsIniName);
    BeaconImages = Icons;
    BeaconHints = table.Hints;
    BeaconLocators = table.Locators;
    BeaconBands = table.Bands;
    BeaconStatusURL = table.StatusURL;
    for (int i = 0; i < BeaconCount; ++i) {
        QWidget* icon = Icons[i];
        if (icon == nullptr)
            continue;
        platform::SetHint(icon, table.Hints[i]);
        icon->move(table.IconPositions[i]);
        icon->hide();
    }
}
