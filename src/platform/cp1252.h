// Windows-1252: the 8-bit code page of the data and settings files.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace platform {

// Every byte maps to one character: 0x80..0x9F to the code page's letters and
// signs (0x80 is the euro sign), its five unused bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) to the control characters U+0081 etc. as Windows maps them, and every
// other byte to the Unicode character of the same number. So decoding and
// encoding any byte string gives the same bytes back.
QString DecodeCp1252(const QByteArray& Bytes);
// Characters the code page has no byte for become '?'; a surrogate pair counts
// as one character (one '?').
QByteArray EncodeCp1252(const QString& Text);

// The sign written after degrees in position and status texts: byte 0xBA.
inline constexpr QChar kDegreeSign{char16_t(0x00BA)};

}  // namespace platform
