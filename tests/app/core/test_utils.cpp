/*
 * Checks the small helpers for integer distance, cutting text at a NUL, INI files and opening web
 * addresses. The INI tests write into a temporary folder that goes away with the test. The address
 * test installs its own opener, so no browser starts, and puts the earlier one back at the end.
 */
#include "app/core/utils.h"
#include "platform/oshelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>

TEST(Utils, AbsDiffSaturatesInsteadOfWrapping)
{
    struct Case {
        int a, b, expected;
    };
    // INT_MAX minus INT_MIN is 4294967295, which wraps to -1 in 32 bits and would pass for a gap
    // of 1. The last case is exactly INT_MAX and fits without being capped.
    const Case cases[] = {
        {3, 10, 7},
        {-5, 5, 10},
        {10, 3, 7},
        {INT_MIN, INT_MIN, 0},
        // These wrap in 32-bit arithmetic and would look like small gaps.
        {INT_MAX, INT_MIN, INT_MAX},
        {INT_MIN, INT_MAX, INT_MAX},
        {0, INT_MIN, INT_MAX},
        {INT_MIN + 1, 0, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsDiff(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(Utils, TrimAtNullCutsBeforeFirstNul)
{
    // Starts with old text, so a call that leaves the output alone would be noticed.
    QString out = QStringLiteral("old");
    TrimAtNull(QStringLiteral("abc"), out);
    EXPECT_EQ(out, QStringLiteral("abc"));
    TrimAtNull(QString(QChar(u'\0')) + QStringLiteral("abc"), out);
    EXPECT_EQ(out, QString());
    // With two NULs in the text the first one decides, and the c between them is dropped.
    TrimAtNull(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c") + QChar(u'\0'), out);
    EXPECT_EQ(out, QStringLiteral("ab"));
}

TEST(Utils, ProfileStringsReadAndWriteOneKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("KORVEL.INI"));
    const QString sec = QStringLiteral("Persistent Settings");

    // The file does not exist yet, so the default comes back.
    EXPECT_EQ(ReadProfileString(ini, sec, QStringLiteral("Year"), QStringLiteral("dflt"), 8),
              QStringLiteral("dflt"));
    ASSERT_TRUE(WriteProfileString(ini, sec, QStringLiteral("Year"), QStringLiteral("123456789")));
    ASSERT_TRUE(WriteProfileString(ini, sec, QStringLiteral("AutoUpdate"), QString()));
    // The size of 8 includes room for a closing NUL, so seven of the nine digits remain.
    EXPECT_EQ(ReadProfileString(ini, sec, QStringLiteral("Year"), QString(), 8),
              QStringLiteral("1234567"));
    // A key that is present with an empty value is not a missing key, so the default is not used.
    EXPECT_EQ(ReadProfileString(ini, sec, QStringLiteral("AutoUpdate"), QStringLiteral("dflt"), 8),
              QString());
    // The default is cut to the size just as a stored value is.
    EXPECT_EQ(
        ReadProfileString(ini, sec, QStringLiteral("Missing"), QStringLiteral("123456789"), 8),
        QStringLiteral("1234567"));

    // A write into a folder's name fails and says so.
    EXPECT_FALSE(WriteProfileString(dir.path(), sec, QStringLiteral("Year"), QStringLiteral("1")));
    EXPECT_EQ(ReadProfileString(dir.path(), sec, QStringLiteral("Year"), QStringLiteral("d"), 8),
              QStringLiteral("d"));
}

TEST(Utils, ProfileValueStopsAtNul)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("nul.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because a QByteArray made from the bare literal would end at the NUL.
    // The 14 bytes are 5 for the section line and 9 for the key line.
    f.write(QByteArray("[S]\r\nK=ab\0cd\r\n", 14));
    f.close();
    EXPECT_EQ(ReadProfileString(ini, QStringLiteral("S"), QStringLiteral("K"), QString(), 20),
              QStringLiteral("ab"));
}

TEST(Utils, ShellExecOpensOnlyWebAddresses)
{
    QList<QUrl> opened;
    bool accept = true;
    // The opener holds references to opened and accept, so it must not stay installed after this
    // test returns.
    const platform::UrlOpener before = platform::SetUrlOpener([&](const QUrl& url) {
        opened.append(url);
        return accept;
    });
    const QString page = QStringLiteral("https://example.org/Beacon/BeaconSchedule.html");

    EXPECT_TRUE(ShellExec(QStringLiteral("open"), page, QString(), QString()));
    EXPECT_TRUE(ShellExec(QStringLiteral("open"), QStringLiteral("http://example.org/"), QString(),
                          QString()));
    EXPECT_FALSE(ShellExec(QStringLiteral("open"), QStringLiteral("file:///etc/passwd"), QString(),
                           QString()));
    EXPECT_FALSE(
        ShellExec(QStringLiteral("open"), QStringLiteral("/bin/sh"), QString(), QString()));
    EXPECT_FALSE(
        ShellExec(QStringLiteral("open"), QStringLiteral("calc.exe"), QString(), QString()));
    // Another verb or any parameter is refused even though the address itself is acceptable.
    EXPECT_FALSE(ShellExec(QStringLiteral("print"), page, QString(), QString()));
    EXPECT_FALSE(ShellExec(QStringLiteral("open"), page, QStringLiteral("-x"), QString()));
    // Two calls succeeded and two addresses arrived, so the refused ones never reached the opener.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(page));

    accept = false;  // the handler's refusal is the result
    EXPECT_FALSE(ShellExec(QStringLiteral("open"), page, QString(), QString()));
    platform::SetUrlOpener(before);
}
