#include "app/core/greyline.h"

#include "app/core/hslutils.h"
#include "model/prop.h"
#include "platform/datetime.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr long double PiL = 3.141592653589793238462643383279502884L;
constexpr double HalfPi = 1.5707963267948966;

// Radians to degrees for the projection, in extended precision.
double ToDegrees(double Radians)
{
    return static_cast<double>(Radians * 180.0L / PiL);
}

// The terminator's latitudes take 56.8 per radian, not 180/pi: the band sits
// about 0.9 % nearer the equator than the true terminator.
double BandLatitude(double Radians)
{
    return static_cast<double>(Radians * 56.8L);
}

// One bearing step of the terminator: 157 points and the closing line.
constexpr double kBearingStep = 0.04;

// The band pen: 16 pixels wide, round ends and joins, centred on the traced
// line through the pixel centres. A pixel belongs to the band when it lies
// less than half the width from the line (exactly half on the top or left
// side), so a horizontal line on row y covers rows y - 8 .. y + 7. The fill
// seeds lie only 8.5 to 10 pixels from the line: the band must be no wider,
// nor shifted toward one side.
constexpr int kBandHalfWidth = 8;

// The terminator stays within a pixel of the map; this bound only keeps the
// band arithmetic exact in 64 bits for points that could lie far off it.
constexpr int kFar = 4096;

int ClampFar(int V)
{
    return std::clamp(V, -kFar, kFar);
}

// The colour table's size: the built-in day map has some 46,000 colours.
// Past three quarters full it takes no more (those colours are worked out
// each time), so a search always ends.
constexpr std::size_t kColourSlots = std::size_t(1) << 17;
constexpr std::size_t kColourLimit = kColourSlots / 4 * 3;

// The sun mark's box reaches 5 pixels each way.
constexpr int kSunMarkRadius = 5;

}  // namespace

TSunPosition SunPosition(double DateTime, int Day, int MonthIndex)
{
    const long double t = platform::Frac(DateTime);
    TSunPosition Sun;
    // 30.4 m + Day stands for the day of the year; 0.0172 per day is a little
    // short of 2 pi / 365 and stays so.
    Sun.DayAngle = static_cast<double>((30.4L * MonthIndex + 10 + Day) * 0.0172L);
    const long double d = Sun.DayAngle;
    Sun.Declination = static_cast<double>(-0.409L * std::cos(d));
    // The correction is taken from the angle in degrees without a factor of
    // 15: it moves the sun by at most a quarter of a degree.
    Sun.SubSolarLong = static_cast<double>(
        ((t * 24 - 12) * 15 - (0.13L * std::sin(d) + 0.156L * std::sin(2 * d))) * PiL / 180);
    Sun.SunX = LonToX(ToDegrees(Sun.SubSolarLong));
    Sun.SunY = LatToY(ToDegrees(Sun.Declination));
    return Sun;
}

bool BaseMapStale(double GreyTime, double DateTime)
{
    return !(std::fabs(GreyTime - DateTime) <= 0.001);
}

void TerminatorSteps(const TSunPosition& Sun, TPenSteps& Steps)
{
    Steps.clear();
    double lat = 0;
    double lon = 0;
    PathPoint(lat, lon, Sun.Declination, Sun.SubSolarLong, 0.0, HalfPi);
    int px = LonToX(ToDegrees(lon));
    Steps.push_back({false, px, LatToY(BandLatitude(lat))});
    // b runs 0.04, 0.08, ..., 6.28, then past 2 pi back to 0, which closes
    // the circle: 158 lines whatever the sun's position.
    double b = 0.0;
    do {
        b = b + kBearingStep;
        if (b >= 2 * PiL)
            b = 0;
        PathPoint(lat, lon, Sun.Declination, Sun.SubSolarLong, b, HalfPi);
        const int x = LonToX(ToDegrees(lon));
        AddWrappedLine(Steps, px, x, LatToY(BandLatitude(lat)));
        px = x;
    } while (b != 0);
}

platform::TColor DarkenBandColor(platform::TColor Color)
{
    double H = 0;
    double S = 0;
    double L = 0;
    RGBToHSL(Color, H, S, L);
    return HSLToRGB(H, S, L * 0.7);
}

