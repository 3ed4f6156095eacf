#include "platform/profile.h"

#include "utf16_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <ios>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

class Profile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("KORVEL.INI"));
    }
    void Put(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString Read(const char* section, const char* key, const char* def = "DEF", int size = 64) const
    {
        return GetPrivateProfileString(path, QString::fromLatin1(section), QString::fromLatin1(key),
                                       QString::fromLatin1(def), size);
    }
    // The names in the folder, hidden ones too.
    QString Entries() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .join(QLatin1Char(' '));
    }
    bool Write(const char* section, const char* key, const QString& value)
    {
        return WritePrivateProfileString(path, QString::fromLatin1(section),
                                         QString::fromLatin1(key), value);
    }
};

// Runs Call, which must not wait on the named pipe Fifo. Should it block in an
// open of the pipe, the pipe's other end is opened until the call returns, so
// the test fails instead of hanging. True when Call returned in time (it
// takes a millisecond; the margin is for a loaded machine).
bool ReturnsWithoutWaitingOn(const QString& Fifo, const std::function<void()>& Call)
{
    auto done = std::async(std::launch::async, Call);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    const QByteArray name = QFile::encodeName(Fifo);
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        // Whichever way the call opened the pipe, one of these lets it go on.
        for (int mode : {O_WRONLY, O_RDONLY}) {
            const int fd = ::open(name.constData(), mode | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return false;
}

// Makes this process's file system refuse unnamed temporary files (open with
// O_TMPFILE fails with EOPNOTSUPP, as on file systems without them) through a
// seccomp filter. For a child process only: it cannot be undone.
void RefuseUnnamedTemporaryFiles()
{
    constexpr std::uint32_t kTmpFileBit = O_TMPFILE & ~O_DIRECTORY;
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JA, 1, 0, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpFileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program { };
    program.len = static_cast<unsigned short>(sizeof filter / sizeof filter[0]);
    program.filter = filter;
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        ::_exit(3);
}

}  // namespace

TEST_F(Profile, ReadTable)
{
    Put("; settings\r\n"
        "Stray=before any section\r\n"
        "[Home Location]\r\n"
        "Call=G4ABC\r\n"
        "  latitude  =   51.5   \r\n"
        "Location=\"  London \"\r\n"
        "Quoted1='single'\r\n"
        "Mismatch=\"half'\r\n"
        "OneQuote=\"\r\n"
        "Empty=\r\n"
        "Eq=a=b\r\n"
        "Nbsp=\xA0x\xA0\t\r\n"
        ";Call=commented\r\n"
        "NoEquals\r\n"
        "[ persistent settings ]\n"  // a LF-only line among CR LF ones
        "Year=123456789\r\n"
        "Call=second section\r\n"
        "[Home Location]\r\n"
        "Extra=only in the second copy\r\n");
    struct Case {
        const char* section;
        const char* key;
        int size;
        const char* value;
    };
    const Case cases[] = {
        {"Home Location", "Call", 20, "G4ABC"},
        {"HOME LOCATION", "CALL", 20, "G4ABC"},          // case-insensitive names
        {"Home Location", "Latitude", 16, "51.5"},       // blanks around key and value
        {"Home Location", "Location", 32, "  London "},  // quotes removed, inner blanks kept
        {"Home Location", "Quoted1", 32, "single"},
        {"Home Location", "Mismatch", 32, "\"half'"},
        {"Home Location", "OneQuote", 32, "\""},
        {"Home Location", "Empty", 32, ""},  // present but empty: not the default
        {"Home Location", "Eq", 32, "a=b"},
        {"Home Location", "Nbsp", 32, "\xA0x\xA0"},  // only ASCII blanks are trimmed
        {"Home Location", "NoEquals", 32, "DEF"},
        {"Home Location", ";Call", 32, "DEF"},
        {"Home Location", "Stray", 32, "DEF"},
        {"Home Location", "Extra", 32, "DEF"},  // only the first copy is searched
        {"Home Location", "Missing", 32, "DEF"},
        {"No Such", "Call", 32, "DEF"},
        {"Persistent Settings", "Year", 8, "1234567"},  // at most Size - 1 characters
        {"Persistent Settings", "Year", 1, ""},
        {"Persistent Settings", "Year", 0, ""},
        {"Persistent Settings", "Call", 8, "second "},
        {"Home Location", "Call", 3, "G4"},
        {"Home Location", "Missing", 3, "DE"},  // the default is cut the same way
    };
    // One reading answers every lookup as a call of its own would, and keeps
    // answering once the file is gone.
    const TProfile once(path);
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.section, c.key, "DEF", c.size), QString::fromLatin1(c.value))
            << c.section << "/" << c.key;
        EXPECT_EQ(once.GetString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                 QStringLiteral("DEF"), c.size),
                  QString::fromLatin1(c.value))
            << c.section << "/" << c.key;
    }
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(
        once.GetString(QStringLiteral("home location"), QStringLiteral("call"), QString(), 20),
        QStringLiteral("G4ABC"));
    EXPECT_EQ(Read("X", "Y", "12:00   ", 8),
              QStringLiteral("12:00"));  // default's trailing blanks dropped
}

