#include "app/main.h"

#include "app/beaconicons.h"
#include "app/core/clock.h"
#include "app/core/datafiles.h"
#include "app/core/mapproj.h"
#include "app/core/places.h"
#include "app/stringhl.h"
#include "model/prop.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/errorbox.h"
#include "platform/label.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

// The resources live in a static library: name them once so the linker keeps
// them.
static void InitKorvelResources()
{
    Q_INIT_RESOURCE(korvel);
}

TPropMain* PropMain = nullptr;

TPropMain::TPropMain(const QString& ProgramDir, const TCommandLine& Arguments, QWidget* Parent)
    : QWidget(Parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ExeDir(QDir(ProgramDir).absolutePath() + QLatin1Char('/'))
    , CommandLine(Arguments)
{
    InitKorvelResources();
    BuildLayout();
    WireHandlers();
    FormCreate();
}

TPropMain::~TPropMain()
{
    ClearBeaconImages();
    if (PropMain == this)
        PropMain = nullptr;
}

// ---------------------------------------------------------------------------
// Form events.

void TPropMain::FormCreate()
{
    using platform::Guarded;
    // Each step runs even when an earlier one failed; a failure's message has
    // been shown by then.

    // Numbers need no set-up: the platform's conversions always use '.' and
    // ':', whatever the locale.
    IniFileName = DataFilePath(ExeDir, kSettingsFileName);
    BeaconsIniName = DataFilePath(ExeDir, kBeaconsFileName);
    // The time field shows 24-hour hours and minutes.
    Guarded([&] { dtTime->SetFormat(QStringLiteral("HH:mm")); });
    // The day map, the work bitmap and the map geometry.
    Guarded([&] {
        Map->SetPicture(MapBitmap);
        QCoreApplication::processEvents();
        WorkBitmap = std::make_shared<platform::TBitmap>(MapBitmap.width(), MapBitmap.height());
        SetMapGeometry(WorkBitmap->Width(), WorkBitmap->Height());
    });
    // Settings and command line; one reading of the settings file serves
    // every key.
    const platform::TProfile Settings(IniFileName);
    FStored = ReadPersistentSettings(Settings);
    Guarded([&] { ReadHomeLocation(ReadHomeSettings(Settings)); });
    Guarded([&] { ReadSwitches(); });
    Guarded([&] { ReadDateAndTime(); });
    Guarded([&] { ReadSolarAndGeomagnetic(); });
    // The version line, which the Info page and a cleared DX point bring back.
    DefaultStatus = Status->Caption();
    // Places and beacons.
    Guarded([&] { ReadLocations(DataFilePath(ExeDir, kPlacesFileName)); });
    Guarded([&] {
        std::array<QWidget*, BeaconCount> Icons;
        for (int i = 0; i < BeaconCount; ++i)
            Icons[i] = BeaconIcons[i];
        ReadBeacons(BeaconsIniName, Icons);
    });
    CurBeacon = -1;
    BeaconBand = -1;
}

void TPropMain::ReadHomeLocation(const THomeSettings& Home)
{
    HomeCall = Home.Call;
    HomeLocation = Home.Location;
    HomeLat = Home.Lat;
    HomeLong = Home.Long;
    setWindowTitle(HomeCaption(HomeCall, HomeLocation));
}

void TPropMain::ReadSwitches()
{
    // A tab outside the strip leaves the first one selected; selecting runs
    // nothing. The slider keeps the rating within 1..10.
    Bands->SetTabIndex(FStored.BandTab);
    tbStn->SetPosition(FStored.Rating);
    cbAuto->SetChecked(FStored.AutoUpdate);
    cbBeacons->SetChecked(FStored.ShowBeacons);
}

void TPropMain::ReadDateAndTime()
{
    if (cbAuto->Checked()) {
        // The clock's UTC date and time; the date handler finds no month
        // selected yet while the day and year are set, and does nothing.
        const double Utc = UtcNow();
        dtTime->SetDateTime(Utc);
        int Year, Month, Day;
        platform::DecodeDate(Utc, Year, Month, Day);
        seDay->SetValue(Day);
        seYear->SetValue(Year);
        cbMonth->SetItemIndex(Month - 1);
        return;
    }
    const TCommandLine& Args = CommandLine;
    seYear->SetValue(Args.Given(3) ? Args.Int(3) : FStored.Year);
    const int Month = Args.Given(4) ? Args.Int(4) : FStored.Month;
    cbMonth->SetItemIndex(Month >= 1 && Month <= 12 ? Month - 1 : -1);
    const int RunsBefore = FDateChangeRuns;
    seDay->SetValue(Args.Given(5) ? Args.Int(5) : FStored.Day);
    // The date handler runs only for a day that changes the field's text; the
    // picker must take the chosen date all the same, or it would keep the
    // layout's date under fields that show another.
    if (FDateChangeRuns == RunsBefore && cbMonth->ItemIndex() >= 0)
        platform::Guarded([&] { DateChange(); });
    const double Time = platform::StrToTime(Args.Given(6) ? Args.Text(6) : FStored.Time);
    dtTime->SetDateTime(WithTimeOfDay(platform::Int(dtTime->DateTime()), Time));
}

void TPropMain::ReadSolarAndGeomagnetic()
{
    const TCommandLine& Args = CommandLine;
    seFlux->SetValue(Args.Given(1) ? Args.Int(1) : FStored.SolarFlux);
    seSSN->SetValue(FluxToSSN(seFlux->Value()));
    seKIndex->SetValue(Args.Given(2) ? Args.Int(2) : FStored.KIndex);
}

void TPropMain::FormShow()
{
    Label11->SetCaption(StringHolder->JoinedText());
    Timer->start();
}

void TPropMain::FormClose()
{
    TSavedSettings S;
    S.BandTab = Bands->TabIndex();
    S.SolarFlux = seFlux->Value();
    S.KIndex = seKIndex->Value();
    S.Rating = tbStn->Position();
    S.AutoUpdate = cbAuto->Checked();
    S.ShowBeacons = cbBeacons->Checked();
    S.Time = platform::FormatTimeHHNN(dtTime->DateTime());
    S.Day = seDay->Value();
    S.Month = cbMonth->ItemIndex() + 1;
    S.Year = seYear->Value();
    S.Call = HomeCall;
    S.Location = HomeLocation;
    S.Lat = HomeLat;
    S.Long = HomeLong;
    // A failed write shows nothing; the file keeps what it last held whole.
    WriteSettings(IniFileName, S);
    // No tick after the close starts an update (a handler still running may
    // let one through); an update still running holds its own reference to
    // the bitmap.
    Timer->stop();
    FClosed = true;
    WorkBitmap.reset();
}

void TPropMain::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (FShown || Event->spontaneous())
        return;
    FShown = true;
    if (QScreen* Screen = screen()) {
        const QRect Area = Screen->availableGeometry();
        const QRect Frame = frameGeometry();
        move(Area.center() - QPoint(Frame.width() / 2, Frame.height() / 2)
             + (pos() - Frame.topLeft()));
    }
    platform::Guarded([&] { FormShow(); });
}

void TPropMain::closeEvent(QCloseEvent* Event)
{
    platform::Guarded([&] { FormClose(); });
    Event->accept();
    emit Closed();
}