platform::TColor TGreyline::MaskPixel(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= Width_ || Y >= Height_)
        return platform::kInvalidColor;
    switch (Mask_[std::size_t(Y) * std::size_t(Width_) + std::size_t(X)]) {
    case mvNight: return platform::clBlack;
    case mvBand: return platform::clGray;
    default: return platform::clWhite;
    }
}

void TGreyline::Prepare(const QImage& DayMap, const QImage& NightMap)
{
    if (DayMap.cacheKey() != DayKey_ || Day_.isNull() != DayMap.isNull()) {
        Day_ = DayMap.convertToFormat(QImage::Format_RGB32);
        DayKey_ = DayMap.cacheKey();
        // A new day map: no pixel's band colour is known yet.
        Dark_.assign(std::size_t(Day_.width()) * std::size_t(Day_.height()), 0);
        DarkKnown_.assign(Dark_.size(), 0);
    }
    if (NightMap.cacheKey() != NightKey_ || Night_.isNull() != NightMap.isNull()) {
        Night_ = NightMap.convertToFormat(QImage::Format_RGB32);
        NightKey_ = NightMap.cacheKey();
    }
    Width_ = Day_.width();
    Height_ = Day_.height();
    Mask_.assign(std::size_t(Width_) * std::size_t(Height_), mvDay);
}

void TGreyline::DrawSegment(int X0, int Y0, int X1, int Y1)
{
    X0 = ClampFar(X0);
    Y0 = ClampFar(Y0);
    X1 = ClampFar(X1);
    Y1 = ClampFar(Y1);
    const int left = std::max(std::min(X0, X1) - kBandHalfWidth, 0);
    const int right = std::min(std::max(X0, X1) + kBandHalfWidth, Width_ - 1);
    const int top = std::max(std::min(Y0, Y1) - kBandHalfWidth, 0);
    const int bottom = std::min(std::max(Y0, Y1) + kBandHalfWidth, Height_ - 1);
    if (left > right || top > bottom)
        return;
    // Whole-number arithmetic, so the band's edge does not depend on rounding.
    using i64 = long long;
    const i64 dx = i64(X1) - X0, dy = i64(Y1) - Y0;
    const i64 len2 = dx * dx + dy * dy;
    const i64 r2 = i64(kBandHalfWidth) * kBandHalfWidth;
    // A pixel exactly half the width away belongs to the band on its top or
    // left side only: that makes the band 16 pixels across, not 15 or 17.
    auto topLeft = [](i64 vx, i64 vy) { return vx < 0 || (vx == 0 && vy < 0); };
    for (int j = top; j <= bottom; ++j) {
        std::uint8_t* row = &Mask_[std::size_t(j) * std::size_t(Width_)];
        const i64 py = i64(j) - Y0;
        for (int i = left; i <= right; ++i) {
            // Pixels of the band already need no test.
            if (row[i] == mvBand)
                continue;
            const i64 px = i64(i) - X0;
            const i64 along = px * dx + py * dy;
            bool inside;
            if (along <= 0 || along >= len2) {
                // Beyond an end: the round cap around that end point.
                const i64 qx = along <= 0 ? px : px - dx;
                const i64 qy = along <= 0 ? py : py - dy;
                const i64 d2 = qx * qx + qy * qy;
                inside = d2 < r2 || (d2 == r2 && topLeft(qx, qy));
            } else {
                // Beside the line: the distance is |cross| / length, on the
                // side of the normal (dy, -dx) that cross's sign gives.
                const i64 cross = px * dy - py * dx;
                const i64 c2 = cross * cross;
                const i64 s = cross < 0 ? -1 : 1;
                inside = c2 < r2 * len2 || (c2 == r2 * len2 && topLeft(s * dy, -s * dx));
            }
            if (inside)
                row[i] = mvBand;
        }
    }
}

QRgb TGreyline::DarkOfColour(QRgb Day)
{
    if (Colours_.empty())
        Colours_.assign(kColourSlots, 0);
    const std::uint32_t colour = Day & 0xFFFFFFu;
    const std::uint64_t key = std::uint64_t(colour | 0x80000000u) << 32;
    std::size_t slot = std::size_t((colour * 0x9E3779B1u) >> 15) & (kColourSlots - 1);
    while (Colours_[slot] != 0) {
        if ((Colours_[slot] & 0xFFFFFFFF00000000u) == key)
            return QRgb(Colours_[slot] & 0xFFFFFFFFu);
        slot = (slot + 1) & (kColourSlots - 1);
    }
    const QRgb dark = platform::ToQRgb(DarkenBandColor(platform::FromQRgb(Day)));
    if (ColourCount_ < kColourLimit) {
        Colours_[slot] = key | dark;
        ++ColourCount_;
    }
    return dark;
}

