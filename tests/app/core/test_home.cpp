// The location dialog's rules: place list and pick, the fields keeping each
// other in step, and the home and DX values read back after OK.
#include "app/core/home.h"

#include "app/core/locator.h"
#include "platform/numbers.h"
#include "test_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The text is decoded as UTF-8, so an escape such as "\xC3\xBC" arrives as one character and not
// as two.
QString U(const char* Text)
{
    return QString::fromUtf8(Text);
}

// Table and Count belong together: entries 0 to Count - 1 are the ones filled in. Each TEST_F runs
// on a new fixture object, so no test sees places added by another.
class PlaceTable : public ::testing::Test {
protected:
    void Add(const char* Call, double Lat, double Long, const char* Name)
    {
        // The entry goes into the slot numbered by the old Count, which then moves on by one.
        // Table has a fixed size and the index is not checked, so a test must not add more places
        // than it holds.
        Table[std::size_t(Count++)] = {U(Call), Lat, Long, U(Name)};
    }

    TLocationTable Table;
    int Count = 0;
};

}  // namespace

// The five prefixes before "F" sit at indexes 0 to 4. The empty one at 4 ends the list even though
// it has a name, so France at index 5 is not listed although Count is 6.
TEST_F(PlaceTable, ListItemsInTableOrderEndingAtTheFirstEmptyPrefix)
{
    Add("W1", 42, 71, "USA");
    Add("G", 52, 1, "England");
    Add("G", 49.5, 2.6, "Guernsey");
    Add("DL", 51, -10, "Germany");
    Add("", 0, 0, "Nowhere");
    Add("F", 46, -2, "France");
    EXPECT_EQ(PlaceListItems(Table, Count),
              (QStringList{"W1 (USA)", "G (England)", "G (Guernsey)", "DL (Germany)"}));
    // With a count of 2 the count ends the list, well before the empty prefix at index 4.
    EXPECT_EQ(PlaceListItems(Table, 2), (QStringList{"W1 (USA)", "G (England)"}));
    // Counts outside the table are kept to it.
    EXPECT_TRUE(PlaceListItems(Table, -5).isEmpty());
    // Every slot gets a prefix here, so no empty one can end the list early and the size shows the
    // limit on the count alone.
    Table.fill({U("K"), 1, 1, U("Test")});
    EXPECT_EQ(PlaceListItems(Table, 100000).size(), MaxLocations);
}