TEST_F(Profile, UnreadableFilesGiveTheDefault)
{
    EXPECT_EQ(Read("A", "B"), QStringLiteral("DEF"));  // missing
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KORVEL.INI")));
    EXPECT_EQ(Read("A", "B"), QStringLiteral("DEF"));  // a folder
    EXPECT_FALSE(Write("A", "B", QStringLiteral("1")));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(Profile, ANamedPipeReadsAsMissingAtOnce)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString direct, linked;
    ASSERT_TRUE(QFile::link(fifo, path));
    QString once;
    const auto readBoth = [&] {
        direct = GetPrivateProfileString(fifo, QStringLiteral("S"), QStringLiteral("A"),
                                         QStringLiteral("DEF"), 64);
        linked = Read("S", "A");
        once = TProfile(fifo).GetString(QStringLiteral("S"), QStringLiteral("A"),
                                        QStringLiteral("DEF"), 64);
    };
    EXPECT_TRUE(ReturnsWithoutWaitingOn(fifo, readBoth));
    EXPECT_EQ(direct, QStringLiteral("DEF"));
    EXPECT_EQ(linked, QStringLiteral("DEF"));
    EXPECT_EQ(once, QStringLiteral("DEF"));
}

TEST_F(Profile, WriteLeavesAnythingButARegularFileAlone)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A character device to link to that a faulty writer could not harm: root
    // (who could replace /dev/null) gets a node of its own in the temporary
    // folder; anyone else links to /dev/null itself, which they cannot replace.
    QString device = QStringLiteral("/dev/null");
    if (::geteuid() == 0) {
        device = dir.filePath(QStringLiteral("null"));
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            device.clear();
    }
    struct stat deviceBefore { };
    ASSERT_TRUE(device.isEmpty()
                || ::stat(QFile::encodeName(device).constData(), &deviceBefore) == 0);

    // What the settings path is: a pipe of its own, or a link.
    struct Case {
        const char* what;
        bool pipe;
        QString linkTo;
    };
    const Case cases[] = {
        {"a named pipe", true, QString()},
        {"a link to a named pipe", false, fifo},
        {"a link to a character device", false, device},
        {"a link to a folder", false, folder},
        {"a link to nothing", false, dir.filePath(QStringLiteral("gone.ini"))},
    };
    for (const auto& c : cases) {
        if (!c.pipe && c.linkTo.isEmpty())
            continue;  // no device node could be made
        QFile::remove(path);
        if (c.pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(c.linkTo, path));
        const QString entries = Entries();
        bool wrote = true;
        const auto write = [&] { wrote = Write("S", "A", QStringLiteral("1")); };
        // The pipe that blocks a wrong open is the one the path leads to.
        EXPECT_TRUE(ReturnsWithoutWaitingOn(c.pipe ? path : fifo, write)) << c.what;
        EXPECT_FALSE(wrote) << c.what;
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink() ? after.symLinkTarget() : QString(), c.linkTo) << c.what;
        EXPECT_EQ(Entries(), entries) << c.what;
    }
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (!device.isEmpty()) {
        ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(st.st_ino, deviceBefore.st_ino);
        EXPECT_EQ(st.st_rdev, deviceBefore.st_rdev);
    }
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(Profile, ALinkToARegularFileIsReadAndItsTargetReplaced)
{
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    {
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[S]\r\nA=1\r\n");
    }
    ASSERT_TRUE(QFile::link(QStringLiteral("real.ini"), path));  // relative, as users make them
    EXPECT_EQ(Read("S", "A"), QStringLiteral("1"));
    ASSERT_TRUE(Write("S", "A", QStringLiteral("2")));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFile::symLinkTarget(path), real);
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[S]\r\nA=2\r\n"));
}

