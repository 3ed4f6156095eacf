#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <climits>
#include <random>
#include <vector>

using namespace platform;

namespace {

// The smallest box holding every pixel of colour C; an empty QRect when none.
QRect Extent(const TCanvas& c, TColor color)
{
    // The corners start crossed over, so the first matching pixel sets all four; x1 still at
    // INT_MAX afterwards means there was no match.
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Pixel(x, y) == color) {
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x),
                y2 = std::max(y2, y);
            }
    // A QRect built from two points includes both: columns 10 to 16 give a width of 7.
    return x1 == INT_MAX ? QRect() : QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// Counts exact matches. Together with Extent this finds gaps and stray pixels inside the box,
// which the box alone would not show.
int Count(const TCanvas& c, TColor color)
{
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            n += c.Pixel(x, y) == color;
    return n;
}

}  // namespace

TEST(Canvas, ColoursArePackedRedLow)
{
    EXPECT_EQ(ToQColor(clYellow), QColor(255, 255, 0));
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(FromQColor(QColor(0, 0, 255)), clBlue);
    // 178 is 0xB2 and goes into the lowest byte, green 0 into the middle one, blue 10 (0x0A) above
    // them.
    EXPECT_EQ(RGBToColor(178, 0, 10), 0x0A00B2u);
    EXPECT_EQ(FromQRgb(ToQRgb(0x123456)), 0x123456u);
    // The top byte of a TColor has no influence on the converted pixel.
    EXPECT_EQ(ToQRgb(0xFF123456), ToQRgb(0x123456));
}

TEST(Canvas, EllipseAndRectangleLeaveOutTheRightAndBottomEdge)
{
    TBitmap bmp(40, 40);
    bmp.Canvas.Brush.Color = clRed;
    bmp.Canvas.Pen.Color = clSilver;
    bmp.Canvas.Ellipse(10, 10, 17, 17);  // the home mark: box hx-3..hx+3
    // Outline and fill are joined because either could spill over the box. Right and bottom 17 are
    // left out, which leaves 10 to 16, seven pixels each way.
    QRect all = Extent(bmp.Canvas, clSilver).united(Extent(bmp.Canvas, clRed));
    EXPECT_EQ(all, QRect(QPoint(10, 10), QPoint(16, 16)));
    EXPECT_EQ(bmp.Canvas.Pixel(12, 12), clRed);

    // Asking for the same size again still wipes the sheet to white; without that, pixels of the
    // ellipse would count in the boxes measured below.
    bmp.SetSize(40, 40);
    bmp.Canvas.Pen.Color = clBlack;
    bmp.Canvas.Brush.Color = clYellow;
    bmp.Canvas.Rectangle(5, 6, 15, 20);
    // The one-pixel outline takes columns 5 to 14 and rows 6 to 19, and the fill starts one pixel
    // further in on every side.
    EXPECT_EQ(Extent(bmp.Canvas, clBlack), QRect(QPoint(5, 6), QPoint(14, 19)));
    EXPECT_EQ(Extent(bmp.Canvas, clYellow), QRect(QPoint(6, 7), QPoint(13, 18)));

    bmp.SetSize(40, 40);
    bmp.Canvas.Brush.Color = clBlue;
    bmp.Canvas.FillRect(0, 0, 3, 2);
    // This QRect is given as position and size: columns 0 to 2 and rows 0 to 1. FillRect uses the
    // brush alone, so no outline is added.
    EXPECT_EQ(Extent(bmp.Canvas, clBlue), QRect(0, 0, 3, 2));
    bmp.Canvas.Brush.Style = bsClear;
    bmp.Canvas.Pen.Color = clGreen;
    bmp.Canvas.Ellipse(20, 20, 30, 30);  // outline only
    EXPECT_EQ(bmp.Canvas.Pixel(25, 25), clWhite);
    EXPECT_EQ(Extent(bmp.Canvas, clGreen), QRect(QPoint(20, 20), QPoint(29, 29)));
}

