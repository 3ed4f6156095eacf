/*
 * Turns the C library's local-time offset into a bias in minutes or days, and hands checked web
 * addresses to a replaceable opener or the desktop. Both bias forms rest on one offset lookup,
 * while ShellExec and SetUrlOpener share one process-wide opener.
 */
#include "platform/oshelp.h"

#include <QDesktopServices>

#include <cmath>

namespace platform {

namespace {

// Seconds east of UTC in force at When; 0 when the clock cannot be broken down.
long OffsetSeconds(std::time_t When)
{
    std::tm local{};
    if (localtime_r(&When, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

UrlOpener& Opener()
{
    static UrlOpener opener;
    return opener;
}

}  // namespace

int UtcBiasMinutesAt(std::time_t When)
{
    // The sign flips because the bias is added to local time: 7200 seconds east gives -120
    // minutes, or -0.0833 days in UtcBiasAt.
    return int(std::lround(-double(OffsetSeconds(When)) / 60.0));
}

int UtcBiasMinutes()
{
    return UtcBiasMinutesAt(std::time(nullptr));
}

double UtcBiasAt(std::time_t When)
{
    return -double(OffsetSeconds(When)) / 86400.0;
}

double UtcBias()
{
    return UtcBiasAt(std::time(nullptr));
}

bool IsWebAddress(const QString& Address)
{
    for (const QChar c : Address)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
    const QUrl url(Address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return !url.host().isEmpty();
}

bool ShellExec(const QString& Address)
{
    if (!IsWebAddress(Address))
        return false;
    const QUrl url(Address, QUrl::StrictMode);
    if (Opener()) {
        // Calls a copy, so an opener that calls SetUrlOpener while it runs does not destroy itself
        // in mid-call.
        const UrlOpener opener = Opener();
        return opener(url);
    }
    return QDesktopServices::openUrl(url);
}

UrlOpener SetUrlOpener(UrlOpener NewOpener)
{
    UrlOpener previous = std::move(Opener());
    Opener() = std::move(NewOpener);
    return previous;
}

}  // namespace platform
