// The built program on a real X server, driven as a user drives it: started
// from a folder of its own with a settings file, a new home typed into the
// location dialog, a DX point clicked on the map, the chart opened, the
// 14 MHz tab chosen and the beacons switched on, then closed the way a
// window manager closes a window. What the user sees is read from
// screenshots of the screen, what the program kept from the settings file it
// writes.
//
// No window manager runs: top-level windows sit where the program puts them,
// a click activates the window under it, and the close request is the
// ClientMessage a window manager would send. Every wait is bounded, and the
// program is killed at the end whatever happened.
//
// Needs DISPLAY, xdotool and ImageMagick's import; KORVEL_PROGRAM names the
// built program and KORVEL_RESOURCES the folder holding BEACONS.INI,
// locations.txt and beacon.png. KORVEL_E2E_KEEP=1 keeps the program's folder
// with its log and the last screenshot of each step (a failing run keeps it
// anyway).
#include "app/core/mapproj.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Long enough for a loaded machine running every suite at once; short enough
// that a lost window fails the run instead of hanging it.
constexpr int kWaitMs = 20000;
constexpr int kToolMs = 15000;

// The main window's layout, in window coordinates: the map (630 x 315) sits
// one pixel inside the map panel, which sits at (8, 4) on the tab strip's page;
// the page starts under the tab bar, whose height the style decides.
constexpr int kBandsLeft = 8;
constexpr int kBandsTop = 64;
constexpr int kBandsWidth = 651;
constexpr int kMapLeft = kBandsLeft + 8 + 1;
constexpr int kTabCount = 15;
constexpr int kBeaconTab = 5;  // "14.0"
const QPoint kSetHomeButton(587 + 36, 6 + 12);
const QPoint kShowChartButton(587 + 36, 34 + 12);
const QPoint kBeaconsBox(446 + 8, 10 + 8);

// The fixture's home: G4ABC in England.
constexpr double kOldHomeLat = 51.5;
constexpr double kOldHomeLong = 0.1;
// The new home, Rio de Janeiro by its locator: sub-square GG87jc lies at
// 22.9167..22.8750 S and 43.2500..43.1667 W, so the dialog fills in
// "-22.9" and "43.2", and those are what the home becomes. It lies well away
// from every beacon: a beacon's icon covers 16 x 16 pixels around its place
// for ten seconds of every three minutes, and New York's would hide a home
// mark in FN30 or FN31.
const char* const kNewLocator = "GG87jc";
constexpr double kNewHomeLat = -22.9;
constexpr double kNewHomeLong = 43.2;
// The DX point's map pixel: Chicago. The path to it from Rio stays clear of
// the sub-solar mark and of the chart window's place.
const QPoint kDXPixel(162, 84);

const char* const kFixtureIni = "[Persistent Settings]\r\n"
                                "Band Tab=4\r\n"
                                "Solar Flux=120\r\n"
                                "K-Index=2\r\n"
                                "Rating=10\r\n"
                                "AutoUpdate=\r\n"
                                "Show Beacons=\r\n"
                                "Time=12:00\r\n"
                                "Day=21\r\n"
                                "Month=6\r\n"
                                "Year=2003\r\n"
                                "[Home Location]\r\n"
                                "Call=G4ABC\r\n"
                                "Location=England\r\n"
                                "Latitude=51.5\r\n"
                                "Longitude=0.1\r\n";

std::string S(const QString& Text)
{
    return Text.toStdString();
}

QString Env(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value ? QString::fromLocal8Bit(Value) : QString();
}