TEST_F(Profile, NulBytesLongLinesAndHugeFiles)
{
    QByteArray bytes("[S]\r\nA=ab\0cd\r\n", 14);
    bytes += "Long=" + QByteArray(100000, 'x') + "\r\n";
    bytes += QByteArray("B=\0\r\nC=ok\r\n", 11);
    Put(bytes);
    EXPECT_EQ(Read("S", "A"), QStringLiteral("ab"));  // cut at the NUL, as a C caller sees it
    EXPECT_EQ(Read("S", "Long", "", 100001), QString(100000, QLatin1Char('x')));
    EXPECT_EQ(Read("S", "B"), QString());
    EXPECT_EQ(Read("S", "C"), QStringLiteral("ok"));

    // Past the read limit nothing is seen; a write would lose the tail, so it is refused.
    QByteArray huge("[S]\r\nA=1\r\n");
    huge += QByteArray(kProfileReadLimit, ';') + "\r\n[T]\r\nB=2\r\n";
    Put(huge);
    EXPECT_EQ(Read("S", "A"), QStringLiteral("1"));
    EXPECT_EQ(Read("T", "B"), QStringLiteral("DEF"));
    EXPECT_FALSE(Write("S", "A", QStringLiteral("9")));
    EXPECT_EQ(Bytes(), huge);
}

TEST_F(Profile, WriteCreatesTheFile)
{
    EXPECT_TRUE(Write("Persistent Settings", "Band Tab", QStringLiteral("4")));
    EXPECT_TRUE(Write("Persistent Settings", "AutoUpdate", QString()));
    EXPECT_TRUE(Write("Home Location", "Call", QStringLiteral("G4ABC")));
    EXPECT_EQ(Bytes(),
              QByteArray("[Persistent Settings]\r\nBand Tab=4\r\nAutoUpdate=\r\n"
                         "[Home Location]\r\nCall=G4ABC\r\n"));
    EXPECT_EQ(Read("Persistent Settings", "AutoUpdate"), QString());
    EXPECT_EQ(Read("Persistent Settings", "Band Tab"), QStringLiteral("4"));
}

TEST_F(Profile, WriteKeepsEverythingElse)
{
    Put("; my comment\n"
        "[Home Location]\n"
        "CALL = OLD\n"
        "Location=Here\n"
        "\n"
        "[Other]\n"
        "Keep=me\n"
        "junk line\n"
        "[home location]\n"
        "Call=second copy");
    EXPECT_TRUE(Write("Home Location", "Call", QStringLiteral("G4ABC")));
    EXPECT_TRUE(Write("Home Location", "Latitude", QStringLiteral("51.3")));
    EXPECT_TRUE(Write("Other", "New", QStringLiteral("x")));
    EXPECT_TRUE(Write("Brand New", "K", QStringLiteral("v")));
    EXPECT_EQ(Bytes(),
              QByteArray("; my comment\n"
                         "[Home Location]\n"
                         "Call=G4ABC\n"
                         "Location=Here\n"
                         "Latitude=51.3\n"
                         "\n"
                         "[Other]\n"
                         "Keep=me\n"
                         "junk line\n"
                         "New=x\n"
                         "[home location]\n"
                         "Call=second copy\n"
                         "[Brand New]\n"
                         "K=v\n"));
}

