/*
 * Links one window's icons to the beacon table by shared index, keeping plain pointers that own
 * nothing.
 */
#include "app/beaconicons.h"

#include "platform/hints.h"

#include <QWidget>

std::array<QWidget*, BeaconCount> BeaconImages{};

void ReadBeacons(const QString& BeaconsIniName, const std::array<QWidget*, BeaconCount>& Icons)
{
    const TBeaconTable table = ReadBeaconFile(BeaconsIniName);
    BeaconImages = Icons;
    SetBeaconTable(table);
    for (int i = 0; i < BeaconCount; ++i) {
        QWidget* icon = Icons[i];
        // A null entry was also copied into BeaconImages, so readers of that array need this check
        // too.
        if (icon == nullptr)
            continue;
        platform::SetHint(icon, table.Hints[i]);
        icon->move(table.IconPositions[i]);
        icon->hide();
    }
}

void ClearBeaconImages()
{
    BeaconImages.fill(nullptr);
}