TEST(Canvas, SmallEllipsesMatchThePainterOnEveryPixel)
{
    // Each ellipse as the painter draws it into the image itself.
    auto reference = [](QImage& image, const TPen& pen, const TBrush& brush, int x1, int y1, int x2,
                        int y2) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen thin(ToQColor(pen.Color));
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
        thin.setWidth(0);
        thin.setCapStyle(Qt::FlatCap);
        p.setPen(pen.Style == psClear ? QPen(Qt::NoPen) : thin);
        p.setBrush(brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.Color)));
        // Qt's thin outline of a rectangle reaches one pixel beyond its width and height, hence
        // the extra -1: a box from 10 to 17 becomes a width of 6 and covers columns 10 to 16.
        p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    };
    // The fixed seed repeats the same sequence on each run, so a failing case can be reproduced.
    std::mt19937 rng(4711);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr int W = 40, H = 30;
    std::vector<QSize> sizes;
    for (int w = 2; w <= 13; ++w)
        for (int h = 2; h <= 13; ++h)
            sizes.emplace_back(w, h);
    // Larger kept sizes, the first the painter draws every time, and boxes of
    // no inside.
    for (const QSize size : {QSize(32, 32), QSize(31, 17), QSize(5, 29), QSize(33, 12),
                             QSize(12, 40), QSize(1, 6), QSize(6, 1), QSize(0, 0), QSize(-4, 5)})
        sizes.push_back(size);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage ours(W, H, format);
        ours.fill(Qt::white);
        QImage expected = ours;
        TCanvas c(ours);
        for (const QSize size : sizes) {
            for (const TPenStyle pen : {psSolid, psClear}) {
                for (const TBrushStyle brush : {bsSolid, bsClear}) {
                    // The offsets below follow from the size. With w = 5, x = -4 covers columns -4
                    // to 0 and shows just its last one, while x = -5 ends at column -1 and shows
                    // nothing.
                    const int w = size.width(), h = size.height();
                    // Inside, across every edge and corner, just outside, far off.
                    const int xs[] = {
                        pick(0, std::max(0, W - w)), -w + 1, -1, W - w + 1, W - 1, -w, W, -100000};
                    // The far value 1 << 30 leaves room to add h without overflowing an int.
                    const int ys[] = {
                        pick(0, std::max(0, H - h)), -h + 1, -1, H - h + 1, H - 1, -h, H, 1 << 30};
                    // Round 0 takes the first position on both axes, which lies inside whenever
                    // the size fits the image. The later rounds mix the positions freely, which
                    // also brings in the corners.
                    for (int k = 0; k < 10; ++k) {
                        const int x = k == 0 ? xs[0] : xs[pick(0, 7)],
                                  y = k == 0 ? ys[0] : ys[pick(0, 7)];
                        // Pen colours have blue 0 and brush colours blue 255, so an outline pixel
                        // mistaken for fill always shows. Round 3 uses one colour for both, the
                        // case where the two cannot be told apart.
                        c.Pen = TPen{RGBToColor(pick(0, 255), pick(0, 255), 0), 1, pen};
                        c.Brush = TBrush{k == 3 ? c.Pen.Color : RGBToColor(0, pick(0, 255), 255),
                                         brush};
                        c.Ellipse(x, y, x + w, y + h);
                        reference(expected, c.Pen, c.Brush, x, y, x + w, y + h);
                        // Both images keep all earlier ellipses, so one wrong pixel would fail
                        // every later comparison as well; ASSERT stops at the ellipse that caused
                        // it.
                        ASSERT_EQ(ours, expected)
                            << "format " << int(format) << ", " << w << " x " << h << " at " << x
                            << "," << y << ", pen " << int(pen) << ", brush " << int(brush);
                    }
                }
            }
        }
    }
}

