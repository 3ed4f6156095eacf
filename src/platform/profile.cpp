#include "platform/profile.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

enum class LineKind { Other, Section, Key };

struct Line {
    QString Text;  // without its line end
    QString End;   // "\n", "\r\n" or "" for a last line without one
    LineKind Kind = LineKind::Other;
    QString Name;   // section or key name, trimmed
    QString Value;  // key value, trimmed
};

// Blanks as the INI calls see them: ASCII white space only, so a no-break
// space (byte 0xA0) stays part of a value.
bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

QStringView Trim(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString Trim(const QString& s)
{
    return Trim(QStringView(s)).toString();
}

QString StripBreaks(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    s.remove(QChar(u'\0'));
    return s;
}

// What one line is. Its text may still end in the CR of a CR LF: a CR is a
// blank, trimmed like any other.
struct TLineSense {
    LineKind Kind = LineKind::Other;
    QStringView Name;
    QStringView Value;
};

TLineSense Sense(QStringView text)
{
    TLineSense sense;
    const QStringView t = Trim(text);
    if (t.startsWith(QLatin1Char('['))) {
        sense.Kind = LineKind::Section;
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        sense.Name = Trim(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return sense;
    }
    if (t.startsWith(QLatin1Char(';')))
        return sense;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return sense;
    sense.Kind = LineKind::Key;
    sense.Name = Trim(t.left(eq));
    sense.Value = Trim(t.mid(eq + 1));
    return sense;
}

void Classify(Line& line)
{
    const TLineSense sense = Sense(line.Text);
    line.Kind = sense.Kind;
    line.Name = sense.Name.toString();
    line.Value = sense.Value.toString();
}

QList<Line> SplitLines(const QString& text)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
        Line line;
        if (nl < 0) {
            line.Text = text.mid(start);
            start = text.size();
        } else {
            qsizetype end = nl;
            if (end > start && text[end - 1] == QLatin1Char('\r'))
                --end;
            line.Text = text.mid(start, end - start);
            line.End = text.mid(end, nl + 1 - end);
            start = nl + 1;
        }
        Classify(line);
        lines.append(std::move(line));
    }
    return lines;
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Reads at most kProfileReadLimit + 1 bytes of a regular file (a symbolic
// link to one is fine). Only a regular file is a settings file: a named pipe
// would block the open until a writer comes, a device can be endless or have
// side effects, so anything else reads as missing and is never opened.
enum class ReadResult { Ok, Missing, NotRegular, Failed };

ReadResult ReadRegularFile(const QByteArray& path, QByteArray& bytes)
{
    bytes.clear();
    struct stat st { };
    if (::stat(path.constData(), &st) != 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    if (!S_ISREG(st.st_mode))
        return ReadResult::NotRegular;
    // Non-blocking, so a pipe put in its place since the look above does not
    // block the open either; then the open file itself is checked.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        result = ReadResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotRegular;
    } else {
        bytes.resize(qsizetype(kProfileReadLimit + 1));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = ReadResult::Failed;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        bytes.truncate(result == ReadResult::Ok ? got : 0);
    }
    ::close(fd);
    return result;
}

// How a file holds its text, told by a byte-order mark at its very start:
// Windows-1252 bytes, with or without the UTF-8 mark that some editors put
// there, or UTF-16 in either byte order after its mark. A write keeps the
// form it found, mark and all; a new file is Windows-1252 without a mark.
enum class TTextForm { Cp1252, Cp1252AfterUtf8Mark, Utf16LE, Utf16BE };

QByteArray MarkOf(TTextForm form)
{
    switch (form) {
    case TTextForm::Cp1252: break;
    case TTextForm::Cp1252AfterUtf8Mark: return QByteArrayLiteral("\xEF\xBB\xBF");
    case TTextForm::Utf16LE: return QByteArrayLiteral("\xFF\xFE");
    case TTextForm::Utf16BE: return QByteArrayLiteral("\xFE\xFF");
    }
    return QByteArray();
}

TTextForm FormOf(const QByteArray& bytes)
{
    for (TTextForm form : {TTextForm::Cp1252AfterUtf8Mark, TTextForm::Utf16LE, TTextForm::Utf16BE})
        if (bytes.startsWith(MarkOf(form)))
            return form;
    return TTextForm::Cp1252;
}

bool IsUtf16(TTextForm form)
{
    return form == TTextForm::Utf16LE || form == TTextForm::Utf16BE;
}

// UTF-16 code units as they are, unpaired surrogates too, so that every
// character such a file holds is written back as it was.
QString DecodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar* d = text.data();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < text.size(); ++i, b += 2)
        d[i] = QChar(char16_t(bigEndian ? b[0] << 8 | b[1] : b[1] << 8 | b[0]));
    return text;
}

