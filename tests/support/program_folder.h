// A temporary program folder with fixture files (KORVEL_TEST_FIXTURES), and a
// fixed local clock, for the tests of the program's files and windows.
#pragma once

#include "platform/datetime.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

class TProgramFolder {
public:
    QString Path() const { return FDir.path() + QLatin1Char('/'); }
    QString File(const QString& Name) const { return Path() + Name; }
    QString Ini() const { return File(QStringLiteral("KORVEL.INI")); }

    void Write(const QString& Name, const QByteArray& Bytes) const
    {
        QFile F(File(Name));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
        F.write(Bytes);
    }
    QByteArray Read(const QString& Name) const
    {
        QFile F(File(Name));
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    // Copies tests/app/fixtures/<Fixture> into the folder as Name.
    void CopyFixture(const QString& Fixture, const QString& Name) const
    {
        QFile F(QStringLiteral(KORVEL_TEST_FIXTURES "/") + Fixture);
        ASSERT_TRUE(F.open(QIODevice::ReadOnly)) << Fixture.toStdString();
        Write(Name, F.readAll());
    }

private:
    QTemporaryDir FDir;
};

// Replaces the local clock (and the time zone) for one test.
class TFixedClock {
public:
    // Local is a day count; Zone a POSIX TZ value ("UTC0", "XYZ-10" for ten
    // hours east of UTC).
    TFixedClock(double Local, const char* Zone)
    {
        if (const char* Old = std::getenv("TZ"))
            FOldZone = Old, FHadZone = true;
        setenv("TZ", Zone, 1);
        tzset();
        FPrevious = platform::SetClock([Local] { return Local; });
    }
    ~TFixedClock()
    {
        platform::SetClock(FPrevious);
        if (FHadZone)
            setenv("TZ", FOldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;

private:
    platform::TClock FPrevious;
    std::string FOldZone;
    bool FHadZone = false;
};