void TGreyline::DrawBand()
{
    int penX = 0;
    int penY = 0;
    for (const TPenStep& step : Steps_) {
        if (step.Line)
            DrawSegment(penX, penY, step.X, step.Y);
        penX = step.X;
        penY = step.Y;
    }
}

void TGreyline::FindRuns()
{
    Runs_.clear();
    RowStart_.resize(std::size_t(Height_) + 1);
    for (int y = 0; y < Height_; ++y) {
        RowStart_[std::size_t(y)] = int(Runs_.size());
        const std::uint8_t* row = &Mask_[std::size_t(y) * std::size_t(Width_)];
        int x = 0;
        while (x < Width_) {
            const void* band = std::memchr(row + x, mvBand, std::size_t(Width_ - x));
            const int end = band ? int(static_cast<const std::uint8_t*>(band) - row) : Width_;
            if (end > x)
                Runs_.push_back({y, x, end - 1, false, false});
            x = end;
            while (x < Width_ && row[x] == mvBand)
                ++x;
        }
    }
    RowStart_[std::size_t(Height_)] = int(Runs_.size());
}

long long TGreyline::FillNight(long long SeedX, long long SeedY)
{
    if (SeedX < 0 || SeedY < 0 || SeedX >= Width_ || SeedY >= Height_)
        return 0;
    int seed = -1;
    for (int k = RowStart_[std::size_t(SeedY)]; k < RowStart_[std::size_t(SeedY) + 1]; ++k)
        if (Runs_[std::size_t(k)].Left <= SeedX && SeedX <= Runs_[std::size_t(k)].Right)
            seed = k;
    // A seed in the band, or on night the first fill reached, fills nothing.
    if (seed < 0 || Runs_[std::size_t(seed)].Night)
        return 0;
    long long filled = 0;
    RunStack_.clear();
    RunStack_.push_back(seed);
    Runs_[std::size_t(seed)].Night = true;
    while (!RunStack_.empty()) {
        const int k = RunStack_.back();
        RunStack_.pop_back();
        const TRun run = Runs_[std::size_t(k)];
        const int y = run.Row;
        std::memset(&Mask_[std::size_t(y) * std::size_t(Width_) + std::size_t(run.Left)], mvNight,
                    std::size_t(run.Right - run.Left + 1));
        filled += run.Right - run.Left + 1;
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= Height_)
                continue;
            for (int n = RowStart_[std::size_t(ny)]; n < RowStart_[std::size_t(ny) + 1]; ++n) {
                TRun& next = Runs_[std::size_t(n)];
                if (!next.Night && next.Left <= run.Right && run.Left <= next.Right) {
                    next.Night = true;
                    RunStack_.push_back(n);
                }
            }
        }
    }
    return filled;
}

