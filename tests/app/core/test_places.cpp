/*
 * Checks how a place file is turned into the fixed table of prefixes, positions and names. Each
 * case writes raw bytes to a temporary file, reads them back through ReadPlaceFile and compares
 * the returned count and the table slots. A line holds prefix, latitude, longitude and name, split
 * at TABs. ReadLocations does the same for the global Locations and LocationCount, which the other
 * cases leave alone by passing a table of their own.
 */
#include "app/core/places.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kFixtures = QStringLiteral(KORVEL_TEST_FIXTURES);

// A place file of the given bytes in a fresh folder.
class PlaceFile {
public:
    // The QFile is local to the constructor, so it is closed and its bytes are written out before
    // a caller can read the file by Name().
    explicit PlaceFile(const QByteArray& Bytes)
    {
        QFile f(Name());
        if (f.open(QIODevice::WriteOnly))
            f.write(Bytes);
    }
    QString Name() const { return Dir_.filePath(QStringLiteral("locations.txt")); }

private:
    // Owns the folder: the file is deleted with this object, so the object must outlive the read.
    QTemporaryDir Dir_;
};

// The file is gone when this returns; only the count and the filled table remain.
int Read(const QByteArray& Bytes, TLocationTable& Table)
{
    PlaceFile file(Bytes);
    return ReadPlaceFile(file.Name(), Table);
}

// Returns void because the ASSERT macros leave the function with a plain return. They end this
// helper only, not the calling test.
void ExpectEmptyFrom(const TLocationTable& Table, int First)
{
    for (int i = First; i < MaxLocations; ++i) {
        ASSERT_TRUE(Table[i].Call.isEmpty() && Table[i].Name.isEmpty()) << i;
        ASSERT_TRUE(Table[i].Lat == 0.0 && Table[i].Long == 0.0) << i;
    }
}

}  // namespace

TEST(Places, MixedFixture)
{
    TLocationTable table;
    ASSERT_EQ(ReadPlaceFile(kFixtures + QStringLiteral("/places-mixed.txt"), table), 9);
    struct Row {
        QString call;
        double lat, lon;
        QString name;
    };
    // Only the first three TABs split a line, so a later one stays in the name, as in the Germany
    // row. Text that is not a number reads as 0.0, and a huge position such as 1e300 is kept
    // without a range check.
    const Row rows[] = {
        {QStringLiteral("G"), 51.5, 0.1, QStringLiteral("England")},
        {QStringLiteral("DL"), 51.0, -10.0, QStringLiteral("Germany\tand more")},
        {QString(), 0.0, 0.0, QStringLiteral("   ")},  // only blanks: a place
        {QStringLiteral("LONGPREF"), -33.9, -18.4, QStringLiteral("A name much longer than twent")},
        {QStringLiteral("BAD"), 0.0, 0.0, QStringLiteral("Not numbers")},
        {QStringLiteral("BIG"), 1e300, -1e300, QStringLiteral("Huge")},
        {QString(), 0.0, 0.0, QStringLiteral("JUSTTEXT")},  // no TAB: all name
        {QString::fromUtf8("\u00C9\u20AC"), 10.0, 2.5, QString::fromUtf8("\u00E9t\u00E9 \u20AC")},
        {QStringLiteral("TAIL"), 1.0, 2.0, QString()},  // empty name ends the list
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(table[i].Call, rows[i].call) << i;
        EXPECT_EQ(table[i].Lat, rows[i].lat) << i;
        EXPECT_EQ(table[i].Long, rows[i].lon) << i;
        EXPECT_EQ(table[i].Name, rows[i].name) << i;
    }
    ExpectEmptyFrom(table, 9);
}

TEST(Places, ReadLocationsReplacesTheGlobalTable)
{
    PlaceFile file("G\t51.5\t0.1\tEngland\nF\t47\t-2\tFrance\n");
    ReadLocations(file.Name());
    EXPECT_EQ(LocationCount, 2);
    EXPECT_EQ(Locations[1].Call, QStringLiteral("F"));
    // A second read replaces the table whole.
    QTemporaryDir none;
    // The new folder holds no such file, so this read must clear the two places left by the first
    // one. It also leaves the globals empty for later tests.
    ReadLocations(none.filePath(QStringLiteral("locations.txt")));
    EXPECT_EQ(LocationCount, 0);
    ExpectEmptyFrom(Locations, 0);
}

