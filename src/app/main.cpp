#include "app/main.h"

#include "app/mapproj.h"
#include "app/places.h"
#include "app/stringhl.h"
#include "app/utils.h"
#include "model/prop.h"
#include "model/sfmodel.h"
#include "platform/checkbox.h"
#include "platform/combobox.h"
#include "platform/datetime.h"
#include "platform/errorbox.h"
#include "platform/exitedit.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/label.h"
#include "platform/ledmeter.h"
#include "platform/spinedit.h"
#include "platform/tabstrip.h"
#include "platform/timepicker.h"
#include "platform/trackbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

// The resources live in a static library: name them once so the linker keeps
// them.
static void InitKorvelResources()
{
    Q_INIT_RESOURCE(korvel);
}

TPropMain* PropMain = nullptr;

const char kVersionLine[] = "Korvel 0.1 - (c) the Korvel project, GPL-3.0-or-later";
const char kHomePageURL[] = "https://korvel.example.org/";

QStringList AboutLines()
{
    return {
        QStringLiteral("Korvel is an attempt to show how HF band propagation changes at different "
                       "times of the day, different times of the year and in different solar "
                       "conditions."),
        QString(),
        QStringLiteral("The algorithms used have been taken from a number of public domain sources"
                       ", but have been 'tweaked' to try to improve accuracy. In order to rapidly "
                       "calculate conditions at a large number of points on the globe, Korvel uses "
                       "several assumptions or simplifications at the expense of accuracy."),
        QString(),
        QStringLiteral("Korvel uses the solar flux and K index values. If the SSN or A index is "
                       "available, they may be used, and Korvel will calculate the equivalent flux "
                       "value or K index."),
        QString(),
        QStringLiteral("The band charts show the parts of the world to which propagation is likely "
                       "to be possible on the date shown under the conditions entered. Bright "
                       "prefix letters indicate strong signals, dim letters show weaker ones. The "
                       "yellow-tinted letters show that propagation to that area is via the E "
                       "layer."),
        QString(),
        QStringLiteral("The MUF chart shows the maximum frequency that will be reflected from the F "
                       "layer at a distance 3000km from the transmitter. The E Critical and F "
                       "Critical charts show the frequencies that will be reflected back to Earth "
                       "when transmitted vertically. The LUF chart shows the frequency below which "
                       "signals will be absorbed by the D layer before any reflections may occur."),
    };
}

int KIndexFromA(int A)
{
    if (A < 4)
        return 0;
    if (A < 8)
        return 1;
    if (A < 16)
        return 2;
    if (A < 30)
        return 3;
    if (A < 50)
        return 4;
    if (A < 100)
        return 5;
    return 6;
}

int AIndexFromK(int K)
{
    switch (K) {
    case 0: return 0;
    case 1: return 4;
    case 2: return 8;
    case 3: return 16;
    case 4: return 30;
    case 5: return 50;
    default: return 100;
    }
}

// ---------------------------------------------------------------------------
// Clock.

double UtcNow()
{
    return platform::Now() + UtcBias();
}

double WithTimeOfDay(double Date, double Source)
{
    // A day count before 30 December 1899 is negative and carries its time
    // of day as a positive part counted away from zero (-1.25 is
    // 29 December 1899, 06:00), so the time is subtracted there.
    const double Time = std::fabs(platform::Frac(Source));
    return Date < 0 ? Date - Time : Date + Time;
}

// ---------------------------------------------------------------------------
// TImage.

TImage::TImage(QWidget* Parent)
    : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QImage& Source)
{
    FPicture.Assign(Source);
    setFixedSize(FPicture.Width(), FPicture.Height());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.drawImage(0, 0, FPicture.Image);
}

void TImage::mouseMoveEvent(QMouseEvent* Event)
{
    if (OnMouseMove) {
        const QPoint P = Event->position().toPoint();
        platform::Guarded([&] { OnMouseMove(Event->modifiers(), P.x(), P.y()); });
    }
    QWidget::mouseMoveEvent(Event);
}

void TImage::mouseReleaseEvent(QMouseEvent* Event)
{
    if (OnMouseUp) {
        const QPoint P = Event->position().toPoint();
        platform::Guarded([&] { OnMouseUp(Event->button(), Event->modifiers(), P.x(), P.y()); });
    }
    QWidget::mouseReleaseEvent(Event);
}

// ---------------------------------------------------------------------------
// Layout.