struct TToolResult {
    bool Finished = false;
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs a tool to its end, killed after TimeoutMs.
TToolResult RunTool(const QString& Program, const QStringList& Args, int TimeoutMs = kToolMs)
{
    QProcess P;
    P.start(Program, Args);
    TToolResult R;
    if (!P.waitForStarted(TimeoutMs)) {
        R.Err = Program + QStringLiteral(" did not start");
        return R;
    }
    R.Finished = P.waitForFinished(TimeoutMs);
    if (!R.Finished) {
        P.kill();
        P.waitForFinished(2000);
    }
    R.ExitCode = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
    R.Out = QString::fromLocal8Bit(P.readAllStandardOutput());
    R.Err = QString::fromLocal8Bit(P.readAllStandardError());
    return R;
}

bool XdoTool(const QStringList& Args)
{
    const TToolResult R = RunTool(QStringLiteral("xdotool"), Args);
    const bool Done = R.Finished && R.ExitCode == 0;
    if (!Done)
        ADD_FAILURE() << "xdotool " << Args.join(QLatin1Char(' ')).toStdString() << ": "
                      << R.Err.toStdString();
    return Done;
}

// The id of the first visible window whose title matches Name, if any.
std::optional<QString> VisibleWindow(const QString& Name)
{
    const TToolResult R = RunTool(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), Name});
    const QStringList Ids = R.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!R.Finished || R.ExitCode != 0 || Ids.isEmpty())
        return std::nullopt;
    return Ids.first().trimmed();
}

// A window's place on the screen, as the X server has it.
std::optional<QRect> WindowGeometry(const QString& Id)
{
    const TToolResult R
        = RunTool(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), Id});
    if (!R.Finished || R.ExitCode != 0)
        return std::nullopt;
    QMap<QString, int> V;
    for (const QString& Line : R.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype Eq = Line.indexOf(QLatin1Char('='));
        if (Eq > 0)
            V[Line.left(Eq)] = Line.mid(Eq + 1).trimmed().toInt();
    }
    if (!V.contains(QStringLiteral("WIDTH")))
        return std::nullopt;
    return QRect(V[QStringLiteral("X")], V[QStringLiteral("Y")], V[QStringLiteral("WIDTH")],
                 V[QStringLiteral("HEIGHT")]);
}

QString FocusedWindow()
{
    return RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).Out.trimmed();
}

// The X server side: the close request a window manager sends, and the
// protocols a window says it takes part in.
class TXConnection {
public:
    TXConnection()
        : FConnection(xcb_connect(nullptr, nullptr))
    {
    }
    ~TXConnection() { xcb_disconnect(FConnection); }
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;

    bool Ok() const { return xcb_connection_has_error(FConnection) == 0; }

    xcb_atom_t Atom(const char* Name)
    {
        xcb_intern_atom_reply_t* Reply = xcb_intern_atom_reply(
            FConnection,
            xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(std::strlen(Name)), Name),
            nullptr);
        const xcb_atom_t A = Reply ? Reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(Reply);
        return A;
    }

    // The atoms of the window's WM_PROTOCOLS property.
    std::vector<xcb_atom_t> Protocols(xcb_window_t Window)
    {
        std::vector<xcb_atom_t> Atoms;
        xcb_get_property_reply_t* Reply = xcb_get_property_reply(
            FConnection,
            xcb_get_property(FConnection, 0, Window, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 0, 64),
            nullptr);
        if (Reply && Reply->format == 32) {
            const auto* Data = static_cast<const xcb_atom_t*>(xcb_get_property_value(Reply));
            Atoms.assign(Data, Data + xcb_get_property_value_length(Reply) / 4);
        }
        std::free(Reply);
        return Atoms;
    }

    // WM_PROTOCOLS / WM_DELETE_WINDOW to Window: the window manager's "close"
    // (the user's click on the close box), which asks and destroys nothing.
    bool SendDeleteWindow(xcb_window_t Window)
    {
        xcb_client_message_event_t Event;
        std::memset(&Event, 0, sizeof Event);
        Event.response_type = XCB_CLIENT_MESSAGE;
        Event.format = 32;
        Event.window = Window;
        Event.type = Atom("WM_PROTOCOLS");
        Event.data.data32[0] = Atom("WM_DELETE_WINDOW");
        Event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_generic_error_t* Error = xcb_request_check(
            FConnection,
            xcb_send_event_checked(FConnection, 0, Window, XCB_EVENT_MASK_NO_EVENT,
                                   reinterpret_cast<const char*>(&Event)));
        const bool Sent = Error == nullptr;
        std::free(Error);
        return Sent;
    }

private:
    xcb_connection_t* FConnection;
};

// --- Reading the screen.

