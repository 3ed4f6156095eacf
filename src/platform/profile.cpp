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

QString Trim(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString StripBreaks(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    s.remove(QChar(u'\0'));
    return s;
}

void Classify(Line& line)
{
    const QString t = Trim(line.Text);
    if (t.startsWith(QLatin1Char('['))) {
        line.Kind = LineKind::Section;
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.Name = Trim(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return;
    }
    if (t.startsWith(QLatin1Char(';')))
        return;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return;
    line.Kind = LineKind::Key;
    line.Name = Trim(t.left(eq));
    line.Value = Trim(t.mid(eq + 1));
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

bool SameName(const QString& a, const QString& b)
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

// The UTF-8 byte-order mark that some editors put at the start of a file.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The file's text, or false when it exists but cannot be read whole or is not
// a regular file. A missing file reads as empty. A byte-order mark at the very
// start is not part of the text (it would hide the first section); Bom tells
// whether there was one, so a write can keep it.
bool ReadFileText(const QByteArray& path, QString& text, bool& tooLarge, bool& bom)
{
    tooLarge = false;
    bom = false;
    text.clear();
    QByteArray bytes;
    switch (ReadRegularFile(path, bytes)) {
    case ReadResult::Missing: return true;
    case ReadResult::NotRegular:
    case ReadResult::Failed: return false;
    case ReadResult::Ok: break;
    }
    if (bytes.size() > kProfileReadLimit) {
        tooLarge = true;
        bytes.truncate(kProfileReadLimit);
    }
    bom = bytes.startsWith(kByteOrderMark);
    text = DecodeCp1252(bom ? bytes.sliced(3) : bytes);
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

}  // namespace

QString GetPrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                                const QString& Default, int Size)
{
    // The platform drops trailing blanks from the default.
    QString fallback = Default;
    while (!fallback.isEmpty() && fallback.back() == QLatin1Char(' '))
        fallback.chop(1);
    fallback = CutToBuffer(fallback, Size);

    QString text;
    bool tooLarge = false, bom = false;
    if (!ReadFileText(QFile::encodeName(FileName), text, tooLarge, bom))
        return fallback;
    const QString section = Trim(Section);
    const QString key = Trim(Key);
    if (key.isEmpty())
        return fallback;
    const QList<Line> lines = SplitLines(text);
    const qsizetype s = FindSection(lines, section);
    if (s < 0)
        return fallback;
    for (qsizetype i = s + 1; i < lines.size() && lines[i].Kind != LineKind::Section; ++i)
        if (lines[i].Kind == LineKind::Key && SameName(lines[i].Name, key))
            return CutToBuffer(Unquote(lines[i].Value), Size);
    return fallback;
}

bool WritePrivateProfileString(const QString& FileName, const QString& Section, const QString& Key,
                               const QString& Value)
{
    const QString section = Trim(StripBreaks(Section));
    const QString key = Trim(StripBreaks(Key));
    const QString value = StripBreaks(Value);
    if (section.isEmpty() || key.isEmpty() || FileName.isEmpty())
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
    QString text;
    bool tooLarge = false, bom = false;
    if (!ReadFileText(target, text, tooLarge, bom) || tooLarge)
        return false;

    // New lines follow the file's own line ends; a new file gets CR LF.
    QString nl = QStringLiteral("\r\n");
    const qsizetype firstNl = text.indexOf(QLatin1Char('\n'));
    if (firstNl > 0 && text[firstNl - 1] != QLatin1Char('\r'))
        nl = QStringLiteral("\n");
    if (firstNl == 0)
        nl = QStringLiteral("\n");

    QList<Line> lines = SplitLines(text);
    Line keyLine;
    keyLine.Text = key + QLatin1Char('=') + value;
    keyLine.End = nl;

    const qsizetype s = FindSection(lines, section);
    if (s < 0) {
        if (!lines.isEmpty() && lines.back().End.isEmpty())
            lines.back().End = nl;
        Line head;
        head.Text = QLatin1Char('[') + section + QLatin1Char(']');
        head.End = nl;
        lines.append(head);
        lines.append(keyLine);
    } else {
        qsizetype lastFilled = s;
        qsizetype found = -1;
        for (qsizetype i = s + 1; i < lines.size() && lines[i].Kind != LineKind::Section; ++i) {
            if (lines[i].Kind == LineKind::Key && SameName(lines[i].Name, key)) {
                found = i;
                break;
            }
            if (!Trim(lines[i].Text).isEmpty())
                lastFilled = i;
        }
        if (found >= 0) {
            keyLine.End = lines[found].End.isEmpty() ? nl : lines[found].End;
            lines[found].Text = keyLine.Text;
            lines[found].End = keyLine.End;
        } else {
            if (lines[lastFilled].End.isEmpty())
                lines[lastFilled].End = nl;
            lines.insert(lastFilled + 1, keyLine);
        }
    }

    QString out;
    out.reserve(text.size() + keyLine.Text.size() + section.size() + 8);
    for (const Line& line : lines) {
        out += line.Text;
        out += line.End;
    }
    const QByteArray bytes = (bom ? QByteArray(kByteOrderMark) : QByteArray()) + EncodeCp1252(out);
    return ReplaceFile(target, bytes, exists ? &old : nullptr);
}

}  // namespace platform
