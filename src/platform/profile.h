// One key at a time of a plain INI file, as the Windows profile-string calls
// do it: "[Section]" lines, then "Key=Value" lines; Windows-1252 bytes on disk,
// lines ending in LF or CR LF.
#pragma once

#include <QString>

namespace platform {

// The value of Key in Section of FileName, or Default when the file, the
// section or the key is missing or the file cannot be read (no permission).
// Only a regular file, or a symbolic link to one, is read: anything else (a
// folder, a named pipe, a device) reads as missing and is never opened, so a
// pipe cannot block the call. Section and key names are matched without regard to case and
// with blanks around them ignored; the first section of that name is the one
// searched, and its first line of that key. The value is what follows the
// first '=', blanks around it removed (ASCII white space only; a no-break
// space stays); a value wholly inside a matching pair
// of double or single quotes loses them. The result is cut at a NUL and to
// at most Size - 1 characters (Size <= 1 gives an empty text); a Default is
// cut the same way. An existing key with an empty value gives an empty text.
// Lines starting with ';' and lines without '=' are not keys. Only the first
// 1 MiB of a file is read; NULs and long lines are ordinary text. A UTF-8
// byte-order mark (EF BB BF) at the very start is skipped.
QString GetPrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                                const QString& Default, int Size);

// Sets Key in Section of FileName to Value, written as "Key=Value". An
// existing key's line is replaced in place; a new key goes after the last
// non-blank line of the section's first occurrence; a new section goes at the
// end of the file; everything else (other keys, sections, comments, blank
// lines, line ends) stays as it was. A missing file is created (CR LF line
// ends). A byte-order mark at the start of the file stays there, once. CR, LF
// and NUL are removed from the section, key and value first, so a value can
// never add a line.
//
// The file is replaced safely: the new text is written beside it
// (".<name>.new", one fixed name, so a write killed half-way leaves at most
// that file, which the next write replaces), flushed to the disk and renamed
// over it, so a failure leaves the old file whole. The new file keeps the old
// one's permission bits (and its owner where the program may give it). Only a
// regular file is replaced; when the path is a symbolic link to one, the
// link's target is replaced and the link stays.
//
// Returns false on failure, leaving the file as it was: the folder or file
// cannot be written; no one may write the file (no write bit at all, such as
// 0444: refused whoever runs the program, root too); the path is not a regular
// file (a folder, a device, a named pipe, a link to one of them or a link to
// nothing); the old file cannot be read or is larger than 1 MiB (written back
// it would lose its tail).
bool WritePrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                               const QString& Value);

// Most bytes of a file that the two calls read.
inline constexpr qint64 kProfileReadLimit = 1024 * 1024;

}  // namespace platform