TEST_F(Profile, AByteOrderMarkIsSkippedOnReadAndKeptOnceOnWrite)
{
    Put("\xEF\xBB\xBF[S]\r\nA=1\r\n");
    EXPECT_EQ(Read("S", "A"), QStringLiteral("1"));
    ASSERT_TRUE(Write("S", "A", QStringLiteral("2")));
    ASSERT_TRUE(Write("T", "B", QStringLiteral("3")));
    EXPECT_EQ(Bytes(), QByteArray("\xEF\xBB\xBF[S]\r\nA=2\r\n[T]\r\nB=3\r\n"));
    // A file that is only the mark; a mark further on is ordinary text.
    Put("\xEF\xBB\xBF");
    ASSERT_TRUE(Write("S", "A", QStringLiteral("1")));
    EXPECT_EQ(Bytes(), QByteArray("\xEF\xBB\xBF[S]\r\nA=1\r\n"));
    Put("\r\n\xEF\xBB\xBF[S]\r\nA=1\r\n");
    EXPECT_EQ(Read("S", "A"), QStringLiteral("DEF"));
}

TEST_F(Profile, ABatchedWriteGivesTheBytesOfOneWriteAfterAnother)
{
    // Keys that meet what the keys before them wrote: a key set twice, under
    // names in another case; a new section and then a key in it; a key whose
    // line reads as a section ("[T=x"), then a key in that section; a name
    // the code page has no byte for (stored as '?'), then '?' itself, then the
    // first name again; a value with line breaks; a key with no section, which
    // is refused.
    const QList<TProfileString> strings = {
        {"S", "A", "1"},      {"s", " a ", "2"},
        {"New", "K", "v"},    {" new ", "L", "w"},
        {"S", "[T", "x"},     {"T=x", "B", "3"},
        {"S", "\u0416", "1"}, {"S", "?", "2"},
        {"S", "\u0416", "3"}, {"S", "C", "a\r\nb"},
        {"", "K", "refused"}, {"Home Location", "Call", "G4ABC"},
        {"S", "Z", "9"},      {"Other", "Keep", "\u00FC"},
    };
    struct Case {
        const char* what;
        bool exists;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no file", false, ""},
        {"empty", true, ""},
        {"CR LF", true, "[S]\r\nA=0\r\n[Home Location]\r\nCall=OLD\r\n"},
        {"LF", true, "[S]\nA=0\n\n[Other]\nKeep=1\n"},
        {"other sections", true, "; c\r\n[Other]\r\nKeep=1\r\njunk\r\n\r\n[More]\r\nM=1\r\n"},
        {"another case", true, "[s]\r\nA=0\r\n[NEW]\r\nk=0\r\n[home LOCATION]\r\nCALL=x\r\n"},
        {"byte-order mark", true, "\xEF\xBB\xBF[S]\r\nA=0\r\n"},
        {"no last line end", true, "[S]\nA=0"},
        {"a CR ends the last line", true, "[S]\nZ=0\r"},
        {"a blank first line", true, "\n[S]\r\nA=0\r\n"},
        {"UTF-16 LE", true,
         Utf16File(QStringLiteral("[S]\r\nA=0\r\n[Other]\r\nKeep=1\r\n"), false)},
        {"UTF-16 BE", true, Utf16File(QStringLiteral("[S]\nA=0\n[Other]\nKeep=1"), true)},
    };
    const QString single = dir.filePath(QStringLiteral("single.ini"));
    for (const Case& c : cases) {
        for (const QString& p : {path, single}) {
            QFile::remove(p);
            QFile f(p);
            ASSERT_TRUE(!c.exists || (f.open(QIODevice::WriteOnly) && f.write(c.bytes) >= 0));
        }
        bool allSingle = true;
        for (const TProfileString& s : strings)
            allSingle = WritePrivateProfileString(single, s.Section, s.Key, s.Value) && allSingle;
        EXPECT_FALSE(allSingle) << c.what;
        EXPECT_FALSE(WritePrivateProfileStrings(path, strings)) << c.what;
        QFile f(single);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(Bytes(), f.readAll()) << c.what;
    }
    // Without the refused key every key is written, and the result says so.
    QList<TProfileString> valid = strings;
    valid.removeAt(10);
    EXPECT_TRUE(WritePrivateProfileStrings(path, valid));
    EXPECT_EQ(Read("S", "C"), QStringLiteral("ab"));
}

