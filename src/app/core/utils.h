// Small wrappers around the platform: one key of an INI file, the offset from
// local time to UTC, opening a web page, and two text and integer helpers.
// None of them keeps state. Texts are the decoded Windows-1252 strings of the
// files.
#pragma once

#include "platform/profile.h"

#include <QString>

// |A - B|. Where the difference does not fit a 32-bit integer the result is
// INT_MAX, so a far-off pixel never looks close to another.
int AbsDiff(int A, int B);

// Trimmed := Raw cut before its first NUL (all of Raw when it has none).
void TrimAtNull(const QString& Raw, QString& Trimmed);

// Days to add to the local date-time to get UTC (-120 / 1440 an hour east of
// UTC with daylight saving in force).
double UtcBias();

// Opens FileName with its default handler: only an http or https address with
// the verb "open" (or none) and no parameters; the desktop's URL handler gets
// it, never a shell. Dir is not used: a web address needs no working folder.
// True when the handler accepted the request.
bool ShellExec(const QString& Verb, const QString& FileName, const QString& Params,
               const QString& Dir);

// The value of Key in Section of FileName, at most Size - 1 characters, or
// Default (cut the same way) when the file, section or key is missing. A key
// with an empty value gives an empty text.
QString ReadProfileString(const QString& FileName, const QString& Section, const QString& Key,
                          const QString& Default, int Size);
// The same from one reading of a file, for reading many of its keys.
QString ReadProfileString(const platform::TProfile& Profile, const QString& Section,
                          const QString& Key, const QString& Default, int Size);

// Sets Key in Section of FileName to Value (an empty Value keeps the key with
// an empty value), creating the file or section when missing; the file is
// replaced whole or not at all. True on success.
bool WriteProfileString(const QString& FileName, const QString& Section, const QString& Key,
                        const QString& Value);
