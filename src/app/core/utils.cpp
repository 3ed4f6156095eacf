/*
 * Both profile reads end in the TProfile overload, which cuts the result through TrimAtNull; the
 * other wrappers pass straight to the platform, ShellExec only after checking its arguments.
 */
#include "app/core/utils.h"

#include "platform/oshelp.h"
#include "platform/profile.h"

#include <climits>
#include <cstdlib>

int AbsDiff(int A, int B)
{
    // A is widened first, so the subtraction runs in 64 bits and cannot overflow: INT_MAX and -1
    // give 2147483648, which the next line caps at 2147483647.
    const long long d = std::llabs(static_cast<long long>(A) - B);
    return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

void TrimAtNull(const QString& Raw, QString& Trimmed)
{
    // A NUL at index 0 gives an empty text; one at index 2 keeps two characters.
    const qsizetype nul = Raw.indexOf(QChar(u'\0'));
    Trimmed = nul < 0 ? Raw : Raw.left(nul);
}

double UtcBias()
{
    return platform::UtcBias();
}

bool ShellExec(const QString& Verb, const QString& FileName, const QString& Params,
               const QString& Dir)
{
    Q_UNUSED(Dir);
    // The verb matches in any letter case.
    const bool open = Verb.isEmpty() || Verb.compare(u"open", Qt::CaseInsensitive) == 0;
    if (!open || !Params.isEmpty())
        return false;
    return platform::ShellExec(FileName);
}

QString ReadProfileString(const QString& FileName, const QString& Section, const QString& Key,
                          const QString& Default, int Size)
{
    // Each call constructs its own TProfile, which lasts only for this statement.
    return ReadProfileString(platform::TProfile(FileName), Section, Key, Default, Size);
}

QString ReadProfileString(const platform::TProfile& Profile, const QString& Section,
                          const QString& Key, const QString& Default, int Size)
{
    QString value;
    TrimAtNull(Profile.GetString(Section, Key, Default, Size), value);
    return value;
}

bool WriteProfileString(const QString& FileName, const QString& Section, const QString& Key,
                        const QString& Value)
{
    return platform::WritePrivateProfileString(FileName, Section, Key, Value);
}