TEST(Canvas, ThinLineLeavesOutItsEndPixel)
{
    TBitmap bmp(20, 20);
    TCanvas& c = bmp.Canvas;
    c.Pen.Color = clYellow;
    struct Case {
        int x1, y1, x2, y2;
    };
    // Horizontal, vertical, shallow and backward diagonal. A line has one pixel per step along its
    // longer axis: (1,1) to (11,6) has 10, not 15.
    for (const Case l :
         {Case{2, 3, 12, 3}, Case{4, 1, 4, 15}, Case{1, 1, 11, 6}, Case{15, 15, 5, 5}}) {
        bmp.SetSize(20, 20);
        c.MoveTo(l.x1, l.y1);
        c.LineTo(l.x2, l.y2);
        EXPECT_EQ(c.Pixel(l.x1, l.y1), clYellow);
        EXPECT_EQ(c.Pixel(l.x2, l.y2), clWhite) << l.x2 << "," << l.y2;
        EXPECT_EQ(Count(c, clYellow), std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)));
        // The pen moves to the end point although that pixel stays undrawn; the next LineTo starts
        // there and fills it.
        EXPECT_EQ(c.PenPos, QPoint(l.x2, l.y2));
    }
    // A polyline: each joint is drawn by the next segment.
    bmp.SetSize(20, 20);
    c.MoveTo(2, 2);
    c.LineTo(8, 2);
    c.LineTo(8, 9);
    EXPECT_EQ(c.Pixel(8, 2), clYellow);
    EXPECT_EQ(c.Pixel(8, 9), clWhite);
    // The first segment draws columns 2 to 7 of row 2, the second rows 2 to 8 of column 8, so the
    // joint is counted once.
    EXPECT_EQ(Count(c, clYellow), 6 + 7);
}

namespace {

// The thin-line rule in its plain form: pixels i = 0 .. n-1 along the major
// axis, the minor coordinate (2 i |minor| + n) / 2n from the start (ties toward
// the end point), each one put with QImage::setPixel where it is inside.
void ReferenceThinLine(QImage& image, QPoint a, QPoint b, QRgb color)
{
    // 64-bit arithmetic gives the product 2 * i * am ample room, as some of the lines drawn here
    // are over a million pixels long.
    const long long dx = b.x() - a.x(), dy = b.y() - a.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const long long n = std::llabs(major), am = std::llabs(minor);
    // With equal end points n is 0 and the loop does not run, so nothing is drawn and the division
    // by 2 * n is never reached.
    for (long long i = 0; i < n; ++i) {
        const long long u = (xMajor ? a.x() : a.y()) + (major < 0 ? -i : i);
        // From (1,1) to (11,6), n is 10 and am is 5: i = 1 gives (10 + 10) / 20 = 1, so the exact
        // half goes to row 2. The offset is rounded as a positive number and gets its sign
        // afterwards, so ties go toward the end in every direction. Drawing the line backwards can
        // therefore touch other pixels.
        const long long off = (2 * i * am + n) / (2 * n);
        const long long v = (xMajor ? a.y() : a.x()) + (minor < 0 ? -off : off);
        const int x = int(xMajor ? u : v), y = int(xMajor ? v : u);
        // Clipping is done pixel by pixel and leaves the stepping alone, so a line entering from
        // far outside keeps the same pixels it would have on a larger image.
        if (image.valid(x, y))
            image.setPixel(x, y, color);
    }
}

}  // namespace