TEST_F(Profile, ABatchedWriteMeetsTheReadLimitWhereOneWriteAfterAnotherWould)
{
    // 20 bytes below the limit: the keys that a write of their own would still
    // find within it go in, the ones after them are refused.
    QByteArray start("[S]\r\n");
    start += QByteArray(kProfileReadLimit - 20 - start.size() - 2, ';') + "\r\n";
    const QString single = dir.filePath(QStringLiteral("single.ini"));
    Put(start);
    ASSERT_TRUE(QFile::copy(path, single));
    QList<TProfileString> strings;
    bool allSingle = true;
    for (int i = 0; i < 14; ++i) {
        strings.append({QStringLiteral("S"), QStringLiteral("K%1").arg(i), QStringLiteral("v")});
        allSingle = WritePrivateProfileString(single, strings.back().Section, strings.back().Key,
                                              strings.back().Value)
            && allSingle;
    }
    EXPECT_FALSE(allSingle);
    EXPECT_FALSE(WritePrivateProfileStrings(path, strings));
    QFile f(single);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(Bytes(), f.readAll());
    EXPECT_EQ(Read("S", "K0"), QStringLiteral("v"));
    EXPECT_EQ(Read("S", "K13"), QStringLiteral("DEF"));
}

TEST_F(Profile, AUtf16FileIsReadAndWrittenBackAsUtf16InItsByteOrder)
{
    struct Case {
        bool bigEndian;
        const char* nl;  // the file's line ends
    };
    for (const Case c :
         {Case{false, "\r\n"}, Case{true, "\r\n"}, Case{false, "\n"}, Case{true, "\n"}}) {
        const QString nl = QString::fromLatin1(c.nl);
        const QString before = QStringLiteral("[Home Location]") + nl
            + QStringLiteral("Call=SP5ABC") + nl
            + QString::fromUtf8("Location=\"\u0141\u00F3d\u017A\"") + nl + QStringLiteral("[Other]")
            + nl + QString::fromUtf8("Keep=Z\u00FCrich \u20AC") + nl;
        Put(Utf16File(before, c.bigEndian));
        const QString what = QStringLiteral("%1 %2").arg(c.bigEndian ? "BE" : "LE",
                                                         c.nl[0] == '\r' ? "CR LF" : "LF");
        EXPECT_EQ(Read("Home Location", "Location"), QString::fromUtf8("\u0141\u00F3d\u017A"))
            << what.toStdString();
        EXPECT_EQ(TProfile(path).GetString(QStringLiteral("other"), QStringLiteral("KEEP"),
                                           QString(), 64),
                  QString::fromUtf8("Z\u00FCrich \u20AC"))
            << what.toStdString();

        // Characters that Windows-1252 lacks are kept, and new lines take
        // the file's line ends.
        const QString place = QString::fromUtf8("\u0141\u00F3d\u017A \u0416 \U0001F600");
        ASSERT_TRUE(Write("Home Location", "Location", place));
        ASSERT_TRUE(WritePrivateProfileStrings(
            path,
            {{QStringLiteral("Home Location"), QStringLiteral("Call"), QStringLiteral("SP5XYZ")},
             {QStringLiteral("Other"), QStringLiteral("New"), QStringLiteral("1")},
             {QStringLiteral("Added"), QStringLiteral("K"), QString::fromUtf8("Z\u00FCrich")}}));
        const QString after = QStringLiteral("[Home Location]") + nl + QStringLiteral("Call=SP5XYZ")
            + nl + QStringLiteral("Location=") + place + nl + QStringLiteral("[Other]") + nl
            + QString::fromUtf8("Keep=Z\u00FCrich \u20AC") + nl + QStringLiteral("New=1") + nl
            + QStringLiteral("[Added]") + nl + QString::fromUtf8("K=Z\u00FCrich") + nl;
        EXPECT_EQ(Bytes(), Utf16File(after, c.bigEndian)) << what.toStdString();
        EXPECT_EQ(Read("Home Location", "Location"), place) << what.toStdString();
    }
    // A file that is only the mark gets the new lines in its form.
    Put("\xFE\xFF");
    ASSERT_TRUE(Write("S", "A", QString::fromUtf8("\u0141")));
    EXPECT_EQ(Bytes(), Utf16File(QString::fromUtf8("[S]\r\nA=\u0141\r\n"), true));
}

