#include "platform/canvas.h"

#include "platform/fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace platform {

QRgb ToQRgb(TColor C)
{
    return qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
}
QColor ToQColor(TColor C)
{
    return QColor(ToQRgb(C));
}
TColor FromQRgb(QRgb C)
{
    return RGBToColor(qRed(C), qGreen(C), qBlue(C));
}
TColor FromQColor(const QColor& C)
{
    return FromQRgb(C.rgb());
}

QString ResolveFontFamily(const QString& Name)
{
    if (Name.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
        return TahomaFamily();
    if (Name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return Name;
}

QFont TFont::ToQFont() const
{
    QFont f(ResolveFontFamily(Name));
    f.setPixelSize(Height > 0 ? Height : 1);
    f.setBold(Bold);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

namespace {

QPen MakePen(const TPen& pen)
{
    if (pen.Style == psClear)
        return QPen(Qt::NoPen);
    const int width = pen.Width < 1 ? 1 : pen.Width;
    QPen p(ToQColor(pen.Color));
    if (width == 1) {
        // A cosmetic one-pixel line with a flat cap leaves out its last pixel.
        p.setWidth(0);
        p.setCapStyle(Qt::FlatCap);
    } else {
        p.setWidth(width);
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    return p;
}

QBrush MakeBrush(const TBrush& brush)
{
    if (brush.Style == bsClear)
        return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(brush.Color));
}

void Prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

// The primitives take int corners, but a box's width and height, and the
// edges next to it, are formed in 64 bits: a box may lie anywhere in the int
// range.

int SaturatedInt(long long v)
{
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// How far beyond its corners the painter can draw for a box: half the pen's
// width, and the two pixels by which the rectangle of an empty or inverted
// box is moved.
long long BoxReach(const TPen& pen)
{
    return (pen.Width < 1 ? 1 : pen.Width) + 2LL;
}

// Whether nothing within Reach of the box (its corners in either order) lies
// on the image, so that drawing it cannot change a pixel.
bool WhollyOff(const QImage& image, long long x1, long long y1, long long x2, long long y2,
               long long reach)
{
    return std::max(x1, x2) + reach < 0 || std::max(y1, y2) + reach < 0
        || std::min(x1, x2) - reach >= image.width() || std::min(y1, y2) - reach >= image.height();
}

// Whether the painter's rectangle of a box, QRect(x1, y1, x2 - x1 - 1, y2 - y1
// - 1), can be formed in int arithmetic.
bool FitsPainterRect(long long x1, long long y1, long long x2, long long y2)
{
    auto fits = [](long long v) { return v >= INT_MIN && v <= INT_MAX; };
    return fits(x2 - x1 - 1) && fits(y2 - y1 - 1) && fits(x2 - 2) && fits(y2 - 2);
}

// Our own thin lines, so the end pixel is always the one left out (Qt's
// stroker leaves out the last pixel of its own drawing order, which is not
// always the end point).
constexpr int kThinLineLimit = 1 << 20;

bool ThinLineFits(QPoint a, QPoint b)
{
    for (const int v : {a.x(), a.y(), b.x(), b.y()})
        if (v > kThinLineLimit || v < -kThinLineLimit)
            return false;
    return true;
}

// Formats whose pixel is one 32-bit word that takes an opaque colour as it
// stands, so a line can write it without going through QImage::setPixel.
bool IsDirectRgb32(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return true;
    default: return false;
    }
}

// Palette formats: an opaque colour is never a valid index there, so a thin
// line leaves them as they are (and need not ask for every pixel).
bool IsIndexed(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: return true;
    default: return false;
    }
}

// Calls plot(x, y) for the pixels i = 0 .. n-1 along the major axis that lie
// inside a width x height image, the minor coordinate the nearest to the true
// line (ties toward the end point): offset (2 i |minor| + n) / 2n, stepped
// with its remainder instead of divided for every pixel.
template <typename Plot>
void ForThinLine(QPoint a, QPoint b, int width, int height, Plot plot)
{
    const long long dx = b.x() - a.x();
    const long long dy = b.y() - a.y();
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long n = major < 0 ? -major : major;
    if (n == 0)
        return;
    const long long step = major < 0 ? -1 : 1;
    const long long m0 = xMajor ? a.x() : a.y();
    const long long v0 = xMajor ? a.y() : a.x();
    const long long limit = xMajor ? width : height;
    const long long minorLimit = xMajor ? height : width;
    // Visible range of i along the major axis.
    long long iFirst = 0, iLast = n - 1;
    if (step > 0) {
        iFirst = std::max(iFirst, -m0);
        iLast = std::min(iLast, limit - 1 - m0);
    } else {
        iFirst = std::max(iFirst, m0 - (limit - 1));
        iLast = std::min(iLast, m0);
    }
    if (iFirst > iLast)
        return;
    const long long am = minor < 0 ? -minor : minor;
    const long long mstep = minor < 0 ? -1 : 1;
    const long long twoN = 2 * n;
    const long long twoAm = 2 * am;  // at most twoN, so one carry per step at most
    const long long num = iFirst * twoAm + n;
    long long off = num / twoN;
    long long rem = num % twoN;
    long long u = m0 + step * iFirst;
    for (long long i = iFirst; i <= iLast; ++i, u += step) {
        const long long v = v0 + mstep * off;
        if (v >= 0 && v < minorLimit) {
            if (xMajor)
                plot(int(u), int(v));
            else
                plot(int(v), int(u));
        }
        rem += twoAm;
        if (rem >= twoN) {
            rem -= twoN;
            ++off;
        }
    }
}

// A thin line straight into the image's rows; formats other than plain
// 32-bit ones convert the colour through QImage::setPixel.
void DrawThinLine(QImage& image, QPoint a, QPoint b, QRgb color)
{
    if (IsIndexed(image))
        return;
    const int w = image.width();
    const int h = image.height();
    if (IsDirectRgb32(image)) {
        uchar* bits = nullptr;  // taken at the first pixel: a copy shared
        qsizetype stride = 0;   // elsewhere is detached only when drawn on
        ForThinLine(a, b, w, h, [&](int x, int y) {
            if (bits == nullptr) {
                bits = image.bits();
                stride = image.bytesPerLine();
            }
            reinterpret_cast<QRgb*>(bits + stride * y)[x] = color;
        });
        return;
    }
    ForThinLine(a, b, w, h, [&](int x, int y) { image.setPixel(x, y, color); });
}

// Small ellipses (the maps' dots and marks) are drawn by the painter once per
// size and style into a scratch image and kept as a pattern, which is then
// copied to wherever it is wanted: the painter's ellipse of a whole-pixel box
// is the same at every place, and setting a painter up costs far more than
// the few pixels of a dot.
constexpr int kShapeMaxSide = 32;
constexpr int kShapeMargin = 3;
constexpr std::size_t kShapesKept = 64;

enum : std::uint8_t { kCellNone, kCellPen, kCellBrush };

struct TEllipseShape {
    int W = 0, H = 0;
    bool Outline = false, Fill = false;
    bool Usable = false;              // the painter stayed inside the box with plain colours
    std::vector<std::uint8_t> Cells;  // W x H, row by row
};

TEllipseShape MakeEllipseShape(int w, int h, bool outline, bool fill)
{
    TEllipseShape shape;
    shape.W = w, shape.H = h, shape.Outline = outline, shape.Fill = fill;
    // Three colours apart tell the painter's pen, brush and untouched pixels.
    const QRgb background = qRgb(0, 0, 255), pen = qRgb(255, 0, 0), brush = qRgb(0, 255, 0);
    QImage scratch(w + 2 * kShapeMargin, h + 2 * kShapeMargin, QImage::Format_RGB32);
    scratch.fill(background);
    {
        QPainter p(&scratch);
        Prepare(p);
        p.setPen(outline ? MakePen(TPen{FromQRgb(pen), 1, psSolid}) : QPen(Qt::NoPen));
        p.setBrush(fill ? QBrush(QColor(brush)) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRect(kShapeMargin, kShapeMargin, w - 1, h - 1));
    }
    shape.Cells.assign(std::size_t(w) * std::size_t(h), kCellNone);
    for (int y = 0; y < scratch.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (row[x] == background)
                continue;
            const int bx = x - kShapeMargin, by = y - kShapeMargin;
            if (bx < 0 || by < 0 || bx >= w || by >= h || (row[x] != pen && row[x] != brush))
                return shape;  // not a plain pattern in its box: the painter draws it
            shape.Cells[std::size_t(by) * std::size_t(w) + std::size_t(bx)]
                = row[x] == pen ? kCellPen : kCellBrush;
        }
    }
    shape.Usable = true;
    return shape;
}

const TEllipseShape& EllipseShape(int w, int h, bool outline, bool fill)
{
    // Per thread, so canvases in different threads never share one.
    thread_local std::vector<TEllipseShape> shapes;
    for (const TEllipseShape& s : shapes)
        if (s.W == w && s.H == h && s.Outline == outline && s.Fill == fill)
            return s;
    if (shapes.size() >= kShapesKept)
        shapes.clear();
    shapes.push_back(MakeEllipseShape(w, h, outline, fill));
    return shapes.back();
}

// Copies the pattern with its box's top-left corner at (x0, y0), clipped.
void StampShape(QImage& image, const TEllipseShape& shape, int x0, int y0, QRgb pen, QRgb brush)
{
    // Wide arithmetic, so a box far off the image cannot overflow.
    const long long x = x0, y = y0;
    if (x >= image.width() || y >= image.height() || x + shape.W <= 0 || y + shape.H <= 0)
        return;
    const int xFirst = int(std::max(0LL, -x)),
              xEnd = int(std::min<long long>(shape.W, image.width() - x));
    const int yFirst = int(std::max(0LL, -y)),
              yEnd = int(std::min<long long>(shape.H, image.height() - y));
    for (int by = yFirst; by < yEnd; ++by) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y0 + by)) + x0;
        const std::uint8_t* cells = shape.Cells.data() + std::size_t(by) * std::size_t(shape.W);
        for (int bx = xFirst; bx < xEnd; ++bx) {
            if (cells[bx] == kCellPen)
                row[bx] = pen;
            else if (cells[bx] == kCellBrush)
                row[bx] = brush;
        }
    }
}

}  // namespace

