// The day and night base map: the day map where the sun is up, the night map
// where it is down, a band of darkened day map along the terminator and a
// yellow mark at the sub-solar point, for one date and UTC time.
//
// Angles are radians, longitudes WEST positive, as in the model. Pixels use
// the map geometry of mapproj.h (set from the work bitmap's size). The
// rebuild never draws outside its images: a wild date or time only puts the
// sun and the terminator at saturated or central pixels.
#pragma once

#include "app/core/mapproj.h"
#include "platform/canvas.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

// Where the sun stands, from short closed formulas of the day of year and the
// time of day (computed in extended precision, stored as doubles).
struct TSunPosition {
    double DayAngle = 0;      // d = (30.4 m + 10 + Day) * 0.0172
    double Declination = 0;   // -0.409 cos d, north positive
    double SubSolarLong = 0;  // west positive, within about -180.26..180.26 degrees, not wrapped
    int SunX = 0;             // LonToX of the sub-solar longitude
    int SunY = 0;             // LatToY of the declination
};

// DateTime: a day count whose fraction is the UTC time of day (its whole part
// is not used). Day: the day of the month as the date field holds it.
// MonthIndex: 0 for January to 11 for December (-1, nothing chosen, is taken
// as it stands). Any values are accepted: NaN gives a NaN longitude, whose
// column is CenterX.
TSunPosition SunPosition(double DateTime, int Day, int MonthIndex);

// Whether the base map built for GreyTime is out of date for DateTime: they
// differ by more than 0.001 day (86.4 s), so a one-minute step reuses the
// picture and a two-minute step rebuilds it. A NaN on either side is stale.
bool BaseMapStale(double GreyTime, double DateTime);

// The pen steps of the terminator, the circle 90 degrees from the sub-solar
// point: a move to the point due north of the sun, then a line for every
// 0.04 radian of bearing (157 points) and one back to bearing 0, each through
// the date-line wrap rule. Latitudes are scaled by 56.8 where longitudes take
// 180/pi, so the band lies a little nearer the equator than the terminator.
void TerminatorSteps(const TSunPosition& Sun, TPenSteps& Steps);

// The band colour of a day-map pixel: the same hue and saturation at 70 % of
// the lightness. White becomes (178, 178, 178), pure red (178, 0, 0).
platform::TColor DarkenBandColor(platform::TColor Color);

// The mask's three values, one byte a pixel; they stand for white, the grey
// $808080 and black.
enum TMaskValue : std::uint8_t { mvNight = 0x00, mvBand = 0x80, mvDay = 0xFF };

// What a rebuild did.
struct TBaseMapInfo {
    TSunPosition Sun;
    // The two fill seeds on the equator row, 90 degrees plus 10 pixels west
    // and east of the sun; where the map edges cut the night in two, one seed
    // serves each part.
    QPoint WestSeed;
    QPoint EastSeed;
    // Pixels each fill turned to night: 0 for a seed off the mask, in the
    // band, or on night that the first fill already reached.
    long long WestFilled = 0;
    long long EastFilled = 0;
    // Pixels of day regions cut off from both seeds that were turned to
    // night after them, because most of their pixels lie on the night side.
    long long CutOffFilled = 0;
};

// The rebuild, with its scratch memory kept between calls so the window's
// two-minute rebuilds allocate nothing. One object serves one caller at a
// time.
class TGreyline {
public:
    // Rebuilds Work for the date and time: a copy of DayMap (as 32-bit RGB); on
    // the mask of DayMap's size, white, the terminator band 16 pixels wide with
    // round ends and joins, centred on the traced line through the pixel
    // centres, the night side filled black from the two seeds; then every white
    // region still left (joined through row and column neighbours, as the fill
    // joins them) filled black as well when most of its pixels lie more than 90
    // degrees from the sub-solar point of SunPosition, the pixel's position
    // taken by YToLat and XToLong (a sun at no place, from a wild date or time,
    // fills none): near the equinoxes the band and the map edges can cut a
    // corner of the night off from both seeds. The day side is never filled,
    // and a picture with no such region is the one the two seeds give. Then
    // band pixels darkened (DarkenBandColor), night pixels taken from NightMap
    // (black where NightMap is smaller), day pixels kept; last the sun mark,
    // the ellipse in the box (SunX - 5, SunY - 5) to (SunX + 5, SunY + 5),
    // right and bottom edges excluded, yellow with a black one-pixel outline. A
    // null DayMap gives a null Work.
    TBaseMapInfo Build(QImage& Work, const QImage& DayMap, const QImage& NightMap, double DateTime,
                       int Day, int MonthIndex);

