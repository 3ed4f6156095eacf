// Clock and shell services: the local time zone's offset, and opening web
// pages in the user's browser.
#pragma once

#include <QString>
#include <QUrl>

#include <ctime>
#include <functional>

namespace platform {

// The bias in the Windows sense, UTC = local time + bias, for the zone and
// daylight-saving state in force at the moment When (now by default), from
// the C library's local-time offset. Minutes are rounded to the nearest
// (zones of whole seconds are historical); an hour east of UTC with daylight
// saving in force gives -120. A clock the C library cannot break down gives 0.
int UtcBiasMinutesAt(std::time_t When);
int UtcBiasMinutes();

// The same in days, to add to the local date-time (Now()) to get UTC; from
// the exact offset in seconds.
double UtcBiasAt(std::time_t When);
double UtcBias();

// True for an absolute http or https address with a host, and no blanks or
// control characters in it.
bool IsWebAddress(const QString& Address);

// Hands Address to the desktop's URL handler (QDesktopServices::openUrl; no
// shell is involved) when it is a web address; anything else (file:,
// javascript:, a bare path or command) is refused. Returns whether the
// handler accepted it.
bool ShellExec(const QString& Address);

// Tests replace the opener so no browser starts. An empty opener restores the
// desktop's. Returns the opener installed before.
using UrlOpener = std::function<bool(const QUrl& Url)>;
UrlOpener SetUrlOpener(UrlOpener Opener);

}  // namespace platform