void TGreyline::PrepareSunHeights(const TSunPosition& Sun)
{
    // The sines and cosines of each row's latitude and each column's
    // longitude depend on the geometry alone.
    if (GeoWidth_ != Width_ || GeoHeight_ != Height_ || GeoCenterX_ != CenterX
        || GeoCenterY_ != CenterY) {
        GeoWidth_ = Width_;
        GeoHeight_ = Height_;
        GeoCenterX_ = CenterX;
        GeoCenterY_ = CenterY;
        SinLat_.resize(std::size_t(Height_));
        CosLat_.resize(std::size_t(Height_));
        for (int y = 0; y < Height_; ++y) {
            const double lat = static_cast<double>(YToLat(y) * PiL / 180);
            SinLat_[std::size_t(y)] = std::sin(lat);
            CosLat_[std::size_t(y)] = std::cos(lat);
        }
        SinLon_.resize(std::size_t(Width_));
        CosLon_.resize(std::size_t(Width_));
        for (int x = 0; x < Width_; ++x) {
            const double lon = static_cast<double>(XToLong(x) * PiL / 180);
            SinLon_[std::size_t(x)] = std::sin(lon);
            CosLon_[std::size_t(x)] = std::cos(lon);
        }
    }
    // The cosine of a pixel's distance from the sub-solar point is
    // sin(lat) sin(decl) + cos(lat) cos(decl) cos(lon - lonS): a term of the
    // row, a factor of the row and one of the column. They are kept as
    // floats, so four pixels go at a time; single precision misjudges only
    // pixels within a metre or so of the terminator, and a region is judged
    // by most of its pixels.
    const double sinDecl = std::sin(Sun.Declination);
    const double cosDecl = std::cos(Sun.Declination);
    const double sinSun = std::sin(Sun.SubSolarLong);
    const double cosSun = std::cos(Sun.SubSolarLong);
    RowTerm_.resize(std::size_t(Height_));
    RowFactor_.resize(std::size_t(Height_));
    for (std::size_t y = 0; y < std::size_t(Height_); ++y) {
        RowTerm_[y] = static_cast<float>(SinLat_[y] * sinDecl);
        RowFactor_[y] = static_cast<float>(CosLat_[y] * cosDecl);
    }
    ColFactor_.resize(std::size_t(Width_));
    for (std::size_t x = 0; x < std::size_t(Width_); ++x)
        ColFactor_[x] = static_cast<float>(CosLon_[x] * cosSun + SinLon_[x] * sinSun);
}

long long TGreyline::FillCutOffNight(const TSunPosition& Sun)
{
    // A sun at no place (from a wild date or time) puts no pixel on the
    // night side.
    if (!std::isfinite(Sun.Declination) || !std::isfinite(Sun.SubSolarLong))
        return 0;
    PrepareSunHeights(Sun);
    long long filled = 0;
    for (std::size_t k = 0; k < Runs_.size(); ++k) {
        if (Runs_[k].Night || Runs_[k].Seen)
            continue;
        // The white region of run k, joined as the seed fill joins runs.
        Region_.clear();
        Region_.push_back(int(k));
        Runs_[k].Seen = true;
        long long total = 0;
        for (std::size_t i = 0; i < Region_.size(); ++i) {
            const TRun run = Runs_[std::size_t(Region_[i])];
            total += run.Right - run.Left + 1;
            for (const int ny : {run.Row - 1, run.Row + 1}) {
                if (ny < 0 || ny >= Height_)
                    continue;
                for (int n = RowStart_[std::size_t(ny)]; n < RowStart_[std::size_t(ny) + 1]; ++n) {
                    TRun& next = Runs_[std::size_t(n)];
                    if (!next.Night && !next.Seen && next.Left <= run.Right
                        && run.Left <= next.Right) {
                        next.Seen = true;
                        Region_.push_back(n);
                    }
                }
            }
        }
        // Night when most of its pixels lie more than 90 degrees from the
        // sub-solar point; the count stops once either side has the most.
        long long night = 0;
        long long counted = 0;
        bool isNight = false;
        for (const int n : Region_) {
            const TRun& run = Runs_[std::size_t(n)];
            const float term = RowTerm_[std::size_t(run.Row)];
            const float factor = RowFactor_[std::size_t(run.Row)];
            const float* col = ColFactor_.data() + run.Left;
            const std::size_t length = std::size_t(run.Right - run.Left + 1);
            // The sign bit of the sum, which the compiler takes several
            // pixels at a time (it does not for the comparison): adding +0
            // turns a sum of -0 into +0, so the bit is set exactly where the
            // sum is below 0 (the sums are finite here).
            std::uint32_t below = 0;
            for (std::size_t i = 0; i < length; ++i)
                below += std::bit_cast<std::uint32_t>(term + factor * col[i] + 0.0f) >> 31;
            night += static_cast<long long>(below);
            counted += static_cast<long long>(length);
            if (2 * night > total) {
                isNight = true;
                break;
            }
            if (2 * (counted - night) >= total)
                break;
        }
        if (!isNight)
            continue;
        for (const int n : Region_) {
            TRun& run = Runs_[std::size_t(n)];
            run.Night = true;
            std::memset(&Mask_[std::size_t(run.Row) * std::size_t(Width_) + std::size_t(run.Left)],
                        mvNight, std::size_t(run.Right - run.Left + 1));
        }
        filled += total;
    }
    return filled;
}

