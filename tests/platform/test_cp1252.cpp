/*
 * Converts between Windows-1252 bytes and QString in both directions, comparing whole strings so
 * that a wrong length fails as well as a wrong character.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeCp1252(text), all);
}

TEST(Cp1252, KnownCharacters)
{
    EXPECT_EQ(DecodeCp1252(QByteArray("\xBA")), QString(kDegreeSign));
    EXPECT_EQ(kDegreeSign.unicode(), 0x00BA);
    EXPECT_EQ(DecodeCp1252(QByteArray("\x80\x9F\xE9\x96")),
              QString::fromUtf8("\u20AC\u0178\u00E9\u2013"));
    EXPECT_EQ(EncodeCp1252(QString::fromUtf8("51.3\u00BAN \u20AC")), QByteArray("51.3\xBAN \x80"));
    // The explicit length of 3 keeps the zero byte and the "b" after it; without a length the
    // literal would end at the zero.
    QByteArray nul("a\0b", 3);
    EXPECT_EQ(EncodeCp1252(DecodeCp1252(nul)), nul);
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    // Cyrillic, CJK, an emoji (one '?' for its surrogate pair) and a lone surrogate.
    QString text = QString::fromUtf8("\u0416\u4E2D\U0001F600");
    // Half a surrogate pair has no valid UTF-8 form, so it is appended as a raw UTF-16 unit.
    text.append(QChar(char16_t(0xD800)));
    EXPECT_EQ(EncodeCp1252(text), QByteArray("????"));
}
