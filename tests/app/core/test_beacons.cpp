/*
 * Reads beacon tables through ReadBeaconFile and compares every kind of field with literal values.
 * The input is a path with no file, a fixture with mixed entries, or a file or folder made in a
 * temporary directory. Whatever the input lacks is expected to come back as the built-in default.
 * Tests that compare icon positions set the map geometry first, because those positions are map
 * pixels.
 */
#include "app/core/beacons.h"
#include "app/core/mapproj.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kFixtures = QStringLiteral(KORVEL_TEST_FIXTURES);

}  // namespace

TEST(Beacons, BuiltInListWithoutAFile)
{
    SetMapGeometry(630, 315);
    const TBeaconTable t = ReadBeaconFile(kFixtures + QStringLiteral("/no-such-beacons.ini"));
    EXPECT_EQ(t.StatusURL, DefaultBeaconStatusURL);
    EXPECT_TRUE(t.StatusURL.endsWith(QStringLiteral("/Beacon/BeaconSchedule.html")));
    const char* locators[BeaconCount] = {
        "FN30as", "EQ79ax", "CM97bd", "BL11ap", "RE78tw", "OF87av", "PM84jk", "NO14kx", "OL72bg",
        "MJ96wv", "KG44dc", "KI88mx", "KM72jb", "KP20bm", "IM12or", "GF05tj", "FH17mw", "FK60nj"};
    for (int i = 0; i < BeaconCount; ++i) {
        EXPECT_EQ(t.Locators[i], QString::fromLatin1(locators[i])) << i;
        EXPECT_EQ(t.Hints[i], BeaconDefaultHints[i]);
        for (bool on : t.Bands[i])
            EXPECT_TRUE(on);
    }
    EXPECT_EQ(t.Hints[2], QStringLiteral("W6WX  (USA: California, CM97bd)"));
    // FN30as is 73.996 W, 40.752 N: map pixel (186, 86), icon corner 8 up and left.
    EXPECT_EQ(t.IconPositions[0], QPoint(178, 78));
}

TEST(Beacons, FixedColumnsOfTheFile)
{
    SetMapGeometry(630, 315);
    const TBeaconTable t = ReadBeaconFile(kFixtures + QStringLiteral("/beacons-mixed.ini"));
    EXPECT_EQ(t.StatusURL,
              QStringLiteral("https://beacons.example.org/Beacon/BeaconSchedule.html"));
    using Bands = std::array<bool, BeaconBandCount>;
    // The flags stand in band order, so this beacon is on the three lowest bands and off the two
    // highest.
    EXPECT_EQ(t.Bands[0], (Bands{true, true, true, false, false}));
    EXPECT_EQ(t.Locators[0], QStringLiteral("IO91vl"));
    EXPECT_EQ(t.Hints[0], QStringLiteral("G1ABC (London, England, IO91vl)"));

    // "1" alone: band 14.1 only, no locator, icon at the map centre.
    EXPECT_EQ(t.Bands[1], (Bands{true, false, false, false, false}));
    EXPECT_EQ(t.Locators[1], QString());
    // The hint's punctuation stays even when call sign, description and locator are all empty.
    EXPECT_EQ(t.Hints[1], QStringLiteral(" (, )"));
    // Half of 315 is 157.5, and the expected centre row is 157; the 8 takes the centre to the
    // icon's corner.
    EXPECT_EQ(t.IconPositions[1], QPoint(315 - 8, 157 - 8));

    // Missing and empty keys keep the built-in beacon.
    EXPECT_EQ(t.Hints[2], BeaconDefaultHints[2]);
    EXPECT_EQ(t.Hints[6], BeaconDefaultHints[6]);
    EXPECT_EQ(t.Locators[6], QStringLiteral("PM84jk"));
    EXPECT_EQ(t.Bands[6], (Bands{true, true, true, true, true}));

    // The value is cut to 63 characters, the description to columns 21..52.
    EXPECT_EQ(t.Bands[3], (Bands{false, true, false, true, true}));
    EXPECT_EQ(t.Hints[3], QStringLiteral("OH2X (A description that runs beyond, KP20bm)"));

    // Control characters trimmed; the locator taken as it stands, read in
    // either case.
    EXPECT_EQ(t.Hints[4], QStringLiteral("XY1 (Tabbed, fn30AS)"));
    // This is the same pixel as the built-in FN30as, so the mixed-case locator was understood.
    EXPECT_EQ(t.IconPositions[4], QPoint(178, 78));

    // All flags off is a valid entry, unlike a missing key, which leaves all five bands on.
    EXPECT_EQ(t.Bands[17], (Bands{false, false, false, false, false}));
}

TEST(Beacons, OverlongStatusUrlAndFolderInPlaceOfTheFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("BEACONS.INI"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[beacons]\nstatusurl=https://example.org/" + QByteArray(100, 'a')
            + "\n5=" + QByteArray(500, '1') + "\n");
    // Closing flushes QFile's buffer, so the reader finds the whole text on disk.
    f.close();
    const TBeaconTable t = ReadBeaconFile(ini);
    // The written address has 20 + 100 = 120 characters, of which 79 are kept.
    EXPECT_EQ(t.StatusURL.size(), 79);
    EXPECT_EQ(t.Locators[5], QStringLiteral("111111"));

    QTemporaryDir folder;
    // The path exists but is a folder, so it has to end in the defaults like a missing file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("BEACONS.INI")));
    const TBeaconTable d = ReadBeaconFile(folder.filePath(QStringLiteral("BEACONS.INI")));
    EXPECT_EQ(d.StatusURL, DefaultBeaconStatusURL);
    EXPECT_EQ(d.Hints, BeaconDefaultHints);
}