TEST(Canvas, ThinLinesMatchTheReferenceRuleOnEveryPixel)
{
    std::mt19937 rng(20240611);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Plain 32-bit images are written directly, the others through setPixel.
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGB888, QImage::Format_RGB16}) {
        QImage ours(64, 48, format);
        ours.fill(Qt::white);
        QImage expected = ours;
        TCanvas c(ours);
        for (int k = 0; k < 6000; ++k) {
            QPoint a, b;
            // Each of the six shapes comes up 1000 times per format.
            switch (k % 6) {
            case 0:  // mostly over the image, ends anywhere around it
            case 1:
                a = QPoint(pick(-30, 94), pick(-30, 78));
                b = QPoint(pick(-30, 94), pick(-30, 78));
                break;
            case 2:  // far outside on one side or both
                a = QPoint(pick(-3000, 3000), pick(-3000, 3000));
                b = QPoint(pick(-20, 84), pick(-20, 68));
                // Half of these lines are turned round, so that the far point is sometimes the
                // start and sometimes the end.
                if (k % 12 == 2)
                    std::swap(a, b);
                break;
            case 3:  // short: steep and shallow, every octant
                a = QPoint(pick(-3, 66), pick(-3, 50));
                b = a + QPoint(pick(-9, 9), pick(-9, 9));
                break;
            case 4:  // horizontal, vertical, diagonal, of no length
                a = QPoint(pick(-5, 68), pick(-5, 52));
                // Here k % 24 is 4, 10, 16 or 22, a quarter of the lines each: 4 turns vertical,
                // 10 has no length, 16 is diagonal, and 22 keeps this horizontal.
                b = a + QPoint(pick(-70, 70), 0);
                if (k % 24 == 4)
                    b = a + QPoint(0, pick(-60, 60));
                if (k % 24 == 10)
                    b = a;
                if (k % 24 == 16)
                    b = a + QPoint(1, -1) * pick(-60, 60);
                break;
            default:  // long, now and then near the size where thin lines are still our own
                a = QPoint(pick(-600, 600), pick(-40, 90));
                b = QPoint(pick(-20, 84), pick(-600, 600));
                // Twenty of the 6000 lines start at x = 2^20 or -2^20, in turn: k = 5 to the
                // right, k = 305 to the left.
                if (k % 300 == 5)
                    a.setX(k % 600 == 5 ? 1 << 20 : -(1 << 20));
                break;
            }
            const TColor color = RGBToColor(pick(0, 255), pick(0, 255), pick(0, 255));
            c.Pen.Color = color;
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
            // The position must be right even when the line missed the image altogether.
            ASSERT_EQ(c.PenPos, b);
            ReferenceThinLine(expected, a, b, ToQRgb(color));
            ASSERT_EQ(ours, expected)
                << "format " << int(format) << ", line " << k << ": (" << a.x() << "," << a.y()
                << ") to (" << b.x() << "," << b.y() << ")";
        }
    }
}

