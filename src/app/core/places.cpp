#include "app/core/places.h"

#include "app/core/utils.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

TLocationTable Locations;
int LocationCount = 0;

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
    explicit TLineReader(QFile& File)
        : File_(File)
    {
    }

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

void ReadLocations(const QString& FileName)
{
    LocationCount = ReadPlaceFile(FileName, Locations);
}