namespace {

template <class T>
T* Place(T* Widget, int Left, int Top, int Width, int Height)
{
    Widget->setGeometry(Left, Top, Width, Height);
    return Widget;
}

platform::TLabel* NewLabel(QWidget* Parent, const QString& Caption, int Left, int Top)
{
    auto* Label = new platform::TLabel(Caption, Parent);
    Label->adjustSize();
    Label->move(Left, Top);
    return Label;
}

platform::TSpinEdit* NewSpinEdit(QWidget* Parent, int Min, int Max, int Value, int Left, int Top,
                                 int Width)
{
    auto* Edit = Place(new platform::TSpinEdit(Parent), Left, Top, Width, 21);
    Edit->SetRange(Min, Max);
    Edit->SetValue(Value);
    return Edit;
}

QColor WhiteText(QWidget* Widget)
{
    QPalette P = Widget->palette();
    P.setColor(QPalette::WindowText, Qt::white);
    Widget->setPalette(P);
    return Qt::white;
}

// A style whose tabs keep a smaller margin around their captions.
class TCompactTabStyle : public QProxyStyle {
public:
    TCompactTabStyle(QStyle* Base, QObject* Owner)
        : QProxyStyle(Base->name())
    {
        setParent(Owner);
    }
    int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                    const QWidget* Widget) const override
    {
        if (Metric == PM_TabBarTabHSpace)
            return 14;
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
};

// The date and time the picker holds at design time: 14 December 1999 12:00.
constexpr double kDesignDateTime = 36508.5;

}  // namespace

TPropMain::TPropMain(const QString& ProgramDir, const QStringList& Arguments, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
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
    if (PropMain == this)
        PropMain = nullptr;
}