TEST(Canvas, ThinLineLeavesSharedCopiesAndPaletteImagesAlone)
{
    TBitmap bmp(10, 10);
    const QImage before = bmp.Image;  // shares the pixels until written
    // The line crosses the full width in the canvas's initial black. The canvas has to detach from
    // the shared pixels before writing, or the copy taken above would change too.
    bmp.Canvas.MoveTo(-5, 4);
    bmp.Canvas.LineTo(20, 4);
    EXPECT_EQ(bmp.Canvas.Pixel(0, 4), clBlack);
    EXPECT_EQ(before.pixel(0, 4), qRgb(255, 255, 255));

    // An opaque colour is no palette index: nothing is drawn, as before.
    QImage indexed(8, 8, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    indexed.setColor(0, qRgb(255, 255, 255));
    indexed.setColor(1, qRgb(0, 0, 0));
    indexed.fill(0);
    // copy() duplicates the pixels at once, so even a write that bypassed Qt's sharing could not
    // alter the image compared against.
    const QImage untouched = indexed.copy();
    TCanvas c(indexed);
    c.MoveTo(0, 0);
    c.LineTo(7, 7);
    EXPECT_EQ(indexed, untouched);
    // The pen position advances although no pixel was drawn.
    EXPECT_EQ(c.PenPos, QPoint(7, 7));
}

TEST(Canvas, WidePenHasRoundEnds)
{
    TBitmap bmp(80, 60);
    TCanvas& c = bmp.Canvas;
    c.Pen.Color = clGray;
    c.Pen.Width = 16;
    c.MoveTo(20, 30);
    c.LineTo(60, 30);
    const QRect band = Extent(c, clGray);
    EXPECT_NEAR(band.height(), 16, 1);
    EXPECT_NEAR(band.left(), 12, 1);  // a round cap of radius 8 past each end
    EXPECT_NEAR(band.right(), 67, 1);
    // This point lies 7 left of and 7 above the line's start, about 9.9 away and so outside radius
    // 8; a square cap would cover it.
    EXPECT_EQ(c.Pixel(13, 23), clWhite);  // the cap is round, not square
    EXPECT_EQ(c.Pixel(20, 30), clGray);
}

// A box is given by int corners, but its width and height, and the edges
// next to it, need not fit an int: a box far off draws nothing, one across
// the whole int range draws its part on the image.
TEST(Canvas, BoxesAtTheEndsOfTheIntRange)
{
    TBitmap bmp(20, 10);
    TCanvas& c = bmp.Canvas;
    c.Pen.Color = clRed;
    c.Brush.Color = clBlue;
    c.Font.Color = clRed;
    const QImage Blank = bmp.Image.copy();
    for (const int Far : {INT_MIN, INT_MAX - 5}) {
        c.Ellipse(Far, Far, Far + 5, Far + 5);
        c.Ellipse(Far, 2, Far + 5, 7);
        c.Ellipse(-INT_MAX, Far, INT_MAX, Far + 5);
        c.Rectangle(-INT_MAX, Far, INT_MAX, Far + 5);
        c.FillRect(Far, -INT_MAX, Far + 5, INT_MAX);
        c.TextOut(Far, Far, QStringLiteral("Far"));
        EXPECT_EQ(bmp.Image, Blank) << Far;
    }
    c.TextOut(INT_MAX - 5, 0, QStringLiteral("Far"));
    EXPECT_EQ(c.PenPos, QPoint(INT_MAX, 0));

    // Rows 2 and 7 are the outline, the rows between them the inside.
    c.Rectangle(INT_MIN, 2, INT_MAX, 8);
    EXPECT_EQ(Extent(c, clRed), QRect(0, 2, 20, 6));
    EXPECT_EQ(Extent(c, clBlue), QRect(0, 3, 20, 4));
    EXPECT_EQ(Count(c, clBlue), 20 * 4);
    bmp.SetSize(20, 10);
    c.FillRect(INT_MIN, 2, INT_MAX, 8);
    EXPECT_EQ(Count(c, clBlue), 20 * 6);
    EXPECT_EQ(Extent(c, clBlue), QRect(0, 2, 20, 6));
    // The ellipse of such a box is all but flat across the image: its inside
    // covers whole rows, and nothing falls outside the box.
    bmp.SetSize(20, 10);
    c.Ellipse(INT_MIN, 2, INT_MAX, 8);
    EXPECT_TRUE(QRect(0, 2, 20, 6).contains(Extent(c, clRed).united(Extent(c, clBlue))));
    EXPECT_GE(Count(c, clBlue), 20 * 3);
    EXPECT_EQ(Count(c, clBlue) % 20, 0);
}

TEST(Canvas, TextIsPlacedByItsTopLeftCorner)
{
    TBitmap bmp(120, 40);
    TCanvas& c = bmp.Canvas;
    c.Font.Height = 11;
    c.Font.Bold = true;
    c.Font.Color = clRed;
    c.Brush.Style = bsClear;
    c.TextOut(10, 5, QStringLiteral("W1AW"));
    const QRect ink = Extent(c, clRed);
    // Without any ink the rectangle is null and the position checks below would mean nothing, so
    // the test stops here.
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.top(), 5);
    EXPECT_LE(ink.top(), 5 + 4);  // the capitals start just below the top
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.left(), 11);
    EXPECT_LT(ink.bottom(), 5 + c.TextHeight(QStringLiteral("W1AW")));
    EXPECT_EQ(c.PenPos, QPoint(10 + c.TextWidth(QStringLiteral("W1AW")), 5));
    // Not antialiased: every touched pixel is the font colour or the background.
    EXPECT_EQ(Count(c, clRed) + Count(c, clWhite), 120 * 40);

    // A solid brush fills the text's box first.
    bmp.SetSize(120, 40);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlue;
    c.TextOut(0, 0, QStringLiteral("10.00"));
    EXPECT_EQ(c.Pixel(0, 0), clBlue);
    // The box covers columns 0 to TextWidth - 1, which makes this the first column right of it.
    EXPECT_EQ(c.Pixel(c.TextWidth(QStringLiteral("10.00")), 0), clWhite);
}

