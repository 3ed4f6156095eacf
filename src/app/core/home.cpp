/*
 * Turns places and positions into the location dialog's texts and those texts back into a home or
 * DX point, keeping no state between calls. HomeDialogFields or DXDialogFields supplies the
 * opening texts, and HomeFromFields or DXPointFromFields reads them after OK. Only the latitude
 * and longitude texts are read back, not the locator, so a home stored at 51.25 and shown as
 * "51.3" returns as 51.3 even when nothing was edited.
 */
#include "app/core/home.h"

#include "app/core/locator.h"
#include "app/core/settings.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"

#include <algorithm>

namespace {

int KeptCount(int Count)
{
    // Both table loops take their bound from here: a negative count runs them zero times, and a
    // large one stops at MaxLocations.
    return std::clamp(Count, 0, MaxLocations);
}

// The text as the 8-bit string it is stored as: characters of the code page
// stay, any other becomes '?'.
QString CodePageText(const QString& Text)
{
    return platform::DecodeCp1252(platform::EncodeCp1252(Text));
}

}  // namespace

QStringList PlaceListItems(const TLocationTable& Table, int Count)
{
    QStringList Items;
    const int N = KeptCount(Count);
    // The bound is tested first, so the entry at N is never read.
    for (int i = 0; i < N && !Table[std::size_t(i)].Call.isEmpty(); ++i) {
        const TLocation& Place = Table[std::size_t(i)];
        Items << Place.Call + QStringLiteral(" (") + Place.Name + QLatin1Char(')');
    }
    return Items;
}

int PickedPlace(const QString& ItemText, const TLocationTable& Table, int Count)
{
    const qsizetype Blank = ItemText.indexOf(QLatin1Char(' '));
    if (Blank < 0)
        return -1;
    const QString Prefix = ItemText.left(Blank);
    const int N = KeptCount(Count);
    // An empty Call does not end this search, as it ends the list.
    for (int i = 0; i < N; ++i) {
        if (Table[std::size_t(i)].Call == Prefix)
            return i;
    }
    return -1;
}

TPositionFields PositionFields(double Lat, double Long)
{
    // LatLonToLocator takes the longitude first, despite its name.
    return {platform::PositionText(Lat), platform::PositionText(Long), LatLonToLocator(Long, Lat)};
}

QString LocatorForPosition(const QString& LatText, const QString& LongText)
{
    double Long = 0;
    double Lat = 0;
    if (!platform::TryStrToFloat(LongText, Long) || !platform::TryStrToFloat(LatText, Lat))
        return QString::fromLatin1(kLocatorErrorText);
    return LatLonToLocator(Long, Lat);
}

TPositionFields PositionForLocator(const QString& Locator)
{
    double Long = 0;
    double Lat = 0;
    LocatorToLatLon(Locator, Long, Lat);
    return {platform::PositionText(Lat), platform::PositionText(Long), Locator};
}

double FieldDegrees(const QString& Text)
{
    double Degrees = 0;
    // On failure the result is a fixed 0.0, whatever the parse left in Degrees.
    return platform::TryStrToFloat(Text, Degrees) ? Degrees : 0.0;
}

TLocnFields HomeDialogFields(const THome& Home)
{
    const TPositionFields Position = PositionFields(Home.Lat, Home.Long);
    TLocnFields Fields;
    Fields.Caption = QString::fromLatin1(kSetHomeCaption);
    Fields.Location = Home.Location;
    Fields.Call = Home.Call;
    Fields.CallEnabled = true;
    Fields.Lat = Position.Lat;
    Fields.Long = Position.Long;
    Fields.Locator = Position.Locator;
    return Fields;
}

QString HomeLocationText(const QString& ListText)
{
    const qsizetype Bracket = ListText.indexOf(QLatin1Char('('));
    // In "PY (Brazil)" the bracket is at index 3, so the text from 3 on is kept; -1 (none) and 0
    // (already leading) both leave the text whole.
    return Bracket > 0 ? ListText.mid(Bracket) : ListText;
}

THomeResult HomeFromFields(const TLocnFields& Fields)
{
    THomeResult Result;
    Result.Home.Location = HomeLocationText(CodePageText(Fields.Location));
    Result.Home.Call = CodePageText(Fields.Call.value_or(QString()));
    Result.Home.Lat = FieldDegrees(Fields.Lat);
    Result.Home.Long = FieldDegrees(Fields.Long);
    // Built from the converted texts, so the caption shows the same '?' characters as the home.
    Result.Caption = HomeCaption(Result.Home.Call, Result.Home.Location);
    return Result;
}

TLocnFields DXDialogFields()
{
    TLocnFields Fields;
    Fields.Caption = QString::fromLatin1(kSetDXCaption);
    // No value, unlike an empty string, which would clear the field.
    Fields.Call = std::nullopt;
    Fields.CallEnabled = false;
    return Fields;
}

void DXPointFromFields(const TLocnFields& Fields, double& Lat, double& Long)
{
    Lat = FieldDegrees(Fields.Lat);
    Long = FieldDegrees(Fields.Long);
}