void TPropMain::BuildLayout()
{
    setObjectName(QStringLiteral("PropMain"));
    setWindowTitle(QStringLiteral("Korvel"));
    setWindowIcon(QIcon(QStringLiteral(":/korvel.png")));
    setFont(platform::TahomaFont(11));
    setFixedSize(667, 456);  // client area; fixed border, never rescaled

    // Row 1: date, time and the two clock-following switches.
    Label1 = NewLabel(this, QStringLiteral("Date:"), 8, 12);
    seDay = NewSpinEdit(this, 1, 31, 30, 40, 8, 44);
    cbMonth = Place(new platform::TComboBox(this), 88, 8, 88, 21);
    cbMonth->SetItems({QStringLiteral("January"), QStringLiteral("February"),
                       QStringLiteral("March"), QStringLiteral("April"), QStringLiteral("May"),
                       QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"),
                       QStringLiteral("September"), QStringLiteral("October"),
                       QStringLiteral("November"), QStringLiteral("December")});
    seYear = NewSpinEdit(this, 1995, 2009, 1999, 180, 8, 56);
    Label3 = NewLabel(this, QStringLiteral("Time:"), 244, 12);
    dtTime = Place(new platform::TDateTimePicker(this), 274, 8, 56, 21);
    dtTime->SetDateTime(kDesignDateTime);
    Label5 = NewLabel(this, QStringLiteral("UT"), 334, 12);
    cbAuto = Place(new platform::TCheckBox(QStringLiteral("Auto Update"), this), 356, 10, 86, 17);
    platform::SetHint(cbAuto, QStringLiteral("Update the display every minute"));
    cbBeacons = Place(new platform::TCheckBox(QStringLiteral("Beacons"), this), 446, 10, 70, 17);
    platform::SetHint(cbBeacons, QStringLiteral("Show IARU beacons"));

    // Row 2: solar and geomagnetic values and the long-path switch.
    Label2 = NewLabel(this, QStringLiteral("Solar Flux:"), 8, 40);
    seFlux = NewSpinEdit(this, 60, 400, 165, 64, 36, 52);
    Label6 = NewLabel(this, QStringLiteral("SSN:"), 124, 40);
    seSSN = NewSpinEdit(this, 0, 250, 0, 150, 36, 52);
    Label4 = NewLabel(this, QStringLiteral("A Index:"), 210, 40);
    seAIndex = NewSpinEdit(this, 0, 200, 0, 256, 36, 52);
    Label19 = NewLabel(this, QStringLiteral("K Index:"), 316, 40);
    seKIndex = NewSpinEdit(this, 0, 9, 0, 362, 36, 44);
    cbLongPath = Place(new platform::TCheckBox(QStringLiteral("Long Path"), this), 446, 38, 72, 17);
    platform::SetHint(cbLongPath, QStringLiteral("Show long path propagation"));

    // Station rating and the two buttons.
    tbStn = Place(new platform::TTrackBar(this), 519, 2, 22, 60);
    tbStn->SetRange(1, 10);
    tbStn->SetPosition(10);
    tbStn->setPageStep(1);
    tbStn->SetTickFrequency(5);
    platform::SetHint(tbStn, QStringLiteral("Compensate display for station capabilities"));
    Label7 = NewLabel(this, QStringLiteral("DXer"), 543, 4);
    platform::SetHint(Label7, QStringLiteral("High power, gain antenna"));
    Label8 = NewLabel(this, QStringLiteral("Average"), 543, 25);
    platform::SetHint(Label8, QStringLiteral("Medium power, dipole or vertical"));
    Label9 = NewLabel(this, QStringLiteral("Basic"), 543, 46);
    platform::SetHint(Label9, QStringLiteral("Low power, compromise antenna"));
    btnHome = Place(new platform::TButton(QStringLiteral("Set Home"), this), 587, 6, 72, 24);
    platform::SetHint(btnHome, QStringLiteral("Set your home location"));
    btnChart = Place(new platform::TButton(QStringLiteral("Show Chart"), this), 587, 34, 72, 24);
    platform::SetHint(btnChart, QStringLiteral(
        "Display chart of usable frequencies for selected path throughout the day"));

    // Tab strip; the page under the tabs holds the Info page and, above it,
    // the map panel.
    Bands = Place(new platform::TTabControl(this), 8, 64, 651, 360);
    Bands->SetTabs({QStringLiteral("1.8"), QStringLiteral("3.5"), QStringLiteral("5.0"),
                    QStringLiteral("7.0"), QStringLiteral("10.1"), QStringLiteral("14.0"),
                    QStringLiteral("18.1"), QStringLiteral("21.0"), QStringLiteral("24.9"),
                    QStringLiteral("28.0"), QStringLiteral("MUF"), QStringLiteral("F2 Crit"),
                    QStringLiteral("E Crit"), QStringLiteral("LUF"), QStringLiteral("Info")});
    // Narrow tabs, so that all fifteen fit the strip's width.
    Bands->TabBar()->setStyle(new TCompactTabStyle(Bands->TabBar()->style(), Bands));
    QWidget* Page = Bands->Page();

    Label10 = NewLabel(Page, QStringLiteral("About Korvel"), 8, 6);
    Label10->setFont(platform::TahomaFont(platform::PointsToPixels(10), true));
    Label10->adjustSize();
    Label11 = Place(new platform::TLabel(QString(), Page), 8, 26, 449, 289);
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgInfo = new TImage(Page);
    imgInfo->SetPicture(QImage(QStringLiteral(":/info.png")));
    imgInfo->move(474, 8);
    lbInfoHeading = NewLabel(Page, QStringLiteral("The Korvel project"), 474, 166);
    lbInfoHeading->setFont(platform::TahomaFont(11, true));
    lbInfoHeading->adjustSize();
    lbInfoText = Place(new platform::TLabel(
        QStringLiteral("Korvel is free software, written and looked after by the Korvel project "
                       "for radio amateurs everywhere. It is licensed under the GNU General "
                       "Public License, version 3 or later."),
        Page), 474, 184, 160, 100);
    lbInfoText->setWordWrap(true);
    lbInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Panel1 = Place(new QFrame(Page), 8, 4, 632, 317);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setFont(platform::TahomaFont(11, true));  // the band maps' prefix font
    WhiteText(Panel1);
    Panel1->setAutoFillBackground(true);
    Map = new TImage(Panel1);
    Map->setObjectName(QStringLiteral("Map"));
    Map->setGeometry(1, 1, 630, 315);
    Map->setCursor(Qt::CrossCursor);
    GFont = new platform::TLabel(QStringLiteral("GFont"), Panel1);
    GFont->setFont(platform::TahomaFont(11, false));  // the contour labels' font
    WhiteText(GFont);
    GFont->hide();
    const QImage BeaconPicture(QStringLiteral(":/beacon.png"));
    for (int i = 0; i < BeaconCount; ++i) {
        BeaconIcons[i] = new TImage(Panel1);
        BeaconIcons[i]->setObjectName(QStringLiteral("Beacon%1").arg(i));
        BeaconIcons[i]->SetPicture(BeaconPicture);
        BeaconIcons[i]->setGeometry(0, 0, 16, 16);
        platform::SetHint(BeaconIcons[i], BeaconDefaultHints[i]);
        BeaconIcons[i]->hide();
        BeaconIcons[i]->raise();
    }
    // Between the map panel and the page's bottom frame.
    lbMousePos = Place(new platform::TLabel(QString(), Page), 8, 323, 632, 13);

    MapBitmap = QImage(QStringLiteral(":/daymap.png"));
    GrayBitmap = QImage(QStringLiteral(":/nightmap.png"));
    if (MapBitmap.isNull()) {
        // The built-in map is missing only in a broken build; keep the
        // geometry the map's all the same.
        MapBitmap = QImage(630, 315, QImage::Format_RGB32);
        MapBitmap.fill(Qt::black);
    }

    // Status panel and meter.
    Panel2 = Place(new QFrame(this), 8, 428, 553, 20);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(1);
    Status = Place(new platform::TLabel(QString::fromLatin1(kVersionLine), Panel2), 4, 3, 545, 14);
    lbURL = new platform::TLabel(QString::fromLatin1(kHomePageURL), Panel2);
    lbURL->setFont(platform::TahomaFont(11));
    lbURL->SetLinkStyle();
    lbURL->adjustSize();
    lbURL->move(553 - 5 - lbURL->width(), 3);
    lbURL2 = new platform::TLabel(QStringLiteral("Status"), Panel2);
    lbURL2->setFont(platform::TahomaFont(11));
    lbURL2->SetLinkStyle();
    lbURL2->adjustSize();
    lbURL2->move(553 - 5 - lbURL2->width(), 3);
    lbURL2->hide();

    SMeter = Place(new platform::TLEDMeter(this), 565, 428, 94, 20);
    platform::SetHint(SMeter, QStringLiteral("Relative signal strength of DX station"));
    SMeter->SetNumDigits(13);
    SMeter->SetMin(0);
    SMeter->SetMax(13);
    SMeter->SetPosition(0);
    SMeter->SetDirection(platform::TMeterDirection::mdRight);
    SMeter->SetColorLED1(QColor(0, 255, 0));
    SMeter->SetStartColor2(9);
    SMeter->SetColorLED2(QColor(255, 255, 0));
    SMeter->SetStartColor3(11);
    SMeter->SetColorLED3(QColor(255, 0, 0));
    SMeter->SetLEDContrast(6);
    SMeter->SetColorSeperator(QColor(0, 0, 0));
    SMeter->SetSingleLED(false);
    SMeter->SetBevelStyle(platform::TBevelStyle::bvLowered);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);

    StringHolder = new TStringHolder(this);
    StringHolder->SetStrings(AboutLines());

    // The model reads the station rating at every path prediction.
    SetStationRating(tbStn->Position());
}