TEST(Canvas, TextMatchesAFreshFontOnEveryPixelWhenTheFontChanges)
{
    // Each text drawn as it would be with the font looked up anew: box in the
    // brush, then the text at its ascent.
    auto reference = [](QImage& image, const TFont& font, const TBrush& brush, QPoint at,
                        const QString& text) {
        const QFont f = font.ToQFont();
        const QFontMetrics fm(f);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        if (brush.Style == bsSolid)
            p.fillRect(QRect(at.x(), at.y(), fm.horizontalAdvance(text), fm.height()),
                       ToQColor(brush.Color));
        p.setFont(f);
        p.setPen(ToQColor(font.Color));
        p.drawText(QPoint(at.x(), at.y() + fm.ascent()), text);
        // Returns where the pen should stand after the text: moved right by the advance width,
        // still at the top of the line.
        return QPoint(at.x() + fm.horizontalAdvance(text), at.y());
    };
    // Most steps change only some of the font's properties, so a font kept from the step before
    // would show up in the measurements or pixels. The empty text at the end has no advance, and
    // the pen stays at its start.
    struct Step {
        const char* name;
        int height;
        bool bold;
        TBrushStyle brush;
        int x, y;
        const char* text;
    };
    // The same text in turn with another height, boldness and face, texts
    // repeated and changed, partly off the image.
    const Step steps[] = {
        {"Tahoma", 11, true, bsClear, 11, 6, "10.00"},
        {"Tahoma", 11, true, bsClear, 10, 5, "10.00"},
        {"Tahoma", 20, true, bsClear, 30, 20, "10.00"},
        {"Tahoma", 20, false, bsSolid, 60, 40, "10.00"},
        {"Tahoma", 20, false, bsSolid, 60, 60, "W1AW"},
        {"Times New Roman", 20, false, bsClear, 5, 70, "W1AW"},
        {"tahoma", 11, false, bsSolid, -8, -3, "W1AW"},
        {"Tahoma", 11, false, bsSolid, 150, 85, "Sydney"},
        {"Tahoma", 0, true, bsSolid, 20, 50, "0.5"},
        {"Tahoma", 11, true, bsClear, 90, 30, ""},
    };
    TBitmap bmp(160, 90);
    QImage expected = bmp.Image.copy();
    TCanvas& c = bmp.Canvas;
    int k = 0;
    for (const Step& s : steps) {
        c.Font.Name = QString::fromLatin1(s.name);
        c.Font.Height = s.height;
        c.Font.Bold = s.bold;
        c.Font.Color = RGBToColor(40 * k, 255 - 20 * k, 100);
        c.Brush.Style = s.brush;
        c.Brush.Color = RGBToColor(200, 30 * k, 0);
        const QString text = QString::fromLatin1(s.text);
        // Measuring comes before drawing, so TextWidth and TextHeight must notice the changed font
        // by themselves and cannot rely on TextOut having done so.
        const QFontMetrics fm(c.Font.ToQFont());
        EXPECT_EQ(c.TextWidth(text), fm.horizontalAdvance(text)) << k;
        EXPECT_EQ(c.TextHeight(text), fm.height()) << k;
        c.TextOut(s.x, s.y, text);
        // The call to reference also draws the text into expected, so it has to run before the
        // images are compared on the next line.
        EXPECT_EQ(c.PenPos, reference(expected, c.Font, c.Brush, QPoint(s.x, s.y), text)) << k;
        ASSERT_EQ(bmp.Image, expected) << "step " << k;
        ++k;
    }
}

TEST(Canvas, SettingsStayUntilChangedAlsoAcrossAssign)
{
    TBitmap work(30, 30);
    work.Canvas.Brush.Color = clNavy;
    work.Canvas.FillRect(0, 0, 30, 30);
    TBitmap map(10, 10);
    map.Canvas.Pen.Color = clYellow;
    map.Canvas.Font.Bold = true;
    // Assign brings over size and pixels but not the settings: map grows from 10 to 30 pixels and
    // keeps its own yellow pen and bold font.
    map.Assign(work);
    EXPECT_EQ(map.Width(), 30);
    EXPECT_EQ(map.Canvas.Pixel(29, 29), clNavy);
    EXPECT_EQ(map.Canvas.Pen.Color, clYellow);
    EXPECT_TRUE(map.Canvas.Font.Bold);
    map.Canvas.MoveTo(0, 0);
    map.Canvas.LineTo(5, 0);
    EXPECT_EQ(map.Canvas.Pixel(4, 0), clYellow);
    EXPECT_EQ(work.Canvas.Pixel(4, 0), clNavy);  // a copy, not shared
}