void TCanvas::MoveTo(int X, int Y)
{
    PenPos = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    const QPoint from = PenPos;
    PenPos = QPoint(X, Y);
    if (Image_->isNull() || Pen.Style == psClear)
        return;
    const bool wide = Pen.Width > 1;
    // The maps draw thousands of thin lines per redraw: those are written
    // pixel by pixel, with no painter to set up.
    if (!wide && ThinLineFits(from, PenPos)) {
        // A line of no length draws nothing with a thin pen.
        if (from != PenPos)
            DrawThinLine(*Image_, from, PenPos, ToQRgb(Pen.Color));
        return;
    }
    QPainter p(Image_);
    Prepare(p);
    p.setPen(MakePen(Pen));
    if (from == PenPos) {
        // ... and a dot with a wide one.
        if (wide)
            p.drawPoint(from);
        return;
    }
    p.drawLine(from, PenPos);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    if (Image_->isNull() || WhollyOff(*Image_, X1, Y1, X2, Y2, BoxReach(Pen)))
        return;
    const long long w = static_cast<long long>(X2) - X1, h = static_cast<long long>(Y2) - Y1;
    if (Pen.Width <= 1 && IsDirectRgb32(*Image_) && w >= 2 && h >= 2 && w <= kShapeMaxSide
        && h <= kShapeMaxSide) {
        const bool outline = Pen.Style == psSolid, fill = Brush.Style == bsSolid;
        const TEllipseShape& shape = EllipseShape(int(w), int(h), outline, fill);
        if (shape.Usable) {
            StampShape(*Image_, shape, X1, Y1, ToQRgb(Pen.Color), ToQRgb(Brush.Color));
            return;
        }
    }
    QPainter p(Image_);
    Prepare(p);
    p.setPen(MakePen(Pen));
    p.setBrush(MakeBrush(Brush));
    // The aliased outline of a w x h rectangle covers w + 1 columns, so the
    // box's right and bottom edges fall outside.
    if (FitsPainterRect(X1, Y1, X2, Y2))
        p.drawEllipse(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
    else  // a box across most of the int range: its size only fits a double
        p.drawEllipse(QRectF(X1, Y1, double(w - 1), double(h - 1)));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    const long long reach = BoxReach(Pen);
    if (Image_->isNull() || WhollyOff(*Image_, X1, Y1, X2, Y2, reach))
        return;
    long long x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
    if (!FitsPainterRect(x1, y1, x2, y2)) {
        // A box across most of the int range: edges further off the image
        // than the pen reaches are moved in to that distance, which changes
        // no pixel on the image.
        auto in = [reach](long long v, int size) { return std::clamp(v, -reach, size + reach); };
        x1 = in(x1, Width()), x2 = in(x2, Width());
        y1 = in(y1, Height()), y2 = in(y2, Height());
    }
    QPainter p(Image_);
    Prepare(p);
    p.setPen(MakePen(Pen));
    p.setBrush(MakeBrush(Brush));
    p.drawRect(QRect(int(x1), int(y1), int(x2 - x1 - 1), int(y2 - y1 - 1)));
}

void TCanvas::FillRect(int X1, int Y1, int X2, int Y2)
{
    if (Image_->isNull() || Brush.Style == bsClear)
        return;
    // Only the part on the image is filled, so no size beyond it is formed.
    const int x1 = std::max(X1, 0), y1 = std::max(Y1, 0);
    const int x2 = std::min(X2, Width()), y2 = std::min(Y2, Height());
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter p(Image_);
    Prepare(p);
    p.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(Brush.Color));
}