void TPropMain::WireHandlers()
{
    seDay->OnChange = [this] { DateChange(); };
    cbMonth->OnChange = [this] { DateChange(); };
    seYear->OnChange = [this] { DateChange(); };
    dtTime->OnEnter = [this] { dtTimeEnter(); };
    cbAuto->OnClick = [this] { cbAutoClick(); };
    cbBeacons->OnClick = [this] { cbBeaconsClick(); };
    seFlux->OnChange = [this] { seFluxChange(); };
    seSSN->OnChange = [this] { seSSNChange(); };
    seAIndex->OnChange = [this] { seAIndexChange(); };
    seKIndex->OnChange = [this] { seKIndexChange(); };
    lbURL->OnClick = [this] { lbURLClick(); };
    lbURL2->OnClick = [this] { lbURL2Click(); };
    // Keep the model's rating in step with the slider, whoever moves it.
    tbStn->OnChange = [this] { SetStationRating(tbStn->Position()); };
}

// ---------------------------------------------------------------------------
// Form events.

void TPropMain::FormCreate()
{
    using platform::Guarded;
    // Each step runs even when an earlier one failed; a failure's message has
    // been shown by then.

    // 1. Number formats: the platform's conversions always use '.' and ':'.
    // 2. The program's files.
    IniFileName = ExeDir + QString::fromLatin1(kSettingsFileName);
    BeaconsIniName = ExeDir + QStringLiteral("BEACONS.INI");
    // 3. The time field shows 24-hour hours and minutes.
    Guarded([&] { dtTime->SetFormat(QStringLiteral("HH:mm")); });
    // 4. The day map, the work bitmap and the map geometry.
    Guarded([&] {
        Map->SetPicture(MapBitmap);
        QCoreApplication::processEvents();
        WorkBitmap = std::make_shared<platform::TBitmap>(MapBitmap.width(), MapBitmap.height());
        SetMapGeometry(WorkBitmap->Width(), WorkBitmap->Height());
    });
    FStored = ReadPersistentSettings(IniFileName);
    // 5 to 8: settings and command line.
    Guarded([&] { ReadHomeLocation(); });
    Guarded([&] { ReadSwitches(); });
    Guarded([&] { ReadDateAndTime(); });
    Guarded([&] { ReadSolarAndGeomagnetic(); });
    // 9.
    DefaultStatus = Status->Caption();
    // 10 to 12: places and beacons.
    Guarded([&] { ReadLocations(ExeDir); });
    Guarded([&] {
        std::array<QWidget*, BeaconCount> Icons;
        for (int i = 0; i < BeaconCount; ++i)
            Icons[i] = BeaconIcons[i];
        ReadBeacons(BeaconsIniName, Icons);
    });
    CurBeacon = -1;
    BeaconBand = -1;
}

