// The location dialog's rules without the dialog: the place list, a pick from
// it, the position and locator fields keeping each other in step, and what
// the home editing and the DX choice make of the fields after OK.
//
// Positions are degrees, latitude north positive, longitude WEST positive, in
// the fields as everywhere. A position written into a field is the one-decimal
// position text (platform::PositionText: 51.25 -> "51.3", 2.91250043 ->
// "2.9", halves away from zero, never "-0.0").
#pragma once

#include "app/core/places.h"

#include <QString>
#include <QStringList>

#include <optional>

inline constexpr char kLocnDialogCaption[] = "Select Home Location";  // the layout's caption
inline constexpr char kSetHomeCaption[] = "Set Home Location";
inline constexpr char kSetDXCaption[] = "Set DX Location";
// The locator field's text when a position field does not hold a number: the
// dialog's only error text.
inline constexpr char kLocatorErrorText[] = "** Error **";

// The dialog's caption and field texts: what a caller sets before showing it
// and reads back after OK.
struct TLocnFields {
    QString Caption;
    QString Location;  // cbLocation: the place item or typed location text
    // edCall's text; none leaves the field's text as it is (the DX choice
    // keeps the last call in the disabled field).
    std::optional<QString> Call;
    bool CallEnabled = true;
    QString Lat;      // edLat, degrees north
    QString Long;     // edLong, degrees west
    QString Locator;  // edLocator
};

// --- The place list.

// The list's items in table order: prefix + " (" + name + ")" for each of the
// first Count entries of Table (kept to 0..MaxLocations), ending before the
// first entry with an empty prefix. Two entries with one prefix give two
// items. The list box sorts them.
QStringList PlaceListItems(const TLocationTable& Table = Locations, int Count = LocationCount);

// The entry a picked item stands for: the prefix is the item's text before its
// first blank, and the first of the first Count entries whose prefix equals it
// exactly (case counts) is taken, so entries sharing a prefix all give the
// first one's position. -1 when the text has no blank or no prefix matches.
int PickedPlace(const QString& ItemText, const TLocationTable& Table = Locations,
                int Count = LocationCount);

// --- The position fields.

struct TPositionFields {
    QString Lat;
    QString Long;
    QString Locator;
};

// The three fields for a position: one-decimal latitude and longitude, and
// the locator of the unrounded position.
TPositionFields PositionFields(double Lat, double Long);

// What leaving the latitude or the longitude field writes into the locator
// field: the locator of the two texts read as numbers (blanks around them
// allowed), or kLocatorErrorText when either is not a number, the empty text
// and a value beyond the double range included.
QString LocatorForPosition(const QString& LatText, const QString& LongText);

// What leaving the locator field writes into the position fields (Locator is
// the locator's own text): the locator's position as one-decimal texts; a text
// that is not six characters long gives "0.0" in both. Six characters outside
// the alphabet are converted by the same arithmetic, and every code page
// character gives a finite position.
TPositionFields PositionForLocator(const QString& Locator);

// A position field read after OK, by the rule that leaving the field uses:
// blanks before and after the number, an optional sign, digits with an
// optional '.' and fraction, an optional exponent. The dialog has just shown
// such a text as a valid position (its locator), so OK must not read "51.5 "
// as anything else. A text that is not such a number as a whole, the empty
// text and "1e400" included, gives 0. Never NaN or infinite.
double FieldDegrees(const QString& Text);

// --- The home editing.

struct THome {
    QString Call;
    QString Location;
    double Lat = 0;   // degrees north
    double Long = 0;  // degrees west
};

// The dialog as the home editing opens it: caption "Set Home Location", the
// home location text in the list field, the call enabled, the one-decimal
// position and the locator of the stored position.
TLocnFields HomeDialogFields(const THome& Home);

// The home location text from the list field: a text with "(" after its first
// character loses everything before its first "(", so a picked "PY (Brazil)"
// leaves "(Brazil)"; "Brazil" and "(Brazil" stay whole.
QString HomeLocationText(const QString& ListText);

struct THomeResult {
    THome Home;
    QString Caption;  // the main window's: HomeCaption(call, location)
};

// The new home from the fields after OK: the location text by
// HomeLocationText, the call as typed (not trimmed), the position by
// FieldDegrees. Call and location are 8-bit texts of the code page: a
// character it has no byte for becomes '?'.
THomeResult HomeFromFields(const TLocnFields& Fields);

// --- The DX choice.

// The dialog as the DX choice opens it: caption "Set DX Location", the
// location and the three position fields empty, the call field disabled with
// its last text.
TLocnFields DXDialogFields();

// The DX point from the fields after OK, by FieldDegrees.
void DXPointFromFields(const TLocnFields& Fields, double& Lat, double& Long);
