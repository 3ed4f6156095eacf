// Drawing on off-screen images with exact pixel rules: no
// antialiasing, a box's right and bottom edges lie outside its shape, a line
// leaves out its end pixel, text is placed by its top-left corner, wide pens
// have round ends and joins, and pen, brush and font stay set until changed.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>

namespace platform {

// A colour packed red in the low byte, then green, then blue: $00FFFF is
// yellow. The only conversions to and from Qt's colours are below.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// What Pixel() gives for a point outside the image.
inline constexpr TColor kInvalidColor = 0xFFFFFFFF;

// Red, green, blue each 0..255 (other bits dropped).
constexpr TColor RGBToColor(int Red, int Green, int Blue)
{
    return TColor(Red & 0xFF) | (TColor(Green & 0xFF) << 8) | (TColor(Blue & 0xFF) << 16);
}
constexpr int GetRValue(TColor C)
{
    return int(C & 0xFF);
}
constexpr int GetGValue(TColor C)
{
    return int((C >> 8) & 0xFF);
}
constexpr int GetBValue(TColor C)
{
    return int((C >> 16) & 0xFF);
}

// Opaque Qt colours; the bits above the low 24 are ignored.
QRgb ToQRgb(TColor C);
QColor ToQColor(TColor C);
// Alpha is dropped.
TColor FromQRgb(QRgb C);
TColor FromQColor(const QColor& C);

// The family to use for a font name of the layouts: "Tahoma" is
// TahomaFamily() (fonts.h), "Times New Roman" becomes "Liberation Serif";
// others stay.
QString ResolveFontFamily(const QString& Name);

enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };
// fsSurface fills the area of the given colour around the seed; fsBorder fills
// the area around the seed up to pixels of the given colour.
enum TFillStyle { fsSurface, fsBorder };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;  // pixels; below 1 counts as 1
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;  // bsClear: shapes unfilled, text without a box
};

struct TFont {
    QString Name = QStringLiteral("Tahoma");
    int Height = 11;  // character height in pixels (the em, without leading)
    bool Bold = false;
    TColor Color = clBlack;
    QFont ToQFont() const;  // not antialiased, so text pixels are exact
};

// Draws on an image owned elsewhere (which must outlive the canvas and not be
// painted on by anyone else during a call). Coordinates are pixels; points
// outside the image are clipped. A box may lie anywhere in the int range:
// its width and height need not fit an int, and one wholly off the image
// draws nothing.
class TCanvas {
public:
    explicit TCanvas(QImage& Image)
        : Image_(&Image)
    {
    }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    QPoint PenPos{0, 0};

    void MoveTo(int X, int Y);
    // A line from PenPos to (X, Y) in the pen, leaving out the pixel (X, Y) for
    // a one-pixel pen; PenPos becomes (X, Y).
    void LineTo(int X, int Y);
    // The ellipse inside the box from (X1, Y1) to (X2, Y2), right and bottom
    // edge excluded (columns X1..X2-1, rows Y1..Y2-1): outline in the pen,
    // inside in the brush.
    void Ellipse(int X1, int Y1, int X2, int Y2);
    // The same box rule; outline in the pen, inside in the brush.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    // Columns X1..X2-1, rows Y1..Y2-1 in the brush colour, no outline (a clear
    // brush fills nothing).
    void FillRect(int X1, int Y1, int X2, int Y2);
    // Text with its top-left corner at (X, Y) in the font; a solid brush first
    // fills the text's box, a clear one leaves the background. PenPos becomes
    // (X + TextWidth(Text), Y), the column saturated at the int range.
    void TextOut(int X, int Y, const QString& Text);
    int TextWidth(const QString& Text) const;
    int TextHeight(const QString& Text) const;

    // kInvalidColor outside the image; setting outside does nothing.
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);

    // Copies Source with its top-left corner at (X, Y).
    void Draw(int X, int Y, const QImage& Source);

    // Fills with the brush colour the area around (X, Y) connected through row
    // and column neighbours: of colour Color (fsSurface) or up to colour Color
    // (fsBorder). A seed outside the image, or not of that area, fills nothing.
    // Iterative, so any area size is safe.
    void FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle);

    QImage& Image() { return *Image_; }
    const QImage& Image() const { return *Image_; }
    int Width() const { return Image_->width(); }
    int Height() const { return Image_->height(); }

private:
    // The font of the last text written or measured, and the width of the
    // last text: the maps write each label twice (shadow, then colour) in one
    // font, and looking the font up and laying the text out again for every
    // call is most of what text costs.
    struct TTextCache {
        bool Valid = false;
        QString Name;
        int Height = 0;
        bool Bold = false;
        QFont Font;
        int Ascent = 0;
        int LineHeight = 0;
        bool HasText = false;
        QString Text;
        int Advance = 0;
    };
    const TTextCache& TextFont() const;
    int Advance(const QString& Text) const;

    QImage* Image_;
    mutable TTextCache TextCache_;
};

// An off-screen bitmap with its canvas. Replacing the picture (Assign,
// SetSize) keeps the canvas's pen, brush and font. The image is 32-bit RGB,
// so every pixel reads back exactly as written.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int Width, int Height);
    explicit TBitmap(const QImage& Source);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // A copy of Source's picture (converted to 32-bit RGB).
    void Assign(const QImage& Source);
    void Assign(const TBitmap& Source) { Assign(Source.Image); }
    // New size, filled white.
    void SetSize(int Width, int Height);
    int Width() const { return Image.width(); }
    int Height() const { return Image.height(); }

    QImage Image;
    TCanvas Canvas{Image};
};

}  // namespace platform