TEST_F(Profile, AUtf16FileMeetsTheReadLimitInBytes)
{
    // The key past the first 1 MiB of bytes lies within the first 1 Mi
    // characters: it is not seen, and a write, which would lose it, is
    // refused.
    const QByteArray huge = Utf16File(QStringLiteral("[S]\r\nA=1\r\n")
                                          + QString(kProfileReadLimit * 3 / 4, QLatin1Char(';'))
                                          + QStringLiteral("\r\nB=2\r\n"),
                                      false);
    Put(huge);
    EXPECT_EQ(Read("S", "A"), QStringLiteral("1"));
    EXPECT_EQ(Read("S", "B"), QStringLiteral("DEF"));
    EXPECT_FALSE(Write("S", "A", QStringLiteral("9")));
    EXPECT_EQ(Bytes(), huge);

    // A last byte that is no whole character would be lost too.
    const QByteArray odd = Utf16File(QStringLiteral("[S]\r\nA=1\r\n"), true) + 'x';
    Put(odd);
    EXPECT_EQ(Read("S", "A"), QStringLiteral("1"));
    EXPECT_FALSE(Write("S", "A", QStringLiteral("9")));
    EXPECT_EQ(Bytes(), odd);
}

TEST_F(Profile, WriteCannotAddKeysThroughLineBreaks)
{
    ASSERT_TRUE(Write("S", "Call", QStringLiteral("G4\r\n[Evil]\nAutoUpdate=1")));
    EXPECT_TRUE(Write("S", "Other", QString::fromLatin1("a\0b", 3)));
    EXPECT_EQ(Read("Evil", "AutoUpdate"), QStringLiteral("DEF"));
    EXPECT_EQ(Read("S", "Call"), QStringLiteral("G4[Evil]AutoUpdate=1"));
    EXPECT_EQ(Read("S", "Other"), QStringLiteral("ab"));
    EXPECT_EQ(Bytes().count('\n'), 3);
}

TEST_F(Profile, ValuesRoundTripInWindows1252)
{
    const QString place = QString::fromUtf8("M\u00FCnchen \u00BA \u20AC");
    ASSERT_TRUE(Write("Home Location", "Location", place));
    EXPECT_EQ(Read("Home Location", "Location"), place);
    EXPECT_TRUE(Bytes().contains("M\xFCnchen \xBA \x80"));
    // Characters without a byte in the code page are stored as '?'.
    ASSERT_TRUE(Write("Home Location", "Call", QString::fromUtf8("\u0416")));
    EXPECT_EQ(Read("Home Location", "Call"), QStringLiteral("?"));
}

TEST_F(Profile, FailedWriteLeavesTheOldFileWhole)
{
    Put("[S]\r\nA=1\r\n; keep me\r\n");
    const QByteArray before = Bytes();
    // A disk that fills up while the new text is written: a file size limit
    // makes the write fail part-way (even for root).
    struct rlimit old { };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = Write("S", "A", QString(500, QLatin1Char('v')));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("KORVEL.INI")});
}

TEST_F(Profile, AWriteKilledHalfWayLeavesNoStrayFileForever)
{
    Put("[S]\r\nA=1\r\n");
    const QByteArray before = Bytes();
    // A child process is killed in the middle of its write: past a file size
    // limit the system ends it with SIGXFSZ (no core file). Its file system
    // has no unnamed temporary files (as many have not), so whatever the
    // writer makes beside the settings has a name.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RefuseUnnamedTemporaryFiles();
        struct rlimit limit { };
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        struct rlimit noCore { };
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        Write("S", "A", QString(500, QLatin1Char('v')));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(Bytes(), before);
    EXPECT_NE(Entries(), QStringLiteral("KORVEL.INI"));  // the half-written new file is left
    // The next writes take that file's place: nothing stays beside the settings.
    ASSERT_TRUE(Write("S", "A", QStringLiteral("2")));
    ASSERT_TRUE(Write("S", "B", QStringLiteral("3")));
    EXPECT_EQ(Bytes(), QByteArray("[S]\r\nA=2\r\nB=3\r\n"));
    EXPECT_EQ(Entries(), QStringLiteral("KORVEL.INI"));
}