TEST(Canvas, PixelsAndDraw)
{
    TBitmap bmp(5, 5);
    bmp.Canvas.SetPixel(2, 3, 0x808080);
    EXPECT_EQ(bmp.Canvas.Pixel(2, 3), 0x808080u);
    EXPECT_EQ(bmp.Canvas.Pixel(-1, 0), kInvalidColor);
    EXPECT_EQ(bmp.Canvas.Pixel(5, 0), kInvalidColor);
    bmp.Canvas.SetPixel(7, 7, clRed);  // ignored
    QImage icon(2, 2, QImage::Format_RGB32);
    icon.fill(ToQColor(clLime));
    // Of the 2 x 2 icon only the top left pixel falls on the 5 x 5 bitmap, whose last column and
    // row are 4.
    bmp.Canvas.Draw(4, 4, icon);  // clipped at the edge
    EXPECT_EQ(bmp.Canvas.Pixel(4, 4), clLime);
    EXPECT_EQ(Count(bmp.Canvas, clLime), 1);
}

TEST(Canvas, FloodFillFillsTheConnectedAreaOnly)
{
    TBitmap mask(50, 30);
    TCanvas& c = mask.Canvas;
    // A grey ring splits the white into inside and outside; a diagonal gap
    // does not connect (row and column neighbours only).
    c.Pen.Color = clGray;
    c.Brush.Style = bsClear;
    // The outline runs along columns 10 to 29 and rows 5 to 24, leaving 18 x 18 pixels inside. The
    // clear brush keeps those white for the fill.
    c.Rectangle(10, 5, 30, 25);
    c.SetPixel(40, 10, clGray);
    c.SetPixel(41, 11, clGray);
    c.SetPixel(40, 12, clGray);
    c.SetPixel(39, 11, clGray);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlack;
    // With fsSurface the colour passed is the one to be replaced; the new colour comes from the
    // brush.
    c.FloodFill(20, 15, clWhite, fsSurface);
    EXPECT_EQ(c.Pixel(20, 15), clBlack);
    EXPECT_EQ(c.Pixel(11, 6), clBlack);
    EXPECT_EQ(c.Pixel(5, 5), clWhite);
    EXPECT_EQ(Count(c, clBlack), 18 * 18);
    c.FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(c.Pixel(40, 11), clWhite);  // enclosed by the diamond's corners
    EXPECT_EQ(c.Pixel(49, 29), clBlack);
    // Seeds outside, or on another colour, fill nothing.
    const QImage before = mask.Image;
    // Red is not on the mask yet, so any pixel filled by one of these three calls would make it
    // differ from the copy.
    c.Brush.Color = clRed;
    c.FloodFill(-9, 15, clWhite, fsSurface);
    c.FloodFill(797, 15, clWhite, fsSurface);
    c.FloodFill(10, 5, clWhite, fsSurface);
    EXPECT_EQ(mask.Image, before);
    // Border style: everything up to the grey.
    c.FloodFill(20, 15, clGray, fsBorder);
    // With fsBorder the colour names the boundary instead. The inside, black by now, turns red
    // although black was never passed, and the grey ring keeps the fill from the outside.
    EXPECT_EQ(c.Pixel(20, 15), clRed);
    EXPECT_EQ(c.Pixel(5, 5), clBlack);
}

// The corridors between the walls form a path of roughly three million rows in all; a fill that
// called itself for each step could run out of stack on it.
TEST(Canvas, FloodFillOfAHugeAreaDoesNotRecurse)
{
    TBitmap big(4000, 3000);
    // A comb makes a long winding area.
    big.Canvas.Pen.Color = clBlack;
    for (int x = 2; x < 4000; x += 4) {
        // LineTo leaves out its end pixel, so walls in turn cover rows 1 to 2999 with a gap at the
        // top (x = 2) and rows 0 to 2998 with a gap at the bottom (x = 6). The fill has to go down
        // one corridor and up the next.
        big.Canvas.MoveTo(x, (x / 4) % 2 ? 0 : 1);
        big.Canvas.LineTo(x, (x / 4) % 2 ? 2999 : 3000);
    }
    big.Canvas.Brush.Color = clRed;
    big.Canvas.FloodFill(0, 0, clWhite, fsSurface);
    // This corner lies beyond the last wall, x = 3998, and turns red only if the fill got past all
    // 1000 walls.
    EXPECT_EQ(big.Canvas.Pixel(3999, 2999), clRed);
    EXPECT_EQ(big.Canvas.Pixel(1, 1500), clRed);
}