// "DL (Germany)" is cut at its first blank to "DL", which is found at index 3. The name behind the
// blank takes no part in the search, so Guernsey at index 2 cannot be reached through its list
// text. A result of -1 means that nothing was picked.
TEST_F(PlaceTable, PickTakesThePrefixBeforeTheFirstBlankAndTheFirstExactMatch)
{
    Add("W1", 42, 71, "USA");
    Add("G", 52, 1, "England");
    Add("G", 49.5, 2.6, "Guernsey");
    Add("DL", 51, -10, "Germany");
    Add("VP2E", 18.2, 63.1, "Anguilla");
    struct Case {
        const char* item;
        int place;
    } const cases[] = {
        {"DL (Germany)", 3},
        {"G (England)", 1},
        {"G (Guernsey)", 1},  // entries sharing a prefix give the first one
        {"G", -1},            // no blank
        {"", -1},
        {"dl (Germany)", -1},  // case counts
        {"D (Germany)", -1},   // a prefix is matched whole
        {"VP2E (Anguilla) (x)", 4},
        {"XX (Nowhere)", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickedPlace(U(c.item), Table, Count), c.place) << c.item;
    // Only the first Count entries are searched.
    EXPECT_EQ(PickedPlace(U("DL (Germany)"), Table, 3), -1);
    // A count far beyond the table must not spoil a match that lies inside it.
    EXPECT_EQ(PickedPlace(U("DL (Germany)"), Table, 100000), 3);
}

// Longitudes count positive to the west here, so -0.125 is a place just east of Greenwich. The
// texts are rounded for display, while the locator comes from the full values.
TEST(HomeFields, PositionFieldsAreOneDecimalTextsWithTheLocatorOfTheUnroundedPosition)
{
    struct Case {
        double lat, lon;
        const char *latText, *longText;
    } const cases[] = {
        {51.25, -0.125, "51.3", "-0.1"},  // halves away from zero
        {54.33541693, 2.91250043, "54.3", "2.9"},
        {40, 80, "40.0", "80.0"},
        {-0.04, 0.049, "0.0", "0.0"},  // never "-0.0"
        {-3.25, -179.96, "-3.3", "-180.0"},
    };
    for (const Case& c : cases) {
        const TPositionFields f = PositionFields(c.lat, c.lon);
        EXPECT_EQ(f.Lat, U(c.latText)) << c.lat;
        EXPECT_EQ(f.Long, U(c.longText)) << c.lon;
        // The argument orders differ: PositionFields takes the latitude first, LatLonToLocator the
        // longitude.
        EXPECT_EQ(f.Locator, LatLonToLocator(c.lon, c.lat));
    }
    // 51.25 N 0.125 E lies in JO01bg; the rounded 51.3 N 0.1 E would be JO01bh.
    EXPECT_EQ(PositionFields(51.25, -0.125).Locator, "JO01bg");

    // Values far off the globe still give texts and a six-character locator.
    const TPositionFields huge = PositionFields(1e300, -1e300);
    // 1e300 has 301 digits before the point, and ".0" makes 303 characters. The digits are written
    // out in full, without an exponent.
    EXPECT_EQ(huge.Lat.size(), 303);
    EXPECT_TRUE(huge.Lat.startsWith("1") && huge.Lat.endsWith(".0"));
    EXPECT_TRUE(huge.Long.startsWith("-1"));
    EXPECT_EQ(huge.Locator.size(), 6);
    EXPECT_EQ(PositionFields(std::nan(""), 0).Locator.size(), 6);
}

// Either both texts are numbers and a locator comes back, or one of them is not and the error text
// takes its place. Blanks on both sides are accepted here, unlike in FieldDegrees, which gives 0
// for "51.5 ".
TEST(HomeFields, LeavingAPositionFieldWritesTheLocatorOrTheErrorText)
{
    const QString error = U("** Error **");
    struct Case {
        const char *lat, *lon;
        bool number;
    } const cases[] = {
        {"54.3", "2.9", true},     {"  54.3 ", " 2.9  ", true},  // blanks around the number
        {"-33.9", "-151.2", true}, {"5.43e1", "+2.9", true},    {"", "2.9", false},
        {"54.3", "", false},       {"51.5x", "0", false},       {"54,3", "2.9", false},
        {"1e400", "0", false},  // beyond the double range
        {"NaN", "0", false},       {"0", "inf", false},         {"0x10", "0", false},
    };
    for (const Case& c : cases) {
        const QString locator = LocatorForPosition(U(c.lat), U(c.lon));
        if (c.number)
            EXPECT_EQ(locator,
                      LatLonToLocator(U(c.lon).trimmed().toDouble(), U(c.lat).trimmed().toDouble()))
                << c.lat << " " << c.lon;
        else
            EXPECT_EQ(locator, error) << c.lat << " " << c.lon;
    }
    // The position 54.33541693 lies in IO84ni. Cut to 54.3, the part above 54 is 0.3 * 24 = 7.2
    // sub-squares, so the last letter is number 7, "h", instead of number 8, "i".
    EXPECT_EQ(LocatorForPosition(U("54.3"), U("2.9")), "IO84nh");  // the tenths moved it
    // Huge values saturate into six (out-of-alphabet) characters.
    EXPECT_EQ(LocatorForPosition(U("1e300"), U("-1e300")).size(), 6);
    EXPECT_EQ(LocatorForPosition(U("-1e300"), U("1e300")).size(), 6);
    // Length alone is no error: 400 ones before the point overflow a double, but the same digits
    // after "0." are just about 0.111.
    EXPECT_EQ(LocatorForPosition(QString(400, QLatin1Char('1')), U("0")), error);
    EXPECT_EQ(LocatorForPosition(U("0.") + QString(400, QLatin1Char('1')), U("0")).size(), 6);
}

// A text that does not encode to six characters gives 0.0 in both fields. That covers the error
// text itself, which LocatorForPosition may have left in the locator field.
TEST(HomeFields, LeavingTheLocatorFieldWritesItsPosition)
{
    struct Case {
        const char *locator, *lat, *lon;
    } const cases[] = {
        {"IO84ni", "54.3", "2.9"},
        {"io84NI", "54.3", "2.9"},  // either case
        {"JO01aa", "51.0", "0.0"},  // 0.00416667 E is written without a sign
        {"AA00aa", "-90.0", "180.0"},
        {"RR99xx", "90.0", "-179.9"},
        {"", "0.0", "0.0"},
        {"IO84n", "0.0", "0.0"},
        {"IO84nix", "0.0", "0.0"},
        {"** Error **", "0.0", "0.0"},
        // Three characters beyond the code page encode as three '?': no locator.
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "0.0", "0.0"},
    };
    for (const Case& c : cases) {
        const TPositionFields f = PositionForLocator(U(c.locator));
        EXPECT_EQ(f.Lat, U(c.lat)) << c.locator;
        EXPECT_EQ(f.Long, U(c.lon)) << c.locator;
    }
    EXPECT_EQ(PositionForLocator(QString(400, QLatin1Char('A'))).Lat, "0.0");

    // Six characters outside the alphabet go through the same arithmetic:
    // field Z counts 25 fields, and any code page byte gives a finite place.
    double lon = 0;
    double lat = 0;
    LocatorToLatLon(U("ZZ00aa"), lon, lat);
    // The first check ties the field to LocatorToLatLon, the second pins the number: 25 fields of
    // 10 degrees from -90 give 160, and the half sub-square on top vanishes in the rounding.
    EXPECT_EQ(PositionForLocator(U("ZZ00aa")).Lat, platform::PositionText(lat));
    EXPECT_EQ(PositionForLocator(U("ZZ00aa")).Lat, "160.0");
    // The second text is split before "abcd" because those letters are hex digits and would
    // otherwise be read as part of the escape \xAC.
    for (const char* odd : {"\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF",
                            "\xE6\x9D\xB1\xE4\xBA\xAC"
                            "abcd",
                            "      ", "!!!!!!"}) {
        const TPositionFields f = PositionForLocator(U(odd));
        // A latitude other than "0.0" shows that the text was calculated as a locator and not
        // turned away for its length.
        EXPECT_TRUE(std::isfinite(FieldDegrees(f.Lat)) && f.Lat != "0.0") << odd;
        EXPECT_TRUE(std::isfinite(FieldDegrees(f.Long))) << odd;
    }
}