TEST_F(Profile, WriteDoesNotFollowALinkAtTheNewFilesName)
{
    Put("[S]\r\nA=1\r\n");
    const QString victim = dir.filePath(QStringLiteral("victim"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    // A link or a second name of another file, planted under the new file's
    // name, is not written through.
    const QByteArray temp = QFile::encodeName(dir.filePath(QStringLiteral(".KORVEL.INI.new")));
    for (bool symbolic : {true, false}) {
        ASSERT_EQ(symbolic ? ::symlink(QFile::encodeName(victim).constData(), temp.constData())
                           : ::link(QFile::encodeName(victim).constData(), temp.constData()),
                  0);
        ASSERT_TRUE(Write("S", "A", symbolic ? QStringLiteral("2") : QStringLiteral("3")));
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("precious")) << symbolic;
    }
    EXPECT_EQ(Read("S", "A"), QStringLiteral("3"));
    EXPECT_EQ(Entries(), QStringLiteral("KORVEL.INI victim"));
}

TEST_F(Profile, ReadOnlyFileOrFolderIsNotReplaced)
{
    Put("[S]\r\nA=1\r\n");
    const QByteArray before = Bytes();
    const QByteArray name = QFile::encodeName(path);
    // No write bit for anyone: left alone whoever runs this, root too.
    for (mode_t mode : {0444, 0400, 0000}) {
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
        EXPECT_FALSE(Write("S", "A", QStringLiteral("2"))) << std::oct << mode;
        struct stat st { };
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        ASSERT_EQ(::chmod(name.constData(), 0600), 0);
        EXPECT_EQ(Bytes(), before) << std::oct << mode;
    }
    EXPECT_EQ(Entries(), QStringLiteral("KORVEL.INI"));
    // A folder the user may not write: root may, so only others see a refusal.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
        const bool wroteDir = Write("S", "A", QStringLiteral("3"));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);
        EXPECT_FALSE(wroteDir);
        EXPECT_EQ(Bytes(), before);
    }
}

TEST_F(Profile, AReplacedFileKeepsItsMode)
{
    // The usual umask, which would take the group's write bit of 0664.
    struct MaskGuard {
        mode_t old = ::umask(022);
        ~MaskGuard() { ::umask(old); }
    } mask;
    const QByteArray name = QFile::encodeName(path);
    for (mode_t mode : {0600, 0640, 0664, 0606}) {
        Put("[S]\r\nA=1\r\n");
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
        EXPECT_TRUE(Write("S", "A", QStringLiteral("2"))) << std::oct << mode;
        struct stat st { };
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        ASSERT_EQ(::chmod(name.constData(), 0600), 0);
        EXPECT_EQ(Read("S", "A"), QStringLiteral("2")) << std::oct << mode;
        QFile::remove(path);
    }
    // A new file gets the usual mode; through a link, the target keeps its own.
    EXPECT_TRUE(Write("S", "A", QStringLiteral("1")));
    EXPECT_EQ(QFile::permissions(path),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    ASSERT_TRUE(QFile::rename(path, real));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0660), 0);
    ASSERT_TRUE(QFile::link(real, path));
    EXPECT_TRUE(Write("S", "A", QStringLiteral("3")));
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
}

TEST_F(Profile, WriteIntoAMissingFolderFails)
{
    EXPECT_FALSE(WritePrivateProfileString(dir.filePath(QStringLiteral("no/such/KORVEL.INI")),
                                           QStringLiteral("S"), QStringLiteral("K"),
                                           QStringLiteral("v")));
}