    // The mask of the last Build, row by row (Width x Height bytes of
    // TMaskValue).
    const std::vector<std::uint8_t>& Mask() const { return Mask_; }
    int MaskWidth() const { return Width_; }
    int MaskHeight() const { return Height_; }
    // The mask pixel as its colour: clWhite, clGray or clBlack, or
    // kInvalidColor outside the mask.
    platform::TColor MaskPixel(int X, int Y) const;

private:
    void Prepare(const QImage& DayMap, const QImage& NightMap);
    void DrawBand();
    void DrawSegment(int X0, int Y0, int X1, int Y1);
    void FindRuns();
    long long FillNight(long long SeedX, long long SeedY);
    void PrepareSunHeights(const TSunPosition& Sun);
    long long FillCutOffNight(const TSunPosition& Sun);
    void Merge(QImage& Work);

    int Width_ = 0;
    int Height_ = 0;
    std::vector<std::uint8_t> Mask_;
    TPenSteps Steps_;

    // The mask's day pixels as runs along the rows, found once the band is
    // drawn: the fill joins runs of neighbouring rows that share a column,
    // which reaches the same pixels as a fill through row and column
    // neighbours, and the merge copies whole runs of night.
    struct TRun {
        int Row;
        int Left;   // first column
        int Right;  // last column
        bool Night;
        bool Seen;  // met by the search for regions the seeds did not reach
    };
    std::vector<TRun> Runs_;     // row by row, left to right
    std::vector<int> RowStart_;  // row y's runs: RowStart_[y] .. RowStart_[y + 1] - 1
    std::vector<int> RunStack_;
    std::vector<int> Region_;  // the runs of one region left white

    // Whether a pixel lies more than 90 degrees from the sub-solar point,
    // without trigonometry per pixel: the sines and cosines of the rows'
    // latitudes and the columns' longitudes, kept for the geometry they were
    // taken in, and per rebuild a term and a factor of each row and a factor
    // of each column, whose sum term + factor * column is negative there.
    int GeoWidth_ = -1;
    int GeoHeight_ = -1;
    int GeoCenterX_ = -1;
    int GeoCenterY_ = -1;
    std::vector<double> SinLat_;
    std::vector<double> CosLat_;
    std::vector<double> SinLon_;
    std::vector<double> CosLon_;
    std::vector<float> RowTerm_;
    std::vector<float> RowFactor_;
    std::vector<float> ColFactor_;

    // The maps as 32-bit RGB, converted once per picture (a QImage's cache
    // key changes with every change of its pixels).
    QImage Day_;
    QImage Night_;
    qint64 DayKey_ = 0;
    qint64 NightKey_ = 0;

    // The band colour of each day-map pixel, kept from the first time the
    // band covers it: a band two minutes on covers nearly the same pixels
    // again.
    std::vector<QRgb> Dark_;
    std::vector<std::uint8_t> DarkKnown_;

    // And of each colour met, for a band in new places: the day map has far
    // fewer colours than pixels (some 46,000 in the built-in one). Open
    // addressing; a slot holds the colour with its top bit set in the high
    // half and its band colour in the low half, 0 when free.
    QRgb DarkOfColour(QRgb Day);
    std::vector<std::uint64_t> Colours_;
    std::size_t ColourCount_ = 0;
};

// One rebuild with scratch memory of its own.
TBaseMapInfo BuildBaseMap(QImage& Work, const QImage& DayMap, const QImage& NightMap,
                          double DateTime, int Day, int MonthIndex);