const TCanvas::TTextCache& TCanvas::TextFont() const
{
    TTextCache& c = TextCache_;
    if (c.Valid && c.Height == Font.Height && c.Bold == Font.Bold && c.Name == Font.Name)
        return c;
    c.Name = Font.Name;
    c.Height = Font.Height;
    c.Bold = Font.Bold;
    c.Font = Font.ToQFont();
    const QFontMetrics fm(c.Font);
    c.Ascent = fm.ascent();
    c.LineHeight = fm.height();
    c.HasText = false;
    c.Valid = true;
    return c;
}

int TCanvas::Advance(const QString& Text) const
{
    const TTextCache& f = TextFont();
    TTextCache& c = TextCache_;
    if (!c.HasText || c.Text != Text) {
        c.Advance = QFontMetrics(f.Font).horizontalAdvance(Text);
        c.Text = Text;
        c.HasText = true;
    }
    return c.Advance;
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    const int advance = Advance(Text);
    const long long right = static_cast<long long>(X) + advance;
    PenPos = QPoint(SaturatedInt(right), Y);
    if (Image_->isNull())
        return;
    const TTextCache& f = TextFont();
    // A text whose box lies more than a line's height off the image has no
    // pixel on it and is not drawn.
    if (WhollyOff(*Image_, X, Y, right, static_cast<long long>(Y) + f.LineHeight, f.LineHeight))
        return;
    QPainter p(Image_);
    Prepare(p);
    if (Brush.Style == bsSolid)
        p.fillRect(QRect(X, Y, advance, f.LineHeight), ToQColor(Brush.Color));
    p.setFont(f.Font);
    p.setPen(ToQColor(Font.Color));
    p.drawText(QPoint(X, Y + f.Ascent), Text);
}