void TPropMain::ReadHomeLocation()
{
    const THomeSettings Home = ReadHomeSettings(IniFileName);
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
        move(Area.center() - QPoint(Frame.width() / 2, Frame.height() / 2) + (pos() - Frame.topLeft()));
    }
    platform::Guarded([&] { FormShow(); });
}

void TPropMain::closeEvent(QCloseEvent* Event)
{
    platform::Guarded([&] { FormClose(); });
    Event->accept();
    emit Closed();
}

// ---------------------------------------------------------------------------
// Input handlers.

void TPropMain::dtTimeEnter()
{
    cbAuto->SetChecked(false);
    cbBeacons->SetChecked(false);
}

void TPropMain::seFluxChange()
{
    PairChanged(TPairField::Flux);
}

void TPropMain::seSSNChange()
{
    PairChanged(TPairField::SSN);
}

void TPropMain::seAIndexChange()
{
    PairChanged(TPairField::AIndex);
}

void TPropMain::seKIndexChange()
{
    PairChanged(TPairField::KIndex);
}

void TPropMain::PairChanged(TPairField Field)
{
    if (FSettingPartner)
        return;  // the value one of these handlers writes into its partner
    const bool Solar = Field == TPairField::Flux || Field == TPairField::SSN;
    std::optional<TPairField>& Pending = Solar ? FPendingSolar : FPendingGeo;
    if (Updating) {
        // A change that came in while a flux or sunspot handler let messages
        // through: passed on when that processing is over, so each pair ends
        // in step with the field changed last.
        Pending = Field;
        return;
    }
    Updating = true;
    struct TReset {
        TPropMain* W;
        ~TReset()
        {
            W->Updating = false;
            W->FPendingSolar.reset();
            W->FPendingGeo.reset();
        }
    } Reset{this};
    Pending = Field;
    while (FPendingSolar || FPendingGeo) {
        std::optional<TPairField>& Next = FPendingSolar ? FPendingSolar : FPendingGeo;
        const TPairField Source = *Next;
        Next.reset();
        FollowPartner(Source);
        // Timer ticks and typing get through here, Updating still set.
        if (Source == TPairField::Flux || Source == TPairField::SSN)
            QCoreApplication::processEvents();
    }
}

void TPropMain::FollowPartner(TPairField Source)
{
    FSettingPartner = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } Reset{FSettingPartner};
    switch (Source) {
    case TPairField::Flux: seSSN->SetValue(FluxToSSN(seFlux->Value())); break;
    case TPairField::SSN: seFlux->SetValue(SSNToFlux(seSSN->Value())); break;
    case TPairField::AIndex: seKIndex->SetValue(KIndexFromA(seAIndex->Value())); break;
    case TPairField::KIndex: seAIndex->SetValue(AIndexFromK(seKIndex->Value())); break;
    }
}

void TPropMain::DateChange()
{
    const int Year = seYear->Value();
    const int Month = cbMonth->ItemIndex() + 1;
    if (Month < 1)
        return;
    ++FDateChangeRuns;
    const int Day = seDay->Value();
    const double Date = platform::EncodeDate(Year, Month, Day);  // may raise
    dtTime->SetDateTime(WithTimeOfDay(Date, dtTime->DateTime()));
    // The picker holds UTC, so the moment is compared with the clock's UTC.
    const double Difference = dtTime->DateTime() - UtcNow();
    int Flux;
    if (!MonthlyFlux(Year, Month, Flux))
        return;  // outside the table's years: flux and note stay
    seFlux->SetValue(Flux);
    lbMousePos->SetCaption(Difference < 0 ? QStringLiteral("Using historical solar data")
                                          : QStringLiteral("Using predicted solar data"));
}

void TPropMain::cbBeaconsClick()
{
    ForceUpdate = true;
}

void TPropMain::cbAutoClick()
{
    LastSec = 99;
}

void TPropMain::lbURLClick()
{
    ShellExec(QStringLiteral("open"), lbURL->Caption(), QString(), QString());
}

void TPropMain::lbURL2Click()
{
    ShellExec(QStringLiteral("open"), BeaconStatusURL, QString(), QString());
}