QByteArray EncodeUtf16(const QString& text, bool bigEndian)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* b = bytes.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *b++ = char(bigEndian ? u >> 8 : u & 0xFF);
        *b++ = char(bigEndian ? u & 0xFF : u >> 8);
    }
    return bytes;
}

// The file's bytes for a text: its mark, then the text in its form.
QByteArray EncodeText(TTextForm form, const QString& text)
{
    return MarkOf(form)
        + (IsUtf16(form) ? EncodeUtf16(text, form == TTextForm::Utf16BE) : EncodeCp1252(text));
}

// The size in bytes of a file of that form whose text has Chars characters
// (UTF-16 code units).
qsizetype FileBytes(TTextForm form, qsizetype chars)
{
    return MarkOf(form).size() + (IsUtf16(form) ? 2 * chars : chars);
}

// A text as a file of that form holds it once written: what reading the
// written bytes back gives. A Windows-1252 file keeps '?' for a character
// without a byte in the code page; a UTF-16 file keeps every character.
QString AsStored(TTextForm form, const QString& text)
{
    return IsUtf16(form) ? text : DecodeCp1252(EncodeCp1252(text));
}

// A file's text as the calls see it.
struct TFileText {
    QString Text;  // without the mark
    TTextForm Form = TTextForm::Cp1252;
    // Not all of the file: it is larger than the read limit, or a UTF-16
    // file has a last byte that is no whole character. Written back, it
    // would lose that tail.
    bool Partial = false;
};

// The file's text, or false when it exists but cannot be read whole or is not
// a regular file. A missing file reads as empty. A byte-order mark at the very
// start is not part of the text (it would hide the first section): the form
// says which there was, so a write can keep it. The read limit counts bytes,
// the mark's too.
bool ReadFileText(const QByteArray& path, TFileText& file)
{
    file = TFileText();
    QByteArray bytes;
    switch (ReadRegularFile(path, bytes)) {
    case ReadResult::Missing: return true;
    case ReadResult::NotRegular:
    case ReadResult::Failed: return false;
    case ReadResult::Ok: break;
    }
    if (bytes.size() > kProfileReadLimit) {
        file.Partial = true;
        bytes.truncate(kProfileReadLimit);
    }
    file.Form = FormOf(bytes);
    const QByteArrayView body = QByteArrayView(bytes).sliced(MarkOf(file.Form).size());
    if (IsUtf16(file.Form)) {
        file.Partial = file.Partial || body.size() % 2 != 0;
        file.Text = DecodeUtf16(body, file.Form == TTextForm::Utf16BE);
    } else {
        file.Text = DecodeCp1252(body.toByteArray());
    }
    return true;
}

// The file that a write replaces: the path itself, or the file that a
// symbolic link at the path leads to, so the link stays a link. Only a
// regular file is replaced: a device, a pipe or a folder there (or a link to
// one, or a link to nothing) is left alone and the write fails, as replacing
// it would lose what the user put there. Exists tells whether the file is
// there; a missing one is created at the path.
bool FindWriteTarget(const QByteArray& path, QByteArray& target, bool& exists, struct stat& st)
{
    exists = false;
    target = path;
    st = {};
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.constData(), nullptr);
        if (real == nullptr)
            return false;
        target = QByteArray(real);
        std::free(real);
        if (::stat(target.constData(), &st) != 0)
            return false;
    }
    exists = true;
    return S_ISREG(st.st_mode);
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;  // a full disk, a file size limit
        done += n;
    }
    return true;
}

// Puts Bytes in place of Target safely: they are written to a new file beside
// it, flushed to the disk and renamed over it, so a crash or a full disk
// leaves either the old file or the new one, whole. The new file has one fixed
// name (".<name>.new"), so a write killed half-way leaves at most that one
// file behind, and the next write takes its place. Whatever has that name is
// removed first and the file made anew (never opened as it is), so a link or
// another file's second name planted there is not written through. Old is the
// replaced file's status, or null when there was none.
bool ReplaceFile(const QByteArray& target, const QByteArray& bytes, const struct stat* old)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : target.left(slash);
    const QByteArray temp = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".new";
    ::unlink(temp.constData());
    // A new settings file gets the usual mode (0666 less the umask); a
    // replaced one starts private and then takes the old file's owner, when we
    // may give it (root may), and its permission bits.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          old ? 0600 : 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    if (old != nullptr) {
        struct stat now { };
        if (::fstat(fd, &now) == 0 && (now.st_uid != old->st_uid || now.st_gid != old->st_gid)
            && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only root may give a file away: others keep their own ownership.
        }
        ok = ::fchmod(fd, old->st_mode & 0777) == 0;
    }
    // fsync reports a write-back that failed (a full disk) which write() did not.
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // A second copy of the program writing at the same moment may have taken
    // the name meanwhile: rename, or remove, only our own file.
    struct stat mine {
    }, there{};
    const bool ours = ::fstat(fd, &mine) == 0 && ::lstat(temp.constData(), &there) == 0
        && mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
    if (::close(fd) != 0)
        ok = false;
    if (ok && ours && ::rename(temp.constData(), target.constData()) == 0) {
        // The rename itself reaches the disk with the folder's entries.
        const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }
    if (ours)
        ::unlink(temp.constData());
    return false;
}

