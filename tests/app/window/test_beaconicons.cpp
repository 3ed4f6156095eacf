/*
 * Checks that reading a beacon file fills the global beacon tables, places the icons on the map
 * and leaves them hidden with no beacon current.
 */
#include "app/beaconicons.h"
#include "app/core/mapproj.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kFixtures = QStringLiteral(KORVEL_TEST_FIXTURES);

}  // namespace

TEST(Beacons, ReadBeaconsPlacesAndHidesTheIcons)
{
    // The icon positions depend on the map size, so it is set before the file is read.
    SetMapGeometry(630, 315);
    QWidget panel;
    std::array<QWidget*, BeaconCount> icons{};
    for (int i = 0; i < BeaconCount; ++i) {
        icons[i] = new QLabel(&panel);
        icons[i]->setObjectName(QStringLiteral("Beacon%1").arg(i));
        icons[i]->resize(16, 16);
        icons[i]->show();
    }
    icons[7] = nullptr;  // skipped, not a crash
    ReadBeacons(kFixtures + QStringLiteral("/beacons-mixed.ini"), icons);
    // The table keeps the pointers as given, with the null at index 7.
    EXPECT_EQ(BeaconImages, icons);
    EXPECT_EQ(BeaconHints[0], QStringLiteral("G1ABC (London, England, IO91vl)"));
    EXPECT_EQ(BeaconLocators[1], QString());
    EXPECT_FALSE(BeaconBands[1][1]);
    EXPECT_EQ(BeaconStatusURL,
              QStringLiteral("https://beacons.example.org/Beacon/BeaconSchedule.html"));
    // A position is the icon's top left corner. Adding half of its 16 pixels gives 315, 157, the
    // middle of the 630 by 315 map.
    EXPECT_EQ(icons[1]->pos(), QPoint(307, 149));
    EXPECT_EQ(icons[4]->pos(), QPoint(178, 78));
    EXPECT_EQ(icons[0]->toolTip(), BeaconHints[0]);
    for (QWidget* icon : icons) {
        if (icon != nullptr) {
            EXPECT_TRUE(icon->isHidden());
        }
    }
    EXPECT_EQ(CurBeacon, -1);
    EXPECT_EQ(BeaconBand, -1);
    ClearBeaconImages();  // the icons die with the panel
    for (QWidget* icon : BeaconImages)
        EXPECT_EQ(icon, nullptr);
}