bool IsRgb(QRgb Pixel, int R, int G, int B)
{
    return qRed(Pixel) == R && qGreen(Pixel) == G && qBlue(Pixel) == B;
}

bool IsRed(QRgb P)
{
    return IsRgb(P, 255, 0, 0);
}

bool IsSilver(QRgb P)
{
    return IsRgb(P, 192, 192, 192);
}

bool IsYellow(QRgb P)
{
    return IsRgb(P, 255, 255, 0);
}

// The home mark around screen pixel (X, Y): an ellipse in the box X-3..X+2,
// Y-3..Y+2, so a red 4 x 4 inside (X-2..X+1, Y-2..Y+1) in a silver rim of 16
// pixels. The path line, drawn after the mark, starts at its centre.
struct TMarkCount {
    int Red = 0;         // of the 16 inside
    int Silver = 0;      // of the 16 of the rim
    int InsideLine = 0;  // yellow inside
    int RimLine = 0;     // yellow on the rim
};

TMarkCount CountMark(const QImage& Shot, int X, int Y)
{
    TMarkCount C;
    auto At = [&](int Px, int Py) {
        return Shot.rect().contains(Px, Py) ? Shot.pixel(Px, Py) : qRgb(0, 0, 0);
    };
    for (int Dy = -2; Dy <= 1; ++Dy)
        for (int Dx = -2; Dx <= 1; ++Dx) {
            C.Red += IsRed(At(X + Dx, Y + Dy));
            C.InsideLine += IsYellow(At(X + Dx, Y + Dy));
        }
    for (int D = -2; D <= 1; ++D)
        for (const QPoint& P : {QPoint(X + D, Y - 3), QPoint(X + D, Y + 2), QPoint(X - 3, Y + D),
                                QPoint(X + 2, Y + D)}) {
            C.Silver += IsSilver(At(P.x(), P.y()));
            C.RimLine += IsYellow(At(P.x(), P.y()));
        }
    return C;
}

bool WholeMark(const QImage& Shot, int X, int Y)
{
    const TMarkCount C = CountMark(Shot, X, Y);
    return C.Red == 16 && C.Silver == 16;
}

// The mark with the path line leaving its centre: every pixel of it red or
// silver where it belongs, but for the few the line crosses.
bool MarkUnderPath(const QImage& Shot, int X, int Y)
{
    const TMarkCount C = CountMark(Shot, X, Y);
    return C.Red + C.InsideLine == 16 && C.Silver + C.RimLine == 16 && C.InsideLine >= 1
        && C.InsideLine <= 5 && C.RimLine <= 3;
}

// The columns where the tab strip's tabs meet, read on a row above the
// captions: the tab outlines are the only dark pixels there. kTabCount + 1
// edges, or nothing when no row of the strip shows them.
std::vector<int> TabEdges(const QImage& Shot, const QRect& Window)
{
    for (int Row = 3; Row <= 12; ++Row) {
        const int Y = Window.y() + kBandsTop + Row;
        std::vector<int> Edges;
        bool InEdge = false;
        for (int X = Window.x() + kBandsLeft; X < Window.x() + kBandsLeft + kBandsWidth; ++X) {
            const bool Dark = qGray(Shot.pixel(X, Y)) < 200;
            if (Dark && !InEdge)
                Edges.push_back(X);
            InEdge = Dark;
        }
        if (Edges.size() == std::size_t(kTabCount + 1))
            return Edges;
    }
    return {};
}

// Where the beacon picture shows on the screen inside Area (its opaque pixels
// match exactly), if anywhere.
std::optional<QRect> FindPicture(const QImage& Shot, const QImage& Picture, const QRect& Area)
{
    std::vector<QPoint> Opaque;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            if (qAlpha(Picture.pixel(X, Y)) == 255)
                Opaque.push_back(QPoint(X, Y));
    if (Opaque.empty())
        return std::nullopt;
    for (int Y = Area.top(); Y + Picture.height() <= Area.bottom() + 1; ++Y)
        for (int X = Area.left(); X + Picture.width() <= Area.right() + 1; ++X) {
            bool Match = true;
            for (const QPoint& P : Opaque)
                if ((Shot.pixel(X + P.x(), Y + P.y()) & 0xFFFFFF)
                    != (Picture.pixel(P) & 0xFFFFFF)) {
                    Match = false;
                    break;
                }
            if (Match)
                return QRect(X, Y, Picture.width(), Picture.height());
        }
    return std::nullopt;
}

