// The main window PropMain: the inputs at the top, the band and map tabs with
// the world map in the middle, the status line and the signal meter at the
// bottom. Its creation reads the settings file, the command line, the place
// file and the beacon file; its close writes the settings back.
//
// Every handler runs on the one GUI thread inside the platform's error guard.
// The solar flux handlers let pending messages through, so a timer tick or a
// keystroke can arrive inside them; see seFluxChange.
#pragma once

#include "app/core/bandmap.h"
#include "app/core/contourmap.h"
#include "app/core/greyline.h"
#include "app/core/settings.h"
#include "app/core/tick.h"
#include "platform/canvas.h"
#include "platform/image.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QTimer;
class TStringHolder;

namespace platform {
class TCheckBox;
class TComboBox;
class TButton;
class TDateTimePicker;
class TLabel;
class TLEDMeter;
class TSpinEdit;
class TTabControl;
class TTrackBar;
}  // namespace platform

class TPropMain : public QWidget {
    Q_OBJECT

public:
    // Builds the layout, then runs FormCreate. ProgramDir is the folder of
    // KORVEL.INI, BEACONS.INI and locations.txt (the executable's folder in
    // the program); Arguments are the command line after the program's name.
    TPropMain(const QString& ProgramDir, const TCommandLine& Arguments, QWidget* Parent = nullptr);
    ~TPropMain() override;

    // --- Inputs.
    platform::TLabel* Label1;  // "Date:"
    platform::TSpinEdit* seDay;
    platform::TComboBox* cbMonth;
    platform::TSpinEdit* seYear;
    platform::TLabel* Label3;  // "Time:"
    platform::TDateTimePicker* dtTime;
    platform::TLabel* Label5;  // "UT"
    platform::TCheckBox* cbAuto;
    platform::TCheckBox* cbBeacons;
    platform::TLabel* Label2;  // "Solar Flux:"
    platform::TSpinEdit* seFlux;
    platform::TLabel* Label6;  // "SSN:"
    platform::TSpinEdit* seSSN;
    platform::TLabel* Label4;  // "A Index:"
    platform::TSpinEdit* seAIndex;
    platform::TLabel* Label19;  // "K Index:"
    platform::TSpinEdit* seKIndex;
    platform::TCheckBox* cbLongPath;
    platform::TTrackBar* tbStn;  // station rating, 1 "DXer" .. 10 "Basic"
    platform::TLabel* Label7;    // "DXer"
    platform::TLabel* Label8;    // "Average"
    platform::TLabel* Label9;    // "Basic"
    platform::TButton* btnHome;
    platform::TButton* btnChart;

    // --- Tab strip and map. Panel1 covers the Info page's labels and picture
    // on every tab but "Info".
    platform::TTabControl* Bands;
    platform::TLabel* Label10;  // "About Korvel"
    platform::TLabel* Label11;  // the About text
    platform::TImage* imgInfo;  // the program's picture
    platform::TLabel* lbInfoHeading;
    platform::TLabel* lbInfoText;
    QFrame* Panel1;
    platform::TImage* Map;
    platform::TLabel* GFont;                        // never visible: the contour labels' font
    std::array<platform::TImage*, 18> BeaconIcons;  // Beacon0 .. Beacon17, children of Panel1
    platform::TLabel* lbMousePos;
    QImage MapBitmap;   // the day map
    QImage GrayBitmap;  // the night map

    // --- Status panel and meter.
    QFrame* Panel2;
    platform::TLabel* Status;
    platform::TLabel* lbURL;
    platform::TLabel* lbURL2;
    platform::TLEDMeter* SMeter;

    // --- Non-visual.
    QTimer* Timer;  // 1000 ms, off until the window is first shown
    TStringHolder* StringHolder;

    // --- Form events.
    void FormCreate();
    void FormShow();
    void FormClose();