void TGreyline::Merge(QImage& Work)
{
    const int nightWidth = std::min(Night_.width(), Width_);
    const int nightHeight = Night_.height();
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < Height_; ++y) {
        auto* out = reinterpret_cast<QRgb*>(Work.scanLine(y));
        const QRgb* night
            = y < nightHeight ? reinterpret_cast<const QRgb*>(Night_.constScanLine(y)) : nullptr;
        const std::size_t rowStart = std::size_t(y) * std::size_t(Width_);
        // The band pixels from column From up to (not including) To; out is
        // still the day map there.
        auto darken = [&](int From, int To) {
            for (int x = From; x < To; ++x) {
                const std::size_t k = rowStart + std::size_t(x);
                if (!DarkKnown_[k]) {
                    Dark_[k] = DarkOfColour(out[x]);
                    DarkKnown_[k] = 1;
                }
                out[x] = Dark_[k];
            }
        };
        int x = 0;
        for (int n = RowStart_[std::size_t(y)]; n < RowStart_[std::size_t(y) + 1]; ++n) {
            const TRun& run = Runs_[std::size_t(n)];
            darken(x, run.Left);
            if (run.Night) {
                const int copied
                    = night ? std::clamp(nightWidth - run.Left, 0, run.Right - run.Left + 1) : 0;
                if (copied > 0)
                    std::memcpy(out + run.Left, night + run.Left,
                                std::size_t(copied) * sizeof(QRgb));
                std::fill(out + run.Left + copied, out + run.Right + 1, black);
            }
            x = run.Right + 1;
        }
        darken(x, Width_);
    }
}

TBaseMapInfo TGreyline::Build(QImage& Work, const QImage& DayMap, const QImage& NightMap,
                              double DateTime, int Day, int MonthIndex)
{
    TBaseMapInfo Info;
    Info.Sun = SunPosition(DateTime, Day, MonthIndex);
    const TSunPosition& Sun = Info.Sun;

    Prepare(DayMap, NightMap);
    if (Day_.isNull()) {
        Work = QImage();
        return Info;
    }
    // The work picture starts as a fresh copy of the day map, in place when
    // it has the size already.
    if (Work.size() != Day_.size() || Work.format() != QImage::Format_RGB32)
        Work = QImage(Day_.size(), QImage::Format_RGB32);
    for (int y = 0; y < Height_; ++y)
        std::memcpy(Work.scanLine(y), Day_.constScanLine(y), std::size_t(Width_) * sizeof(QRgb));

    TerminatorSteps(Sun, Steps_);
    DrawBand();
    FindRuns();

    // The seeds: 90 degrees plus 10 pixels west and east of the sun on the
    // equator row, just beyond the band on the night side.
    const long long reach = CenterX / 2 + 10;
    const long long westX = Sun.SunX - reach;
    const long long eastX = Sun.SunX + reach;
    auto toInt = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    Info.WestSeed = QPoint(toInt(westX), CenterY);
    Info.EastSeed = QPoint(toInt(eastX), CenterY);
    Info.WestFilled = FillNight(westX, CenterY);
    Info.EastFilled = FillNight(eastX, CenterY);
    // The band and the map edges can cut a part of the night off from both
    // seeds (near the equinoxes, where the band runs close to a pole).
    Info.CutOffFilled = FillCutOffNight(Sun);

    Merge(Work);

    const long long x1 = (long long)Sun.SunX - kSunMarkRadius;
    const long long y1 = (long long)Sun.SunY - kSunMarkRadius;
    const long long x2 = (long long)Sun.SunX + kSunMarkRadius;
    const long long y2 = (long long)Sun.SunY + kSunMarkRadius;
    if (x2 > 0 && y2 > 0 && x1 < Width_ && y1 < Height_) {
        platform::TCanvas Canvas(Work);
        Canvas.Brush.Color = platform::clYellow;  // the pen stays black, 1 pixel
        Canvas.Ellipse(int(x1), int(y1), int(x2), int(y2));
    }
    return Info;
}

TBaseMapInfo BuildBaseMap(QImage& Work, const QImage& DayMap, const QImage& NightMap,
                          double DateTime, int Day, int MonthIndex)
{
    TGreyline Greyline;
    return Greyline.Build(Work, DayMap, NightMap, DateTime, Day, MonthIndex);
}