// The settings file as sections of keys (names as written).
using TIni = QMap<QString, QMap<QString, QString>>;

TIni ReadIni(const QString& Path)
{
    TIni Ini;
    QFile F(Path);
    if (!F.open(QIODevice::ReadOnly))
        return Ini;
    QString Section;
    for (QString Line : QString::fromLatin1(F.readAll()).split(QLatin1Char('\n'))) {
        Line = Line.trimmed();
        if (Line.startsWith(QLatin1Char('[')) && Line.endsWith(QLatin1Char(']')))
            Section = Line.mid(1, Line.size() - 2);
        else if (const qsizetype Eq = Line.indexOf(QLatin1Char('=')); Eq > 0)
            Ini[Section][Line.left(Eq)] = Line.mid(Eq + 1);
    }
    return Ini;
}

// --- The run.

class ProgramOnXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Env("DISPLAY").isEmpty()) << "needs an X server (tests/support/under-xvfb.sh)";
        ASSERT_FALSE(Env("KORVEL_PROGRAM").isEmpty()) << "KORVEL_PROGRAM names the built program";
        for (const char* Tool : {"xdotool", "import"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty())
                << Tool << " is not installed";
        ASSERT_TRUE(FDir.isValid());
        const QString Resources = Env("KORVEL_RESOURCES");
        ASSERT_TRUE(Copy(Env("KORVEL_PROGRAM"), QStringLiteral("korvel")));
        ASSERT_TRUE(
            Copy(Resources + QStringLiteral("/BEACONS.INI"), QStringLiteral("BEACONS.INI")));
        ASSERT_TRUE(
            Copy(Resources + QStringLiteral("/locations.txt"), QStringLiteral("locations.txt")));
        QFile Ini(File(QStringLiteral("KORVEL.INI")));
        ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
        Ini.write(kFixtureIni);
        Ini.close();
        FBeacon = QImage(Resources + QStringLiteral("/beacon.png"))
                      .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(FBeacon.isNull()) << "no beacon.png in " << S(Resources);

        const std::optional<QRect> Screen = []() -> std::optional<QRect> {
            const TToolResult R
                = RunTool(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
            const QStringList Size = R.Out.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!R.Finished || R.ExitCode != 0 || Size.size() != 2)
                return std::nullopt;
            return QRect(0, 0, Size[0].toInt(), Size[1].trimmed().toInt());
        }();
        ASSERT_TRUE(Screen) << "xdotool cannot reach the X server";
        FScreen = *Screen;
    }

    void TearDown() override
    {
        if (FProgram.state() != QProcess::NotRunning) {
            FProgram.kill();
            FProgram.waitForFinished(5000);
        }
        if (HasFailure() || !Env("KORVEL_E2E_KEEP").isEmpty()) {
            FDir.setAutoRemove(false);
            std::printf("The program's folder, its log and the screenshots: %s\n",
                        qPrintable(FDir.path()));
        }
    }

    QString File(const QString& Name) const { return FDir.filePath(Name); }

    bool Copy(const QString& From, const QString& Name) const
    {
        return QFile::copy(From, File(Name))
            && QFile::setPermissions(File(Name), QFile::permissions(From));
    }

    void StartProgram(const QStringList& Args)
    {
        QProcessEnvironment E = QProcessEnvironment::systemEnvironment();
        E.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        FProgram.setProcessEnvironment(E);
        FProgram.setWorkingDirectory(FDir.path());
        FProgram.setProcessChannelMode(QProcess::MergedChannels);
        FProgram.setStandardOutputFile(File(QStringLiteral("korvel.log")));
        FProgram.start(File(QStringLiteral("korvel")), Args);
        ASSERT_TRUE(FProgram.waitForStarted(kToolMs)) << S(FProgram.errorString());
    }

    bool Running() { return FProgram.state() != QProcess::NotRunning; }

    // Polls Condition every 100 ms for up to kWaitMs; false also when the
    // program ended meanwhile.
    bool WaitFor(const std::function<bool()>& Condition)
    {
        QElapsedTimer Clock;
        Clock.start();
        for (;;) {
            if (Condition())
                return true;
            if (Clock.elapsed() > kWaitMs)
                return false;
            if (FProgram.waitForFinished(100))
                return Condition();
        }
    }

    std::optional<QString> WaitForWindow(const QString& Name)
    {
        std::optional<QString> Id;
        WaitFor([&] { return bool(Id = VisibleWindow(Name)); });
        return Id;
    }

    // A screenshot of the whole screen, kept in the program's folder as
    // shot-<Name>.png (the last one of each step).
    QImage Shot(const char* Name)
    {
        const QString Path = File(QStringLiteral("shot-%1.png").arg(QLatin1String(Name)));
        const TToolResult R = RunTool(QStringLiteral("import"),
                                      {QStringLiteral("-window"), QStringLiteral("root"), Path});
        if (!R.Finished || R.ExitCode != 0)
            return QImage();
        return QImage(Path).convertToFormat(QImage::Format_RGB32);
    }

    // Clicks at a point of the main window, then takes the pointer off every
    // window, so that no hint pops up over the map.
    bool Click(const QPoint& WindowPoint)
    {
        const QPoint P = FMain.topLeft() + WindowPoint;
        return XdoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                        QString::number(P.x()), QString::number(P.y()), QStringLiteral("click"),
                        QStringLiteral("1")})
            && PointerAway();
    }

    bool PointerAway()
    {
        return XdoTool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                        QString::number(FScreen.right()), QString::number(FScreen.bottom())});
    }

    // Screen pixel of a map pixel.
    QPoint OnScreen(int MapX, int MapY) const { return FMapOrigin + QPoint(MapX, MapY); }
    QPoint HomeOnScreen(double Lat, double Long) const
    {
        return OnScreen(LonToX(Long), LatToY(Lat));
    }

    // The pixels of the great-circle line from the new home to the DX point
    // that no other window and no beacon icon covers: the first pixel of
    // every line step but the one leaving home (inside the mark), each of them
    // drawn, while a step's last pixel is the next one's first.
    std::vector<QPoint> PathPixels(const std::vector<QRect>& Covered) const
    {
        const TPenSteps Steps = PathSteps(kNewHomeLat, kNewHomeLong, YToLat(kDXPixel.y()),
                                          XToLong(kDXPixel.x()), false);
        std::vector<QPoint> Pixels;
        for (std::size_t i = 1; i + 1 < Steps.size(); ++i) {
            if (!Steps[i + 1].Line || Steps[i].X < 0 || Steps[i].X >= MapWidth)
                continue;
            const QPoint P = OnScreen(Steps[i].X, Steps[i].Y);
            bool Hidden = false;
            for (const QRect& R : Covered)
                Hidden = Hidden || R.adjusted(-1, -1, 1, 1).contains(P);
            if (!Hidden)
                Pixels.push_back(P);
        }
        return Pixels;
    }

    // Most of the path shows in yellow: the band map's labels, written after
    // the line, may hide a few of its pixels.
    static bool PathShows(const QImage& Shot, const std::vector<QPoint>& Pixels, int* Yellow)
    {
        int Count = 0;
        for (const QPoint& P : Pixels)
            Count += IsYellow(Shot.pixel(P));
        if (Yellow)
            *Yellow = Count;
        return Pixels.size() >= 10 && Count * 10 >= int(Pixels.size()) * 9;
    }

    QTemporaryDir FDir;
    QProcess FProgram;
    QImage FBeacon;
    QRect FScreen;
    QRect FMain;        // the main window on the screen
    QPoint FMapOrigin;  // the map's pixel (0, 0) on the screen
};

