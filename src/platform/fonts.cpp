/*
 * Finds the window font families and builds fonts of a given pixel size from them. The Tahoma
 * lookup runs once, on the first call of TahomaFamily, and its result is kept for the program's
 * life.
 */
#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

int PointsToPixels(int points)
{
    // Adding 36, half the divisor, rounds to the nearest pixel: 8 points give 804 / 72 = 11.
    return (points * 96 + 36) / 72;
}

namespace {

QString LoadFamily()
{
    QString family;
    for (const char* path :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (!QFile::exists(QString::fromLatin1(path)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // The first file that loads names the family; the loop goes on so that the other file is
        // registered too.
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

}  // namespace

QString TahomaFamily()
{
    static const QString family = [] {
        const QString loaded = LoadFamily();
        return loaded.isEmpty() ? QStringLiteral("DejaVu Sans") : loaded;
    }();
    return family;
}

bool LoadTahoma()
{
    return TahomaFamily() != QStringLiteral("DejaVu Sans");
}

QFont TahomaFont(int pixelSize, bool bold)
{
    QFont f(TahomaFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

QFont TimesFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleHint(QFont::Serif);
    return f;
}

}  // namespace platform