    // --- Input handlers.
    void dtTimeEnter();
    void seFluxChange();
    void seSSNChange();
    void seAIndexChange();
    void seKIndexChange();
    void DateChange();
    void cbBeaconsClick();
    void cbAutoClick();
    void lbURLClick();
    void lbURL2Click();

    // --- Program folder and files.
    QString ExeDir;  // ends in '/'
    QString IniFileName;
    QString BeaconsIniName;
    TCommandLine CommandLine;

    // --- Home and DX points (degrees, north and WEST positive).
    QString HomeCall;
    QString HomeLocation;
    double HomeLat = 0;
    double HomeLong = 0;
    double DXLat = 0;
    double DXLong = 0;
    QString DXName;

    QString DefaultStatus;

    // The off-screen base map. An update that draws from it holds its own
    // reference for as long as it runs, so the close can drop the window's
    // reference at any time without pulling the bitmap from under it.
    std::shared_ptr<platform::TBitmap> WorkBitmap;
    double GreyTime = 0;  // the time WorkBitmap was last built for
    // The spots of the band map's labels (entry 0 the home mark's).
    TLabelSpots LabelSpots{};

    // --- Update-cycle state read and written by the one-second timer.
    bool ForceUpdate = false;     // the next tick runs a full update
    bool Busy = false;            // an update is running
    int LastSec = kCopyTheClock;  // second of the previous tick
    TCompared Last;               // the inputs at the timer's last update

    // --- Update cycle (mainupdate.cpp).
    void TimerTimer();
    // Map, chart and status line, in that order.
    void UpdateAll();
    // The tab strip's change: map and status line under the busy flag.
    void BandsChange();
    void UpdateStatus();
    void UpdateChart();
    void btnChartClick();

    // --- Map mouse (mainmouse.cpp).
    void MapMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MapMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void btnHomeClick();

    // --- Map (mainmap.cpp).
    // Redraws the map for the selected tab. A redraw asked for while one is
    // letting messages through runs once after it, with the newest inputs,
    // so two never interleave on one canvas.
    void UpdateMap();
    void DrawGreyline();

    // Set while one of the four solar and geomagnetic handlers runs, so that
    // the value it writes into its partner field does not come back.
    bool Updating = false;

signals:
    // The main window has closed and written its settings: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    enum class TPairField { Flux, SSN, AIndex, KIndex };

    void BuildLayout();
    void WireHandlers();

    // Steps of FormCreate.
    void ReadHomeLocation(const THomeSettings& Home);
    void ReadSwitches();
    void ReadDateAndTime();
    void ReadSolarAndGeomagnetic();

    void PairChanged(TPairField Field);
    void FollowPartner(TPairField Field);

    TPersistentSettings FStored;
    // Changes of the four paired fields that came in while Updating was set,
    // waiting to be passed on to their partners.
    std::optional<TPairField> FPendingSolar;
    std::optional<TPairField> FPendingGeo;
    bool FSettingPartner = false;
    int FDateChangeRuns = 0;
    bool FShown = false;
    bool FClosed = false;

    // Map redraw state (mainmap.cpp).
    void DrawMapOnce();
    void DrawBandMap(const QString& Caption, double Freq, int Day, int Month, double Time);
    void DrawLayerMap(const QString& Caption, int Day, int Month, double Time);
    TGreyline FGreyline;  // the base map's mask, kept between rebuilds
    TLayerMap FLayerMap;  // the contour maps' grid and contour, allocated once
    bool FMapDrawing = false;
    bool FMapPending = false;

    // Update cycle (mainupdate.cpp).
    void CopyTheClock(const TClockCopy& Clock);
    // The beacon schedule's step of the tick (mainbeacons.cpp).
    void BeaconStep(double Utc);
    bool FCopyingClock = false;
    TFailureReport FUpdateFailure;
};

// Gives the chart window what it reads of the main window: the DX point, and
// the chart refill that its show runs.
class TChartFrm;
void ConnectChartWindow(TPropMain& Main, TChartFrm& Chart);

// The one main window of the program (null until created).
extern TPropMain* PropMain;