TEST(Places, WhereTheListEnds)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int count;
    };
    QByteArray many;
    // 50 lines more than the table has room for. The first 400 are kept, so the last slot holds
    // P399 and the rest are dropped.
    for (int i = 0; i < 450; ++i)
        many += "P" + QByteArray::number(i) + "\t1\t2\tPlace\n";
    const Case cases[] = {
        {"first line empty", "\nG\t1\t2\tX\n", 0},
        {"first line CR LF", "\r\nG\t1\t2\tX\n", 0},
        {"empty file", "", 0},
        {"only comments", "/a\n/b\n", 0},
        {"no line end at the end", "G\t1\t2\tX\nF\t1\t2\tY", 2},
        {"empty line ends it", "G\t1\t2\tX\n\nF\t1\t2\tY\n", 1},
        {"lone CR is not a line end", "G\t1\t2\tX\rF\t1\t2\tY\n", 1},
        {"450 lines", many, 400},
    };
    for (const Case& c : cases) {
        TLocationTable table;
        EXPECT_EQ(Read(c.bytes, table), c.count) << c.what;
    }
    TLocationTable table;
    Read(many, table);
    EXPECT_EQ(table[399].Call, QStringLiteral("P399"));
    TLocationTable crTable;
    Read("G\t1\t2\tX\rF\t1\t2\tY\n", crTable);
    // With no line feed between them, both records form one line. Its fourth field takes
    // everything after the third TAB, the CR and the later TABs included.
    EXPECT_EQ(crTable[0].Name, QStringLiteral("X\rF\t1\t2\tY"));
    // Only a CR right before a LF belongs to the line end: one at the very end
    // of the file stays in the last line (the reader dropped it).
    TLocationTable endTable;
    Read("G\t1\t2\tX\r", endTable);
    EXPECT_EQ(endTable[0].Name, QStringLiteral("X\r"));
}

TEST(Places, NulBytesEndTheFixedTexts)
{
    TLocationTable table;
    // The length of 25 is given because a QByteArray built from the bare literal would stop at the
    // first NUL.
    ASSERT_EQ(Read(QByteArray("A\0B\t1\0\t2\tNa\0me\n\0\nC\t3\t4\tZ\n", 25), table), 3);
    EXPECT_EQ(table[0].Call, QStringLiteral("A"));
    EXPECT_EQ(table[0].Lat, 0.0);  // "1\0" is not a number as a whole
    EXPECT_EQ(table[0].Long, 2.0);
    EXPECT_EQ(table[0].Name, QStringLiteral("Na"));
    // A line of one NUL is not empty: an unnamed place, and reading goes on.
    EXPECT_EQ(table[1].Name, QString());
    EXPECT_EQ(table[2].Call, QStringLiteral("C"));
}

TEST(Places, OverlongLineIsCutAndItsRestSkipped)
{
    // The tail after the long name looks like a record of its own. If the reader took the rest of
    // a cut line as a new line, it would show up ahead of DL.
    QByteArray bytes
        = "G\t51.5\t0.1\t" + QByteArray(3 * MaxPlaceLineBytes, 'n') + "\tF\t1\t2\tNot a place\n";
    bytes += "DL\t51\t-10\tGermany\n";
    TLocationTable table;
    ASSERT_EQ(Read(bytes, table), 2);
    EXPECT_EQ(table[0].Name, QString(MaxNameLength, QChar(u'n')));
    EXPECT_EQ(table[1].Call, QStringLiteral("DL"));
    // A prefix field beyond the limit leaves no TAB in the kept part.
    QByteArray huge = QByteArray(2 * MaxPlaceLineBytes, 'X') + "\t1\t2\tName\nF\t1\t2\tFrance\n";
    // The cut line counts as one place, all name and no prefix, and the reader picks up again at
    // the line for F.
    ASSERT_EQ(Read(huge, table), 2);
    EXPECT_EQ(table[0].Call, QString());
    EXPECT_EQ(table[0].Name, QString(MaxNameLength, QChar(u'X')));
    EXPECT_EQ(table[1].Call, QStringLiteral("F"));
}

TEST(Places, MissingOrOddFilesGiveAnEmptyTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locations.txt")));
    TLocationTable table;
    // A leftover entry, to show that a read which finds no usable file still clears the table.
    table[0].Call = QStringLiteral("OLD");
    EXPECT_EQ(ReadPlaceFile(dir.filePath(QStringLiteral("locations.txt")), table), 0);
    EXPECT_EQ(ReadPlaceFile(dir.filePath(QStringLiteral("none.txt")), table), 0);
    EXPECT_EQ(ReadPlaceFile(QString(), table), 0);
    ExpectEmptyFrom(table, 0);
}