// Index of the first line of the section's first occurrence, or -1.
qsizetype FindSection(const QList<Line>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].Kind == LineKind::Section && SameName(lines[i].Name, section))
            return i;
    return -1;
}

QString Unquote(const QString& v)
{
    if (v.size() >= 2) {
        const QChar q = v.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && v.back() == q)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

QString CutToBuffer(QString v, int size)
{
    const qsizetype nul = v.indexOf(QChar(u'\0'));
    if (nul >= 0)
        v.truncate(nul);
    if (size <= 1)
        return QString();
    if (v.size() > size - 1)
        v.truncate(size - 1);
    return v;
}

// One key to set. Its names are matched against the file's names as given.
struct TKeySet {
    QString Section;      // trimmed, without line breaks
    QString Key;          // likewise
    QString SectionLine;  // "[Section]"
    QString KeyLine;      // "Key=Value"
};

// False for a key that cannot be set: no section or key name once the line
// breaks and blanks are gone. CR, LF and NUL are removed from all three first,
// so a value can never add a line.
bool MakeKeySet(const TProfileString& string, TKeySet& set)
{
    set.Section = Trim(StripBreaks(string.Section));
    set.Key = Trim(StripBreaks(string.Key));
    if (set.Section.isEmpty() || set.Key.isEmpty())
        return false;
    set.SectionLine = QLatin1Char('[') + set.Section + QLatin1Char(']');
    set.KeyLine = set.Key + QLatin1Char('=') + StripBreaks(string.Value);
    return true;
}

// A profile file's text as lines while keys are set in it. After every set the
// lines are exactly those that a fresh reading of the joined text, written in
// the file's form, gives, so each set sees the text as its own write would
// find it after the writes of the sets before it.
class TDocument {
public:
    TDocument(const QString& text, TTextForm form)
        : FLines(SplitLines(text))
        , FChars(text.size())
        , FForm(form)
    {
    }

    // The length of the joined text.
    qsizetype Chars() const { return FChars; }

    // An existing key's line is replaced in place; a new key goes after the
    // last non-blank line of the section's first occurrence; a new section
    // goes at the end. Everything else stays as it was.
    void Set(const TKeySet& set)
    {
        const QString nl = NewLineEnd();
        Line keyLine;
        keyLine.Text = AsStored(FForm, set.KeyLine);
        keyLine.End = nl;
        Classify(keyLine);

        const qsizetype s = FindSection(FLines, set.Section);
        if (s < 0) {
            if (!FLines.isEmpty() && FLines.back().End.isEmpty())
                SetEnd(FLines.back(), nl);
            Line head;
            head.Text = AsStored(FForm, set.SectionLine);
            head.End = nl;
            Classify(head);
            Insert(FLines.size(), std::move(head));
            Insert(FLines.size(), std::move(keyLine));
            return;
        }
        qsizetype lastFilled = s;
        qsizetype found = -1;
        for (qsizetype i = s + 1; i < FLines.size() && FLines[i].Kind != LineKind::Section; ++i) {
            if (FLines[i].Kind == LineKind::Key && SameName(FLines[i].Name, set.Key)) {
                found = i;
                break;
            }
            if (!Trim(QStringView(FLines[i].Text)).isEmpty())
                lastFilled = i;
        }
        if (found >= 0) {
            Line& line = FLines[found];
            const QString end = line.End.isEmpty() ? nl : line.End;
            FChars += keyLine.Text.size() - line.Text.size();
            line.Text = keyLine.Text;
            Classify(line);
            SetEnd(line, end);
        } else {
            if (FLines[lastFilled].End.isEmpty())
                SetEnd(FLines[lastFilled], nl);
            Insert(lastFilled + 1, std::move(keyLine));
        }
    }

    QString Joined() const
    {
        QString out;
        out.reserve(FChars);
        for (const Line& line : FLines) {
            out += line.Text;
            out += line.End;
        }
        return out;
    }

private:
    // New lines follow the file's own line ends (its first one); a file
    // without any gets CR LF.
    QString NewLineEnd() const
    {
        if (!FLines.isEmpty() && FLines.front().End == QLatin1String("\n"))
            return QStringLiteral("\n");
        return QStringLiteral("\r\n");
    }

    // A CR that ends the line's text belongs to a LF put after it, as a
    // reading of the joined text would take it.
    void SetEnd(Line& line, const QString& end)
    {
        FChars += end.size() - line.End.size();
        line.End = end;
        if (line.End == QLatin1String("\n") && line.Text.endsWith(QLatin1Char('\r'))) {
            line.Text.chop(1);
            line.End = QStringLiteral("\r\n");
        }
    }

    void Insert(qsizetype at, Line line)
    {
        FChars += line.Text.size() + line.End.size();
        FLines.insert(at, std::move(line));
    }

    QList<Line> FLines;
    qsizetype FChars = 0;
    TTextForm FForm;
};

}  // namespace

