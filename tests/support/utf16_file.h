// Settings files in UTF-16, made with Qt's own converter, so that the tests
// of the profile layer's UTF-16 files do not lean on the layer's own code.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

// Text in UTF-16 of that byte order, its byte-order mark first.
inline QByteArray Utf16File(const QString& Text, bool BigEndian)
{
    QStringEncoder Encode(BigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                          QStringConverter::Flag::WriteBom);
    return Encode(Text);
}