int TCanvas::TextWidth(const QString& Text) const
{
    return Advance(Text);
}

int TCanvas::TextHeight(const QString&) const
{
    return TextFont().LineHeight;
}

TColor TCanvas::Pixel(int X, int Y) const
{
    if (!Image_->valid(X, Y))
        return kInvalidColor;
    return FromQRgb(Image_->pixel(X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor Color)
{
    if (!Image_->valid(X, Y))
        return;
    if (Image_->depth() < 24)
        *Image_ = Image_->convertToFormat(QImage::Format_RGB32);
    Image_->setPixel(X, Y, ToQRgb(Color));
}

void TCanvas::Draw(int X, int Y, const QImage& Source)
{
    if (Image_->isNull() || Source.isNull())
        return;
    QPainter p(Image_);
    p.drawImage(QPoint(X, Y), Source);
}

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle)
{
    if (!Image_->valid(X, Y) || Brush.Style == bsClear)
        return;
    if (Image_->format() != QImage::Format_RGB32 && Image_->format() != QImage::Format_ARGB32)
        *Image_ = Image_->convertToFormat(QImage::Format_RGB32);
    const int w = Image_->width();
    const int h = Image_->height();
    const QRgb target = ToQRgb(Color) & 0xFFFFFF;
    const QRgb fill = ToQRgb(Brush.Color);
    auto at
        = [this](int x, int y) -> QRgb& { return reinterpret_cast<QRgb*>(Image_->scanLine(y))[x]; };
    // Whether a pixel belongs to the area; filled pixels are marked apart, so
    // a fill colour equal to the area's cannot loop.
    std::vector<bool> done(std::size_t(w) * std::size_t(h), false);
    auto inArea = [&](int x, int y) {
        if (done[std::size_t(y) * std::size_t(w) + std::size_t(x)])
            return false;
        const QRgb c = at(x, y) & 0xFFFFFF;
        return FillStyle == fsSurface ? c == target : c != target;
    };
    if (!inArea(X, Y))
        return;
    // Scan-line fill with an explicit stack of seeds.
    std::vector<QPoint> stack{QPoint(X, Y)};
    while (!stack.empty()) {
        const QPoint s = stack.back();
        stack.pop_back();
        if (!inArea(s.x(), s.y()))
            continue;
        int left = s.x();
        while (left > 0 && inArea(left - 1, s.y()))
            --left;
        int right = s.x();
        while (right + 1 < w && inArea(right + 1, s.y()))
            ++right;
        for (int x = left; x <= right; ++x) {
            at(x, s.y()) = fill;
            done[std::size_t(s.y()) * std::size_t(w) + std::size_t(x)] = true;
        }
        for (const int ny : {s.y() - 1, s.y() + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool in = inArea(x, ny);
                if (in && !inRun)
                    stack.emplace_back(x, ny);
                inRun = in;
            }
        }
    }
}

TBitmap::TBitmap(int Width, int Height)
{
    SetSize(Width, Height);
}

TBitmap::TBitmap(const QImage& Source)
{
    Assign(Source);
}

void TBitmap::Assign(const QImage& Source)
{
    Image = Source.convertToFormat(QImage::Format_RGB32);
}

void TBitmap::SetSize(int Width, int Height)
{
    Image = QImage(Width < 0 ? 0 : Width, Height < 0 ? 0 : Height, QImage::Format_RGB32);
    Image.fill(Qt::white);
}

}  // namespace platform