TProfile::TProfile(const QString& FileName)
{
    // A file that cannot be read leaves no sections: every lookup gives its
    // default.
    TFileText file;
    if (!ReadFileText(QFile::encodeName(FileName), file))
        return;
    FText = std::move(file.Text);
    // Only sections and keys are kept, as places in the text: a file of a
    // million empty lines costs one pass and nothing more.
    const QStringView text(FText);
    const auto span = [&](QStringView part) {
        return TSpan{part.isEmpty() ? 0 : qsizetype(part.data() - text.data()), part.size()};
    };
    const qsizetype size = text.size();
    for (qsizetype start = 0, end = 0; start < size; start = ++end) {
        while (end < size && text[end] != QLatin1Char('\n'))
            ++end;
        const TLineSense sense = Sense(text.mid(start, end - start));
        if (sense.Kind == LineKind::Section) {
            const auto first = qsizetype(FKeys.size());
            FSections.push_back(TSection{span(sense.Name), first, first});
        } else if (sense.Kind == LineKind::Key && !FSections.empty()) {
            FKeys.push_back(TKey{span(sense.Name), span(sense.Value)});
            FSections.back().EndKey = qsizetype(FKeys.size());
        }
    }
}

QString TProfile::GetString(const QString& Section, const QString& Key, const QString& Default,
                            int Size) const
{
    // A default loses its trailing spaces.
    QString fallback = Default;
    while (!fallback.isEmpty() && fallback.back() == QLatin1Char(' '))
        fallback.chop(1);
    fallback = CutToBuffer(fallback, Size);

    const QStringView section = Trim(QStringView(Section));
    const QStringView key = Trim(QStringView(Key));
    if (key.isEmpty())
        return fallback;
    // The first section of that name is the one searched, and its first key
    // of that name.
    for (const TSection& s : FSections) {
        if (!SameName(View(s.Name), section))
            continue;
        for (qsizetype k = s.FirstKey; k < s.EndKey; ++k)
            if (SameName(View(FKeys[std::size_t(k)].Name), key))
                return CutToBuffer(Unquote(View(FKeys[std::size_t(k)].Value).toString()), Size);
        return fallback;
    }
    return fallback;
}

QString GetPrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                                const QString& Default, int Size)
{
    return TProfile(FileName).GetString(Section, Key, Default, Size);
}

bool WritePrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                               const QString& Value)
{
    return WritePrivateProfileStrings(FileName, {TProfileString{Section, Key, Value}});
}

bool WritePrivateProfileStrings(const QString& FileName, const QList<TProfileString>& Strings)
{
    bool all = true;
    QList<TKeySet> sets;
    for (const TProfileString& string : Strings) {
        TKeySet set;
        if (MakeKeySet(string, set))
            sets.append(std::move(set));
        else
            all = false;
    }
    if (sets.isEmpty() || FileName.isEmpty())
        return false;

    QByteArray target;
    bool exists = false;
    struct stat old { };
    if (!FindWriteTarget(QFile::encodeName(FileName), target, exists, old))
        return false;
    // A file that no one may write is left alone whoever runs the program
    // (root too): the user made it read-only to keep it as it is.
    if (exists && ((old.st_mode & 0222) == 0 || ::access(target.constData(), W_OK) != 0))
        return false;
    TFileText file;
    if (!ReadFileText(target, file) || file.Partial)
        return false;

    TDocument document(file.Text, file.Form);
    file.Text.clear();
    for (const TKeySet& set : sets) {
        // Past the read limit a key's own write would lose the file's tail
        // and is refused; so is every key after it.
        if (FileBytes(file.Form, document.Chars()) > kProfileReadLimit) {
            all = false;
            continue;
        }
        document.Set(set);
    }
    const QByteArray bytes = EncodeText(file.Form, document.Joined());
    return ReplaceFile(target, bytes, exists ? &old : nullptr) && all;
}

}  // namespace platform
