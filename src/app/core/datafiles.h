// The program's data files, all in the program's folder: the one place that
// names them.
#pragma once

#include <QString>

inline constexpr char kSettingsFileName[] = "KORVEL.INI";
inline constexpr char kPlacesFileName[] = "locations.txt";
inline constexpr char kBeaconsFileName[] = "BEACONS.INI";

// Folder + name; Folder ends in the path separator.
inline QString DataFilePath(const QString& Folder, const char* Name)
{
    return Folder + QString::fromLatin1(Name);
}