TEST(HomeFields, OkReadsAPositionFieldAsLeavingItDoes)
{
    // Leaving the field showed the text as a position (its locator), so OK
    // must store that position, blanks around the number or not.
    const QString error = U("** Error **");
    struct Case {
        const char* text;
        bool leavingAccepts;  // the locator field shows a locator, not the error text
        double okValue;       // what OK stores, for the home and the DX point alike
    } const cases[] = {
        {"51.5", true, 51.5},     {"51.5 ", true, 51.5},   {" 51.5", true, 51.5},
        {"  -2.9  ", true, -2.9}, {"5.15e1 ", true, 51.5}, {"51.5x", false, 0},
        {"51.5 x", false, 0},     {"51 .5", false, 0},     {"", false, 0},
        {"   ", false, 0},        {"\t51.5", false, 0},    {"51.5\t", false, 0},
        {"1e400 ", false, 0},
    };
    for (const Case& c : cases) {
        const QString text = U(c.text);
        const QString leaving = LocatorForPosition(text, U("0"));
        if (c.leavingAccepts)
            EXPECT_EQ(leaving, LatLonToLocator(0, c.okValue)) << c.text;
        else
            EXPECT_EQ(leaving, error) << c.text;

        TLocnFields fields = HomeDialogFields({U("G4ABC"), U("Home"), 40, 80});
        fields.Lat = text;
        fields.Long = text;
        const THomeResult home = HomeFromFields(fields);
        EXPECT_EQ(home.Home.Lat, c.okValue) << c.text;
        EXPECT_EQ(home.Home.Long, c.okValue) << c.text;

        double lat = -1;
        double lon = -1;
        DXPointFromFields(fields, lat, lon);
        EXPECT_EQ(lat, c.okValue) << c.text;
        EXPECT_EQ(lon, c.okValue) << c.text;
    }
}