TEST_F(ProgramOnXServer, HomeDXChartAndBeaconsAreShownAndKeptInTheSettings)
{
    // 1. The program from its folder, with the flux, K index, date and time
    // on its command line.
    StartProgram({QStringLiteral("120"), QStringLiteral("2"), QStringLiteral("2003"),
                  QStringLiteral("6"), QStringLiteral("21"), QStringLiteral("12:00")});

    // 2. Its window, titled after the home station, at the size of its layout.
    const std::optional<QString> MainId = WaitForWindow(QStringLiteral("^Korvel - "));
    ASSERT_TRUE(MainId) << "no main window; running: " << Running();
    const TToolResult Title
        = RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), *MainId});
    EXPECT_EQ(S(Title.Out.trimmed()), "Korvel - G4ABC England");
    const std::optional<QRect> Main = WindowGeometry(*MainId);
    ASSERT_TRUE(Main);
    FMain = *Main;
    EXPECT_EQ(FMain.size(), QSize(667, 456));

    // The first map shows the home mark at the fixture's home. Found on the
    // map's column of that longitude, it gives the row where the map starts
    // under the tab bar.
    const QPoint OldHome(LonToX(kOldHomeLong), LatToY(kOldHomeLat));
    QImage Screen;
    std::vector<QPoint> Marks;
    ASSERT_TRUE(WaitFor([&] {
        Screen = Shot("1-start");
        Marks.clear();
        if (Screen.isNull())
            return false;
        const int X = FMain.x() + kMapLeft + OldHome.x();
        for (int Y = FMain.y() + kBandsTop; Y < FMain.bottom(); ++Y)
            if (WholeMark(Screen, X, Y))
                Marks.push_back(QPoint(X, Y));
        return Marks.size() == 1;
    })) << "the home mark is not on the map's column of 0.1 W ("
        << Marks.size() << " found)";
    FMapOrigin = Marks.front() - OldHome;
    const int MapTop = FMapOrigin.y() - FMain.y();
    ASSERT_GT(MapTop, kBandsTop + 10);
    ASSERT_LT(MapTop, kBandsTop + 60);
    // The tabs, while no other window covers them.
    const std::vector<int> Tabs = TabEdges(Screen, FMain);
    ASSERT_EQ(Tabs.size(), std::size_t(kTabCount + 1)) << "the tab strip's tabs are not found";

    // 3. Set Home: the dialog takes the focus in its place list; four Tabs
    // (call, latitude, longitude, locator) reach the locator field, and Enter
    // there takes the locator's position and closes the dialog with OK.
    ASSERT_TRUE(Click(kSetHomeButton));
    const std::optional<QString> DialogId = WaitForWindow(QStringLiteral("^Set Home Location$"));
    ASSERT_TRUE(DialogId) << "the location dialog did not open";
    ASSERT_TRUE(WaitFor([&] { return FocusedWindow() == *DialogId; }))
        << "the dialog did not take the keyboard";
    ASSERT_TRUE(XdoTool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                         QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                         QStringLiteral("Tab"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(XdoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"),
                         QString::fromLatin1(kNewLocator)}));
    ASSERT_TRUE(XdoTool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(WaitFor([&] { return !VisibleWindow(QStringLiteral("^Set Home Location$")); }))
        << "Enter did not close the dialog";
    const QPoint NewHomeAt = HomeOnScreen(kNewHomeLat, kNewHomeLong);
    const QPoint OldHomeAt = HomeOnScreen(kOldHomeLat, kOldHomeLong);
    EXPECT_TRUE(WaitFor([&] {
        Screen = Shot("3-home");
        return !Screen.isNull() && WholeMark(Screen, NewHomeAt.x(), NewHomeAt.y())
            && CountMark(Screen, OldHomeAt.x(), OldHomeAt.y()).Red == 0;
    })) << "the home mark did not move to "
        << kNewLocator;

    // 4. A left click on the map sets the DX point: the path line runs from
    // the new home to it.
    ASSERT_TRUE(Click(FMapOrigin - FMain.topLeft() + kDXPixel));
    int Yellow = 0;
    const std::vector<QPoint> Path = PathPixels({});
    EXPECT_TRUE(WaitFor([&] {
        Screen = Shot("4-dx");
        return !Screen.isNull() && PathShows(Screen, Path, &Yellow);
    })) << Yellow
        << " of " << Path.size() << " path pixels yellow";

    // 5. Show Chart opens the daily chart in a window of its own.
    ASSERT_TRUE(Click(kShowChartButton));
    const std::optional<QString> ChartId = WaitForWindow(QStringLiteral("^Daily Propagation$"));
    ASSERT_TRUE(ChartId) << "the chart window did not open";
    const std::optional<QRect> Chart = WindowGeometry(*ChartId);
    ASSERT_TRUE(Chart);

    // 6. The "14.0" tab and the Beacons switch: a beacon of the network shows
    // on the map.
    ASSERT_TRUE(
        Click(QPoint((Tabs[kBeaconTab] + Tabs[kBeaconTab + 1]) / 2 - FMain.x(), kBandsTop + 12)));
    ASSERT_TRUE(Click(kBeaconsBox));
    const QRect MapArea(FMapOrigin, QSize(630, 315));
    std::optional<QRect> Beacon;
    EXPECT_TRUE(WaitFor([&] {
        Screen = Shot("6-beacons");
        Beacon = Screen.isNull() ? std::nullopt : FindPicture(Screen, FBeacon, MapArea);
        return bool(Beacon);
    })) << "no beacon icon on the 14 MHz map";

    // 7. The last look: the home mark at the new home only, and the path
    // from it, where neither the chart window nor the beacon icon covers it.
    Screen = Shot("7-final");
    ASSERT_FALSE(Screen.isNull());
    std::vector<QRect> Covered{*Chart};
    if (Beacon)
        Covered.push_back(*Beacon);
    EXPECT_FALSE(Chart->adjusted(-3, -3, 3, 3).contains(NewHomeAt));
    EXPECT_TRUE(MarkUnderPath(Screen, NewHomeAt.x(), NewHomeAt.y()))
        << "no home mark at " << kNewLocator;
    EXPECT_EQ(CountMark(Screen, OldHomeAt.x(), OldHomeAt.y()).Red, 0)
        << "a home mark is left at the old home";
    const std::vector<QPoint> Visible = PathPixels(Covered);
    EXPECT_TRUE(PathShows(Screen, Visible, &Yellow))
        << Yellow << " of " << Visible.size() << " path pixels yellow";

    // 8. The window manager's close, as the close box gives it.
    TXConnection X;
    ASSERT_TRUE(X.Ok());
    bool Ok = false;
    const xcb_window_t Window = MainId->toUInt(&Ok);
    ASSERT_TRUE(Ok);
    const std::vector<xcb_atom_t> Protocols = X.Protocols(Window);
    EXPECT_NE(std::find(Protocols.begin(), Protocols.end(), X.Atom("WM_DELETE_WINDOW")),
              Protocols.end())
        << "the main window takes no close request";
    ASSERT_TRUE(X.SendDeleteWindow(Window));

    // 9. The program ends by itself, and its settings keep the new home, the
    // tab and the switches.
    ASSERT_TRUE(FProgram.waitForFinished(kWaitMs)) << "the program did not end on close";
    EXPECT_EQ(FProgram.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FProgram.exitCode(), 0);
    const TIni Ini = ReadIni(File(QStringLiteral("KORVEL.INI")));
    const QMap<QString, QString> Home = Ini.value(QStringLiteral("Home Location"));
    const QMap<QString, QString> Kept = Ini.value(QStringLiteral("Persistent Settings"));
    EXPECT_EQ(S(Home.value(QStringLiteral("Latitude"))), "-22.9");
    EXPECT_EQ(S(Home.value(QStringLiteral("Longitude"))), "43.2");
    EXPECT_EQ(S(Home.value(QStringLiteral("Call"))), "G4ABC");
    EXPECT_EQ(S(Home.value(QStringLiteral("Location"))), "England");
    EXPECT_EQ(S(Kept.value(QStringLiteral("Band Tab"))), "5");
    EXPECT_EQ(S(Kept.value(QStringLiteral("Show Beacons"))), "1");
    ASSERT_TRUE(Kept.contains(QStringLiteral("AutoUpdate")));
    EXPECT_EQ(S(Kept.value(QStringLiteral("AutoUpdate"))), "");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
