// Keys of a plain INI file: "[Section]" lines, then "Key=Value" lines, each
// ending in LF or CR LF. Keys are read one at a time or many from one reading
// of the file (TProfile), and set one at a time or many in one replacement of
// it (WritePrivateProfileStrings); the rules below are the same either way.
//
// The text on disk is Windows-1252 bytes, unless the file starts with a
// UTF-16 byte-order mark (FF FE or FE FF): such a file is UTF-16 in that byte
// order, read as such and written back as such, mark and all, so it keeps
// every character it can hold (a Windows-1252 file stores '?' for one the
// code page lacks). A UTF-8 byte-order mark (EF BB BF) at the very start is
// skipped and kept, the rest read as Windows-1252. A new file is Windows-1252
// without a mark. The mark is not part of the text: it would hide the first
// section.
#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace platform {

// The value of Key in Section of FileName, or Default when the file, the
// section or the key is missing or the file cannot be read (no permission).
// Only a regular file, or a symbolic link to one, is read: anything else (a
// folder, a named pipe, a device) reads as missing and is never opened, so a
// pipe cannot block the call. Section and key names are matched without
// regard to case and with blanks around them ignored; the first section of
// that name is the one searched, and its first line of that key. The value is
// what follows the first '=', blanks around it removed (ASCII white space
// only; a no-break space stays); a value wholly inside a matching pair of
// double or single quotes loses them. The result is cut at a NUL and to at
// most Size - 1 characters (UTF-16 code units; Size <= 1 gives an empty
// text); a Default is cut the same way. An existing key with an empty value
// gives an empty text. Lines starting with ';' and lines without '=' are not
// keys. Only the first 1 MiB of a file is read (bytes, the mark's included);
// NULs and long lines are ordinary text.
QString GetPrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                                const QString& Default, int Size);

// Sets Key in Section of FileName to Value, written as "Key=Value". An
// existing key's line is replaced in place; a new key goes after the last
// non-blank line of the section's first occurrence; a new section goes at the
// end of the file; everything else (other keys, sections, comments, blank
// lines, line ends) stays as it was. A missing file is created (CR LF line
// ends). The file keeps its form: a byte-order mark at its start stays there,
// once, and a UTF-16 file stays UTF-16 in its byte order. CR, LF and NUL are
// removed from the section, key and value first, so a value can never add a
// line.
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
// nothing); the old file cannot be read, is larger than 1 MiB or is a UTF-16
// file whose last byte is no whole character (written back it would lose its
// tail).
bool WritePrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                               const QString& Value);

// One key to set: Section, Key and Value as WritePrivateProfileString takes
// them.
struct TProfileString {
    QString Section;
    QString Key;
    QString Value;
};

// Sets every key of Strings, in their order, in one replacement of the file:
// the bytes written are those that one WritePrivateProfileString call per key
// would leave, call after call (a key set twice keeps the later value, a key
// follows the keys and sections set before it), but the file is replaced
// once, so a failure or a kill at any moment leaves the old file or the new
// one, whole, never some keys new beside old ones. A key that its own call
// would refuse (no section or key name; the text before it has grown past
// 1 MiB) is left out, as that call would leave it. The file rules are those
// of WritePrivateProfileString. Returns true only when the file was written
// with every key in it; nothing is written when no key can be.
bool WritePrivateProfileStrings(const QString& FileName, const QList<TProfileString>& Strings);

// One reading of a profile file: the file is read when the object is made,
// and each lookup then answers as GetPrivateProfileString would have
// answered it at that moment, with the same rules (names without regard to
// case, the first section and first key, blanks, quotes, NUL, Size, the 1 MiB
// limit; a file that is missing, cannot be read or is not a regular file
// gives every Default). For reading many keys without reading the file for
// each.
class TProfile {
public:
    explicit TProfile(const QString& FileName);

    QString GetString(const QString& Section, const QString& Key, const QString& Default,
                      int Size) const;

private:
    // A name or value: where it lies in FText.
    struct TSpan {
        qsizetype Start = 0;
        qsizetype Size = 0;
    };
    struct TKey {
        TSpan Name;
        TSpan Value;
    };
    // Its keys are FKeys[FirstKey, EndKey).
    struct TSection {
        TSpan Name;
        qsizetype FirstKey = 0;
        qsizetype EndKey = 0;
    };

    QStringView View(TSpan Span) const { return QStringView(FText).mid(Span.Start, Span.Size); }

    QString FText;
    std::vector<TSection> FSections;
    std::vector<TKey> FKeys;
};

// Most bytes of a file that the calls read.
inline constexpr qint64 kProfileReadLimit = 1024 * 1024;

}  // namespace platform