TEST(HomeFields, FieldsAreReadAfterOkAsANumberAsAWhole)
{
    struct Case {
        const char* text;
        double value;
    } const cases[] = {
        {"54.3", 54.3},   {"  -2.9", -2.9},   {"+2.9e1", 29}, {".5", 0.5},  {"7.", 7},
        {"1e300", 1e300}, {"-1e300", -1e300}, {"", 0},        {"51.5x", 0}, {"51.5 ", 51.5},
        {"54,3", 0},      {"1e400", 0},       {"NaN", 0},     {"inf", 0},   {"-INF", 0},
        {"$10", 0},       {".", 0},           {"e5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldDegrees(U(c.text)), c.value) << c.text;
    EXPECT_EQ(FieldDegrees(QString(400, QLatin1Char('1'))), 0.0);  // beyond the double range
}

// The result runs from the first "(" to the end of the text, whether or not a ")" follows, so
// "x)(" leaves "(". Without a "(" the whole text is kept.
TEST(HomeEditing, LocationTextKeepsTheBracketedPart)
{
    struct Case {
        const char *list, *location;
    } const cases[] = {
        {"PY (Brazil)", "(Brazil)"},
        {"Brazil", "Brazil"},
        {"(Brazil", "(Brazil"},
        {"", ""},
        {"A(B)", "(B)"},
        {"(A) (B)", "(A) (B)"},
        {"G (a) (b)", "(a) (b)"},
        {"x)(", "("},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeLocationText(U(c.list)), U(c.location)) << c.list;
}

// Opening the dialog and pressing OK is not neutral: 51.25 is shown as "51.3" and read back as
// 51.3, so the stored home moves to the tenths.
TEST(HomeEditing, OpensWithTheStoredHomeAndOkWithoutChangeStoresTheOneDecimalValues)
{
    const THome home{U("G4ABC"), U("(England)"), 51.25, -0.125};
    const TLocnFields f = HomeDialogFields(home);
    EXPECT_EQ(f.Caption, "Set Home Location");
    EXPECT_EQ(f.Location, "(England)");
    EXPECT_EQ(f.Call, U("G4ABC"));
    EXPECT_TRUE(f.CallEnabled);
    EXPECT_EQ(f.Lat, "51.3");
    EXPECT_EQ(f.Long, "-0.1");
    // The locator still belongs to the stored position, not to the rounded texts beside it.
    EXPECT_EQ(f.Locator, LatLonToLocator(-0.125, 51.25));

    const THomeResult r = HomeFromFields(f);
    EXPECT_EQ(r.Home.Call, "G4ABC");
    EXPECT_EQ(r.Home.Location, "(England)");
    EXPECT_EQ(r.Home.Lat, 51.3);
    EXPECT_EQ(r.Home.Long, -0.1);
    EXPECT_EQ(r.Caption, "Korvel - G4ABC (England)");
}

TEST(HomeEditing, NewHomeFromTheFields)
{
    struct Case {
        const char *location, *call, *lat, *lon;
        const char *homeLocation, *homeCall;
        double homeLat, homeLong;
    } const cases[] = {
        {"PY (Brazil)", "PY1AA", "-22.9", "43.2", "(Brazil)", "PY1AA", -22.9, 43.2},
        {"Brazil", " me ", "54.3", "2.9", "Brazil", " me ", 54.3, 2.9},  // the call is not trimmed
        {"(Brazil", "", "51.5x", "", "(Brazil", "", 0, 0},
        {"", "", "1e300", "-1e300", "", "", 1e300, -1e300},
        {"", "", "1e400", "NaN", "", "", 0, 0},
        // Code page letters stay; others become '?' (a surrogate pair one '?').
        {"Z\xC3\xBCrich (Schweiz)", "\xC3\x85s\xE2\x82\xAC", "0", "0", "(Schweiz)",
         "\xC3\x85s\xE2\x82\xAC", 0, 0},
        {"\xE6\x9D\xB1\xE4\xBA\xAC (\xE6\x97\xA5\xE6\x9C\xAC)",
         "\xF0\x9F\x98\x80"
         "A",
         "0", "0", "(?\?)", "?A", 0, 0},
    };
    for (const Case& c : cases) {
        // A new set of fields for each case leaves Locator unset, so the home is shown to come
        // from the position texts alone.
        TLocnFields f;
        f.Location = U(c.location);
        f.Call = U(c.call);
        f.Lat = U(c.lat);
        f.Long = U(c.lon);
        const THomeResult r = HomeFromFields(f);
        EXPECT_EQ(r.Home.Location, U(c.homeLocation)) << c.location;
        EXPECT_EQ(r.Home.Call, U(c.homeCall)) << c.call;
        EXPECT_EQ(r.Home.Lat, c.homeLat) << c.lat;
        EXPECT_EQ(r.Home.Long, c.homeLong) << c.lon;
        // Both separators stay even when call and location are empty, so the caption then ends in
        // two blanks.
        EXPECT_EQ(r.Caption, "Korvel - " + r.Home.Call + " " + r.Home.Location);
    }

    // Long texts are kept whole.
    TLocnFields f;
    f.Call = QString(400, QLatin1Char('C'));
    f.Location = QString(400, QLatin1Char('L'));
    const THomeResult r = HomeFromFields(f);
    EXPECT_EQ(r.Home.Call.size(), 400);
    EXPECT_EQ(r.Home.Location.size(), 400);
}

TEST(DXChoice, OpensEmptyWithTheCallDisabledAndReadsThePositionByTheSettingsRule)
{
    const TLocnFields f = DXDialogFields();
    EXPECT_EQ(f.Caption, "Set DX Location");
    // No value means that the field is left alone; an empty string would be a value to write.
    EXPECT_FALSE(f.Call.has_value()) << "the disabled call field keeps its text";
    EXPECT_FALSE(f.CallEnabled);
    EXPECT_TRUE(f.Location.isEmpty() && f.Lat.isEmpty() && f.Long.isEmpty() && f.Locator.isEmpty());

    // Starting from 9 proves that empty fields write zeros and do not leave the variables as they
    // were.
    double lat = 9;
    double lon = 9;
    DXPointFromFields(f, lat, lon);
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, 0.0);
    TLocnFields typed;
    typed.Lat = U("12.5x");
    typed.Long = U(" -3.25");
    // Each field is judged by itself: the unreadable latitude becomes 0 while the longitude, with
    // its leading blank, is still taken.
    DXPointFromFields(typed, lat, lon);
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, -3.25);
}
